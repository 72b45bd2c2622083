/*
 * Checks how postings change product balances, lot balances and kit costs, and when a negative
 * balance is refused. Every case starts with product 100 at two companies and service 200 at one,
 * each with 10 units, so a posting that reaches the wrong row shows up. The functions are called
 * directly and their effect is read back from the tables; the lot posting and the negative-balance
 * check also answer with a bool and may show a message.
 */
#include "core/documents/stock_postings.h"
#include "core/settings_fixture.h"
#include "platform/sql/transaction.h"

class StockPostingsTest : public SettingsDatabaseTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        // The base SetUp can end without a database; the inserts below would then go through a
        // null pointer.
        if (!db)
            return;
        // Both tables must hold only the rows of the case: the lot test reads validade without a
        // where clause.
        tabelasVazias({"estoque", "validade"});
        db->exec("insert into estoque (codigo,empresa,saldo,tipoproduto) values "
                 "('100','Loja',10,'Produto'),('200','Loja',10,'Serviço'),('100','Filial',10,'Produto')");
    }
    // Code 100 exists at two companies, so the company is part of the lookup.
    double Saldo(const QString& codigo, const QString& empresa = "Loja")
    {
        return db
            ->value("select saldo from estoque where codigo='" + codigo + "' and empresa='" + empresa + "'")
            .toDouble();
    }
};

TEST_F(StockPostingsTest, DocumentTypeAndOperationChooseTheDirection)
{
    struct Caso
    {
        const char* tipo;
        const char* operacao;
        double saldo;
    };
    // Each row moves 1.5 from a balance of 10: 8.5 means taken out, 11.5 put in and 10 left alone.
    const Caso casos[] = {
        {"1", "", 8.5},         // a sale takes out
        {"1", "excluir", 11.5}, // deleting it puts back
        {"2", "", 11.5},        // a purchase puts in
        {"2", "EXCLUIR", 8.5},  // any case of the operation
        {"3", "", 10},          // a quote moves nothing
        {"3", "+", 10},         // not even when forced
        {"Q", "excluir", 8.5},  // a type in no list: any sign but "+" takes out
        {"Q", "+", 11.5},       {"", "", 10},
    };
    for (const Caso& c : casos) {
        // Puts every row back to 10, so no case builds on the one before it.
        db->exec("update estoque set saldo=10");
        AtualizarSaldoEstoque("", "Loja", "codigo", "100", "1,5", c.tipo, c.operacao);
        EXPECT_DOUBLE_EQ(Saldo("100"), c.saldo) << c.tipo << " " << c.operacao;
        // The other company has the same code and must not move with it.
        EXPECT_DOUBLE_EQ(Saldo("100", "Filial"), 10);
    }
}

TEST_F(StockPostingsTest, ServicesMoveOnlyWhenAddressedByRecno)
{
    // Found by company and code, a service is passed over and keeps its 10.
    AtualizarSaldoEstoque("", "Loja", "codigo", "200", "2", "1", "");
    EXPECT_DOUBLE_EQ(Saldo("200"), 10);
    // With the recno the product type no longer matters: 10 - 2 = 8.
    AtualizarSaldoEstoque(db->value("select recno from estoque where codigo='200'"), "", "", "", "2", "1",
                          "");
    EXPECT_DOUBLE_EQ(Saldo("200"), 8);
    // SetUp leaves this column out of its insert; the posting is expected to fill it.
    EXPECT_FALSE(db->value("select atualizadodatahora from estoque where codigo='200'").isEmpty());
}

TEST_F(StockPostingsTest, LotBalanceMovesByItsSign)
{
    db->exec("insert into validade (Empresa,Codigo,Lote,Saldo) values ('Loja','100','L1',5)");
    // The first argument is the direction and the quantity stays positive: 5 - 2 = 3, then 3 + 1.5
    // = 4.5.
    EXPECT_TRUE(AtualizarValidade("-", "Loja", "100", "L1", "", "Venda", 2));
    EXPECT_DOUBLE_EQ(db->value("select saldo from validade").toDouble(), 3);
    EXPECT_TRUE(AtualizarValidade("+", "Loja", "100", "L1", "", "Venda", 1.5));
    EXPECT_DOUBLE_EQ(db->value("select saldo from validade").toDouble(), 4.5);

    // This kind of document and a lot made only of spaces both answer false without a message:
    // there is no lot to move.
    EXPECT_FALSE(AtualizarValidade("-", "Loja", "100", "L1", "", "Locação", 1));
    EXPECT_FALSE(AtualizarValidade("-", "Loja", "100", "  ", "", "Venda", 1));
    EXPECT_EQ(mensagens->count(), 0);

    // A lot that is named but not on file answers false too, this time with a message, and the
    // existing lot keeps its 4.5.
    EXPECT_FALSE(AtualizarValidade("-", "Loja", "100", "L9", "", "Venda", 1));
    EXPECT_TRUE(mensagens->saw("Ana não foi encontrado o registro de validade para [Loja,100,L9] !!!"));
    EXPECT_DOUBLE_EQ(db->value("select saldo from validade").toDouble(), 4.5);
}

TEST_F(StockPostingsTest, LotOfAnInstallationWithoutBatchesLeavesThePostingWhole)
{
    // A sale posts its items and their lots in one unit; a database that never had the batch
    // table tells that the lot is not there and the rest of the posting still goes in.
    db->exec("drop table validade");
    // Starts as true so that the false expected below has to come from the call.
    bool lote = true;
    // An exception leaving the unit would undo the sale along with it, so the missing table has to
    // come back as a plain false.
    EXPECT_NO_THROW(RunInTransaction(QvDbGlobal().Rede, [&] {
        AtualizarSaldoEstoque({}, "Loja", "codigo", "100", "2", "1", {});
        lote = AtualizarValidade("-", "Loja", "100", "L1", "", "Venda", 2);
    }));
    EXPECT_FALSE(lote);
    EXPECT_TRUE(mensagens->saw("Ana não foi encontrado o registro de validade para [Loja,100,L1] !!!"));
    // 10 - 2 = 8: the item posted before the failed lot was committed.
    EXPECT_DOUBLE_EQ(Saldo("100"), 8);
}

TEST_F(StockPostingsTest, NegativeBalanceIsRefusedOnlyForInputTypes)
{
    db->exec("update estoque set saldo=5");
    // Type 1 passes although 6 is more than the 5 in stock.
    EXPECT_TRUE(VerificarSaldoNegativo("Loja", "100", "1", 6));
    EXPECT_TRUE(VerificarSaldoNegativo("Loja", "200", "2", 6)); // a service
    EXPECT_TRUE(VerificarSaldoNegativo("Loja", "999", "2", 6)); // unknown product
    // Ending at exactly zero is not negative: 5 - 5 = 0. One unit more gives -1 and is refused.
    EXPECT_TRUE(VerificarSaldoNegativo("Loja", "100", "2", 5));
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_FALSE(VerificarSaldoNegativo("Loja", "100", "2", 6));
    EXPECT_TRUE(mensagens->saw("ficará negativo !!!"));
}

TEST_F(StockPostingsTest, KitCostFollowsOnlyWhenTheOptionIsOn)
{
    tabelasVazias({"kitprima"});
    // Both rows use the same component but draw it from different companies, in quantities of 2
    // and 3, so each cost shows which row was reached.
    db->exec("insert into kitprima (codigo,empresabaixa,qtde,precocusto) values "
             "('100','Loja',2,0),('100','Filial',3,0)");
    AtualizarCustoKit("Loja", "100", "1,25");
    EXPECT_DOUBLE_EQ(db->value("select sum(precocusto) from kitprima").toDouble(), 0);

    Settings().set("producaoalteracustoestoque", true);
    // The row takes quantity times unit cost, 2 x 1.25 = 2.5, and only where the company matches.
    AtualizarCustoKit("Loja", "100", "1,25");
    EXPECT_DOUBLE_EQ(db->value("select precocusto from kitprima where empresabaixa='Loja'").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(db->value("select precocusto from kitprima where empresabaixa='Filial'").toDouble(), 0);
    // A blank company takes in the Filial row as well: 3 x 2 = 6.
    AtualizarCustoKit("", "100", "2");
    EXPECT_DOUBLE_EQ(db->value("select precocusto from kitprima where empresabaixa='Filial'").toDouble(), 6);
    // A cost of zero is ignored: the 6 stays.
    AtualizarCustoKit("", "100", "0");
    EXPECT_DOUBLE_EQ(db->value("select precocusto from kitprima where empresabaixa='Filial'").toDouble(), 6);
}
