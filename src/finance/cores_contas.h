#pragma once

#include <QColor>
#include <QDate>
#include <QString>

// The colours of a row of the payables and receivables list, decided from the row's own fields
// and the marks in memory (no query per row). An invalid colour leaves the grid's own.
struct LinhaConta
{
    QString tipo; // the row's kind
    QDate vencimento;
    bool pago = false; // the payment date is filled
    double valorReal = 0;
    bool marcado = false; // in the marks list
};
struct CoresLinha
{
    QColor fundo, texto;
};
CoresLinha CoresLinhaConta(const LinhaConta& linha, const QString& tipoTela, const QDate& hoje,
                           bool marcasVazias, bool historico);
