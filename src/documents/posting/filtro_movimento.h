#pragma once

#include <QString>

// The filter of the document list: what the user typed in the filter panel becomes a header
// condition (and at most one item-level query), built together with its description, every
// typed text through the quoting helpers.
struct CamposFiltroMovimento
{
    QString documento, maquina, recno, notaFiscal, inicio, fim, cliFor, funcionario, empresa, placa, obs,
        operador, modelo, natureza;
    QString codigoProduto, descricaoProduto, descricaoDetalhada, codigoFabrica;
};

struct FiltroMovimento
{
    QString condicao;  // header conditions joined by " and ", without "where"
    QString consulta;  // one item-level select, or empty
    QString descricao; // what the filter holds, for the user
};

FiltroMovimento MontarFiltroMovimento(const CamposFiltroMovimento& campos, const QString& tabela,
                                      const QString& detalhe, const QString& tipo);

// The list query of a type: its filter, the documents this session added (`alternativo`), the
// order column and direction and, with `limite` above 0, at most that many rows.
QString ConsultaMovimento(const FiltroMovimento& filtro, const QString& tabela, const QString& tipo,
                          const QString& alternativo, const QString& ordem, bool decrescente, int limite);
