#include "products/pricing/formacao_preco.h"
#include "products/pricing/formulas_personalizadas.h"

#include "core/config/settings.h"
#include "core/session/globais.h"
#include "support/unidade_pendente.h"
#include "support/zefra_test.h"

namespace {

CamposFormacao Custo(double custo)
{
    CamposFormacao c;
    c.precoCusto = custo;
    c.precoCompra = custo;
    return c;
}

} // namespace

class FormacaoPrecoTest : public ZefraTestBase
{
};

TEST_F(FormacaoPrecoTest, EspecialSemPercentuaisSomaAsMargensAoCusto)
{
    CamposFormacao c = Custo(10);
    c.margemLucro = 33.333;
    c.margemLucroRevenda = 20;
    c.valorAdicional = 0.5;
    const auto p = CalcularPrecoEspecial(c);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->precoVenda, 13.83); // 10 + 3.3333 + 0.5, cut, not rounded
    EXPECT_DOUBLE_EQ(p->precoRevenda, 12.5);
}

TEST_F(FormacaoPrecoTest, EspecialTomaOsCustosPorDentroEAsMargensSobreOCustoInicial)
{
    CamposFormacao c = Custo(100);
    c.custoFrete = 10;  // VL Frete 10
    c.ipi = 5;          // VL IPI 5
    c.creditoIcms = 10; // (100 + 5) × 10 % = 10.5 -> custo inicial 104.5
    c.impostos = 10;
    c.margemLucro = 30;
    c.margemLucroRevenda = 20;
    const auto p = CalcularPrecoEspecial(c);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->precoVenda, 174.16);   // 100 × 104.5 / (100 − 30 − 10), cut
    EXPECT_DOUBLE_EQ(p->precoRevenda, 149.28); // 100 × 104.5 / (100 − 20 − 10), cut
}

TEST_F(FormacaoPrecoTest, EspecialSemEspacoParaAMargemPoeAsMargensSobreOPreco)
{
    CamposFormacao c = Custo(100);
    c.impostos = 50;
    c.margemLucro = 60;        // 100 − 60 − 50 not above 0
    c.margemLucroRevenda = 60; // nor for the resale
    c.precoRevenda = 1;
    const auto p = CalcularPrecoEspecial(c);
    ASSERT_TRUE(p);
    // Step 8 gives 200 (100 × 100 / 50); the margins go over it.
    EXPECT_DOUBLE_EQ(p->precoVenda, 320);
    EXPECT_DOUBLE_EQ(p->precoRevenda, 320);
}

// The percentages are summed exactly: a margin and costs taken inside that come to 100 % exactly
// leave no room for the margin inside the price, and the margins go over the price reached. In
// doubles 100 − 67,74 − 32,26 came out a hair above 0, the price divided by it (some 10^17) was
// beyond the cut, and a sale price of 0 was formed.
TEST_F(FormacaoPrecoTest, EspecialComMargemEPercentuaisSomandoCemExatos)
{
    struct Caso
    {
        const char* nome;
        double custo, impostos, debito, comissao, operacional, margem, margemRevenda, adicional;
        double venda, revenda;
    };
    const Caso casos[] = {
        // 12,35 taken inside 32,26 % is 18,23; 18,23 + 67,74 % is 30,57; the resale has room:
        // 100 × 12,35 ÷ (100 − 30 − 32,26) + 0,50 is 33,22.
        {"só impostos", 12.35, 32.26, 0, 0, 0, 67.74, 30, 0.5, 30.57, 33.22},
        // Four inside steps give 144,91; the margins of 67,74 % go over it.
        {"quatro percentuais", 100, 9.27, 12, 5, 5.99, 67.74, 20, 0, 243.07, 209.46},
        {"a revenda também sem espaço", 100, 9.27, 12, 5, 5.99, 67.74, 67.74, 0, 243.07, 243.07},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        CamposFormacao c = Custo(caso.custo);
        c.impostos = caso.impostos;
        c.debitoIcms = caso.debito;
        c.comissaoProduto = caso.comissao;
        c.custoOperacional = caso.operacional;
        c.margemLucro = caso.margem;
        c.margemLucroRevenda = caso.margemRevenda;
        c.valorAdicional = caso.adicional;
        const auto p = CalcularPrecoEspecial(c);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->precoVenda, caso.venda);
        EXPECT_EQ(p->precoRevenda, caso.revenda);
    }
}

TEST_F(FormacaoPrecoTest, EspecialComPercentualDeCemNaoFormaPreco)
{
    // Above 100 % the price taken inside would come out negative.
    for (const double percentual : {100.0, 150.0})
        for (double CamposFormacao::*campo :
             {&CamposFormacao::custoOperacional, &CamposFormacao::comissaoProduto,
              &CamposFormacao::debitoIcms, &CamposFormacao::impostos}) {
            CamposFormacao c = Custo(10);
            c.*campo = percentual;
            QString recusa;
            EXPECT_FALSE(CalcularPrecoEspecial(c, &recusa)) << percentual;
            EXPECT_FALSE(recusa.isEmpty());
        }
}

TEST_F(FormacaoPrecoTest, PadraoCompoeOsPercentuaisUmAposOutro)
{
    CamposFormacao c = Custo(100);
    c.custoOperacional = 10; // 110
    c.creditoIcms = 10;      // 99
    c.impostos = 10;         // 108.9
    c.margemLucro = 10;      // 119.79
    c.margemLucroRevenda = 5;
    c.valorAdicional = 1;
    const PrecosFormados p = CalcularPrecoPadrao(c);
    EXPECT_DOUBLE_EQ(p.precoVenda, 120.79);
    EXPECT_DOUBLE_EQ(p.precoRevenda, 115.34); // 114.345 cut to 114.34, then the added value

    CamposFormacao semMargem = Custo(10.0 / 3);
    semMargem.precoRevenda = 7;
    const PrecosFormados q = CalcularPrecoPadrao(semMargem);
    EXPECT_DOUBLE_EQ(q.precoVenda, 10.0 / 3) << "without a margin the price is not cut";
    EXPECT_DOUBLE_EQ(q.precoRevenda, 7);
}

TEST_F(FormacaoPrecoTest, AjudaUsaOSimboloDaMoeda)
{
    const QString texto = TextoFormulaCalculo("Kz");
    EXPECT_EQ(texto.count("\r\n"), 25);
    EXPECT_TRUE(texto.startsWith("(VL Frete = Kz de Custo * Custo Frete) / 100 \r\n"));
}

struct CasoFormula
{
    const char* formula;
    double venda;
    std::optional<double> revenda;
};

class FormulaVendaTest : public FormacaoPrecoTest, public ::testing::WithParamInterface<CasoFormula>
{
};

TEST_P(FormulaVendaTest, SeparaVendaERevenda)
{
    CamposFormacao c = Custo(12.5);
    c.margemLucro = 10;
    const auto r = CalcularFormulas({NormalizarFormula(GetParam().formula), {}, {}}, c);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->venda, GetParam().venda);
    EXPECT_EQ(r->revenda, GetParam().revenda);
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, FormulaVendaTest,
    ::testing::Values(CasoFormula{"V=C*2", 25, std::nullopt}, CasoFormula{"V=C*2;R=C*3", 25, 37.5},
                      CasoFormula{"R=C*3", 0, 37.5}, CasoFormula{"C+M", 22.5, std::nullopt},
                      CasoFormula{" v = ( c * 2 ) ; r = c ", 25, 12.5},
                      // A result ending in half a cent goes up.
                      CasoFormula{"V=C*1.0004;R=C*1.0044", 12.51, 12.56},
                      // A letter inside a function name becomes a number too: SQRT no longer
                      // computes, and an expression that cannot be computed gives 0.
                      CasoFormula{"V=SQRT(C)", 0, std::nullopt}));

TEST_F(FormacaoPrecoTest, SubstituiCadaLetraComDuasCasas)
{
    CamposFormacao c = Custo(3.456);
    c.custoMedio = 1;
    EXPECT_EQ(SubstituirLetras("V=C+C*Y", c), "V=3.46+3.46*1.00");
    EXPECT_EQ(SubstituirLetras("V=C", Custo(1.005)), "V=1.01") << "half a cent goes up";
    EXPECT_EQ(SubstituirLetras("V=C", Custo(1e14)), "V=100000000000000.00") << "beyond millionths";
    EXPECT_EQ(SepararPromocao("X=2*3", "X="), "2*3");
    EXPECT_EQ(SepararPromocao("2*3", "Z="), "2*3");
}

TEST_F(FormacaoPrecoTest, SemFormulaDeVendaNadaECalculado)
{
    NomeUsuario = "ANA";
    EXPECT_FALSE(CalcularFormulas({{}, "X=C", "Z=C"}, Custo(10)));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->saw("ANA, você não definiu a fórmula personalizada impossível calcular !!!"));
}

class FormulasGravadasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelas({"configgeral"});
        tabelasVazias({"estoque"});
        if (count("select count(*) from configgeral") == 0)
            db->exec("insert into configgeral (recno) values (1)");
    }
};

TEST_F(FormulasGravadasTest, GravaAsTresSemBrancosEComAspasIntactas)
{
    const FormulasPreco f = *GravarFormulas({"v = c*2 ; r=c*3", "x=c'", "z = c"});
    EXPECT_EQ(f.venda, "V=C*2;R=C*3");
    EXPECT_EQ(value("select FormulaCalculo from configgeral"), "V=C*2;R=C*3");
    EXPECT_EQ(value("select FormulaCalculoPro from configgeral"), "X=C'") << "a quote stays a quote";
    EXPECT_EQ(value("select FormulaCalculoProRev from configgeral"), "Z=C");
    EXPECT_EQ(FormulasAtuais().promocao, "X=C'");
}

// The sale formula's column holds 65,535 bytes: a longer formula would be cut by the server while
// the settings kept it whole.
TEST_F(FormulasGravadasTest, FormulaMaiorQueAColunaERecusadaSemGravarNada)
{
    ASSERT_TRUE(GravarFormulas({"V=C*2", "X=C", "Z=C"}));
    const QString longa = "V=C" + QString("+C").repeated(40000);
    EXPECT_FALSE(GravarFormulas({longa, "X=C*3", "Z=C*3"}));
    EXPECT_TRUE(mensagens->saw("nenhuma fórmula foi gravada"));
    EXPECT_EQ(value("select FormulaCalculo from configgeral"), "V=C*2");
    EXPECT_EQ(value("select FormulaCalculoPro from configgeral"), "X=C");
    EXPECT_EQ(FormulasAtuais().venda, "V=C*2") << "the settings keep what the database has";
}

TEST_F(FormulasGravadasTest, AplicaSoOsResultadosAcimaDeZero)
{
    db->exec("insert into estoque (recno,codigo,empresa,precocusto,precovenda,precorevenda,precopromocao,"
             "precopromocaorevenda) values (7,'001','A',10,1,2,3,4)");
    const auto campos = LerCamposFormacao("7");
    ASSERT_TRUE(campos);
    const auto r = CalcularFormulas({"V=C*2", "X=C-20", "Z=C/2"}, *campos);
    ASSERT_TRUE(r);
    ASSERT_TRUE(AplicarFormulasProduto("7", *r));
    const auto preco = [this](const char* coluna) {
        return value(QString("select ") + coluna + " from estoque").toDouble();
    };
    EXPECT_EQ(preco("precovenda"), 20);
    EXPECT_EQ(preco("precorevenda"), 2) << "no resale formula: the price stays";
    EXPECT_EQ(preco("precopromocao"), 3) << "a result below 0 never overwrites";
    EXPECT_EQ(preco("precopromocaorevenda"), 5);

    ASSERT_TRUE(GravarPrecosFormados("7", {.precoVenda = 11.5, .precoRevenda = 12.25}));
    EXPECT_EQ(preco("precovenda"), 11.5);
    EXPECT_EQ(preco("precorevenda"), 12.25);
}

// The product takes each result as the formula page shows it, to the cent with the halves up;
// a result that shows as 0,00 is no price.
TEST_F(FormulasGravadasTest, ResultadoGravadoAoCentavoComoAPaginaMostra)
{
    db->exec("insert into estoque (recno,codigo,empresa,precocusto,precovenda,precorevenda,precopromocao,"
             "precopromocaorevenda) values (7,'001','A',10,1,2,3,4)");
    const auto campos = LerCamposFormacao("7");
    ASSERT_TRUE(campos);
    const auto r = CalcularFormulas({"V=C/3;R=C*0.1005", "X=C*0.0004", "Z=C/6"}, *campos);
    ASSERT_TRUE(r);
    ASSERT_TRUE(AplicarFormulasProduto("7", *r));
    EXPECT_EQ(value("select concat(precovenda,'/',precorevenda,'/',precopromocao,'/',precopromocaorevenda) "
                    "from estoque"),
              "3.3300/1.0100/3.0000/1.6700");
}

// A purchase another workstation posts (the new cost and the price it gave) while the prices are
// formed: the formation waits for it and forms from the new cost, never writing a price formed
// from the cost read before over the purchase's.
TEST_F(FormulasGravadasTest, FormaDoCustoQueACompraDeOutraEstacaoGravou)
{
    struct Caso
    {
        const char* nome;
        std::function<bool(const CamposFormacao&)> formar;
        double venda;
    };
    const std::vector<Caso> casos = {
        {"standard",
         [](const CamposFormacao& c) { return GravarPrecosFormados("7", CalcularPrecoPadrao(c)); }, 40},
        {"custom formula",
         [](const CamposFormacao& c) {
             const auto r = CalcularFormulas({"V=C*3", {}, {}}, c);
             return r && AplicarFormulasProduto("7", *r);
         },
         60},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from estoque");
        db->exec("insert into estoque (recno,codigo,empresa,precocusto,margemlucro,precovenda) values "
                 "(7,'001','A',10,100,1)");
        {
            UnidadePendente compra(*db, {"update estoque set precocusto=20,precovenda=35 where recno=7"});
            EXPECT_TRUE(FormarPrecosProduto("7", c.formar));
            EXPECT_EQ(compra.terminar(), "");
        }
        EXPECT_EQ(value("select precovenda from estoque").toDouble(), c.venda);
    }
}
