#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <QStringList>

// The account's customer list: the columns its grid shows (two phone columns more in the
// phone-search mode), the first list of an opening and the lists the search boxes read while the
// user types. The typed text is only ever a quoted value: a "%" or "_" typed is looked for as
// itself, never taken as a wildcard.

// "cliente", or "clipot" for the prospects; anything else is read as "cliente".
QString TabelaListaClientes(const QString& tabela);

// The grid's columns, in order, and their titles.
QStringList ColunasListaClientes(bool busca);
QStringList TitulosListaClientes(bool busca);
// The widths in percent of the grid's width, one per column.
QList<int> LargurasListaClientes(bool busca);

struct ListaClientes
{
    QString tabela = "cliente";
    // The shop's active customers only: `ativo` "N" left out (a customer never given an `ativo`
    // is active); the prospects have no such column.
    bool somenteAtivos = true;
    // Phone-search mode: the two phone columns shown.
    bool buscaTelefone = false;
};

// The rows whose `coluna` begins with `texto`, ordered by `ordem` (the column when empty), at most
// `limite` rows (0: no limit). `recno` comes last, after the grid's columns. A column outside the
// customer's searchable ones lists nothing.
ResultSet ClientesComecando(Connection& conexao, const ListaClientes& lista, const QString& coluna,
                            const QString& texto, int limite, const QString& ordem = {});
// The rows whose `fantasia` is the name, else those containing it; with no name, five rows (the
// customers: five with a name).
ResultSet ClientesDaAbertura(Connection& conexao, const ListaClientes& lista, const QString& nome);

// The rows whose `coluna` is the value, whole.
ResultSet ClientesIguais(Connection& conexao, const ListaClientes& lista, const QString& coluna,
                         const QString& valor);
// The customers holding a receivable whose document begins with `documento` (the account's
// financial-document box), each once.
ResultSet ClientesDoDocumento(Connection& conexao, const ListaClientes& lista, const QString& documento);
// The code the code box looks for: a text of digits, slashes and backslashes only is the number
// zero-padded to 10 digits; any other text in capitals.
QString CodigoBuscaCliente(const QString& texto);
