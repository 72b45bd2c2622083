#pragma once

#include <QString>

// The exchange of goods, shared by the counter and the cash desk: each returned product is a row
// of this machine's counter table with `tipo` "D", whose totals the sale takes off as the returns
// credit; when the sale is paid the returns become a customer-return document (type "7").

// The total of one returned product: the price times the quantity cut to 2 decimals, less the
// quantity times the discount per unit, cut again. A product read from a scale label has no
// discount per unit: its total is the price times the quantity rounded to 2 decimals.
double TotalTroca(double preco, double qtde, double descontoUnitario, bool etiqueta = false);

// The product a code names in the exchange dialog: a grid cell's supplier code (when the shop
// sells by size and colour), the supplier's code, a scale label (its first 5, then 7 characters as
// internal and supplier code; the amount on the label gives the quantity at the product's price),
// or the internal code as typed or with up to four leading zeros. `codigo` empty, with `recusa`
// after the user's name, when nothing matches.
struct ProdutoTroca
{
    QString codigo;
    QString recno; // the product's row in `estoque`, for the price choice
    QString descricao;
    QString detalhada;
    double preco = 0;          // the sale price
    bool outrosPrecos = false; // a promotional, resale or promotional resale price above 0
    bool etiqueta = false;     // the code was a scale label
    double qtdeEtiqueta = 0;   // the quantity a scale label carries; 0 for any other code
    QString celulaGrade;       // the grid cell's supplier code typed; empty for any other code
    QString recusa;
};
ProdutoTroca LocalizarProdutoTroca(const QString& digitado, const QString& empresa);

// The returned product as the dialog gives it.
struct ItemTroca
{
    QString codigo; // the product's internal code
    QString empresa;
    QString vendedor;
    double preco = 0;
    double qtde = 1;
    double descontoUnitario = 0;
    double total = 0;
    bool etiqueta = false; // read from a scale label: no discount per unit
    qint64 recno = 0;      // the row number the grid gave; 0 for automatic
};
// Settles the line as it is recorded (a scale label's total from its quantity at the price, with
// no discount per unit) and says why it may not be, after the user's name; empty when it may.
QString AcertarItemTroca(ItemTroca& item);
// Appends the "D" row of the product, read from the register. Empty when recorded, else the
// refusal after the user's name (a product not found, a total not above zero): nothing written.
QString LancarItemTroca(const ItemTroca& item);

// Turns the "D" rows into the return document (kind "DV"): its items, its header, the
// "( # ) Troca de Mercadoria" cash row, the link both ways with the sale `numeroVenda`, the goods
// back into stock (one update adding to the balance on the server) and the serials and grid rows
// tied to it, all in one unit of work. The return's number; empty when there was nothing to return.
QString LancarTrocaMercadoria(const QString& vendedor, const QString& cliente, const QString& ordem,
                              const QString& numeroVenda, const QString& empresa);

// Why the cash desk may not take goods back now, after the user's name (empty: it may): a sale
// must hold what it sells first, and the automatic CF-e SAT has no exchange.
QString RecusaTrocaCaixa();
