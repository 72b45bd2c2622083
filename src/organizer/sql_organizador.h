#pragma once

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QString>

// The small SQL pieces the organizer's rules share.

// The moment as a quoted SQL date-time literal; "null" for an invalid one.
QString DataHoraSqlOrganizador(const QDateTime& momento);
// The first column of the first row, empty when there is none or it is null.
QString PrimeiroValorOrganizador(Connection& conexao, const QString& sql);
// A blob column's text: its bytes are the UTF-8 of what was typed.
QString TextoBlobOrganizador(const std::optional<QString>& valor);
