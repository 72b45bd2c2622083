#pragma once

#include <QString>

class Connection;

// The item taxation of a sale refreshed from the product registry before its NFC-e (or CF-e) is
// built, and the reading of an ICMS situation code charged earlier.

// Spreads the sale's total discount over its items, then rewrites the tax data of the sale's
// items (`vendadet`) from their products: ICMS rate and base
// reduction (from table `tributo` when it has the product's code, the company's row first),
// situation code (the consumer code before the general one) and a missing fiscal
// classification; a product without a valid 8-digit NCM gets the company's NFC-e default.
// All the changes of one sale are one unit of work. True when an item or product was written.
// `ncmPadrao`: the company's default NCM already read for this note (blank: none), taken instead of
// reading it.
bool AtualizarTributacaoItensVenda(const QString& empresa, const QString& numero,
                                   const QString* ncmPadrao = nullptr);

// A situation code is the goods' origin followed by the CST (3 characters) or the CSOSN (4); the
// two other readings (substitution, adding to the ICMS total) are the document tax computation's
// (core/documents/impostos_movimento.h), as are the movement's tax-base options.
bool CstIcmsCobradoAnteriormente(const QString& codigo);
