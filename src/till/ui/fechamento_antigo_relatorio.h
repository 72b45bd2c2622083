#pragma once

#include "till/fechamento_antigo.h"

#include "platform/report/report_model.h"

class QWidget;

// "Fechamento de Caixa" of the old model: the totals per payment form and cash movement, per
// salesperson, the listed sales and service orders and their items, as this machine's work
// table holds them, and the summary band of totals with the signature lines.
report::Report MontarFechamentoAntigo(const FiltroFechamentoAntigo& filtro,
                                      const TotaisFechamentoAntigo& totais);

// Fills the work table and previews the closing; `janela` is the screen that asked.
void RelatorioFechamentoCaixa(const FiltroFechamentoAntigo& filtro, QWidget* janela,
                              const ProgressoRelatorio& progresso = {});
