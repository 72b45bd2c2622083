#include "support/test_process.h"

#include "platform/sql/clock.h"
#include "platform/ui/silent_abort.h"
#include "schema/generico_db.h"
#include "support/test_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <unistd.h>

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

// The case that runs, written where a signal handler can read it without allocating: a heap the
// C library finds damaged ends the program from inside an allocation.
char casoAtual[512];
std::atomic<size_t> tamanhoCasoAtual{0};

void GuardarCaso(const char* suite, const char* nome)
{
    tamanhoCasoAtual = 0;
    const int n = std::snprintf(casoAtual, sizeof casoAtual, "%s%s%s", suite, *nome ? "." : "", nome);
    tamanhoCasoAtual = n < 0 ? 0 : std::min(size_t(n), sizeof casoAtual - 1);
}

class CasoQueRoda : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& caso) override
    {
        GuardarCaso(caso.test_suite_name(), caso.name());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { GuardarCaso("(between cases)", ""); }
};

void Escrever(const char* texto, size_t tamanho)
{
    while (tamanho > 0) {
        const ssize_t n = ::write(STDERR_FILENO, texto, tamanho);
        if (n <= 0)
            return;
        texto += n;
        tamanho -= size_t(n);
    }
}

// A program that dies of a signal (an abort of the C library, a bad address) would leave at most
// the library's one line, as its buffered output dies with it: name the case it died in, then die
// of the same signal. Only calls a signal handler may make.
extern "C" void NomearCasoAoCair(int sinal)
{
    const char* motivo = sinal == SIGABRT ? "\nabort in " : "\nfatal signal in ";
    Escrever(motivo, std::strlen(motivo));
    Escrever(casoAtual, tamanhoCasoAtual);
    Escrever("\n", 1);
    ::signal(sinal, SIG_DFL);
    ::raise(sinal);
}

void NomearCasoNosSinais()
{
    GuardarCaso("(before the first case)", "");
    ::testing::UnitTest::GetInstance()->listeners().Append(new CasoQueRoda);
    for (const int sinal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        struct sigaction atual = {};
        // A handler already there (a sanitizer's report) is left in place.
        if (::sigaction(sinal, nullptr, &atual) != 0 || atual.sa_handler != SIG_DFL ||
            (atual.sa_flags & SA_SIGINFO))
            continue;
        struct sigaction novo = {};
        novo.sa_handler = NomearCasoAoCair;
        sigemptyset(&novo.sa_mask);
        novo.sa_flags = SA_NODEFER;
        ::sigaction(sinal, &novo, nullptr);
    }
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
    NomearCasoNosSinais();
    Clock::setInstant(true);
    FatalStop::setThrowInsteadOfExit(true);
    TestServer::configureConnections();
    InstalarReparoTabelas();
}
