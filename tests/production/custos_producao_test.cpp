/*
 * Exercises the cost and price rules of production at two levels. The plain tests pass literal
 * numbers to the calculation functions and compare the results to the cent, covering raw
 * materials, percentages, item totals and rolling doors. The fixture tests put orders, items,
 * materials and process steps in the database, open the calculator on them, save, and read the
 * rows back. Both levels meet in the same figures: 150 of cost with 30% taken out gives 214.29 in
 * the pure formula and in the saved item.
 */
#include "production/custos_producao.h"

#include "platform/ui/silent_abort.h"
#include "production/producao_fixture.h"

#include <cmath>

namespace {

// Rounds to the nearest cent, so that products of values such as 7.85, which binary doubles hold
// inexactly, can be compared with a literal. It is used on intermediate results that the code
// keeps unrounded.
double Centavos(double v)
{
    return std::round(v * 100) / 100;
}

} // namespace

TEST(CustosProducaoTest, RawMaterialsByUnitAreaAndWeight)
{
    // Unit: quantity 3 at a factor of 2,50.
    ValoresMateriaPrima unidade;
    unidade.fatorCusto = 2.5;
    DigitarQtdeMateriaPrima(unidade, 3);
    EXPECT_DOUBLE_EQ(unidade.total, 7.5);
    // Recomputing at save time must agree with what typing gave: by unit, the total stays 3 x 2.5
    // = 7.5.
    TotalAoGravarMateriaPrima(unidade, MedidaMateriaPrima::Unidade, false);
    EXPECT_DOUBLE_EQ(unidade.total, 7.5);

    // Area: length 2, width 0,5, factor 10, quantity 4; a factor of 0 takes the product's price.
    ValoresMateriaPrima area;
    area.qtde = 4;
    // The second call passes 99 as the factor, but the 10 set by the first call stands, so the
    // argument does not replace a factor already filled. The area is 2 x 0.5 = 1, the unit price 1
    // x 10 and the total 10 x 4 pieces = 40.
    DigitarDimensaoMateriaPrima(area, false, 2, 10);
    DigitarDimensaoMateriaPrima(area, true, 0.5, 99);
    EXPECT_DOUBLE_EQ(area.metroQuadrado, 1);
    EXPECT_DOUBLE_EQ(area.fatorCusto, 10);
    EXPECT_DOUBLE_EQ(area.precoUnitario, 10);
    EXPECT_DOUBLE_EQ(area.total, 40);
    // Typing a factor by hand does replace the old one and carries through to the total: 1 x 12 x
    // 4 = 48.
    DigitarFatorCusto(area, 12);
    EXPECT_DOUBLE_EQ(area.total, 48);

    // Weight: units 2, weight 7,85, length 3, width 0,5, factor 4.
    ValoresMateriaPrima peso;
    peso.qtdeUnitaria = 2;
    peso.altura = 3;
    peso.largura = 0.5;
    peso.fatorCusto = 4;
    // The quantity becomes the whole weight, 2 x 7.85 x 3 x 0.5 = 23.55. The total is 23.55 x 4 =
    // 94.20, and the unit price is that total shared by the 2 units, 47.10.
    CalcularPesoMateriaPrima(peso, 7.85);
    EXPECT_DOUBLE_EQ(Centavos(peso.qtde), 23.55);
    EXPECT_DOUBLE_EQ(Centavos(peso.precoUnitario), 47.10);
    EXPECT_DOUBLE_EQ(Centavos(peso.total), 94.20);
    // A width of 0 counts as 1; a weight of 0 counts as 1 and is reported.
    ValoresMateriaPrima semLargura = peso;
    semLargura.largura = 0;
    // Starts as true so that the later EXPECT_FALSE proves the call clears the flag when the
    // weight is filled, and does not merely leave it alone.
    bool zerado = true;
    CalcularPesoMateriaPrima(semLargura, 7.85, &zerado);
    EXPECT_DOUBLE_EQ(semLargura.largura, 1);
    EXPECT_DOUBLE_EQ(Centavos(semLargura.qtde), 47.10);
    EXPECT_FALSE(zerado);
    // The width was written back as 1 by the previous call, so with the weight also taken as 1 the
    // quantity is 2 x 1 x 3 x 1 = 6.
    CalcularPesoMateriaPrima(semLargura, 0, &zerado);
    EXPECT_TRUE(zerado);
    EXPECT_DOUBLE_EQ(semLargura.qtde, 6);

    OpcoesProducao o;
    EXPECT_EQ(MedidaDe(o), MedidaMateriaPrima::Unidade);
    // With both flags on, itensComDimensoes decides: area while it is off, weight once it is on.
    o.porArea = o.porPeso = true;
    EXPECT_EQ(MedidaDe(o), MedidaMateriaPrima::Area);
    o.itensComDimensoes = true;
    EXPECT_EQ(MedidaDe(o), MedidaMateriaPrima::Peso);
}

TEST(CustosProducaoTest, ItemMeasuresSurchargeAndUnitCost)
{
    EXPECT_DOUBLE_EQ(QtdePorDimensoes(2, 1.5, 3), 9);
    EXPECT_DOUBLE_EQ(*PrecoComAcrescimo(100, 25), 125);
    // A price of 0 gives an empty optional, not a price of 0, so callers must test the result
    // before dereferencing it.
    EXPECT_FALSE(PrecoComAcrescimo(0, 25));
    EXPECT_DOUBLE_EQ(CustoPorUnidade(10, 4), 2.5);
    // A quantity of 0 yields a cost of 0 in place of a division by zero.
    EXPECT_DOUBLE_EQ(CustoPorUnidade(10, 0), 0);
}

TEST(CustosProducaoTest, PriceRefusesPercentagesThatLeaveNothingToDivide)
{
    PercentuaisPreco p;
    p.margemContribuicao = 10;
    p.comissaoVendedor = 5;
    p.comissaoRepresentante = 5;
    p.impostos = 10;
    // The percentages add up to 30, so the 150 of cost is divided by 0.70: 214.2857 becomes
    // 214.29.
    EXPECT_DOUBLE_EQ(Centavos(*PrecoCalculado(100, 50, p)), 214.29);
    p.margemLucro = 70; // 100 in all: the formula would divide by zero
    EXPECT_FALSE(PrecoCalculado(100, 50, p));
    // At 110 the divisor would be negative and the formula would yield a negative price, so the
    // refusal covers sums above 100 as well as exactly 100.
    p.margemLucro = 80;
    EXPECT_FALSE(PrecoCalculado(100, 50, p));
}

// Percentages typed with their cents that make exactly 100 leave nothing to divide, though their
// sum in doubles falls just short of it; just under 100 still gives a price.
TEST(CustosProducaoTest, PercentagesMakingAHundredWithTheirCentsGiveNoPrice)
{
    struct Caso
    {
        double margem, comissao, desconto, impostos;
        std::optional<double> preco;
    } casos[] = {
        {49.47, 40.04, 10.49, 0, std::nullopt},
        {40.55, 39.22, 18.43, 1.8, std::nullopt},
        {13.89, 38.26, 41.8, 6.05, std::nullopt},
        {49.47, 40.04, 10.48, 0, 10000}, // 1 / 0,0001
    };
    for (const Caso& c : casos) {
        PercentuaisPreco p;
        p.margemContribuicao = c.margem;
        p.comissaoRepresentante = c.comissao;
        p.desconto = c.desconto;
        p.impostos = c.impostos;
        // Comparing the optionals directly checks both outcomes in one line: nullopt equals only
        // an empty result, and the 99.99% case must give exactly 10000, with no tolerance.
        EXPECT_EQ(PrecoCalculado(1, 0, p), c.preco)
            << c.margem << " + " << c.comissao << " + " << c.desconto << " + " << c.impostos;
    }
}

TEST(CustosProducaoTest, PriceIsRoundedOnceAtTheCentHalvesUp)
{
    // The price the box shows is the one the item keeps: the quotient is exact and its half cent
    // goes up, where the same sum in doubles lands just below it.
    struct Caso
    {
        double materiais, processos, margem, impostos, preco;
    } casos[] = {
        {100, 50, 20, 10, 214.29}, // 150 / 0,7 = 214,2857...
        {0.402, 0, 60, 0, 1.01},   // 0,402 / 0,4 = 1,005
        {12.345, 0, 0, 0, 12.35},  // nothing to divide: only the cent
        {10, 0, 33.33, 0, 15.00},  // 10 / 0,6667 = 14,9992...
        {0, 0, 50, 0, 0},
    };
    for (const Caso& c : casos) {
        PercentuaisPreco p;
        p.margemContribuicao = c.margem;
        p.impostos = c.impostos;
        // PrecoCalculado is compared without Centavos here, because the rounding to the cent is
        // part of its own result.
        EXPECT_DOUBLE_EQ(*PrecoCalculado(c.materiais, c.processos, p), c.preco)
            << c.materiais << " + " << c.processos << " at " << p.soma() << "%";
    }
}

TEST(CustosProducaoTest, ItemTotalIsRoundedAtTheCentHalvesUp)
{
    struct Caso
    {
        // The discount is a percentage applied before the single rounding: 3 x 9.99 = 29.97, less
        // 10% is 26.973, kept as 26.97.
        double qtde, preco, desconto, total;
    } casos[] = {
        {3, 3.335, 0, 10.01},                                                // 10,005: in doubles 10,00499...
        {2, 214.29, 0, 428.58}, {1, 100, 12.5, 87.50}, {3, 9.99, 10, 26.97}, // 26,973
        {1, 0.35, 50, 0.18},                                                 // 0,175
        {2.5, 4, 0, 10},                                                     // a quantity by area
        {0, 10, 0, 0},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(TotalItemProducao(c.qtde, c.preco, c.desconto), c.total)
            << c.qtde << " x " << c.preco << " less " << c.desconto << "%";
}

TEST(CustosProducaoTest, RollingDoorParts)
{
    MedidasPorta m;
    m.dentroDoVao = true;
    m.lva = 3000;
    m.hr = 3000;
    // The result is kept as a separate value, so the later changes to m leave p as the reference
    // for the first door. The metre fields are the millimetres over 1000, and cpVezesQp is 2.98 x
    // 46.8 = 139.464.
    const PartesPorta p = CalcularPorta(m);
    EXPECT_DOUBLE_EQ(p.cp, 2980);
    EXPECT_DOUBLE_EQ(p.cr, 2920);
    EXPECT_DOUBLE_EQ(p.cs, 2900);
    EXPECT_DOUBLE_EQ(p.cg, 5514);
    EXPECT_DOUBLE_EQ(Centavos(p.qp), 46.8);
    EXPECT_DOUBLE_EQ(Centavos(p.area), 37.93);
    EXPECT_DOUBLE_EQ(Centavos(p.peso), 104.32);
    EXPECT_DOUBLE_EQ(Centavos(p.cpMetros), 2.98);
    EXPECT_DOUBLE_EQ(Centavos(p.cgMetros), 5.51);
    EXPECT_DOUBLE_EQ(Centavos(p.cpVezesQp), 139.46);
    // Outside the opening the guides add twice their height; a closed profile weighs more.
    m.dentroDoVao = false;
    m.hg = 50;
    m.fechado = true;
    // The 2980 found inside the opening grows by 2 x 50 for the guides, giving 3080.
    EXPECT_DOUBLE_EQ(CalcularPorta(m).cp, 3080);
    EXPECT_GT(CalcularPorta(m).peso, p.peso);

    m.hr = 1234.5;
    m.hva = 2100;
    m.motor = "AC 300";
    // The measures are stored as text and read back from it, so writer and reader must agree on
    // the labels, on the closing semicolon and on the number format with a dot for thousands and a
    // comma for decimals.
    const QString texto = DetalhadaPorta("PORTA ENROLAR", m);
    EXPECT_TRUE(texto.startsWith("PORTA ENROLAR  \r\nAltura do Rolo Porta(mm) HR=1.234,50; \r\n"));
    EXPECT_TRUE(texto.contains("Posisão do Rolo=Fora do vão;\r\nMotor=AC 300;"));
    const MedidasPorta lidas = MedidasDaDetalhada(texto);
    EXPECT_DOUBLE_EQ(lidas.hr, 1234.5);
    EXPECT_DOUBLE_EQ(lidas.hva, 2100);
    EXPECT_DOUBLE_EQ(lidas.lva, 3000);
    EXPECT_DOUBLE_EQ(lidas.hg, 50);
    EXPECT_DOUBLE_EQ(MedidaDaDetalhada("HR=1.234,50", "HR="), 0); // no ";": nothing read
    EXPECT_DOUBLE_EQ(MedidaDaDetalhada("sem medidas", "HR="), 0);
}

TEST_F(ProducaoTest, PriceCalculatorSumsTheItemsCostsAndSavesInOneUnit)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    ordem("OR-1", "3", ",Comissao", ",5");
    const QString i = item("OR-1", "01", "P1", 2, 0, ",Detalhada", ",'HR=3.000,00; LVA=2.500,00;'");
    const QString outro = item("OR-1", "02", "P1", 1);
    // Materials are summed by item: 60 + 40 = 100 for the first, while the 999 belongs to the
    // other item and must stay out.
    materia("OR-1", i, "M1", 1, "LOJA", 60);
    materia("OR-1", i, "M1", 1, "LOJA", 40);
    materia("OR-1", outro, "M1", 1, "LOJA", 999);
    // Steps are summed by product code across the order: 30 + 20 for P1, even though they sit on
    // two items. The 500 is under P2 and does not count.
    db->exec("insert into processo (Empresa,Numero,Codigo,id_produto,Custo) values ('LOJA','OR-1','P1'," + i +
             ",30),('LOJA','OR-1','P1'," + outro + ",20),('LOJA','OR-1','P2'," + outro + ",500)");
    // These 10 + 5 + 10, with the order's commission of 5, make the 30% that leads to the expected
    // price.
    db->exec("update estoque set custooperacional=10,custofrete=5,impostos=10 where codigo='P1'");

    const CalculadoraPreco c = AbrirCalculadoraPreco(repo, repo.Ordem("LOJA", "OR-1"), repo.Item(i));
    EXPECT_DOUBLE_EQ(c.materiais, 100);
    EXPECT_DOUBLE_EQ(c.processos, 50); // every step of the order with this product
    EXPECT_DOUBLE_EQ(c.percentuais.comissaoVendedor, 5);
    EXPECT_DOUBLE_EQ(c.porta.hr, 3000);
    EXPECT_DOUBLE_EQ(c.porta.lva, 2500);

    PercentuaisPreco demais = c.percentuais;
    // The 30 already loaded plus 70 makes 100, which must be refused before anything is stored;
    // the debitoicms check below confirms the product kept its old percentages.
    demais.desconto = 70;
    EXPECT_THROW(SigaCalcularPreco(repo, c, demais), SilentAbort);
    EXPECT_TRUE(mensagens->last().text.contains("precisa ser menor que 100"))
        << mensagens->last().text.toStdString();
    EXPECT_DOUBLE_EQ(value("select debitoicms from estoque where codigo='P1' and empresa='LOJA'").toDouble(),
                     0);

    const double preco = SigaCalcularPreco(repo, c, c.percentuais);
    EXPECT_DOUBLE_EQ(preco, 214.29);
    // The item keeps the price shown and its quantity of 2 at that price.
    EXPECT_DOUBLE_EQ(value("select precovenda from produtos where recno=" + i).toDouble(), 214.29);
    EXPECT_DOUBLE_EQ(value("select total from produtos where recno=" + i).toDouble(), 428.58);
    // An item with a discount keeps it: its total is the one its own post would write.
    db->exec("update produtos set desconto=10 where recno=" + i);
    // The calculator was opened before the discount was set, so saving has to take the discount
    // from the item's current row. The price stays 214.29 and only the total drops: 428.58 less
    // 10% is 385.72.
    EXPECT_DOUBLE_EQ(SigaCalcularPreco(repo, c, c.percentuais), 214.29);
    EXPECT_DOUBLE_EQ(value("select total from produtos where recno=" + i).toDouble(),
                     TotalItemProducao(2, 214.29, 10));
    EXPECT_DOUBLE_EQ(value("select total from produtos where recno=" + i).toDouble(), 385.72);
    EXPECT_DOUBLE_EQ(
        value("select custooperacional from estoque where codigo='P1' and empresa='LOJA'").toDouble(), 10);

    ordem("OR-2", "3");
    // An empty item row stands for an order with no saved item; there is nothing to write a price
    // to, so opening the calculator aborts with a message.
    EXPECT_THROW(AbrirCalculadoraPreco(repo, repo.Ordem("LOJA", "OR-2"), {}), SilentAbort);
    EXPECT_EQ(mensagens->last().text,
              "ANA, necessário salvar um produto no orçamento antes de solicitar calcular de preço !!!");

    MedidasPorta m;
    m.lva = 3000;
    m.hr = 3000;
    m.dentroDoVao = true;
    // Saving the door replaces the measures in the item's text, where LVA was 2500 until now.
    SigaCalcularPorta(repo, repo.Item(i), m);
    EXPECT_DOUBLE_EQ(MedidasDaDetalhada(value("select detalhada from produtos where recno=" + i)).lva, 3000);
}

TEST_F(ProducaoTest, ZeroWeightWarnsAndIsLogged)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    db->exec("update estoque set peso=0 where codigo='M1'");
    ValoresMateriaPrima v;
    v.qtdeUnitaria = 2;
    MatPrimaCalcularPeso(repo, v, "LOJA", "M1", "CHAPA ACO");
    EXPECT_TRUE(mensagens->last().text.contains("o peso para a matéria prima [M1 CHAPA ACO] está zerado"));
    EXPECT_DOUBLE_EQ(v.qtde, 2);
    // The count is taken first because last() would still return the warning about M1, whether or
    // not the second call adds one.
    const int antes = mensagens->count();
    MatPrimaCalcularPeso(repo, v, "LOJA", "S1", "PINTURA");
    EXPECT_EQ(mensagens->count(), antes);
}
