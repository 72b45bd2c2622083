#pragma once

#include "platform/report/prepared_report.h"

#include <QScrollArea>

namespace report {

class PageCanvas;

// Shows prepared pages, one at a time or several side by side, at a zoom in percent.
class ReportPreview : public QScrollArea
{
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);
    ~ReportPreview() override;

    void setReport(const PreparedReport* report);
    const PreparedReport* report() const { return report_; }

    int pageCount() const { return report_ ? report_->pageCount() : 0; }
    int currentPage() const { return current_; } // from 1
    void setCurrentPage(int page);
    void firstPage() { setCurrentPage(1); }
    void lastPage() { setCurrentPage(pageCount()); }
    void nextPage() { setCurrentPage(current_ + 1); }
    void previousPage() { setCurrentPage(current_ - 1); }

    int zoom() const { return zoom_; }
    // Factors under 10 are ignored, as a preview that small shows nothing useful.
    void setZoom(int percent);
    bool severalPages() const { return severalPages_; }
    void setSeveralPages(bool several);
    // One page at the greatest zoom that shows the current page whole in the window.
    void showFullPage();

    void scrollVertically(int step);
    void scrollHorizontally(int step);
    void scrollToTop();
    void scrollToBottom();

signals:
    void viewChanged(int currentPage, int pageCount, int zoom);

private:
    void relayout();

    const PreparedReport* report_ = nullptr;
    PageCanvas* canvas_;
    int current_ = 1;
    int zoom_ = 100;
    bool severalPages_ = false;
};

} // namespace report
