#pragma once

#include "core/db/qv_db.h"
#include "core/db/sql_falhas.h"
#include "platform/sql/transaction.h"

#include <QString>

// Runs the changes of a document routine as one unit on the shared connection. Inside a
// caller's unit it joins it, and a failure ends the caller's unit too. On its own, a failed
// statement (which the statement routine has logged) leaves nothing of the change; false then.
template <typename Unit> bool GravarEmUnidade(const QString& rotina, Unit&& unit)
{
    Connection& rede = QvDbGlobal().Rede;
    const bool propria = !rede.inTransaction();
    if (propria && !ConexaoVerificada(&rede, rotina))
        return false;
    try {
        RunInTransaction(rede, unit);
        return true;
    } catch (const SqlError&) {
        if (!propria)
            throw;
        return false;
    }
}
