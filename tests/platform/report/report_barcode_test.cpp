/*
 * Proves barcodes by reading them back: a one-row source goes through Prepare, the page is drawn
 * to a PNG or a PDF, and an outside reader must return the expected data. The bars are also
 * checked as rectangles, against the element they belong to, and BarcodeBars must give none for
 * text its symbology cannot hold. Pictures and PDFs live in a QTemporaryDir, which deletes them
 * when the test ends.
 */
#include "platform/report/report_output.h"
#include "report_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// The codes a real reader finds in a picture, as "KIND:data" lines sorted.
QStringList Decode(const QString& picture)
{
    // The output ends in a line break, hence the skipped empty parts. A reader that cannot be
    // started gives an empty list, which matches none of the expected codes.
    QStringList found = RunTool("zbarimg", {"--quiet", picture}).split('\n', Qt::SkipEmptyParts);
    found.sort();
    return found;
}

struct BarCase
{
    Symbology symbology;
    const char* data;
    const char* decoded; // what zbar reads back
};

} // namespace

TEST(ReportBarcode, EverySymbologyDrawsBarsAReaderDecodes)
{
    // Check digits make the decoded text longer than the data. For 9638507 the weights 3 and 1
    // alternate: 27+6+9+8+15+0+21 = 86, and 4 more reach the next ten, so 4 is added.
    const BarCase cases[] = {
        {Symbology::Code39, "ABC-123", "CODE-39:ABC-123"},
        {Symbology::Code128, "Zefra 42", "CODE-128:Zefra 42"},
        {Symbology::Interleaved2of5, "12345678", "I2/5:12345678"},
        {Symbology::Ean13, "789100010010", "EAN-13:7891000100103"}, // the check digit is added
        {Symbology::Ean8, "9638507", "EAN-8:96385074"},
        // The reader reports a UPC-A as the EAN-13 it is a part of.
        {Symbology::UpcA, "03600029145", "EAN-13:0036000291452"},
    };
    QTemporaryDir dir;
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.decoded);
        auto source = std::make_shared<TableSource>(QStringList{"codigo"});
        source->addRow({QString::fromUtf8(c.data)});
        Report r;
        r.source = source;
        Band& band = r.addBand(BandKind::Detail, 120);
        band.add({.kind = ElementKind::Barcode,
                  .rect = {40, 10, 300, 80},
                  .column = "codigo",
                  .symbology = c.symbology});
        PreparedReport prepared = Prepare(r);
        ASSERT_EQ(prepared.pageCount(), 1);
        const PreparedItem& item = prepared.pages[0].items.at(0);
        ASSERT_EQ(item.kind, ElementKind::Barcode);
        // The bars fill the element's rectangle from its first to its last bar.
        double left = 1e9, right = 0;
        for (const QRectF& bar : item.bars) {
            left = std::min(left, bar.left());
            right = std::max(right, bar.right());
        }
        // Touching both edges means that the rectangle includes no quiet zone; the white a reader
        // needs beside the code has to come from the layout around it.
        EXPECT_NEAR(left, item.rect.left(), 0.01);
        EXPECT_NEAR(right, item.rect.right(), 0.01);
        const QString picture = dir.filePath("barra.png");
        ASSERT_TRUE(RenderPage(prepared, 0, 300).save(picture));
        EXPECT_EQ(Decode(picture), QStringList{QString::fromUtf8(c.decoded)});
    }
}

TEST(ReportBarcode, TextTheSymbologyCannotCarryDrawsNothing)
{
    // Only the first entry names std::pair; the others take their type from it. Interleaved 2 of 5
    // holds digits alone, so the A rules out 12A4.
    for (auto [symbology, text] : {std::pair{Symbology::Interleaved2of5, "12A4"},
                                   {Symbology::Ean13, "ABC"},
                                   {Symbology::Ean13, "7891000100101"}, // a wrong check digit
                                   {Symbology::Code39, ""}}) {
        EXPECT_TRUE(BarcodeBars(symbology, text, {0, 0, 100, 40}).empty()) << text;
    }
}

TEST(ReportBarcode, PdfKeepsTheBarsAsVectorsThatStillDecode)
{
    // All 13 digits are given, so nothing is added and the decoded text equals the data.
    auto source = std::make_shared<TableSource>(QStringList{"codigo"});
    source->addRow({"7891000100103"});
    Report r;
    r.source = source;
    r.addBand(BandKind::Detail, 100)
        .add({.kind = ElementKind::Barcode,
              .rect = {40, 10, 250, 70},
              .column = "codigo",
              .symbology = Symbology::Ean13});
    PreparedReport prepared = Prepare(r);
    QTemporaryDir dir;
    ASSERT_TRUE(WritePdf(prepared, dir.filePath("barra.pdf")));
    // Drawn as filled rectangles, the page holds no picture at all.
    EXPECT_FALSE(RunTool("pdfimages", {"-list", dir.filePath("barra.pdf")}).contains("image"));
    // With -singlefile the picture is named pagina.png, without a page number, which is the name
    // read next.
    RunTool("pdftoppm",
            {"-r", "300", "-png", "-singlefile", dir.filePath("barra.pdf"), dir.filePath("pagina")});
    EXPECT_EQ(Decode(dir.filePath("pagina.png")), QStringList{"EAN-13:7891000100103"});
}
