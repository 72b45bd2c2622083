/*
 * Draws the laid-out pages as HTML, one block per page with its items placed absolutely inside it.
 * Both WritePagesHtml functions end in WritePages, which picks the pages, turns each kind of item
 * into markup and replaces the target file only at commit. They differ in where the pictures go:
 * into the page as base64 data, or into JPEG files beside it, whose names PictureSource adds to
 * the caller's list.
 */
#include "platform/report/report_output.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>

namespace report {

namespace {

// QString::number ignores the locale, so the decimal mark is the dot that CSS needs: 12.34 gives
// "12.3px".
QString Px(double v)
{
    return QString::number(v, 'f', 1) + QStringLiteral("px");
}

QString Box(const QRectF& r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4")
        .arg(Px(r.left()), Px(r.top()), Px(r.width()), Px(r.height()));
}

QString PngData(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QString TextAlign(int flags)
{
    if (flags & Qt::AlignRight)
        return QStringLiteral("right");
    if (flags & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

// Where the pictures go: embedded in the page, or as JPEG files beside it.
struct PictureOutput
{
    // Null embeds the pictures. Otherwise it points at the caller's list, which must outlive the
    // call; copies of this struct share that list, so the numbering runs on from page to page.
    QStringList* files = nullptr;
    QString folder;
    QString base;
};

QString PictureSource(const QImage& picture, PictureOutput& output)
{
    if (!output.files)
        return PngData(picture);
    QString name;
    // Counting starts after the names already listed and passes over any that are taken. With one
    // entry in the list and the base "sales", the first try is sales_2.jpg.
    for (int n = int(output.files->size()) + 1;; ++n) {
        name = QStringLiteral("%1_%2.jpg").arg(output.base, QString::number(n));
        if (!output.files->contains(name))
            break;
    }
    // JPEG has no transparency, so the picture is drawn over white first.
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        // The painter has to end before opaque is saved, hence the inner block.
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    // A picture that cannot be written as a file is embedded instead and not listed, so the page
    // still shows it.
    if (!opaque.save(QDir(output.folder).filePath(name), "JPEG", 100))
        return PngData(picture);
    output.files->append(name);
    return name.toHtmlEscaped();
}

bool WritePages(const PreparedReport& report, const QString& fileName, PageRange range,
                PictureOutput pictures)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    const QSizeF sheet = report.page.sizePixels();
    out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>"
        << report.title.toHtmlEscaped()
        << "</title>\n<style>\n"
           "body{background:#888;margin:0}\n"
           ".page{position:relative;background:#fff;margin:8px auto;overflow:hidden;width:"
        << Px(sheet.width()) << ";height:" << Px(sheet.height())
        << "}\n.page div,.page img{position:absolute;box-sizing:border-box}\n"
           ".t{white-space:pre;overflow:visible;line-height:1.15}\n.w{white-space:pre-wrap}\n"
           "</style>\n</head>\n<body>\n";
    for (int number = 1; number <= int(report.pages.size()); ++number) {
        if (!range.all() && (number < range.first || (range.last > 0 && number > range.last)))
            continue;
        const PreparedPage& page = report.pages[size_t(number - 1)];
        out << "<div class=\"page\">\n";
        for (const PreparedItem& item : page.items) {
            switch (item.kind) {
            case ElementKind::Text: {
                const bool wrap = item.flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
                QString style =
                    Box(item.rect) + QStringLiteral(";font-family:'%1';font-size:%2pt;text-align:%3;color:%4")
                                         .arg(item.font.family())
                                         .arg(item.font.pointSizeF())
                                         .arg(TextAlign(item.flags), item.color.name());
                if (item.font.bold())
                    style += QStringLiteral(";font-weight:bold");
                if (item.background.isValid())
                    style += QStringLiteral(";background:") + item.background.name();
                // CSS turns an element about the centre of its box unless told otherwise.
                if (item.rotation != 0)
                    style += QStringLiteral(";transform:rotate(%1deg)").arg(item.rotation);
                if (item.flags & Qt::TextWrapAnywhere)
                    style += QStringLiteral(";word-break:break-all");
                // Plain text is escaped here, while rich text goes in as the markup RichTextBody
                // returns.
                out << "<div class=\"t" << (wrap ? " w" : "") << "\" style=\"" << style << "\">"
                    << (item.rich ? RichTextBody(item.text) : item.text.toHtmlEscaped()) << "</div>\n";
                break;
            }
            case ElementKind::Line: {
                // A line is an empty block with one border: a rect 200 wide and 0 high draws its
                // top edge, one 0 wide and 50 high its left edge. Equal sides count as horizontal.
                const bool horizontal = item.rect.width() >= item.rect.height();
                const QString edge =
                    horizontal ? QStringLiteral("border-top") : QStringLiteral("border-left");
                const QString kind = item.pen.style() == Qt::DashLine || item.pen.style() == Qt::DotLine
                                         ? QStringLiteral("dashed")
                                         : QStringLiteral("solid");
                out << "<div style=\"" << Box(item.rect) << ";" << edge << ":" << Px(item.pen.widthF()) << " "
                    << kind << " " << item.pen.color().name() << "\"></div>\n";
                break;
            }
            case ElementKind::Box: {
                QString style = Box(item.rect);
                if (item.background.isValid())
                    style += QStringLiteral(";background:") + item.background.name();
                // The style sheet sets border-box sizing, so the border is drawn inside the rect
                // and does not enlarge it.
                if (item.pen.style() != Qt::NoPen)
                    style += QStringLiteral(";border:%1 solid %2")
                                 .arg(Px(item.pen.widthF()), item.pen.color().name());
                out << "<div style=\"" << style << "\"></div>\n";
                break;
            }
            case ElementKind::Picture: {
                // The picture keeps its proportions and is centred: 400 by 200 in a rect of 100 by
                // 100 becomes 100 by 50, with 25 px free above and below.
                const QSizeF fitted =
                    QSizeF(item.picture.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
                const QRectF target(item.rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2),
                                    fitted);
                out << "<img style=\"" << Box(target) << ";image-rendering:pixelated\" src=\""
                    << PictureSource(item.picture, pictures) << "\" alt=\"\">\n";
                break;
            }
            case ElementKind::Barcode: {
                const QString colour = item.color.isValid() ? item.color.name() : QStringLiteral("#000000");
                // The bars are already in page pixels, since the layout gave BarcodeBars the
                // placed rect.
                for (const QRectF& bar : item.bars)
                    out << "<div style=\"" << Box(bar) << ";background:" << colour << "\"></div>\n";
                // Escaping leaves no closing angle bracket in the text, so it cannot end the
                // comment early.
                out << "<!-- " << item.text.toHtmlEscaped() << " -->\n";
                break;
            }
            }
        }
        out << "</div>\n";
    }
    out << "</body>\n</html>\n";
    out.flush();
    return file.commit();
}

} // namespace

bool WritePagesHtml(const PreparedReport& report, const QString& fileName)
{
    // Without a file list the pictures are embedded, so the page needs no files beside it.
    return WritePages(report, fileName, {}, {});
}

bool WritePagesHtml(const PreparedReport& report, const QString& fileName, PageRange range,
                    QStringList& pictureFiles)
{
    const QFileInfo info(fileName);
    // The pictures go to the page's own folder, so their bare names work as relative sources. For
    // sales.v2.html the base is "sales.v2".
    return WritePages(report, fileName, range, {&pictureFiles, info.absolutePath(), info.completeBaseName()});
}

} // namespace report
