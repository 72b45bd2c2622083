/*
 * Builds report elements from an area, a text and a font, and measures texts so that callers can
 * size bands before the report is prepared. Memo builds on Texto, and both Texto and AlturaTexto
 * pass the text through LinhasQt, so it is measured with the line breaks it is drawn with. Secao
 * keeps a cursor down one band: linha, par and regra add elements at the cursor and then move it,
 * and the band takes the resulting height only when fechar runs.
 */
#include "fiscal/danfe/desenho_impressos.h"

#include "devices/printer_image.h"

#include <QFontMetricsF>
#include <cmath>

namespace impresso {

QString LinhasQt(QString texto)
{
    // The pairs go first: replacing lone CRs before them would turn each CR LF into two line
    // breaks.
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QFont Fonte(const QString& familia, double pontos, bool negrito)
{
    QFont f(familia);
    // Qt refuses a point size of zero or less, so anything below 1 becomes 1 point.
    f.setPointSizeF(std::max(1.0, pontos));
    f.setBold(negrito);
    return f;
}

report::ReportElement Texto(const QRectF& area, const QString& texto, const QFont& fonte, int alinhamento,
                            const QString& nome)
{
    report::ReportElement e;
    e.kind = report::ElementKind::Text;
    e.name = nome;
    e.rect = area;
    e.text = LinhasQt(texto);
    e.font = fonte;
    e.alignment = alinhamento;
    return e;
}

report::ReportElement Memo(const QRectF& area, const QString& texto, const QFont& fonte, bool cresce,
                           int alinhamento, const QString& nome)
{
    report::ReportElement e = Texto(area, texto, fonte, alinhamento, nome);
    e.wordWrap = true;
    e.autoHeight = cresce;
    return e;
}

report::ReportElement Caixa(const QRectF& area, const QString& nome)
{
    report::ReportElement e;
    e.kind = report::ElementKind::Box;
    e.name = nome;
    e.rect = area;
    e.pen = QPen(Qt::black, 1);
    return e;
}

report::ReportElement LinhaH(double x, double y, double largura, const QString& nome)
{
    report::ReportElement e;
    e.kind = report::ElementKind::Line;
    e.name = nome;
    e.rect = QRectF(x, y, largura, 0);
    return e;
}

report::ReportElement LinhaV(double x, double y, double altura, bool cresce, const QString& nome)
{
    report::ReportElement e;
    e.kind = report::ElementKind::Line;
    e.name = nome;
    e.rect = QRectF(x, y, 0, altura);
    e.autoHeight = cresce;
    return e;
}

report::ReportElement Imagem(const QRectF& area, const QImage& imagem, const QString& nome)
{
    report::ReportElement e;
    e.kind = report::ElementKind::Picture;
    e.name = nome;
    e.rect = area;
    e.picture = imagem;
    return e;
}

report::ReportElement Barras(const QRectF& area, const QString& codigo, const QString& nome)
{
    report::ReportElement e;
    e.kind = report::ElementKind::Barcode;
    e.name = nome;
    // The bars fill the area less a quiet zone on each side, which a scanner needs to find the
    // code's ends (ten modules or more at any width the layouts give).
    const double margem = area.width() * 0.06;
    // An area 200 wide loses 12 on each side and leaves 176 for the bars.
    e.rect = area.adjusted(margem, 0, -margem, 0);
    e.text = codigo;
    e.symbology = report::Symbology::Code128;
    return e;
}

QImage ImagemQRCode(const QString& texto, double lado)
{
    if (texto.trimmed().isEmpty())
        return {};
    // For a target of 400 dots and a code of 33 modules, 12.1 rounds up to 13 pixels a module and
    // the picture is 429 pixels wide.
    QImage modulos;
    DesenharQRCode(texto, modulos, qrUTF8NoBOM);
    if (modulos.isNull() || modulos.width() == 0)
        return modulos;
    // Whole pixels per module at 300 dots to the inch: a viewer or a printer that resamples the
    // picture never blurs a module's edge into its neighbour.
    const int porModulo = std::max(1, int(std::ceil(lado * 300.0 / report::PixelsPerInch / modulos.width())));
    // One bit per pixel: the PDF stores the picture as a bitmap, not as colour.
    return modulos.scaled(modulos.size() * porModulo, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QString QuebrasDeLinha(QString texto, const QString& separador)
{
    // Qt finds an empty search text at every position, which would put a break around every
    // character.
    if (separador.isEmpty())
        return texto;
    return texto.replace(separador, QStringLiteral("\r\n"));
}

double AlturaTexto(const QString& texto, const QFont& fonte, double largura, int alinhamento)
{
    if (texto.isEmpty())
        return 0;
    const QFontMetricsF medida(fonte, &report::MeasureDevice());
    // The rectangle is a million units tall so that only the width limits the text. The height is
    // rounded up, 23.2 to 24, so the last line is not cut by a fraction.
    return std::ceil(
        medida.boundingRect(QRectF(0, 0, largura, 1e6), alinhamento | Qt::TextWordWrap, LinhasQt(texto))
            .height());
}

report::ReportElement& Secao::linha(const QString& texto, const QFont& fonte, int alinhamento,
                                    const QString& nome)
{
    // An empty text measures 0 but still gets a row of height 1.
    const double h = std::max(AlturaTexto(texto, fonte, w_, alinhamento), 1.0);
    report::ReportElement& e =
        b_.add(Memo(QRectF(x_, y_, w_, h), texto, fonte, false, alinhamento | Qt::AlignTop, nome));
    y_ += h;
    return e;
}

void Secao::par(const QString& esquerda, const QString& direita, const QFont& fonte, const QString& nome)
{
    // The left text wraps at 65% of the width and the row takes the taller side: 24 against 12
    // gives 24. Two empty texts give a row of no height.
    const double h = std::max(AlturaTexto(esquerda, fonte, w_ * 0.65, Qt::AlignLeft),
                              AlturaTexto(direita, fonte, w_, Qt::AlignRight));
    b_.add(Memo(QRectF(x_, y_, w_ * 0.65, h), esquerda, fonte, false, Qt::AlignLeft | Qt::AlignTop));
    b_.add(Texto(QRectF(x_, y_, w_, h), direita, fonte, Qt::AlignRight | Qt::AlignTop, nome));
    y_ += h;
}

void Secao::regra()
{
    b_.add(LinhaH(x_, y_ + 2, w_));
    y_ += 5;
}

} // namespace impresso
