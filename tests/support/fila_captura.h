#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QThread>
#include <functional>

// The user's printer options (the default printer among them) as a case found them, put back when
// it ends: a case that makes a printer the default, or names a missing one, leaves no trace.
class OpcoesImpressoraGuardadas
{
public:
    OpcoesImpressoraGuardadas()
    {
        QFile f(arquivo());
        existia_ = f.open(QIODevice::ReadOnly);
        if (existia_)
            antes_ = f.readAll();
    }
    ~OpcoesImpressoraGuardadas()
    {
        QFile::remove(arquivo());
        QFile f(arquivo());
        if (existia_ && f.open(QIODevice::WriteOnly))
            f.write(antes_);
    }
    OpcoesImpressoraGuardadas(const OpcoesImpressoraGuardadas&) = delete;
    OpcoesImpressoraGuardadas& operator=(const OpcoesImpressoraGuardadas&) = delete;

    // Names the user's default printer, as "lpoptions -d" writes it, whether the queue exists or not.
    static bool definirPadrao(const QString& fila)
    {
        QDir().mkpath(QFileInfo(arquivo()).path());
        QFile f(arquivo());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               f.write(("Default " + fila + "\n").toUtf8()) > 0;
    }
    static QString arquivo() { return QDir::homePath() + "/.cups/lpoptions"; }

private:
    bool existia_ = false;
    QByteArray antes_;
};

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
        removerNumerados();
        return QProcess::execute("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-p", nome, "-v",
                                             "capture:" + saida_, "-E"}) == 0;
    }
    ~FilaCaptura()
    {
        if (!saida_.isEmpty()) {
            QProcess::execute("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-x", nome});
            removerNumerados();
        }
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

    // Every job the queue has handed to the device so far, in the order they were sent.
    QList<QByteArray> trabalhos() const
    {
        QMap<int, QByteArray> porNumero;
        const QFileInfo saida(saida_);
        for (const QFileInfo& f :
             QDir(saida.absolutePath()).entryInfoList({saida.fileName() + ".job*"}, QDir::Files)) {
            bool numero = false;
            const int n = f.fileName().mid(saida.fileName().size() + 4).toInt(&numero);
            QFile arquivo(f.absoluteFilePath());
            if (numero && arquivo.open(QIODevice::ReadOnly))
                porNumero.insert(n, arquivo.readAll());
        }
        return porNumero.values();
    }
    // Waits for a job that `aceito` takes (the queue prints in order: every job sent before it
    // has been handed over too); empty when none came.
    QByteArray esperarTrabalho(const std::function<bool(const QByteArray&)>& aceito) const
    {
        QElapsedTimer relogio;
        relogio.start();
        do {
            const QList<QByteArray> todos = trabalhos();
            for (auto i = todos.crbegin(); i != todos.crend(); ++i)
                if (aceito(*i))
                    return *i;
            QThread::msleep(20);
        } while (relogio.elapsed() < 30000);
        return {};
    }

    QString nome;

private:
    void removerNumerados() const
    {
        const QFileInfo saida(saida_);
        for (const QFileInfo& f :
             QDir(saida.absolutePath()).entryInfoList({saida.fileName() + ".job*"}, QDir::Files))
            QFile::remove(f.absoluteFilePath());
    }

    QString saida_;
};
