#pragma once

#include <QDate>
#include <QString>

// Writes one row of the month's activity-log table. A blank detail writes nothing. A row that
// cannot be written yet (the server is out of reach, or a transaction is open on the shared
// connection) is kept and written before the next one.
void GravarLog(const QString& operacao, const QString& detalhe, const QString& usuario = {});
// How many rows wait to be written.
int LinhasLogPendentes();
// Forgets the rows waiting (a new session of tests starts clean).
void DescartarLogPendente();

// The month's log table name for a day: "lg" + two-digit month + four-digit year.
QString NomeTabelaLogDe(const QDate& data);
