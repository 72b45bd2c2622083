/*
 * Shows a prepared report in a scroll area, one page or all pages side by side. The view holds the
 * state (report, current page from 1, zoom in percent) and the canvas reads it back through
 * preview_ whenever it measures or paints. Changes to that state end in relayout, which resizes
 * and repaints the canvas and emits viewChanged. The report is held by pointer and not owned, so
 * it must stay alive until another, or null, is set.
 */
#include "platform/report/report_preview.h"

#include "platform/report/report_output.h"

#include <QPainter>
#include <QScrollBar>

namespace report {

class PageCanvas : public QWidget
{
public:
    explicit PageCanvas(ReportPreview* preview) : QWidget(preview), preview_(preview) {}

    static constexpr int Gap = 12;

    // Screen pixels to a report pixel: 150 % on a 120 dpi screen gives 1.5 * 120 / 96 = 1.875.
    double scale() const { return preview_->zoom() / 100.0 * logicalDpiX() / PixelsPerInch; }

    QSize pageSize(int index) const { return pageSizeAt(index, scale()); }

    QSize pageSizeAt(int index, double factor) const
    {
        const PreparedReport* r = preview_->report();
        return r ? (r->pageSizePixels(index) * factor).toSize() : QSize();
    }

    // The page at this zoom, inside its margins, within the room given.
    bool pageFits(int index, int percent, const QSize& room) const
    {
        const QSize page = pageSizeAt(index, percent / 100.0 * logicalDpiX() / PixelsPerInch);
        return page.width() <= room.width() && page.height() <= room.height();
    }

    // Pages shown: the current one, or every page side by side.
    std::pair<int, int> shown() const
    {
        // The range 0..-1 makes the loops over it run zero times.
        if (!preview_->report() || preview_->pageCount() == 0)
            return {0, -1};
        if (preview_->severalPages())
            return {0, preview_->pageCount() - 1};
        return {preview_->currentPage() - 1, preview_->currentPage() - 1};
    }

    // Two pages of 794 by 1123 need 12 + 806 + 806 = 1624 by 1123 + 24 = 1147. paintEvent advances
    // by the same steps, so a change to the spacing belongs in both.
    QSize wanted() const
    {
        const auto [first, last] = shown();
        int width = Gap, height = 0;
        for (int i = first; i <= last; ++i) {
            const QSize page = pageSize(i);
            width += page.width() + Gap;
            height = std::max(height, page.height());
        }
        return QSize(width, height + 2 * Gap);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        const PreparedReport* r = preview_->report();
        if (!r)
            return;
        const auto [first, last] = shown();
        painter.setRenderHint(QPainter::TextAntialiasing);
        int x = Gap;
        for (int i = first; i <= last; ++i) {
            const QSize page = pageSize(i);
            const QPoint origin(x, Gap);
            x += page.width() + Gap;
            painter.fillRect(QRect(origin, page), Qt::white);
            painter.save();
            painter.translate(origin);
            // Set after the translation, so it is in page coordinates; it keeps items that overrun
            // the sheet off the gap and the next page.
            painter.setClipRect(QRect(QPoint(0, 0), page));
            PaintPage(painter, r->pages[size_t(i)], scale());
            painter.restore();
        }
    }

private:
    ReportPreview* preview_;
};

ReportPreview::ReportPreview(QWidget* parent) : QScrollArea(parent), canvas_(new PageCanvas(this))
{
    // The scroll area takes ownership of the canvas here and deletes it with itself.
    setWidget(canvas_);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setReport(const PreparedReport* report)
{
    report_ = report;
    current_ = 1;
    relayout();
}

void ReportPreview::setCurrentPage(int page)
{
    // The inner max keeps the bounds in order for an empty report, as std::clamp requires.
    current_ = std::clamp(page, 1, std::max(1, pageCount()));
    relayout();
}

void ReportPreview::setZoom(int percent)
{
    // A zoom under 10 is ignored altogether: nothing is redrawn and no signal goes out.
    if (percent < 10)
        return;
    zoom_ = percent;
    relayout();
}

void ReportPreview::setSeveralPages(bool several)
{
    severalPages_ = several;
    relayout();
}

void ReportPreview::showFullPage()
{
    severalPages_ = false;
    if (report_ && pageCount() > 0) {
        // The page's size at 100 %, against the room the window leaves inside the margins.
        const QSizeF page = report_->pageSizePixels(current_ - 1) * (canvas_->logicalDpiX() / PixelsPerInch);
        // The whole inner area: a page that fits needs no scroll bars.
        const QSize room = maximumViewportSize() - QSize(2 * PageCanvas::Gap, 2 * PageCanvas::Gap);
        if (page.width() > 0 && page.height() > 0 && room.width() > 0 && room.height() > 0) {
            // At 96 dpi, a room of 776 by 676 and a page of 793.7 by 1122.5 give ratios of 0.977
            // and 0.602, so the zoom is 60.
            int percent = int(std::min(room.width() / page.width(), room.height() / page.height()) * 100);
            // The canvas rounds the page to whole pixels: the zoom is lowered until it fits.
            while (percent > 10 && !canvas_->pageFits(current_ - 1, percent, room))
                --percent;
            zoom_ = std::max(10, percent);
        }
    }
    relayout();
}

void ReportPreview::scrollVertically(int step)
{
    // The scroll bar clamps the value, so a step past either end stops there.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + step);
}

void ReportPreview::scrollHorizontally(int step)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + step);
}

void ReportPreview::scrollToTop()
{
    verticalScrollBar()->setValue(0);
}

void ReportPreview::scrollToBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ReportPreview::relayout()
{
    canvas_->resize(canvas_->wanted());
    // Needed besides the resize, which repaints nothing when the new page has the size of the old
    // one.
    canvas_->update();
    // Emitted even when no value changed, so a slot that always calls a setter back would loop.
    emit viewChanged(current_, pageCount(), zoom_);
}

} // namespace report
