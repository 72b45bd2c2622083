#pragma once

#include <QString>

// The state and city codes that fiscal documents need.

// The IBGE code of the city of the state (two capitals, "EX" abroad) into `codigo`; empty when
// the city is not in the table. A state code not in the IBGE list leaves `codigo` untouched.
void CodigoIbgeCidade(const QString& estado, const QString& cidade, QString& codigo);
// The IBGE two-digit code of a state ("SP" gives "35", "EX" "99"); empty for an unknown code.
QString CodigoIbgeEstado(const QString& estado);
// The code when it occurs in the list of state codes, else empty after telling the user.
void ValidarSiglaEstado(const QString& estado, QString& resultado);
// The city's code from the table `cidade`, else empty after telling the user.
void ValidarCodigoCidade(const QString& cidade, QString& resultado);
