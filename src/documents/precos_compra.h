#pragma once

#include <QString>

// What the shop's price formulas make of a document's products, window-free: the sale, resale
// and promotional prices of every product a document lists, and their profit margins from the
// prices they hold.

// Writes the prices the formulas of the general settings (FormulaCalculo, FormulaCalculoPro,
// FormulaCalculoProRev) give for the product of every item of `numero` in `tabelaItens`, item by
// item in the table's order, all in one unit of work. A result of 0 or less changes nothing; a
// product missing from the stock is skipped. The sale price it replaces goes to
// `precovendaantigo`. False, with nothing written, when none of the three formulas is set.
bool CalcularPrecosFormula(const QString& tabelaItens, const QString& numero, const QString& empresa);

// The profit margins of the products of the items of `numero` over their cost, cut to 2
// decimals; products without a cost keep theirs.
void CalcularMargensDocumento(const QString& tabelaItens, const QString& numero, const QString& empresa);
