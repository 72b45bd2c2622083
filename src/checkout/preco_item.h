#pragma once

#include <QString>

// The change of an item's unit price at the point of sale: never below the product's minimum
// price, nor a discount above the user's maximum over the reference price of the item's price
// type. On success the item's discounts and surcharges are cleared and its total recomputed.
struct ResultadoPrecoItem
{
    bool alterado = false;
    QString recusa; // the message shown, empty when accepted
};
ResultadoPrecoItem DefinirPrecoItem(const QString& recno, double preco, double descontoMaximoPermitido);
// The item's current unit price ("1.234,56").
QString PrecoAtualItem(const QString& recno);
