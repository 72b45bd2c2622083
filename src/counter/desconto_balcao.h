#pragma once

#include <QString>

// The counter's discounts and surcharges: on the whole sale (by percentage or by money, in the
// pre-sale panel) and on one item (the item panel). A discount above the maximum asks for a
// supervisor's release (right "CaixaDesconto"); a refused release undoes it. The maximum is the
// larger of the shop's and the user's own limit; 0 means no limit.

// The maximum discount percentage of the logged-in user.
double DescontoMaximoBalcao();

// The outcome of one discount typed.
struct DescontoCalculado
{
    bool pedeLiberacao = false; // the release was asked for
    bool recusado = false;      // refused (release denied, or a discount not below the value)
    QString mensagem;           // the refusal shown, after the user's name ("" for a denied release)
    double desconto = 0;        // the money discount kept
    double percentual = 0;      // the percentage kept
    double liquido = 0;         // what is left to pay after the discounts
};

// The release of a discount; true when granted. Without one installed the business hooks' release
// window is used (the percentage is what the release is about).
bool LiberarDescontoBalcao(const QString& texto, double percentual);

// What the customer pays for the sale: the items' total (after their own discounts, less the
// returns: the counter's total) less the sale's discount, to the cent.
double ValorLiquidoBalcao(double totalItens, double desconto);

// The whole sale's discount is worked on `previaTotal`, the items before their own discounts
// (`descontoItens`); the net (`liquido`) is what is left to pay after both.
// Whole sale by percentage: the items' own discount percentage (their discounts × 100 ÷
// `previaTotal`) adds to the typed one in the check.
// Every amount is worked out exactly, each discount rounded once at the cent with the halves up;
// the checks against the maximum compare the exact shares.
DescontoCalculado DescontoTotalPorPercentual(double previaTotal, double descontoItens, double percentual,
                                             double maximo, const QString& cliente);
// Whole sale by money. `percentualDigitado` is what the percentage edit reads (0 when the money
// was the value typed); `temDevolucao` when the sale holds a returned item. A discount that leaves
// nothing to pay is refused unless the sale holds a returned item.
DescontoCalculado DescontoTotalPorValor(double previaTotal, double descontoItens, double desconto,
                                        double percentualDigitado, double maximo, bool temDevolucao,
                                        const QString& cliente);
// One item by percentage of its total.
DescontoCalculado DescontoItemPorPercentual(double total, double preco, double percentual, double maximo,
                                            const QString& cliente, const QString& codigo);
// One item by money: the percentage kept is a whole number ((money ÷ total) rounded to 2, × 100).
// The items' amounts, surcharges and totals below are exact too, rounded once at the cent.
DescontoCalculado DescontoItemPorValor(double qtde, double preco, double total, double desconto,
                                       double maximo, const QString& cliente, const QString& codigo);
// The surcharge in money of a percentage, on the unit price.
double AcrescimoItem(double preco, double percentual);
// The item's total after its discount and surcharge.
double TotalItemBalcao(double qtde, double preco, double vlDesconto, double vlAcrescimo);

// The quantity of an item from its dimensions (height × width × thickness × quantity), its total at
// the unit price and its description marked "[L=.. A=.. E=.. Q=..]" (without " Q=" for one piece).
// Nothing changes while all four read "1".
struct ItemPorMedidas
{
    bool alterado = false;
    double qtde = 0;
    double total = 0;
    QString descricao;
};
ItemPorMedidas AplicarMedidas(const QString& descricao, double preco, const QString& altura,
                              const QString& largura, const QString& espessura, const QString& qtde);

// Switches every item of this machine's counter table between its promotion price ("P") and its
// normal price, from the product register; a product that is gone, or has no such price, leaves its
// item as it was.
void AlternarPrecoPromocao(bool promocao, const QString& empresa);
