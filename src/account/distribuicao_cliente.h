#pragma once

#include "account/baixa_cliente.h"

#include <QStringList>

// The renegotiation of the customer account: open receivables replaced by a plan of
// instalments, some paid on the spot. The plan is written in one unit of work: the new
// instalments, the old entry deleted (one entry) or the marked entries settled (several), the
// card fees and cash rows of what is paid, the log.

struct ParcelaDistribuida
{
    QDate vencimento;
    double previsto = 0;
    QDate pagamento; // valid: paid on the spot
    double pago = 0;
    QString forma, referencia, conta, documento;
    QString tipoLancamento = "NORMAL";
    double taxaCartao = 0;
};

// The checks before a row is kept, in the order the grid runs them; empty when it may be kept.
// `campo` names the column the cursor goes to.
struct RecusaParcela
{
    QString mensagem, campo;
    bool vazia() const { return mensagem.isEmpty(); }
};
RecusaParcela ChecarParcela(Connection& conexao, ParcelaDistribuida& p, const QDate& hoje);

// What typing into a plan row told the user (empty: nothing), with its title and kind.
struct AvisoParcela
{
    QString mensagem, titulo, tipo;
    bool vazio() const { return mensagem.isEmpty(); }
};
// A payment date typed: blank clears the date and the amount paid; a text that is no date, or a
// date after today, is refused and the date cleared; a date set brings the planned amount into an
// amount paid of zero. Dates as dd/mm/yyyy or dd/mm/yy.
AvisoParcela DigitarDataPagamento(ParcelaDistribuida& p, const QString& texto, const QDate& hoje);
// An amount paid typed: above zero it dates an undated payment today, zero or less clears the
// date; above the planned amount the change is told (the grid then brings it down to the plan).
AvisoParcela DigitarValorPago(ParcelaDistribuida& p, double valor, const QDate& hoje);

// The entry type of the rows a split wrote, as the split has always written it.
inline const QString TipoParcelaDividida = QStringLiteral("Normal");

// A kept row whose form splits into card instalments (qtdediv above 1) becomes one row per
// term p1..p6 above zero, each due and paid on due date + term, with its share of the amount and
// of the fee. Other rows come back as they are.
std::vector<ParcelaDistribuida> DividirParcelaCartao(const ParcelaDistribuida& p,
                                                     const FormaPagamentoConta& forma);

// What is left to distribute: the amount less each row's amount paid (or planned when unpaid),
// never below zero, to the cent.
double ValorRestante(double valorAtual, const std::vector<ParcelaDistribuida>& parcelas);

struct DistribuicaoCliente
{
    ContextoConta contexto;
    // One entry: its recno alone. Several: the marked recnos in marking order.
    QStringList marcados;
    bool varias = false;
    double valorAtual = 0; // the amount to distribute
    double multa = 0, juros = 0;
    int diasCarencia = 0; // the customer's `diasjuros`: the old entries are settled as they were counted
    bool manterDataDocumento = false;
    std::vector<ParcelaDistribuida> parcelas;
};

struct ResultadoDistribuicao
{
    QString recusa;
    double totalPago = 0;
    bool prorrogacao = false; // an instalment was left unpaid
    std::vector<LinhaRecibo> recibo;
    std::vector<LinhaRecibo> reciboProrrogacao;
};

// The plan while the panel is open: this machine's work table temppagar<machine> of the scratch
// database. Writing replaces its rows by the plan's, in one unit of work; reading gives them back
// in the order written.
void GravarPlanoDistribuicao(Connection& tmp, const QString& maquina,
                             const std::vector<ParcelaDistribuida>& parcelas);
std::vector<ParcelaDistribuida> LerPlanoDistribuicao(Connection& tmp, const QString& maquina);

// The amount to distribute of several marked entries: each entry's amount due today.
double ValorAtualizadoMarcados(Connection& conexao, const QStringList& marcados, const QDate& hoje,
                               double multa, double juros, int diasCarencia);

ResultadoDistribuicao ExecutarDistribuicao(Connection& conexao, const DistribuicaoCliente& d);
