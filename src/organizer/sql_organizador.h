#pragma once

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QString>

// The small SQL pieces the organizer's rules share.

// The moment as a quoted SQL date-time literal; "null" for an invalid one.
QString DataHoraSqlOrganizador(const QDateTime& momento);
// The first column of the first row, empty when there is none or it is null.
QString PrimeiroValorOrganizador(Connection& conexao, const QString& sql);
// The logged-in user's full name: the `nome` of the user's row, found by the user's code (two staff
// rows may share a nickname); the full name read at login when the row is gone.
QString NomeDoUsuarioLogado(Connection& conexao);
// A blob column's text: its bytes are the UTF-8 of what was typed.
QString TextoBlobOrganizador(const std::optional<QString>& valor);
