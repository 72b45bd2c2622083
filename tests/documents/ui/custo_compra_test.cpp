#include "movimento_fixture.h"

#include "platform/ui/silent_abort.h"
#include "schema/table_registry.h"
#include "support/unidade_pendente.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A purchase moves its products' costs once per item, however often it is stored: the item
// post, every later header save and a changed freight each land on the costs the item found,
// never on the costs it already wrote. Each case: the options, the product before (balance 10
// unless stated), what is done to one purchase of P1, and the product's costs after it.
class CustoCompraTest : public MovimentoTest
{
public:
    void compra(const char* qtde, const char* preco)
    {
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        arq->Detalhe().fieldByName("qtde").setAsString(qtde);
        arq->Detalhe().fieldByName("precovenda").setAsString(preco);
        arq->Detalhe().post();
    }
    // The header changed and saved, as the header grid does.
    void salvar(const char* campo, const char* valor)
    {
        arq->form.gradeItensAtiva = false;
        arq->Venda.edit();
        arq->Venda.fieldByName(campo).setAsString(valor);
        arq->Venda.post();
    }
    void quantidade(const char* qtde)
    {
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().edit();
        arq->Detalhe().fieldByName("qtde").setAsString(qtde);
        arq->Detalhe().post();
    }
    void excluirItem() { arq->Detalhe().remove(); }
    void excluirPrimeiroItem()
    {
        arq->Detalhe().first();
        arq->Detalhe().remove();
    }
    // Another document's write, straight to the table.
    void executar(const char* sql) { db->exec(sql); }
    // Another document's write on another workstation, its unit left open until this one waits.
    std::unique_ptr<UnidadePendente> outraEstacao(const char* sql)
    {
        return std::make_unique<UnidadePendente>(*db, QStringList{sql});
    }
    double estoque(const char* coluna)
    {
        return value(QString("select ") + coluna + " from estoque where codigo='P1'").toDouble();
    }
};

struct CasoCustoCompra
{
    const char* nome;
    const char* opcoes;  // network options switched on, separated by ","
    const char* produto; // the set clause of P1 before the purchase
    std::function<void(CustoCompraTest&)> passos;
    double precoCusto, custoMedio, custoAntigo;
};

void PrintTo(const CasoCustoCompra& caso, std::ostream* os)
{
    *os << caso.nome;
}

class CustoCompraCasosTest : public CustoCompraTest, public ::testing::WithParamInterface<CasoCustoCompra>
{
};

TEST_P(CustoCompraCasosTest, PurchaseMovesTheProductCostsOncePerItem)
{
    const CasoCustoCompra& caso = GetParam();
    for (const QString& nome : QString(caso.opcoes).split(',', Qt::SkipEmptyParts))
        opcao(nome);
    db->exec(QString("update estoque set ") + caso.produto + " where codigo='P1'");
    tipo("Compra", "2", "venda", "vendadet");
    novoDocumento("FORNECEDOR");
    caso.passos(*this);
    EXPECT_NEAR(estoque("precocusto"), caso.precoCusto, 1e-4);
    EXPECT_NEAR(estoque("customedio"), caso.custoMedio, 1e-4);
    EXPECT_NEAR(estoque("precocustoantigo"), caso.custoAntigo, 1e-4);
}

const char* const CustoQuatro = "precocusto=4,customedio=4,precocustoantigo=0,atualizado='2020-01-01'";

INSTANTIATE_TEST_SUITE_P(
    Tabelas, CustoCompraCasosTest,
    ::testing::Values(
        // The entry cost becomes the cost price, the former one the old cost, the average moves
        // halfway.
        CasoCustoCompra{"ItemMovesTheCosts", "CustoMudaValor", CustoQuatro,
                        [](CustoCompraTest& t) { t.compra("2", "6"); }, 6, 5, 4},
        // Saving the header again (twice) leaves the costs where the item put them.
        CasoCustoCompra{"HeaderSavedAgainMovesNothing", "CustoMudaValor", CustoQuatro,
                        [](CustoCompraTest& t) {
                            t.compra("2", "6");
                            t.salvar("observacao", "conferida");
                            t.salvar("observacao", "conferida de novo");
                        },
                        6, 5, 4},
        // Weighted over a balance that holds the purchase: 20 at 9 and 10 at 12 average 10, and
        // another save does not collapse it onto 12 (the cost price it replaced).
        CasoCustoCompra{"WeightedAverageOverTheBalanceWithThePurchase",
                        "CustoMudaValor,metodocalculocustomedio",
                        "saldo=20,precocusto=9,customedio=9,precocustoantigo=0,atualizado='2020-01-01'",
                        [](CustoCompraTest& t) {
                            t.compra("10", "12");
                            t.salvar("observacao", "conferida");
                        },
                        12, 10, 9},
        // Freight of 2 over 2 units makes the entry cost 7: the average is worked again from the
        // costs the item found, (4 + 7) / 2, not from the 5 it wrote.
        CasoCustoCompra{"FreightWorksAgainFromTheCostsFound", "CustoMudaValor", CustoQuatro,
                        [](CustoCompraTest& t) {
                            t.compra("2", "6");
                            t.salvar("frete", "2");
                        },
                        7, 5.5, 4},
        // Two items of one product (two batches, say) each found what the one before left: the
        // freight works the run again from the costs the first found, (4 + 6,8572) / 2 and
        // then (5,4286 + 9,1428) / 2, not the second alone over the first's old cost.
        CasoCustoCompra{"TwoItemsOfOneProductWorkedAgainInTurn", "CustoMudaValor", CustoQuatro,
                        [](CustoCompraTest& t) {
                            t.compra("2", "6");
                            t.compra("2", "8");
                            t.salvar("frete", "4");
                        },
                        9.1428, 7.2857, 4},
        // The first of the two deleted: the other is worked alone on the costs the first found.
        CasoCustoCompra{"DeletingTheFirstOfTwoItemsWorksTheOtherAlone", "CustoMudaValor", CustoQuatro,
                        [](CustoCompraTest& t) {
                            t.compra("2", "6");
                            t.compra("2", "8");
                            t.excluirPrimeiroItem();
                        },
                        8, 6, 4},
        // The quantity edited from 10 to 5: (20 x 9 + 5 x 12) / 25.
        CasoCustoCompra{"EditedQuantityWorksAgainFromTheCostsFound", "CustoMudaValor,metodocalculocustomedio",
                        "saldo=20,precocusto=9,customedio=9,precocustoantigo=0,atualizado='2020-01-01'",
                        [](CustoCompraTest& t) {
                            t.compra("10", "12");
                            t.quantidade("5");
                        },
                        12, 9.6, 9},
        // Another document moved the product since: the purchase no longer owns its costs.
        CasoCustoCompra{"ProductMovedByAnotherDocumentIsLeft", "CustoMudaValor", CustoQuatro,
                        [](CustoCompraTest& t) {
                            t.compra("2", "6");
                            t.executar("update estoque set precocusto=8,customedio=7 where codigo='P1'");
                            t.salvar("frete", "2");
                        },
                        8, 7, 4},
        // The same write made on another workstation while the freight is saved.
        CasoCustoCompra{"ProductMovedMeanwhileOnAnotherWorkstationIsLeft", "CustoMudaValor", CustoQuatro,
                        [](CustoCompraTest& t) {
                            t.compra("2", "6");
                            const auto outra = t.outraEstacao(
                                "update estoque set precocusto=8,customedio=7 where codigo='P1'");
                            t.salvar("frete", "2");
                            EXPECT_EQ(outra->terminar(), "");
                        },
                        8, 7, 4},
        // Deleting the item gives the product back the costs it had.
        CasoCustoCompra{"DeletedItemGivesTheCostsBack", "CustoMudaValor", CustoQuatro,
                        [](CustoCompraTest& t) {
                            t.compra("2", "6");
                            t.excluirItem();
                        },
                        4, 4, 4},
        // The old cost is kept once a day: a product already touched today keeps its old cost.
        CasoCustoCompra{"OldCostKeptOnceADay", "CustoMudaValor",
                        "precocusto=4,customedio=4,precocustoantigo=3,atualizado=curdate()",
                        [](CustoCompraTest& t) { t.compra("2", "6"); }, 6, 5, 3},
        CasoCustoCompra{"ServiceHasNoCost", "CustoMudaValor",
                        "precocusto=4,customedio=4,tipoproduto='Serviço'",
                        [](CustoCompraTest& t) { t.compra("2", "6"); }, 4, 4, 0},
        CasoCustoCompra{"OptionOffMovesNothing", "", CustoQuatro,
                        [](CustoCompraTest& t) {
                            t.compra("2", "6");
                            t.salvar("frete", "2");
                        },
                        4, 4, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

// The weighted average is the exact quotient rounded once at four places: 34,112 units at 5,0844
// and 2,281 bought at 9,5717 average 195,151093 / 36,393 = 5,365650001..., stored 5,3657; the same
// sum worked in doubles came a hair under the half and was stored 5,3656.
TEST_F(CustoCompraTest, WeightedAverageIsTheExactQuotientAtFourPlaces)
{
    opcao("CustoMudaValor");
    opcao("metodocalculocustomedio");
    db->exec("update estoque set saldo=34.112,precocusto=5.0844,customedio=5.0844,precocustoantigo=0,"
             "atualizado='2020-01-01' where codigo='P1'");
    tipo("Compra", "2", "venda", "vendadet");
    novoDocumento("FORNECEDOR");
    compra("2,281", "9,5717");
    EXPECT_EQ(value("select concat_ws('|',CustoAplicado,QtdeCustoAplicado) from vendadet where codigo='P1'"),
              "9.5717|2.2810");
    EXPECT_EQ(value("select customedio from estoque where codigo='P1'"), "5.3657");
}

// Deleting the purchase gives back the costs of each of its items, in the deletion's unit
// of work.
TEST_F(CustoCompraTest, DeletedPurchaseGivesTheCostsBack)
{
    opcao("CustoMudaValor");
    db->exec(QString("update estoque set ") + CustoQuatro + " where codigo in ('P1','P2')");
    tipo("Compra", "2", "venda", "vendadet");
    novoDocumento("FORNECEDOR");
    compra("2", "6");
    compra("1", "8");
    ASSERT_NEAR(estoque("precocusto"), 8, 1e-4);
    arq->form.gradeItensAtiva = false;
    mensagens->answer("SIM");
    arq->Venda.remove();
    EXPECT_NEAR(estoque("precocusto"), 4, 1e-4);
    EXPECT_NEAR(estoque("customedio"), 4, 1e-4);
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
}

// The freight view of a purchase: its freight saved alone spreads into the costs from the costs
// the item found, the list shows it, the payables hear of it; once posted to the payables it no
// longer changes.
TEST_F(CustoCompraTest, FreightViewSpreadsTheFreightIntoTheCosts)
{
    opcao("CustoMudaValor");
    db->exec(QString("update estoque set ") + CustoQuatro + " where codigo='P1'");
    tipo("Compra", "2", "venda", "vendadet");
    const QString numero = novoDocumento("FORNECEDOR");
    compra("2", "6");
    int lancados = 0;
    arq->form.lancarFrete = [&lancados] { ++lancados; };
    arq->MontaDetalhe();
    ASSERT_EQ(arq->Frete.recordCount(), 1);
    arq->Frete.edit();
    EXPECT_THROW(arq->Frete.fieldByName("frete").setAsString("-1"), SilentAbort);
    arq->Frete.fieldByName("frete").setAsString("2");
    arq->Frete.post();
    EXPECT_NEAR(estoque("precocusto"), 7, 1e-4);
    EXPECT_NEAR(estoque("customedio"), 5.5, 1e-4);
    EXPECT_DOUBLE_EQ(arq->Venda.fieldByName("frete").asFloat(), 2);
    EXPECT_EQ(lancados, 1);

    db->exec("insert into recpag (documento,cliente,empresa,valorprevisto,tipo) values ('" + numero +
             "-FR','FORNECEDOR','LOJA',2,1)");
    EXPECT_THROW(arq->Frete.edit(), SilentAbort);
    EXPECT_TRUE(mensagens->saw(", já existe lançamento de frete para esse movimento"));
    EXPECT_EQ(arq->Frete.state(), Dataset::State::Browse);
}

// A database whose purchase items were stored before the items kept what they applied: the
// upgrade marks them applied, so saving such a purchase again (its freight changed) leaves the
// product's costs as the old item post left them; a new item of it still moves them.
TEST_F(CustoCompraTest, PurchasesStoredBeforeTheUpgradeDoNotMoveTheCostsAgain)
{
    opcao("CustoMudaValor");
    db->exec("update estoque set precocusto=6,customedio=5,precocustoantigo=4,atualizado='2020-01-01' "
             "where codigo='P1'");
    db->exec("alter table vendadet drop column CustoAplicado, drop column QtdeCustoAplicado, drop column "
             "CustoMedioAplicado, drop column CustoAnterior, drop column CustoMedioAnterior");
    db->exec("insert into venda (empresa,numero,tipo,cliente,maquina,data) "
             "values ('LOJA','CP-1','2','FORNECEDOR','a0',curdate())");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda,total) "
             "values ('LOJA','CP-1','2','P1',2,6,12),('LOJA','VN-1','1','P1',1,5,5)");
    ASSERT_TRUE(CriarTabelaRegistrada("CriaVendaDet", nullptr));
    EXPECT_EQ(value("select CustoAplicado from vendadet where numero='CP-1'").toDouble(), 0);
    EXPECT_EQ(value("select coalesce(CustoAplicado,'nulo') from vendadet where numero='VN-1'"), "nulo");

    tipo("Compra", "2", "venda", "vendadet");
    ASSERT_TRUE(arq->Venda.locate({"numero"}, {"CP-1"}, false));
    salvar("frete", "2");
    EXPECT_NEAR(estoque("precocusto"), 6, 1e-4);
    EXPECT_NEAR(estoque("customedio"), 5, 1e-4);
    arq->MontaDetalhe();
    // 9 plus its share of the freight by value (9 of 21) over its own quantity: 9 + 0,8571.
    compra("1", "9");
    EXPECT_NEAR(estoque("precocusto"), 9.8571, 1e-4);
}
