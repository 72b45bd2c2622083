#pragma once

#include <QString>

class Connection;

// The four listings of the order list.
enum class ListagemProducao { Simples, ComValor, ComNotaFiscal, Produtos };

// The order list as the production screen has it: its WHERE (empty: every order), its sort,
// and the texts its prints show.
struct ListaProducao
{
    QString condicao;
    QString ordem = "Numero";
    QString descricaoFiltro = "Todo o Arquivo";
    QString tituloOrdem = "Número";
    // The list's direction and its 50-row limit, so the listing holds the orders the list shows.
    bool decrescente = false;
    bool limitar50 = false;
    // The history view's list: the orders and items are read from their archive copies, under the
    // active tables' names (which the condition names).
    bool historico = false;
};

// This machine's print work table (`tempvendadet` + the machine code) in the scratch database.
QString TabelaListagemProducao();

// Writes the lines of a listing into the work table afresh (its earlier lines gone), in list
// order: one per order, or one per item of every order for the item listing. The orders are
// read on `rede`, the lines written on `tmp` in one unit of work. Returns the lines written.
int MontarLinhasListagemProducao(Connection& rede, Connection& tmp, ListagemProducao tipo,
                                 const ListaProducao& lista);

// The listing's title ("Listagem de Produção", ...) and its third title line.
QString TituloListagemProducao(ListagemProducao tipo);
QString TerceiroTituloListagemProducao(const ListaProducao& lista);
