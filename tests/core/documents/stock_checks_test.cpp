/*
 * Checks the stock guards and the recount on real tables, by return value, by the messages shown
 * and by the rows left behind. Every case starts with P1 at 10, P2 inactive, P3 a service and P4
 * with a supplier code. A recount gets its figures from a callback that outlives the fixture: a
 * case that needs one calls contagem() before the check, and TearDown takes it out again.
 * Questions are answered by script, and one with no queued answer counts as declined.
 */
#include "core/documents/stock_checks.h"
#include "core/documents/stock_postings.h"
#include "core/services/mensagem.h"
#include "documentos_fixture.h"

#include <gtest/gtest.h>

class StockChecksTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before any row is inserted.
        if (IsSkipped())
            return;
        produto("P1", 10);
        produto("P2", 10);
        produto("P3", 0);
        // The last two arguments are SQL pieces, a column and its value, each led by the comma
        // that joins it to the insert.
        produto("P4", 0, ",codigofornecedor", ",'FORN-4'");
        db->exec("update estoque set ativo='N' where codigo='P2'");
        db->exec("update estoque set tipoproduto='Serviço' where codigo='P3'");
    }
    void TearDown() override
    {
        // The installed callback holds a pointer to this fixture; left in place, a recount in a
        // later test would call into a destroyed object.
        InstalarContagemSaldo({});
        DocumentosTest::TearDown();
    }
    // A count engine standing in for the stock-count screen: every product counts to `novo`.
    void contagem(double novo, double reservado)
    {
        // The update has no where clause: the caller chooses the table, and every row in it takes
        // the count. The arguments are kept in `chamada` so a case can check what the recount
        // asked for.
        InstalarContagemSaldo([this, novo, reservado](const QString& tabela, const QString& data,
                                                      const QString& codigo, const QString& condicao,
                                                      const QString&, ProgressService*) {
            chamada = data + "|" + codigo + "|" + condicao;
            db->exec("update " + tabela + " set saldo=" + QString::number(novo) +
                     ",reservado=" + QString::number(reservado));
            return true;
        });
    }
    QString ultimoLog()
    {
        // substring_index with -1 keeps the text after the last line break of Detalhe, and the
        // descending recno picks the newest entry.
        return value("select concat(Operacao,'|',substring_index(Detalhe,'\\n',-1)) from " + NomeTabelaLog +
                     " order by recno desc limit 1");
    }
    // Date, code and condition of the latest count, joined by "|"; it stays empty while no engine
    // has run.
    QString chamada;
};

TEST_F(StockChecksTest, NegativeStockAllowedChecksOnlyExistenceAndActivity)
{
    // With this on, 100 units pass against a balance of 10, and P4 passes with a balance of 0.
    Settings().set("EstoqueNegativo", true);
    EXPECT_TRUE(AlertaSaldo({}, "LOJA", "P1", "100"));
    EXPECT_TRUE(AlertaSaldo({}, "LOJA", "FORN-4", "1")); // by its supplier code
    EXPECT_TRUE(AlertaSaldo({}, "LOJA", "TXSERVICO", "1"));
    EXPECT_EQ(mensagens->count(), 0);
    // An inactive or unknown product is refused even so. The number in the title tells which of
    // the checks spoke.
    EXPECT_FALSE(AlertaSaldo({}, "LOJA", "P2", "1"));
    EXPECT_EQ(mensagens->last().title, "Atenção (3)");
    EXPECT_TRUE(mensagens->saw("ANA, ítem [LOJA P2] Inativo. Verifique no cadastro de estoque !!!"));
    EXPECT_FALSE(AlertaSaldo({}, "LOJA", "ZZ", "1"));
    EXPECT_EQ(mensagens->last().title, "Atenção (2)");
    EXPECT_TRUE(mensagens->saw("ANA, ítem [ LOJA ZZ ] não encontrado na tabela de estoque"));
}

TEST_F(StockChecksTest, BalanceMustCoverTheQuantity)
{
    // Asking for exactly the balance is allowed: 10 of 10.
    EXPECT_TRUE(AlertaSaldo({}, "LOJA", "P1", "10"));
    EXPECT_TRUE(AlertaSaldo({}, "LOJA", "P3", "50")); // a service has no balance
    // The recno alone finds the row, with company and code left blank. The quantity has a decimal
    // comma: 9.5 of 10.
    EXPECT_TRUE(AlertaSaldo(value("select recno from estoque where codigo='P1'"), "", "", "9,5"));
    EXPECT_EQ(mensagens->count(), 0);

    // This is 10.001 with a decimal comma, over the balance by one thousandth: a comparison
    // rounded to two decimals would let it through.
    EXPECT_FALSE(AlertaSaldo({}, "LOJA", "P1", "10,001")); // the recount question is declined
    EXPECT_TRUE(mensagens->saw("ANA, [PRODUTO P1] solicitado [ 10,001 ] Disponível [ 10 ] , está definido"));
    EXPECT_TRUE(mensagens->saw("ANA, deseja que reconte o código [ P1 LOJA] ?"));
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);

    EXPECT_FALSE(AlertaSaldo({}, "LOJA", "FORN-4", "1")); // only the product's own code counts here
    EXPECT_EQ(mensagens->last().title, "Atenção (1)");
    EXPECT_FALSE(AlertaSaldo({}, "LOJA", "P2", "1"));
    EXPECT_TRUE(mensagens->saw("Inativo"));
}

TEST_F(StockChecksTest, AcceptedRecountDecidesTheBalanceCheck)
{
    contagem(12, 0);
    mensagens->answer("SIM");
    // The count is stored before the quantity is compared again: 11 is over the old 10 but within
    // the counted 12. Further down, 13 is over 12 as well, so the accepted recount still ends in a
    // refusal with its own message.
    EXPECT_TRUE(AlertaSaldo({}, "LOJA", "P1", "11"));
    EXPECT_DOUBLE_EQ(saldo("P1"), 12);
    EXPECT_TRUE(progresso->saw("Recontando Produto código=P1  Empresa:LOJA"));

    contagem(12, 0);
    mensagens->answer("SIM");
    EXPECT_FALSE(AlertaSaldo({}, "LOJA", "P1", "13"));
    EXPECT_TRUE(mensagens->saw(
        "mesmo depois da contagem o saldo não é suficiente, solicitado [ 13 ] disponível [ 12 ]"));
}

TEST_F(StockChecksTest, KitWithTwoShortComponentsGivesTwoMessages)
{
    produto("C1", 1);
    produto("C2", 1);
    produto("C3", 0);
    // The kit takes 3 of C2 from FILIAL, where this row has 5. The LOJA row has only 1, so C2
    // passes only if the component's own company is looked up.
    db->exec("insert into estoque (empresa,codigo,descricao,ativo,tipoproduto,saldo) values "
             "('FILIAL','C2','PRODUTO C2','S','Produto',5)");
    // A blank or null empresabaixa falls back to the kit's company. C1 needs 2 and has 1, C3 needs
    // 5 and has 0, and P3 is a service, so its 9 are not checked: two components are short.
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa) values "
             "('LOJA','K','C1',2,''),('LOJA','K','C2',3,'FILIAL'),('LOJA','K','C3',5,null),('LOJA','K','P3',"
             "9,'')");
    // The check goes on after the first short component, so one call reports them both.
    EXPECT_FALSE(VerificarSaldoMateriaPrima("LOJA", "K"));
    ASSERT_EQ(mensagens->count(), 2);
    EXPECT_TRUE(
        mensagens->saw("ANA, matéria prima [PRODUTO C1 empresa LOJA] com saldo insuficiente Solicitado [ 2 ] "
                       "Disponível [ 1 ]"));
    EXPECT_TRUE(mensagens->saw("matéria prima [PRODUTO C3 empresa LOJA]"));
    // A product without components has nothing that can be short, and neither has a blank code.
    EXPECT_TRUE(VerificarSaldoMateriaPrima("LOJA", "OUTRO"));
    EXPECT_TRUE(VerificarSaldoMateriaPrima("LOJA", ""));
}

TEST_F(StockChecksTest, RecountStoresTheCountAndLogsWhetherItChanged)
{
    contagem(7, 2);
    EXPECT_DOUBLE_EQ(RecontarSaldo("P1", "LOJA", false, true, nullptr), 7);
    // The condition takes rows that name the shop in either company column.
    EXPECT_EQ(chamada, "9999-12-30|P1|(Empresa='LOJA' or EmpresaBaixa='LOJA')");
    // The engine wrote to the table it was handed; reading estoque shows that both the balance and
    // the reserved quantity were carried over.
    EXPECT_EQ(value("select concat(saldo,'/',reservado) from estoque where codigo='P1'"), "7.0000/2.0000");
    EXPECT_EQ(ultimoLog(), "Contagem de Produto|código:P1  LOJA cadastro=10 saldo depois=7");
    EXPECT_TRUE(mensagens->saw("ANA, a contagem do produto foi concluída o novo saldo do produto é 7 o saldo "
                               "anterior era [10]."));
    // The work table is gone.
    EXPECT_EQ(value("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name like 'tmp%'"),
              "0");

    // The first recount left 7 in the product, so the same count now finds no difference: 7
    // before, 7 after, under another operation in the log.
    EXPECT_DOUBLE_EQ(RecontarSaldo("P1", "LOJA", false, true, nullptr), 7);
    EXPECT_EQ(ultimoLog(), "Contagem Correta|código:P1  LOJA cadastro=7 saldo depois=7");
    EXPECT_TRUE(mensagens->saw("a contagem do produto estava correta não houve alteração no saldo."));
    EXPECT_EQ(mensagens->last().colour, Verde);
}

TEST_F(StockChecksTest, RecountLeavesTheBalanceWhenDeclinedOrNotAvailable)
{
    EXPECT_DOUBLE_EQ(RecontarSaldo("P1", "LOJA", true, false, nullptr), 10); // the question is declined
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
    // Without a count engine nothing is zeroed.
    EXPECT_DOUBLE_EQ(RecontarSaldo("P1", "LOJA", false, false, nullptr), 10);
    EXPECT_TRUE(mensagens->saw("não está disponível"));
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
}

TEST_F(StockChecksTest, ServiceRecountIsAlwaysZero)
{
    // Starting from 4 and 1 shows that the zeros below are written by the recount. No engine is
    // installed, so a service does not depend on one.
    db->exec("update estoque set saldo=4,reservado=1 where codigo='P3'");
    EXPECT_DOUBLE_EQ(RecontarSaldo("P3", "LOJA", true, false, nullptr), 0);
    EXPECT_TRUE(mensagens->saw("ANA, Tipo de Produto [Serviço] o saldo é sempre zero."));
    EXPECT_EQ(value("select concat(saldo,'/',reservado) from estoque where codigo='P3'"), "0.0000/0.0000");
}
