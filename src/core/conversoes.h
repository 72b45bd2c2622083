#pragma once

#include <QString>

// Conversions between screen texts, numbers, dates and SQL literals, by the system's rules:
// screen numbers use "," as decimal and "." as thousands separator; screen dates are
// dd/mm/yyyy; SQL numbers use a point; SQL dates are 'yyyy-mm-dd' or null.
// None of them raises an error for bad input: each has a neutral answer.

// A date-time as a day count: the whole part counts days from 30/12/1899, the fraction is
// the time of day.
using TDateTime = double;

QString TirarEspacos(const QString& texto);
QString TirarCaracteresSql(const QString& texto);
// The value between single quotes, escaped for MariaDB so that no value can change what a
// statement does.
QString ColocarAspas(const QString& texto);
QString DobrarBarras(const QString& texto);

double TextoParaValor(const QString& texto);
qint64 TextoParaInteiro(const QString& texto);
QString ValorSql(double valor);

QString DataSql(const QString& data);
QString DataHoraSql(const QString& dataHora);
QString HoraSql(const QString& hora);

QString CaracteresValidos(const QString& texto);
