#pragma once

#include "checkout/entrada_caixa.h"

#include <QString>

// One row of this machine's checkout items as a caller hands it over to be checked and written:
// a product typed at the counter, a line of a captured quote or service order, a kit's
// component. What is left blank (description, unit, price) is filled from the product.
struct ItemVendaCaixa
{
    double qtde = 0;
    double total = 0;
    double vldesconto = 0;
    double vlacrescimo = 0;
    QString codigo;
    QString codigofornecedor;
    QString descricao;
    QString detalhada;
    QString unidade;
    double QtdeRelacionada = 0;
    double icms = 0;
    double Desconto = 0;
    double Acrescimo = 0;
    QString ClassificacaoFiscal;
    QString lote;
    QString Vendedor; // the salesperson's name
    double Comissao = 0;
    double VlComissao = 0;
    double ReducaoBase = 0;
    QString EmpresaBaixa; // the company whose stock gives the item; blank: `Empresa`
    QString Empresa;
    QString SitTrib;
    double Altura = 0;
    double Largura = 0;
    double precovenda = 0;
    double precounitario = 0;
    double MetroQuadrado = 0;
    QString tipo;        // "B" typed at the counter, "C" captured or a kit's
    QString tipoproduto; // "P"
    QString imprimiu;    // blank becomes "N"; "E" does not count as held by the checkout
    QString numero;
    QString tipopreco;
    QString cliente; // the customer's name, for the price only
    // The item came from a scale label that carries its price: the total is the label's.
    bool etiquetaBalanca = false;
};

// Checks a product and writes its row into this machine's checkout items (`itbalcao<maq>`).
// `origem` "balcao", "caixa" or "capturaos"; `modo` "item" (a typed product), "captura" (a line
// of a captured quote or service order) or "kit"; with `agrupar` the quantity goes into the
// checkout's row of the same product and company when there is one (not into a returned, removed
// or cancelled row). True when the row was written or merged; otherwise `erro` holds the
// reasons, one per line, and they are logged (a balance refusal at the entry, already said to the
// user, returns at once). Run inside the caller's unit of work when several rows go together.
bool LancarItemVenda(const QString& origem, const QString& modo, bool agrupar, ItemVendaCaixa item,
                     QString& erro);

// Why a captured line (its code, company, description and quantity) may not go into the sale, as
// the item routine refuses a line of a capture: a product not in the company's registry, inactive,
// sold by its serial only, or short of balance where `origem` may not sell below zero. The
// reasons, one per line, logged as the routine logs them; empty when the line may go in.
QString RecusaItemCapturado(const QString& origem, const ItemVendaCaixa& item);

// The checkout row of the product and company that a merged quantity goes into: the first one
// written that is not a returned, removed or cancelled row ("D", "E", "*") and is sold in the same
// related unit (`qtdeRelacionada`, 0 for the product's own unit): a box of 12 never adds one more
// can to a row of single cans, nor a can one more box. Empty when none.
QString ItemParaAgrupar(const QString& codigo, const QString& empresa, double qtdeRelacionada);
// The same for a controlled medicine: the first such row whose batch still holds what `qtde` more
// takes out of it (in the product's own units) once the sale's rows on that batch have taken theirs.
// Empty when no row's batch covers it: the entry is then a row of its own and asks its own batch.
QString ItemParaAgruparNoLote(const QString& codigo, const QString& empresa, double qtde,
                              double qtdeRelacionada);
// What the sale's rows (neither returned nor removed) take out of a batch, in the product's units.
double QtdeTomadaDoLote(const QString& codigo, const QString& empresa, const QString& lote);
// What a batch still holds for the sale: its balance less what the sale's rows take from it.
double SaldoLivreDoLote(const QString& codigo, const QString& empresa, const QString& lote);
// Adds the quantity to that row; its total follows the new quantity at the row's price.
void AgruparNoItem(const QString& recno, double qtde);

// Every component of a kit of the company into the checkout, `quantidade` kits (a number as
// typed, decimal comma), each priced by the kit's row (a fixed price, or one of the product's four prices)
// and written through LancarItemVenda in one unit of work. A missing or refused component is said and
// skipped. True when at least one went in.
bool LancarKitVenda(const QString& origem, const QString& kit, const QString& empresa, bool agrupar,
                    const QString& vendedor, const QString& quantidade);

// The ICMS of an item that charges it: the product's own rate when above 0; else the rate into the
// customer's state when given; else the "(rate)" of the product's tax code "[reduction](rate)",
// whose "[reduction]" also fills a base reduction still 0 (a code whose second character is "-"
// gives neither). 0 when the product charges no ICMS (`cobraIcms` not "T").
double IcmsDoItemCaixa(const QString& cobraIcms, double icmsProduto, const QString& empresa,
                       const QString& tributaria, double icmsEstadoCliente, double& reducao);
