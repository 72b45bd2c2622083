/*
 * Checks how Prepare turns bands and rows into placed items: page breaks, group sums, row colours,
 * growing bands, skipped rows and odd input. Most tests start from StockListing, change one thing
 * before calling Prepare, and then look at the page's texts and rectangles or at p.table, which
 * holds the detail rows alone. The last test calls FormatNumber directly, for the rounding and
 * separators that the masked columns show.
 */
#include "report_fixture.h"

#include <gtest/gtest.h>

using namespace report;

TEST(ReportLayout, BreaksPagesAndNumbersThemWithHeaderAndFooterOnEach)
{
    Report r = StockListing(200);
    const PreparedReport p = Prepare(r);
    ASSERT_GT(p.pageCount(), 3);
    for (int i = 0; i < p.pageCount(); ++i) {
        const QStringList texts = PageTexts(p.pages[size_t(i)]);
        EXPECT_TRUE(texts.contains(QString("Página: %1/%2").arg(i + 1).arg(p.pageCount()))) << i;
        EXPECT_EQ(texts.count("Zefra"), 1) << i;
        // Nothing is drawn over the page footer.
        const double footerTop = r.page.contentPixels().bottom() - 15;
        // The 15 subtracted above is the height StockListing gives its page footer, and the two
        // must change together. The footer's own text is left out; boxes have no text and are
        // checked like the rest.
        for (const auto& item : p.pages[size_t(i)].items) {
            if (item.text != "Zefra") {
                EXPECT_LE(item.rect.bottom(), footerTop + 0.01) << item.text.toStdString();
            }
        }
    }
    // Page headers, group headers and subtotals add no rows to the table.
    EXPECT_EQ(p.table.rows.size(), 200u);
}

TEST(ReportLayout, SumsResetPerGroupAndTheSummaryAddsEverything)
{
    // Values 1,50 .. 9,00 in three sections of two rows.
    Report r = StockListing(6, 3);
    const PreparedReport p = Prepare(r);
    ASSERT_EQ(p.pageCount(), 1);
    const QStringList texts = PageTexts(p.pages[0]);
    const QStringList expected{"Seção 1", "1001",      "Produto 1", "1,50",    "1002",      "Produto 2",
                               "3,00",    "Subtotal:", "4,50",      "Seção 2", "1003",      "Produto 3",
                               "4,50",    "1004",      "Produto 4", "6,00",    "Subtotal:", "10,50",
                               "Seção 3", "1005",      "Produto 5", "7,50",    "1006",      "Produto 6",
                               "9,00",    "Subtotal:", "16,50",     "Total:",  "31,50",     "6"};
    // Skips the page header's texts and starts at the first group header; the length passed to mid
    // leaves out the page footer. The sums are 1.5 + 3 = 4.5, 4.5 + 6 = 10.5 and 7.5 + 9 = 16.5,
    // together 31.5 over 6 rows.
    const int first = int(texts.indexOf("Seção 1"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(texts.mid(first, expected.size()), expected);
}

TEST(ReportLayout, AlternatesRowColoursAndKeepsTheFirstRowWhite)
{
    Report r = StockListing(4, 1);
    const PreparedReport p = Prepare(r);
    std::vector<QColor> fills;
    for (const auto& item : p.pages[0].items)
        if (item.kind == ElementKind::Box && item.background.isValid())
            fills.push_back(item.background);
    // Of four rows, just the second and the fourth get a fill; the white ones have no box with a
    // valid background.
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0], QColor(255, 255, 223));
    // Rows 2 and 4 are coloured: the fills sit under them.
    double rowTwo = 0;
    for (const auto& item : p.pages[0].items)
        if (item.text == "1002")
            rowTwo = item.rect.top();
    // Only the first fill is compared, since the next one belongs to row 4.
    for (const auto& item : p.pages[0].items)
        if (item.kind == ElementKind::Box && item.background.isValid()) {
            EXPECT_DOUBLE_EQ(item.rect.top(), rowTwo);
            break;
        }
}

TEST(ReportLayout, GrowsABandForAWrappedTextAndMovesTheNextRowDown)
{
    Report r = StockListing(2, 1);
    // At 40 pixels "Produto 1" no longer fits on one line. Wrapping alone breaks the text, and
    // autoHeight lets the element grow past its 16 pixels.
    ReportElement& description = *r.band("BandaDados")->find("Db02");
    description.rect.setWidth(40);
    description.wordWrap = true;
    description.autoHeight = true;
    const PreparedReport p = Prepare(r);
    double first = 0, second = 0, height = 0;
    for (const auto& item : p.pages[0].items) {
        if (item.text == "1001")
            first = item.rect.top();
        if (item.text == "1002")
            second = item.rect.top();
        if (item.text == "Produto 1")
            height = item.rect.height();
    }
    EXPECT_GT(height, 16);
    // Rows of the plain listing lie 16 pixels apart, so a larger distance shows that the whole
    // band grew, not just the one text.
    EXPECT_GT(second - first, 16);
}

TEST(ReportLayout, BeforePrintCanSkipARowOrChangeTheBand)
{
    Report r = StockListing(4, 1);
    // Runs before a row is placed, and returning false drops that row. It is then missing from the
    // page and from the table, which keeps 3 of 4.
    r.band("BandaDados")->beforePrint = [](Band& band, const ReportRow& row) {
        band.find("Db02")->text = {};
        return row.value("codigo") != "1002";
    };
    const PreparedReport p = Prepare(r);
    const QStringList texts = PageTexts(p.pages[0]);
    EXPECT_FALSE(texts.contains("1002"));
    EXPECT_TRUE(texts.contains("1003"));
    EXPECT_EQ(p.table.rows.size(), 3u);
}

TEST(ReportLayout, AColumnTheSourceLacksStopsThePreparation)
{
    Report r = StockListing(2);
    // A column bound to an element must exist, unlike a bracketed name in a layout text, which
    // expands to nothing when its column is missing.
    r.band("BandaDados")->find("Db02")->column = "naoexiste";
    EXPECT_THROW(Prepare(r), std::out_of_range);
}

TEST(ReportLayout, AnEmptySourceStillGivesOnePageWithHeaderAndSummary)
{
    Report r = StockListing(0);
    const PreparedReport p = Prepare(r);
    ASSERT_EQ(p.pageCount(), 1);
    const QStringList texts = PageTexts(p.pages[0]);
    EXPECT_TRUE(texts.contains("Página: 1/1"));
    // The sum over no rows is zero and still goes through the mask.
    EXPECT_TRUE(texts.contains("0,00"));
    EXPECT_TRUE(p.table.rows.empty());
}

TEST(ReportLayout, ATextThatIsNoFiniteNumberReadsAsZeroUnderAMask)
{
    Report r = StockListing(0, 1);
    // The listing supplies the bands and this source replaces its rows, so it needs the same four
    // column names. 1e400 is beyond the range of a double, and 2,5 shows that a decimal comma is
    // read too.
    auto source = std::make_shared<TableSource>(QStringList{"secao", "codigo", "descricao", "valor"});
    for (const char* valor : {"10", "nan", "inf", "-INF", "1e400", "2,5"})
        source->addRow({"Seção 1", "1001", valor, valor});
    r.source = source;
    const PreparedReport p = Prepare(r);
    QStringList valores;
    // Cell 2 is the third detail element, the masked value; cell 1 holds the same input as a
    // description.
    for (const auto& row : p.table.rows)
        valores << row[2].text;
    EXPECT_EQ(valores, QStringList({"10,00", "0,00", "0,00", "0,00", "0,00", "2,50"}));
    // The group's and the report's sums keep adding.
    EXPECT_EQ(PageTexts(p.pages[0]).count("12,50"), 2);
}

TEST(ReportLayout, FormatsNumbersByTheirMask)
{
    struct Case
    {
        double value;
        const char* mask;
        const char* text;
    };
    // Halves go away from zero, for negative numbers too: -1.005 gives -1,01. A value that rounds
    // to zero loses its minus sign, and a mask without #, sets no thousands separator, even when
    // 999.999 carries over to 1000,00. 1234567.125 is exact in binary, so its 13 shows that a true
    // half is not rounded to the even digit.
    const Case cases[] = {{1234.5, "#,##0.00", "1.234,50"},
                          {1234.5, "#,##0.000", "1.234,500"},
                          {-1234567.891, "#,##0.00", "-1.234.567,89"},
                          {0.005, "#,##0.00", "0,01"},
                          {999.999, "0.00", "1000,00"},
                          {42, "#,##0", "42"},
                          {-0.001, "#,##0.00", "0,00"},
                          // A half cent as typed or stored (1,005 is held in binary a hair below
                          // it) goes up, as the figure reads, not down as its binary neighbour.
                          {1.005, "#,##0.00", "1,01"},
                          {1.255, "#,##0.00", "1,26"},
                          {4.015, "0.00", "4,02"},
                          {0.285, "#,##0.00", "0,29"},
                          {-1.005, "#,##0.00", "-1,01"},
                          {1.0005, "#,##0.000", "1,001"},
                          {1234567.125, "#,##0.00", "1.234.567,13"},
                          {0.1 + 0.2, "#,##0.00", "0,30"},
                          {0.4, "#,##0", "0"},
                          {2.5, "#,##0", "3"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.mask), c.text) << c.value << " " << c.mask;
}
