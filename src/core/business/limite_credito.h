#pragma once

#include <QString>

// Whether a customer may take on `valor` more on credit: the customer's open receivables (kinds
// "2" and "8", at their planned value, every payment form counting but those whose
// `DebitarLimiteCreditoCliente` is "N", unregistered forms included) plus `valor` against the
// customer's `limitecredito` (0: no limit). Tells the user and answers false when the limit is
// exceeded or negative; true otherwise, and always for the default customer of sales and a
// customer not registered. The commercial documents call it with the document's whole total
// before a sale, order or service-order line is posted. Sets the current customer's price table.
bool VerificarLimiteCreditoCliente(const QString& cliente, double valor);
