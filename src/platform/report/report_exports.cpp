/*
 * Writes the table of a prepared report as a spreadsheet, as aligned plain text or as an HTML
 * table. The writers share no state: each opens its own output, writes title, headers and rows in
 * that order, and reports success from the step that finishes the file, workbook_close or
 * QSaveFile::commit. Only WriteHtml can leave rows out by page; the other two write all of them.
 */
#include "platform/report/report_output.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <cmath>
#include <memory>
#include <xlsxwriter.h>

namespace report {

namespace {

// Tells WriteText which columns to align right. Empty and missing cells count neither way, a
// single filled cell without a number rules the column out, and a column with no filled cell is
// not numeric.
bool IsNumericColumn(const PreparedTable& table, size_t column)
{
    bool any = false;
    for (const auto& row : table.rows) {
        if (column >= row.size() || row[column].text.isEmpty())
            continue;
        if (!row[column].number)
            return false;
        any = true;
    }
    return any;
}

// A workbook given up before it is closed writes nothing, so a file of that name stays as it was.
struct WorkbookDiscarder
{
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

} // namespace

bool WriteXlsx(const PreparedReport& report, const QString& fileName)
{
    const QByteArray name = QFile::encodeName(fileName);
    std::unique_ptr<lxw_workbook, WorkbookDiscarder> workbook(workbook_new(name.constData()));
    if (!workbook)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), nullptr);
    lxw_format* bold = workbook_add_format(workbook.get());
    format_set_bold(bold);
    const PreparedTable& table = report.table;
    // A sheet refuses what it cannot hold (a text past its cell limit, rows past its last one)
    // and goes on without it: a file short of any of it is no export.
    bool complete = true;
    auto kept = [&complete](lxw_error error) { complete = complete && error == LXW_NO_ERROR; };
    lxw_row_t row = 0;
    // A title takes row 0 and pushes the headers to row 1; without one the headers are in row 0.
    if (!report.title.isEmpty())
        kept(worksheet_write_string(sheet, row++, 0, report.title.toUtf8().constData(), bold));
    for (int c = 0; c < table.headers.size(); ++c)
        kept(worksheet_write_string(sheet, row, lxw_col_t(c), table.headers[c].toUtf8().constData(), bold));
    ++row;
    for (const auto& cells : table.rows) {
        for (size_t c = 0; c < cells.size() && complete; ++c) {
            // A number the sheet cannot store (not finite) goes as the text the page shows.
            if (cells[c].number && std::isfinite(*cells[c].number))
                kept(worksheet_write_number(sheet, row, lxw_col_t(c), *cells[c].number, nullptr));
            else if (!cells[c].text.isEmpty())
                kept(worksheet_write_string(sheet, row, lxw_col_t(c), cells[c].text.toUtf8().constData(),
                                            nullptr));
        }
        if (!complete)
            return false;
        ++row;
    }
    // workbook_close frees the workbook whether or not it succeeds, so ownership is released first
    // to avoid a second free. When complete is false, release is not reached and the discarder
    // drops the workbook instead.
    return complete && workbook_close(workbook.release()) == LXW_NO_ERROR;
}

bool WriteText(const PreparedReport& report, const QString& fileName)
{
    const PreparedTable& table = report.table;
    const size_t columns = size_t(table.headers.size());
    std::vector<int> widths(columns, 0);
    std::vector<bool> numeric(columns);
    for (size_t c = 0; c < columns; ++c) {
        widths[c] = int(table.headers[int(c)].size());
        numeric[c] = IsNumericColumn(table, c);
        for (const auto& row : table.rows)
            if (c < row.size())
                widths[c] = std::max(widths[c], int(row[c].text.size()));
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit, so returning
    // before that leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    if (!report.title.isEmpty())
        out << report.title << "\n\n";
    auto write = [&](const std::vector<QString>& texts) {
        QString text;
        for (size_t c = 0; c < columns; ++c) {
            // A row shorter than the headers gets blank cells, and surplus cells are dropped. A
            // line break becomes one space, which keeps the length the widths were measured with.
            const QString cell = c < texts.size() ? QString(texts[c]).replace('\n', ' ') : QString();
            text += numeric[c] ? cell.rightJustified(widths[c]) : cell.leftJustified(widths[c]);
            if (c + 1 < columns)
                text += "  ";
        }
        while (text.endsWith(' '))
            text.chop(1);
        out << text << "\n";
    };
    std::vector<QString> texts(table.headers.begin(), table.headers.end());
    write(texts);
    int total = 0;
    for (int w : widths)
        total += w + 2;
    // The rule spans the columns and the two-blank gaps between them: widths 5 and 8 give a total
    // of 17, so 15 dashes. With no columns the total is 0, and max keeps the count from going
    // negative.
    out << QString(std::max(0, total - 2), '-') << "\n";
    for (const auto& row : table.rows) {
        texts.clear();
        for (const TableCell& cell : row)
            texts.push_back(cell.text);
        write(texts);
    }
    // The stream buffers its text, which must reach the file before commit puts it in place.
    out.flush();
    return file.commit();
}

bool WriteHtml(const PreparedReport& report, const QString& fileName, PageRange range)
{
    const PreparedTable& table = report.table;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>"
        << report.title.toHtmlEscaped()
        << "</title>\n<style>table{border-collapse:collapse;font-family:sans-serif;font-size:9pt}"
           "th,td{border:1px solid #999;padding:2px 4px}td.n{text-align:right}</style>\n</head>\n<body>\n";
    if (!report.title.isEmpty())
        out << "<h3>" << report.title.toHtmlEscaped() << "</h3>\n";
    out << "<table>\n<tr>";
    for (const QString& h : table.headers)
        out << "<th>" << h.toHtmlEscaped() << "</th>";
    out << "</tr>\n";
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const auto& row = table.rows[i];
        const int pagina = i < table.rowPages.size() ? table.rowPages[i] : 1;
        // A last of 0 leaves the range open at the end: first 2 and last 0 keep page 2 and
        // whatever follows. Rows without a recorded page were counted as page 1 above.
        if (!range.all() && (pagina < range.first || (range.last > 0 && pagina > range.last)))
            continue;
        out << "<tr>";
        for (const TableCell& cell : row)
            out << (cell.number ? "<td class=\"n\">" : "<td>") << cell.text.toHtmlEscaped() << "</td>";
        out << "</tr>\n";
    }
    out << "</table>\n</body>\n</html>\n";
    out.flush();
    return file.commit();
}

} // namespace report
