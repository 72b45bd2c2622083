#pragma once

#include "core/business/dinheiro.h"

#include <QString>

class Dataset;

// The unit cost of an item entering stock (a purchase item): its price after discount, plus
// IPI, ICMS-ST, its share of the document's freight, surcharge and import value, PIS and
// COFINS at the product's rates, and the ICMS differential of the company's state. Money is
// worked in four decimal places (ties to even).

// `cabecalho`: the document's header row (Frete, AcrescimoTotal, importacao, DescontoTotal,
// Numero, Empresa); `item`: the item row, opened on its item table. `quantidade` divides the
// header's shares when the item has no margin; `mva` is the item's margin as the caller read it;
// `pis` and `cofins` the product's rates as number texts. An item without quantity (or a zero
// divisor) has no unit cost: it is refused with a message and 0 returned. `comProtecao` turns an
// arithmetic failure of the final sum into a cost of 0.
double CustoUnitarioEntrada(Dataset& cabecalho, Dataset& item, bool comProtecao, double quantidade,
                            double mva, const QString& pis, const QString& cofins);

// Four decimal places, ties to even: the money type of the cost routines.
double Cur4(double valor);
// valor × numerador ÷ denominador worked out exactly and rounded once to four places, ties to even
// (0 for a zero denominator): the unit costs' own rounding.
Dinheiro Cur4Razao(Dinheiro valor, Dinheiro numerador, Dinheiro denominador);
