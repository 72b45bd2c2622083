#pragma once

#include "core/text/conversoes.h"

#include <QString>

// The dollar rates of the table `dolar`.

// The rate of the date (a date text): 1 when the network option "converterdolar" is on, and 1
// when the date has no rate (told to the user when `mostrar` is "S").
double CotacaoDolar(const QString& data, const QString& mostrar);
// The value divided by the rate of that date or of the last date before it; 0 when there is
// no rate.
double ConverterDolar(TDateTime data, double valor);
