#pragma once

// The NF-e DANFE printout (model 55): it picks the layout form asked for (portrait, landscape,
// simplified, label), prints or previews one or several notes as one job with the page numbers
// restarted for each, exports them to PDF files or a stream, and prints the printouts of the
// events and of a voiding.

#include "fiscal/danfe/nfe_danfe_class.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"

#include <QColor>
#include <memory>
#include <vector>

class TZEDiNFeDANFeRL;
namespace nfe {
struct TInfEventoCollectionItem;
}
class TinutNFe;

enum TNomeFonte { nfTimesNewRoman, nfCourierNew, nfArial };

struct TFonte
{
    TNomeFonte Nome = nfTimesNewRoman;
    bool Negrito = false;
    int TamanhoFonteRazaoSocial = 8;
    int TamanhoFonteEndereco = 0;
    int TamanhoFonteInformacoesComplementares = 8;
    int TamanhoFonteDemaisCampos = 8;

    QString Familia() const;
};

// The base of the DANFE layout forms: a form lays one note out as a report of bands, bound to the
// note and the printout's settings.
class TfrlDANFeRL
{
public:
    TfrlDANFeRL(const nfe::TNFe& nota, TZEDiNFeDANFeRL& danfe);
    virtual ~TfrlDANFeRL();
    TfrlDANFeRL(const TfrlDANFeRL&) = delete;
    TfrlDANFeRL& operator=(const TfrlDANFeRL&) = delete;

    // 0 when printing or previewing, 10 when exporting to PDF: the layouts take it off the width
    // of their left-aligned value fields.
    int CorrecaoLarguraPDF = 0;
    // The note's pages, laid out.
    report::PreparedReport Preparar();

    using Fabrica = std::unique_ptr<TfrlDANFeRL> (*)(const nfe::TNFe&, TZEDiNFeDANFeRL&);
    // Every note in one job, each starting at its page 1: previewed or printed.
    static void Imprimir(Fabrica layout, TZEDiNFeDANFeRL& danfe, const std::vector<const nfe::TNFe*>& notas);
    static void SalvarPDF(Fabrica layout, TZEDiNFeDANFeRL& danfe, const nfe::TNFe& nota,
                          const QString& arquivo);
    static void SalvarPDF(Fabrica layout, TZEDiNFeDANFeRL& danfe, const nfe::TNFe& nota, QIODevice& stream);
    // Title and keywords of a note's PDF ("DANFE - Nota fiscal nº ..."), by the title's prefix.
    static report::PdfInfo PreencherDocumentoPDF(const TZEDiNFeDANFEClass& danfe, const nfe::TNFe& nota,
                                                 const QString& prefixoTitulo, bool formatarNumero);

protected:
    // Builds the report of the note: its bands and the binding of their texts.
    virtual report::Report Montar() = 0;

    const nfe::TNFe& nota_;
    TZEDiNFeDANFeRL& danfe_;
    QColor corLinhaItem_ = QColor(0xE5, 0xE5, 0xE5);
};

class TZEDiNFeDANFeRL : public TZEDiNFeDANFEClass
{
public:
    QString NomeClasse() const override { return QStringLiteral("TZEDiNFeDANFeRL"); }

    QString MarcadAgua;
    int LarguraCodProd = 54;
    TFonte Fonte;
    // The GTIN column of the landscape layout; never in the portrait.
    bool ExibeEAN() const { return exibeEAN_; }
    void setExibeEAN(bool valor) { exibeEAN_ = valor && TipoDANFE() != tiRetrato; }
    void setTipoDANFE(TpcnTipoImpressao tipo) override;
    int AltLinhaComun = 30;
    int EspacoEntreProdutos = 7;
    bool AlternaCoresProdutos = false;
    QColor CorDestaqueProdutos = QColor(Qt::white);
    int TamanhoLogoHeight = 0;
    int TamanhoLogoWidth = 0;
    int RecuoEndereco = 0;
    int RecuoEmpresa = 0;
    bool LogoemCima = false;
    int RecuoLogo = 0;
    bool ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = false;

    void ImprimirDANFE(const nfe::TNFe* nota) override;
    void ImprimirDANFEPDF(const nfe::TNFe* nota) override;
    void ImprimirDANFEPDF(QIODevice* stream, const nfe::TNFe* nota) override;
    void ImprimirEVENTO(const nfe::TNFe* nota) override;
    void ImprimirEVENTOPDF(const nfe::TNFe* nota) override;
    void ImprimirEVENTOPDF(QIODevice* stream, const nfe::TNFe* nota) override;
    void ImprimirINUTILIZACAO(const nfe::TNFe* nota) override;
    void ImprimirINUTILIZACAOPDF(const nfe::TNFe* nota) override;
    void ImprimirINUTILIZACAOPDF(QIODevice* stream, const nfe::TNFe* nota) override;

    // The layout form TipoDANFE and Etiqueta ask for.
    TfrlDANFeRL::Fabrica Layout() const;

private:
    // The notes of an operation: the one given, or every note loaded in the linked component.
    std::vector<const nfe::TNFe*> notas(const nfe::TNFe* nota) const;
    void salvarPDFNota(const nfe::TNFe& nota);
    // The loaded note whose key matches an event's, or none.
    const nfe::TNFe* notaDoEvento(const nfe::TInfEventoCollectionItem& evento) const;
    bool exibeEAN_ = false;
};

// The layout forms of the DANFE.
std::unique_ptr<TfrlDANFeRL> TfrlDANFeRLRetrato(const nfe::TNFe& nota, TZEDiNFeDANFeRL& danfe);
std::unique_ptr<TfrlDANFeRL> TfrlDANFeRLPaisagem(const nfe::TNFe& nota, TZEDiNFeDANFeRL& danfe);
std::unique_ptr<TfrlDANFeRL> TfrlDANFeRLSimplificado(const nfe::TNFe& nota, TZEDiNFeDANFeRL& danfe);
std::unique_ptr<TfrlDANFeRL> TfrlDANFeRLEtiqueta(const nfe::TNFe& nota, TZEDiNFeDANFeRL& danfe);

// The event and voiding printouts: one event (with its note when there is one) or the voiding
// held by the linked component, as a report.
report::PreparedReport TfrlDANFeEventoRLRetrato(TZEDiNFeDANFeRL& danfe,
                                                const nfe::TInfEventoCollectionItem& evento,
                                                const nfe::TNFe* nota);
report::PreparedReport TfrmNFeDAInutRLRetrato(TZEDiNFeDANFeRL& danfe, const TinutNFe& inutilizacao,
                                              const nfe::TNFe* nota);
