#pragma once

#include "platform/report/report_model.h"
#include "production/ordem_impressa.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

// What the A4 and photo layouts of an order take besides the order: the settings that shape
// them, the company header, the titles of the item characteristics and the moment of printing.
struct OpcoesFolhaProducao
{
    bool alturaLargura = false;    // "producaoimpressaoalturalargura"
    bool comprimento = false;      // "producaoprodutoscomprimento"
    bool areaMateriaPrima = false; // the raw materials' length column shown ("modeloproducao")
    bool qtdeUnMostrada = false;   // the items' unit-quantity column shown in the form
    bool rodapeNoFim = false;      // "producaoimprimirrodapebottom": the quote's summary at the page bottom
    bool memoNoFim = false;        // "producaoimprimirmemobottom": the quote's memo under its totals
    bool esticarFoto = false;      // the photo page's "Stretch"
    std::array<QString, 12> titulosCaracteristicas{};
    QString moeda = "R$";
    QString versao;
    QString att; // "Atenção de:"
    QDateTime emissao = QDateTime::currentDateTime();
    QDate hoje = QDate::currentDate();
    // The company header.
    QImage logo;
    QString empresaNome, empresaDados, empresaMensagem;

    // The settings as this installation has them, the company header of `empresa`, and the
    // characteristics' titles (the form's captions, "Característica NN" when none is set).
    static OpcoesFolhaProducao DaConfiguracao(const QString& empresa);
};

// The pieces the production layouts are made of.
namespace folha {

// The rows a layout walks: a kind and the indexes of the order's item and raw material.
struct LinhaFolha
{
    char tipo; // 'I' item, 'M' raw material, 'F' footer of an item's raw materials
    int item;
    int materia;
};
// A source of those rows: "tipo", "item", "materia".
std::shared_ptr<report::TableSource> FonteFolha(const std::vector<LinhaFolha>& linhas);
// The row of the source as a folha row.
LinhaFolha LinhaDe(const report::ReportRow& row);

// A4 portrait, 5 mm left and right.
report::Report NovaFolhaA4(const QString& titulo);
double LarguraFolha(const report::Report& r);

inline const QFont Fonte7("DejaVu Sans", 7);
inline const QFont Fonte8("DejaVu Sans", 8);
inline const QFont Fonte8b("DejaVu Sans", 8, QFont::Bold);
inline const QFont Fonte12b("DejaVu Sans", 12, QFont::Bold);

// A fixed text.
report::ReportElement& Texto(report::Band& b, const QString& nome, const QRectF& r, const QString& texto,
                             const QFont& fonte = Fonte8, int alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
// A text worked out per row.
report::ReportElement& Calculado(report::Band& b, const QString& nome, const QRectF& r,
                                 std::function<QString(const report::ReportRow&)> valor,
                                 const QFont& fonte = Fonte8,
                                 int alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
// A text that grows the band to show itself whole.
report::ReportElement& Memo(report::Band& b, const QString& nome, const QRectF& r,
                            std::function<QString(const report::ReportRow&)> valor,
                            const QFont& fonte = Fonte8);

// Label and value pairs laid across the width from `y`, one row of `celulas`; each cell takes
// its share of the width, the label its own width.
struct Celula
{
    QString rotulo;
    QString valor;
    QString nome{};
};
double LinhaCelulas(report::Band& b, double y, double largura, const std::vector<Celula>& celulas);

// The credit line that ends the summaries.
void LinhaCredito(report::Band& b, double y, double largura);

// The right-hand block of a header: "Número:", the destination, the emission and the page.
void BlocoNumero(report::Band& b, double largura, const QString& numero, const QString& destino,
                 const QDateTime& emissao);
// The header of the order sheets: logo, "Ordem de Produção" with the order's title, its
// destination field and the delivery text for the destination, and the number block. Returns
// where the customer rows start.
double CabecalhoOrdem(report::Band& b, double largura, const OrdemImpressa& o,
                      const DestinoImpressao& destino, const OpcoesFolhaProducao& op, const QString& numero);
// The header of the quotes: logo, the company's name, data and message lines and the order's
// title.
void CabecalhoEmpresa(report::Band& b, const OrdemImpressa& o, const OpcoesFolhaProducao& op);

// The rows of the items, each followed (when asked) by its raw materials and their footer.
std::vector<LinhaFolha> LinhasItens(const OrdemImpressa& o, bool materias, bool rodape = false);

// A column of the item tables of the quotes: heading, the item's column, width, and whether it
// is an amount ("#,##0.00"); texts align left, numbers right.
struct ColunaItem
{
    QString cabecalho;
    QString campo;
    double largura;
    bool valor = false;
};
// The item table: its headings strip in the page header at `y` (the header's height set below
// it), one detail band `nomeBanda` per item, the description growing to its text.
void TabelaItens(report::Report& r, report::Band& cab, double y, double largura,
                 std::shared_ptr<const OrdemImpressa> o, const std::vector<ColunaItem>& colunas,
                 const QString& nomeBanda);

// A fixed text of several lines across `largura`, in a band exactly as high as the text.
void MemoFixo(report::Band& b, const QString& nome, double largura, const QString& texto);
// Moves the named summary bands down to the bottom of the last page, in their order, or of one
// more page when they do not fit under the last line. Their height is their own: give them no
// growing text.
void NoFimDaUltimaPagina(report::Report& r, const QStringList& nomes);

// The raw material of a row of the source.
std::function<const LinhaImpressa&(const report::ReportRow&)>
MateriaDe(std::shared_ptr<const OrdemImpressa> o);

// The totals over every item, whichever is current.
struct TotaisItens
{
    double soma = 0; // item totals
    double ipi = 0;  // total x IPI / 100
    double qtde = 0;
};
TotaisItens SomarItens(const OrdemImpressa& o);
// The quotes' bottom panel: the rows on the left (contact, phone, ...), the acceptance lines and
// on the right the note's total, IPI, other discounts and the total to pay.
void PainelTotais(report::Band& b, double largura, const std::vector<Celula>& esquerda, const TotaisItens& t,
                  const OrdemImpressa& o);

} // namespace folha
