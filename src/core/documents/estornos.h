#pragma once

#include <QString>

// Undoing what a commercial document did to stock: product balances, grid movements and serial
// numbers, when a document or an item is deleted or cancelled. Each routine is one unit of work:
// a failure leaves the document as it was, never half given back.

// Gives back the balances of every item of a document of `tabela` ("vendadet" or "osdet"), by
// the item's type; `item` -1 (the whole document) is the only value that does anything.
bool EstornarEstoqueDocumento(const QString& tabela, const QString& numero, const QString& empresa, int item);
// Gives back the batches (`validade`) of the document's items the way their balances go back
// above, in the same stock units and company.
void EstornarLotesDocumento(const QString& tabela, const QString& numero, const QString& empresa);
// Puts the serial numbers sold on the document back in stock (those whose purchase is known).
void EstornarSeriesDocumento(const QString& empresa, const QString& numero, const QString& tabela);
// The kinds of product an exchange of goods puts back in stock, as a condition on `estoque`.
inline constexpr const char* TiposDevolvidosNaTroca = "tipoproduto in ('Produto','Matéria Prima')";
// Deletes the return document of the exchange taken in at the sale `numeroVenda`, in one unit of
// work: its grid movements, rows, the balances the exchange gave back and its "( # ) Troca de
// Mercadoria" cash row, whose credit went towards the sale. A return with no items stays, and so
// does its cash row.
void ExcluirDevolucao(const QString& numeroDevolucao, const QString& empresa, const QString& numeroVenda);
// The exchange taken in at the sale `numeroVenda`: the return its `placa` names, when it is one
// ("DV…") and names the sale back, removed as ExcluirDevolucao removes it; anything else stays.
void ExcluirDevolucaoDaVenda(const QString& placa, const QString& empresa, const QString& numeroVenda);
// One item of a cancelled NF-e or NFC-e: its serials go back, and its quantity and batch the
// other way from what its posting moved them (a sold row's come back in, an entry's go out again;
// an exchange or removed row moved nothing and gives nothing back).
void EstornarItemNotaCancelada(const QString& tabela, const QString& recno);
// One deleted item: its balance, serial and grid; with a blank `modo` a copy is kept among the
// cancelled items ("N" and "matprima" delete it without a copy).
void EstornarItemExcluido(const QString& tabela, const QString& recno, const QString& modo);
// Copies an item into this run's cancelled-items document (numbered once per run from the
// "CV" counter).
void RegistrarItemCancelado(const QString& tabela, const QString& recno);
// Whether deleting an entry document leaves every balance at 0 or above (`sql`: its items).
bool VerificarSaldoExclusaoDocumento(const QString& sql);
