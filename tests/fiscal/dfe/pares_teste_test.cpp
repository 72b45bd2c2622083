#include "support/servidor_teste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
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
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ZEFRA_TESTE_MORRER_COM_PAR"), QStringLiteral("1"));
    // The copy runs the one case whatever share of the cases this process was given.
    for (const char* variavel : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        ambiente.remove(QString::fromLatin1(variavel));
    programa.setProcessEnvironment(ambiente);
    programa.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                   {QStringLiteral("--gtest_also_run_disabled_tests"),
                    QStringLiteral("--gtest_filter=ParesTeste.DISABLED_ProgramaQueMorreComUmPar")});
    ASSERT_TRUE(programa.waitForFinished(60000));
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
