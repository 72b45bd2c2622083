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

    double scale() const { return preview_->zoom() / 100.0 * logicalDpiX() / PixelsPerInch; }

    QSize pageSize(int index) const
    {
        const PreparedReport* r = preview_->report();
        return r ? (r->pageSizePixels(index) * scale()).toSize() : QSize();
    }

    // Pages shown: the current one, or every page side by side.
    std::pair<int, int> shown() const
    {
        if (!preview_->report() || preview_->pageCount() == 0)
            return {0, -1};
        if (preview_->severalPages())
            return {0, preview_->pageCount() - 1};
        return {preview_->currentPage() - 1, preview_->currentPage() - 1};
    }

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
    current_ = std::clamp(page, 1, std::max(1, pageCount()));
    relayout();
}

void ReportPreview::setZoom(int percent)
{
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

void ReportPreview::scrollVertically(int step)
{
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
    canvas_->update();
    emit viewChanged(current_, pageCount(), zoom_);
}

} // namespace report
