#pragma once

#include "products/listings/contexto_listagem.h"

// The parameters of a grouped listing: its key, whether products without a key are left out, the
// sale price column, the extra totals and product columns, and the template.
struct ListagemAgrupada
{
    int numero = 0;
    QString chave; // product column
    bool somenteComChave = false;
    QString precoVenda = "precovenda";
    bool historico = false; // SaldoHistorico kept
    bool peso = false;      // Peso kept, revenda and weight in the product rows
    enum class Total { Venda, Custo, Nenhum } total = Total::Venda;
    bool customedio = true;
    QString modelo;
};
// The grouped listing of a number (11, 12, 22, 23, 24, 33, 37, 43, 45); nothing for another.
const ListagemAgrupada* ListagemAgrupadaPorNumero(int numero);

// Fills the product and totals work tables of a grouped listing from the context's product rows;
// returns the number of product rows written.
int PreencherListagemAgrupada(const ListagemAgrupada& l, ContextoListagem& ctx);

// Fills the work tables, opens the queries and hands them to the template.
bool ImprimirListagemAgrupada(int numero, ContextoListagem& ctx);
