#pragma once

#include <QString>

// The statements a table's archive may hold, read before anything of it reaches the server: the
// dump's session settings, and the one table's drop, create, lock, keys and rows of plain values.
// Anything else (another table, another database, an account, a grant, a query inside the rows, a
// table kept in a file or on another server) refuses the whole archive by the statement's name.

// Reads the archive's statements from `origem` and writes to `destino` the accepted ones, one per
// line with the table's name changed to `copia`, for the client to load. Empty when every
// statement was accepted and written, otherwise why not (nothing of the archive should then run).
QString FiltrarComandosDaTabela(const QString& origem, const QString& destino, const QString& tabela,
                                const QString& copia);
