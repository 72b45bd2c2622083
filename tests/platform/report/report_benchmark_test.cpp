#include "platform/report/report_output.h"
#include "report_fixture.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace report;

// A benchmark, not a test: run with --gtest_also_run_disabled_tests. Goal: a 10,000-row
// listing laid out and written as PDF in 2 s on one core.
TEST(ReportBenchmark, DISABLED_TenThousandRowListingToPdf)
{
    QTemporaryDir dir;
    Report r = StockListing(10000, 20);
    QElapsedTimer timer;
    timer.start();
    const PreparedReport p = Prepare(r);
    const qint64 layout = timer.elapsed();
    ASSERT_TRUE(WritePdf(p, dir.filePath("bench.pdf")));
    const qint64 total = timer.elapsed();
    std::printf("10000 rows, %d pages: layout %lld ms, layout + PDF %lld ms\n", p.pageCount(),
                static_cast<long long>(layout), static_cast<long long>(total));
}
