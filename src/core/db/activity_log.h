#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>

// Writes one row of the month's activity-log table. A blank detail writes nothing. A row that
// cannot be written yet (the server is out of reach, or a transaction is open on the shared
// connection) is kept and written before the next one.
void GravarLog(const QString& operacao, const QString& detalhe, const QString& usuario = {});
// Writes the row inside the unit of work open on `conexao`, so that it is written exactly when
// the unit is: a row about a change that was rolled back never reaches the log. Its failure
// fails the unit, except a month's table not made yet, whose row waits as above.
void GravarLogNaUnidade(Connection& conexao, const QString& operacao, const QString& detalhe);
// A row that records a change: inside the unit of work open on the shared connection when there
// is one (as GravarLogNaUnidade), otherwise written at once (as GravarLog). For routines that run
// both inside a caller's unit and on their own.
void GravarLogDaMudanca(const QString& operacao, const QString& detalhe);
// How many rows wait to be written.
int LinhasLogPendentes();
// Forgets the rows waiting (a new session of tests starts clean).
void DescartarLogPendente();

// The month's log table name for a day: "lg" + two-digit month + four-digit year.
QString NomeTabelaLogDe(const QDate& data);
