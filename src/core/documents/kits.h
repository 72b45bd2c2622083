#pragma once

#include <QString>

// Product kits: a kit code groups rows of `kit`, each a component product, its quantity and the
// rule that prices it. The kit list of a company (one row per kit with the value of one kit)
// lives in this workstation's table; a kit posted into a commercial document becomes one item
// per component.

// This workstation's kit list: `tempkit` followed by the machine code.
QString TabelaKits();

// Fills this workstation's kit list with the company's kits, each valued at the sum of its
// components (the component's price by its rule × its quantity). False, after a message, when
// the company has no kit.
bool CriarListaKits(const QString& empresa);

// The document a kit is posted into.
struct DocumentoKit
{
    QString empresa;
    QString numero; // "OS..." and "OR..." use `os`/`osdet`, others `venda`/`vendadet`
    QString maquina;
    QString tipo;
};

// Posts `quantidade` kits (a screen number; 0 or blank counts as 1) of `kit` into the
// document: each component becomes an item (or adds to the document's item of the same
// product), with its commission, its stock movement (none for quotes) and the document total,
// all in one unit. Every component's balance is checked first; a short one refuses the whole kit
// with a message. True when the items were posted.
bool LancarProdutosKit(const DocumentoKit& documento, const QString& kit, const QString& quantidade);
