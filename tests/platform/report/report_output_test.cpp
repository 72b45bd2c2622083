/*
 * Checks report output by producing it and reading it back: a report is laid out by Prepare, the
 * prepared result goes to one writer, and the test inspects the file that writer left. Text, HTML
 * and images are opened directly with Qt, while PDF text and spreadsheet parts are read through
 * pdftotext and python3, which the machine running the tests must have. The last test writes no
 * file and drives the preview widget instead, following it through its signal.
 */
#include "platform/report/report_output.h"
#include "platform/report/report_preview.h"
#include "report_fixture.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace report;

class ReportOutput : public ::testing::Test
{
protected:
    // Each test gets its own fixture object and so its own folder, which is why several tests can
    // reuse a name such as lista.pdf. The folder goes away with the fixture.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(ReportOutput, PdfHoldsEveryPageAndItsTexts)
{
    Report r = StockListing(200);
    const PreparedReport p = Prepare(r);
    // An assertion that stops the test, since the checks below need the file.
    ASSERT_TRUE(WritePdf(p, path("lista.pdf")));
    EXPECT_EQ(PdfPageCount(path("lista.pdf")), p.pageCount());
    const QString text = RunTool("pdftotext", {"-layout", path("lista.pdf"), "-"});
    EXPECT_TRUE(text.contains("Produto 200"));
    EXPECT_TRUE(text.contains(QString("Página: 1/%1").arg(p.pageCount())));
    // 1,5 x (1 + ... + 200)
    EXPECT_TRUE(text.contains("30.150,00"));
}

TEST_F(ReportOutput, PdfOfAPageRangeHoldsOnlyThosePages)
{
    Report r = StockListing(200);
    const PreparedReport p = Prepare(r);
    // The range asked for below ends at page 3, so a shorter report would make the test
    // meaningless.
    ASSERT_GE(p.pageCount(), 3);
    // The range counts from 1 and includes both ends, so {2, 3} gives two pages.
    ASSERT_TRUE(WritePdf(p, path("faixa.pdf"), {2, 3}));
    EXPECT_EQ(PdfPageCount(path("faixa.pdf")), 2);
    const QString text = RunTool("pdftotext", {path("faixa.pdf"), "-"});
    // A page taken out of the report keeps its own number and the total of the whole report: the
    // file has two pages, yet its first still reads 2 of p.pageCount().
    EXPECT_TRUE(text.contains(QString("Página: 2/%1").arg(p.pageCount())));
    EXPECT_FALSE(text.contains(QString("Página: 1/%1").arg(p.pageCount())));
}

TEST_F(ReportOutput, PdfToAFolderThatCannotBeWrittenFails)
{
    Report r = StockListing(2);
    EXPECT_FALSE(WritePdf(Prepare(r), "/nonexistent-folder/x.pdf"));
}

TEST_F(ReportOutput, PageImagesOnePerPageAtTheAskedResolution)
{
    Report r = StockListing(200);
    const PreparedReport p = Prepare(r);
    const QStringList files = WritePageImages(p, path("p%1.jpg"), 50);
    ASSERT_EQ(files.size(), p.pageCount());
    const QImage first(files.first());
    // A4 at 50 dpi: 413 x 585 pixels.
    EXPECT_NEAR(first.width(), 413, 1);
    EXPECT_NEAR(first.height(), 585, 1);
}

TEST_F(ReportOutput, TextExportLinesUpColumnsAndRightAlignsNumbers)
{
    Report r = StockListing(3, 1);
    // The expected text starts at the column headings, so the title is emptied.
    r.title = {};
    ASSERT_TRUE(WriteText(Prepare(r), path("lista.txt")));
    QFile f(path("lista.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each column is as wide as its longest text, with two spaces between columns: 6 + 2 + 9 + 2 +
    // 5 = 24, the length of the rule. "1,50" has four characters in a column of five, hence three
    // spaces before it.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "Código  Descrição  Valor\n"
                                              "------------------------\n"
                                              "1001    Produto 1   1,50\n"
                                              "1002    Produto 2   3,00\n"
                                              "1003    Produto 3   4,50\n");
}

TEST_F(ReportOutput, HtmlExportEscapesTheValues)
{
    auto source = std::make_shared<TableSource>(QStringList{"nome"});
    source->addRow({"<script>alert(1)</script> & cia"});
    Report r;
    r.title = "Clientes";
    r.source = source;
    r.addBand(BandKind::Detail, 16).add({.rect = {0, 0, 300, 16}, .column = "nome", .caption = "Nome"});
    ASSERT_TRUE(WriteHtml(Prepare(r), path("lista.htm")));
    QFile f(path("lista.htm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains("<th>Nome</th>"));
    EXPECT_TRUE(html.contains("&lt;script&gt;alert(1)&lt;/script&gt; &amp; cia"));
    EXPECT_FALSE(html.contains("<script>"));
}

TEST_F(ReportOutput, SpreadsheetKeepsNumbersAsNumbers)
{
    Report r = StockListing(3, 1);
    ASSERT_TRUE(WriteXlsx(Prepare(r), path("lista.xlsx")));
    // An xlsx file is a zip archive. Both parts are printed because the numbers are looked for in
    // the sheet and the texts may sit in the shared strings.
    const QString sheet = RunTool("python3", {"-c",
                                              "import sys,zipfile;"
                                              "z=zipfile.ZipFile(sys.argv[1]);"
                                              "print(z.read('xl/worksheets/sheet1.xml').decode());"
                                              "print(z.read('xl/sharedStrings.xml').decode())",
                                              path("lista.xlsx")});
    // The third value, 3 x 1.5, is stored with a point and no padding, unlike the "4,50" of the
    // text export.
    EXPECT_TRUE(sheet.contains("<v>4.5</v>")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("Produto 3"));
    EXPECT_TRUE(sheet.contains("Descrição"));
}

TEST_F(ReportOutput, SpreadsheetWritesWhatACellCannotHoldAsTextOrNotAtAll)
{
    // Only the table is filled in and there are no pages: the spreadsheet is written from the
    // table alone.
    PreparedReport p;
    p.table.headers = {"Código", "Valor"};
    // The cell has both a text and a number, but the number is NaN, which a numeric cell cannot
    // hold.
    p.table.rows.push_back({{"1001", {}}, {"?", std::numeric_limits<double>::quiet_NaN()}});
    p.table.rows.push_back({{"1002", {}}, {"1,50", 1.5}});
    ASSERT_TRUE(WriteXlsx(p, path("lista.xlsx")));
    const QString sheet = RunTool("python3", {"-c",
                                              "import sys,zipfile;"
                                              "z=zipfile.ZipFile(sys.argv[1]);"
                                              "print(z.read('xl/worksheets/sheet1.xml').decode())",
                                              path("lista.xlsx")});
    EXPECT_FALSE(sheet.contains("NAN", Qt::CaseInsensitive)) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<v>1.5</v>")) << sheet.toStdString();

    // A text longer than a cell holds: no file rather than one that lacks it.
    p.table.rows.push_back({{"1003", {}}, {QString(40000, 'x'), {}}});
    // A spreadsheet cell holds at most 32,767 characters, so 40,000 must make the whole export
    // fail.
    EXPECT_FALSE(WriteXlsx(p, path("longa.xlsx")));
    EXPECT_FALSE(QFile::exists(path("longa.xlsx")));
}

TEST(ReportPreviewTest, NavigatesWithinThePagesAndIgnoresTinyZoom)
{
    Report r = StockListing(200);
    const PreparedReport p = Prepare(r);
    // Declared after p, so it is destroyed first: the preview is handed the address of p.
    ReportPreview preview;
    int shownPage = 0, shownCount = 0;
    QObject::connect(&preview, &ReportPreview::viewChanged, [&](int page, int count, int) {
        shownPage = page;
        shownCount = count;
    });
    // The signal is connected before this call because the page count checked next arrives through
    // it.
    preview.setReport(&p);
    EXPECT_EQ(shownCount, p.pageCount());
    preview.lastPage();
    preview.nextPage();
    EXPECT_EQ(shownPage, p.pageCount());
    preview.firstPage();
    preview.previousPage();
    EXPECT_EQ(preview.currentPage(), 1);
    preview.setZoom(90);
    // A zoom this small is ignored, not raised to some minimum, so the 90 set before stays.
    preview.setZoom(5);
    EXPECT_EQ(preview.zoom(), 90);
    preview.resize(800, 600);
    // Grabbing paints the widget into a pixmap without showing it on a screen.
    EXPECT_FALSE(preview.grab().isNull());
}
