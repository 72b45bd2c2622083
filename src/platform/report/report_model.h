#pragma once

#include "platform/report/report_source.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPen>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QTextDocument;

namespace report {

// Geometry is in report pixels, 96 to the inch, measured from the top left of the band (for
// elements) or of the page (for prepared items). Fonts keep their point sizes.
inline constexpr double PixelsPerInch = 96.0;
inline constexpr double PixelsPerMm = PixelsPerInch / 25.4;

struct PageSettings
{
    QPageSize size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};
    // Continuous paper (a receipt roll, a label strip): the page never breaks and ends where its
    // content ends, its height being the content's plus the bottom margin.
    bool continuous = false;
    // A sheet the report keeps whatever the printer's paper (the listings' A4 model).
    bool fixedSize = false;

    QPageLayout layout() const;
    QSizeF sizePixels() const;    // the whole sheet
    QRectF contentPixels() const; // inside the margins
};

enum class ElementKind { Text, Line, Box, Picture, Barcode };

// The linear bar codes the labels print, and the QR code (drawn square, centred in its rect).
enum class Symbology { Code39, Code128, Interleaved2of5, Ean13, Ean8, UpcA, QrCode };
enum class AggregateKind { None, Sum, Count };

// Something drawn on a band: a text (fixed, a column's value, an expression or a running
// sum or count), a line, a box or a picture.
struct ReportElement
{
    ElementKind kind = ElementKind::Text;
    QString name{};
    QRectF rect;
    bool visible = true;

    // Text: the fixed text, or the value of `column`, or what `expression` gives. "[PAGE]"
    // and "[PAGES]" in the final text become the page number and the page count.
    QString text{};
    QString column{};
    std::function<QString(const ReportRow&)> expression{};
    // A numeric mask such as "#,##0.00": the value is read as a number and written with the
    // Brazilian separators. Empty: the text as it is.
    QString mask{};

    AggregateKind aggregate = AggregateKind::None;
    // What a sum adds per detail row: `column` read as a number, or this value when set.
    std::function<double(const ReportRow&)> aggregateValue{};
    // Group level whose footer resets it (0 the outermost group); -1 runs over the report.
    int aggregateGroup = -1;

    QFont font = QFont(QStringLiteral("DejaVu Sans"), 8);
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = Qt::black;
    QColor background{}; // invalid: transparent
    bool wordWrap = false;
    bool autoHeight = false; // the band grows to show the whole text
    // Moves down by what the band grew (a rule under a text of several lines).
    bool followsBottom = false;
    // The text is an HTML fragment drawn with its formatting (bold, italics, paragraphs) across
    // the rect's width, `font` being its base font.
    bool richText = false;
    double rotation = 0; // degrees, clockwise, about the rect's centre (labels read upside down)

    // Line and box.
    QPen pen = QPen(Qt::black, 1);
    // Picture, fitted into the rect keeping its proportions: `picture` when set, else one per row
    // from `column` (a stored picture's bytes, or the name of a picture file) or from what
    // `expression` gives (a file name). A row without a readable picture draws nothing.
    QImage picture{};
    // How a picture fills its rect: in proportion and centred, or stretched to it.
    Qt::AspectRatioMode pictureAspect = Qt::KeepAspectRatio;
    // Bar code: the element's text (fixed, column or expression, as for a text) encoded in this
    // symbology and drawn as bars filling the rect. Text the symbology cannot carry draws nothing.
    Symbology symbology = Symbology::Code39;

    // Heading of the column in tabular exports; detail texts with a caption are exported.
    QString caption{};
};

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct Band
{
    BandKind kind = BandKind::Detail;
    QString name{};
    double height = 16;
    bool visible = true;
    int group = 0; // group level of a group header or footer
    QColor background{};
    // Detail bands: every second row takes this colour when it is valid.
    QColor alternateBackground{};
    std::vector<ReportElement> elements{};
    // Runs before each print of the band, with the current row; may change the band (height,
    // visibility, texts) and answers false to skip this print.
    std::function<bool(Band&, const ReportRow&)> beforePrint{};
    // The pages (from 1) the band prints on; empty: every page. A page footer keeps its room only
    // on the pages it prints on, so the detail runs further down the others.
    std::function<bool(int page)> onPage{};
    // Asked before the band prints on a page that already holds something: true starts a new page.
    std::function<bool(int page)> newPageBefore{};
    // Called with the page the band lands on, after any page break, just before it is laid there:
    // may change its elements (a layout whose later pages differ), not its height.
    std::function<void(Band&, int page)> onPlace{};

    ReportElement& add(ReportElement element);
    ReportElement* find(const QString& elementName);
};

struct Group
{
    QString column{};
    std::function<QString(const ReportRow&)> key{};
};

class Report
{
public:
    QString title;
    PageSettings page;
    std::vector<Band> bands;
    std::vector<Group> groups;
    std::shared_ptr<const ReportSource> source;

    Band& addBand(BandKind kind, double height, QString name = {});
    Band* band(const QString& name);
};

// The bars of a code as rectangles within `area` (all of its height, all of its width between
// the first and the last bar); empty when the symbology cannot encode the text.
std::vector<QRectF> BarcodeBars(Symbology symbology, const QString& text, const QRectF& area);

// An HTML fragment laid out as the report draws it: on the measuring device, in `font`, wrapped
// at `width` report pixels.
std::unique_ptr<QTextDocument> RichTextDocument(const QString& html, const QFont& font, double width);
// The body of an HTML fragment as the text engine writes it back (what it cannot draw dropped),
// for pages exported as HTML.
QString RichTextBody(const QString& html);

// A 96-dpi device to measure texts on, so that a text measures the same whatever screen (or
// none) the program has.
const QPaintDevice& MeasureDevice();

// Writes a number by a mask of the "#,##0.00" family: "." thousands, "," decimals.
QString FormatNumber(double value, const QString& mask);

} // namespace report
