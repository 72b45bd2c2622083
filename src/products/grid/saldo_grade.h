#pragma once

#include <QString>

// Document types that take units out of a grid cell.
inline const QString TiposSaidaGrade = "0158AP6MU";

// The balance of one grid cell (`grade.recno`): its movements less those of the exit types.
// Quotes (type 3) never count; a production entry (type "Z") counts once its production line
// (`produtos`, through `id_vendadet`) is concluded.
double CalcularSaldoGrade(const QString& idGrade);
