/*
 * Runs the statement routines against a test database and checks both what the server receives and
 * what is left in the rows, the log and the user's messages. The fixture makes one product row
 * afresh for each test, and the routines reach it through the shared connections while the checks
 * read it back through db. Failures are staged by FaultInjection, whose entries wait until a
 * matching statement goes out, so a pending count of 0 proves that the expected text was sent. The
 * tests go from single statements to dataset writes, batches and units of work. The last ones put
 * a TCP proxy before the server to lose replies and refuse connections.
 */
#include "core/core_db_fixture.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/db/table_repair.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/transaction.h"
#include "support/desfechos_unidade.h"
#include "support/tcp_proxy.h"

// Many expected values below rest on the row made here: recno 1, preco 12.5, qtde 3, and a next
// recno of 2. A change to it must be carried into those tests.
class StatementRoutinesTest : public CoreDbTest
{
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be asked
        // for here before db is used.
        if (IsSkipped())
            return;
        criarTabelaLog();
        // The columns cover the types whose values are written differently: number, date, date
        // with time, and text.
        db->exec("create table produto (recno int auto_increment primary key, nome varchar(60), "
                 "preco double(16,4), qtde int, data date, momento datetime, caminho varchar(100))");
        // The path is escaped twice: four backslashes in the source are two in the SQL and one in
        // the row, c:\nivaro. With a single one in the SQL, the server would read \n as a line
        // break.
        db->exec("insert into produto (nome, preco, qtde, data, momento, caminho) values "
                 "('Dipirona', 12.5, 3, '2024-12-31', '2024-12-31 10:20:30', 'c:\\\\nivaro')");
    }
    Connection* rede() { return &QvDbGlobal().Rede; }
};

TEST_F(StatementRoutinesTest, ExecutaSql_DropOfAMissingTableRunsAsDropIfExists)
{
    // The probe holds the rewritten text, not the text given to ExecutaSql, so it is used up only
    // if the "if exists" was put in.
    sondar("drop table if exists naoexiste");
    EXPECT_TRUE(ExecutaSql("drop table naoexiste"));
    EXPECT_EQ(FaultInjection::pending(), 0);

    db->exec("create table outra (recno int)");
    sondar("drop table if exists outra");
    // A drop that already says "if exists" must not get a second one: "if exists if exists outra"
    // would not match the probe and would leave it pending.
    EXPECT_TRUE(ExecutaSql("drop table if exists outra"));
    EXPECT_EQ(FaultInjection::pending(), 0);
    EXPECT_EQ(linhasLog(), 0);
}

// However the drop is spaced and cased it goes as a drop if exists; a statement that is no drop goes
// as written, whatever its text holds.
TEST_F(StatementRoutinesTest, ExecutaSql_ADropWrittenAnyWayRunsAsDropIfExists)
{
    // dado is what the caller writes and enviado what must reach the server: leading blanks go,
    // the words before the names are normalised, and a list of tables is kept whole.
    const struct
    {
        const char* dado;
        const char* enviado;
    } casos[] = {
        {"  \tDROP   TABLE naoexiste", "drop table if exists naoexiste"},
        {"\r\nDrop Table naoexiste, outranao", "drop table if exists naoexiste, outranao"},
    };
    for (const auto& c : casos) {
        sondar(c.enviado);
        EXPECT_TRUE(ExecutaSql(c.dado)) << c.dado;
        EXPECT_EQ(FaultInjection::pending(), 0) << c.dado;
        // Drops a probe that went unmatched, so that one failing case does not spoil the pending
        // count of the next.
        FaultInjection::clear();
    }
    db->exec("create table notas (texto varchar(40))");
    sondar("insert into notas values ('drop table notas')");
    EXPECT_TRUE(ExecutaSql("insert into notas values ('drop table notas')"));
    EXPECT_EQ(FaultInjection::pending(), 0);
    EXPECT_EQ(db->value("select texto from notas"), "drop table notas");
    EXPECT_EQ(linhasLog(), 0);
}

TEST_F(StatementRoutinesTest, ExecutaSql_SucceedsAtTheFourthAttemptAndFailsAfterIt)
{
    // The last number is how many times the fault strikes. With 3, the fourth attempt goes through
    // and qtde becomes 4; with 4, as below, every attempt is used up and qtde stays 4.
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
    // The first line of the entry is taken from the entry itself, so its content is left open. The
    // rest must match exactly: the statement, then the server's error. The null connection is
    // logged as Rede.
    EXPECT_EQ(logDe("Executa Sql Rede"), logDe("Executa Sql Rede").section("\r\n", 0, 0) +
                                             "\r\nupdate produto set qtde=5\r\nDeadlock found");
}

// A missing table gives true and no message, and its log line goes under "Executa Update", apart
// from the "Executa Sql" entries of real failures.
TEST_F(StatementRoutinesTest, ExecutaSql_OnAMissingTableCountsAsDoneAndIsLogged)
{
    EXPECT_TRUE(ExecutaSql("delete from naoexiste", nullptr, true));
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_TRUE(logDe("Executa Update").contains("delete from naoexiste\r\nTable"));
}

TEST_F(StatementRoutinesTest, ExecutaSql_FailureLogNamesTheConnectionAndTraceLogsTheStatement)
{
    // Four faults use up the attempts of this call exactly, so none is left over to strike the
    // next call.
    FaultInjection::add({"update produto", "Deadlock found", 1213, 4});
    EXPECT_FALSE(ExecutaSqlTmp("update produto set qtde=1"));
    EXPECT_FALSE(logDe("Executa Sql Tmp").isEmpty());
    FaultInjection::add({"update produto", "Deadlock found", 1213, 4});
    EXPECT_FALSE(ExecutaSql("update produto set qtde=1", &QvDbGlobal().Local));
    EXPECT_FALSE(logDe("Executa Sql Temporary").isEmpty());
    // The fifth argument asks for the trace: the statement is logged although it succeeds.
    EXPECT_TRUE(ExecutaSql("update produto set qtde=7", nullptr, false, false, true));
    EXPECT_TRUE(logDe("Executa Sql Rastro").endsWith("update produto set qtde=7"));
}

TEST_F(StatementRoutinesTest, ExecutaSql_RefreshesAndRelocatesTheGivenDataset)
{
    db->exec("insert into produto (nome) values ('Soro')");
    Dataset ds;
    ASSERT_TRUE(AbrirSql(ds, rede(), "select * from produto order by recno"));
    // The dataset was opened before the update and stands on Dipirona. Reading 9 on the row of
    // Soro shows that it was read again and then placed by the field and value given, with "SORO"
    // matching "Soro".
    EXPECT_TRUE(ExecutaSql("update produto set qtde=9 where nome='Soro'", nullptr, false, false, false, &ds,
                           "nome", "SORO"));
    EXPECT_EQ(ds.fieldByName("nome").asString(), "Soro");
    EXPECT_EQ(ds.fieldByName("qtde").asInteger(), 9);
}

TEST_F(StatementRoutinesTest, ExecutaSqlLocalAndCaptura)
{
    // ExecutaSqlLocal goes on longer than ExecutaSql: eight faults are survived by a ninth
    // attempt, nine are not. Its failure is told by the result alone, with no message and no log
    // line.
    FaultInjection::add({"update produto", "Deadlock found", 1213, 8});
    EXPECT_TRUE(ExecutaSqlLocal("update produto set qtde=2"));
    EXPECT_EQ(db->value("select qtde from produto"), "2");
    FaultInjection::add({"update produto", "Deadlock found", 1213, 9});
    EXPECT_FALSE(ExecutaSqlLocal("update produto set qtde=3"));
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_EQ(linhasLog(), 0);

    EXPECT_TRUE(ExecutaSqlCaptura("update produto set qtde=6"));
    // Unlike ExecutaSql, ExecutaSqlCaptura counts a missing table as a failure, except when the
    // statement is a drop.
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
    // Here a probe still pending is the success: no update of produto was sent.
    EXPECT_EQ(FaultInjection::pending(), 1);
    EXPECT_EQ(linhasLog(), 0);
    EXPECT_TRUE(EstadoVariaveis().MemoApoio.isEmpty());
}

TEST_F(StatementRoutinesTest, GravarAlteracoes_WritesEachChangedColumnByItsTypeAndLogsIt)
{
    Dataset ds;
    ASSERT_TRUE(AbrirSql(ds, rede(), "select * from produto"));
    ds.edit();
    // Values are typed in the Brazilian form and converted on writing: "1.234,50" goes out as
    // 1234.5, an empty date as null, and 01/02/2025 is the first of February.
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

    const QStringList& memo = EstadoVariaveis().MemoApoio;
    // Five changed columns make five lines and the heading is the sixth; qtde was not touched and
    // has none.
    ASSERT_EQ(memo.size(), 6);
    EXPECT_EQ(memo.last(), "Alteração Produto (Registro=1)");
    EXPECT_TRUE(memo.contains("Campo [data] (31/12/2024) ==>  ()"));
    // The log text loses the quote, the backslash and the percent sign, which leaves two spaces
    // before 50, while the row itself keeps them all.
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

// Inside a caller's unit the change's line goes with the unit: one that fails at its last
// statement leaves no line about an update that was rolled back, one run again after a deadlock
// or committed at once leaves exactly one.
TEST_F(StatementRoutinesTest, GravarAlteracoes_LogsTheChangeWithTheCallersUnit)
{
    for (const DesfechoUnidade& d : DesfechosUnidade) {
        // Each outcome starts from an empty log and the old price. Without the reset, a price of
        // 20 left by an earlier pass would be no change and nothing would be written.
        db->exec("delete from " + tabelaLog());
        db->exec("update produto set preco=12.5");
        RodarUnidadeComDesfecho(
            *rede(), d,
            [&] {
                // The dataset is opened inside the unit because the unit may run again after a
                // rollback and must then compare with the row as it stands.
                Dataset ds;
                ASSERT_TRUE(AbrirSql(ds, rede(), "select * from produto"));
                ds.edit();
                ds.fieldByName("preco").setAsString("20");
                GravarAlteracoes(ds, "produto", "1");
            },
            "update produto set qtde=qtde");
        // The comparison yields 1 or 0, so it can be held directly against the number of writes
        // the outcome should leave.
        EXPECT_EQ(db->value("select preco=20 from produto"), QString::number(d.escritas)) << d.erro;
        EXPECT_EQ(db->value("select count(*) from " + tabelaLog() + " where Operacao='Alteração Arquivo'"),
                  QString::number(d.escritas))
            << d.erro;
    }
}

// Alone, a change the server refuses leaves the row as it was and no line saying it was made; the
// same change accepted leaves exactly one.
TEST_F(StatementRoutinesTest, GravarAlteracoes_AloneLogsOnlyAnUpdateThatWentThrough)
{
    // The trigger makes the server refuse a price by its value: 150 is turned down and 20 passes,
    // with the same code on the program's side.
    db->exec("create trigger recusapreco before update on produto for each row begin if new.preco > 100 then "
             "signal sqlstate '45000' set message_text = 'preco acima do limite'; end if; end");
    const auto alterarPreco = [&](const char* preco) {
        Dataset ds;
        ASSERT_TRUE(AbrirSql(ds, rede(), "select * from produto"));
        ds.edit();
        ds.fieldByName("preco").setAsString(preco);
        GravarAlteracoes(ds, "produto", "1");
    };
    const QString linhas = "select count(*) from " + tabelaLog() + " where Operacao='Alteração Arquivo'";
    alterarPreco("150");
    EXPECT_EQ(db->value("select preco from produto"), "12.5000");
    EXPECT_EQ(db->value(linhas), "0");
    alterarPreco("20");
    EXPECT_EQ(db->value("select preco from produto"), "20.0000");
    EXPECT_EQ(db->value(linhas), "1");
}

TEST_F(StatementRoutinesTest, GravarInclusao_LeavesOutRecnoAndUnknownColumnsAndReturnsTheNewRecno)
{
    Dataset ds;
    // The dataset stands on row 1, so qtde, which is not set below, carries its 3 into the new
    // row. The extra column has no counterpart in produto.
    ASSERT_TRUE(AbrirSql(ds, rede(), "select recno, nome, preco, qtde, data, 'x' as extra from produto"));
    ds.fieldByName("nome").setAsString("O'Brien \\ Filho");
    ds.fieldByName("preco").setAsString("2,5");
    ds.fieldByName("data").setAsString("05/06/2023");
    EXPECT_EQ(GravarInclusao(ds, "produto", rede()), "2");
    EXPECT_EQ(db->value("select concat(nome,'|',preco,'|',qtde,'|',data) from produto where recno=2"),
              "O'Brien \\ Filho|2.5000|3|2023-06-05");

    Dataset nada;
    ASSERT_TRUE(AbrirSql(nada, rede(), "select 'x' as extra"));
    // With no column left to insert, the result is "0" instead of a new recno.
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

TEST_F(StatementRoutinesTest, LimparTabela_HandsAMissingTableToTheInstalledRepair)
{
    struct Registro : ReparoTabelas
    {
        // Points to the test's own list, because the recorder is given away to instalar and its
        // contents are read afterwards.
        QStringList* pedidos;
        void CriarTabelaAusente(const QString& tabela, const QString& tipo) override
        {
            *pedidos << tabela + "/" + tipo;
        }
    };
    QStringList pedidos;
    auto reparo = std::make_unique<Registro>();
    reparo->pedidos = &pedidos;
    auto anterior = ReparoTabelas::instalar(std::move(reparo));
    db->exec("create table tempitem (recno int auto_increment primary key)");
    LimparTabela("tempitem", "local");
    LimparTabela("NaoExiste", "TMP");
    LimparTabela("naoexistelocal", "local");
    // The repair is shared by the whole program, so the former one is put back before the list
    // that the recorder points to goes out of scope.
    ReparoTabelas::instalar(std::move(anterior));
    // The table that exists asks for no repair; the missing ones arrive with name and kind in
    // lower case.
    EXPECT_EQ(pedidos, QStringList({"naoexiste/tmp", "naoexistelocal/local"}));
}

TEST_F(StatementRoutinesTest, InsercaoEmLotes_SendsBatchesOfTwoHundredAndHandlesAFailedBatchByItsMode)
{
    // Code 7 is already there, so the first batch (codes 1-200) fails on its duplicate key.
    struct Caso
    {
        InsercaoEmLotes::SeFalhar seFalhar;
        // Rows expected at the end. Row by row, 449 new codes join the 7 already there, making
        // 450. Giving up loses codes 1 to 200, leaving 1 + 200 + 50 = 251.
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
        // Codes 201 to 450 must land in both modes: a failed batch does not stop those after it.
        EXPECT_EQ(db->value("select count(*) from lote where codigo>200").toInt(), 250);
    }
}

TEST_F(StatementRoutinesTest, ExecutaSql_OnlyADropStatementIsRewrittenNeverTextInsideValues)
{
    struct Caso
    {
        const char* enviado;
        const char* executado; // what the server must receive
    };
    const Caso casos[] = {
        {"drop table naoexiste", "drop table if exists naoexiste"},
        {"  DROP TABLE naoexiste2", "drop table if exists naoexiste2"},
        {"insert into produto (nome) values ('drop table x')",
         "insert into produto (nome) values ('drop table x')"},
        {"update produto set caminho='nota: drop table antiga' where recno=1",
         "update produto set caminho='nota: drop table antiga' where recno=1"},
    };
    for (const auto& c : casos) {
        sondar(c.executado);
        EXPECT_TRUE(ExecutaSql(c.enviado)) << c.enviado;
        EXPECT_EQ(FaultInjection::pending(), 0) << c.enviado;
    }
    EXPECT_EQ(db->value("select count(*) from produto where nome='drop table x'"), "1");
    EXPECT_EQ(db->value("select caminho from produto where recno=1"), "nota: drop table antiga");
}

TEST_F(StatementRoutinesTest, ExecutaSql_InsideATransactionIsSentOnceAndEndsTheUnit)
{
    int execucoes = 0;
    FaultInjection::add(
        {"update produto set qtde=qtde+1", "Deadlock found when trying to get lock", 1213, 1});
    RunInTransaction(*rede(), [&] {
        ++execucoes;
        EXPECT_TRUE(ExecutaSql("insert into produto (nome) values ('Soro')"));
        // The deadlock is not retried as one statement: it ends this run of the unit, and the
        // whole unit (the insert too) runs again.
        ExecutaSql("update produto set qtde=qtde+1");
    });
    // The first run ends at the deadlock and is rolled back; the second commits. That is why there
    // is one Soro row and qtde goes from 3 to 4 just once.
    EXPECT_EQ(execucoes, 2);
    EXPECT_EQ(db->value("select count(*) from produto where nome='Soro'"), "1");
    EXPECT_EQ(db->value("select qtde from produto where nome='Dipirona'"), "4");

    // A refused statement ends the unit too, with nothing written; its log line waits for the end.
    EXPECT_THROW(RunInTransaction(*rede(),
                                  [&] {
                                      ExecutaSql("insert into produto (nome) values ('Gaze')");
                                      ExecutaSql("insert into produto (nada) values ('x')");
                                  }),
                 SqlError);
    EXPECT_EQ(db->value("select count(*) from produto where nome='Gaze'"), "0");
    EXPECT_EQ(LinhasLogPendentes(), 2); // the deadlock of the first unit and this refusal
    // Writing any log line after the unit has ended also writes the lines that were waiting.
    GravarLog("Depois", "a unidade terminou");
    EXPECT_EQ(LinhasLogPendentes(), 0);
    EXPECT_TRUE(logDe("Executa Sql Rede").contains("insert into produto (nada)"));
}

class StatementRoutinesProxyTest : public StatementRoutinesTest
{
protected:
    void SetUp() override
    {
        StatementRoutinesTest::SetUp();
        if (IsSkipped())
            return;
        // The proxy relays TCP, so a server reached by socket alone cannot be tested this way.
        if (!TestServerPort())
            GTEST_SKIP() << "the test server has no TCP port";
        proxy = std::make_unique<TcpProxy>(TestServerPort());
        caixa = std::make_unique<Connection>("caixa");
        db->configure(*caixa);
        ConnectThroughProxy(*caixa, *proxy);
        caixa->connect();
    }
    // Declared before caixa so that it is destroyed after it: the connection closes while its
    // proxy still exists.
    std::unique_ptr<TcpProxy> proxy;
    std::unique_ptr<Connection> caixa;
};

TEST_F(StatementRoutinesProxyTest, ExecutaSql_AReplyLostAfterTheWriteIsNotWrittenTwiceAndIsReported)
{
    proxy->dropNextReply();
    // The result is false although the row is there: the server did the insert and only its answer
    // was lost. Sending it again would write the sale twice, so the user is told that the outcome
    // is unknown.
    EXPECT_FALSE(ExecutaSql("insert into produto (nome) values ('Venda 1')", caixa.get()));
    EXPECT_EQ(db->value("select count(*) from produto where nome='Venda 1'"), "1");
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->saw("não é possível saber se ela foi concluída"));
    EXPECT_TRUE(caixa->connected()); // ready for the next statement
    EXPECT_TRUE(ExecutaSql("insert into produto (nome) values ('Venda 2')", caixa.get()));
}

TEST_F(StatementRoutinesProxyTest, ExecutaSql_WaitsForAStoppedServerAndTellsWhenTheWriteDidNotHappen)
{
    // The server comes back while the user keeps saying yes: the write happens once.
    proxy->cutAll();
    proxy->refuseConnections(20); // more than the tries made before the user is asked
    EXPECT_TRUE(ExecutaSql("insert into produto (nome) values ('Venda 1')", caixa.get()));
    EXPECT_EQ(db->value("select count(*) from produto where nome='Venda 1'"), "1");
    EXPECT_GT(Clock::pausedMilliseconds(), 0); // tries were spaced, not fired at once
    EXPECT_TRUE(mensagens->saw("Devo continuar tentando"));

    // The user gives up: nothing is written and the user is told so.
    mensagens->shown.clear();
    proxy->cutAll();
    // Far more refusals than the tries can use up, so the server stays out of reach until the user
    // gives up.
    proxy->refuseConnections(1000);
    mensagens->answer("NAO");
    mensagens->answer("NAO");
    mensagens->answer("NAO");
    EXPECT_FALSE(ExecutaSql("insert into produto (nome) values ('Venda 2')", caixa.get()));
    EXPECT_EQ(db->value("select count(*) from produto where nome='Venda 2'"), "0");
    // The connection failed before the statement could be sent, so the message can say plainly
    // that nothing was written, unlike after a lost reply.
    EXPECT_TRUE(mensagens->saw("não foi possível gravar"));
}
