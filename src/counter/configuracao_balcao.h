#pragma once

#include <QString>

// The workstation's counter settings, read from its settings table (`configgrl` + machine) each
// time the counter opens, into the settings of the same names: the default customer and
// salesperson of a new sale, the cash-desk number shown, the item and print orders, the barcode
// reader, the credit release percentage, the payment methods that ask for days, a password or a
// private person, and the quote's observation. Without the table's row they stay as they were.
void AssimilarConfiguracaoBalcao();

// The active system the program goes back to when the counter closes, from the module's name:
// "Zefra", "Pet", "Otica", "Frente de Caixa" or "Producao"; a module none of these names keeps
// the system it had before the counter opened (`anterior`), so no screen after the counter takes
// itself for the counter.
QString SistemaAoFecharBalcao(const QString& nomeModulo, const QString& anterior);
