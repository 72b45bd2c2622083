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
    std::vector<QRectF> bars; // a bar code's bars, in report pixels like `rect`
    double rotation = 0;
};

struct PreparedPage
{
    std::vector<PreparedItem> items;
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
};

struct PreparedReport
{
    QString title;
    PageSettings page;
    std::vector<PreparedPage> pages;
    PreparedTable table;

    int pageCount() const { return int(pages.size()); }
};

// Lays the report out over its source. Throws std::out_of_range for a column the source
// does not have.
PreparedReport Prepare(Report& report);

} // namespace report
