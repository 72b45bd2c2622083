#pragma once

#include <QString>

class ProgressService;

// Checks made before goods leave the stock, and the recount of one product's balance from its
// movements (a stored balance can drift).

// May the quantity (a screen number) of the product leave the company's stock: the product
// exists, is active and, unless stock may go negative ("EstoqueNegativo"), has the balance.
// With a recno the product is that row. A short balance offers a recount first. The
// food-service service items are never checked. Every refusal comes with its message.
bool AlertaSaldo(const QString& recno, const QString& empresa, const QString& produto,
                 const QString& quantidade, const QString& semEfeito = {});

// Does every component of the kit have, in its own stock company, the quantity one kit takes.
// One message per short component.
bool VerificarSaldoMateriaPrima(const QString& empresa, const QString& kit);

// Recounts the balance and reserved quantity of one product of a company from all its
// movements and stores them; returns the new balance (the old one when the user declines or no
// count is available). A service's balance is always zero. `perguntar` asks first,
// `informar` tells the outcome, `andamento` is told the count's progress (may be null).
double RecontarSaldo(const QString& produto, const QString& empresa, bool perguntar, bool informar,
                     ProgressService* andamento);
