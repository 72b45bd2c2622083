#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// Cash in, the opening balance and cash out: the rows they leave in `caixa` under the tag
// scheme every closing and cash report reads back ("( + ) " and "( - ) " with the purpose,
// " CAIXA INICIAL" with a leading blank; the payment form in `Vendedor`).

inline const QString ClienteCaixa = QStringLiteral("Pramvex Plus");
inline const QString TagSaldoInicial = QStringLiteral(" CAIXA INICIAL");

// What the operator typed in the cash-in or cash-out window.
struct LancamentoCaixa
{
    QString caixa;      // till number (the machine code unless changed)
    QString valor;      // amount text, decimal comma
    QString forma;      // payment form
    QString finalidade; // purpose
};

// The field a refused cash in or cash out names: the window puts the cursor back on it.
enum class CampoLancamento { Nenhum, Valor, Forma, Finalidade };

// The payment form a `caixa` row counts under: the tagged rows' `Vendedor`, "$TROCA$" for a
// goods exchange, "DINHEIRO" for the opening balance, a sale's own form otherwise.
QString FormaDaLinhaCaixa(const QString& formaPagamento, const QString& vendedor);

// A `Documento` for a new row: the moment, the machine code and a sequence, in 20 characters,
// never one already stored for the company.
QString DocumentoCaixa(const QString& empresa, const QDateTime& momento);

// Writes the cash-in row (or, with `abertura`, the opening-balance row) for the current user and
// company. Returns false, with the user told why, when the typed amount, form or purpose is
// refused or the user did not confirm; `perguntar` false records it without any question or
// check (the opening that the operator declined to type). `campo`, when given, gets the field the
// refusal names (the amount when the question was declined).
bool EfetivarEntradaCaixa(const LancamentoCaixa& lancamento, bool abertura, bool perguntar = true,
                          CampoLancamento* campo = nullptr);

// The day's balance of one payment form on the operator's till (rows without a till count too).
double SaldoFormaCaixa(const QString& caixa, const QString& forma);

// What a confirmed cash out wrote.
struct RetiradaFeita
{
    bool gravada = false;
    QString docSaida; // the two financial documents of a "SANGRIA"
    QString docEntrada;
    CampoLancamento recusado = CampoLancamento::Nenhum; // the field a refusal names
};
// Writes the cash-out row (and, for a purpose holding "SANGRIA", its two financial entries, all in
// one unit of work) after the checks and the confirmation. An amount of 0 or less writes nothing.
// `antesDeGravar` runs once confirmed, before anything is written (the receipt prints first).
RetiradaFeita EfetivarRetiradaCaixa(const LancamentoCaixa& lancamento,
                                    const std::function<void()>& antesDeGravar = {});

// The condition of the payment forms a cash in may take ("TROCA" and the withdrawals' forms
// left out); the cash-out list shows them all.
QString CondicaoFormasEntrada();
// Whether the form is one of the shop's payment forms (for a cash in, one it may take). When not,
// the user is told and false returned.
bool FormaPagamentoCadastrada(const QString& forma, bool entrada);

// The withdrawal receipt, 52 columns, in the order printed.
QStringList ComprovanteRetirada(const QString& nomeEmpresa, const LancamentoCaixa& lancamento,
                                const QDateTime& momento);
// Does this edition and these options print the receipt of a cash in (or opening) / a cash out.
bool ImprimeComprovanteEntrada();
bool ImprimeComprovanteRetirada();

// The opening check run when the checkout starts. When the operator has no opening today on this
// till, or the shift of the latest one was closed, asks whether he types the opening amount:
// on "SIM" calls `mostrarJanela` (the window in opening mode), otherwise records a zero opening:
// through `abrirZerado` when given (the window confirming it without questions, its receipt
// too), else straight. Returns whether the question was asked.
bool VerificarSaldoInicial(const std::function<void()>& mostrarJanela,
                           const std::function<void()>& abrirZerado = {});
// The question's text for the current user and till (`novoTurno`: a later shift of the day).
QString PerguntaSaldoInicial(bool novoTurno, const QTime& hora);
