#pragma once

#include "receipts/bobina_texto.h"

#include <QByteArray>
#include <QDateTime>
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

// The service voucher of a service order (42 columns, a text page on the raw model): the shop,
// the customer's registry lines, the items with their unit price and total (cancelled ones left
// out), the delivery date, the discount and the amount to pay, the ironing area and the notice.
struct ComprovanteServico
{
    struct Item
    {
        QString qtde, detalhada;
        double preco = 0, total = 0;
    };
    QString numero, empresaNome, empresaDados, telefone;
    QString cliente, clienteNome, clienteFantasia, cpf, cgc, foneResidencial, foneComercial;
    bool clienteEncontrado = false;
    QList<Item> itens;
    QString entrega, observacao;
    double desconto = 0, total = 0;
};
QStringList LinhasComprovanteServico(const ComprovanteServico& c, const ContextoNota& ctx);
