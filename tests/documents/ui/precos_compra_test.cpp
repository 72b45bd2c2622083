#include "movimento_fixture.h"

#include "documents/precos_compra.h"
#include "platform/ui/silent_abort.h"

#include <gtest/gtest.h>

// The purchase's pricing rules against the private server: the formula prices of the products
// a document lists, their margins, the total discount as a percentage and spread over the items,
// and the offer of payments when the discount is left.
class PrecosCompraTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        db->exec("delete from vendadet");
        db->exec("delete from venda");
        db->exec("delete from recpag");
    }
    // A purchase CP1 of LOJA listing the codes given, each on an item of its own.
    void compraCom(const QStringList& codigos)
    {
        db->exec("insert into venda (tipo,numero,empresa,cliente,total) values "
                 "('2','CP1','LOJA','DISTRIBUIDORA',0)");
        for (const QString& c : codigos)
            db->exec("insert into vendadet (numero,empresa,codigo,tipo,qtde,total) values ('CP1','LOJA','" +
                     c + "','2',1,0)");
    }
    QString precos(const QString& codigo)
    {
        return value(
            "select concat_ws('/',round(precovenda,2),round(precorevenda,2),round(precovendaantigo,2),"
            "round(precopromocao,2),round(precopromocaorevenda,2)) from estoque where codigo='" +
            codigo + "'");
    }
};

struct CasoFormula
{
    const char* nome;
    const char* venda;           // FormulaCalculo
    const char* promocao;        // FormulaCalculoPro
    const char* promocaoRevenda; // FormulaCalculoProRev
    const char* produto;         // the set clause of P1 before
    const char* depois;          // venda/revenda/antigo/promocao/promocaoRevenda after
};

void PrintTo(const CasoFormula& caso, std::ostream* os)
{
    *os << caso.nome;
}

class FormulaPrecoCasosTest : public PrecosCompraTest, public ::testing::WithParamInterface<CasoFormula>
{
};

// Each case: the three formulas, the product before, and its five prices after the button.
TEST_P(FormulaPrecoCasosTest, ButtonWritesThePricesTheFormulasGive)
{
    const CasoFormula& caso = GetParam();
    ConfigGeralTemporaria venda("FormulaCalculo", caso.venda);
    ConfigGeralTemporaria promocao("FormulaCalculoPro", caso.promocao);
    ConfigGeralTemporaria promocaoRevenda("FormulaCalculoProRev", caso.promocaoRevenda);
    db->exec(QString("update estoque set precocusto=10,precovenda=5,precorevenda=6,precovendaantigo=4,"
                     "precopromocao=3,precopromocaorevenda=2,") +
             caso.produto + " where codigo='P1'");
    compraCom({"P1"});
    tipo("Compra", "2", "venda", "vendadet");
    arq->CalcularPreco(true);
    EXPECT_EQ(precos("P1"), caso.depois);
    EXPECT_TRUE(mensagens->saw("Calculo de Preço de Produtos Realizado com Sucesso!!!"));
}

const CasoFormula CasosFormula[] = {
    {"SaleAndResale", "V=C*1,5;R=C*1,3", "", "", "ipi=0", "15.00/13.00/5.00/3.00/2.00"},
    {"BareExpressionIsTheSalePrice", "C*2", "", "", "ipi=0", "20.00/6.00/5.00/3.00/2.00"},
    {"ResaleOnlyKeepsTheSalePriceKept", "R=C*2", "", "", "ipi=0", "5.00/20.00/4.00/3.00/2.00"},
    {"SaleOnlyMarker", "V=C+P", "", "", "precocompra=2.5", "12.50/6.00/5.00/3.00/2.00"},
    {"RoundedToTwoDecimals", "C*1,2346", "", "", "ipi=0", "12.35/6.00/5.00/3.00/2.00"},
    {"SamePriceKeepsThePriceKept", "C*2", "", "", "precovenda=20,precovendaantigo=18",
     "20.00/6.00/18.00/3.00/2.00"},
    {"NoPriceKeptTakesTheCurrent", "C*2", "", "", "precovenda=20,precovendaantigo=0",
     "20.00/6.00/20.00/3.00/2.00"},
    {"PromotionOnly", "", "X=C*0,9", "", "ipi=0", "5.00/6.00/4.00/9.00/2.00"},
    {"PromotionWithoutMarker", "", "C-1", "", "ipi=0", "5.00/6.00/4.00/9.00/2.00"},
    {"PromotionResaleOnly", "", "", "Z=C*0,8", "ipi=0", "5.00/6.00/4.00/3.00/8.00"},
    {"EveryLetter", "P+C+O+F+S+G+D+I+H+M+K+Y", "", "",
     "precocompra=1,custooperacional=1,custofrete=1,comissaoproduto=1,creditoicms=1,debitoicms=1,impostos=1,"
     "ipi=1,margemlucro=1,margemlucrorevenda=1,customedio=1",
     "21.00/6.00/5.00/3.00/2.00"},
    {"BrokenFormulaChangesNothing", "C*/2", "X=(C", "Z=C/0", "ipi=0", "5.00/6.00/4.00/3.00/2.00"},
    {"NegativeResultChangesNothing", "V=0-C;R=C-20", "", "", "ipi=0", "5.00/6.00/4.00/3.00/2.00"},
};
INSTANTIATE_TEST_SUITE_P(Formulas, FormulaPrecoCasosTest, ::testing::ValuesIn(CasosFormula),
                         [](const auto& info) { return std::string(info.param.nome); });

// Without any formula the button refuses; the call after a purchase's items are saved says
// nothing. A product missing from the stock is skipped, one listed twice computed twice, and
// another company's product of the same code is left alone.
TEST_F(PrecosCompraTest, FormulasReachEveryListedProductOfTheDocumentsCompany)
{
    ConfigGeralTemporaria venda("FormulaCalculo", "");
    ConfigGeralTemporaria promocao("FormulaCalculoPro", "");
    ConfigGeralTemporaria promocaoRevenda("FormulaCalculoProRev", "");
    compraCom({"P1", "NAOEXISTE", "P2", "P1"});
    tipo("Compra", "2", "venda", "vendadet");
    arq->CalcularPreco(false);
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_THROW(arq->CalcularPreco(true), SilentAbort);
    EXPECT_TRUE(mensagens->saw("Fórmula de Calculo Personalizada"));

    db->exec("insert into estoque (empresa,codigo,precovenda,precocusto) values ('FILIAL','P1',1,1)");
    db->exec("update estoque set precovenda=0,precocusto=10 where codigo='P1' and empresa='LOJA'");
    db->exec("update estoque set precovenda=0,precocusto=7 where codigo='P2'");
    // The second run of P1 reads the price the first wrote: M holds the sale price it left.
    Settings().set("FormulaCalculo", "C+1");
    EXPECT_TRUE(CalcularPrecosFormula("vendadet", "CP1", "LOJA"));
    EXPECT_EQ(value("select round(precovenda,2) from estoque where codigo='P1' and empresa='LOJA'"), "11.00");
    EXPECT_EQ(value("select round(precovenda,2) from estoque where codigo='P2'"), "8.00");
    EXPECT_EQ(value("select round(precovenda,2) from estoque where codigo='P1' and empresa='FILIAL'"),
              "1.00");
}

// F11/F12: margins over the cost, cut to 2 decimals; a product without a cost keeps its own.
TEST_F(PrecosCompraTest, MarginsAreCutAndLeaveProductsWithoutCost)
{
    db->exec("update estoque set precocusto=3,precovenda=5,precorevenda=4 where codigo='P1'");
    db->exec("update estoque set precocusto=0,precovenda=9,margemlucro=12,margemlucrorevenda=13 where "
             "codigo='P2'");
    compraCom({"P1", "P2"});
    tipo("Compra", "2", "venda", "vendadet");
    arq->CalcularMargensLucro();
    EXPECT_EQ(value("select concat(round(margemlucro,2),'/',round(margemlucrorevenda,2)) from estoque where "
                    "codigo='P1'"),
              "66.66/33.33");
    EXPECT_EQ(value("select concat(round(margemlucro,2),'/',round(margemlucrorevenda,2)) from estoque where "
                    "codigo='P2'"),
              "12.00/13.00");
}

// "Desc%": the percentage of the items' total (removed items do not count, items of no kind
// do) becomes the header's discount and total; a bad number and a document with payments are
// refused and change nothing.
TEST_F(PrecosCompraTest, PercentageDiscountOverTheItemsTotal)
{
    db->exec(
        "insert into venda (tipo,numero,empresa,cliente,total) values ('1','VN-7','LOJA','CONSUMIDOR',0)");
    db->exec("insert into vendadet (numero,empresa,codigo,tipo,qtde,total) values "
             "('VN-7','LOJA','P1','1',1,150),('VN-7','LOJA','P2',null,1,50),('VN-7','LOJA','P2','R',1,80)");
    tipo("Venda", "1", "venda", "vendadet");
    ASSERT_TRUE(arq->Venda.locate({"numero"}, {"VN-7"}));
    EXPECT_EQ(arq->DescontoPercentual("10", {}), "10,00");
    EXPECT_EQ(
        value("select concat(round(descontototal,2),'/',round(total,2)) from venda where numero='VN-7'"),
        "20.00/180.00");
    EXPECT_EQ(arq->Venda.fieldByName("numero").asString(), "VN-7");
    EXPECT_DOUBLE_EQ(arq->Venda.fieldByName("descontototal").asFloat(), 20);

    EXPECT_THROW(arq->DescontoPercentual("dez", {}), SilentAbort);
    db->exec("insert into recpag (tipo,documento,empresa,cliente,valorprevisto) values "
             "(2,'VN-7','LOJA','CONSUMIDOR',180)");
    arq->Debitos();
    EXPECT_THROW(arq->DescontoPercentual("50", {}), SilentAbort);
    EXPECT_TRUE(mensagens->saw("referentes a [VN-7] no módulo financeiro"));
    EXPECT_EQ(
        value("select concat(round(descontototal,2),'/',round(total,2)) from venda where numero='VN-7'"),
        "20.00/180.00");
}

// "Desc%" takes the discount off the items alone: what the document's total holds beside them
// (the items' IPI and freight, the header's surcharge and import expenses) stays in the total.
TEST_F(PrecosCompraTest, PercentageDiscountKeepsTheRestOfTheTotal)
{
    struct Caso
    {
        const char* nome;
        const char* tipo;
        const char* numero;
        double ipi, frete, acrescimo, importacao;
        const char* esperado; // discount/total
    };
    const Caso casos[] = {
        {"items alone", "1", "VN-9", 0, 0, 0, 0, "20.00/180.00"},
        {"IPI on an item", "1", "VN-9", 10, 0, 0, 0, "20.00/190.00"},
        {"an item's freight", "1", "VN-9", 0, 3, 0, 0, "20.00/183.00"},
        {"a header surcharge", "1", "VN-9", 0, 0, 5, 0, "20.00/185.00"},
        {"a purchase's import expenses and IPI", "2", "CP9", 10, 0, 0, 7, "20.00/197.00"},
    };
    for (const Caso& c : casos) {
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        const double total = 200 + c.ipi + c.frete + c.acrescimo + c.importacao;
        db->exec(QString("insert into venda (tipo,numero,empresa,cliente,total,acrescimototal,importacao) values "
                         "('%1','%2','LOJA','CLIENTE',%3,%4,%5)")
                     .arg(c.tipo, c.numero)
                     .arg(total)
                     .arg(c.acrescimo)
                     .arg(c.importacao));
        db->exec(QString("insert into vendadet (numero,empresa,codigo,tipo,qtde,total,vlipi,valorfrete) values "
                         "('%1','LOJA','P1','%2',1,150,%3,%4),('%1','LOJA','P2','%2',1,50,0,0)")
                     .arg(c.numero, c.tipo)
                     .arg(c.ipi)
                     .arg(c.frete));
        if (QString(c.tipo) == "2")
            tipo("Compra", "2", "venda", "vendadet");
        else
            tipo("Venda", "1", "venda", "vendadet");
        ASSERT_TRUE(arq->Venda.locate({"numero"}, {c.numero})) << c.nome;
        EXPECT_EQ(arq->DescontoPercentual("10", {}), "10,00") << c.nome;
        EXPECT_EQ(value(QString("select concat(round(descontototal,2),'/',round(total,2)) from venda where "
                                "numero='%1'")
                            .arg(c.numero)),
                  c.esperado)
            << c.nome;
    }
}

// "Ratiar": refused in the history view and without a discount; asked, the discount goes over
// the items and, for a purchase whose costs follow its values, the costs move with it.
TEST_F(PrecosCompraTest, SpreadingTheDiscountAsksAndSpreadsOverTheItems)
{
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,descontototal) values "
             "('1','VN-8','LOJA','CONSUMIDOR',100,0)");
    db->exec("insert into vendadet (numero,empresa,codigo,tipo,qtde,precovenda,total) values "
             "('VN-8','LOJA','P1','1',1,60,60),('VN-8','LOJA','P2','1',1,40,40)");
    tipo("Venda", "1", "venda", "vendadet");
    ASSERT_TRUE(arq->Venda.locate({"numero"}, {"VN-8"}));
    EXPECT_THROW(arq->RatiarDesconto(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("não existe desconto no total geral para ser ratiado"));

    db->exec("update venda set total=90,descontototal=10 where numero='VN-8'");
    arq->Venda.refresh();
    ASSERT_TRUE(arq->Venda.locate({"numero"}, {"VN-8"}));
    mensagens->answer("NAO");
    arq->RatiarDesconto();
    EXPECT_EQ(value("select sum(vldesconto) from vendadet where numero='VN-8'").toDouble(), 0);
    mensagens->answer("SIM");
    arq->RatiarDesconto();
    EXPECT_EQ(value("select group_concat(round(total,2) order by codigo) from vendadet where numero='VN-8'"),
              "54.00,36.00");
    EXPECT_EQ(arq->Venda.fieldByName("numero").asString(), "VN-8");

    arq->form.historico = true;
    EXPECT_THROW(arq->RatiarDesconto(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("não é possível ratiar desconto no histórico"));
}

// Leaving the total discount offers the payments only for the types that take them, and only
// while the document has none.
TEST_F(PrecosCompraTest, LeavingTheDiscountOffersPaymentsByType)
{
    const struct
    {
        const char* tipoNome;
        const char* codigo;
        bool oferece;
    } casos[] = {{"Venda", "1", true}, {"Compra", "2", true}, {"Orçamento", "3", false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipoNome);
        db->exec("delete from venda");
        db->exec(QString("insert into venda (tipo,numero,empresa,cliente,total) values ('") + caso.codigo +
                 "','DOC1','LOJA','CONSUMIDOR',10)");
        tipo(QString::fromUtf8(caso.tipoNome), caso.codigo, "venda", "vendadet");
        const int antes = mensagens->count();
        mensagens->answer("SIM");
        EXPECT_EQ(arq->OferecerPagamentos(), caso.oferece);
        EXPECT_EQ(mensagens->count() - antes, caso.oferece ? 1 : 0);
        mensagens->answers.clear();
    }
    db->exec("insert into recpag (tipo,documento,empresa,cliente,valorprevisto) values "
             "(2,'DOC1','LOJA','CONSUMIDOR',10)");
    tipo("Venda", "1", "venda", "vendadet");
    db->exec("update venda set tipo='1'");
    arq->Venda.refresh();
    EXPECT_FALSE(arq->OferecerPagamentos());

    // A user who may not post payments ("Pagar" greyed) is not offered them.
    db->exec("delete from recpag");
    arq->Debitos();
    arq->form.pagarHabilitado = false;
    const int antes = mensagens->count();
    EXPECT_FALSE(arq->OferecerPagamentos());
    EXPECT_EQ(mensagens->count(), antes);
    arq->form.pagarHabilitado = true;
}

// A purchase whose costs follow its values moves its products' costs with the spread discount,
// in the same unit of work as the spread.
TEST_F(PrecosCompraTest, SpreadingAPurchaseDiscountMovesTheCosts)
{
    opcao("CustoMudaValor");
    db->exec("update estoque set precocusto=60,precocompra=60 where codigo='P1'");
    tipo("Compra", "2", "venda", "vendadet");
    novoDocumento("DISTRIBUIDORA");
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P1");
    arq->Detalhe().fieldByName("qtde").setAsString("1");
    arq->Detalhe().fieldByName("precovenda").setAsString("60");
    arq->Detalhe().post();
    const QString numero = arq->Venda.fieldByName("Numero").asString();
    const QString antes = value("select round(precocusto,2) from estoque where codigo='P1'");
    db->exec("update venda set descontototal=6,total=54 where numero='" + numero + "'");
    arq->Venda.refresh();
    ASSERT_TRUE(arq->Venda.locate({"numero"}, {numero}));
    mensagens->answer("SIM");
    arq->RatiarDesconto();
    EXPECT_EQ(value("select round(total,2) from vendadet where numero='" + numero + "'"), "54.00");
    EXPECT_NE(value("select round(precocusto,2) from estoque where codigo='P1'"), antes);
}
