/*
 * Supplies what the report tests share: a stock listing of any number of rows, the texts of a
 * prepared page, and calls to command line tools that inspect the files produced. The tests depend
 * on the listing's exact names, heights and order of bands, so a change to it reaches their
 * expected values. The functions are inline because several test files include this header.
 */
#pragma once

#include "platform/report/prepared_report.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

// GoogleTest finds this overload through the argument's type, so it has to stand in QString's own
// namespace, the global one. With it a failed comparison shows readable text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A small stock listing: a page header with the page number, groups by section, a sum of the
// value per group and over the report, a count of rows.
inline report::Report StockListing(int rows, int sections = 3)
{
    using namespace report;
    // Integer division spreads the rows over the sections in rising order, so the rows of a
    // section are adjacent: 6 rows in 3 sections give 1, 1, 2, 2, 3, 3. Values are multiples of
    // 1.5, written with a point, as in 1.50.
    auto source = std::make_shared<TableSource>(QStringList{"secao", "codigo", "descricao", "valor"});
    for (int i = 0; i < rows; ++i)
        source->addRow({QString("Seção %1").arg(i * sections / std::max(1, rows) + 1),
                        QString::number(1001 + i), QString("Produto %1").arg(i + 1),
                        QString::number(1.5 * (i + 1), 'f', 2)});
    Report r;
    r.title = "Listagem de Estoque";
    r.source = source;
    // Each band is filled before the next addBand call, so no reference is used after a later band
    // has been added. Tests find bands by position as well as by name.
    Band& header = r.addBand(BandKind::PageHeader, 30, "Cabecalho");
    header.add({.name = "Titulo", .rect = {0, 0, 500, 20}, .text = "Listagem de Estoque"});
    header.add({.name = "Pagina", .rect = {500, 0, 200, 20}, .text = "Página: [PAGE]/[PAGES]"});
    r.groups.push_back({.column = "secao"});
    Band& gh = r.addBand(BandKind::GroupHeader, 18, "Grupo");
    gh.add({.rect = {0, 0, 300, 18}, .column = "secao"});
    Band& detail = r.addBand(BandKind::Detail, 16, "BandaDados");
    detail.alternateBackground = QColor(255, 255, 223);
    detail.add({.name = "Db01", .rect = {0, 0, 80, 16}, .column = "codigo", .caption = "Código"});
    detail.add({.name = "Db02", .rect = {90, 0, 300, 16}, .column = "descricao", .caption = "Descrição"});
    detail.add({.name = "Db03",
                .rect = {400, 0, 100, 16},
                .column = "valor",
                .mask = "#,##0.00",
                .alignment = Qt::AlignRight | Qt::AlignVCenter,
                .caption = "Valor"});
    Band& gf = r.addBand(BandKind::GroupFooter, 18, "TotalParcial");
    gf.add({.rect = {300, 0, 90, 18}, .text = "Subtotal:"});
    // Group 0 is the one pushed to r.groups above, which makes this sum start again with each
    // section. Soma1 in the summary sets no group and runs over the whole report.
    gf.add({.name = "SomaParcial",
            .rect = {400, 0, 100, 18},
            .column = "valor",
            .mask = "#,##0.00",
            .aggregate = AggregateKind::Sum,
            .aggregateGroup = 0,
            .alignment = Qt::AlignRight | Qt::AlignVCenter});
    Band& summary = r.addBand(BandKind::Summary, 20, "Totalizador");
    summary.add({.rect = {300, 0, 90, 20}, .text = "Total:"});
    summary.add({.name = "Soma1",
                 .rect = {400, 0, 100, 20},
                 .column = "valor",
                 .mask = "#,##0.00",
                 .aggregate = AggregateKind::Sum,
                 .alignment = Qt::AlignRight | Qt::AlignVCenter});
    summary.add({.name = "Conta", .rect = {520, 0, 100, 20}, .aggregate = AggregateKind::Count});
    Band& footer = r.addBand(BandKind::PageFooter, 15, "Rodape");
    footer.add({.rect = {0, 0, 700, 15}, .text = "Zefra"});
    return r;
}

// Every text of a prepared page, in drawing order.
inline QStringList PageTexts(const report::PreparedPage& page)
{
    // Boxes, lines and barcodes are passed over, so tests can compare a run of texts without the
    // row backgrounds in between.
    QStringList texts;
    for (const auto& item : page.items)
        if (item.kind == report::ElementKind::Text)
            texts << item.text;
    return texts;
}

// Runs a Poppler tool and returns its standard output.
inline QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Blocks until the tool has ended, for at most 60 seconds, so that files it writes can be read
    // next. A program that cannot be started yields an empty string.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PdfPageCount(const QString& file)
{
    // Takes the number after the six characters of "Pages:", so "Pages:   3" gives 3; -1 means
    // that no such line was printed.
    const QString info = RunTool("pdfinfo", {file});
    for (const QString& line : info.split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}
