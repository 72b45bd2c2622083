#pragma once

#include <QDate>
#include <QString>
#include <array>

// The payment-method rules of the counter (the customer's credit limit, the methods allowed for
// the price types and products of the sale) and the prepayment of a counter quote.

// Where a payment on credit stands against the customer's limit.
enum class SituacaoCredito {
    Livre,         // within the available credit
    PedeLiberacao, // beyond it: a supervisor may release it
    Estourado,     // beyond what even a release may allow (the percentage of the limit)
};
// `percentual` is the machine's `PerLiberacaoLimiteCredito`: with it above 0 a payment beyond the
// available credit plus that share of the limit is refused outright, and one within that share
// still needs the release.
SituacaoCredito AvaliarCredito(double disponivel, double limite, double percentual, double valor);

// One payment form of the pre-sale, as the credit check sees it.
struct PagamentoCredito
{
    QString cliente;
    QString forma;
    double valor = 0;
    QDate primeiraData;
    int parcelas = 1;
    QDate hoje;
};
// `LiberaCredito`: with option "balcaosenhalimite" and a customer with a limit, a method that uses
// up the customer's credit is checked against the available credit; a release is asked when it is
// over. False (after its message) when the form may not go on.
// `liberado` (when given) is set when a supervisor released a payment beyond the credit.
bool LiberaCredito(const PagamentoCredito& pagamento, double percentual, bool* liberado = nullptr);

// `PermiteForma`: the method's price-type permissions and, with "PagamentoPrecoPercentual", the
// one method the products carry. Empty when allowed, else the refusal after the user's name.
QString PermiteForma(const QString& forma, bool formasRestritas, bool precoPercentual);

// The prepayment of a counter quote: the instalments of this machine's work table go to the
// receivables (the open ones, and those paid at once with "EnviarPagamentosAvista") and each
// payment form of the pre-sale row to the cash register, in one unit of work. The customer's open
// receivables are locked while the credit that the open instalments use up is checked again, so
// two counters cannot both spend the same credit; `liberado` when a supervisor released the limit.
struct Prepagamento
{
    QString numero; // the quote's number
    QString cliente;
    QString vendedor;
    QString empresa;
    QString numeroCaixa;
    double devido = 0; // the counter total less the returns credit
    bool avistaParaReceber = false;
    bool liberado = false;
    double percentualLiberacao = 0;
    std::array<QString, 3> formas; // forms 2 to 4
};
// False (after its message, nothing written) when the credit no longer allows it.
bool LancarPagamento(const Prepagamento& prepagamento);
