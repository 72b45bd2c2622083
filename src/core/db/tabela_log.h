#pragma once

#include <QString>

// Creates or completes, on the shared connection, a month's activity-log table: the given
// one, or by default the table named in `NomeTabelaLog` (the current month's when empty).
void CriarTabelaLog(const QString& tabela = {});
