#pragma once

// The processor time the database server has spent on one session, for the benchmarks: the
// server's thread that serves the session, read from the system's scheduler counters. Only a
// server on this machine, run by this user (the tests' private one), can be read; elsewhere
// there is no figure and the benchmark prints none.

#include "platform/sql/connection.h"

#include <QFile>
#include <QString>
#include <optional>

class ProcessadorDoServidor
{
public:
    explicit ProcessadorDoServidor(Connection& sessao)
    {
        const ResultSet tid =
            sessao.query("select tid from information_schema.processlist where id=connection_id()");
        const ResultSet pid = sessao.query("select @@pid_file");
        if (tid.rows.empty() || pid.rows.empty() || !tid.rows[0][0] || !pid.rows[0][0])
            return;
        QFile arquivoPid(*pid.rows[0][0]);
        if (!arquivoPid.open(QIODevice::ReadOnly))
            return;
        const QString processo = QString::fromLatin1(arquivoPid.readAll()).trimmed();
        caminho_ = "/proc/" + processo + "/task/" + *tid.rows[0][0] + "/schedstat";
        if (!ms())
            caminho_.clear();
    }

    // Milliseconds of processor time the session's thread has had so far; nothing where the
    // counters cannot be read.
    std::optional<double> ms() const
    {
        if (caminho_.isEmpty())
            return std::nullopt;
        QFile f(caminho_);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        bool ok = false;
        // The first counter is the time on the processor, in nanoseconds.
        const double ns = QString::fromLatin1(f.readAll()).section(' ', 0, 0).toDouble(&ok);
        return ok ? std::optional<double>(ns / 1e6) : std::nullopt;
    }

private:
    QString caminho_;
};
