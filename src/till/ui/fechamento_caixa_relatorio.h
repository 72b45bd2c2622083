#pragma once

#include "till/fechamento_relatorio.h"

#include <QString>

class QWidget;

// "fechamentocaixa07062019.fr3": our layout of the cash closing over the report's numbered
// queries (filters, payment forms, salespeople, documents, items, the summary and the NFC-e
// notices).
inline const QString ModeloFechamentoCaixa = QStringLiteral("fechamentocaixa07062019.fr3");

// Fills the closing's work table, opens the report's queries and previews the report (an empty
// `saida`) or hands it to the export under that name. With no cash row of a payment form in the
// period, the user is told (unless exporting) and nothing is printed.
// The payments' table is dropped at the end in every case.
void RelatorioFechamentoCaixaFast(const FiltroFechamentoCaixa& filtro, QWidget* janela, const QString& saida,
                                  const ProgressoRelatorio& progresso = {});
