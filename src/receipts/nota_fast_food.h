#pragma once

#include "receipts/bobina_texto.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The customer's order note of a food-service sale, with the pickup ticket the customer waits
// for on the calling panel.
struct ItemFastFood
{
    QString codigo{}, detalhada{}, tipo{}, qtdeTexto{};
    QString descricao{};
    double qtde = 0, vlDesconto = 0, total = 0, precoVenda = 0;
};

struct PedidoFastFood
{
    QString numero, vendedor;
    QList<ItemFastFood> itens; // in `recno` order, cancelled ones ("R") included
    bool itensLidos = false;   // the items' query could be opened
    double desconto = 0;       // the checkout record's discount of the sale
    QString formas[4];
    double pagamentos[4] = {0, 0, 0, 0};
};

// What the note prints besides the order.
struct ValoresFastFood
{
    QString senha;
    double total = 0, troco = 0, contraVale = 0;
    int linhasTopo = 1, linhasRodape = 1; // blank lines before and after (at least one)
};

// The order of the current company and its checkout record (`cfbalcao` plus the machine code).
PedidoFastFood CarregarPedidoFastFood(const QString& empresa, const QString& numero);

// The pickup ticket: with `aleatoria`, a number from 0 to 998 drawn for this order alone, not
// handed out in the last day (two orders never share one); otherwise characters 9 to 11 of the
// sale number. Empty when every ticket of the day is taken.
QString SenhaFastFood(const QString& numero, bool aleatoria);

// The 48-column raw note of one copy ("Genérica").
QList<QByteArray> LinhasFastFood48(const PedidoFastFood& p, const ContextoNota& ctx,
                                   const ValoresFastFood& v);
// The 41-column note of one copy for the thermal models, printed as a text page.
QStringList LinhasFastFood41(const PedidoFastFood& p, const ContextoNota& ctx, const ValoresFastFood& v);
