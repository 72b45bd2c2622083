#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// "RELATORIO MOVIMENTO X": a period's invoiced sales, cancellations, ICMS by rate, cash entries
// and withdrawals, NFC-e not yet authorised and receivables by method, as 42-43 column roll lines.
// Empty filters are left out; dates "dd/mm/yyyy".
QStringList RelatorioMovimentoX(const QString& empresa, const QString& inicio, const QString& fim,
                                const QString& operador, const QString& maquina, const QDateTime& agora);

// "RELATORIO GERAL": the period's gross and net values, discounts, surcharges, cancellations,
// receipts, withdrawals, opening float and the totals per payment form, as 40-42 column roll
// lines. Period "dd/mm/yyyy hh:mm"; `comHora` compares the cash rows' date with the date-times.
QStringList RelatorioGeralCaixa(const QString& empresa, const QString& operador, const QString& maquina,
                                const QString& inicio, const QString& fim, bool comHora,
                                const QDateTime& agora);
