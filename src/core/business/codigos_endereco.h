#pragma once

#include <QString>

// The state and city codes that fiscal documents need.

// The IBGE code of the city of the state (two capitals, "EX" abroad) into `codigo`; empty when
// the city is not in the table. A state code not in the IBGE list leaves `codigo` untouched.
void CodigoIbgeCidade(const QString& estado, const QString& cidade, QString& codigo);
// The IBGE two-digit code of a state ("SP" gives "35", "EX" "99"); empty for an unknown code.
QString CodigoIbgeEstado(const QString& estado);
// The city's IBGE code as a column of another reading, where that reading holds the state's code
// and the city's name in the columns named (the first row of the table, as CodigoIbgeCidade reads
// it; null when none). It reads the state's code as the server compares texts: only where
// CodigoIbgeEstado knows that code, and the name is the one CodigoIbgeCidade would be given, is it
// the code CodigoIbgeCidade finds.
QString ColunaCodigoIbgeCidade(const QString& colunaEstado, const QString& colunaCidade);
// The same as a join of a reading of one row (the city's code is then `apelido`.cidadecodigo of its
// first row): the table's rows by the city's index.
QString JuncaoCodigoIbgeCidade(const QString& apelido, const QString& colunaEstado,
                               const QString& colunaCidade);
// The code when it occurs in the list of state codes, else empty after telling the user.
void ValidarSiglaEstado(const QString& estado, QString& resultado);
// The city's code from the table `cidade`, else empty after telling the user.
void ValidarCodigoCidade(const QString& cidade, QString& resultado);
