#pragma once

#include <QList>
#include <QString>

// Which of a product's four prices applies to a sale line: 1 the sale price, 2 the
// promotional price, 3 the resale price, 4 the promotional resale price.

// The chosen price as text ("8,00"), read by the calling screen with TextoParaValor; left
// unchanged when nothing is chosen.
extern QString& PrecoEscolhido;

// One price offered to the salesperson: its row number (from 1), which price it is, its name
// and its value.
struct OpcaoPreco
{
    int numero = 0;
    int tipo = 0;
    QString nome;
    double preco = 0;
};

// What the price choice does for a product (its recno in `estoque`) and a filter: choose at
// once (PrecoEscolhido is then set, when the rule picks a price), or offer a list.
struct EscolhaPreco
{
    bool encontrado = false;    // the product exists
    bool mostrarJanela = false; // more than one price is offered
    QList<OpcaoPreco> opcoes;
};
// The filter "1" to "4" picks that price; "0", empty or a list of these digits ("1,2") offers
// the prices it holds that are above zero. A product whose other prices are all zero gets its
// sale price whatever the filter.
EscolhaPreco PrepararEscolhaPreco(const QString& produto, const QString& filtro);

// The configured name of a price (NomePrecoVenda, ...).
QString NomePreco(int tipo);
// A price as PrecoEscolhido holds it: cut to 2 decimals.
QString TextoPreco(double preco);
// A price as the list shows it: thousands points, 2 decimals, right-aligned to 10 characters.
QString TextoPrecoLista(double preco);
