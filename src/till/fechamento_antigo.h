#pragma once

#include "till/progresso_relatorio.h"

#include <QString>

class Connection;

// What the old-model closing is asked for: company (empty: all), cashier (empty: all), till
// (the machine code; empty: all), start and end as typed ("dd/mm/yyyy hh:mm", only the day
// filters), the edition word, and which documents it lists.
struct FiltroFechamentoAntigo
{
    QString empresa{};
    QString operador{};
    QString caixa{};
    QString inicio{};
    QString fim{};
    QString edicao{};
    bool vendas = false;
    bool produtos = false;
    bool ordensServico = false;
};

// The totals of the closing's summary band.
struct TotaisFechamentoAntigo
{
    double caixa = 0;      // every counted cash row but exchanges
    double trocas = 0;     // "( # ) Troca de Mercadoria"
    double entradas = 0;   // cash in and opening balances with a payment form
    double saidas = 0;     // cash out, change included
    double vendedores = 0; // positive amounts per salesperson, plus the change given
    double vendas = 0;     // sales' and listed service orders' totals
    double descontos = 0;  // documents' and counted items' discounts
    double servicos = 0;   // items whose product is a service
    double itensVendidos = 0;
    double itensDevolvidos = 0;
    // The discount as the summary prints it: less the exchanges when both are above zero.
    double descontoImpresso() const { return descontos > 0 && trocas > 0 ? descontos - trocas : descontos; }
};

// Empties this machine's "tempfimdia" and refills it, in one unit, with the closing's typed rows:
// "C" per payment form or cash movement text, the last one touched retyped "D"; "E" per
// salesperson, the last one touched retyped "F"; "G" per listed sale or service order and "I" per
// listed item. Read back ordered by Tipo, Forma and Recno they print in the closing's order.
TotaisFechamentoAntigo PreencherFechamentoAntigo(const FiltroFechamentoAntigo& filtro, Connection& trabalho,
                                                 const ProgressoRelatorio& progresso = {});
