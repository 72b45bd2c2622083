#pragma once

#include "finance/tipos_conta.h"

#include "core/business/dinheiro.h"

#include "platform/sql/dataset.h"

#include <QString>

// The list of the payables and receivables screen: the count, sum and list statements of a
// kind under its base condition and the filter's, and the caption they give.
struct PedidoLista
{
    const TipoConta* tipo = nullptr;
    bool historico = false;       // the archive (`hstconta`) of a settled kind
    QString restricaoUsuario;     // " and operador='...'" for a user who sees only his entries
    QString condicaoFiltro;       // the filter's conditions, each after " and "
    QString ordem;                // the ORDER BY expression
    bool decrescente = false;     // "Ordem Decrescente"
    bool primeiros50 = false;     // "Mostrar 50 Registro"
    bool agruparMarcados = false; // the marked entries on top (one-shot)
};

struct ConsultaContas
{
    QString condicao; // the whole where clause
    QString contagem, soma, lista;
    QString valor; // the column summed
};

ConsultaContas MontarConsultaContas(const PedidoLista& pedido);

struct ResultadoLista
{
    qint64 contagem = 0;
    Dinheiro soma;
};
// Opens the list into `recPag` and reads its count and sum. With the history text filter in
// use, count and sum are those of the rows loaded. The sum is added up exactly, row by row.
ResultadoLista AbrirListaContas(Dataset& recPag, const ConsultaContas& consulta, bool contarCarregados);

// The caption: "Histórico de " in the history view, the kind's title, the count and sum (or
// " Nenhum Evento"), and the notice of the 50 rows shown. The sum is shown to the cent, halves up.
QString TituloContas(const TipoConta& tipo, bool historico, qint64 contagem, Dinheiro soma, bool primeiros50);
