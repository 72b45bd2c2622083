#pragma once

#include <QString>

// Amounts in plain upper-case Portuguese words, for receipts, promissory notes and contracts.
// The currency's names come from NomeMoeda and NomeMoedaPlural (REAL, REAIS by default).

// "UM MIL, CEM REAIS E CINQUENTA CENTAVOS"; the sign is ignored and 0 gives "ZERO". Amounts
// up to 999.999.999.999,99 are written; larger ones lose their leading digits.
QString ValorPorExtenso(double valor);
// The words of a three-digit text from "000" (empty) to "999".
QString CentenaPorExtenso(const QString& centena);
