#pragma once

#include "core/core_db_fixture.h"
#include "printing/printer_list.h"
#include "printing/ui/printer_choice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>

// Adds a queue of the private scheduler the test harness starts, whose jobs land, byte for byte,
// in the returned file of the harness's output folder (each job rewrites it). With a PPD the queue
// takes its options (its default paper among them) from that file.
inline QString AdicionarFilaCaptura(const QString& name, const QString& ppd = {})
{
    const QString out = qEnvironmentVariable("ZEFRA_TEST_CUPS_OUT") + "/" + name + ".prn";
    QFile::remove(out);
    QProcess lpadmin;
    QStringList args{"-h", qEnvironmentVariable("CUPS_SERVER"), "-p", name, "-v", "capture:" + out, "-E"};
    if (!ppd.isEmpty())
        args << "-P" << ppd;
    lpadmin.start("lpadmin", args);
    lpadmin.waitForFinished(30000);
    EXPECT_EQ(lpadmin.exitCode(), 0) << lpadmin.readAllStandardError().toStdString();
    return out;
}

// A capture queue named after the running case (prefix, "_", the case's name), made the program's
// current printer; its jobs land in the returned file. The name joins `filas`, for removal.
inline QString FilaCapturaPadraoDoCaso(const QString& prefixo, QStringList& filas)
{
    const QString nome =
        prefixo + "_" + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
    const QString saida = AdicionarFilaCaptura(nome);
    filas << nome;
    DefinirImpressoraPadrao(nome);
    return saida;
}

// Removes the queues a case added.
inline void RemoverFilasCaptura(const QStringList& filas)
{
    for (const QString& fila : filas) {
        QProcess lpadmin;
        lpadmin.start("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-x", fila});
        lpadmin.waitForFinished(30000);
    }
}

// Waits for the scheduler to hand the job to the device: the file appears whole.
inline QByteArray EsperarSaidaCups(const QString& file)
{
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(file) && timer.elapsed() < 30000)
        QThread::msleep(20);
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The jobs of the queue the scheduler has finished, once `n` are or the wait gives up.
inline int EsperarTrabalhosConcluidos(const QString& fila, int n)
{
    QElapsedTimer t;
    t.start();
    int feitos = 0;
    while (t.elapsed() < 30000) {
        cups_job_t* jobs = nullptr;
        feitos =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, fila.toUtf8().constData(), 0, CUPS_WHICHJOBS_COMPLETED);
        cupsFreeJobs(feitos, jobs);
        if (feitos >= n)
            break;
        QThread::msleep(20);
    }
    return feitos;
}

// Prints on the private scheduler the test harness starts: each test adds queues of its own
// whose jobs land, byte for byte, in files of the harness's output folder. HOME is a folder of
// the test process (set before any case), so the user's printer options are the tests'.
class CupsTest : public CoreDbTest
{
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped())
            return;
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
            GTEST_SKIP() << "no private print scheduler: run through tools/test";
    }

    // Adds a queue named after the test and returns the file its jobs are written to. With a
    // PPD the queue takes its options (its default paper among them) from that file.
    QString addQueue(const QString& suffix = {}, const QString& ppd = {})
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString name = QString("%1_%2%3").arg(info->test_suite_name(), info->name(), suffix);
        queues << name;
        return AdicionarFilaCaptura(name, ppd);
    }
    QString queueName(int i = 0) const { return queues.value(i); }

    // Waits for the scheduler to hand the job to the device: the file appears whole.
    static QByteArray waitForOutput(const QString& file) { return EsperarSaidaCups(file); }

    // The scheduler's state of a job once it is no longer pending or printing.
    static ipp_jstate_t finalJobState(const QString& queue, int job)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 30000) {
            cups_job_t* jobs = nullptr;
            const int n =
                cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
            ipp_jstate_t state = IPP_JSTATE_PENDING;
            for (int i = 0; i < n; ++i)
                if (jobs[i].id == job)
                    state = jobs[i].state;
            cupsFreeJobs(n, jobs);
            if (state >= IPP_JSTATE_STOPPED)
                return state;
            QThread::msleep(20);
        }
        return IPP_JSTATE_PENDING;
    }

    QStringList queues;
};

// The text of a PDF job, as pdftotext reads it.
inline QString TextoPdf(const QByteArray& pdf)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("job.pdf"));
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    f.close();
    QProcess p;
    p.start("pdftotext", {f.fileName(), "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
