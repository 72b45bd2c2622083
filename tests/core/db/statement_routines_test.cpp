#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/core_db_fixture.h"

class StatementRoutinesTest : public CoreDbTest
{
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped())
            return;
        criarTabelaLog();
        db->exec("create table produto (recno int auto_increment primary key, nome varchar(60), "
                 "preco double(16,4), qtde int, data date, momento datetime, caminho varchar(100))");
        db->exec("insert into produto (nome, preco, qtde, data, momento, caminho) values "
                 "('Dipirona', 12.5, 3, '2024-12-31', '2024-12-31 10:20:30', 'c:\\\\nivaro')");
    }
    Connection* rede() { return &QvDbGlobal().Rede; }
};

TEST_F(StatementRoutinesTest, ExecutaSql_DropOfAMissingTableRunsAsDropIfExists)
{
    sondar("drop table if exists  naoexiste");
    EXPECT_TRUE(ExecutaSql("drop table naoexiste"));
    EXPECT_EQ(FaultInjection::pending(), 0);

    db->exec("create table outra (recno int)");
    sondar("drop table if exists outra");
    EXPECT_TRUE(ExecutaSql("drop table if exists outra"));
    EXPECT_EQ(FaultInjection::pending(), 0);
    EXPECT_EQ(linhasLog(), 0);
}

TEST_F(StatementRoutinesTest, ExecutaSql_SucceedsAtTheFourthAttemptAndFailsAfterIt)
{
    FaultInjection::add({"update produto", "Deadlock found", 1213, 3});
    EXPECT_TRUE(ExecutaSql("update produto set qtde=4"));
    EXPECT_EQ(db->value("select qtde from produto"), "4");
    EXPECT_EQ(linhasLog(), 0);

    FaultInjection::add({"update produto", "Deadlock found", 1213, 4});
    EXPECT_FALSE(ExecutaSql("update produto set qtde=5", nullptr, true));
    EXPECT_EQ(db->value("select qtde from produto"), "4");
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "(ExecutaSql) Deadlock found");
    EXPECT_EQ(mensagens->last().countdownSeconds, 10);
    EXPECT_EQ(logDe("Executa Sql Rede"), logDe("Executa Sql Rede").section("\r\n", 0, 0) +
                                             "\r\nupdate produto set qtde=5\r\nDeadlock found");
}

TEST_F(StatementRoutinesTest, ExecutaSql_OnAMissingTableCountsAsDoneAndIsLogged)
{
    EXPECT_TRUE(ExecutaSql("delete from naoexiste", nullptr, true));
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_TRUE(logDe("Executa Update").contains("delete from naoexiste\r\nTable"));
}

TEST_F(StatementRoutinesTest, ExecutaSql_FailureLogNamesTheConnectionAndTraceLogsTheStatement)
{
    FaultInjection::add({"update produto", "Deadlock found", 1213, 4});
    EXPECT_FALSE(ExecutaSqlTmp("update produto set qtde=1"));
    EXPECT_FALSE(logDe("Executa Sql Tmp").isEmpty());
    FaultInjection::add({"update produto", "Deadlock found", 1213, 4});
    EXPECT_FALSE(ExecutaSql("update produto set qtde=1", &QvDbGlobal().Local));
    EXPECT_FALSE(logDe("Executa Sql Temporary").isEmpty());
    EXPECT_TRUE(ExecutaSql("update produto set qtde=7", nullptr, false, false, true));
    EXPECT_TRUE(logDe("Executa Sql Rastro").endsWith("update produto set qtde=7"));
}

TEST_F(StatementRoutinesTest, ExecutaSql_RefreshesAndRelocatesTheGivenDataset)
{
    db->exec("insert into produto (nome) values ('Soro')");
    Dataset ds;
    ASSERT_TRUE(AbrirSql(ds, rede(), "select * from produto order by recno"));
    EXPECT_TRUE(ExecutaSql("update produto set qtde=9 where nome='Soro'", nullptr, false, false, false, &ds,
                           "nome", "SORO"));
    EXPECT_EQ(ds.fieldByName("nome").asString(), "Soro");
    EXPECT_EQ(ds.fieldByName("qtde").asInteger(), 9);
}

TEST_F(StatementRoutinesTest, ExecutaSqlLocalAndCaptura)
{
    FaultInjection::add({"update produto", "Deadlock found", 1213, 8});
    EXPECT_TRUE(ExecutaSqlLocal("update produto set qtde=2"));
    EXPECT_EQ(db->value("select qtde from produto"), "2");
    FaultInjection::add({"update produto", "Deadlock found", 1213, 9});
    EXPECT_FALSE(ExecutaSqlLocal("update produto set qtde=3"));
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_EQ(linhasLog(), 0);

    EXPECT_TRUE(ExecutaSqlCaptura("update produto set qtde=6"));
    EXPECT_FALSE(ExecutaSqlCaptura("update naoexiste set qtde=6"));
    EXPECT_FALSE(logDe("Executa Sql Captura").isEmpty());
    EXPECT_TRUE(ExecutaSqlCaptura("drop table naoexiste"));
}

TEST_F(StatementRoutinesTest, GravarAlteracoes_WritesNothingWhenNothingChanged)
{
    Dataset ds;
    ASSERT_TRUE(AbrirSql(ds, rede(), "select * from produto"));
    sondar("update produto");
    GravarAlteracoes(ds, "Produto", "1");
    EXPECT_EQ(FaultInjection::pending(), 1);
    EXPECT_EQ(linhasLog(), 0);
    EXPECT_TRUE(VariaveisGlobais().MemoApoio.isEmpty());
}

TEST_F(StatementRoutinesTest, GravarAlteracoes_WritesEachChangedColumnByItsTypeAndLogsIt)
{
    Dataset ds;
    ASSERT_TRUE(AbrirSql(ds, rede(), "select * from produto"));
    ds.edit();
    ds.fieldByName("preco").setAsString("1.234,50");
    ds.fieldByName("data").setAsString("");
    ds.fieldByName("momento").setAsString("01/02/2025 08:09:10");
    // Texts with quotes and backslashes are written as typed, never left out.
    ds.fieldByName("nome").setAsString("D'água \\ 50%");
    ds.fieldByName("caminho").setAsString("\\\\servidor\\dados");
    sondar("preco='1234.5'");
    GravarAlteracoes(ds, "produto", "1");
    EXPECT_EQ(FaultInjection::pending(), 0);
    EXPECT_EQ(db->value("select preco from produto"), "1234.5000");
    EXPECT_EQ(db->value("select data is null from produto"), "1");
    EXPECT_EQ(db->value("select momento from produto"), "2025-02-01 08:09:10");
    EXPECT_EQ(db->value("select nome from produto"), "D'água \\ 50%");
    EXPECT_EQ(db->value("select caminho from produto"), "\\\\servidor\\dados");
    EXPECT_EQ(db->value("select qtde from produto"), "3");

    const QStringList& memo = VariaveisGlobais().MemoApoio;
    ASSERT_EQ(memo.size(), 6);
    EXPECT_EQ(memo.last(), "Alteração Produto (Registro=1)");
    EXPECT_TRUE(memo.contains("Campo [data] (31/12/2024) ==>  ()"));
    EXPECT_TRUE(logDe("Alteração Arquivo").contains("Campo [nome] (Dipirona) ==>  (Dágua  50)"));
}

TEST_F(StatementRoutinesTest, GravarAlteracoes_ChangedDateIsWrittenAsSqlDate)
{
    Dataset ds;
    ASSERT_TRUE(AbrirSql(ds, rede(), "select recno, data from produto"));
    ds.edit();
    ds.fieldByName("data").setAsString("30/11/2024");
    sondar("data='2024-11-30' where recno='1'");
    GravarAlteracoes(ds, "produto", "1");
    EXPECT_EQ(FaultInjection::pending(), 0);
    EXPECT_EQ(db->value("select data from produto"), "2024-11-30");
}

TEST_F(StatementRoutinesTest, GravarInclusao_LeavesOutRecnoAndUnknownColumnsAndReturnsTheNewRecno)
{
    Dataset ds;
    ASSERT_TRUE(AbrirSql(ds, rede(), "select recno, nome, preco, qtde, data, 'x' as extra from produto"));
    ds.fieldByName("nome").setAsString("O'Brien \\ Filho");
    ds.fieldByName("preco").setAsString("2,5");
    ds.fieldByName("data").setAsString("05/06/2023");
    EXPECT_EQ(GravarInclusao(ds, "produto", rede()), "2");
    EXPECT_EQ(db->value("select concat(nome,'|',preco,'|',qtde,'|',data) from produto where recno=2"),
              "O'Brien \\ Filho|2.5000|3|2023-06-05");

    Dataset nada;
    ASSERT_TRUE(AbrirSql(nada, rede(), "select 'x' as extra"));
    EXPECT_EQ(GravarInclusao(nada, "produto", rede()), "0");
}

TEST_F(StatementRoutinesTest, LimparTabela_EmptiesTheWorkTable)
{
    db->exec("create table tempitem (recno int auto_increment primary key, nome varchar(10))");
    db->exec("insert into tempitem (nome) values ('a'), ('b')");
    LimparTabela("TempItem", "local");
    EXPECT_EQ(db->value("select count(*) from tempitem"), "0");
    db->exec("insert into tempitem (nome) values ('a')");
    LimparTabela("tempitem", "TMP");
    EXPECT_EQ(db->value("select count(*) from tempitem"), "0");
    LimparTabela("naoexiste", "tmp");
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(StatementRoutinesTest, InsercaoEmLotes_SendsBatchesOfTwoHundredAndHandlesAFailedBatchByItsMode)
{
    // Code 7 is already there, so the first batch (codes 1-200) fails on its duplicate key.
    struct Caso
    {
        InsercaoEmLotes::SeFalhar seFalhar;
        int linhas;
    } const casos[] = {
        {InsercaoEmLotes::SeFalhar::LinhaALinha, 450}, // every new row lands on its own
        {InsercaoEmLotes::SeFalhar::Desistir, 251},    // the failed batch is lost whole
    };
    for (const Caso& caso : casos) {
        db->exec("drop table if exists lote");
        db->exec("create table lote (codigo int primary key)");
        db->exec("insert into lote values (7)");
        InsercaoEmLotes insercao("insert into lote (codigo) values ", caso.seFalhar);
        for (int codigo = 1; codigo <= 450; ++codigo)
            insercao.adicionar("(" + QString::number(codigo) + ")");
        // Two full batches went out as they filled; the last 50 rows wait for gravar.
        EXPECT_EQ(db->value("select count(*) from lote where codigo>400"), "0");
        insercao.gravar();
        EXPECT_EQ(db->value("select count(*) from lote").toInt(), caso.linhas);
        EXPECT_EQ(db->value("select count(*) from lote where codigo>200").toInt(), 250);
    }
}
