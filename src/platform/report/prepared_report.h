#pragma once

#include "platform/report/report_model.h"

#include <optional>

namespace report {

// What a laid-out page draws, in report pixels from the sheet's top left corner.
struct PreparedItem
{
    ElementKind kind = ElementKind::Text;
    QRectF rect;
    QString text;
    QFont font;
    int flags = 0;
    QColor color;
    QColor background;
    QPen pen;
    QImage picture;
    Qt::AspectRatioMode aspect = Qt::KeepAspectRatio;
    std::vector<QRectF> bars; // a bar code's bars, in report pixels like `rect`
    double rotation = 0;
    bool rich = false; // `text` is an HTML fragment (ReportElement::richText)
};

struct PreparedPage
{
    std::vector<PreparedItem> items;
    // The sheet of this page in report pixels when it differs from the report's (a continuous
    // page, or a page of another report chained into this one); empty: the report's sheet.
    QSizeF size{};
};

struct TableCell
{
    QString text;
    std::optional<double> number; // set for values written through a numeric mask
};

// The detail rows as a table, for the spreadsheet, text and web exports.
struct PreparedTable
{
    QStringList headers;
    std::vector<std::vector<TableCell>> rows;
    std::vector<int> rowPages; // the page (from 1) each row printed on
};

struct PreparedReport
{
    QString title;
    PageSettings page;
    std::vector<PreparedPage> pages;
    PreparedTable table;

    int pageCount() const { return int(pages.size()); }
    // The sheet of one page: its own size, else the report's.
    QSizeF pageSizePixels(int index) const;
    QPageLayout pageLayout(int index) const;
    // Appends the pages of another report, each keeping its sheet and its page numbers (a job of
    // several documents whose numbering restarts with each).
    void append(PreparedReport other);
};

// Lays the report out over its source. Throws std::out_of_range for a column the source
// does not have.
PreparedReport Prepare(Report& report);

} // namespace report
