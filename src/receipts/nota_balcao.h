#pragma once

#include "receipts/nota_fast_food.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The customer's note of a posted counter sale (`NotaBalcao`): a 31-column text, shown or printed
// on the thermal models, the admission tickets of the "Ingresso" model, or the counter template.
struct NotaBalcaoVenda
{
    PedidoFastFood pedido;          // items (cancelled ones included), salesperson, checkout payments
    // Of `venda`: the total is what the customer pays, the discount already taken off it; the
    // items came to total + discount.
    double total = 0, desconto = 0;
};

// The sale of the company and its checkout record (`cfbalcao` plus the machine code).
NotaBalcaoVenda CarregarNotaBalcao(const QString& empresa, const QString& numero);

// The product line printed after the food-service word on the counter notes and the tickets.
inline const QString EnderecoProdutoBalcao = "www.zefra.com.br";

// The 31-column note, blank lines around it by the gourmet top and bottom counts.
QStringList LinhasNotaBalcao31(const NotaBalcaoVenda& v, const ContextoNota& ctx, int linhasTopo,
                               int linhasRodape);

// The admission tickets: one per unit of each item (a quantity with decimals gives none).
// `momento` is the date and time printed (dd/mm/yyyy hh:mm:ss).
QList<QByteArray> LinhasIngressos(const NotaBalcaoVenda& v, const ContextoNota& ctx, const QString& momento,
                                  int linhasTopo, int linhasRodape);
