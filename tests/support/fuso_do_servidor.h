#pragma once

#include "core/db/query_routines.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"

#include <QDateTime>
#include <QString>
#include <cstdlib>

// The database server's session clock moved some hours away from this workstation's while the
// object lives (the session's time zone; away to the side that keeps inside the zones' range), so
// a case tells the server's moment from the workstation's. When it goes, the zone comes back and
// the session's server clock is read again in it for the cases after.
class FusoDoServidor
{
public:
    FusoDoServidor(Connection& conexao, int horas) : conexao_(conexao)
    {
        const int local = QDateTime::currentDateTime().offsetFromUtc() / 60;
        const int servidor = local + horas * 60 > 13 * 60 ? local - horas * 60 : local + horas * 60;
        conexao_.execute(QString("set time_zone='%1%2:%3'")
                             .arg(servidor < 0 ? "-" : "+")
                             .arg(std::abs(servidor) / 60, 2, 10, QChar('0'))
                             .arg(std::abs(servidor) % 60, 2, 10, QChar('0')));
    }
    ~FusoDoServidor()
    {
        try {
            conexao_.execute("set time_zone=@@global.time_zone");
            DataHoraServidor(&conexao_);
        } catch (const SqlError&) {
            // A connection lost by the case took its zone with it.
        }
    }
    FusoDoServidor(const FusoDoServidor&) = delete;
    FusoDoServidor& operator=(const FusoDoServidor&) = delete;

private:
    Connection& conexao_;
};
