#pragma once

#include "receipts/bobina_texto.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The small documents around the cash desk: the change receipt, the credit voucher and the
// customer's acknowledgement of debt.

// The change receipt's lines (46 columns, SO before the date and amount lines).
QList<QByteArray> LinhasTroco(const ContextoNota& ctx, const QString& valor);

// The credit voucher as raw lines (48 columns, the shop's name in double width) for the
// printers outside the thermal list, and as the 31-column page for the thermal models.
struct ValeCaixa
{
    QString numeroVenda, operador;
    double valor = 0;
    int linhasTopo = 1, linhasRodape = 1;
};
QList<QByteArray> LinhasContraVale48(const ContextoNota& ctx, const ValeCaixa& v);
QStringList LinhasContraVale31(const ContextoNota& ctx, const ValeCaixa& v);
// True when the layout is one of the thermal models printed as a text page.
bool LayoutTermicoCaixa(const QString& layout);

// Records the voucher in `caixa` ("CONTRA VALE", document sale number + "-F00") with its log
// row, in one unit of work. False when the server refused it (nothing is written then).
struct LancamentoContraVale
{
    QString empresa, cliente, maquina, numeroDocumento, numeroVenda, vendedor, operador;
    double valor = 0;
    QDateTime momento;
};
bool GravarContraVale(const LancamentoContraVale& l);

// The acknowledgement of debt appended to the sale's text page ("Termo de reconhecimento de
// dívida"), and the one printed at once on the MP-20 MI roll.
QStringList LinhasReconhecimentoDivida(const QString& numero, const QString& cliente, const QString& codigo,
                                       const QString& atividade, const ContextoNota& ctx);
QList<QByteArray> LinhasReconhecimentoDividaMI(const QString& numero, const QString& cliente,
                                               const QString& vencimento, double valor,
                                               const QString& creditoRestante, const QString& codigo,
                                               const QString& atividade);
