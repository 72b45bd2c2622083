#pragma once

#include "platform/report/prepared_report.h"

#include <QImage>
#include <QString>

class QIODevice;
class QPainter;
class QPrinter;

namespace report {

// Pages are numbered from 1; a range of 0..0 means every page.
struct PageRange
{
    int first = 0;
    int last = 0;
    bool all() const { return first <= 0 && last <= 0; }
};

// Draws one prepared page on any painter, `scale` device pixels to a report pixel. The
// painter's device must report its own resolution, so that point sizes come out right.
void PaintPage(QPainter& painter, const PreparedPage& page, double scale);

// What a PDF says of itself besides its pages.
struct PdfInfo
{
    QString title;
    QString creator;
    QString keywords;
};

// Writes the pages as one PDF file; false when the file cannot be written.
bool WritePdf(const PreparedReport& report, const QString& fileName, PageRange range = {});
// Writes the pages as one PDF into an open device (a file, a buffer the caller mails or stores).
bool WritePdf(const PreparedReport& report, QIODevice& device, const PdfInfo& info, PageRange range = {});

// Prints the pages on a printer already set up (name, copies); the page layout is the report's.
bool PrintReport(const PreparedReport& report, QPrinter& printer, PageRange range = {});

// One page as a picture at the given resolution (dots per inch).
QImage RenderPage(const PreparedReport& report, int pageIndex, double dpi);

// Writes one JPEG (or PNG, by the name's extension) per page: `pattern` holds "%1" for the
// page number. Returns the names written.
QStringList WritePageImages(const PreparedReport& report, const QString& pattern, double dpi,
                            PageRange range = {}, int quality = 95);

// Tabular exports of the detail rows: the spreadsheet (XLSX), fixed-column text and a web
// page. False when the file cannot be written.
bool WriteXlsx(const PreparedReport& report, const QString& fileName);
bool WriteText(const PreparedReport& report, const QString& fileName);
// The rows of the pages in `range` (all by default).
bool WriteHtml(const PreparedReport& report, const QString& fileName, PageRange range = {});

// The pages themselves as one web page: every text, line, box, picture and bar where the
// printed page has it (absolute positions in report pixels), pictures embedded. False when the
// file cannot be written.
bool WritePagesHtml(const PreparedReport& report, const QString& fileName);
// The same for the pages in `range`, each picture written beside the page as a JPEG file of
// its own (the page's base name, "_" and a number, ".jpg") that the page names; the pictures'
// file names, without folder, are appended to `pictureFiles` in the order written.
bool WritePagesHtml(const PreparedReport& report, const QString& fileName, PageRange range,
                    QStringList& pictureFiles);

} // namespace report
