// Readings sent ahead on a session of the connection's own: taken by the identical kept reading
// while they stand, read again by the connection itself when a statement since may have written a
// table they name, inside a unit of work, and whenever the other session cannot give them.
#include "platform/sql/connection.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/transaction.h"
#include "platform/sql/written_tables.h"
#include "support/tcp_proxy.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class ReadAheadTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        REQUIRE_TEST_SERVER();
        db = std::make_unique<TestDatabase>();
        db->exec("create table item (id int primary key, codigo varchar(20), preco decimal(12,2))");
        db->exec("create table outra (id int primary key, nome varchar(20))");
        db->exec("insert into item values (1,'3001',4.50),(2,'3002',12.99)");
        db->exec("insert into outra values (1,'x')");
        conn = db->connect();
        // Prepared on the connection's session too: each reading there is one statement.
        conn->queryKept(precos);
        conn->queryKept(nomes);
    }
    void TearDown() override
    {
        FaultInjection::clear();
        ZefraTestBase::TearDown();
    }

    // The statements the connection's session has run (its reading of the count among them).
    qint64 questions()
    {
        const ResultSet r = conn->query("show session status like 'Questions'");
        return r.rows[0][1].value_or(QString()).toLongLong();
    }
    void mark() { lastAsked = questions(); }
    // The statements since mark() or the last asked(), less the readings of the count.
    qint64 asked()
    {
        const qint64 agora = questions();
        return agora - std::exchange(lastAsked, agora) - 1;
    }

    static QString first(const ResultSet& r)
    {
        return r.rows.empty() ? QString() : r.rows[0][0].value_or(QString());
    }

    const QString precos = QStringLiteral("select preco from item where codigo='3001'");
    const QString nomes = QStringLiteral("select nome from outra where id='1'");
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
    qint64 lastAsked = 0;
};

} // namespace

// Sent behind the connection's next reading, on its own session, and taken by the identical kept
// reading: the rows the connection's own reading gives, and nothing asked again; anything sent in
// between reads the answers off the wire first. A reading asked otherwise is read as usual.
TEST_F(ReadAheadTest, TheSameReadingTakesTheRowsReadAhead)
{
    const ResultSet esperado = conn->queryKept(nomes);
    mark();
    conn->readAhead({nomes, "select codigo from item order by id"});
    EXPECT_EQ(first(conn->queryKept(precos)), "4.50");
    EXPECT_EQ(first(conn->query("select count(*) from item")), "2");
    const ResultSet lido = conn->queryKept(nomes);
    EXPECT_EQ(lido.rows, esperado.rows);
    ASSERT_EQ(lido.columns.size(), esperado.columns.size());
    EXPECT_EQ(lido.columns[0].name, esperado.columns[0].name);
    EXPECT_EQ(lido.columns[0].length, esperado.columns[0].length);
    const ResultSet codigos = conn->queryKept("select codigo from item order by id");
    ASSERT_EQ(codigos.rows.size(), 2u);
    EXPECT_EQ(codigos.rows[1][0].value_or(QString()), "3002");
    // The first reading, the two behind it (one prepared with it) and the count.
    EXPECT_EQ(asked(), 5);
    // Taken once: the next asking reads it.
    EXPECT_EQ(first(conn->queryKept(nomes)), "x");
    EXPECT_EQ(asked(), 1);

    // Another text is another reading; the one ahead is let go with the next ones.
    conn->readAhead({nomes});
    EXPECT_EQ(first(conn->queryKept(precos)), "4.50");
    EXPECT_EQ(first(conn->queryKept("select nome from outra where id='2'")), "");
    conn->readAhead({precos});
    EXPECT_EQ(first(conn->queryKept(nomes)), "x");
    EXPECT_EQ(first(conn->queryKept(nomes)), "x");
    EXPECT_EQ(first(conn->queryKept(precos)), "4.50");
    // Two readings with one behind each, the other text and the second asking.
    EXPECT_EQ(asked(), 6);
}

// A statement of this thread that may have written a table the reading names, on any connection,
// makes it stale: read again, it shows the change. A write elsewhere leaves it standing.
TEST_F(ReadAheadTest, AWriteToATableTheReadingNamesMakesItReadAgain)
{
    struct Caso
    {
        const char* nome;
        const char* escrita;
        bool outraConexao;
        bool lidaDeNovo;
    };
    const Caso casos[] = {
        {"a tabela lida", "update item set preco=5 where id=1", false, true},
        {"a tabela lida, por outra conexão", "update item set preco=5 where id=1", true, true},
        {"numa junção", "update outra o left join item i on i.id=o.id set i.preco=5", false, true},
        {"outra tabela", "update outra set nome='y'", false, false},
        {"outra tabela, por outra conexão", "insert into outra values (2,'z')", true, false},
        {"sem dizer o quê", "set @qualquer=1", false, true},
    };
    const auto outra = db->connect();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("update item set preco=4.50 where id=1");
        conn->readAhead({precos});
        conn->queryKept(nomes);
        (c.outraConexao ? *outra : *conn).execute(c.escrita);
        mark();
        const QString preco = first(conn->queryKept(precos));
        EXPECT_EQ(asked(), c.lidaDeNovo ? 1 : 0);
        if (QString(c.escrita).contains("preco=5")) {
            EXPECT_EQ(preco, "5.00");
        }
        db->exec("delete from outra where id=2");
    }
}

// Inside a unit of work nothing goes ahead and nothing ahead is taken: the unit reads its own.
TEST_F(ReadAheadTest, AUnitOfWorkReadsItsOwn)
{
    conn->readAhead({precos});
    conn->queryKept(nomes);
    RunInTransaction(*conn, [&] {
        conn->execute("update item set preco=7 where id=1");
        EXPECT_EQ(first(conn->queryKept(precos)), "7.00");
        conn->readAhead({precos});
        mark();
        conn->queryKept(nomes);
        EXPECT_EQ(first(conn->queryKept(precos)), "7.00");
        EXPECT_EQ(asked(), 2);
    });
    conn->readAhead({precos});
    conn->queryKept(nomes);
    EXPECT_EQ(first(conn->queryKept(precos)), "7.00");
}

// What the server does not give is read by the connection, with the connection's own error: a
// reading the server refuses, one whose prepared statement the session lost, a test's fault armed.
TEST_F(ReadAheadTest, WhatTheServerDoesNotGiveIsReadAgain)
{
    const QString errada = QStringLiteral("select nada from item where codigo='3001'");
    conn->readAhead({errada, precos});
    EXPECT_EQ(first(conn->queryKept(nomes)), "x");
    try {
        conn->queryKept(errada);
        ADD_FAILURE() << "an unknown column read";
    } catch (const SqlError& e) {
        EXPECT_EQ(e.number(), 1054u);
    }
    EXPECT_EQ(first(conn->queryKept(precos)), "4.50");

    // The session let go of the prepared reading (the second the fixture kept) under us.
    conn->execute("deallocate prepare zefra_leitura_2");
    conn->readAhead({nomes});
    EXPECT_EQ(first(conn->queryKept(precos)), "4.50");
    EXPECT_EQ(first(conn->queryKept(nomes)), "x");
    EXPECT_EQ(first(conn->queryKept(nomes)), "x");

    // A connection made by the reading that carries them: its own first reading carries them, and
    // every answer still comes to its statement.
    conn->disconnect();
    conn->afterConnect = [](Connection& c) { c.query("select now()"); };
    conn->readAhead({nomes});
    EXPECT_EQ(first(conn->queryKept(precos)), "4.50");
    EXPECT_EQ(first(conn->queryKept(nomes)), "x");
    conn->disconnect();
    conn->readAhead({nomes});
    RunInTransaction(*conn, [&] { EXPECT_EQ(first(conn->queryKept(precos)), "4.50"); });
    EXPECT_EQ(first(conn->queryKept(nomes)), "x");
    conn->afterConnect = {};

    // A fault a test arms for the connection's next reading is met by that reading.
    FaultInjection::add({"from outra", "Lost connection to server during query", 2013, 1});
    conn->readAhead({nomes});
    EXPECT_EQ(first(conn->queryKept(precos)), "4.50");
    EXPECT_THROW(conn->queryKept(nomes), SqlError);
    EXPECT_EQ(FaultInjection::pending(), 0);
    EXPECT_EQ(first(conn->queryKept(nomes)), "x");
}

// What a statement's text tells of the tables it writes.
TEST(WrittenTables, WhatAStatementWrites)
{
    struct Caso
    {
        const char* sql;
        bool leitura;
        std::optional<QStringList> tabelas;
    };
    const Caso casos[] = {
        {"select * from venda", true, std::nullopt},
        {"  (select 1) union (select 2)", true, std::nullopt},
        {"/* x */ SHOW session status", true, std::nullopt},
        {"select recno from venda where numero='1' for update", true, std::nullopt},
        {"with a as (select 1) select * from a", true, std::nullopt},
        {"set statement join_cache_level=0 for select * from venda", true, std::nullopt},
        {"SET STATEMENT max_statement_time='for' FOR update venda set nf='1'", false, std::nullopt},
        {"update venda set nf='1' where recno=2", false, QStringList{"venda"}},
        {"UPDATE LOW_PRIORITY `Loja`.`Venda` v SET v.nf='1'", false, QStringList{"venda"}},
        {"update venda m left join recpag r on r.documento like 'set%' and r.empresa='x' left join empresa t "
         "on t.descricao=(select 'y') set m.nf='1',r.nf='1'",
         false, QStringList{"venda", "recpag", "empresa"}},
        {"update a, b set a.x=b.x", false, QStringList{"a", "b"}},
        {"update venda -- , recpag\n /* join empresa */ set nf='1'", false, QStringList{"venda"}},
        {"update `Ven``da` set nf='1'", false, QStringList{"ven`da"}},
        {"/*!40000 update venda set nf='1' */", false, std::nullopt},
        {"insert into danfe (empresa) select empresa from venda", false, QStringList{"danfe"}},
        {"insert ignore dadosnfa0 values (1)", false, QStringList{"dadosnfa0"}},
        {"replace into contador values (1)", false, QStringList{"contador"}},
        {"delete from vendadet where recno=1", false, QStringList{"vendadet"}},
        {"truncate table log", false, QStringList{"log"}},
        {"delete a from a join b on a.id=b.id", false, std::nullopt},
        {"delete from a using a join b", false, std::nullopt},
        {"update (select 1) x set y=1", false, std::nullopt},
        {"alter table venda add x int", false, std::nullopt},
        {"call recalcular()", false, std::nullopt},
        {"set @a=1", false, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(ReadsOnly(c.sql), c.leitura);
        if (!c.leitura) {
            EXPECT_EQ(WrittenTables(c.sql), c.tabelas);
        }
    }
    EXPECT_TRUE(NamesTable("select * from loja.VENDA h", "venda"));
    EXPECT_TRUE(NamesTable("select 'venda'", "venda"));
    EXPECT_FALSE(NamesTable("select * from vendadet", "venda"));
    EXPECT_FALSE(NamesTable("select h.vendas from x", "venda"));
}

// What the text of a change of rows names, when it tells all of it: anything it cannot vouch for
// gives nothing.
TEST(WrittenTables, WhatAPlainChangeOfRowsNames)
{
    using Colunas = std::vector<std::pair<QString, QString>>;
    struct Caso
    {
        const char* sql;
        std::optional<QStringList> tabelas;
        Colunas colunas = {};
    };
    const Caso casos[] = {
        {"update venda set status=nf where nf='ESPERANDO' or nf='FAZENDO'", QStringList{"venda"},
         Colunas{{"", "status"}, {"", "nf"}, {"", "nf"}, {"", "nf"}}},
        {"UPDATE Cliente SET Ativo='S' where ativo='' or ativo is null", QStringList{"cliente"},
         Colunas{{"", "ativo"}, {"", "ativo"}, {"", "ativo"}}},
        {"update configpet set texto=if(texto is null or texto='','Atesto; ver (a)',texto)",
         QStringList{"configpet"}, Colunas{{"", "texto"}, {"", "texto"}, {"", "texto"}, {"", "texto"}}},
        {"update estoque set `Preco`=round(custo*1.5,2) where qtde>=-1", QStringList{"estoque"},
         Colunas{{"", "preco"}, {"", "custo"}, {"", "qtde"}}},
        {"update prisec inner join ccustop on prisec.Principal=ccustop.descricao set "
         "prisec.id_CentroResultado=ccustop.id_CentroResultado where prisec.id_CentroResultado is null",
         QStringList{"prisec", "ccustop"},
         Colunas{{"prisec", "principal"},
                 {"ccustop", "descricao"},
                 {"prisec", "id_centroresultado"},
                 {"ccustop", "id_centroresultado"},
                 {"prisec", "id_centroresultado"}}},
        {"delete from recpag where tipo is null", QStringList{"recpag"}, Colunas{{"", "tipo"}}},
        {"delete from produtos", QStringList{"produtos"}},
        // What may read elsewhere, or names what the text does not tell.
        {"update venda set nf=(select max(nf) from recpag)", std::nullopt},
        {"update venda set nf=@numero", std::nullopt},
        {"update venda set nf=?", std::nullopt},
        {"update venda set nf=numero_seguinte(nf)", std::nullopt},
        {"update venda v set v.nf='1'", std::nullopt},
        {"update loja.venda set nf='1'", std::nullopt},
        {"update venda set loja.venda.nf='1'", std::nullopt},
        {"update venda set recpag.nf='1'", std::nullopt},
        {"update venda, recpag set venda.nf=recpag.nf", std::nullopt},
        {"update venda left join caixa on venda.numero=caixa.numero set venda.nf='1'", std::nullopt},
        {"update venda set nf='1' order by recno limit 1", std::nullopt},
        {"update venda set nf=0x1F", std::nullopt},
        {"update venda set nf='1' /*! , status='2' */", std::nullopt},
        {"update venda set nf='1'; delete from recpag", std::nullopt},
        {"delete from venda using venda join recpag", std::nullopt},
        {"delete venda from venda", std::nullopt},
        {"insert into venda (nf) values ('1')", std::nullopt},
        {"select nf from venda", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        const std::optional<RowChange> mudanca = PlainRowChange(c.sql);
        ASSERT_EQ(mudanca.has_value(), c.tabelas.has_value());
        if (mudanca) {
            EXPECT_EQ(mudanca->tables, *c.tabelas);
            EXPECT_EQ(mudanca->columns, c.colunas);
        }
    }
}

// The session lost while readings ahead are on the wire and the server cannot be reached: the next
// step of the program (a unit of work, a reading, a statement, the reading ahead itself) fails
// once with the lost connection, tries the server at most once, and never sends on a session that
// is gone. Once the server answers again, the connection comes back on the next statement.
TEST_F(ReadAheadTest, ASessionLostUnderTheReadingsAheadFailsOnce)
{
    if (!TestServerPort())
        GTEST_SKIP() << "the test server has no TCP port";
    struct Caso
    {
        const char* nome;
        std::function<void(Connection&)> passo;
    } casos[] = {
        {"unit of work",
         [](Connection& c) { RunInTransaction(c, [&] { c.execute("update outra set nome='y'"); }); }},
        {"reading", [](Connection& c) { c.query("select count(*) from item"); }},
        {"statement", [](Connection& c) { c.execute("update outra set nome='y'"); }},
        {"the reading ahead", [this](Connection& c) { c.queryKept(nomes); }},
        {"another kept reading", [this](Connection& c) { c.queryKept(precos); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TcpProxy proxy(TestServerPort());
        Connection c("proxied");
        db->configure(c);
        ConnectThroughProxy(c, proxy);
        c.queryKept(nomes);
        // The reading ahead waits on the server behind another session's lock, so its answer is
        // surely still to come when the line is cut.
        auto outra = db->connect();
        outra->execute("lock tables outra write");
        c.readAhead({nomes});
        EXPECT_EQ(first(c.queryKept(precos)), "4.50");
        proxy.cutAll();
        proxy.refuseConnections(1000000);
        const int vistas = proxy.connectionsSeen();
        try {
            caso.passo(c);
            ADD_FAILURE() << "the step ran on a lost session";
        } catch (const SqlError& e) {
            EXPECT_TRUE(e.isConnectionLost()) << e.number() << " " << e.message().toStdString();
        }
        outra->execute("unlock tables");
        EXPECT_LE(proxy.connectionsSeen() - vistas, 1);
        EXPECT_FALSE(c.connected());
        proxy.refuseConnections(0);
        EXPECT_EQ(first(c.queryKept(nomes)), "x");
        EXPECT_EQ(first(c.query("select nome from outra")), "x");
    }
}
