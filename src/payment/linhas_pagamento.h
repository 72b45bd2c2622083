#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// The arithmetic of the payment screen: the totals of the sale, how the four rows balance each
// other, and how the rows become the sale's payment lines (`temppagar<maq>`), with the change.

// What a payment line reads of its form (`formapag` by description, the company's row first).
struct DadosFormaPagamento
{
    bool existe = false;
    QString conta; // ClienteConta
    int dias = 0;
    double administracao = 0;           // the card administrator's rate, in percent
    std::array<double, 12> acrescimo{}; // per01..per12: surcharge for 1..12 instalments
};
DadosFormaPagamento LerDadosFormaPagamento(const QString& forma, const QString& empresa);
using FonteFormaPagamento = std::function<DadosFormaPagamento(const QString& forma)>;

// One of the rows 2 to 4 as the screen holds it.
struct LinhaTelaPagamento
{
    double valor = 0;
    QString forma;       // the combo's text
    QString inicio;      // Contagem: the first due date, "dd/mm/yyyy"
    QString parcelas;    // Parcelas
    QString autorizacao; // the card authorisation code of a visible button; empty otherwise
};

struct PagamentoTela
{
    double totalItens = 0; // T
    double devolvido = 0;  // R
    double desconto = 0;   // DESCONTO of the checkout record
    double dinheiro = 0;   // PAGAMENTO1
    std::array<LinhaTelaPagamento, 3> linhas;
    QStringList dias; // P1..P10 when shown (row 2 in the day-list mode); empty otherwise
    QString doc, banco, agencia, numeroCartao;
    QString contaVenda;                    // VendaContaCliente
    std::array<QString, 7> parcelasConfig; // parcela1..parcela7 of the global configuration
    QDate hoje;
};

struct LinhaPagamento
{
    QDate vencimento;
    double previsto = 0;
    std::optional<QDate> pagamento; // set only for a line paid now
    double real = 0;
    QString forma, documento, conta, numeroDocumento, historico;
    std::optional<double> taxa; // the cash line leaves it empty
    double original = 0;
    bool pagoAgora() const { return pagamento.has_value(); }
};

struct LinhasPagamento
{
    QList<LinhaPagamento> linhas;
    double troco = 0; // the change given back, 0 without
};

// The items total and the returned total of this machine's checkout items.
struct TotaisPagamento
{
    double itens = 0;
    double devolvido = 0;
};
TotaisPagamento SomaPagamento();

// The days from the first due date to instalment `i` (from 1), row 2 or rows 3 and 4.
int DiasParcela(int i, bool segundaLinha, const std::array<QString, 7>& parcelas);

// Leaving the amount field `campo` (1 to 4): the row after it absorbs the difference.
void RebalancearPagamento(int campo, std::array<double, 4>& p, double totalItens, double desconto,
                          double devolvido);

// The row (2 to 4) whose amount is above 0 and whose count of instalments is below 1; 0 when
// every row is fine. Both the preview and the confirmation refuse such a row before the lines
// are built (the count divides the amount).
int LinhaSemParcelas(const PagamentoTela& tela);

// The payment lines of the rows, in the order the posting reads them. The rows must have passed
// LinhaSemParcelas.
LinhasPagamento MontarLinhasPagamento(const PagamentoTela& tela, const FonteFormaPagamento& formas);

// Replaces this machine's payment lines (`temppagar<maq>`, scratch database) in one unit.
void GravarLinhasPagamento(const QList<LinhaPagamento>& linhas);
