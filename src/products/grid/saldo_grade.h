#pragma once

#include <QString>

// Document types that take units out of a grid cell, and those that bring them in.
inline const QString TiposSaidaGrade = "0158AP6MU";
inline const QString TiposEntradaGrade = "247BFZI";

// The balance of one grid cell (`grade.recno`): its movements of entry types less those of
// exit types; other types (quotes, orders) do not count.
double CalcularSaldoGrade(const QString& idGrade);
