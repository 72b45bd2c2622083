#pragma once

#include "platform/sql/connection.h"

#include <QStringList>

// The customer's invoice of the marked entries: a work table of the shared database holding, in
// marking order, each entry's company, fiscal note, document, due date and amount with the amount
// in words. The invoice template reads it as its first query.

// Creates the work table `tabela` and writes the marked entries into it in one unit of work; an
// entry deleted meanwhile is left out. Returns the number of rows written.
int PrepararFaturaCliente(Connection& conexao, const QString& tabela, const QStringList& marcados);

// Drops the work table.
void ApagarFaturaCliente(Connection& conexao, const QString& tabela);
