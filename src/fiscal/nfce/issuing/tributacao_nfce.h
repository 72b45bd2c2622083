#pragma once

#include <QString>

class Connection;
struct ResultSet;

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
// `lidas`: the sale's items already read by the caller (every item, each with every row of its
// product and of its tax code: the items' recno, codigo, empresa, icms, sittrib,
// ClassificacaoFiscal and ReducaoBase, the registry's columns below and, for a sale, the header's
// descontototal), taken instead of reading them: read where they are, and back as they came when
// this returns.
bool AtualizarTributacaoItensVenda(const QString& empresa, const QString& numero,
                                   const QString* ncmPadrao = nullptr, ResultSet* lidas = nullptr);

// The registry's part of what the refresh reads of each item, as columns of a reading of the items
// under the name `i`, and the joins they come from.
QString ColunasRegistroTributacaoItens(const QString& empresa);
QString JuncoesRegistroTributacaoItens(const QString& empresa);

// A situation code is the goods' origin followed by the CST (3 characters) or the CSOSN (4); the
// two other readings (substitution, adding to the ICMS total) are the document tax computation's
// (core/documents/impostos_movimento.h), as are the movement's tax-base options.
bool CstIcmsCobradoAnteriormente(const QString& codigo);
