#pragma once

#include "till/recebimento_detalhado.h"

#include "platform/report/report_model.h"

class QWidget;

// "Recebimento Detalhado no Caixa": the period's cash rows per payment form, each form with its
// rows (date, customer, document, discount, value) ordered by document and its subtotal, and the
// grand total at the end. The grouped generic listing over the two work tables, once filled.
report::Report MontarRecebimentoDetalhado(const QString& resumo);

// Fills the work tables and previews the report; `janela` is the screen that asked, whose gauge
// `progresso` moves while the cash rows are read.
void RelatorioDetalheRecebimento(const FiltroRelatorioCaixa& filtro, QWidget* janela,
                                 const ProgressoRelatorio& progresso = {});
