/*
 * Builds the reports, elements and bands that the label forms are assembled from. Barcodes and
 * plain texts are bound to a column, while prices compute their text from the row when it is read.
 */
#include "products/labels/elementos_etiqueta.h"

#include "core/session/globais.h"

namespace etiqueta {

report::Report NovoRelatorio(std::shared_ptr<const report::ReportSource> fonte,
                             const ConfiguracaoEtiqueta& config)
{
    report::Report r;
    r.title = "Etiquetas";
    r.source = std::move(fonte);
    // Negative settings are raised to 0; right and bottom margins start at 0.
    r.page.marginsMm = QMarginsF(std::max(0, config.LeftBarra), std::max(0, config.TopoBarra), 0, 0);
    return r;
}

report::ReportElement Texto(const QString& nome, const QString& coluna, QRectF rect, double pontos,
                            int alinhamento)
{
    report::ReportElement e;
    e.name = nome;
    e.column = coluna;
    e.rect = rect;
    e.font = QFont("DejaVu Sans", 1);
    // Replaces the placeholder size of 1 and keeps fractions such as 6.75.
    e.font.setPointSizeF(std::max(1.0, pontos));
    e.alignment = alinhamento;
    return e;
}

report::ReportElement Preco(const QString& nome, const QString& coluna, QRectF rect, double pontos)
{
    report::ReportElement e = Texto(nome, coluna, rect, pontos, Qt::AlignRight | Qt::AlignVCenter);
    // The column is captured by value because the expression runs after this function has
    // returned.
    e.expression = [coluna](const report::ReportRow& linha) {
        return SimboloMoeda + report::FormatNumber(linha.number(coluna), "#,##0.00");
    };
    return e;
}

report::ReportElement Barra(const QString& nome, const QString& coluna, QRectF rect,
                            report::Symbology simbologia)
{
    report::ReportElement e;
    e.kind = report::ElementKind::Barcode;
    e.name = nome;
    e.column = coluna;
    e.rect = rect;
    e.symbology = simbologia;
    return e;
}

void Separador(report::Report& r, double altura, bool linha)
{
    // A zero height still adds the band, though its text stays 1 unit high.
    report::Band& b = r.addBand(report::BandKind::Detail, std::max(0.0, altura), "EntreLinhas");
    b.add(Texto("QrLinha", {}, {0, 0, 700, std::max(1.0, altura)}, 7)).text =
        linha ? QString(190, '-') : QString("  ");
}

void Rodape(report::Report& r, double altura)
{
    // Zero or less adds no footer band at all.
    if (altura > 0)
        r.addBand(report::BandKind::PageFooter, altura, "QrRodape");
}

QString Letra(int n)
{
    // Counts from 1, so 4 gives "D".
    return QString(QChar('A' + n - 1));
}

} // namespace etiqueta
