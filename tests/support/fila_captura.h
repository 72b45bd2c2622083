#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

// A capture queue of the private print scheduler (tools/test starts it) for one case: made when
// the case starts and removed when it ends, each job it takes written whole into one file. The
// user's printer options are the test process's own (its HOME is set before any case).
class FilaCaptura
{
public:
    // The scheduler is not there outside tools/test.
    static bool disponivel()
    {
        return !qEnvironmentVariableIsEmpty("CUPS_SERVER") &&
               !qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT");
    }
    // True when the queue was made.
    bool criar(const QString& nomeFila)
    {
        nome = nomeFila;
        saida_ = qEnvironmentVariable("ZEFRA_TEST_CUPS_OUT") + "/" + nome + ".prn";
        QFile::remove(saida_);
        return QProcess::execute("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-p", nome, "-v",
                                             "capture:" + saida_, "-E"}) == 0;
    }
    ~FilaCaptura()
    {
        if (!saida_.isEmpty())
            QProcess::execute("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-x", nome});
    }
    // Waits for the scheduler to hand the job to the device: the file appears whole.
    QByteArray trabalho() const
    {
        QElapsedTimer relogio;
        relogio.start();
        while (!QFile::exists(saida_) && relogio.elapsed() < 30000)
            QThread::msleep(20);
        QFile f(saida_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString nome;

private:
    QString saida_;
};
