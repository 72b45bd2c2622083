#pragma once

#include "platform/report/report_model.h"

#include <QHash>
#include <QString>
#include <memory>

class Connection;
class Dataset;
struct ImpressaoMovimento;

// The invoice with its duplicates on the shop's pre-printed paper: one row per receivable of the
// document in this machine's work table, each field drawn where the machine's layout row
// (`configdp`) places it, on paper of the size that row gives.

// Empties the work table and writes one row per receivable listed (its customer block from the
// registry, the collection address when it has one); returns the rows written.
int MontaDuplicata(Connection& rede, Connection& local, const QString& tabela, Dataset& recebimentos);
// The layout row's positions (left, top, width per field, paper height and width) over the rows.
report::Report RelatorioFaturaPreImpressa(const QHash<QString, double>& posicoes,
                                          std::shared_ptr<const report::ReportSource> duplicatas);
// The dispatcher's "Fatura Pré Impressa".
void FaturaPreImpressa(ImpressaoMovimento& ctx);
