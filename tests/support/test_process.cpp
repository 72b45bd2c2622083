#include "support/test_process.h"

#include "platform/sql/clock.h"
#include "platform/ui/silent_abort.h"
#include "schema/generico_db.h"
#include "support/test_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// A case that ends the program (an exception leaving a thread, a thread destroyed while it still
// runs) would leave only the runtime's one line: the cases print briefly and their buffered
// output dies with the process. Name the case and what was thrown, then end as before.
[[noreturn]] void NomearCasoAoTerminar()
{
    std::fflush(stdout);
    const auto* caso = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "terminate in %s.%s", caso ? caso->test_suite_name() : "(no case)",
                 caso ? caso->name() : "");
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            std::fprintf(stderr, ": %s", x.what());
        } catch (...) {
            std::fprintf(stderr, ": an exception of another kind");
        }
    }
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    std::abort();
}

// The user's folder of the process is one of its own, from the start. The print library reads
// HOME once, at its first call, and keeps the user's printer options (the default printer among
// them) under it: a case that sets the default must find the folder the library read, whichever
// case reached the library first. It also keeps the cases off the real user's options.
void UsarPastaDoUsuarioDoProcesso()
{
    static QTemporaryDir pasta;
    if (!pasta.isValid()) {
        std::fprintf(stderr, "no temporary folder for the user's folder of the tests: %s\n",
                     qPrintable(pasta.errorString()));
        std::exit(1);
    }
    qputenv("HOME", pasta.path().toUtf8());
}

} // namespace

void PrepararProcessoDeTeste()
{
    UsarPastaDoUsuarioDoProcesso();
    std::set_terminate(NomearCasoAoTerminar);
    Clock::setInstant(true);
    FatalStop::setThrowInsteadOfExit(true);
    TestServer::configureConnections();
    InstalarReparoTabelas();
}
