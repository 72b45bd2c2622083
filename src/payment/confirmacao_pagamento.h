#pragma once

#include <QString>

// The decisions of the payment's confirmation that need no window.

// The sale number: from the number the cash desk shows (its first two letters its prefix) and
// whether the sale-number panel is shown; a new one ("VN" counter) where the rule asks for it.
QString DecidirNumeroVenda(const QString& numeroMostrado, bool numeroVisivel, const QString& empresa);

// The credit test of a row paid in a form that uses the customer's limit.
enum class Credito {
    Livre,          // within the limit, or not tested
    PedirLiberacao, // above the available credit: a supervisor may release it
    Estourado,      // above the limit plus the allowed percentage: no release
};
struct TesteCredito
{
    double limite = 0;     // L
    double disponivel = 0; // D
    double percentual = 0; // PerLiberacaoLimiteCredito
    double valor = 0;      // the row's amount
    bool formaDebitaLimite = false;
    bool aVistaHoje = false; // a single payment dated today of a form without days
    bool clientePadrao = false;
};
Credito TestarCredito(const TesteCredito& t);

// The payment-form checks against the items' price types (`formapag` columns avista, promocao,
// revenda, promocaorevenda) and, with the machine option "PagamentoPrecoPercentual", against the
// form the items were priced by: the refusal's text after the user's name, empty when allowed.
QString FormaRecusadaPorPreco(const QString& forma, const QString& empresa);

// A total discount against the limit M (percent, 0: none): true when within, so no release.
bool DescontoDentroDoLimite(double maximo, double concedidoItens, double percentual, double desconto,
                            double devido);

// Spreads a discount of the checkout record over this machine's items (their `vldesconto`, in
// proportion to their totals) and sets the record's discount back to 0.
void RatearDescontoTotal(double desconto);
// Removes every discount of the items and the payment choices of the record (BtLimpa).
void LimparDescontosCheckout();

// This machine's payment settings (columns of `configgrl<maq>`).
struct ConfiguracaoPagamento
{
    QString formaPagamentoDias, formaPagamentoSenha, formaPagamentoPessoaFisica, pagamentoExcecao;
    QString caixaForma[3];
    QString clientePadrao; // CaixaCliente
    QString tipoTef;
    QString caixaPapel;
    QString caixaPapelOrdemServico; // the receipt of a captured service order
    // The custom print form registered for the `caixaPapel` layout (`impressaotipo`), if any.
    QString formularioCaixaPapel;
    QString descricaoObservacao; // descricaoobjpagtocaixa
    double perLiberacaoLimiteCredito = 0;
};
ConfiguracaoPagamento LerConfiguracaoPagamento();
