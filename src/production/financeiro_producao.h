#pragma once

#include "production/producao_db.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// The financial entries of an order: the rows of its company whose document begins with the
// order number, receivables (types "2" and "4") and payables ("1" and "3"); the expense panel's
// payable and the checks before the payment-plan screen writes the receivables.

struct FinanceiroOrdem
{
    std::vector<LinhaSql> receitas, despesas;
    // The table each list was read from: a record number means nothing without it.
    QString tabelaReceitas, tabelaDespesas;
};
// Read from the active table, or from the archive when the active one has none (the history view
// reads the archive first).
FinanceiroOrdem FiltrarRecPag(const TProducaoDb& db, const LinhaSql& ordem);

// The colour of a receivable's text: red when overdue, green when due later, blue once paid,
// black when due today.
QColor CorDaReceita(const LinhaSql& entrada, const QDate& hoje);

// "Receita": refuses an order without a total, one that already has receivables, and one that
// became a sale (by the sale's plate), before the payment-plan screen opens.
void VerificarReceita(const TProducaoDb& db, const LinhaSql& ordem);

// "Despesa": an item of a cancelled order is refused.
void VerificarDespesa(const LinhaSql& item);
QStringList FornecedoresDespesa(const TProducaoDb& db);
struct DespesaOrdem
{
    QString fornecedor;
    double valor = 0;
    QString historico;
};
// "Siga" of the expense panel: the checks (supplier, value, history), then one payable under the
// order number. Answers its record number. `campo` names the box to focus after a refusal.
QString LancarDespesa(const TProducaoDb& db, const LinhaSql& ordem, const DespesaOrdem& despesa,
                      QString* campo = nullptr);
