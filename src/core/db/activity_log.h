#pragma once

#include <QDate>
#include <QString>

// Writes one row of the month's activity-log table. A blank detail writes nothing.
void GravarLog(const QString& operacao, const QString& detalhe, const QString& usuario = {});

// The month's log table name for a day: "lg" + two-digit month + four-digit year.
QString NomeTabelaLogDe(const QDate& data);
