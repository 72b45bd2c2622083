#pragma once

#include <QString>

// Product costs and raw-material stock kept in step with sales and purchases made outside the
// movement form.

// For every item of a finished sale (`tabela` "venda"; its items in `tabela` + "det") whose
// product has a production sheet (`kitprima`), writes an internal exit document (type "5",
// numbered by the company's "SI" counter) taking the sheet's raw materials out of stock: the sold
// quantity × the sheet's quantity of each. A raw material missing from stock is still listed,
// with no balance change. With `recnoVenda` blank the sale is found by `recnoItem` or by
// `numero` and `empresa`. The whole write-off is one unit: on a failure nothing of it stays.
void BaixarMateriaPrima(const QString& tabela, const QString& recnoVenda, const QString& recnoItem,
                        const QString& numero, const QString& empresa);

// The write-off documents BaixarMateriaPrima wrote for one sold item (of `tabela` "venda" or
// "os", the sale `numero` of `empresa` and the item's `recnoItem`: they name it as
// "<numero>(<recno>)") go with the item: each raw material back into the stock it left, their
// items and headers removed. Runs inside the caller's unit of work (or as one of its own).
// Returns the number of write-off documents undone.
int EstornarBaixaMateriaPrima(const QString& tabela, const QString& numero, const QString& recnoItem,
                              const QString& empresa);

// After a purchase (type "2") is posted, and when purchases change costs ("CustoMudaValor"):
// the unit cost, average cost and previous cost of each of its products (services aside), and
// the cost of the production sheets that use them, in one unit.
void RecalcularCustoMedio(const QString& empresa, const QString& numero, const QString& maquina,
                          const QString& item = {});
