#pragma once

#include "core/db/activity_log.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/transaction.h"

#include <QString>

// The three ways a caller's unit of work ends, for tests of what a routine run inside it leaves
// behind: refused at its last statement (all rolled back), chosen once as a deadlock victim (run
// again, then committed), or committed at once. `escritas` is how many times the unit's work
// stands written afterwards.
struct DesfechoUnidade
{
    unsigned erro; // of the unit's last statement, 0: none
    const char* texto;
    int escritas;
};

inline constexpr DesfechoUnidade DesfechosUnidade[] = {
    {1406, "Data too long for column 'x' at row 1", 0},
    {1213, "Deadlock found when trying to get lock", 1},
    {0, "", 1},
};

// Runs `corpo` and then `ultimo` (a statement of the unit's own, which the fault meets) in one
// unit of work on `conexao` that ends as `d` says. A log line is written afterwards, outside any
// unit, so that a line kept waiting meanwhile is written too and can be counted.
template <typename Corpo>
void RodarUnidadeComDesfecho(Connection& conexao, const DesfechoUnidade& d, Corpo&& corpo, const QString& ultimo)
{
    if (d.erro)
        FaultInjection::add({"fim da unidade", d.texto, d.erro, 1});
    try {
        RunInTransaction(conexao, [&] {
            corpo();
            conexao.execute(ultimo + " /* fim da unidade */");
        });
    } catch (const SqlError&) {
    }
    FaultInjection::clear();
    GravarLog("Aviso", "depois da unidade");
}
