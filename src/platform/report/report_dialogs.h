#pragma once

#include "platform/report/prepared_report.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace report {

// What a preview shows and offers besides the pages.
struct PreviewRequest
{
    QString caption;
    // The preview's print button: prints the pages as the caller set its printer up. Empty: the
    // preview only shows.
    std::function<void()> print{};
};

// The modal windows of report output, the preview and the printer dialog. The program shows real
// windows; a test installs its own and answers them, so no routine under test waits on a window.
class ReportDialogs
{
public:
    virtual ~ReportDialogs() = default;
    // Shows the pages until the person closes the preview.
    virtual void preview(const PreparedReport& report, const PreviewRequest& request);
    // The printer dialog on `printer`; false when the person cancels it.
    virtual bool setupPrinter(QPrinter& printer);
};

// Installs the dialogs every caller goes through; nullptr puts the program's own back.
void InstallReportDialogs(std::unique_ptr<ReportDialogs> dialogs);
ReportDialogs& InstalledReportDialogs();

} // namespace report
