/*
 * Draws prepared pages to PDF, printer and image files, all through PaintPage. The PDF and printer
 * routes clamp the range with Bounds, set a page's layout before that page starts, and paint it at
 * the device's resolution divided by 96. The image route makes one bitmap per page, sized from the
 * page and the dpi asked for.
 */
#include "platform/report/report_output.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>
#include <optional>

namespace report {

namespace {

QRectF Scaled(const QRectF& r, double scale)
{
    return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
}

// Indexes of the pages a range asks for, clamped to the report.
std::pair<int, int> Bounds(const PreparedReport& report, PageRange range)
{
    if (range.all())
        return {0, report.pageCount() - 1};
    // The result is zero-based and inclusive. Of five pages, 3..9 gives {2, 4} and 2..0 runs from
    // page 2 to the end. A range wholly past the end, such as 7..9, gives {6, 4}, over which the
    // callers' loops do not run.
    const int first = std::max(1, range.first);
    const int last = range.last <= 0 ? report.pageCount() : std::min(range.last, report.pageCount());
    return {first - 1, last - 1};
}

// The document's metadata with its keywords, which the PDF's information dictionary of this writer
// cannot carry.
QByteArray XmpMetadata(const PdfInfo& info)
{
    // A bare "&" or "<" in a title would break the XML; the entities this escaping writes are ones
    // XML knows too.
    auto escaped = [](const QString& t) { return t.toHtmlEscaped().toUtf8(); };
    return QByteArrayLiteral(
               "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
               "<x:xmpmeta xmlns:x='adobe:ns:meta/'>"
               "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
               "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
               "xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>"
               "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>") +
           escaped(info.title) + QByteArrayLiteral("</rdf:li></rdf:Alt></dc:title><pdf:Keywords>") +
           escaped(info.keywords) + QByteArrayLiteral("</pdf:Keywords><xmp:CreatorTool>") +
           escaped(info.creator) +
           QByteArrayLiteral("</xmp:CreatorTool></rdf:Description></rdf:RDF></x:xmpmeta>"
                             "<?xpacket end='w'?>");
}

} // namespace

// Items are painted in list order, so a later one covers an earlier one. The caller may translate
// or clip the painter beforehand; its state is given back on return.
void PaintPage(QPainter& painter, const PreparedPage& page, double scale)
{
    painter.save();
    // Listings repeat a few fonts and colours thousands of times: the painter's state changes
    // only when they do, which is what makes a long PDF cheap to write.
    std::optional<QFont> fonte;
    // Holds the colour of the pen last set for text. Code here that sets another pen must reset
    // it, as lines and boxes do, or the next text of the same colour would be drawn with that pen.
    std::optional<QColor> cor;
    for (const PreparedItem& item : page.items) {
        const QRectF rect = Scaled(item.rect, scale);
        switch (item.kind) {
        case ElementKind::Text:
            if (item.background.isValid())
                painter.fillRect(rect, item.background);
            if (!fonte || *fonte != item.font) {
                painter.setFont(item.font);
                fonte = item.font;
            }
            if (!cor || *cor != item.color) {
                painter.setPen(item.color);
                cor = item.color;
            }
            if (item.rich) {
                // Laid out in report pixels as it was measured, then scaled to the device.
                const auto doc = RichTextDocument(item.text, item.font, item.rect.width());
                painter.save();
                // The corner is already in device pixels, so the move comes before the scaling;
                // the other way round it would be scaled twice.
                painter.translate(rect.topLeft());
                painter.scale(scale, scale);
                doc->drawContents(&painter, QRectF(0, 0, item.rect.width(), item.rect.height()));
                painter.restore();
                // The document leaves the painter's font and pen as it found them, not as cached.
                fonte.reset();
                cor.reset();
            } else if (item.rotation != 0) {
                painter.save();
                // With the origin at the centre, a rect of 100 by 20 is drawn from (-50, -10) and
                // turns in place. Alignment and wrapping still work in the unrotated width and
                // height.
                painter.translate(rect.center());
                painter.rotate(item.rotation);
                painter.drawText(QRectF(-rect.width() / 2, -rect.height() / 2, rect.width(), rect.height()),
                                 item.flags, item.text);
                painter.restore();
            } else {
                painter.drawText(rect, item.flags, item.text);
            }
            break;
        case ElementKind::Line: {
            QPen pen = item.pen;
            // A pen of 1 is 3.125 pixels wide at 300 dpi; at a scale of 0.5 it stays at 1 so that
            // thin rules do not fade out.
            pen.setWidthF(std::max(1.0, item.pen.widthF() * scale));
            painter.setPen(pen);
            cor.reset();
            // A line runs along the longer side of its rect.
            if (rect.width() >= rect.height())
                painter.drawLine(rect.topLeft(), rect.topRight());
            else
                painter.drawLine(rect.topLeft(), rect.bottomLeft());
            break;
        }
        case ElementKind::Box:
            // The fill goes first so that the outline lies on top of it.
            if (item.background.isValid())
                painter.fillRect(rect, item.background);
            if (item.pen.style() != Qt::NoPen) {
                QPen pen = item.pen;
                pen.setWidthF(std::max(1.0, item.pen.widthF() * scale));
                painter.setPen(pen);
                cor.reset();
                // drawRect also fills with the current brush, which would cover the background
                // just painted.
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
            break;
        case ElementKind::Picture: {
            // A 200 by 100 picture in a square of 100 becomes 100 by 50 when proportions are kept,
            // with 25 left free above and below. When they are ignored it takes the whole rect.
            const QSizeF fitted = QSizeF(item.picture.size()).scaled(rect.size(), item.aspect);
            const QRectF target(rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
            painter.drawImage(target, item.picture);
            break;
        }
        // The bars are in page coordinates, like the item's rect, so they are scaled without
        // adding its corner. fillRect leaves the pen alone, and cor stays valid.
        case ElementKind::Barcode:
            // Plain filled rectangles: the PDF keeps them as vectors and a printer gets sharp edges.
            for (const QRectF& bar : item.bars)
                painter.fillRect(Scaled(bar, scale), item.color.isValid() ? item.color : QColor(Qt::black));
            break;
        }
    }
    painter.restore();
}

bool WritePdf(const PreparedReport& report, const QString& fileName, PageRange range)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    PdfInfo info;
    info.title = report.title;
    // The flush comes after the PDF is complete, so that a write failing only when the buffer is
    // emptied, as on a full disk, is reported too.
    return WritePdf(report, file, info, range) && file.flush();
}

bool WritePdf(const PreparedReport& report, QIODevice& device, const PdfInfo& info, PageRange range)
{
    QPdfWriter writer(&device);
    writer.setCreator(info.creator.isEmpty() ? QStringLiteral("Zefra") : info.creator);
    writer.setTitle(info.title);
    // Metadata supplied this way replaces what the writer would generate, which is why XmpMetadata
    // repeats the title and creator.
    if (!info.keywords.isEmpty())
        writer.setDocumentXmpMetadata(XmpMetadata(info));
    writer.setResolution(300);
    const auto [first, last] = Bounds(report, range);
    // The first page starts with begin, so its layout has to be set by then.
    writer.setPageLayout(report.pageLayout(std::max(0, first)));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const double scale = writer.resolution() / PixelsPerInch;
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            // The sheet of the next page is set before it starts.
            writer.setPageLayout(report.pageLayout(i));
            writer.newPage();
        }
        PaintPage(painter, report.pages[size_t(i)], scale);
    }
    return painter.end();
}

bool PrintReport(const PreparedReport& report, QPrinter& printer, PageRange range)
{
    // Items are measured from the corner of the sheet, so full page mode is asked for; an origin
    // at the margins would count them twice.
    printer.setFullPage(true);
    const auto [first, last] = Bounds(report, range);
    printer.setPageLayout(report.pageLayout(std::max(0, first)));
    if (report.title.size())
        printer.setDocName(report.title);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.resolution() / PixelsPerInch;
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            printer.setPageLayout(report.pageLayout(i));
            // A printer can refuse a page, for instance when the job is aborted; the remaining
            // pages are then dropped.
            if (!printer.newPage())
                return false;
        }
        PaintPage(painter, report.pages[size_t(i)], scale);
    }
    return painter.end();
}

// pageIndex counts from 0, unlike the page numbers of PageRange.
QImage RenderPage(const PreparedReport& report, int pageIndex, double dpi)
{
    const double scale = dpi / PixelsPerInch;
    // A page of 793.7 by 1122.5 report pixels at 300 dpi gives an image of 2480 by 3508.
    const QSizeF size = report.pageSizePixels(pageIndex) * scale;
    QImage image(size.toSize(), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    // Must come before the painter opens: fonts in points are sized by the image's resolution, and
    // would not match the scaled rects otherwise.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds undefined pixels, and PaintPage draws no paper.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintPage(painter, report.pages.at(size_t(pageIndex)), scale);
    return image;
}

QStringList WritePageImages(const PreparedReport& report, const QString& pattern, double dpi, PageRange range,
                            int quality)
{
    QStringList written;
    const auto [first, last] = Bounds(report, range);
    for (int i = first; i <= last; ++i) {
        // Names carry the page number in the report, not the position in the range: pages 2..3
        // with "p%1.png" give p2.png and p3.png.
        const QString name = pattern.arg(i + 1);
        // The null format lets the extension decide. A page that cannot be saved is left out and
        // the rest still follow, so a caller detects failure by a short list.
        if (RenderPage(report, i, dpi).save(name, nullptr, quality))
            written << name;
    }
    return written;
}

} // namespace report
