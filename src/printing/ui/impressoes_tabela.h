#pragma once

struct PedidoListagemTabela;

// The lookup-table screen's prints of their own, beside its listings: the union records'
// letterhead page, the price list in its two models and the analytic listings of the result
// centres and of the chart of accounts. True when the kind asked for is one of them (it was
// previewed, or the user was told there is nothing to print).
bool ImprimirEspecialTabela(const PedidoListagemTabela& pedido);

// The template layouts those prints preview ("listagemestoquepreco.fr3" and the two analytic
// ones), over the template data module's first query.
void RegistrarModelosTabelas();
