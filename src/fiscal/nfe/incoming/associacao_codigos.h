#pragma once

#include "fiscal/nfe/model/nfe.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// The supplier code association (table `codorigfornec`): per supplier and company, which of the
// shop's products a supplier code stands for, its unit, related quantity, sale price and
// operation code.

// The supplier's code as the association row holds it, for SQL: the row keeps its first 22
// characters where the layout allows 60, so a longer code finds its row by what was kept.
QString CodigoXmlAssociacao(const QString& cProd);

// The CEST of an NCM from `tabcest`; empty when none. A table whose NCM still carry points has
// them removed (this call then answers empty).
QString CestPorNcm(const QString& ncm);

// CestPorNcm for the items of one unit of work, where the table changes only by the points this
// takes out: each NCM is looked up once, and the points searched for until none is found.
class CestsPorNcm
{
public:
    QString operator()(const QString& ncm);

private:
    QHash<QString, QString> lidos_;
    bool semPontos_ = false;
};

// Builds the association rows of the note's items for the company and supplier key. A row stands
// for a supplier code, the barcode (cEAN) when the item has one, and the supplier's CFOP (or none
// recorded). When the note's codes have more rows than the note has items, they are rebuilt
// ("Ajustando registros!"). Each item claims a free row of its own (item number, XML unit,
// quantity, price, CFOP, situation code, NCM and barcode refreshed) or gets a new one. A product
// whose supplier code (`codigofornecedor`) is the item's barcode becomes the row's; otherwise the
// row keeps the product it had, unless that product has no sale price: then the row loses its
// product, unit and related quantity. The operation code comes from the CFOP/CST relation table
// for the company's tax regime when it has the pair, else the supplier's CFOP. Rows of the note's
// codes left unclaimed are removed when they outnumber the items. Runs in one unit of work.
void PrepararAssociacao(const nfe::TNFe& nota, const QString& empresa, const QString& fornecedor,
                        const QString& crt);

// How many rows of the supplier and company remain without the shop's product code.
int ItensSemAssociacao(const QString& empresa, const QString& fornecedor);

// Every association row without a product code (of any supplier and company) is removed.
void LimparAssociacoesVazias();

// The units the association grid offers for the shop's unit: the related units' (with
// `ignorarUnidadeRelacionada`, also the unit table's), one empty choice when there are none.
QStringList UnidadesAssociacao(bool ignorarUnidadeRelacionada);

// A unit typed in the grid is taken only when it occurs in the list offered (any case).
bool UnidadeAceita(const QString& digitada, const QStringList& unidades);

// A row without a product whose EAN is the supplier code of a product of the company takes that
// product (code, description; the row's sale price kept). Its code, empty when none.
QString AssociarPorCean(const QString& recno);

// Creates the product an association row stands for, with the code `sugerirCodigo` draws and the
// unit given (or "UND"), in one unit of work: the unit registered when the unit table lacks it,
// the row's unit filled when blank, the product row written from the row (description, NCM and
// its CEST, PIS/COFINS codes, purchase price; the sale price only with `comPreco`), and the XML
// product code in `estoqueextra1` when `extra1` is set. The code is locked from its check to the
// commit (TravaCodigosProduto): one another workstation saved meanwhile makes it draw again.
// The code given to the product; empty, after a message, when the lock did not come.
QString CadastrarProdutoAssociacao(const QString& recno, const std::function<QString()>& sugerirCodigo,
                                   const QString& unidade, bool extra1, bool comPreco);

// After the product of a row was created: a product with a sale price other than zero is the
// row's (true); one without it (or missing) is removed again and the row keeps no code (false).
// One unit of work.
bool ConfirmarProdutoAssociacao(const QString& recno, const QString& empresa, const QString& codigo);
