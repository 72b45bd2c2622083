#pragma once

#include <QString>

// The filter of the document list: what the user typed in the filter panel becomes a header
// condition (and at most one item-level query), built together with its description, every
// typed text through the quoting helpers.
struct CamposFiltroMovimento
{
    QString documento, maquina, recno, notaFiscal, inicio, fim, retornoInicio, retornoFim, cliFor,
        funcionario, empresa, placa, obs, operador, modelo, natureza;
    // Item level, in the order a later filled field replaces an earlier one.
    QString atividadePotencial, extra1, extra2, extra3, codigoProduto, descricaoProduto, descricaoDetalhada,
        codigoFabrica, dataDevolucaoConsignacao, serial;
};

struct FiltroMovimento
{
    QString condicao;  // header conditions joined by " and ", without "where"
    QString consulta;  // one item-level select, or empty
    QString descricao; // what the filter holds, for the user
};

// `tipo` is the type's code; a sale's serials are looked up among the sold ones, every other
// type's among the bought ones.
FiltroMovimento MontarFiltroMovimento(const CamposFiltroMovimento& campos, const QString& tabela,
                                      const QString& detalhe, const QString& tipo);

// The list query of a type: its filter, the documents this session added (`alternativo`), the
// order column and direction and, with `limite` above 0, at most that many rows.
QString ConsultaMovimento(const FiltroMovimento& filtro, const QString& tabela, const QString& tipo,
                          const QString& alternativo, const QString& ordem, bool decrescente, int limite);

// The column the list opens ordered by: the one the shop's default order names ("[Data]
// (Decrescente)", the caption in brackets), by date when none is set or its caption is unknown.
QString ColunaOrdemPadrao(const QString& tipoOrdenacao);

// The filter left when the user cancels it: every document with the type's retroactive key (or
// for a type without one), else those from `hoje` (dd/mm/yyyy) on.
FiltroMovimento FiltroCancelado(const QString& tabela, bool retroativo, const QString& hoje);
