#pragma once

#include "tables/descricao_tabela.h"

#include "core/business/dinheiro.h"

#include <QString>
#include <utility>
#include <vector>

class Connection;
class Dataset;

// The detail lists of the master tables (questions of a questionnaire, products of a price
// table, materials and processes of a kit, accounts of a result centre): how the detail rows of
// the current master row are read, how a new detail row is linked to it, the checks before a
// detail row is saved and the kit totals written after. No window: the screen's detail grid
// shows the rows and calls these.

struct DetalheTabela
{
    QString mestre; // the master table (or named query): "pesquisaper", "ccustop"...
    QString tabela; // the detail table
    QString titulo; // the detail page's caption
    QString memo{}; // the detail memo of the page (the question's text)
    // New detail row: detail column <- master column.
    std::vector<std::pair<QString, QString>> ligacoes;
    std::vector<ColunaTabela> colunas{};
    QStringList ocultas{};
    QString tituloMemo{}; // the caption over the detail memo
};

const DetalheTabela* DetalheDe(const QString& mestre);
// The detail grid's column settings: the list's own, else its master's run-time ones.
DescricaoTabela ColunasDoDetalhe(const DetalheTabela& detalhe);

// The query of the detail rows of the master's current row, in the order given (empty: the
// list's own). Values through the quoting helper.
QString SqlDetalhe(const DetalheTabela& detalhe, const Dataset& mestre, const QString& ordem);

// Links a new detail row to the master row (the link columns, the supplying company of a kit's
// material from `ultimaEmpresaBaixa` or the master's company, a process's quantity 1).
void LigarDetalhe(const DetalheTabela& detalhe, const Dataset& mestre, Dataset& linha,
                  const QString& ultimaEmpresaBaixa);

// Why the detail row cannot be saved (the message after the user's name) and the column the
// user is sent to; an empty message when it can.
struct RecusaDetalhe
{
    QString mensagem;
    QString coluna{};
    bool erro = true; // kind "ERRO"; false for "OK"
};
RecusaDetalhe ConferirDetalhe(Connection& conexao, const DetalheTabela& detalhe, const Dataset& mestre,
                              const Dataset& linha);

// After a detail row was saved, inside its unit of work: a kit's incomplete rows are removed
// and its material cost written on the master row. Returns the process cost total of a kit of
// processes for the master row to show (-1 for the other details).
double AposGravarDetalhe(Connection& conexao, const DetalheTabela& detalhe, const Dataset& mestre);

// The cost of a kit of materials: each row's own cost (already its line's), a row without one
// counting qtde × its product's cost in the supplying company; summed exactly and rounded once at
// the cent, halves up.
Dinheiro CustoKit(Connection& conexao, const QString& codigoProduto, const QString& empresa);
