#pragma once

#include "core/business/dinheiro.h"

#include <QString>
#include <array>

// A counter sale handed to the cash desks as a pre-sale: one `transito` header and one `ittrans`
// row per item of this machine's counter table, under one number drawn from the document counters
// (kind "OR"), written in one unit of work with the envelope, the pharmacy-programme lines and the
// grid quantities tied to the number. The counter's items are removed only once that has committed.

// What the pre-sale panel holds beyond the pre-sale row (`cfbalcao` + the machine code), which
// gives the amounts, the discount and the observation.
struct PreVendaBalcao
{
    QString cliente;
    QString tipoPreco;
    QString vendedor;
    QString empresa;
    double totalDisplay = 0;       // the counter total less the returns credit
    std::array<QString, 3> formas; // forms 2 to 4
    std::array<QString, 3> datas;  // their first dates, "dd/mm/yyyy" or blank
    std::array<QString, 3> quantidades;
    std::array<QString, 10> dias; // Pb1 .. Pb10
    QString banco;
    QString agencia;
    QString cheque;
    QString cartao;
    QString formaPagamento;           // the instalment lines of the panel's memo
    QString numeroCapturado;          // the number of a pre-sale captured back, when one is loaded
    QString numeroBalcao;             // the free number typed in the panel
    bool envelopeObrigatorio = false; // option "caixanumeroenvelopeobriga"
    bool farmaciaPopular = false;     // the pharmacy-programme buttons are shown
};

// The outcome of a send: the number sent, or empty with the control to refocus after a refusal
// (its message already shown).
struct ResultadoEnvio
{
    QString numero;
    QString controle;
};

// The whole send, questions included (through the message service).
ResultadoEnvio EnviarPreVendaBalcao(const PreVendaBalcao& preVenda);

// The payment layout kept in the pre-sale row (`cfbalcao` + the machine code) as a send reads it:
// a pre-sale captured back into the counter goes back to the queue with the layout it came with.
void LerLayoutDoRegistro(PreVendaBalcao& preVenda);

// A free pre-sale number of the company: drawn from the document counters, skipping numbers a
// quote (`os`) of the company already holds.
QString NumeroPreVendaBalcao(const QString& empresa);

// The counter's totals: the items neither returned nor cancelled (their quantity, total and own
// discounts) and the returns credit.
struct TotaisBalcao
{
    double qtde = 0;
    double bruto = 0;
    double descontoItens = 0;
    double devolucao = 0;
    // Worked out exactly.
    double liquido() const
    {
        return (Dinheiro::deDouble(bruto) - Dinheiro::deDouble(devolucao)).paraDouble();
    }
    // The gross the sale's discount is worked on: the net plus the items' own discounts.
    double previa() const
    {
        return (Dinheiro::deDouble(bruto) - Dinheiro::deDouble(devolucao) + Dinheiro::deDouble(descontoItens))
            .paraDouble();
    }
};
TotaisBalcao SomarBalcao();

// The program-wide current sale number the counter set (the last pre-sale sent or quote made);
// the prepayment and the cash desk's payment read it.
QString& NumeroVendaBalcao();

// Starts a new, empty sale on this machine's counter: the pre-sale row cleared (customer and
// salesperson set to the defaults given) and every counter item deleted, in one unit of work.
void LimparBalcao(const QString& cliente, const QString& vendedor);

// The layout of the counter note by the machine's `EnviarCaixaPapel`: the first six names as
// stored, the two roll names with the blanks around them trimmed; any other name prints nothing.
enum class LayoutNotaBalcao { Nenhum, ModeloFr3, A5, A4, A4Peso, Termica48, TermicaFr3 };
LayoutNotaBalcao EscolherLayoutNotaBalcao(const QString& papel);
