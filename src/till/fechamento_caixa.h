#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// The operator's closing of a shift (`apurado` with its lines per group in `apuradodet`), its
// confirmation and the supervisor's supervision.

struct PedidoFechamento
{
    QDate data;
    QString caixa;
    QDateTime inicio; // to the minute
    QDateTime fim;    // to the minute; entries up to its 59th second count
    QString operador;
    bool resumido = false; // merge cash in, cash out and the opening into their payment form
};

enum class ResultadoFechamento { Feito, PeriodoFechado, SemLancamentos };

// The group a `caixa` row of the shift goes to.
QString ChaveFechamento(const QString& formaPagamento, const QString& vendedor, bool resumido);

// The shift suggested for the operator's next closing (first and last entry after his latest
// closed shift of that date and till); nothing when there are no entries.
std::optional<std::pair<QDateTime, QDateTime>> SugerirTurno(const QDate& data, const QString& caixa,
                                                            const QString& operador);

// Builds (or rebuilds, while unconfirmed) the closing of the shift in one unit of work and tells
// the user when a confirmed closing overlaps it or the shift has no entries. `progresso`, when
// given, is told after each of the shift's entries is grouped: how many so far, of how many.
ResultadoFechamento FecharCaixaOperador(const PedidoFechamento& pedido,
                                        const std::function<void(int feitas, int total)>& progresso = {});

// A line's difference: system minus counted, in absolute values for a cash-out group; worked in
// whole cents.
double DiferencaLinha(const QString& forma, double valorSistema, double valorOperadora);
// A closing's difference when it is confirmed or supervised.
double DiferencaFechamento(double saldoSistema, double saldoOperadora);

// Whether a change of a closing is allowed; when not, the user is told why.
bool PodeAlterarFechamento(const QString& fechamento, const QString& supervisao, bool modoOperador);
// The same for the closing as stored now (recno of `apurado`).
bool PodeAlterarFechamentoGravado(const QString& recno, bool modoOperador);

// The changes of a stored closing (recno of `apurado`) check its state under the row's lock, in
// the unit of work that writes: one confirmed or supervised meanwhile at another till is refused
// as PodeAlterarFechamento refuses it, with the user told. Each returns whether it was written.
// The operator confirms the closing: each line's difference, then the closing's difference and
// moment.
// Without `linhas` the closing alone (its lines keep their differences).
bool ConfirmarFechamento(const QString& recno, bool modoOperador = true, bool linhas = true);
// The supervisor supervises the closing.
bool SupervisionarFechamento(const QString& recno);

// The review's filter condition (empty fields left out; typed texts escaped).
QString CondicaoFiltroFechamentos(const QString& empresa, const QString& data, const QString& operador,
                                  const QString& caixa);
// The movement editor's filter condition.
QString CondicaoFiltroMovimento(const QString& empresa, const QString& documento, const QString& data,
                                const QString& forma, const QString& operador, const QString& caixa);

// The closing's roll printout (recno of `apurado`), in the order printed.
QStringList ImpressaoFechamento(const QString& recno, const QString& nomeEmpresa, const QDateTime& agora);

// The mother till: every closing of the period consolidated per company and in "TOTAL", in one
// unit of work; supervised consolidations are kept, "TOTAL" rows are rebuilt.
void ConsolidarCaixaMae(const QDateTime& inicio, const QDateTime& fim);
// Supervises a consolidated closing (recno of `apuradomae`); refused, with the user told, while a
// line has no counted value or when it was supervised already. Returns the form of the first
// line not counted, or empty.
QString SupervisionarCaixaMae(const QString& recno, bool& feito);

// The shift a review row stands for: an operator closing, or a consolidated one (`mae`), whose
// company "TOTAL" stands for every company.
struct TurnoRevisao
{
    QString empresa;
    QString operador;
    QString caixa;
    QDateTime inicio;
    QDateTime fim;
    bool mae = false;
};

// The condition on `caixa` of the entries behind the row.
QString CondicaoTurnoRevisao(const TurnoRevisao& turno);
// The review's lists of the entries behind the row, each ordered by value.
enum class ListaEntradas { Retiradas, Entradas, Trocas, FormaPagamento };
QString SqlEntradasRevisao(ListaEntradas lista, const TurnoRevisao& turno, const QString& forma = {});
// The balance by payment form of the row's entries (tagged ones under their payment form) in a
// work table of the shop's database, on its connection; returns the table to list, dropped by
// DescartarSaldoPorForma.
QString CriarSaldoPorForma(const TurnoRevisao& turno);
void DescartarSaldoPorForma(const QString& tabela);

// The review's changes of a stored closing (recno of `apurado`, or of `apuradomae` with `mae`),
// refused with the user told as PodeAlterarFechamento refuses them (a consolidated closing once
// supervised). Each returns whether it was written.
bool PodeAlterarRevisao(const QString& recno, bool modoOperador, bool mae);
// The counted amount of a line (recno of `apuradodet` / `apuradomaedet`) and its difference.
bool GravarContadoLinha(const QString& recnoFechamento, const QString& recnoLinha, const QString& contado,
                        bool modoOperador, bool mae);
// Deletes a line of the closing.
bool ExcluirLinhaFechamento(const QString& recnoFechamento, const QString& recnoLinha, bool modoOperador,
                            bool mae);
// The counted balance and the supervisor's note of the closing.
bool GravarResumoFechamento(const QString& recno, double saldoOperadora, const QString& observacao,
                            bool modoOperador, bool mae);
// The review's list sorted by a column of its grid (the filter condition, when one is set).
QString SqlOrdenarFechamentos(const QString& condicao, const QString& coluna, bool mae);
