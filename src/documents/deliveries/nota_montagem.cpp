/*
 * Lays out the assembly note as a report of bands: a title with shop, delivery and customer, the
 * items, their total with the signatures, and a page footer. The delivery's data is placed as
 * fixed text, while item cells name a column and take their values from the source passed in. One
 * column table drives both sets of headings and the item cells, which keeps them aligned.
 * Positions are fixed coordinates within each band, and widths that span the page derive from the
 * printable width.
 */
#include "documents/deliveries/nota_montagem.h"

namespace {

using report::BandKind;
using report::ElementKind;
using report::ReportElement;

ReportElement Texto(const QString& texto, const QRectF& area, int tamanho = 9, bool negrito = false,
                    int alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    ReportElement e;
    e.text = texto;
    e.rect = area;
    e.font = QFont(QStringLiteral("DejaVu Sans"), tamanho, negrito ? QFont::Bold : QFont::Normal);
    e.alignment = alinhamento;
    return e;
}

ReportElement Caixa(const QRectF& area)
{
    ReportElement e;
    e.kind = ElementKind::Box;
    e.rect = area;
    e.pen = QPen(Qt::black, 1);
    return e;
}

// A horizontal rule is a rectangle of height 0; its width is the length of the line.
ReportElement Linha(const QRectF& area)
{
    ReportElement e;
    e.kind = ElementKind::Line;
    e.rect = area;
    return e;
}

// The items' columns: heading, column, left edge, width, alignment and mask.
struct ColunaNota
{
    const char* titulo;
    const char* coluna;
    double x, largura;
    int alinhamento;
    const char* mascara;
};
constexpr int Direita = Qt::AlignRight | Qt::AlignVCenter;
constexpr int Esquerda = Qt::AlignLeft | Qt::AlignVCenter;
// Each column starts 4 after the end of the one before: 0 + 90 gives 94, 94 + 290 gives 388, and
// the last ends at 690. Widening one means moving those to its right. The column names must exist
// in the source, and total must stay last, because the summary takes its position from the last
// entry.
const ColunaNota ColunasNota[] = {
    {"Código", "codigo", 0, 90, Esquerda, ""},
    {"Descrição do Produto", "detalhada", 94, 290, Esquerda, ""},
    {"Qtde", "qtde", 388, 60, Direita, "#,##0.00"},
    {"R$ produto", "precovenda", 452, 80, Direita, "#,##0.00"},
    {"R$ desc", "vldesconto", 536, 70, Direita, "#,##0.00"},
    {"R$ Total", "total", 610, 80, Direita, "#,##0.00"},
};

} // namespace

report::Report NotaMontagem(const DadosNotaMontagem& d, std::shared_ptr<const report::ReportSource> itens)
{
    report::Report r;
    r.title = QStringLiteral("Formulário de montagem");
    r.page.marginsMm = {12, 10, 12, 10};
    r.source = std::move(itens);
    // Read after the margins are set, since the printable width depends on them.
    const double largura = r.page.contentPixels().width();

    // The heading: the shop with its logo and the delivery's data in a box.
    report::Band& titulo = r.addBand(BandKind::Title, 274, "Cabecalho");
    // Left edge of the shop's name and the title: 0 without a logo, 120 with one, which is the
    // logo's 110 plus a gap of 10.
    double texto = 0;
    if (!d.logo.isNull()) {
        ReportElement logo;
        logo.kind = ElementKind::Picture;
        logo.rect = QRectF(0, 0, 110, 60);
        logo.picture = d.logo;
        titulo.add(logo);
        texto = 120;
    }
    titulo.add(Texto(d.loja, QRectF(texto, 0, largura - texto, 22), 12, true));
    titulo.add(Texto(QStringLiteral("Formulário de montagem"), QRectF(texto, 26, largura - texto, 24), 14, true));
    titulo.add(Caixa(QRectF(0, 68, largura, 48)));
    // Four equal cells, label above value. With a width of 720 each quarter is 180, so the third
    // cell starts at 6 + 2 * 180 = 366 and is 170 wide.
    const double quarto = largura / 4;
    const QString campos[][2] = {{"Empresa:", d.empresa}, {"Número:", d.numero}, {"Montador:", d.montador},
                                 {"Data montagem:", d.data}};
    for (int i = 0; i < 4; ++i) {
        titulo.add(Texto(campos[i][0], QRectF(6 + i * quarto, 72, quarto - 10, 16), 8));
        titulo.add(Texto(campos[i][1], QRectF(6 + i * quarto, 92, quarto - 10, 18), 10, true));
    }
    // The customer's block.
    titulo.add(Caixa(QRectF(0, 124, largura, 116)));
    titulo.add(Texto(QStringLiteral("Cliente"), QRectF(6, 128, 200, 16), 8, true));
    const QString linhas[][2] = {{"Nome:", d.cliente},
                                 {"Telefone:", d.telefone},
                                 {"Endereço:", d.endereco},
                                 {"Bairro:", d.bairro + "   Cep: " + d.cep},
                                 {"Referência:", d.referencia}};
    // Rows step by 18 from 146, so the fifth starts at 218 and ends at 234, inside the box that
    // closes at 240. A sixth would cross its border.
    for (int i = 0; i < 5; ++i) {
        titulo.add(Texto(linhas[i][0], QRectF(6, 146 + i * 18, 80, 16), 9));
        titulo.add(Texto(linhas[i][1], QRectF(90, 146 + i * 18, largura - 96, 16), 9));
    }

    // The items' headings under the heading and atop every further page, the items, their total.
    // (A band is filled before the next is added: adding one may move the others.)
    titulo.add(Linha(QRectF(0, 272, largura, 0)));
    // These headings end at 270, just above the rule at 272 in a band 274 high, so they sit
    // directly over the first item.
    for (const ColunaNota& c : ColunasNota)
        titulo.add(Texto(QString::fromUtf8(c.titulo), QRectF(c.x, 254, c.largura, 16), 9, true, c.alinhamento));
    report::Band& cabecalho = r.addBand(BandKind::PageHeader, 22, "Colunas");
    // Page 1 already has the headings in the title band; without this condition they would print
    // twice there.
    cabecalho.onPage = [](int pagina) { return pagina > 1; };
    cabecalho.add(Linha(QRectF(0, 20, largura, 0)));
    for (const ColunaNota& c : ColunasNota)
        cabecalho.add(Texto(QString::fromUtf8(c.titulo), QRectF(c.x, 2, c.largura, 16), 9, true, c.alinhamento));
    report::Band& detalhe = r.addBand(BandKind::Detail, 18, "Itens");
    for (const ColunaNota& c : ColunasNota) {
        ReportElement valor = Texto({}, QRectF(c.x, 1, c.largura, 16), 9, false, c.alinhamento);
        valor.column = c.coluna;
        valor.mask = c.mascara;
        // Just the description wraps and lets its row grow, so a long text continues below instead
        // of being held to one line of 16.
        valor.wordWrap = QString(c.coluna) == "detalhada";
        valor.autoHeight = valor.wordWrap;
        valor.caption = QString::fromUtf8(c.titulo);
        detalhe.add(valor);
    }
    report::Band& soma = r.addBand(BandKind::Summary, 150, "Assinaturas");
    const ColunaNota& total = ColunasNota[std::size(ColunasNota) - 1];
    soma.add(Linha(QRectF(0, 2, largura, 0)));
    // The label runs from 410 to 600, ending 10 before the total column at 610.
    soma.add(Texto(QStringLiteral("Total dos itens"), QRectF(total.x - 200, 6, 190, 16), 9, true, Direita));
    ReportElement somaTotal = Texto({}, QRectF(total.x, 6, total.largura, 16), 9, true, Direita);
    somaTotal.column = "total";
    somaTotal.mask = "#,##0.00";
    // Sums the total column over the items: 100.00 and 50.50 print as 150.50.
    somaTotal.aggregate = report::AggregateKind::Sum;
    soma.add(somaTotal);
    // The customer's declaration: the acceptance, a line for remarks and the date, with the
    // fitter's signature beside the customer's.
    soma.add(Texto(QStringLiteral("Declaração de montagem"), QRectF(0, 30, largura, 18), 10, true));
    // The two signature lines keep 30 clear on either side of the middle. With a width of 720 the
    // customer's runs from 112 to 330 and the fitter's from 390 to 710.
    const double metade = largura / 2;
    soma.add(Texto(QStringLiteral("Aceite do Cliente:"), QRectF(0, 56, 110, 16), 9));
    soma.add(Linha(QRectF(112, 70, metade - 142, 0)));
    soma.add(Linha(QRectF(metade + 30, 70, metade - 40, 0)));
    soma.add(Texto(QStringLiteral("Assinatura do montador"), QRectF(metade + 30, 74, metade - 40, 16), 8,
                   false, Qt::AlignHCenter | Qt::AlignVCenter));
    soma.add(Texto(QStringLiteral("Obs:"), QRectF(0, 96, 40, 16), 9));
    soma.add(Linha(QRectF(42, 110, largura - 42, 0)));
    soma.add(Texto(QStringLiteral("Data:____________________"), QRectF(0, 128, 260, 16), 9));

    report::Band& rodape = r.addBand(BandKind::PageFooter, 16, "Rodape");
    rodape.add(Texto(QStringLiteral("Página [PAGE] de [PAGES]"), QRectF(0, 0, largura, 14), 7, false, Direita));
    return r;
}
