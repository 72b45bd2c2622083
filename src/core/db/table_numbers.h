#pragma once

#include "platform/sql/connection.h"

#include <QString>

// Registry numbers, free numbers, sums and unique random numbers straight from the database.
// The kind word chooses the connection (compared lower-case): "tmp" this machine's scratch
// database, "local" this machine's database, anything else the shared database.

// The column's greatest value (empty column: "recno") under the condition (a where clause,
// inserted as given, or empty); 0 when no row. "temporary" is the shared database here.
qint64 UltimoNumeroTabela(const QString& tabela, const QString& tipo, const QString& coluna = {},
                          const QString& condicao = {});

// For registries whose code the user may type: the wanted number when no row has it, else
// the greatest value + 1. Only the kind "rede" draws; any other gives 0. The number handed out
// is held for this workstation (table `numerolivre`) until the registry's row carries it, so
// two workstations drawing at once never receive the same number.
qint64 ProximoNumeroLivre(const QString& tabela, const QString& tipo, const QString& coluna,
                          const QString& desejado);
// The draw itself, on the given connection (a worker thread may use one of its own).
qint64 ReservarNumeroLivre(Connection& conexao, const QString& tabela, const QString& coluna,
                           const QString& desejado);

// The sum of the expression over the table's rows under the condition (" where " is put in
// front of a condition that lacks the word); 0 when nothing adds up. The server sums exact
// decimals (10 places), so many rows of a money column add up without binary drift. "temporary"
// sums on the connection given. A failing statement raises its SqlError to the caller.
double SomaSql(const QString& tabela, const QString& expressao, const QString& condicao,
               Connection* conexao = nullptr, const QString& tipo = {});

// A number from 0 to limite - 1 that was not handed out in the last `dias` days (table
// `randomico`), recorded as handed out at once. -1 when every number of the range is in use.
qint64 NumeroAleatorioUnico(qint64 limite, int dias);
qint64 NumeroAleatorioUnico(Connection& conexao, qint64 limite, int dias);
