#pragma once

#include <QString>
#include <QStringList>

// The federal contributions of document items: PIS and COFINS, each with its substitution
// variant (ST), from the product's tax situation codes (CST) and the rate table
// `tribpiscofins`; and, for services, the document's service totals.

// A rate row of `tribpiscofins` for one contribution: a value per unit, a rate on the total,
// and the exemption mark (ignored by the ST variants).
struct TaxaContribuicao
{
    double valor = 0;    // per unit ("Em Valor"), wins over the rate
    double aliquota = 0; // percentage of the item total ("Percentual")
    bool isento = false;
};

// The fields of one contribution of an item, as stored.
struct Contribuicao
{
    QString tipoDeCalculo; // "Em Valor", "Percentual", "Isento"
    double valorAliquotaProduto = 0;
    double base = 0;
    double percentual = 0;
    double valor = 0;
};

// The contribution of an item of quantity `qtde` and total `total`; nothing to store (an
// empty tipoDeCalculo) when the row has neither a value nor a rate and is not exempt.
Contribuicao CalcularContribuicao(const TaxaContribuicao& taxa, double qtde, double total);

// Recalculates the item's PIS and COFINS (when it has no PIS CST yet, or `forcar`), its ICMS
// tax type and its interstate ICMS sharing; for a service, the document's service totals
// (`servpis`, `servcofins`, `servir`, `servcsll`). Service orders and quotes (types "0" and
// "3") are items of `osdet`, every other type of `vendadet`; purchases (type "2") take the
// product's purchase CSTs.
void RecalcularPisCofins(const QString& recno, const QString& tipoDocumento, bool forcar);
// The same for several items of one document (header `recnoCabecalho`), in one unit: what the
// items share (the situation codes' kinds of tax, the products' codes, whether the document
// shares interstate ICMS) is read once.
void RecalcularPisCofinsDocumento(const QStringList& recnos, const QString& tipoDocumento,
                                  const QString& recnoCabecalho, bool forcar);

// The header table of an item table: "vendadet" gives "venda"; a name without "det" is kept.
QString TirarSufixoDet(const QString& tabela);
