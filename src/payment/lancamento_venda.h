#pragma once

#include "payment/linhas_pagamento.h"

#include "documents/plano_pagamento.h"

#include <QHash>
#include <QString>
#include <array>
#include <optional>

// The posting of a paid checkout sale: header, items with their stock, serial, grid and batch
// moves, inter-company transfers, receivables, cash-desk entries, the change, the removal of the
// captured pre-sale, raw materials and the closing of a captured service order. All of it is one
// unit of work on the shared database: it all stays, or none of it does. The receipt and the
// drawer are the caller's, after the commit.
struct PedidoLancamentoVenda
{
    QString numero;  // N, decided by the confirmation
    QString empresa; // E
    QString cliente, vendedor;
    QString origem;          // the sale number the cash desk shows (O): "PV", "OR", "OS", "VN", "OP"...
    QString numeroBalcao;    // the counter-sale number of the checkout items
    QString numeroCapturado; // the captured quote or service order
    bool capturandoOs = false;
    bool farmaciaVisivel = false;
    bool numeroVendaVisivel = false;
    bool pagamentoDetalhado = false; // CkPagamentoDetalhado
    bool lancarAutomatico = false;
    bool enviarPagamentosAvista = false;
    bool comissaoProduto = false;
    bool envelopeObriga = false;
    bool tefNaVenda = false; // TipoTef with the NFC-e or SAT after the sale
    QString pagamentoExcecao;
    double dinheiro = 0;             // PAGAMENTO1
    std::array<QString, 3> formas;   // rows 2..4
    std::array<double, 3> valores{}; // rows 2..4
    double desconto = 0;             // DESCONTO of the checkout record
    double troco = 0;                // the change of the payment lines
    double valeTroca = 0;            // the credit voucher
    QString envelope;                // ObservaBalcao
    QString observacaoCupom;         // the receipt's observation (ObservacaoCupom)
    QString natureza;                // CaixaCfopNfcecab
    QString custoPrincipal, custoSecundario, cartaoPrincipal;
    QList<LinhaPagamento> linhas; // the payment lines as built
    // A credit voucher: only the items sold (type "C") make a sale to write; goods taken back with
    // nothing bought leave no sale, only their return and the voucher.
    bool soItensVendidos = false;
    // The detailed payment, laid out on the payment-plan screen before the unit opens (no row is
    // held while the user works there) and posted inside it after the header; empty when the
    // user left that screen without sending the plan, and then nothing is posted.
    std::optional<LancamentoPlano> planoDetalhado;
};

// The header the sale will be written with, as the payment-plan screen shows it beforehand.
CabecalhoPlano CabecalhoVendaCaixa(const PedidoLancamentoVenda& pedido);

struct ResultadoVendaCaixa
{
    bool ok = false;
    QString numero; // S after the posting (a captured service order's number replaces N)
    QString erro;   // why nothing was posted
    // Nothing was posted because the loyalty bonus does not cover row 2's amount: the cashier
    // changes that row's form.
    bool bonusRecusado = false;
    // The items total and the goods taken back that the sale counts (less a credit voucher).
    double totalItens = 0, devolvido = 0;
    // The sale had items: its header and items were written (unless a captured order or a
    // production order holds them) and its receipt follows.
    bool comItens = false;
};

ResultadoVendaCaixa LancarVendaCaixa(const PedidoLancamentoVenda& pedido);

// The document number a payment line's receivable carries: the card transaction's NSU (`teftemp`,
// by the line's form) where the machine charged the sale's cards through its TEF, else the number
// typed on the line (a card's authorisation, a cheque's number).
QString DocumentoLinhaPagamento(const LinhaPagamento& linha, bool tefNaVenda);
// The same number for each form of the sale's payment (the first line's of the form), keyed by
// the form in capitals; forms without one are left out. The till's row of each form keeps it
// (`AutorizacaoCartao`), for the sale's NFC-e where the machine's options kept that payment out
// of the receivables and only the till's rows hold it.
QHash<QString, QString> AutorizacoesCartaoVenda(const QList<LinhaPagamento>& linhas, bool tefNaVenda);

// The reset of this machine's checkout after a paid sale: record, items and the grid quantities
// of unposted items.
void LimparCheckoutPago(const QString& empresa);
// Leaving without paying: only the payment fields of the record.
void LimparPagamentoCheckout();
// The amounts (cash first) and forms of payment typed on the payment screen, into the record's
// payment slots, where the receipt prints them from and the card payment reads the cards to pass.
void GravarPagamentosCheckout(const double valores[4], const QString formas[3]);
