/*
 * The constructor builds the whole report at once: three summary bands stacked down one page, each
 * headed by Cabecalho and filled by Caixas or Grade. Positions are worked out by a running y that
 * each row of boxes moves down, so a change of height shifts what follows but not the cutting
 * lines or the band heights, which are fixed numbers. Elements that are looked up or filled by
 * name get that name here. The only work left for print time is loading the logo into the first
 * two bands.
 */
#include "boleto/print/layout_boleto_modelo.h"

#include "boleto/print/face_boleto.h"

#include <QDir>

using namespace boleto::impressao;

namespace {

// The 200 mm left are 755.9 pixels at 96 per inch, rounded to 756. The value must change together
// with the page margins set in the constructor.
constexpr double X = 0, W = 756; // A4 less 5 mm on each side

// Draws one row of touching boxes from the left edge, each starting where the last ended, so the
// widths given should add up to W. The label is printed twice: small at the top, and at 8 points
// below it, where the value would stand. The caller moves y on by the height.
void Caixas(Face& f, double y, const std::vector<std::pair<QString, double>>& caixas, double altura = 26)
{
    double x = X;
    for (const auto& [rotulo, largura] : caixas) {
        f.caixa(QRectF(x, y, largura, altura), 0.5);
        f.rotulo(QRectF(x + 2, y + 1, largura - 4, 9), rotulo, {5.5});
        f.rotulo(QRectF(x + 3, y + 10, largura - 6, altura - 11), rotulo, {8});
        x += largura;
    }
}

// Fills the strip from y to y + 33: picture up to 150, bank number from 152 to 232, and the text
// at the right over the remaining 520. The number n ends the names of the picture and the bank
// number, so each band must pass a different one. Content can start at y + 36, clear of the thick
// rule.
void Cabecalho(Face& f, double y, int n, const QString& direita, double pontos)
{
    report::ReportElement img;
    img.kind = report::ElementKind::Picture;
    img.name = QStringLiteral("imgBanco%1").arg(n);
    img.rect = QRectF(X, y, 150, 32);
    f.band().add(img);
    f.rotulo(QRectF(X + 152, y, 80, 32), QStringLiteral("000-0"), Negrito(18, Qt::AlignCenter)).name =
        QStringLiteral("txtNumeroBanco%1").arg(n);
    f.rotulo(QRectF(X + 236, y, W - 236, 32), direita, {pontos, false, Qt::AlignCenter});
    f.linha(QPointF(X, y + 33), QPointF(X + W, y + 33), 1.5);
}

// Adds an empty picture against the right edge, from x 587 to 756. The name has to be the same one
// the band's beforePrint passes to find, as the image is set through it.
void Logomarca(Face& f, const QString& nome, double y)
{
    report::ReportElement logo;
    logo.kind = report::ElementKind::Picture;
    logo.name = nome;
    logo.rect = QRectF(X + W - 169, y, 169, 35);
    f.band().add(logo);
}

// The receipt's and the compensation part's grid, with the placeholder texts of the design.
double Grade(Face& f, double y, const QString& instrucoes)
{
    // The right column keeps a fixed 190 for the amounts and the other 566 are shared out by
    // fractions, which add up to 1 in each row so that the column edge stays straight.
    const double d = 190, e = W - d;
    Caixas(f, y, {{QStringLiteral("Local de Pagamento"), e}, {QStringLiteral("Vencimento"), d}});
    y += 26;
    Caixas(f, y, {{QStringLiteral("Cedente"), e}, {QStringLiteral("Agência / Código Cedente"), d}});
    y += 26;
    Caixas(f, y,
           {{QStringLiteral("Data do Documento"), e * 0.2},
            {QStringLiteral("Número do Documento"), e * 0.25},
            {QStringLiteral("Espécie Doc."), e * 0.15},
            {QStringLiteral("Aceite"), e * 0.1},
            {QStringLiteral("Data do Processamento"), e * 0.3},
            {QStringLiteral("Nosso Número"), d}});
    y += 26;
    Caixas(f, y,
           {{QStringLiteral("Uso do Banco"), e * 0.16},
            {QStringLiteral("Cip"), e * 0.08},
            {QStringLiteral("Carteira"), e * 0.12},
            {QStringLiteral("Espécie"), e * 0.12},
            {QStringLiteral("Quantidade"), e * 0.2},
            {QStringLiteral("x"), e * 0.06},
            {QStringLiteral("Valor"), e * 0.26},
            {QStringLiteral("( = ) Valor do Documento"), d}});
    y += 26;
    // The instructions box spans the height of the three amount boxes beside it: 3 x 36.67 is 110.
    f.caixa(QRectF(X, y, e, 110), 0.5);
    f.rotulo(QRectF(X + 2, y + 1, e - 4, 9), instrucoes, {5.5});
    f.rotulo(QRectF(X + 3, y + 12, e - 6, 96), QStringLiteral("Instruções"), Memo(8));
    const char* const valores[] = {"( - ) Desconto / Abatimento", "( + ) Mora / Multa",
                                   "( = ) Valor Cobrado"};
    for (int i = 0; i < 3; ++i) {
        f.caixa(QRectF(X + e, y + i * 36.67, d, 36.67), 0.5);
        // The array holds plain UTF-8 bytes, so accented text in it needs fromUtf8 to come out
        // right.
        f.rotulo(QRectF(X + e + 2, y + i * 36.67 + 1, d - 4, 9), QString::fromUtf8(valores[i]), {5.5});
    }
    y += 110;
    f.caixa(QRectF(X, y, W, 60), 0.5);
    f.rotulo(QRectF(X + 2, y + 1, 60, 9), QStringLiteral("Sacado:"), {5.5});
    f.rotulo(QRectF(X + 3, y + 9, e - 6, 36),
             QStringLiteral("Nome do Sacado\nEndereço, Número, Complemento\nCEP, Bairro, Cidade, UF"),
             Memo(7));
    f.rotulo(QRectF(X + e + 2, y + 1, d - 4, 9), QStringLiteral("CPF / CNPJ"), {5.5});
    f.rotulo(QRectF(X + e + 2, y + 24, d - 4, 9), QStringLiteral("Código de Baixa"), {5.5});
    f.rotulo(QRectF(X + 2, y + 46, 90, 12), QStringLiteral("Sacador/Avalista:"), {5.5});
    y += 60;
    // Returns the y just under the payer box, for the caller to place its footer: four rows of 26,
    // then 110 and 60, so a start at 36 ends at 310.
    return y;
}

} // namespace

TLayoutBoleto::TLayoutBoleto()
{
    relatorio_.title = QStringLiteral("LayoutBoleto");
    relatorio_.page.size = QPageSize(QPageSize::A4);
    relatorio_.page.marginsMm = QMarginsF(5, 5, 5, 5);
    // Face keeps a reference to its context, so one empty context serves the three bands. Just
    // labels, lines, boxes and pictures are drawn here, and no row of values is ever read from it.
    static const Contexto semDados{std::make_shared<std::vector<ValoresBoleto>>(), {}, {}};
    {
        // The three band heights, 254 + 408 + 420 = 1082, fit the 287 mm between the margins,
        // about 1084 pixels. Making one band taller means taking the space from another to stay on
        // one page.
        report::Band& b =
            relatorio_.addBand(report::BandKind::Summary, 254, QStringLiteral("bndCompEntrega"));
        Face f(b, semDados);
        Cabecalho(f, 0, 1, QStringLiteral("Comprovante de Entrega"), 10);
        Logomarca(f, QStringLiteral("QrLogomarca"), 0);
        double y = 36;
        // A quarter of the width is 189, and every row below is made of halves, quarters and
        // eighths of W, so the columns line up from row to row.
        const double q = W / 4;
        Caixas(f, y,
               {{QStringLiteral("Cedente"), 2 * q},
                {QStringLiteral("Agência/Código Cedente"), q},
                {QStringLiteral("Nosso Número"), q}});
        y += 26;
        Caixas(f, y,
               {{QStringLiteral("Sacado"), 2 * q},
                {QStringLiteral("Vencimento"), q},
                {QStringLiteral("Número do Documento"), q}});
        y += 26;
        Caixas(f, y,
               {{QStringLiteral("Local de Pagamento"), 2 * q},
                {QStringLiteral("Espécie"), q / 2},
                {QStringLiteral("Data do Processamento"), q / 2},
                {QStringLiteral("Valor do Documento"), q}});
        y += 26;
        f.caixa(QRectF(X, y, W * 0.6, 96), 0.5);
        f.rotulo(QRectF(X + 2, y + 1, 200, 9), QStringLiteral("Motivos de não entrega"), {5.5});
        const char* const motivos[] = {"(   ) Mudou-se",
                                       "(   ) Recusado",
                                       "(   ) Desconhecido",
                                       "(   ) Ausente",
                                       "(   ) Não procurado",
                                       "(   ) Endereço insuficiente",
                                       "(   ) Não existe n.º indicado",
                                       "(   ) Falecido",
                                       "(   ) Outros (especificar)"};
        // Three columns by three rows, filled from left to right: i = 5 falls in column 2, row 1,
        // at x 306.4 and 28 below the top of the box. The last row ends at y + 58, above the rule
        // at y + 70.
        for (int i = 0; i < 9; ++i)
            f.rotulo(QRectF(X + 4 + (i % 3) * W * 0.2, y + 12 + (i / 3) * 16, W * 0.2 - 6, 14),
                     QString::fromUtf8(motivos[i]), {6.5});
        f.linha(QPointF(X + 4, y + 70), QPointF(X + W * 0.6 - 4, y + 70), 0.5);
        f.rotulo(QRectF(X + 4, y + 76, 100, 12), QStringLiteral("Data"), {6});
        f.rotulo(QRectF(X + 180, y + 76, 100, 12), QStringLiteral("Entregador"), {6});
        f.caixa(QRectF(X + W * 0.6, y, W * 0.4, 96), 0.5);
        f.rotulo(QRectF(X + W * 0.6 + 4, y + 4, W * 0.4 - 8, 12), QStringLiteral("Recebi(emos) o bloqueto"),
                 {7});
        f.rotulo(QRectF(X + W * 0.6 + 4, y + 40, 80, 12), QStringLiteral("Data"), {6});
        f.rotulo(QRectF(X + W * 0.6 + 100, y + 40, 120, 12), QStringLiteral("Assinatura"), {6});
        f.corte(246, X, X + W);
        // Runs at print time, so the relative path follows the folder that is current then, not
        // the one when the report was built.
        b.beforePrint = [](report::Band& banda, const report::ReportRow&) {
            // The logo of the shop, in both receipts; a missing file leaves them empty.
            const QImage logo(QDir::current().filePath(QStringLiteral("bmp/logoboleto.bmp")));
            banda.find(QStringLiteral("QrLogomarca"))->picture = logo;
            return true;
        };
    }
    {
        report::Band& b = relatorio_.addBand(report::BandKind::Summary, 408, QStringLiteral("bndRecSacado"));
        Face f(b, semDados);
        Cabecalho(f, 0, 2, QStringLiteral("Recibo do Sacado"), 10);
        Logomarca(f, QStringLiteral("QrLogomarca1"), 0);
        double y = Grade(f, 36,
                         QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva "
                                        "responsabilidade do cedente.)"));
        // Grade returned the bottom of the payer box, so y - 14 puts the reference inside that
        // box, in the right column under the other two labels.
        f.rotulo(QRectF(X + W - 190, y - 14, 186, 12), QStringLiteral("REFERENCIA"), {7}).name =
            QStringLiteral("txtReferencia2");
        f.rotulo(QRectF(X, y + 2, W * 0.6, 36),
                 QStringLiteral("Recebimento através do cheque número                         do banco\nEsta "
                                "quitação só terá validade após o pagamento do cheque pelo\nbanco sacado."),
                 Memo(6));
        f.rotulo(QRectF(X + W - 200, y + 2, 200, 10), QStringLiteral("Autenticação Mecânica"),
                 {6, false, Qt::AlignRight | Qt::AlignVCenter});
        f.corte(400, X, X + W);
        // The second receipt loads the picture again for its own element, since the lookup goes
        // through the band handed to the rule.
        b.beforePrint = [](report::Band& banda, const report::ReportRow&) {
            banda.find(QStringLiteral("QrLogomarca1"))->picture =
                QImage(QDir::current().filePath(QStringLiteral("bmp/logoboleto.bmp")));
            return true;
        };
    }
    {
        report::Band& b = relatorio_.addBand(report::BandKind::Summary, 420, QStringLiteral("RLBand3"));
        Face f(b, semDados);
        // The text at the right is the typed line here, in the pattern of its digit groups, and no
        // shop logo shares the strip with it.
        Cabecalho(f, 0, 3, QStringLiteral("00000.0000 00000.000000 00000.000000 0 00000000000000"), 11);
        double y = Grade(f, 36,
                         QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva "
                                        "responsabilidade do cedente.)"));
        f.rotulo(QRectF(X + W - 190, y - 14, 186, 12), QStringLiteral("REFERENCIA"), {7}).name =
            QStringLiteral("txtReferencia3");
        f.rotulo(QRectF(X + W - 260, y + 2, 260, 10),
                 QStringLiteral("Autenticação Mecânica - Ficha de Compensação"),
                 {6, false, Qt::AlignRight | Qt::AlignVCenter});
        // A box without a pen draws no frame, so it just marks the place of the bar code by name:
        // from y 324 to 390, inside the band's 420.
        report::ReportElement barras;
        barras.kind = report::ElementKind::Box;
        barras.name = QStringLiteral("imgCodigoBarra");
        barras.rect = QRectF(X, y + 14, 467, 66);
        barras.pen = Qt::NoPen;
        b.add(barras);
    }
}
