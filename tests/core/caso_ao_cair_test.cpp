#include "support/copia_do_programa.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

// Run only inside the copy of this program the case below starts: each dies as a test program
// does when the C library finds its heap damaged (an abort) or when it reads a bad address.
TEST(CasoAoCair, DISABLED_Aborta)
{
    if (qEnvironmentVariableIsEmpty("ZEFRA_TESTE_CAIR"))
        GTEST_SKIP();
    std::abort();
}

TEST(CasoAoCair, DISABLED_RecebeSinalFatal)
{
    if (qEnvironmentVariableIsEmpty("ZEFRA_TESTE_CAIR"))
        GTEST_SKIP();
    std::raise(SIGSEGV);
}

// A test program that dies of a signal names, on its error channel, the case it died in, and
// still dies of that signal: its buffered output, with the case's own lines, dies with it.
TEST(CasoAoCair, OProgramaQueCaiNomeiaOCaso)
{
    const struct
    {
        const char* caso;
        const char* linha;
        int sinal;
    } casos[] = {
        {"DISABLED_Aborta", "abort in CasoAoCair.DISABLED_Aborta", SIGABRT},
        {"DISABLED_RecebeSinalFatal", "fatal signal in CasoAoCair.DISABLED_RecebeSinalFatal", SIGSEGV},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
#ifdef __SANITIZE_ADDRESS__
        // The sanitizer answers a bad address with its own report, and the handler stays its own.
        if (c.sinal == SIGSEGV)
            continue;
#endif
        QProcess programa;
        ASSERT_TRUE(ExecutarCopiaDoPrograma(programa, QStringLiteral("CasoAoCair.") + QString::fromLatin1(c.caso),
                                            QStringLiteral("ZEFRA_TESTE_CAIR")));
        EXPECT_EQ(programa.exitStatus(), QProcess::CrashExit);
        // QProcess tells a crash's signal as its exit code.
        EXPECT_EQ(programa.exitCode(), c.sinal);
        const QString erros = QString::fromUtf8(programa.readAllStandardError());
        EXPECT_TRUE(erros.contains(QString::fromLatin1(c.linha) + "\n")) << erros.toStdString();
    }
}
