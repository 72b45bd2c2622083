/*
 * Runs the query helpers against a real database and checks their answers, the messages they show,
 * the time they wait and the statements they send. The fixture refills cliente with the same four
 * rows before a case, and many expected values rest on those rows. Server trouble is simulated
 * through FaultInjection: a queued fault names a piece of statement text, an error and how many
 * times it strikes, and pending tells how many strikes are left. Comparing that number with the
 * result shows how many attempts a helper made. Clock adds up the pauses, so retry delays can be
 * checked as numbers.
 */
#include "core/core_db_fixture.h"
#include "core/db/momento_servidor.h"
#include "core/db/query_routines.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"

#include <array>
#include <functional>
#include <thread>

class QueryRoutinesTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip in the base SetUp merely returns from that function, so without this check the
        // inserts below would still run.
        if (IsSkipped())
            return;
        tabelasVazias({"cliente"});
        // Three rows belong to LOJA and one to FILIAL, with recno 1 to 4. One codigo is null and
        // another is an empty string, because lookups by a blank key must reach both kinds. The
        // four backslashes end up as a single one in the stored name.
        db->exec("insert into cliente (codigo, empresa, nome, cidade, limitecredito, clientedesde) values "
                 "('12', 'LOJA', 'Maria', 'Santos', 150.5, '2024-12-31'), "
                 "('13', 'LOJA', 'O''Brien \\\\ Filho', 'Campinas', 0, null), "
                 "(null, 'LOJA', 'Sem codigo', 'Guarujá', 0, null), "
                 "('', 'FILIAL', 'Vazio', 'Bertioga', 0, null)");
    }
    Connection* rede() { return &QvDbGlobal().Rede; }
};

TEST_F(QueryRoutinesTest, AbrirSql_OpensAndLeavesCachedUpdatesOff)
{
    Dataset ds;
    ASSERT_TRUE(AbrirSql(ds, rede(), "select * from cliente order by recno"));
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_FALSE(ds.cachedUpdates);
    EXPECT_EQ(ds.connection(), rede());
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(QueryRoutinesTest, AbrirSql_RetriesAfterLostConnection)
{
    // The fault strikes twice, so the third attempt is the one that opens the table; neither
    // failure reaches the user as a message.
    FaultInjection::add({"from cliente", "Lost connection to server during query", 2013, 2});
    Dataset ds;
    EXPECT_TRUE(AbrirSql(ds, nullptr, "select * from cliente"));
    EXPECT_EQ(FaultInjection::pending(), 0);
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(QueryRoutinesTest, AbrirSql_RepairsCrashedTableAndRetries)
{
    // The status row holds the name and then the value, hence column 1. The counter belongs to the
    // session, so it has to be read on the same connection that does the repairs.
    auto repairs = [&] { return rede()->query("show session status like 'Com_repair'").rows[0][1]->toInt(); };
    rede()->connect();
    const int antes = repairs();
    // Three crashes bring three repairs, and the fourth attempt reads the table. The repair
    // statement does not contain the fault's text, so it is not struck itself.
    FaultInjection::add({"select * from cliente",
                         "Table './x/cliente' is marked as crashed and should be repaired", 1194, 3});
    Dataset ds;
    EXPECT_TRUE(AbrirSql(ds, rede(), "select * from cliente"));
    EXPECT_EQ(repairs() - antes, 3);
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(QueryRoutinesTest, AbrirSql_StopsTheProgramWhenTableStaysCrashed)
{
    // The stop writes an entry that logDe reads back at the end of the case, so the log table has
    // to be there first.
    criarTabelaLog();
    // Nine strikes outlast the repairs, where the three of the case before did not.
    FaultInjection::add({"select * from cliente",
                         "Table './x/cliente' is marked as crashed and should be repaired", 1194, 9});
    Dataset ds;
    // The stop arrives here as an exception, not as a false result, so code after the call in a
    // caller does not run.
    EXPECT_THROW(AbrirSql(ds, rede(), "select * from cliente"), FatalStop::Stopped);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().title, "Muito importante (5) !!!");
    EXPECT_TRUE(mensagens->last().text.startsWith("ANA o arquivo [cliente] está corrompido"));
    EXPECT_TRUE(logDe("Arquivo Crashed")
                    .contains("Arquivo [cliente] danificado com a sintaxe select * from cliente"));
}

TEST_F(QueryRoutinesTest, AbrirSql_CreatesAMissingLogTableAndReadsIt)
{
    Dataset ds;
    // The table is not created beforehand. Even with a limit of no rows the server needs it to
    // exist, so the first attempt fails and the helper has to make it.
    EXPECT_TRUE(AbrirSql(ds, rede(), "select sistema,empresa from lg011999 limit 0,0"));
    EXPECT_EQ(db->value("select count(*) from information_schema.tables where table_schema='" + db->name() +
                        "' and table_name='lg011999'"),
              "1");
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(QueryRoutinesTest, AbrirSql_StopsTheProgramWhenTableStaysMissing)
{
    criarTabelaLog();
    Dataset ds;
    // No fault is queued: the server itself reports the missing table. Unlike the log table above,
    // this name is not created on demand.
    EXPECT_THROW(AbrirSql(ds, rede(), "select * from naoexiste"), FatalStop::Stopped);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().title, "Muito importante (6) !!!");
    EXPECT_TRUE(mensagens->last().text.contains("o arquivo [naoexiste] está ausente"));
    EXPECT_FALSE(logDe("Arquivo Ausentenaoexiste").isEmpty());
}

TEST_F(QueryRoutinesTest, AbrirSql_TypeMismatchShowsMessageAndFails)
{
    // The error code is 0, so the text alone identifies this error. It strikes once and the result
    // is still false: a second attempt would have succeeded, so there is none.
    FaultInjection::add({"from cliente", "Type mismatch", 0, 1});
    Dataset ds;
    EXPECT_FALSE(AbrirSql(ds, rede(), "select * from cliente"));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().title, "Muito importante (4) !!!");
    EXPECT_EQ(FaultInjection::pending(), 0);
}

TEST_F(QueryRoutinesTest, AbrirSql_OtherErrorsAreRetriedSilentlyThenFail)
{
    Dataset ds;
    // Eight failures leave the ninth attempt to succeed; nine failures use up the attempts and
    // give false. The two calls together fix the limit at nine.
    FaultInjection::add({"from cliente", "Some other error", 1105, 8});
    EXPECT_TRUE(AbrirSql(ds, rede(), "select * from cliente"));
    FaultInjection::add({"from cliente", "Some other error", 1105, 9});
    EXPECT_FALSE(AbrirSql(ds, rede(), "select * from cliente"));
    EXPECT_EQ(mensagens->count(), 0);
    // These retries follow one another without a pause, unlike those for a refused connection.
    EXPECT_EQ(Clock::pausedMilliseconds(), 0);
}

TEST_F(QueryRoutinesTest, VerificarConexaoSql_AsksToKeepTryingAndTheCountdownSaysYes)
{
    // The check has to begin without a connection, or the faults on connecting would not be met.
    rede()->disconnect();
    // The last value makes the fault strike connection attempts instead of statements. Eighteen
    // failures fill one round, after which the question appears; the countdown answers yes and the
    // next attempt connects.
    FaultInjection::add({"", "Can't connect to server", 2002, 18, true});
    EXPECT_EQ(VerificarConexaoSql(rede(), "teste", "select 1"), "");
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().title, "Importante (teste) !!!");
    EXPECT_EQ(mensagens->last().kind, "?");
    EXPECT_EQ(mensagens->last().countdownSeconds, 5);
    EXPECT_TRUE(
        mensagens->last().text.contains("Sintaxe = select 1\r\nAtenção !!! Devo continuar tentando ?"));
    // Each failed attempt costs one second, so 18 failures add up to 18000 ms. An empty result
    // from the call means the connection is there.
    EXPECT_EQ(Clock::pausedMilliseconds(), 18 * 1000);
    EXPECT_TRUE(rede()->connected());
}

TEST_F(QueryRoutinesTest, VerificarConexaoSql_NeverLoopsUnattended)
{
    // A server that stays away: the countdown answers "SIM" each round, a bounded number of times.
    rede()->disconnect();
    // There are just enough faults for the permitted rounds. With one question per round and
    // nothing pending, the last yes is shown not to start a further round.
    FaultInjection::add({"", "Can't connect to server", 2002, 18 * MaximoRodadasConexao, true});
    EXPECT_EQ(VerificarConexaoSql(rede(), "teste"), "erro");
    EXPECT_EQ(mensagens->count(), MaximoRodadasConexao);
    EXPECT_EQ(FaultInjection::pending(), 0);

    // A refused login is told once, naming the login file, with nothing to answer.
    FaultInjection::add(
        {"", "Access denied for user 'loja'@'localhost' (using password: NO)", 1045, 20, true});
    EXPECT_EQ(VerificarConexaoSql(rede(), "teste"), "erro");
    EXPECT_EQ(mensagens->count(), MaximoRodadasConexao + 1);
    EXPECT_EQ(mensagens->last().kind, "OK");
    EXPECT_EQ(mensagens->last().countdownSeconds, 0);
    EXPECT_TRUE(mensagens->last().text.contains("gensql.ini"));
    EXPECT_EQ(FaultInjection::pending(), 19) << "one attempt, not eighteen";
    // Nineteen strikes are still queued and would hit the connection attempts of whatever runs
    // next.
    FaultInjection::clear();
}

TEST_F(QueryRoutinesTest, AbrirSql_GivesUpWhenTheUserStopsTryingAfterLostConnection)
{
    // Connecting first lets the select be the thing that fails, with the connection faults met
    // when the helper tries to come back.
    rede()->connect();
    FaultInjection::add({"from cliente", "Lost connection to server during query", 2013, 1});
    // Thirty-six refusals cover two rounds of 18. An answer is queued for each of the three
    // messages expected below; the last of these reports that the file could not be opened.
    FaultInjection::add({"", "Can't connect to server", 2002, 36, true});
    mensagens->answer("NAO");
    mensagens->answer("NAO");
    mensagens->answer("NAO");
    Dataset ds;
    EXPECT_FALSE(AbrirSql(ds, rede(), "select * from cliente"));
    ASSERT_EQ(mensagens->count(), 3);
    EXPECT_EQ(mensagens->shown[0].title, "Importante (Abrir arquivo ma 2) !!!");
    EXPECT_EQ(mensagens->shown[2].title, "Muito importante (2) !!!");
    EXPECT_TRUE(mensagens->shown[2].text.startsWith("ANA, não foi possível abrir o arquivo (cliente)"));
}

TEST_F(QueryRoutinesTest, ConectarComTentativas_GivesTheLastErrorAfterNineAttempts)
{
    rede()->disconnect();
    // Nine refusals use up the nine attempts, and the pause follows the last one too, which gives
    // 9000 ms. The second call meets no fault, and its empty text means success.
    FaultInjection::add({"", "Can't connect to server", 2002, 9, true});
    EXPECT_EQ(ConectarComTentativas(*rede()), "Can't connect to server");
    EXPECT_EQ(Clock::pausedMilliseconds(), 9000);
    EXPECT_EQ(ConectarComTentativas(*rede()), "");
}

TEST_F(QueryRoutinesTest, BuscarCampo_BuildsTheLookupAndFillsTheSlots)
{
    // The probe is used up when a statement containing this text is sent, so nothing pending
    // afterwards proves the wording. The two blanks before limit are where an extra condition
    // would go, and the table name arrives in lower case.
    sondar("select nome,cidade from cliente where codigo='12'  limit 0,1");
    EXPECT_EQ(BuscarCampo("Cliente", nullptr, "codigo", "12", "nome,cidade"), "Maria");
    EXPECT_EQ(FaultInjection::pending(), 0);
    // The list has a fixed size and its fields count from 1: nome is in slot 1, cidade in slot 2,
    // and slots beyond the requested fields are blank.
    EXPECT_EQ(RetornoBuscarCampo.size(), 16);
    EXPECT_EQ(RetornoBuscarCampo[1], "Maria");
    EXPECT_EQ(RetornoBuscarCampo[2], "Santos");
    EXPECT_EQ(RetornoBuscarCampo[3], "");

    // The second list is left alone by the first and the other way round.
    EXPECT_EQ(BuscarCampo2("cliente", nullptr, "codigo", "13", "cidade,limitecredito,clientedesde"),
              "Campinas");
    EXPECT_EQ(RetornoBuscarCampo[2], "Santos");
    EXPECT_EQ(RetornoBuscarCampo2[1], "Campinas");
    // A lookup that finds no row clears the slots, so Santos from the earlier call does not
    // linger. The second list keeps its Campinas.
    EXPECT_EQ(BuscarCampo("cliente", nullptr, "codigo", "99", "nome,cidade"), "");
    EXPECT_EQ(RetornoBuscarCampo[2], "");
    EXPECT_EQ(RetornoBuscarCampo2[1], "Campinas");

    // A row whose first field is blank still hands over its other fields.
    const std::array<QString, 3> vazios[] = {{"Vazio", "Bertioga", "FILIAL"},
                                             {"Sem codigo", "Guarujá", "LOJA"}};
    for (const auto& [nome, cidade, empresa] : vazios) {
        SCOPED_TRACE(nome.toStdString());
        // An empty result does not tell a blank first field from a missing row; the other slots
        // do.
        EXPECT_EQ(BuscarCampo("cliente", nullptr, "nome", nome, "codigo,cidade,empresa"), "");
        EXPECT_EQ(RetornoBuscarCampo[1], "");
        EXPECT_EQ(RetornoBuscarCampo[2], cidade);
        EXPECT_EQ(RetornoBuscarCampo[3], empresa);
    }
}

TEST_F(QueryRoutinesTest, BuscarCampo_KeyForms)
{
    // The sql member may be just a fragment of the statement, since the probe looks for contained
    // text.
    struct Caso
    {
        const char* chave;
        const char* valor;
        const char* extra;
        const char* sql;
        const char* resultado;
    };
    // Keys and values are paired by their place in the lists. "LOJA;" leaves codigo blank, which
    // matches empty or null and so finds the row "Sem codigo". With fewer values than keys,
    // "FILIAL" goes to codigo and empresa is the blank one, so no row matches. Without a key the
    // extra condition becomes the where clause itself.
    const Caso casos[] = {
        // A "%" in a value is a character of the value: the lookup stays an equality.
        {"nome", "Mar%", "", "select nome from cliente where nome='Mar%'  limit 0,1", ""},
        {"empresa;codigo", "LOJA;", "",
         "select nome from cliente where empresa='LOJA' and (codigo='' or codigo is null)  limit 0,1",
         "Sem codigo"},
        {"empresa;codigo", "LOJA;13", "", "where empresa='LOJA' and codigo='13'  limit 0,1",
         "O'Brien \\ Filho"},
        {"empresa;codigo", "FILIAL", "", "where codigo='FILIAL' and (empresa='' or empresa is null)", ""},
        {"codigo", "12", "cidade='Santos'", "where codigo='12'  and cidade='Santos' limit 0,1", "Maria"},
        {"", "", "cidade='Bertioga'", "select nome from cliente  where cidade='Bertioga' limit 0,1", "Vazio"},
        // A value with a quote and a backslash is a value, not SQL.
        {"nome", "O'Brien \\ Filho", "", "where nome='O\\'Brien \\\\ Filho'", "O'Brien \\ Filho"},
        {"nome", "x' or '1'='1", "", "where nome='x\\' or \\'1\\'=\\'1'", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        sondar(c.sql);
        EXPECT_EQ(BuscarCampo("cliente", nullptr, c.chave, c.valor, "nome", c.extra), c.resultado);
        EXPECT_EQ(FaultInjection::pending(), 0);
        // Drops a probe that was not met, so that one failing case does not spoil the next.
        FaultInjection::clear();
    }
    // Two keys without any value build no statement at all.
    EXPECT_EQ(BuscarCampo("cliente", nullptr, "empresa;codigo", ";", "nome"), "");
    // A pattern only when the caller asks for one.
    sondar("select nome from cliente where nome like 'Mar%'  limit 0,1");
    // With the last argument true the percent sign works as a wildcard and finds Maria; the first
    // case above sends the same value as an equality and finds nothing.
    EXPECT_EQ(BuscarCampo("cliente", nullptr, "nome", "Mar%", "nome", {}, false, true), "Maria");
    EXPECT_EQ(FaultInjection::pending(), 0);
}

TEST_F(QueryRoutinesTest, PrimeiroCampoSql_SendsValuesAsWritten)
{
    // Lower-casing the statement would turn "İ" into "i̇" (two characters) and lose the match.
    for (const QString& apelido :
         {QString("İSA"), QString("ÁGATA"), QString("JOÃO\tSILVA"), QString("Ana\x01")}) {
        SCOPED_TRACE(apelido.toStdString());
        // The insert and both lookups quote the value through ColocarAspas, so a match depends on
        // the helpers passing the statement on unchanged, including the tab and the control
        // character.
        rede()->execute("insert into cliente (nome, cidade) values (" + ColocarAspas(apelido) +
                        ", 'Achada')");
        EXPECT_EQ(PrimeiroCampoSql("select cidade from cliente where nome=" + ColocarAspas(apelido), nullptr),
                  "Achada");
        EXPECT_EQ(ContarRegistrosSql("select * from cliente where nome=" + ColocarAspas(apelido), nullptr),
                  "1");
        rede()->execute("delete from cliente where cidade='Achada'");
    }
}

TEST_F(QueryRoutinesTest, LocalizarRegistro_KeyListsWhereAndOrder)
{
    struct Caso
    {
        const char* chaves;
        const char* valores;
        const char* onde;
        const char* ordem;
        const char* sql;
        int linhas;
    };
    // Both ; and | separate keys and values, and blanks around a value are dropped: "LOJA; Santos
    // | 12" gives three conditions. The caller's where and order by may come with or without their
    // keyword, and a caller's condition stands before those made from the keys.
    const Caso casos[] = {
        {"codigo", "12", "", "", "select * from cliente where codigo='12' ", 1},
        {"empresa;codigo", "LOJA;13", "", "", "where empresa='LOJA' and codigo='13' ", 1},
        {"empresa;cidade|codigo", "LOJA; Santos | 12", "", "",
         "where empresa='LOJA' and cidade='Santos' and codigo='12' ", 1},
        {"", "", "empresa='LOJA'", "nome desc",
         "select * from cliente  where empresa='LOJA' order by nome desc", 3},
        {"empresa", "LOJA", "where cidade='Santos'", "order by nome",
         "select * from cliente where cidade='Santos' and empresa='LOJA' order by nome", 1},
        {"nome", "O'Brien \\ Filho", "", "", "where nome='O\\'Brien \\\\ Filho'", 1},
        {"codigo", "99", "", "", "where codigo='99'", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        sondar(c.sql);
        Dataset ds;
        EXPECT_EQ(LocalizarRegistro(ds, nullptr, "CLIENTE", c.chaves, c.valores, "", c.onde, c.ordem),
                  c.linhas > 0);
        EXPECT_EQ(FaultInjection::pending(), 0);
        // A search without a match still leaves the dataset open with zero rows; -1 would mean
        // that it was closed.
        EXPECT_EQ(ds.active() ? ds.recordCount() : -1, c.linhas);
        FaultInjection::clear();
    }
}

TEST_F(QueryRoutinesTest, ExisteArquivoMySql_WaitsOnlyBetweenRetries)
{
    // With limit 0 no row is fetched, so the answer depends on whether the statement can run and
    // not on the table's contents.
    EXPECT_TRUE(ExisteArquivoMySql(rede(), "select recno from cliente limit 0"));
    EXPECT_FALSE(ExisteArquivoMySql(rede(), "select recno from naoexiste limit 0"));
    EXPECT_EQ(Clock::pausedMilliseconds(), 0);

    FaultInjection::add({"from cliente", "Lost connection to server during query", 2013, 1});
    EXPECT_TRUE(ExisteArquivoMySql(rede(), "select recno from cliente limit 0"));
    // One failure costs one wait of half a second. The two calls above, answered at the first
    // attempt, waited for nothing.
    EXPECT_EQ(Clock::pausedMilliseconds(), 500);
    // An error that says nothing of a missing table counts as existing.
    FaultInjection::add({"from naoexiste", "Some other error", 1105, 1});
    // The table really is missing and the fault strikes once, so a second attempt would have
    // answered false. The unclear error therefore settles the answer at once.
    EXPECT_TRUE(ExisteArquivoMySql(rede(), "select recno from naoexiste limit 0"));
}

TEST_F(QueryRoutinesTest, ExistenceProbesInsideAUnitAnswerAndLeaveItWhole)
{
    // A posting asks whether a table or a column is there (a batch table, a column of a newer
    // version) and goes on by the answer: a missing one is an answer, not a failure of the unit.
    db->exec("create table if not exists sondada (recno int auto_increment primary key, nome varchar(10))");
    // Probes are kept as functions because they must run inside the transaction opened in the
    // loop, not while this table is built.
    const struct
    {
        const char* caso;
        std::function<bool()> sonda;
        bool esperado;
    } casos[] = {
        {"table there", [this] { return ExisteArquivoMySql(rede(), "select recno from cliente limit 0"); },
         true},
        {"table missing",
         [this] { return ExisteArquivoMySql(rede(), "select recno from naoexiste limit 0"); }, false},
        {"column missing", [this] { return ExisteFieldMySql(rede(), "cliente", "naoexiste"); }, false},
        {"column of a missing table", [this] { return ExisteFieldMySql(rede(), "naoexiste", "recno"); },
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db->exec("delete from sondada");
        // Starting from the opposite of the expected answer makes a probe that did not run show up
        // as a failure.
        bool resposta = !c.esperado;
        EXPECT_NO_THROW(RunInTransaction(*rede(), [&] {
            resposta = c.sonda();
            // The insert comes after the probe: it goes through and is kept only if a missing
            // table or column has not broken the transaction.
            rede()->execute("insert into sondada (nome) values ('depois')");
        }));
        EXPECT_EQ(resposta, c.esperado);
        EXPECT_EQ(db->value("select count(*) from sondada"), QString("1"));
    }
}

TEST_F(QueryRoutinesTest, ExisteFieldMySqlAndExisteConsultaSql)
{
    EXPECT_TRUE(ExisteFieldMySql(rede(), "cliente", "cidade"));
    EXPECT_FALSE(ExisteFieldMySql(rede(), "cliente", "naoexiste"));
    EXPECT_FALSE(ExisteFieldMySql(rede(), "naoexiste", "recno"));
    // Nine unclear failures use up the attempts, and the field then counts as existing. A message
    // is shown for each attempt, whereas AbrirSql retries such errors silently.
    FaultInjection::add({"select bairro", "Some other error", 1105, 9});
    EXPECT_TRUE(ExisteFieldMySql(rede(), "cliente", "bairro"));
    EXPECT_EQ(mensagens->count(), 9);
    EXPECT_TRUE(mensagens->last().text.startsWith("existe field retorno Some other error"));

    // The answer has three levels: 2 when the table and the fields can be read, 1 when the table
    // is there but a field is not, and 0 when the table is missing.
    EXPECT_EQ(ExisteConsultaSql(rede(), "cliente", "nome,cidade"), 2);
    EXPECT_EQ(ExisteConsultaSql(rede(), "naoexiste", "nome"), 0);
    EXPECT_EQ(ExisteConsultaSql(rede(), "cliente", "naoexiste"), 1);
}

TEST_F(QueryRoutinesTest, EmptinessProbes)
{
    db->exec("create table vazia (recno int auto_increment primary key, nome varchar(10))");
    EXPECT_TRUE(TabelaVazia("vazia"));
    EXPECT_FALSE(TabelaVazia("cliente"));
    // A missing table does not count as empty, so false here does not prove that there are rows.
    EXPECT_FALSE(TabelaVazia("naoexiste"));
    EXPECT_TRUE(TabelaSemRegistros("VAZIA", "rede"));
    EXPECT_FALSE(TabelaSemRegistros("cliente", "tmp"));
    EXPECT_TRUE(TabelaSemRegistros("vazia", "local", "nome"));
}

TEST_F(QueryRoutinesTest, SingleValueQueries)
{
    EXPECT_EQ(PrimeiroCampoSql("select NOME from cliente where codigo='12'", nullptr), "Maria");
    EXPECT_EQ(PrimeiroCampoSql("select nome from cliente where codigo='99'", nullptr), "");
    EXPECT_EQ(ContaSql("select count(*) from cliente", rede()), "4");
    // The helper takes a whole select and gives its number of rows as text. The comparison ignores
    // letter case, so 'loja' finds the three LOJA rows.
    EXPECT_EQ(ContarRegistrosSql("select * from cliente where empresa='loja'", nullptr), "3");
    // A failed count gives "0" together with a message, so the text alone looks the same as that
    // of an empty table.
    EXPECT_EQ(ContaSql("select count(*) from naoexiste", rede()), "0");
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.startsWith("(ContaSql) "));

    EXPECT_EQ(UltimoNumeroCampo(nullptr, "cliente", "recno", rede()), 4);
    db->exec("create table vazia (recno int auto_increment primary key)");
    // With no rows there is no highest number, and the answer is 0 instead of an error.
    EXPECT_EQ(UltimoNumeroCampo(nullptr, "vazia", "recno", rede()), 0);
    Dataset ds(rede());
    ds.setSql("SELECT * FROM cliente");
    // Given a dataset, the helper works from its SQL and needs no table or field name. It leaves a
    // closed dataset closed.
    EXPECT_EQ(UltimoNumeroCampo(&ds, "", "", rede()), 4);
    EXPECT_FALSE(ds.active());
    ds.open();
    ds.next();
    EXPECT_EQ(UltimoNumeroCampo(&ds, "", "", rede()), 4);
    // The cursor is still where next left it, although the highest recno is in the last row.
    EXPECT_EQ(ds.recNo(), 1);

    // The insert uses the same connection that is asked for its last recno below. After four rows
    // the new one is number 5.
    rede()->execute("insert into cliente (nome) values ('Novo')");
    EXPECT_EQ(UltimoRecnoMySql(rede()), "5");
    EXPECT_FALSE(ConsultarServidor(rede(), "versao").isEmpty());
    EXPECT_EQ(ConsultarServidor(rede(), "contagem", "from cliente"), "5");
}

TEST_F(QueryRoutinesTest, DataHoraServidor_RefreshesTheDateGlobals)
{
    // Emptied first, so that a valid date afterwards can only come from the call.
    DataServidor = {};
    const QString data = DataHoraServidor(rede());
    // The expected day comes from the database's clock, which may differ from that of the machine
    // running the test.
    const QDate hoje = QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd");
    EXPECT_EQ(data, hoje.toString("dd/MM/yyyy"));
    EXPECT_EQ(DataServidor, hoje);
    EXPECT_EQ(DataServidorTexto, data);
    EXPECT_TRUE(DataHoraServidorTexto.startsWith(data + " "));
    EXPECT_EQ(HoraServidor.size(), 5);
    // The date takes ten characters and a blank follows, so the hour and minute are the five
    // characters from position 11.
    EXPECT_EQ(HoraServidor, DataHoraServidorTexto.mid(11, 5));
    EXPECT_EQ(DataHoraServidorValor.date(), hoje);

    // An unreadable clock leaves the globals as they were.
    FaultInjection::add({"localtimestamp", "Some other error", 1105, 9});
    // A value that no clock would give now: getting it back shows that after a failed reading the
    // helper returns the old global and leaves it alone.
    DataServidorTexto = "01/02/2003";
    EXPECT_EQ(DataHoraServidor(rede()), "01/02/2003");
    EXPECT_EQ(DataServidor, hoje);
}

// The background re-send of notes reads the server's clock on its own thread while the program's
// thread reads and writes the session's all the time: each thread goes on with the moment it read
// itself, and the session's stays the program thread's.
TEST_F(QueryRoutinesTest, DataHoraServidor_AWorkerThreadKeepsTheMomentItReadApart)
{
    // The two moments differ in day, month, year, hour, minute and second, so a value leaking from
    // one thread to the other is noticed.
    const QDateTime caixa(QDate(2026, 12, 31), QTime(10, 0, 0));
    const QDateTime reenvio(QDate(2031, 5, 6), QTime(7, 8, 9));
    constexpr int Leituras = 20000;
    int erradasReenvio = 0;
    // The worker counts its mismatches in a variable of its own, which this thread reads after the
    // join; no lock is needed for it.
    std::thread outra([&] {
        for (int i = 0; i < Leituras; ++i) {
            AdotarDataHoraServidor(reenvio);
            if (DataHoje() != reenvio.date())
                ++erradasReenvio;
        }
    });
    int erradasCaixa = 0;
    for (int i = 0; i < Leituras; ++i) {
        AdotarDataHoraServidor(caixa);
        // Text, date and hour are compared together, since a moment half replaced by the other
        // thread would be as wrong as one wholly replaced.
        if (DataHoraServidorTexto != "31/12/2026 10:00:00" || DataHoje() != caixa.date() ||
            HoraServidor != "10:00")
            ++erradasCaixa;
    }
    outra.join();
    EXPECT_EQ(erradasCaixa, 0);
    EXPECT_EQ(erradasReenvio, 0);
    EXPECT_EQ(DataServidorTexto, "31/12/2026");
}

TEST_F(QueryRoutinesTest, RedeAfterConnect_ReadsTheServersClock)
{
    DataServidor = {};
    // An open connection has to be closed first, so that connect really makes a new one and the
    // reading that follows it takes place.
    rede()->disconnect();
    rede()->connect();
    EXPECT_TRUE(DataServidor.isValid());
}

TEST(TabelaDoSql, FindsTheTableOfAStatement)
{
    struct Caso
    {
        const char* sql;
        const char* tabela;
    };
    // The name is returned in lower case and without backticks, and a line break ends it just as a
    // blank does. A statement without a table gives an empty text.
    const Caso casos[] = {
        {"select * from Cliente where codigo='1'", "cliente"},
        {"UPDATE Cliente set nome='x'", "cliente"},
        {"insert into Estoque (codigo) values ('1')", "estoque"},
        {"delete from vendadet\nwhere numero='1'", "vendadet"},
        {"select * from `lg012025` limit 0", "lg012025"},
        {"select 1", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TabelaDoSql(c.sql), c.tabela) << c.sql;
}

TEST_F(QueryRoutinesTest, FieldLists)
{
    Dataset ds;
    ASSERT_TRUE(AbrirSql(ds, rede(), "select recno, codigo, nome from cliente limit 1"));
    // With false the recno is left out, and the prefix is put before every field that remains.
    EXPECT_EQ(ListaCamposQuery(ds, false, "c."), "c.codigo,c.nome");
    EXPECT_EQ(ListaCamposQuery(ds, true), "recno,codigo,nome");

    db->exec("create table item (recno int auto_increment primary key, Codigo varchar(5), Qtde int)");
    EXPECT_EQ(ListaCamposTabela("ITEM", "rede", false, false), " codigo , qtde ");
    EXPECT_EQ(ListaCamposTabela("item", "tmp", true, false), " recno , codigo , qtde ");
    // The last flag puts null in recno's place instead of dropping it, so the positions still
    // match the table. An auto_increment column given null is numbered by the server.
    EXPECT_EQ(ListaCamposTabela("item", "local", false, true), "null, codigo , qtde ");
    // The fifth argument names the field to keep: codigo stays, qtde becomes null, and recno is
    // still left out.
    EXPECT_EQ(ListaCamposTabela("item", "rede", false, false, "codigo"), " codigo , null");
}

TEST_F(QueryRoutinesTest, ConfigurarCampoTexto_SetsOriginAndHandler)
{
    Dataset ds;
    ASSERT_TRUE(AbrirSql(ds, rede(), "select * from cliente"));
    Field& nome = ds.fieldByName("nome");
    int chamadas = 0;
    auto tratador = [&](Field&, const QString&) { ++chamadas; };
    // "N" sets the origin to "R" and "S" clears it. Another letter, such as the "X" below, leaves
    // the origin as it was.
    ConfigurarCampoTexto(nome, "N", tratador);
    EXPECT_EQ(nome.origin, "R");
    ConfigurarCampoTexto(nome, "S", tratador);
    EXPECT_EQ(nome.origin, "");
    nome.origin = "Y";
    // A null handler does not remove the one set before: the assignment below still reaches
    // tratador and counts one call.
    ConfigurarCampoTexto(nome, "X", nullptr);
    EXPECT_EQ(nome.origin, "Y");
    ASSERT_TRUE(nome.onSetText);
    nome.setAsString("z");
    EXPECT_EQ(chamadas, 1);
}

// A single-value reading is tried again after a failure, since a lost connection comes back; a
// table or column the server, still connected, says is not there is asked once: it would be
// missing again at once.
TEST_F(QueryRoutinesTest, PrimeiroCampoSql_AsksOnceForWhatIsMissingAndAgainAfterOtherFailures)
{
    // Connecting has statements of its own, such as the clock reading, and they must not fall into
    // the counts below.
    rede()->connect();
    struct Caso
    {
        const char* sql;
        quint64 enviadas;
    };
    // The first two name something missing and are sent once. In the third the inner select gives
    // two rows where one value is allowed; that is another kind of failure, so it is sent twice.
    for (const Caso& c : {Caso{"select nome from naoexiste", 1}, Caso{"select naoexiste from cliente", 1},
                          Caso{"select (select 1 union all select 2) from cliente", 2}}) {
        SCOPED_TRACE(c.sql);
        const quint64 antes = Connection::statementsSent();
        EXPECT_EQ(PrimeiroCampoSql(c.sql, nullptr), "");
        EXPECT_EQ(Connection::statementsSent() - antes, c.enviadas);
        const quint64 antesContagem = Connection::statementsSent();
        // After a failure the count is an empty text and not "0", so a caller can tell it from a
        // table without rows.
        EXPECT_EQ(ContarRegistrosSql(c.sql, nullptr), "");
        EXPECT_EQ(Connection::statementsSent() - antesContagem, c.enviadas);
    }
    // The connection is lost once, and the second attempt reads the name without showing a
    // message.
    FaultInjection::add({"where codigo='12'", "Lost connection to server during query", 2013, 1});
    EXPECT_EQ(PrimeiroCampoSql("select nome from cliente where codigo='12'", nullptr), "Maria");
    EXPECT_EQ(FaultInjection::pending(), 0);
    EXPECT_EQ(mensagens->count(), 0);
}
