#pragma once

#include <QString>

// The check digits the boleto form carries for the older remittance layouts: each character
// counts its digit value (any other character 0), weighted position by position.

// Four texts: the first four characters of the first (weights 0 1 9 7), up to two of the second
// (3 1), up to eleven of the third (9 7 3 1 9 7 3 0 1 9 7) and its last character once more, and
// the fourth read as a number in seven digits (the same eleven weights). (10 - sum mod 10) mod 10.
QString CalculoDigitoVerificador(const QString& a, const QString& b, const QString& c, const QString& d);
// The first text followed by the second read as a number in seven digits, "-" removed and
// trimmed, up to 21 characters weighted by 019731973197319731973; "0" for a multiple of 10, else
// 10 - sum mod 10.
QString CalculoDigitoVerificadorLoteBradescoRural(const QString& a, const QString& b);
// Computes nothing: the system's operation of this name sets no result.
QString CalculoDigitoVerificadorBradesco(const QString& a, const QString& b);
