/*
 * Exercises the price rules of a product on two levels. The plain formulas for sale price, margin,
 * lowest price and tax amount get numbers directly. The fixture tests instead pass typed text for
 * one field to DigitarPreco and look at what it did to the rest of the PrecosProduto record. A
 * call may ask the user something, so the reply is queued with mensagens->answer before it. The
 * options in the last argument (inserting, editing, tab, IPI profit) decide which follow-up
 * calculations run and whether rights are checked.
 */
#include "products/record/campos_calculados.h"
#include "products/record/precos_margens.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "support/zefra_test.h"

#include <cmath>

// Formula F, G and the lowest price: the worked cases of the price rules.
TEST(PrecosMargensCalculo, FormulasDePrecoEMargem)
{
    // The inputs of PrecoVendaPelaMargem in call order, then the expected price rounded to cents.
    struct Caso
    {
        double compra, custo, margem, ipi;
        bool lucroIpi;
        double venda;
    };
    for (const Caso& c : {
             // Base 10, the larger of 8 and 10, plus 50 % gives 15. With lucroIpi the next case
             // adds 50 × 10 ÷ 100 = 5 on top and reaches 20. Further down, 12.35 × 1.30 = 16.055
             // must become 16.06 and 0.15 × 1.10 = 0.165 must become 0.17, which a rounding done
             // on the raw double can miss.
             Caso{8, 10, 50, 0, false, 15.00},
             Caso{8, 10, 50, 10, true, 20.00},  // IPI term is margin × IPI ÷ 100
             Caso{12, 10, 50, 0, false, 18.00}, // the larger of purchase and cost is the base
             Caso{0, 3, 33.333, 0, false, 4.00}, Caso{0, 0, 50, 0, false, 0},
             // The exact price ends in a half cent, which goes up; the double of it lies below.
             Caso{0, 12.35, 30, 0, false, 16.06}, Caso{6.35, 6, 10, 0, false, 6.99},
             Caso{0, 0.15, 10, 0, false, 0.17},
             Caso{0, 1e14, 50, 0, false, 1.5e14}, // beyond millionths: worked as a double
         }) {
        EXPECT_DOUBLE_EQ(PrecoVendaPelaMargem(c.compra, c.custo, c.margem, c.ipi, c.lucroIpi), c.venda);
    }
    // The margin is the gain over the reference: (15 - 12) ÷ 12 = 25 %. The result is an optional,
    // hence the dereference here and the EXPECT_FALSE checks below.
    EXPECT_DOUBLE_EQ(*MargemSobrePreco(15, 12), 25.00);
    EXPECT_DOUBLE_EQ(*MargemSobrePreco(10, 3), 233.33);
    struct CasoMargem
    {
        // 8.29 over 8 is exactly 3.625 % and becomes 3.63; 4.11 over 8 is -48.625 % and becomes
        // -48.63, so negative halves grow in size too.
        double preco, referencia, margem;
    };
    // Exact halves of a hundredth go away from zero.
    for (const CasoMargem& c : {CasoMargem{8.29, 8, 3.63}, CasoMargem{8.03, 8, 0.38},
                                CasoMargem{4.11, 8, -48.63}, CasoMargem{10.01, 8, 25.13}})
        EXPECT_DOUBLE_EQ(*MargemSobrePreco(c.preco, c.referencia), c.margem)
            << c.preco << " over " << c.referencia;
    // The same margin as text, with a decimal comma; it has to round the same way as the number.
    EXPECT_EQ(MargemReal(8.29, 8), "3,63");
    EXPECT_DOUBLE_EQ(*MargemSobrePreco(1.5e14, 1e14), 50);
    EXPECT_DOUBLE_EQ(PrecoRevendaPelaMargem(1e14, 10), 1.1e14);
    EXPECT_FALSE(MargemSobrePreco(15, 0)) << "a zero reference gives no margin";
    EXPECT_FALSE(MargemSobrePreco(15, -1));
    // 3 × 1.33333 = 3.99999 is kept, whereas the sale price formula turns the same inputs into
    // 4.00.
    EXPECT_NEAR(PrecoRevendaPelaMargem(3, 33.333), 3.99999, 1e-9) << "not rounded";
    EXPECT_DOUBLE_EQ(*PrecoMinimoPeloCusto(20, 10), 22);
    // A zero percentage gives an empty result, not a lowest price equal to the cost.
    EXPECT_FALSE(PrecoMinimoPeloCusto(20, 0));
    EXPECT_EQ(MargemReal(15, 10), "50,00");
    // Where the numeric margin is an empty optional, the text form is an empty string.
    EXPECT_EQ(MargemReal(15, 0), "");
    // (12345 - 10) ÷ 10 is 123350 %, which also shows the dot between thousands.
    EXPECT_EQ(MargemReal(12345, 10), "123.350,00");
}

class PrecosMargensTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        // Some refusals begin with the user's name, so the expected texts below start with "ANA".
        NomeUsuario = "ANA";
    }
    // Replaces the whole list of rights, so nothing granted for an earlier case carries over.
    void direitos(const QStringList& chaves) { EstadoVariaveis().ListaDireitos = chaves; }
};

TEST_F(PrecosMargensTest, CustoDigitadoRecalculaMargemELembraCustoAntigo)
{
    // Sale price 15 over the new cost of 12 gives the 25 % expected after "SIM".
    PrecosProduto p{.precoCompra = 10, .precoCusto = 10, .precoVenda = 15};
    mensagens->answer("SIM");
    ASSERT_TRUE(DigitarPreco(p, CampoPreco::PRECOCUSTO, "12", {}));
    EXPECT_DOUBLE_EQ(p.margemLucro, 25.00);
    EXPECT_DOUBLE_EQ(p.precoCustoAntigo, 10);
    EXPECT_DOUBLE_EQ(p.precoCusto, 12);
    EXPECT_TRUE(p.alterados.contains("PRECOCUSTO"));
    EXPECT_TRUE(mensagens->saw("deseja que recalcule o valor da margem de lucro ?"));

    // "NAO" keeps the margin; the cost still changes.
    mensagens->answer("NAO");
    // 15 over 14 would be about 7.14 %, so a margin still at 25 proves that nothing was
    // recalculated. The remembered cost moves on to 12, the value just before this entry.
    ASSERT_TRUE(DigitarPreco(p, CampoPreco::PRECOCUSTO, "14", {}));
    EXPECT_DOUBLE_EQ(p.margemLucro, 25.00);
    EXPECT_DOUBLE_EQ(p.precoCustoAntigo, 12);
}

TEST_F(PrecosMargensTest, PrimeiraCompraSemPerguntaPassaAoCusto)
{
    // Purchase price and cost both start at zero, so there is no earlier price to ask about. The 8
    // typed becomes the cost, and the 10 % rule makes the lowest price 8 × 1.10 = 8.80.
    PrecosProduto p{.precoVenda = 15, .margemLucro = 50};
    ASSERT_TRUE(DigitarPreco(p, CampoPreco::PRECOCOMPRA, "8", {.percentualMenorPreco = 10}));
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_DOUBLE_EQ(p.precoCusto, 8);
    EXPECT_NEAR(p.precoMinimo, 8.8, 1e-9) << "the cost's rule runs when the purchase price sets it";
    EXPECT_DOUBLE_EQ(p.precoVenda, 15) << "the sale price follows the margin only while inserting";

    // While inserting, the same entry also sets the sale price: 8 × 1.50 = 12.
    PrecosProduto n{.margemLucro = 50};
    ASSERT_TRUE(DigitarPreco(n, CampoPreco::PRECOCOMPRA, "8", {.inserindo = true}));
    EXPECT_DOUBLE_EQ(n.precoVenda, 12);
}

TEST_F(PrecosMargensTest, MargemMudaVendaSoNaAbaComplemento)
{
    // The sale price of 11 fits no margin used here, so it shows whether the price was touched. On
    // the complement tab it becomes 10 × 1.50 = 15, and with lucroIpi another 50 × 10 ÷ 100 = 5 is
    // added.
    PrecosProduto p{.precoCompra = 8, .precoCusto = 10, .precoVenda = 11, .ipi = 10};
    ASSERT_TRUE(DigitarPreco(p, CampoPreco::MARGEMLUCRO, "50", {}));
    EXPECT_DOUBLE_EQ(p.precoVenda, 11);
    ASSERT_TRUE(DigitarPreco(p, CampoPreco::MARGEMLUCRO, "50", {.abaComplemento = true}));
    EXPECT_DOUBLE_EQ(p.precoVenda, 15);
    ASSERT_TRUE(DigitarPreco(p, CampoPreco::MARGEMLUCRO, "50", {.lucroIpi = true, .abaComplemento = true}));
    EXPECT_DOUBLE_EQ(p.precoVenda, 20);

    PrecosProduto r{.precoCusto = 3};
    // The resale price is worked out from the typed margin even though the reply is "NAO".
    mensagens->answer("NAO");
    ASSERT_TRUE(DigitarPreco(r, CampoPreco::MARGEMLUCROREVENDA, "33,333", {}));
    EXPECT_NEAR(r.precoRevenda, 3.99999, 1e-9);
    EXPECT_TRUE(mensagens->saw("margem de lucro da revenda"));
}

TEST_F(PrecosMargensTest, VendaDigitadaLembraAnteriorERecusaNegativo)
{
    PrecosProduto p{.precoCusto = 10, .precoVenda = 15};
    mensagens->answer("SIM");
    ASSERT_TRUE(DigitarPreco(p, CampoPreco::PRECOVENDA, "20", {}));
    EXPECT_DOUBLE_EQ(p.margemLucro, 100);
    EXPECT_DOUBLE_EQ(p.precoVendaAntigo, 15);

    // The accepted 20 may already have marked PRECOVENDA as changed, so the refused entry is
    // judged against this copy: it must add no mark and leave the price alone.
    const PrecosProduto antes = p;
    EXPECT_FALSE(DigitarPreco(p, CampoPreco::PRECOVENDA, "-1", {}));
    EXPECT_EQ(mensagens->last().text, "Não são permitidos valores negativos !!!");
    EXPECT_DOUBLE_EQ(p.precoVenda, antes.precoVenda);
    EXPECT_FALSE(p.alterados.contains("PRECOVENDA") && !antes.alterados.contains("PRECOVENDA"));

    // One cent below zero is enough to be refused. This field's message carries the user's name,
    // unlike the one for the sale price.
    EXPECT_FALSE(DigitarPreco(p, CampoPreco::PRECOPROMOCAO, "-0,01", {}));
    EXPECT_EQ(mensagens->last().text, "ANA não são permitidos valores negativos !!!");
    EXPECT_DOUBLE_EQ(p.precoPromocao, 0);
}

TEST_F(PrecosMargensTest, DireitosDePrecoSoAoEditar)
{
    struct Caso
    {
        CampoPreco campo;
        QStringList direitos;
        bool aceito;
    };
    using C = CampoPreco;
    // Cost and average cost need their own right on top of "estalterarpreco"; the general right
    // alone is refused for both.
    for (const Caso& c : {
             Caso{C::PRECOVENDA, {}, false}, Caso{C::PRECOVENDA, {"estalterarpreco"}, true},
             Caso{C::PRECOCUSTO, {"estalterarpreco"}, false},
             Caso{C::PRECOCUSTO, {"estalterarpreco", "estalterarprecocusto"}, true},
             Caso{C::CUSTOMEDIO, {"estalterarpreco"}, false},
             Caso{C::CUSTOMEDIO, {"estalterarpreco", "estalterarcustomedio"}, true},
             Caso{C::PRECOPROMOCAOREVENDA, {}, false},
             Caso{C::PRECOMINIMO, {}, true}, // the lowest price needs no right
         }) {
        direitos(c.direitos);
        PrecosProduto p;
        EXPECT_EQ(DigitarPreco(p, c.campo, "5", {.editando = true}), c.aceito) << int(c.campo);
        if (!c.aceito) {
            EXPECT_EQ(mensagens->last().text, "ANA você não tem direito a alterar esse campo !!!");
            // A refused entry must not mark the field as changed.
            EXPECT_TRUE(p.alterados.isEmpty());
        }
        // A new row takes every price without rights.
        PrecosProduto n;
        // Runs under the same rights as the edit above, so the cases refused there must pass here.
        EXPECT_TRUE(DigitarPreco(n, c.campo, "5", {.inserindo = true}));
    }
}

TEST_F(PrecosMargensTest, ComissaoPercentualOuValor)
{
    // Percentage and fixed amount exclude each other: typing one sets the other to zero, tried in
    // both directions.
    PrecosProduto p{.comissaoValorProduto = 1};
    ASSERT_TRUE(DigitarPreco(p, CampoPreco::COMISSAOPRODUTO, "5", {}));
    EXPECT_DOUBLE_EQ(p.comissaoProduto, 5);
    EXPECT_DOUBLE_EQ(p.comissaoValorProduto, 0);
    ASSERT_TRUE(DigitarPreco(p, CampoPreco::COMISSAOVALORPRODUTO, "2,00", {}));
    EXPECT_DOUBLE_EQ(p.comissaoProduto, 0);
    EXPECT_DOUBLE_EQ(p.comissaoValorProduto, 2);
}

// A tax's amount on the sale price is worked out exactly and rounded once at the fourth place with
// the halves up: the binary products lying just below the half went down.
TEST(PrecosMargensCalculo, ValorDoImpostoExatoAQuatroCasas)
{
    const struct
    {
        double venda, percentual, valor;
    } casos[] = {
        {1.26, 9.25, 0.1166},                                 // 0,11655
        {1.5, 1.65, 0.0248},                                  // 0,02475
        {1.38, 9.25, 0.1277},                                 // 0,12765
        {10.01, 3.333, 0.3336},                               // 0,33363...
        {200, 18, 36},          {0, 18, 0}, {1e14, 10, 1e13}, // beyond millionths: worked as a double
    };
    // EXPECT_EQ has no tolerance, so the result must be the very double of the four-place literal;
    // a product left unrounded would fail.
    for (const auto& c : casos)
        EXPECT_EQ(ValorImposto(c.venda, c.percentual), c.valor) << c.venda << " × " << c.percentual << " %";
}
