#pragma once

#include <QList>
#include <QString>

// The price choice of a movement item: which of the product's six prices (sale, resale, cost,
// promotion, promotional resale, purchase) this user may see and use, each on its own digit key,
// or the price the document's customer is fixed to. The chosen price goes back in
// PrecoEscolhidoTexto (precos_venda.h), converted by the day's dollar rate.

// One price row: its key "1" to "6", the product column, the row's text and the price.
struct LinhaPrecoProduto
{
    int tecla = 0;
    QString coluna;
    QString texto;
    double preco = 0;
};

struct EscolhaPrecoProduto
{
    // The customer's fixed price type (TabelaPrecoCliente) decides without a window: the key it
    // chooses, or 0 for a type that chooses nothing.
    bool peloCliente = false;
    int teclaCliente = 0;
    QList<LinhaPrecoProduto> visiveis; // the rows this user sees, in key order
    double precos[7] = {};             // the product's price of each key (index 1 to 6)
};

// The rows for a product (its recno in `estoque`) by the user's rights and the visibility flags;
// the resale, cost, promotion, promotional resale and purchase rows only when above zero.
EscolhaPrecoProduto PrepararEscolhaPrecoProduto(const QString& produto);

// Chooses the price of a key: PrecoEscolhidoTexto becomes the price × the day's dollar rate (1
// when none) in its shortest form. False, choosing nothing, for a key that is not offered
// (`visivel` false).
bool EscolherTeclaPreco(const EscolhaPrecoProduto& escolha, int tecla, bool visivel);
