/*
 * Checks the money rules of a counter sale: how an amount is split into dated instalments, how the
 * four payment amounts fill up the bill, which field stops the confirmation, which note layout a
 * paper name picks, and what measures do to an item's quantity and price. The tests walk local
 * tables of cases, and a trace or message names the case that fails. For the plan, Layout and
 * Forma build a LayoutPrevia around a fixed day, MontarPlanoPrevia turns it into rows, and the
 * tests read those rows or their text. Amounts are compared at the cent, since a split must add up
 * to the amount it came from.
 */
#include "counter/desconto_balcao.h"
#include "counter/envio_balcao.h"
#include "counter/plano_previa.h"

#include <gtest/gtest.h>

// The instalment plan of the pre-sale panel and its checks, as tables of cases.

namespace {
// A fixed working day that reaches the plan through `hoje`, so the due dates written out in the
// cases hold whatever day the tests run.
const QDate HojePrevia(2026, 1, 10);

// Builds the smallest layout a case needs: the bill, the cash amount and up to three further
// forms. A form left out stays a default FormaPrevia without a name, which the plan skips.
// Discount, returned goods and day lists are set afterwards by the cases that need them.
LayoutPrevia Layout(double total, double dinheiro, FormaPrevia f2 = {}, FormaPrevia f3 = {},
                    FormaPrevia f4 = {})
{
    LayoutPrevia l;
    l.hoje = HojePrevia;
    l.totalBalcao = total;
    l.pagamento1 = dinheiro;
    // Index 0 holds form 2, because cash is form 1 and has its own field.
    l.formas = {f2, f3, f4};
    // Stands in for the payment methods' registered days: BOLETO falls due 10 days on, so on
    // 20/01/2026, and other names fall due on the day itself.
    l.diasForma = [](const QString& forma) { return forma == "BOLETO" ? 10 : 0; };
    return l;
}

FormaPrevia Forma(const QString& nome, double valor, int parcelas, const QDate& data = HojePrevia)
{
    // The aggregate takes the date before the number of instalments, the reverse of this helper's
    // parameters.
    return {nome, valor, data, parcelas};
}
} // namespace

TEST(PlanoPrevia, ParcelasPorFormaDataEQuantidade)
{
    struct Caso
    {
        const char* nome;
        LayoutPrevia layout;
        const char* linhas;
    };
    // The form asks for one instalment, yet three are expected: with the day list visible, the
    // list decides how many there are.
    LayoutPrevia lista = Layout(100, 0, Forma("CHEQUE", 100, 1));
    lista.listaDiasVisivel = true;
    // The trailing 0 is an unfilled box and makes no instalment, so 100 is split by three and not
    // by four.
    lista.listaDias = {30, 60, 90, 0};
    // Kept out of the table because only its last two due dates are checked, further down.
    LayoutPrevia nove = Layout(900, 0, Forma("CARNE", 900, 9));
    LayoutPrevia configurado = Layout(100, 0, Forma("CARNE", 100, 2));
    // These days replace the usual steps of 30: 15 days from 10/01 is 25/01 and 45 days is 24/02.
    configurado.parcelaDias = {15, 45};
    // The F number runs on across the forms: with cash as F01 and a card as F02, the two CARNE
    // instalments are F03 and F04. Cash above the bill is the exception, cut to the bill and
    // numbered F00.
    const Caso casos[] = {
        {"só dinheiro", Layout(100, 100), "R$ 100,00 -  10/01/2026 - F01 - DINHEIRO"},
        {"dinheiro acima do devido fica com o devido em F00", Layout(80, 100),
         "R$ 80,00 -  10/01/2026 - F00 - DINHEIRO"},
        {"três parcelas levam o resto na última", Layout(100, 0, Forma("CARNE", 100, 3)),
         "R$ 33,33 -  09/02/2026 - F01 - CARNE|R$ 33,33 -  11/03/2026 - F02 - CARNE|"
         "R$ 33,34 -  10/04/2026 - F03 - CARNE"},
        {"lista de dias leva o resto na última", lista,
         "R$ 33,33 -  09/02/2026 - F01 - CHEQUE|R$ 33,33 -  11/03/2026 - F02 - CHEQUE|"
         "R$ 33,34 -  10/04/2026 - F03 - CHEQUE"},
        {"forma sem dias hoje em uma vez", Layout(100, 30, Forma("CARTAO", 70, 1)),
         "R$ 30,00 -  10/01/2026 - F01 - DINHEIRO|R$ 70,00 -  10/01/2026 - F02 - CARTAO"},
        {"forma com dias hoje em uma vez", Layout(50, 0, Forma("BOLETO", 50, 1)),
         "R$ 50,00 -  20/01/2026 - F01 - BOLETO"},
        {"primeira data adiante em uma vez", Layout(50, 0, Forma("BOLETO", 50, 1, QDate(2026, 2, 1))),
         "R$ 50,00 -  01/02/2026 - F01 - BOLETO"},
        {"dias das parcelas da configuração", configurado,
         "R$ 50,00 -  25/01/2026 - F01 - CARNE|R$ 50,00 -  24/02/2026 - F02 - CARNE"},
        {"formas 3 e 4 seguem a sequência",
         Layout(100, 10, Forma("CARTAO", 30, 1), Forma("CARNE", 40, 2), Forma("VALE", 20, 1)),
         "R$ 10,00 -  10/01/2026 - F01 - DINHEIRO|R$ 30,00 -  10/01/2026 - F02 - CARTAO|"
         "R$ 20,00 -  09/02/2026 - F03 - CARNE|R$ 20,00 -  11/03/2026 - F04 - CARNE|"
         "R$ 20,00 -  10/01/2026 - F05 - VALE"},
        {"forma sem nome fica de fora", Layout(100, 40, Forma("", 60, 1)),
         "R$ 40,00 -  10/01/2026 - F01 - DINHEIRO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Joining the lines makes one comparison cover their number, order, amounts, dates and
        // numbering.
        EXPECT_EQ(LinhasPlanoPrevia(MontarPlanoPrevia(c.layout)).join('|').toStdString(), c.linhas);
    }
    // Past the seventh instalment each one is 30 days further.
    const QList<ParcelaPrevia> plano = MontarPlanoPrevia(nove);
    // Stops here when the plan is shorter, since the next lines index its last rows.
    ASSERT_EQ(plano.size(), 9);
    // Index 7 is the eighth instalment: 8 × 30 = 240 days, and the ninth makes 270.
    EXPECT_EQ(HojePrevia.daysTo(plano.at(7).vencimento), 240);
    EXPECT_EQ(HojePrevia.daysTo(plano.at(8).vencimento), 270);
    // Only the instalment paid on the spot carries its payment.
    const QList<ParcelaPrevia> agora = MontarPlanoPrevia(Layout(100, 30, Forma("CARTAO", 70, 1)));
    // Row 0 is the cash line, so the card paid today is row 1.
    ASSERT_EQ(agora.size(), 2);
    EXPECT_EQ(agora.at(1).pagamento, HojePrevia);
    // Must stop the test when empty, because the next line dereferences the optional.
    ASSERT_TRUE(agora.at(1).valorReal.has_value());
    EXPECT_DOUBLE_EQ(*agora.at(1).valorReal, 70);
    // The BOLETO falls due 10 days later, so its row is only a forecast and has no amount paid.
    EXPECT_FALSE(MontarPlanoPrevia(Layout(50, 0, Forma("BOLETO", 50, 1))).at(0).valorReal.has_value());
}

// The last instalment takes the remainder, which may be less than the others: 20 ÷ 3 rounds to
// 6,67, two of them make 13,34, and the last is 6,66. The same must hold for each form and for the
// day list.
TEST(PlanoPrevia, ParcelasSomamOValorDaFormaAoCentavo)
{
    struct Caso
    {
        const char* nome;
        double valor;
        int parcelas;   // by quantity; 0 for the day list
        int formaUsada; // 0, 1 or 2: forms 2 to 4
        const char* ultima;
    };
    const Caso casos[] = {
        {"100 em 3 pela quantidade", 100, 3, 0, "33.34"},
        {"20 em 3 pela quantidade: o resto negativo", 20, 3, 0, "6.66"},
        {"20 em 3 na forma 3", 20, 3, 1, "6.66"},
        {"20 em 3 na forma 4", 20, 3, 2, "6.66"},
        {"100 em 3 pela lista de dias", 100, 0, 0, "33.34"},
        {"20 em 3 pela lista de dias", 20, 0, 0, "6.66"},
        {"10,01 em 3 pela lista de dias", 10.01, 0, 0, "3.33"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::array<FormaPrevia, 3> formas{};
        // A day-list case still needs a count on the form; 1 is enough, as the list sets the real
        // number.
        formas[c.formaUsada] = Forma("CARNE", c.valor, c.parcelas == 0 ? 1 : c.parcelas);
        LayoutPrevia l = Layout(c.valor, 0, formas[0], formas[1], formas[2]);
        if (c.parcelas == 0) {
            l.listaDiasVisivel = true;
            l.listaDias = {30, 60, 90};
        }
        const QList<ParcelaPrevia> plano = MontarPlanoPrevia(l);
        ASSERT_FALSE(plano.isEmpty());
        // Summed as whole cents, so binary fractions cannot pile up and hide or fake a missing
        // cent.
        qint64 centavos = 0;
        for (const ParcelaPrevia& p : plano)
            centavos += qRound64(p.valorPrevisto * 100);
        EXPECT_EQ(centavos, qRound64(c.valor * 100));
        // Formatted to two decimals, because the remainder as a double may differ from the literal
        // in its last bits.
        EXPECT_EQ(QString::number(plano.last().valorPrevisto, 'f', 2).toStdString(), c.ultima);
    }
}

// Each instalment is the amount divided exactly and rounded once at the cent, halves up; the last
// takes what the cents leave. On doubles 10,01 ÷ 2 (5,00499... in binary) went down, and the fourth
// form's biased rounding put 10,03 ÷ 9 = 1,1144 up to 1,12.
TEST(PlanoPrevia, ParcelasExatasComMeioCentavoParaCima)
{
    struct Caso
    {
        const char* nome;
        double valor;
        int parcelas;   // by quantity; 0 for the day list
        int formaUsada; // 0, 1 or 2: forms 2 to 4
        const char* primeira;
        const char* ultima;
    };
    // Traced: 10,03 ÷ 9 is 1,1144, so eight instalments of 1,11 make 8,88 and the last is 1,15.
    // For 10,01 in two, 5,005 goes up to 5,01 and leaves 5,00.
    const Caso casos[] = {
        {"10,01 em 2 na forma 2", 10.01, 2, 0, "5.01", "5.00"},
        {"10,01 em 2 na forma 3", 10.01, 2, 1, "5.01", "5.00"},
        {"10,01 em 2 na forma 4", 10.01, 2, 2, "5.01", "5.00"},
        {"10,01 em 2 pela lista de dias", 10.01, 0, 0, "5.01", "5.00"},
        {"10,03 em 9 na forma 4 fica abaixo do meio", 10.03, 9, 2, "1.11", "1.15"},
        {"10,03 em 9 na forma 2", 10.03, 9, 0, "1.11", "1.15"},
        {"0,15 em 2: meio centavo", 0.15, 2, 0, "0.08", "0.07"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::array<FormaPrevia, 3> formas{};
        formas[c.formaUsada] = Forma("CARNE", c.valor, c.parcelas == 0 ? 1 : c.parcelas);
        LayoutPrevia l = Layout(c.valor, 0, formas[0], formas[1], formas[2]);
        if (c.parcelas == 0) {
            l.listaDiasVisivel = true;
            // Two days and not three, so the list divides 10,01 by two and meets the half cent as
            // the count does.
            l.listaDias = {30, 60};
        }
        const QList<ParcelaPrevia> plano = MontarPlanoPrevia(l);
        // With two rows or more, first and last are different instalments and each expectation
        // tests its own rule.
        ASSERT_GE(plano.size(), 2);
        EXPECT_EQ(QString::number(plano.first().valorPrevisto, 'f', 2).toStdString(), c.primeira);
        EXPECT_EQ(QString::number(plano.last().valorPrevisto, 'f', 2).toStdString(), c.ultima);
        qint64 centavos = 0;
        for (const ParcelaPrevia& p : plano)
            centavos += qRound64(p.valorPrevisto * 100);
        EXPECT_EQ(centavos, qRound64(c.valor * 100));
    }
}

// ConferirPrevia gives back the first refusal with the name of the control at fault, or nothing
// when the layout passes.
TEST(PlanoPrevia, ConferenciaParaNoPrimeiroCampoErrado)
{
    struct Caso
    {
        const char* nome;
        LayoutPrevia layout;
        // The instalment counts of forms 2 to 4, with 0 for a blank box: {1, 0, 1} is refused at
        // PreviaQ3 even though form 3 has no amount.
        std::array<int, 3> quantidades;
        const char* controle; // "" when it passes
    };
    LayoutPrevia listaVazia = Layout(100, 0, Forma("CHEQUE", 100, 1));
    listaVazia.listaDiasVisivel = true;
    // The second box is filled but the first is not, and that alone is refused at Pb1.
    listaVazia.listaDias = {0, 30};
    LayoutPrevia devolucao = Layout(0, 0);
    devolucao.creditoDevolucao = 20;
    LayoutPrevia comDesconto = Layout(100, 90);
    // Cash of 90 plus this discount of 10 meets the bill of 100, so no shortfall is reported.
    comDesconto.desconto = 10;
    const Caso casos[] = {
        {"tudo certo", Layout(100, 30, Forma("CARTAO", 70, 1)), {1, 1, 1}, ""},
        {"lista de dias sem P1", listaVazia, {1, 1, 1}, "Pb1"},
        {"data antes de hoje",
         Layout(100, 0, Forma("CARNE", 100, 1, QDate(2026, 1, 9))),
         {1, 1, 1},
         "PreviaData2"},
        {"data em branco conta como antes de hoje",
         Layout(100, 0, {}, Forma("CARNE", 100, 1, QDate())),
         {1, 1, 1},
         "PreviaData3"},
        {"quantidade de parcelas em branco mesmo sem valor", Layout(100, 100), {1, 0, 1}, "PreviaQ3"},
        {"pagamentos abaixo da conta", Layout(100, 99.99), {1, 1, 1}, "PreviaValor1"},
        {"o desconto completa a conta", comDesconto, {1, 1, 1}, ""},
        {"com devolução a soma não é conferida", devolucao, {1, 1, 1}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto recusa = ConferirPrevia(c.layout, c.quantidades);
        // An empty result is compared as "", the table's mark for a layout that passes.
        EXPECT_EQ(recusa ? recusa->controle.toStdString() : std::string(), c.controle);
    }
}

// Leaving field `campo` puts what is still owed into the next field, replacing what was there: 100
// less 5 discount, 10 returned and 30 paid gives 55 in place of the earlier 10.
TEST(PlanoPrevia, SairDeUmValorEspalhaORestoNosSeguintes)
{
    struct Caso
    {
        int campo;
        std::array<double, 4> antes;
        double desconto;
        double devolucao;
        // All four amounts are listed, so a change to the field just left or to an earlier one
        // also fails.
        std::array<double, 4> depois;
    };
    const Caso casos[] = {
        {0, {30, 0, 0, 0}, 0, 0, {30, 70, 0, 0}},   {0, {30, 10, 0, 0}, 5, 10, {30, 55, 0, 0}},
        {1, {30, 50, 0, 0}, 0, 0, {30, 50, 20, 0}}, {2, {0, 0, 40, 0}, 0, 0, {0, 0, 40, 60}},
        {0, {130, 0, 0, 0}, 0, 0, {130, 0, 0, 0}}, // already above the bill: nothing below zero
    };
    for (const Caso& c : casos) {
        // A copy, because EspalharPagamentos writes its result into the array it is given.
        std::array<double, 4> p = c.antes;
        EspalharPagamentos(100, c.desconto, c.devolucao, c.campo, p);
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(p[i], c.depois[i]) << "campo " << c.campo << " valor " << i;
    }
}

// What one amount leaves to the next is worked out exactly: whole cents, never a binary hair over or
// under (0,30 less 0,10 is 0,20, where the doubles gave 0,19999...), the total to the cent first.
TEST(PlanoPrevia, RestoDosPagamentosExatoAoCentavo)
{
    struct Caso
    {
        double total;
        double desconto;
        double devolucao;
        int campo;
        std::array<double, 4> antes;
        std::array<double, 4> depois;
    };
    // The third case traced: 100,02 less 0,01 returned, 33,34 and 33,33 leaves 33,34 for the third
    // amount.
    const Caso casos[] = {
        {0.3, 0, 0, 0, {0.1, 0, 0, 0}, {0.1, 0.2, 0, 0}},
        {100.3, 0.1, 0, 0, {33.33, 0, 0, 0}, {33.33, 66.87, 0, 0}},
        {100.02, 0, 0.01, 1, {33.34, 33.33, 0, 0}, {33.34, 33.33, 33.34, 0}},
        {1.15, 0.05, 0, 2, {0.3, 0.4, 0.1, 0}, {0.3, 0.4, 0.1, 0.3}},
        {0.7, 0.1, 0.3, 0, {0.1, 0, 0, 0}, {0.1, 0.2, 0, 0}},
    };
    for (const Caso& c : casos) {
        std::array<double, 4> p = c.antes;
        EspalharPagamentos(c.total, c.desconto, c.devolucao, c.campo, p);
        // Compared with plain equality, unlike the test before, which allows a few units in the
        // last place: the result must be the very double the literal gives.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p[i], c.depois[i]) << "total " << c.total << " campo " << c.campo << " valor " << i;
    }
    // The cash proposal: what the other three leave.
    EXPECT_EQ(RestoPagamento(0.3, 0, 0, {0, 0.1, 0, 0}, 0), 0.2);
    // 100,30 less 0,10 and 0,20 is 100,00; taking off 33,33, 33,33 and 0,01 leaves 33,33.
    EXPECT_EQ(RestoPagamento(100.3, 0.1, 0.2, {0, 33.33, 33.33, 0.01}, 0), 33.33);
    // Other forms above the bill leave zero, never a negative proposal.
    EXPECT_EQ(RestoPagamento(10, 0, 0, {0, 20, 0, 0}, 0), 0);
}

TEST(NotaBalcao, LayoutPeloTipoDePapel)
{
    struct Caso
    {
        const char* papel;
        LayoutNotaBalcao layout;
    };
    // Surrounding blanks belong to some of the names, and a name outside the known ones gives
    // Nenhum instead of a default sheet.
    const Caso casos[] = {
        {"A5", LayoutNotaBalcao::A5},
        {"A5 ", LayoutNotaBalcao::Nenhum}, // the first six names match only as stored
        {"Carta", LayoutNotaBalcao::A4},
        {"Personalizado", LayoutNotaBalcao::A4Peso},
        {"Nota balcão Fr3", LayoutNotaBalcao::ModeloFr3},
        {" Bobina térmica Fr3 ", LayoutNotaBalcao::TermicaFr3},
        {"Bobina térmica 48 colunas ", LayoutNotaBalcao::Termica48},
        {"Bobina 7 cm", LayoutNotaBalcao::Nenhum},
        {"Bematech - MP4200", LayoutNotaBalcao::Nenhum},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EscolherLayoutNotaBalcao(c.papel), c.layout) << c.papel;
}

TEST(MedidasBalcao, QuantidadeTotalEDescricaoPelasMedidas)
{
    struct Caso
    {
        const char *altura, *largura, *espessura, *qtde;
        // False when all the measures are 1. Quantity and total are then 0 and the description is
        // empty, so a caller must look at this flag before using them.
        bool alterado;
        double quantidade, total;
        const char* descricao;
    };
    // 2 × 1,5 × 1 gives 3 units, at 10 each 30. The piece count multiplies too, but appears in the
    // description as Q only when it is not 1.
    const Caso casos[] = {
        {"1", "1", "1", "1", false, 0, 0, ""},
        {"2", "1,5", "1", "1", true, 3, 30, "VIDRO [L=1,5 A=2 E=1]"},
        {"2", "1,5", "1", "2", true, 6, 60, "VIDRO [L=1,5 A=2 E=1 Q=2]"},
    };
    for (const Caso& c : casos) {
        // Height goes in before width, while the description prints L before A; swapping the two
        // arguments would leave the total right and the text wrong.
        const ItemPorMedidas r = AplicarMedidas("VIDRO", 10, c.altura, c.largura, c.espessura, c.qtde);
        EXPECT_EQ(r.alterado, c.alterado);
        EXPECT_DOUBLE_EQ(r.qtde, c.quantidade);
        EXPECT_DOUBLE_EQ(r.total, c.total);
        EXPECT_EQ(r.descricao.toStdString(), c.descricao);
    }
}

// The total by measure is the quantity × the unit price worked out exactly, rounded once at the
// cent with the halves up.
TEST(MedidasBalcao, TotalPelasMedidasExatoAoCentavo)
{
    const struct
    {
        double preco;
        const char *altura, *largura;
        double total;
    } casos[] = {
        {4.99, "1,001", "1", 4.99}, // 4,99499 (the doubles gave 5,00)
        {5.35, "0,5", "1", 2.68},   // 2,675
        {2.49, "1,001", "1", 2.49}, // 2,49249
        {0.7, "1,5", "0,5", 0.53},  // 0,525
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preco);
        // Thickness and pieces stay at 1, so the quantity is height × width: 1,5 × 0,5 = 0,75, and
        // at 0,70 that is 0,525, rounded up to 0,53.
        const ItemPorMedidas r = AplicarMedidas("VIDRO", c.preco, c.altura, c.largura, "1", "1");
        EXPECT_TRUE(r.alterado);
        EXPECT_EQ(r.total, c.total);
    }
}
