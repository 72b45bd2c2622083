#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// How one document is paid: the four instalment plans the payment-plan screen builds with F7
// and their posting with F8 as receivables or payables and cash rows. No window: the screen
// fills the inputs from its controls, shows the message and focuses the control named.

// One row of the plan, as the work table holds it.
struct ParcelaPlano
{
    QString cliente;
    QDate vencimento;
    double valor = 0;     // the instalment's amount (valorprevisto)
    QDate pagamento;      // paid on, when paid
    double valorReal = 0; // the amount paid
    QString forma;
    QString documento;
    QString conciliado = QStringLiteral("NÃO");
    QString clienteConta;
    QString numeroDocumento;
    QString historico;
    QString custoPrincipal;
    QString custoSecundario;
    QString nf;
    double taxaCartao = 0;
};

// A payment method: its card administration fee in percent and the days until credited.
struct FormaPlano
{
    double administracao = 0;
    int dias = 0;
};

// Which tab the plan is built on.
enum class AbaPlano { Vista, PreDatado, Cartao, ContaCliente };

// The inputs of the four plans, as the screen's fields hold them.
struct EntradaPlano
{
    QString numero, cliente, nf;
    QString principal, secundario, conta;
    double total = 0;
    QDate hoje;
    // "F2 - A Vista"
    QString forma, chequeBanco;
    // "F3 - A Prazo"
    QDate dataEntrada;
    double entrada = 0;
    QString formaEntrada;
    QDate dataContagem;
    int qtdeParcelas = 0;
    int frequencia = 0;
    bool incrementarMes = false;
    QStringList dias; // P1 .. P7 as typed
    QString juros;    // percent a month, as typed
    QString formaParcela;
    // "F4 - Cartão a Vista / Pré-Datado"
    QDate dataEntradaCartao;
    double entradaCartao = 0;
    QString cartaoPreEntrada, nomeCartao, numeroCartao;
    QDate dataContagemCartao;
    QStringList diasCartao; // CartaoP1 .. CartaoP6
    // "F5 - Conta Cliente"
    QString formaCc;
    QHash<QString, FormaPlano> formas; // by description
};

// A plan, or the message that stopped it (beginning with a comma: the user's nickname goes in
// front) with the field to focus. `parcelas` keeps the rows built before a stop.
struct PlanoMontado
{
    std::vector<ParcelaPlano> parcelas;
    QString mensagem;
    QString controle;
    // A warning that let the plan go on (a card not among the payment methods: no fee taken).
    QString aviso;
    bool ok() const { return mensagem.isEmpty(); }
};

PlanoMontado PagamentoAVista(const EntradaPlano& e);
PlanoMontado PagamentoPreDatado(const EntradaPlano& e);
PlanoMontado PagamentoCartaoPre(const EntradaPlano& e);
PlanoMontado PagamentoContaCliente(const EntradaPlano& e);
PlanoMontado MontarPlano(AbaPlano aba, const EntradaPlano& e);

// The posting of a plan.
struct LancamentoPlano
{
    bool receber = true; // receivables mode; payables otherwise
    AbaPlano aba = AbaPlano::Vista;
    QString empresa;           // the company passed
    QString empresaForcada;    // the override (empty from every caller today)
    QString empresaCabecalho;  // the header's company
    QString numero;            // the document number
    QString tipoCabecalho;     // the header's Tipo
    double totalDocumento = 0; // the header's TOTAL
    double descontoTotal = 0;  // the header's DESCONTOTOTAL
    QDate dataEmissao;
    QString maquina; // written on recpag
    QString caixa;   // this workstation's machine code, on caixa
    QString vendedor;
    QString operador;
    double saldoContaCliente = 0; // the balance shown on the customer-account tab
    QHash<QString, FormaPlano> formas;
    std::vector<ParcelaPlano> parcelas;
    // Receivables: the customer's usual payment method becomes the last row's.
    bool atualizarFormaCliente = false;
    // Asked when the plan passes the customer's available credit: true when a supervisor
    // releases it (the message has been shown by then).
    std::function<bool(const QString& mensagem, const QString& detalhe)> liberarLimite;
};

struct ResultadoLancamento
{
    bool lancado = false;
    QString mensagem;
    QString coluna; // the work-table column to select, when a row was refused
    int linha = -1;
    QString tipo = QStringLiteral("OK"); // the message box's kind: a supplier not found is an error
};

// The values of a document's header the plan is laid out on.
struct CabecalhoPlano
{
    double total = 0, desconto = 0;
    QString tipo, nf;
    QDate data;
};

// Posts the plan on `rede` as one unit of work: every receivable or payable with its cash row
// and card fee, or nothing. The customer's row and open receivables are locked while the
// credit limit is checked, so two workstations posting for one customer take turns.
ResultadoLancamento LancarPlano(Connection& rede, const LancamentoPlano& l);

// The customer's credit still available: the limit less its open receivables, read on `rede`
// (locking them inside a unit of work). `limite` gets the limit; no limit gives 0 and false.
bool CreditoDisponivel(Connection& rede, const QString& cliente, double& limite, double& disponivel,
                       bool bloquear);

// A discount typed on the payment screen of a sale, service order or order ("VN", "OS", "PD",
// "PP") whose share of the document, with the items' own discounts, passes the shop's maximum
// (`maximo` > 0, the larger of the shop's and the user's) asks a supervisor's release after
// the message; false when it was refused, and the discount must not be applied.
bool LiberarDescontoPagamento(const QString& numero, const QString& cliente, double desconto,
                              double descontoItens, double totalCabecalho, double maximo);

// The columns of the plan grid, in its order.
enum class ColunaPlano {
    Cliente,
    Vencimento,
    Valor,
    Pagamento,
    ValorReal,
    Forma,
    Documento, // kept off the grid's view
    Conciliado,
    ClienteConta,
    NumeroDocumento,
    CustoPrincipal,
    CustoSecundario
};
inline constexpr int QuantasColunasPlano = 12;
// The text a plan grid cell shows.
QString TextoCelulaPlano(const ParcelaPlano& p, ColunaPlano coluna);
// A text typed into a cell of a row: the customer and the cost centres are filled by F3 and
// the builders, so typing there changes nothing; a payment date sets the amount paid (a blank
// one clears both); the method and the reconciliation are upper-cased; the account is only
// chosen by F3. Returns the refusal to show (empty when the row took the text or ignored it).
QString DigitarCelulaPlano(ParcelaPlano& p, ColunaPlano coluna, const QString& texto);
// The checks of a row before it is kept, in order; the refusal to show (empty: kept, maybe
// completed: a cash row due by today is paid, a card method's fee, the method's linked account)
// and the column to select. `taxaCartao` says the shop posts card fees.
QString ChecarParcelaPlano(Connection& rede, ParcelaPlano& p, const QDate& hoje, bool taxaCartao,
                           const QHash<QString, FormaPlano>& formas, ColunaPlano& coluna);
// What a kept row takes besides its checks: a cash row due by today is paid, a card method's
// fee, the method's linked account. The rows a plan lays out take it as a typed row does.
void CompletarParcelaPlano(Connection& rede, ParcelaPlano& p, const QDate& hoje, bool taxaCartao,
                           const QHash<QString, FormaPlano>& formas);

// With the shop's "mudadiautil" on, a row due on a Sunday or a Saturday asks to move to the
// Monday; true when it was moved.
bool VencimentoDiaUtil(ParcelaPlano& p);
// "Realizar": the row paid on its due date with a discount in percent. Refused (the message's
// text, beginning with a comma) while the plan is empty.
QString PagarParcelaComDesconto(std::vector<ParcelaPlano>& plano, int linha, double percentual);
