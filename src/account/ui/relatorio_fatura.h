#pragma once

#include <QString>

// The template name of the customer's invoice.
inline const QString ModeloFaturaCliente = "faturacliente-16022017.fr3";

// Gives the invoice's template name our layout, once: one block per instalment of `Zq01` (company,
// fiscal note, document, due date, amount and amount in words), the customer of `Zq02`, the
// currency of `Zq03` and the company heading of `Zq04`, on A4.
void RegistrarModeloFatura();
