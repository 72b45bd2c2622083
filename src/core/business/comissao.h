#pragma once

#include <QString>

// The commission of a salesperson on a product, as a short coded text: empty (nothing found),
// "0" (no commission), "[" + a percentage, "(" + a value per unit, or both in that order. The
// product's own commission comes first, then the salesperson's table for the product, then
// the salesperson (a dismissed one earns "0"), then the reseller. The numbers keep the text
// form the database gives them.
QString ComissaoItem(const QString& vendedor, const QString& produto, const QString& empresa);
