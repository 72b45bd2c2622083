// Rich texts come from the records: what they hold is drawn, and nothing they name is read.

#include "platform/report/report_model.h"
#include "report_fixture.h"

#include <QImage>
#include <QTextDocument>
#include <QTextFrame>
#include <gtest/gtest.h>

using namespace report;

TEST(ReportRichText, APictureNamedByAPathIsNotReadButOneGivenAsDataIs)
{
    QTemporaryDir dir;
    QImage picture(40, 400, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("foto.png")));
    const QFont font("DejaVu Sans", 8);
    const auto named = RichTextDocument("<p>a<img src=\"" + dir.filePath("foto.png") + "\"></p>", font, 300);
    EXPECT_LT(named->size().height(), 100);
    EXPECT_FALSE(named->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(dir.filePath("foto.png")))
                     .isValid());
    QFile file(dir.filePath("foto.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto inline_ = RichTextDocument(
        "<p>a<img src=\"data:image/png;base64," + file.readAll().toBase64() + "\"></p>", font, 300);
    EXPECT_GE(inline_->size().height(), 400);
}

TEST(ReportRichText, AbsurdLengthsAreHeldToAFewSheetsAndTheTextStillLaysOut)
{
    // Left as written, each of these wraps the text engine's sums around and its layout never ends.
    const char* htmls[] = {
        "<table cellpadding=\"1e9\"><tr><td>x</td></tr></table>",
        "<table cellspacing=\"1e9\"><tr><td>x</td></tr></table>",
        "<table cellpadding=\"nan\"><tr><td>x</td></tr></table>",
        "<table><tr><td style=\"padding:1e9px\">x</td></tr></table>",
        "<table style=\"margin:1e9px\"><tr><td>x</td></tr></table>",
    };
    for (const char* html : htmls) {
        const auto doc = RichTextDocument(html, QFont("DejaVu Sans", 8), 300);
        EXPECT_GT(doc->size().height(), 0) << html;
        EXPECT_LT(doc->size().height(), 10000) << html;
        EXPECT_TRUE(doc->toPlainText().contains('x')) << html;
    }
    // Lengths within reason stay as written: a cell's own padding, and its table's for the others.
    const auto doc =
        RichTextDocument("<table cellpadding=\"30\" border=\"0\" cellspacing=\"0\"><tr><td>x</td>"
                         "<td style=\"padding:2px\">y</td></tr></table>",
                         QFont("DejaVu Sans", 8), 300);
    EXPECT_GT(doc->size().height(), 60);
}

TEST(ReportRichText, TablesNestedWithoutEndAreDrawnAsPlainText)
{
    // Each level of tables doubles the text engine's work: thirty would take it years.
    const auto deep =
        RichTextDocument(QString("<table><tr><td>").repeated(30) + "fim", QFont("DejaVu Sans", 8), 300);
    EXPECT_TRUE(deep->rootFrame()->childFrames().isEmpty());
    EXPECT_TRUE(deep->toPlainText().contains("fim"));
    // A few levels keep their tables.
    const auto shallow =
        RichTextDocument(QString("<table><tr><td>").repeated(3) + "fim", QFont("DejaVu Sans", 8), 300);
    EXPECT_FALSE(shallow->rootFrame()->childFrames().isEmpty());
}
