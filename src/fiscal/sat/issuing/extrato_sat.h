#pragma once

// The receipt ("extrato") of a CF-e: the settings every receipt shares, the choice of the
// documents to print and the QR code's content. The receipt printer's tagged lines and the report
// form build on it.

#include "fiscal/dfe/dfe_report.h"
#include "fiscal/sat/device/extrato_sat.h"

#include <QDateTime>
#include <QString>

class QIODevice;

// Scoped: the boleto printout has filters of the same names.
enum class TZEDiSATExtratoFiltro { fiNenhum, fiPDF, fiHTML, fiSVG, fiPNG };

class TZEDiSATExtratoBase : public TZEDiSATExtratoClass, public TZEDiDFeReport
{
public:
    TZEDiSATExtratoBase();

    bool ImprimeQRCode = true;
    bool ImprimeMsgOlhoNoImposto = true;
    bool ImprimeCPFNaoInformado = true;
    TZEDiSATExtratoFiltro Filtro = TZEDiSATExtratoFiltro::fiNenhum;
    QString MsgAppQRCode;
    bool ImprimeEmUmaLinha = true;
    bool ImprimeDescAcrescItem = true;
    bool ImprimeCodigoEan = false;
    bool ImprimeQRCodeLateral = true;
    bool ImprimeLogoLateral = true;

    // 0 full, 1 summary, 2 cancellation: what the last print call chose.
    int TipoExtrato = 0;
    cfe::TCFe* CFe = nullptr;
    cfecanc::TCFeCanc* CFeCanc = nullptr;

    // Where the stream variants write the receipt; cleared when the print is over.
    QIODevice* StreamSaida = nullptr;

    void ImprimirExtrato(cfe::TCFe& cfe) override;
    void ImprimirExtratoResumido(cfe::TCFe& cfe) override;
    void ImprimirExtratoCancelamento(cfe::TCFe& cfe, cfecanc::TCFeCanc& canc) override;
    // The stream variants: the receipt written into `saida` instead of printed. Without a CF-e
    // (or a cancellation) the linked SAT component's own is printed.
    virtual void ImprimirExtrato(QIODevice& saida, cfe::TCFe* cfe);
    virtual void ImprimirExtratoResumido(QIODevice& saida, cfe::TCFe* cfe);
    virtual void ImprimirExtratoCancelamento(QIODevice& saida, cfe::TCFe* cfe, cfecanc::TCFeCanc* canc);

    // The receipts' PDF folder under the separating option: a "SAT" sub-folder of the folder.
    QString AjustarPathPDF(const QString& caminho) const override;

protected:
    // The receipt itself, once the documents and the kind are settled.
    virtual void Imprimir() = 0;
    // The given document, or the linked SAT component's ("Componente ZEDiSAT não atribuído"
    // when none is linked).
    void DefinirCFe(cfe::TCFe* cfe);
    void DefinirCFeCanc(cfecanc::TCFeCanc* canc);
};

// The QR code's text: key|yyyymmddhhnnss|total with two decimals|consumer document|signature.
QString CalcularConteudoQRCode(const QString& chave, const QString& documento, const QString& assinatura,
                               double total, const QDateTime& emissao);
// Money as the receipts write it: "," decimals and "." thousands ("-,0.00" prints a leading minus).
QString DinheiroSat(double valor, const QString& mascara = QStringLiteral(",0.00"));
// The SAT number as "000.000.000".
QString NumeroSerieSat(int numero);
// "DD/MM/YYYY - hh:nn:ss".
QString DataHoraExtratoSat(const QDateTime& dataHora);
// The label left and the value right, blanks where "|" stands, cut to the width.
QString PadSpaceSat(const QString& texto, int largura);
// The text broken into lines of at most the width at blanks (and at its own line breaks).
QStringList QuebrarLinhasSat(const QString& texto, int largura);
