#include "support/copia_do_programa.h"
#include "support/servidor_teste.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// Whether a process still runs: gone, or ended and only waiting to be reaped, it does not.
bool Vivo(qint64 pid)
{
    QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!estado.open(QIODevice::ReadOnly))
        return false;
    const QByteArray linha = estado.readAll();
    const qsizetype fim = linha.lastIndexOf(')');
    return fim < 0 || linha.mid(fim + 2, 1) != "Z";
}

} // namespace

// Run only inside the copy of this program the case below starts: it starts a peer and then
// dies with no clean-up, as a test program that crashes does.
TEST(ParesTeste, DISABLED_ProgramaQueMorreComUmPar)
{
    if (qEnvironmentVariableIsEmpty("ZEFRA_TESTE_MORRER_COM_PAR"))
        GTEST_SKIP();
    ServidorTeste servidor(false, true);
    std::printf("PAR %lld\n", static_cast<long long>(servidor.Pid()));
    std::fflush(stdout);
    std::abort();
}

// A peer shares the test program's error channel, which the test runner reads to its end: a
// peer left running by a program that crashed kept it open, and the crash was then reported as
// a program that never ended. The peer ends with the program.
TEST(ParesTeste, UmProgramaQueMorreLevaSeuPar)
{
    QProcess programa;
    ASSERT_TRUE(ExecutarCopiaDoPrograma(programa, QStringLiteral("ParesTeste.DISABLED_ProgramaQueMorreComUmPar"),
                                        QStringLiteral("ZEFRA_TESTE_MORRER_COM_PAR")));
    EXPECT_EQ(programa.exitStatus(), QProcess::CrashExit);
    const QString saida = QString::fromUtf8(programa.readAllStandardOutput());
    const qsizetype marca = saida.indexOf(QStringLiteral("PAR "));
    ASSERT_GE(marca, 0) << saida.toStdString() << programa.readAllStandardError().toStdString();
    const qint64 par = saida.mid(marca + 4).section(u'\n', 0, 0).trimmed().toLongLong();
    ASSERT_GT(par, 0);
    // The signal is on its way once the program has ended; the peer is given ten seconds to go.
    QElapsedTimer espera;
    espera.start();
    while (Vivo(par) && espera.elapsed() < 10000)
        QThread::msleep(20);
    const bool ficou = Vivo(par);
    if (ficou)
        ::kill(static_cast<pid_t>(par), SIGKILL);
    EXPECT_FALSE(ficou) << "o par " << par << " ficou depois do programa";
}
