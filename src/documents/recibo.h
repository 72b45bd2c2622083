#pragma once

#include "platform/sql/connection.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// The payment receipt of one or more selected entries of `recpag`: the amounts with late fine
// and interest, the sentence with the amount in words, and the settlement of the open entries.
// No window: the receipt dialog shows and edits what this builds.

// An amount as the receipt and the promissory notes print it: to the cent its words say (halves
// up), so the figure and its words never differ (0,995 is 1,00 and "UM REAL" on both).
QString MoedaRecibo(double v);

struct LancamentoRecibo
{
    QString recno, cliente, documento, nf, numeroDocumento, historico, forma, tipo, empresa;
    QDate vencimento, pagamento;
    double previsto = 0, real = 0;
    double bruto = 0; // the due amount grossed up by the payment method's administration fee
};

struct Recibo
{
    QString nome;            // who pays (customer) or who receives (supplier, employee)
    bool fornecedor = false; // a payable's receipt: "Eu, ..., Recebi de ..."
    QString linhaDocumento;  // "CPF:..." or "CNPJ:..."
    QString empresaNome;     // the company's name, for the supplier's sentence
    std::vector<LancamentoRecibo> lancamentos;
    bool travado = false; // several entries, or a settled one: the surcharges are not edited
    QDate hoje;
    double pctMulta = 0, pctJuros = 0;
    double principal = 0, multa = 0, juros = 0, taxas = 0, outros = 0, protesto = 0;

    // The customer's address and phones ("Colocar no Recibo dados Completos do Cliente"): the
    // lines the dialog shows above the sentence, and those the printed receipt adds below it
    // (the collection contact with its phone); empty when the customer is not registered.
    QStringList linhasCliente, linhasClienteImpressas;
    QByteArray logo; // the company's logo, else the shop's; empty: none

    double total() const { return principal + multa + juros + taxas + outros + protesto; }
    // The interest a typed rate gives: a day since it fell due on the one entry overdue, else
    // once over the principal.
    double jurosPelaTaxa(double pct) const;
    // The receipt's sentence: who, the amount with its words, and what it refers to; the
    // amount in the configured currency unless another symbol is given.
    QString corpo(const QString& moeda = {}) const;
    // The body as the dialog shows it: with the customer's lines first when asked.
    QString corpoCompleto(bool dadosCliente) const;
    // The body as it prints: the dialog's text, then, when asked, the printed customer lines
    // and the CPF/CNPJ line.
    QString corpoImpresso(const QString& textoTela, bool dadosCliente) const;
    // "Pagamento:" with the one entry's payment date, or today for several.
    QString linhaPagamento() const;
};

// Reads the selected entries and the person. Empty on success; otherwise the message (beginning
// with a comma: the user's nickname goes in front) that the name is not registered.
QString MontaRecibo(Connection& rede, const QString& nome, const QString& tipo, const QStringList& recnos,
                    const QDate& hoje, double pctMulta, double pctJuros, Recibo& recibo);

// Stores the cheque number on every entry and, with `baixar`, settles every open one (paid
// today, the type moved to its paid kind, the amount with fine and interest) in one unit of
// work: all of them or none. False, with nothing written, when an entry was settled or removed
// meanwhile by another workstation.
bool BaixarRecibo(Connection& rede, const Recibo& recibo, bool baixar, const QString& cheque,
                  const QString& operador);

// The customer's lines and the logo of the receipt (after MontaRecibo): the customer by its
// trade name; the logo of the last entry's company, else the shop's.
void CompletarRecibo(Connection& rede, Recibo& recibo);
