#pragma once

#include <QString>

// What a product costs the customer and what a sale may give away: the sale price for a
// customer and price type (hourly prices, dated promotions, price tables, the product's own
// promotion), the apportionment of a document's discount over its items, and the supervisor
// releases of a large item discount and of a sale below the minimum profit.

// The chosen price of the price choice window as text ("0": none chosen).
extern QString& PrecoEscolhidoTexto;

// The price of `codigo` in `empresa` for the customer `cliente` and price type "1" to "4"; any
// other type lets the user choose (the price choice window). 0 when the product does not exist.
double PrecoVendaProduto(const QString& cliente, const QString& codigo, const QString& empresa,
                         const QString& tipoPreco);
// The same search, never opening the chooser (a type outside "1" to "4" gives the sale
// price); `preco` receives the price as stored. False when the product does not exist.
bool PrecoVendaTexto(const QString& cliente, const QString& codigo, const QString& empresa,
                     const QString& tipoPreco, QString& preco);

// Spreads a document's total discount (`DescontoTotal`) over its items, or, with an empty
// `numero`, this machine's checkout discount over its items (`empresaOuTabela` then names the
// checkout items table). The rounding remainder goes to the largest discounted item; a
// document's item keeps a discount of its own beside its share, and the document's total stays as
// it was. The whole spread is one unit of work. True when it spread a discount (the items were
// written).
bool RatearDesconto(const QString& empresaOuTabela, const QString& numero);

// The item discount to keep: the value (or percentage) given, or 0 when it is above the
// configured maximum and its release was refused.
double LiberarDescontoItem(const QString& cliente, const QString& numero, const QString& empresa,
                           const QString& produto, double quantidade, double preco, double valorDesconto,
                           double percentualDesconto);

// The average profit of a sale's items over their purchase prices, in percent (items without
// a purchase price or without quantity do not count). A document number is read from its items
// table, "vendadet" or "osdet" (service orders, quotes and memberships keep theirs there).
double LucroMedioVenda(const QString& numeroOuTabela, const QString& empresa,
                       const QString& tabelaItens = QStringLiteral("vendadet"));
// Returns when the sale's profit reaches the configured minimum or its release was granted;
// otherwise ends the running operation silently.
void LiberarVendaLucroBaixo(const QString& cliente, const QString& numeroOuTabela, const QString& empresa,
                            const QString& tabelaItens = QStringLiteral("vendadet"));
