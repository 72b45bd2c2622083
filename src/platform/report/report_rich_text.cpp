#include "platform/report/report_model.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <vector>

namespace report {

namespace {

// A rich text comes from the records (a product's description, a clause typed at the counter),
// so it draws only what it carries itself: a picture given inline as data. A picture named by a
// path is not read, for a name such as /dev/zero or a pipe would hold the report up, and any
// other would put a file of the machine's on the page.
class RecordTextDocument : public QTextDocument
{
protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
            return {};
        return QTextDocument::loadResource(type, name);
    }
};

// Longer than any sheet. Past some millions of pixels in all the text engine's fixed-point sums
// wrap around and its layout never ends, so each length a text gives is held to this.
constexpr double LargestLength = 2000;

// Brings the lengths a text gives (spacings, margins, picture sizes, font sizes) down to that,
// leaving alone what it did not set: a cell without padding of its own takes its table's. True
// when something changed.
bool Bound(QTextFormat& format)
{
    static constexpr int lengths[] = {QTextFormat::FrameBorder,
                                      QTextFormat::FrameMargin,
                                      QTextFormat::FramePadding,
                                      QTextFormat::FrameTopMargin,
                                      QTextFormat::FrameBottomMargin,
                                      QTextFormat::FrameLeftMargin,
                                      QTextFormat::FrameRightMargin,
                                      QTextFormat::TableCellSpacing,
                                      QTextFormat::TableCellPadding,
                                      QTextFormat::TableCellTopPadding,
                                      QTextFormat::TableCellBottomPadding,
                                      QTextFormat::TableCellLeftPadding,
                                      QTextFormat::TableCellRightPadding,
                                      QTextFormat::TableCellTopBorder,
                                      QTextFormat::TableCellBottomBorder,
                                      QTextFormat::TableCellLeftBorder,
                                      QTextFormat::TableCellRightBorder,
                                      QTextFormat::BlockTopMargin,
                                      QTextFormat::BlockBottomMargin,
                                      QTextFormat::BlockLeftMargin,
                                      QTextFormat::BlockRightMargin,
                                      QTextFormat::TextIndent,
                                      QTextFormat::BlockIndent,
                                      QTextFormat::LineHeight,
                                      QTextFormat::ListIndent,
                                      QTextFormat::FontPointSize,
                                      QTextFormat::FontPixelSize,
                                      QTextFormat::FontLetterSpacing,
                                      QTextFormat::FontWordSpacing,
                                      QTextFormat::ImageWidth,
                                      QTextFormat::ImageHeight};
    bool changed = false;
    for (const int property : lengths) {
        const QVariant value = format.property(property);
        if (!value.isValid())
            continue;
        const double length = value.toDouble();
        if (std::abs(length) <= LargestLength)
            continue;
        const double bounded = std::isnan(length) ? 0.0 : std::copysign(LargestLength, length);
        format.setProperty(property,
                           value.typeId() == QMetaType::Int ? QVariant(int(bounded)) : QVariant(bounded));
        changed = true;
    }
    return changed;
}

void BoundFrame(QTextFrame& frame)
{
    QTextFrameFormat format = frame.frameFormat();
    if (Bound(format))
        frame.setFrameFormat(format);
    if (auto* table = qobject_cast<QTextTable*>(&frame)) {
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue; // a merged cell, already seen at its first row and column
                QTextCharFormat cellFormat = cell.format();
                if (Bound(cellFormat))
                    cell.setFormat(cellFormat);
            }
    }
    for (QTextFrame* child : frame.childFrames())
        BoundFrame(*child);
}

// How deep tables (and other boxes) go inside one another. Each level lays its cells out again
// for the one around it, so the time doubles with every level: a fragment of some twenty nested
// tables holds the report up for minutes. No form of ours goes past a few.
int Depth(const QTextFrame& frame)
{
    int depth = 0;
    for (const QTextFrame* child : frame.childFrames())
        depth = std::max(depth, 1 + Depth(*child));
    return depth;
}

constexpr int DeepestNesting = 8;

// Holds the lengths to bounds and forgets the pictures named by a path: the text engine reads
// those straight from the file when the document gives it nothing, whatever it is (a pipe stalls
// the report).
void KeepToItsOwn(QTextDocument& doc)
{
    // Nested deeper than that, the text is drawn as it reads, without its formatting.
    if (Depth(*doc.rootFrame()) > DeepestNesting)
        doc.setPlainText(doc.toPlainText());
    BoundFrame(*doc.rootFrame());
    struct Change
    {
        int from;
        int to;
        QTextCharFormat format;
    };
    std::vector<Change> changes;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat blockFormat = block.blockFormat();
        if (Bound(blockFormat))
            QTextCursor(block).setBlockFormat(blockFormat);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat charFormat = fragment.charFormat();
            bool changed = Bound(charFormat);
            const QString picture = charFormat.stringProperty(QTextFormat::ImageName);
            if (charFormat.isImageFormat() && !picture.isEmpty() &&
                !picture.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
                charFormat.clearProperty(QTextFormat::ImageName);
                changed = true;
            }
            if (changed)
                changes.push_back({fragment.position(), fragment.position() + fragment.length(), charFormat});
        }
    }
    QTextCursor cursor(&doc);
    for (const Change& change : changes) {
        cursor.setPosition(change.from);
        cursor.setPosition(change.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.format);
    }
}

} // namespace

std::unique_ptr<QTextDocument> RichTextDocument(const QString& html, const QFont& font, double width)
{
    auto doc = std::make_unique<RecordTextDocument>();
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    // Read before the document has a layout, so that absurd lengths are brought down before
    // anything is laid out with them.
    doc->setHtml(html);
    KeepToItsOwn(*doc);
    // Laid out on the 96-dpi measuring device, as every other text of the report is measured, so
    // the band grows by what the page will draw.
    doc->documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(&MeasureDevice()));
    doc->setTextWidth(width);
    return doc;
}

QString RichTextBody(const QString& html)
{
    // Written again by the text engine: only what it understands (no scripts, no links to
    // fetch), with its formatting as inline styles.
    RecordTextDocument doc;
    doc.setHtml(html);
    KeepToItsOwn(doc);
    const QString whole = doc.toHtml();
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = body.match(whole);
    return m.hasMatch() ? m.captured(1).trimmed() : doc.toPlainText().toHtmlEscaped();
}

} // namespace report
