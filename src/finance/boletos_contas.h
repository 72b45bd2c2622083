#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <QStringList>

// The system's side of the boletos of receivables, without a window: which entries may get a
// boleto, the nosso número each gets from its bank account, the payer block printed on it, and
// this machine's boleto work table that the boleto form shows.

// The next nosso número of a bank account for an entry without one: the account's counter is
// advanced on the server in one statement, past numbers held by open or received receivables of
// the account, and the entry takes it only while it still has none. Two workstations numbering
// at once never hand out one number twice. An entry that already has a number keeps it (returned).
QString DarNossoNumero(Connection& conexao, const QString& conta, const QString& recno);

// The checks before issuing, over the entries' (account, payment form) pairs: one account only,
// every payment form allowed for boletos. Returns the refusals of the first entry refused (its
// account and its payment form, each told in turn), or none. `marcados` chooses the wording and the
// comparison the marked entries get (exact accounts).
QStringList RecusaBoletos(Connection& conexao, const QList<QPair<QString, QString>>& contasFormas,
                          bool marcados);

// The payer block of a customer (`fantasia`): the name line with CNPJ or CPF, then the collection
// address when it has one, else the address.
QString ComplementoPagador(Connection& conexao, const QString& fantasia);

// Fills this machine's boleto work table with the given entries, numbering those without a nosso
// número. `recnos` in the order they go. Returns the rows written. A fill that fails part-way
// leaves the work table empty (the numbers given so far stay with their entries).
int MontarTrabalhoBoletos(Connection& conexao, Connection& trabalho, const QString& tabela,
                          const QStringList& recnos);
