#include "platform/report/prepared_report.h"

namespace report {

QSizeF PreparedReport::pageSizePixels(int index) const
{
    if (index >= 0 && index < pageCount() && !pages[size_t(index)].size.isEmpty())
        return pages[size_t(index)].size;
    return page.sizePixels();
}

QPageLayout PreparedReport::pageLayout(int index) const
{
    if (index >= 0 && index < pageCount() && !pages[size_t(index)].size.isEmpty()) {
        const QSizeF mm = pages[size_t(index)].size / PixelsPerMm;
        return QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                           QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    }
    QPageLayout layout = page.layout();
    layout.setMargins({0, 0, 0, 0});
    return layout;
}

void PreparedReport::append(PreparedReport other)
{
    const QSizeF own = page.sizePixels();
    for (int i = 0; i < other.pageCount(); ++i) {
        PreparedPage p = std::move(other.pages[size_t(i)]);
        if (p.size.isEmpty() && other.page.sizePixels() != own)
            p.size = other.page.sizePixels();
        pages.push_back(std::move(p));
    }
    table.rows.insert(table.rows.end(), std::make_move_iterator(other.table.rows.begin()),
                      std::make_move_iterator(other.table.rows.end()));
}

} // namespace report
