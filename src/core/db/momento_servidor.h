#pragma once

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QString>

// Work that has just read the server's date and time in one of its own statements uses that
// moment instead of reading the clock again.

// Takes a date and time just read from the server as the session's server clock, as
// DataHoraServidor does with the one it reads; returns its date as dd/mm/yyyy.
QString AdotarDataHoraServidor(const QDateTime& momento);

// GravarLogNaUnidade dated `momento`, a date and time the unit has just read from the server:
// the row costs no clock read of its own. An invalid moment reads the clock as that does.
void GravarLogNaUnidadeEm(Connection& conexao, const QString& operacao, const QString& detalhe,
                          const QDateTime& momento);
