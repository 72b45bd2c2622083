#pragma once

#include "platform/sql/connection.h"

#include <QString>

// Makes sure the connection is open, asking the user to keep trying while it cannot be
// opened; a refusal ends the program. The tag has no effect. Result: true.
bool ReconectarSql(Connection& conexao, const QString& tag = {});
