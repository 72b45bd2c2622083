#pragma once

#include "platform/sql/connection.h"

#include <QString>

// The sum of an expression over the rows of a table that meet a condition (given with or
// without "where"), on the connection (nullptr: Rede); 0 when there is nothing to add.
double SomarColuna(const QString& tabela, const QString& expressao, const QString& condicao,
                   Connection* conexao = nullptr);
