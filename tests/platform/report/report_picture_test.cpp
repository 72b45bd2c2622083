#include "platform/report/report_output.h"
#include "report_fixture.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Rows whose second column holds raw bytes, as a stored picture comes from the database.
class PictureSource : public ReportSource
{
public:
    void addRow(const QString& code, const QByteArray& picture) { rows_.push_back({code, picture}); }
    int rowCount() const override { return int(rows_.size()); }
    int columnIndex(const QString& name) const override
    {
        if (name.compare("codigo", Qt::CaseInsensitive) == 0)
            return 0;
        return name.compare("foto", Qt::CaseInsensitive) == 0 ? 1 : -1;
    }
    QString text(int row, int column) const override
    {
        return column == 0 ? rows_.at(size_t(row)).first : QString::fromUtf8(rows_.at(size_t(row)).second);
    }
    bool isNull(int, int) const override { return false; }
    QByteArray bytes(int row, int column) const override
    {
        return column == 1 ? rows_.at(size_t(row)).second : text(row, column).toUtf8();
    }

private:
    std::vector<std::pair<QString, QByteArray>> rows_;
};

QImage Filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class ReportPicture : public ::testing::Test
{
protected:
    // One product per row: its code, and its picture in a 60 x 60 box beside it.
    PreparedReport catalogue(std::shared_ptr<ReportSource> source)
    {
        Report r;
        r.source = std::move(source);
        Band& detail = r.addBand(BandKind::Detail, 70, "BandaDados");
        detail.add({.rect = {0, 0, 100, 16}, .column = "codigo"});
        detail.add(
            {.kind = ElementKind::Picture, .name = "Imagem", .rect = {120, 5, 60, 60}, .column = "foto"});
        return Prepare(r);
    }
    static std::vector<const PreparedItem*> pictures(const PreparedPage& page)
    {
        std::vector<const PreparedItem*> found;
        for (const PreparedItem& item : page.items)
            if (item.kind == ElementKind::Picture)
                found.push_back(&item);
        return found;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReportPicture, EachRowShowsItsOwnPictureFromStoredBytesOrAFileName)
{
    const QString redFile = dir.filePath("vermelho.png");
    ASSERT_TRUE(Filled({400, 200}, Qt::red).save(redFile));
    auto source = std::make_shared<PictureSource>();
    source->addRow("1001", redFile.toUtf8());                     // a file name
    source->addRow("1002", {});                                   // no picture
    source->addRow("1003", dir.filePath("apagada.png").toUtf8()); // a file no longer there
    source->addRow("1004", Png(Filled({50, 100}, Qt::blue)));     // stored bytes
    source->addRow("1005", QByteArray("\x89PNG broken", 11));     // bytes that do not decode
    const PreparedReport p = catalogue(source);
    ASSERT_EQ(p.pageCount(), 1);
    const auto found = pictures(p.pages[0]);
    ASSERT_EQ(found.size(), 2u);

    // Each picture sits in its own row's box; the big one is brought down to the box at print
    // resolution (60 report pixels = 188 at 300 dpi), keeping its proportions.
    const double top = p.page.contentPixels().top();
    EXPECT_DOUBLE_EQ(found[0]->rect.top(), top + 5);
    EXPECT_DOUBLE_EQ(found[1]->rect.top(), top + 3 * 70 + 5);
    EXPECT_EQ(found[0]->picture.size(), QSize(188, 94));
    EXPECT_EQ(found[1]->picture.size(), QSize(50, 100)); // small pictures are kept as they are

    // Drawn fitted into the box: the wide picture fills its middle band, the tall one its middle
    // column, and the rest of each box stays white.
    const QImage page = RenderPage(p, 0, PixelsPerInch);
    const QPointF left = p.page.contentPixels().topLeft() + QPointF(120, 5);
    auto at = [&](double row, double x, double y) {
        return page.pixelColor((left + QPointF(x, row * 70 + y)).toPoint());
    };
    EXPECT_EQ(at(0, 30, 30), QColor(Qt::red));
    EXPECT_EQ(at(0, 30, 5), QColor(Qt::white));
    EXPECT_EQ(at(3, 30, 30), QColor(Qt::blue));
    EXPECT_EQ(at(3, 5, 30), QColor(Qt::white));
    for (int row : {1, 2, 4})
        EXPECT_EQ(at(row, 30, 30), QColor(Qt::white)) << row;
}

TEST_F(ReportPicture, PdfKeepsTheTextsAsTextAndEmbedsOnePicturePerRowThatHasOne)
{
    auto source = std::make_shared<PictureSource>();
    for (int i = 0; i < 30; ++i)
        source->addRow(QString("P%1").arg(1001 + i),
                       i % 3 == 2 ? QByteArray() : Png(Filled({300, 300}, Qt::green)));
    const PreparedReport p = catalogue(source);
    ASSERT_GE(p.pageCount(), 2);
    ASSERT_TRUE(WritePdf(p, dir.filePath("catalogo.pdf")));
    const QString text = RunTool("pdftotext", {dir.filePath("catalogo.pdf"), "-"});
    EXPECT_TRUE(text.contains("P1001"));
    EXPECT_TRUE(text.contains("P1030"));
    // "pdfimages -list": two heading lines, then one line per picture drawn on a page.
    const QStringList images =
        RunTool("pdfimages", {"-list", dir.filePath("catalogo.pdf")}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(images.size() - 2, 20);
}

TEST_F(ReportPicture, APictureColumnTheSourceLacksFailsAsATextColumnDoes)
{
    auto source = std::make_shared<TableSource>(QStringList{"codigo"});
    source->addRow({"1"});
    Report r;
    r.source = source;
    r.addBand(BandKind::Detail, 70)
        .add({.kind = ElementKind::Picture, .rect = {0, 0, 60, 60}, .column = "foto"});
    EXPECT_THROW(Prepare(r), std::out_of_range);
}
