#pragma once

#include "platform/sql/connection.h"

#include <QString>

// The work table of register 1400 (added value per municipality) under a name of the caller's,
// dropped from this machine's database and made anew empty.
void CriaSpedTmp1400(Connection* conexao, const QString& tabela);
