#pragma once

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Work that has just read the server's date and time in one of its own statements uses that
// moment instead of reading the clock again.

// Takes a date and time just read from the server as the session's server clock, as
// DataHoraServidor does with the one it reads; returns its date as dd/mm/yyyy.
QString AdotarDataHoraServidor(const QDateTime& momento);

// GravarLogNaUnidade dated `momento`, a date and time the unit has just read from the server:
// the row costs no clock read of its own. An invalid moment reads the clock as that does.
void GravarLogNaUnidadeEm(Connection& conexao, const QString& operacao, const QString& detalhe,
                          const QDateTime& momento);

// The row GravarLogNaUnidadeEm writes, for a unit that sends it in one exchange with its other
// statements (Connection::executeInTurn): its insert and the month's table it goes to. Building it
// does what writing it there does first (the moment taken as the session's server clock, or the
// clock read when the moment is invalid). A blank detail has no row.
struct LinhaLogNaUnidade
{
    QString sql, tabela, operacao, detalhe;
};
std::optional<LinhaLogNaUnidade> LinhaLogNaUnidadeEm(Connection& conexao, const QString& operacao,
                                                     const QString& detalhe, const QDateTime& momento);
// The row's month's table was not made yet (its statement refused for that alone): the row
// waits, as one of GravarLogNaUnidade's does.
void GuardarLinhaLogSemTabela(const LinhaLogNaUnidade& linha);
