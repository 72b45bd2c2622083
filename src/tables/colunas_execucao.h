#pragma once

#include "tables/descricao_tabela.h"

#include <optional>

// The tables whose grid is built at run time: the columns their queries read in place of
// "select *" (the calculated ones come from their lookups) and the settings of those columns,
// by table. An editor that opens one of these tables gets them without stating them.
struct ColunasExecucao
{
    QStringList dados; // the columns the main query reads
    std::vector<ColunaTabela> colunas;
    QStringList ocultas;
    QStringList dadosDetalhe{}; // the columns the detail query reads (empty: all)
    std::vector<ColunaTabela> colunasDetalhe{};
    QStringList ocultasDetalhe{};
};

// The settings of the table, worked out now (some captions follow the configured price names and
// some columns the active module); nothing for a table read as it is.
std::optional<ColunasExecucao> ColunasExecucaoDe(const QString& tabela);

// The description with the run-time columns of its table where it states none of its own.
DescricaoTabela ComColunasExecucao(const DescricaoTabela& descricao);
