/*
 * Builds a payment screen in memory, turns it into payment lines with MontarLinhasPagamento and
 * compares those lines as text with the expected ones. The forms of payment come from a function
 * handed to the builder, and today's date is a field of the screen, so the results depend on
 * neither a registry nor the clock. The later tests call the smaller rules directly: days of each
 * instalment, rebalancing of the four amounts, and the search for a row without instalments.
 */
#include "payment/linhas_pagamento.h"

#include <gtest/gtest.h>

namespace {
// The literal "20/03/2026" used below is ten days after this date, and the expected 10 in those
// lines depends on it.
const QDate HojeLinhas(2026, 3, 10);

// The form registry of these cases: a card with a 3 % fee, a cheque, a form paid in 30 days, a
// form with a 2 % surcharge on three instalments, one with 5 % on a single payment, cash with its
// own account.
DadosFormaPagamento FormaDeTeste(const QString& forma)
{
    DadosFormaPagamento d;
    // A form exists unless the last branch says otherwise; CHEQUE matches no branch and so stays
    // an existing form with nothing set.
    d.existe = true;
    if (forma == "CARTAO") {
        d.administracao = 3;
        d.conta = "CARTOES";
    } else if (forma == "CARTAO25") {
        d.administracao = 2.5;
    } else if (forma == "PRAZO30") {
        d.dias = 30;
    } else if (forma == "CREDIARIO") {
        // The surcharge is indexed by the number of instalments less one: [2] is three
        // instalments, [0] a single payment.
        d.acrescimo[2] = 2;
    } else if (forma == "DEBITO5") {
        d.acrescimo[0] = 5;
    } else if (forma == "DINHEIRO") {
        d.conta = "CAIXA";
    } else if (forma != "CHEQUE") {
        d.existe = false;
    }
    return d;
}

// Gives a screen where each row already has one instalment starting today, so a case only fills in
// what it changes. The cash is row 1 and has its own field; linhas[0] is row 2 and linhas[1] is
// row 3.
PagamentoTela TelaDeTeste(double devido)
{
    PagamentoTela t;
    t.totalItens = devido;
    t.hoje = HojeLinhas;
    t.contaVenda = "VENDAS";
    for (auto& l : t.linhas) {
        l.parcelas = "1";
        l.inicio = HojeLinhas.toString("dd/MM/yyyy");
    }
    return t;
}

// Flattens a line into text so that a whole result can be compared at once. An absent fee prints
// as "-" and a fee of zero as "0.00", which keeps the cash line apart from a form that charges
// nothing. Amounts show two decimals only, so finer differences need a check of their own.
QString Resumo(const LinhaPagamento& l)
{
    return QString("%1|%2|%3|%4|%5|%6|%7")
        .arg(HojeLinhas.daysTo(l.vencimento))
        .arg(l.previsto, 0, 'f', 2)
        .arg(l.original, 0, 'f', 2)
        .arg(l.taxa ? QString::number(*l.taxa, 'f', 2) : QString("-"))
        .arg(l.documento)
        .arg(l.pagoAgora() ? "pago" : "aberto")
        .arg(l.numeroDocumento);
}

QStringList Resumos(const LinhasPagamento& r)
{
    QStringList s;
    for (const auto& l : r.linhas)
        s << Resumo(l);
    return s;
}
} // namespace

// Each case: the screen's rows and the lines they give (days from today, expected, original,
// fee, suffix, paid, document number).
TEST(LinhasPagamento, CadaFormaDeLinhaComSeusValores)
{
    struct Caso
    {
        const char* nome;
        // Receives a screen with nothing due, so each case has to set totalItens itself.
        std::function<void(PagamentoTela&)> montar;
        QStringList linhas;
        double troco;
    };
    const Caso casos[] = {
        {"so dinheiro com troco",
         [](PagamentoTela& t) {
             // The cash line holds what is due, 42, and not the 50 handed over; the other 8 is
             // change. With change the suffix is F00, while the next case, without change, starts
             // at F01.
             t.dinheiro = 50;
             t.totalItens = 42;
             t.doc = "77";
         },
         {"0|42.00|42.00|-|-F00|pago|77"},
         8},
        {"so dinheiro sem troco",
         [](PagamentoTela& t) {
             t.dinheiro = 42;
             t.totalItens = 42;
         },
         {"0|42.00|42.00|-|-F01|pago|"},
         0},
        {"cartao na linha 3 com taxa em 3 vezes",
         [](PagamentoTela& t) {
             t.totalItens = 100;
             // 3 % of 100 is 3.00, or 1.00 a line. The expected value is 97 / 3 = 32.33 on all
             // three lines, while the original column gives its last line the odd cent: 33.34.
             t.linhas[1] = {100, "CARTAO", HojeLinhas.toString("dd/MM/yyyy"), "3", {}};
         },
         {"30|32.33|33.33|1.00|-F01|aberto|", "60|32.33|33.33|1.00|-F02|aberto|",
          "90|32.33|33.34|1.00|-F03|aberto|"},
         0},
        {"sem taxa o resto vai para as duas colunas",
         [](PagamentoTela& t) {
             t.totalItens = 100;
             t.linhas[1] = {100, "CHEQUE", HojeLinhas.toString("dd/MM/yyyy"), "3", {}};
         },
         {"30|33.33|33.33|0.00|-F01|aberto|", "60|33.33|33.33|0.00|-F02|aberto|",
          "90|33.34|33.34|0.00|-F03|aberto|"},
         0},
        {"acrescimo da linha 2 em 3 vezes",
         [](PagamentoTela& t) {
             t.totalItens = 100;
             // 2 % of 33.33 is 0.67, giving 34.00; the last instalment of 33.34 gives 34.01. The
             // surcharge shows in the expected value only, so the original still adds up to 100.
             t.linhas[0] = {100, "CREDIARIO", HojeLinhas.toString("dd/MM/yyyy"), "3", {}};
         },
         {"30|34.00|33.33|0.00|-F01|aberto|", "60|34.00|33.33|0.00|-F02|aberto|",
          "90|34.01|33.34|0.00|-F03|aberto|"},
         0},
        {"lista de dias da linha 2 com um dia vazio",
         [](PagamentoTela& t) {
             t.totalItens = 300;
             // A filled day list outranks the row's own start date and count: neither the year
             // 2000 nor the 9 instalments reach the result, and two filled days split 300 into two
             // lines of 150.
             t.linhas[0] = {300, "CHEQUE", "01/01/2000", "9", {}};
             t.dias = {"30", "", "60", "", "", "", "", "", "", ""};
         },
         {"30|150.00|150.00|0.00|-F01|aberto|", "0|150.00|150.00|0.00|-F02|aberto|"},
         0},
        {"lista de dias leva o resto na ultima linha",
         [](PagamentoTela& t) {
             t.totalItens = 100;
             t.linhas[0] = {100, "CHEQUE", "01/01/2000", "9", {}};
             t.dias = {"30", "60", "90", "", "", "", "", "", "", ""};
         },
         {"30|33.33|33.33|0.00|-F01|aberto|", "60|33.33|33.33|0.00|-F02|aberto|",
          "90|33.34|33.34|0.00|-F03|aberto|"},
         0},
        {"lista de dias com o resto negativo",
         [](PagamentoTela& t) {
             t.totalItens = 20;
             // 20 / 3 rounds up to 6.67, and three of those make 20.01, so the last line gives a
             // cent back: 6.66.
             t.linhas[0] = {20, "CHEQUE", "01/01/2000", "9", {}};
             t.dias = {"30", "60", "90", "", "", "", "", "", "", ""};
         },
         {"30|6.67|6.67|0.00|-F01|aberto|", "60|6.67|6.67|0.00|-F02|aberto|",
          "90|6.66|6.66|0.00|-F03|aberto|"},
         0},
        {"cheques numerados seguem de linha em linha",
         [](PagamentoTela& t) {
             t.totalItens = 400;
             t.doc = "100";
             t.banco = "001";
             t.agencia = "1234";
             t.linhas[0] = {300, "CHEQUE", HojeLinhas.toString("dd/MM/yyyy"), "3", {}};
             // Both the cheque number and the F suffix run on across rows: row 2 uses 100 to 102
             // and F01 to F03, so this single cheque gets 103 and F04. Restarting either at each
             // row would repeat them within one sale.
             t.linhas[1] = {100, "CHEQUE", "20/03/2026", "1", {}};
         },
         {"30|100.00|100.00|0.00|-F01|aberto|100/001/1234", "60|100.00|100.00|0.00|-F02|aberto|101/001/1234",
          "90|100.00|100.00|0.00|-F03|aberto|102/001/1234", "10|100.00|100.00|0.00|-F04|aberto|103/001/1234"},
         0},
        {"unica hoje sem dias e paga agora; com dias vence depois",
         [](PagamentoTela& t) {
             t.totalItens = 30;
             t.linhas[0] = {10, "CHEQUE", HojeLinhas.toString("dd/MM/yyyy"), "1", {}};
             // Same start date as the row above, but the form's 30 days move the due date, so the
             // line stays open. The last field, NSU9, becomes the document number.
             t.linhas[1] = {20, "PRAZO30", HojeLinhas.toString("dd/MM/yyyy"), "1", "NSU9"};
         },
         {"0|10.00|10.00|0.00|-F01|pago|", "30|20.00|20.00|0.00|-F02|aberto|NSU9"},
         0},
        {"cartao acima do devido faz o dinheiro negativo",
         [](PagamentoTela& t) {
             t.totalItens = 100;
             t.dinheiro = 5;
             // 100 due less 110 on this row leaves a cash line of -10; with the 5 in cash also
             // handed over, the change is 15.
             t.linhas[0] = {110, "CHEQUE", "20/03/2026", "1", {}};
         },
         {"0|-10.00|-10.00|-|-F00|pago|", "10|110.00|110.00|0.00|-F01|aberto|"},
         15},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PagamentoTela t = TelaDeTeste(0);
        c.montar(t);
        const LinhasPagamento r = MontarLinhasPagamento(t, FormaDeTeste);
        // One joined text checks the count, order and content of the lines together, and a failure
        // prints them all.
        EXPECT_EQ(Resumos(r).join("\n").toStdString(), c.linhas.join("\n").toStdString());
        EXPECT_DOUBLE_EQ(r.troco, c.troco);
    }
}

// A single line paid today expects its surcharge but receives what was paid: row 2 adds the
// surcharge of one instalment to the value expected only; rows 3 and 4 have none.
TEST(LinhasPagamento, LinhaPagaAgoraRecebeSemOAcrescimo)
{
    const struct
    {
        int linha; // 0 is row 2
        double previsto, real;
    } casos[] = {{0, 105, 100}, {1, 100, 100}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        PagamentoTela t = TelaDeTeste(100);
        t.linhas[size_t(c.linha)] = {100, "DEBITO5", HojeLinhas.toString("dd/MM/yyyy"), "1", {}};
        const LinhasPagamento r = MontarLinhasPagamento(t, FormaDeTeste);
        // Stops the test here when the count is wrong, since at(0) must not run on an empty list.
        ASSERT_EQ(r.linhas.size(), 1);
        EXPECT_TRUE(r.linhas.at(0).pagoAgora());
        EXPECT_DOUBLE_EQ(r.linhas.at(0).previsto, c.previsto);
        EXPECT_DOUBLE_EQ(r.linhas.at(0).real, c.real);
    }
}

// The fee, the instalments and the surcharge are exact and rounded once, halves up: each case is a
// half cent (or half ten-thousandth for the fee) that doubles put one step low.
TEST(LinhasPagamento, MeioCentavoExatoSobe)
{
    struct Caso
    {
        const char* nome;
        std::function<void(PagamentoTela&)> montar;
        QStringList linhas;
        // The check multiplies the first line's fee by the number of lines, so the figure here
        // covers the whole row: 0.39 for two lines of 0.195. Zero skips the check.
        double taxaPrimeira; // the fee of the first line, to 4 decimals
    };
    const Caso casos[] = {
        // 10,01 / 2 = 5,005.
        {"lista de dias divide o meio centavo para cima",
         [](PagamentoTela& t) {
             t.totalItens = 10.01;
             // The first line rounds up to 5.01 and the last takes what is left, 5.00, so the sum
             // stays 10.01.
             t.linhas[0] = {10.01, "CHEQUE", "01/01/2000", "9", {}};
             t.dias = {"30", "60", "", "", "", "", "", "", "", ""};
         },
         {"30|5.01|5.01|0.00|-F01|aberto|", "60|5.00|5.00|0.00|-F02|aberto|"},
         0},
        // 13,00 less 3 % in 2 = 6,305.
        {"parcela liquida da taxa do cartao",
         [](PagamentoTela& t) {
             t.totalItens = 13;
             // 13.00 less 0.39 is 12.61, and half of it rounds to 6.31 on both lines.
             t.linhas[1] = {13, "CARTAO", HojeLinhas.toString("dd/MM/yyyy"), "2", {}};
         },
         {"30|6.31|6.50|0.20|-F01|aberto|", "60|6.31|6.50|0.20|-F02|aberto|"},
         0.39},
        // 2 % of 3,75 = 0,075.
        {"acrescimo da linha 2 sobre a parcela",
         [](PagamentoTela& t) {
             t.totalItens = 11.25;
             t.linhas[0] = {11.25, "CREDIARIO", HojeLinhas.toString("dd/MM/yyyy"), "3", {}};
         },
         {"30|3.83|3.75|0.00|-F01|aberto|", "60|3.83|3.75|0.00|-F02|aberto|",
          "90|3.83|3.75|0.00|-F03|aberto|"},
         0},
        // 2,5 % of 1,01 = 0,02525; the line itself 1,01 less 2,5 % = 0,98475.
        {"taxa do cartao em quatro casas",
         [](PagamentoTela& t) {
             t.totalItens = 1.01;
             t.linhas[1] = {1.01, "CARTAO25", HojeLinhas.toString("dd/MM/yyyy"), "1", {}};
         },
         {"0|0.98|1.01|0.03|-F01|pago|"},
         0.0253},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PagamentoTela t = TelaDeTeste(0);
        c.montar(t);
        const LinhasPagamento r = MontarLinhasPagamento(t, FormaDeTeste);
        EXPECT_EQ(Resumos(r).join("\n").toStdString(), c.linhas.join("\n").toStdString());
        ASSERT_FALSE(r.linhas.isEmpty());
        if (c.taxaPrimeira > 0) {
            ASSERT_TRUE(r.linhas.first().taxa.has_value());
            // Comparing whole ten-thousandths ignores binary noise: 0.0253 is compared as 253.
            EXPECT_EQ(qRound64(*r.linhas.first().taxa * r.linhas.size() * 10000),
                      qRound64(c.taxaPrimeira * 10000));
        }
    }
}

TEST(LinhasPagamento, ContasHistoricosEFormasDasLinhas)
{
    PagamentoTela t = TelaDeTeste(60);
    // Cash 20 and two rows of 20 cover the 60 exactly, so there is no change; the lines come out
    // as cash, row 2, row 3.
    t.dinheiro = 20;
    t.linhas[0] = {20, "CARTAO", "20/03/2026", "1", {}};
    t.linhas[1] = {20, "CHEQUE", "20/03/2026", "1", {}};
    const LinhasPagamento r = MontarLinhasPagamento(t, FormaDeTeste);
    ASSERT_EQ(r.linhas.size(), 3);
    EXPECT_EQ(r.linhas[0].conta, "CAIXA");
    EXPECT_EQ(r.linhas[0].historico, "Pg a Vista Ref.:");
    EXPECT_EQ(r.linhas[0].forma, "DINHEIRO");
    EXPECT_EQ(r.linhas[1].conta, "CARTOES");
    EXPECT_EQ(r.linhas[1].historico, "Pag. Ref.:");
    // A form without an account of its own receives into the sales account.
    EXPECT_EQ(r.linhas[2].conta, "VENDAS");
}

TEST(LinhasPagamento, DiasDasParcelasPorLinha)
{
    const std::array<QString, 7> nenhuma{};
    std::array<QString, 7> so45{};
    // Index 1 is the second instalment. With segunda set, the third counts on from the typed 45
    // and gives 75; without it, the third keeps its usual 90.
    so45[1] = "45";
    struct Caso
    {
        const std::array<QString, 7>* parcelas;
        bool segunda;
        QList<int> dias;
    };
    const Caso casos[] = {
        {&nenhuma, true, {30, 60, 90, 120, 150, 180, 210, 240}},
        {&nenhuma, false, {30, 60, 90, 120, 150, 180, 210, 240}},
        {&so45, true, {30, 45, 75, 105, 135, 165, 180, 210}},
        {&so45, false, {30, 45, 90, 120, 150, 180, 210, 240}},
    };
    for (const Caso& c : casos) {
        QList<int> dias;
        // Instalments count from 1, and the eighth lies beyond the seven typed entries, so it must
        // be worked out without reading the array.
        for (int i = 1; i <= 8; ++i)
            dias << DiasParcela(i, c.segunda, *c.parcelas);
        EXPECT_EQ(dias, c.dias) << c.segunda;
    }
}

TEST(LinhasPagamento, LinhaSeguinteAbsorveADiferenca)
{
    struct Caso
    {
        // The amount just edited, counted from 1 for the cash. When the cash held the whole sale,
        // editing row 2 or 3 lowers the cash (100 to 60 for 40); otherwise the next row takes what
        // is missing (10 and 40 leave 50). Cash above the total clears the rows after it, and
        // editing row 4 moves nothing.
        int campo;
        std::array<double, 4> antes, depois;
        double total = 100, desconto = 0;
    };
    const Caso casos[] = {
        {1, {30, 100, 0, 0}, {30, 70, 0, 0}},
        {1, {150, 100, 20, 0}, {150, 0, 0, 0}},
        {2, {100, 40, 0, 0}, {60, 40, 0, 0}},
        {2, {10, 40, 0, 0}, {10, 40, 50, 0}},
        {3, {100, 0, 30, 0}, {70, 0, 30, 0}},
        {4, {100, 0, 0, 30}, {100, 0, 0, 30}},
        // The cash holding the whole sale is known to the cent, whatever binary form the
        // difference of total and discount takes.
        {2, {10.1, 4, 0, 0}, {6.1, 4, 0, 0}, 10.3, 0.2},
        {2, {2.2, 1, 0, 0}, {1.2, 1, 0, 0}, 2.3, 0.1},
        // A total held with a half cent (10,005, 10,00499... in binary) is due as 10,01.
        {1, {5, 0, 0, 0}, {5, 5.01, 0, 0}, 10.005, 0},
    };
    for (const Caso& c : casos) {
        // The amounts are rebalanced in place, so the call works on a copy of the constant case.
        std::array<double, 4> p = c.antes;
        RebalancearPagamento(c.campo, p, c.total, c.desconto, 0);
        for (size_t i = 0; i < p.size(); ++i)
            EXPECT_EQ(qRound64(p[i] * 100), qRound64(c.depois[i] * 100))
                << "campo " << c.campo << " total " << c.total << " linha " << i;
    }
}

// The preview and the confirmation both refuse a row with an amount and no instalments, before
// the amount is divided by the count.
TEST(LinhasPagamento, ParcelasAbaixoDeUmRecusadas)
{
    PagamentoTela t = TelaDeTeste(100);
    t.linhas[1] = {100, "CARTAO", "20/03/2026", "0", {}};
    // The result is the row number as seen on the screen, 3 for linhas[1], and 0 when no row is at
    // fault. Empty text counts as no instalments, but a row without an amount is ignored.
    EXPECT_EQ(LinhaSemParcelas(t), 3);
    t.linhas[1].parcelas = "";
    EXPECT_EQ(LinhaSemParcelas(t), 3);
    t.linhas[1].valor = 0;
    EXPECT_EQ(LinhaSemParcelas(t), 0);
}
