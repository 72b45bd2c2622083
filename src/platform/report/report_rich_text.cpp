#include "platform/report/report_model.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextDocument>

namespace report {

std::unique_ptr<QTextDocument> RichTextDocument(const QString& html, const QFont& font, double width)
{
    auto doc = std::make_unique<QTextDocument>();
    // Laid out on the 96-dpi measuring device, as every other text of the report is measured, so
    // the band grows by what the page will draw.
    doc->documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(&MeasureDevice()));
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    doc->setHtml(html);
    doc->setTextWidth(width);
    return doc;
}

QString RichTextBody(const QString& html)
{
    // Written again by the text engine: only what it understands (no scripts, no links to
    // fetch), with its formatting as inline styles.
    QTextDocument doc;
    doc.setHtml(html);
    const QString whole = doc.toHtml();
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = body.match(whole);
    return m.hasMatch() ? m.captured(1).trimmed() : doc.toPlainText().toHtmlEscaped();
}

} // namespace report
