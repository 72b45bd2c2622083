#pragma once

#include "till/demonstrativo_venda.h"

#include "platform/report/report_model.h"

class QWidget;

// "Demonstrativo de Vendas": the statement's lines, as this machine's work table holds them, in a
// fixed-pitch font one printed line per row, under the period, cashier, till and company.
report::Report MontarDemonstrativoVenda(const FiltroRelatorioCaixa& filtro);

// Fills the work table and previews the statement, or with `direto` prints it at once on the
// current printer; `janela` is the screen that asked.
void RelatorioDemonstrativoVenda(const FiltroRelatorioCaixa& filtro, QWidget* janela,
                                 const ProgressoRelatorio& progresso = {}, bool direto = false);
