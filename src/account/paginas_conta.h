#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// What the account's pages list for a customer (the last payments, contacts, credit movements,
// loyalty bonuses, pets), the balances panel, the rates shown, the projection of the fine and
// the commercial address kept from the signature page.

// The paid list: the last 50 payments with a value, newest first; ordered by a column of the grid
// it is every payment, ascending. The "Status" column (`situacao`) cannot order it: nullopt.
std::optional<ResultSet> PagamentosCliente(Connection& conexao, const QString& fantasia,
                                           const QString& coluna = {});
// "Ótimo   = " and the days paid early, "Pontual = 0000", "Atraso  = " and the days late.
QString SituacaoPagamento(const QDate& pagamento, const QDate& vencimento);

ResultSet ContatosCliente(Connection& conexao, const QString& fantasia);
// At most 100 credit movements, newest first; and the customer's credit balance.
ResultSet CreditosCliente(Connection& conexao, const QString& fantasia);
double SaldoCreditosCliente(Connection& conexao, const QString& fantasia);

// The loyalty bonuses still available (valorutilizado < valorbonus) or used (valorutilizado > 0),
// and the amount each tab shows: the bonus left, the bonus used.
ResultSet BonusCliente(Connection& conexao, const QString& fantasia, bool usados);
double TotalBonusCliente(Connection& conexao, const QString& fantasia, bool usados);

// The pets by name: the grid's seven columns, then the picture's bytes (`foto`).
ResultSet AnimaisCliente(Connection& conexao, const QString& idCliente);

struct EnderecoComercial
{
    QString endereco, complemento, cep, cidade, bairro;
};
void GravarEnderecoComercial(Connection& conexao, const QString& recno, const EnderecoComercial& e);

// The rates the percentage boxes show after an analysis: the customer's own fine when above 0; at
// 0 the shop's default when the box shows 0, else what the box shows; negative, 0. The interest:
// the customer's when above 0; at 0 the default; negative, 0.
double MultaDaConta(double multaCliente, double multaNaTela, double padrao);
double JurosDaConta(double jurosCliente, double padrao);

// The balances panel from the limit and the two totals: the corrected total, the available credit
// (limit less the corrected total to the cent) and whether the open total is over a positive limit.
struct SaldosConta
{
    double aberto = 0, corrigido = 0, disponivel = 0;
    bool estourado = false;
};
SaldosConta CalcularSaldosConta(double limite, double aberto, double corrigido);

// "Projetar multa": each listed entry's amount with the fine (and, overdue, the daily interest);
// the fine is added to entries not yet due as well, the grace days not considered.
double ValorProjetado(double valor, const QDate& vencimento, const QDate& hoje, double multa, double juros);
// Writes the projection into the listed open entries (`recnos`) in one unit of work, with the
// operator and the time; the rows changed.
int ProjetarMulta(Connection& conexao, const QStringList& recnos, const QDate& hoje, double multa,
                  double juros, const QString& operador, const QDateTime& agora);
