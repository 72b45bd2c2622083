#pragma once

#include "admin/impressao_conversao.h"

#include <QString>
#include <vector>

class Connection;

// The shop's extra prints (`impressaotipo`) as the "Impressão Extra" grid edits them, without
// the window: the rows in the grid's order, a row saved after its checks, a row deleted.
struct LinhaImpressaoExtra
{
    qint64 recno = 0; // 0: a row not yet written
    QString modulo, titulo, nome, sintaxeSql, versao, versaoCompleta, resumido, ativo = "S", descricao;
};

// The grid's columns: the column name, its title and its width in characters.
struct ColunaImpressaoExtra
{
    const char* coluna;
    const char* titulo;
    int largura;
};
const std::vector<ColunaImpressaoExtra>& ColunasImpressaoExtra();

// Every row, ordered by module and title.
std::vector<LinhaImpressaoExtra> LerImpressoesExtra(Connection& conexao);
// Checks the row (ValidarImpressaoExtra: its file name becomes ".fr3" in lower case) and writes
// it: a new row is inserted and takes its key. A refusal writes nothing.
RecusaImpressaoExtra GravarImpressaoExtra(Connection& conexao, LinhaImpressaoExtra& linha);
void ExcluirImpressaoExtra(Connection& conexao, qint64 recno);
