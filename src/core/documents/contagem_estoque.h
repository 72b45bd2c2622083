#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Connection;

// The stock recount: every product's balance per company rebuilt from the movement tables (the
// history balance of `saldohst` plus the net of the live item tables), with the batch balances,
// the serials in stock and, in the full run, the repair of movement data and of the document
// counters. Set-based: one grouped statement per table and kind into a work table, applied with
// one joined update.
//
// A run works on a connection of its own (a worker thread may hold it), inside one unit of work
// at READ COMMITTED: a document another workstation posts while the count runs is either counted
// with its balance change overwritten, or not counted and its balance change applied after the
// count; never both or neither. Its work tables are temporary tables of its own connection. Only
// one recount runs at a time in a database: a server-side named lock keeps a second one out.

using StatusContagem = std::function<void(const QString& texto)>;

struct ResultadoContagem
{
    bool executada = false; // false: another recount holds the lock, or the run failed
    bool ocupada = false;   // another recount was running
    QString erro;           // the server's text when the run failed
    int perdidos = 0;       // lost items (without header) logged and deleted
    QStringList fragmentos; // one log detail per lost item
};

// The recount of the stock table `tabela` ("estoque" or a work copy of some of its rows) from the
// movements dated up to `dataLimite` ("9999-12-30": all), only product `codigo` when given, with
// `condicao` as a further SQL condition on the movements (built by the caller, never from input).
ResultadoContagem ContagemSaldo(Connection& conexao, const QString& tabela, const QString& dataLimite,
                                const QString& codigo, const QString& condicao,
                                const StatusContagem& status = {});

// The full run: normalise, repair data and counters, drop lost items, rebuild serials, the
// history when asked (or when it is empty) and the balances. Besides its steps' texts, `status`
// gets an empty text at the end of each of its six stages (the history's also when it is not
// counted).
ResultadoContagem ContagemCompleta(Connection& conexao, bool contarHistorico,
                                   const StatusContagem& status = {});
// The quick run: the history when asked, then the balances.
ResultadoContagem ContagemRapida(Connection& conexao, bool contarHistorico,
                                 const StatusContagem& status = {});

// A count's duration as its messages and the log give it ("00:01:05").
QString DuracaoContagem(qint64 milissegundos);
// The notice of a full count that dropped lost items (logged one by one), naming how many and the
// count's duration; nothing when there were none.
void AvisarRegistrosPerdidos(int perdidos, const QString& duracao);

// The repair of movement data and the counter rebuild of the full run (on `conexao`, inside its
// unit). A counter is only ever raised to the highest number stored, never lowered below a
// number already drawn.
void AjustarDados(Connection& conexao, const StatusContagem& status = {});

// The subject of the server lock a recount holds (one recount at a time in a database).
QString AssuntoTravaContagem();
