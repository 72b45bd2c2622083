// A connection pointed at another database of its server: an open session goes on there when it
// holds nothing of its own, and reads that database's tables as a session opened there reads them.
#include "platform/sql/connection.h"
#include "platform/sql/session_mark.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <functional>
#include <gtest/gtest.h>

class UseDatabaseTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        REQUIRE_TEST_SERVER();
        primeiro = std::make_unique<TestDatabase>("usoa");
        segundo = std::make_unique<TestDatabase>("usob");
        for (const auto& [banco, valor] : {std::pair<TestDatabase*, const char*>{primeiro.get(), "a"},
                                           std::pair<TestDatabase*, const char*>{segundo.get(), "b"}}) {
            banco->exec("create table t (v varchar(10))");
            banco->exec(QStringLiteral("insert into t values ('%1')").arg(valor));
        }
    }

    static QString primeiroValor(const ResultSet& r) { return r.rows.at(0).at(0).value_or(QString()); }

    std::unique_ptr<TestDatabase> primeiro, segundo;
};

TEST_F(UseDatabaseTest, AnOpenSessionGoesOnThereUnlessItHoldsSomethingOfItsOwn)
{
    // What the session holds before it is pointed elsewhere, and whether it then goes on.
    struct Caso
    {
        const char* nome;
        std::function<void(Connection&)> antes;
        bool mesmaSessao;
    };
    const Caso casos[] = {
        {"nothing", [](Connection&) {}, true},
        {"a reading it ran", [](Connection& c) { c.query("select v from t"); }, true},
        // A kept reading names the table without its database: kept on, it would read the other.
        {"a kept reading", [](Connection& c) { c.queryKept("select v from t where v <> 'x'"); }, false},
        {"readings held ahead", [](Connection& c) { c.readAhead({"select v from t where v <> 'y'"}); },
         false},
        {"readings sent ahead",
         [](Connection& c) {
             c.readAhead({"select v from t where v <> 'z'"});
             c.query("select 1");
         },
         false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Connection conn("apontada");
        primeiro->configure(conn);
        conn.connect();
        const QString sessao = primeiroValor(conn.query("select connection_id()"));
        caso.antes(conn);
        const quint64 numero = conn.sessionNumber();
        const quint64 marca = SessionVariablesMark(conn);
        conn.useDatabase(segundo->name());
        EXPECT_EQ(conn.database, segundo->name());
        EXPECT_EQ(conn.connected(), caso.mesmaSessao);
        // Whichever way, the session stands there as a new one: nothing known of the one before
        // holds for it.
        EXPECT_EQ(primeiroValor(conn.query("select database()")), segundo->name());
        EXPECT_EQ(primeiroValor(conn.query("select connection_id()")) == sessao, caso.mesmaSessao);
        EXPECT_NE(conn.sessionNumber(), numero);
        EXPECT_NE(SessionVariablesMark(conn), marca);
        EXPECT_EQ(primeiroValor(conn.query("select v from t")), "b");
        EXPECT_EQ(primeiroValor(conn.queryKept("select v from t where v <> 'x'")), "b");
        EXPECT_EQ(primeiroValor(conn.queryKept("select v from t where v <> 'y'")), "b");
        EXPECT_EQ(primeiroValor(conn.queryKept("select v from t where v <> 'z'")), "b");
    }
}

TEST_F(UseDatabaseTest, ADatabaseTheServerDoesNotHaveIsMetByTheNextConnect)
{
    Connection conn("apontada");
    primeiro->configure(conn);
    conn.connect();
    conn.useDatabase(primeiro->name() + "_nenhum");
    EXPECT_FALSE(conn.connected());
    EXPECT_THROW(conn.connect(), SqlError);
    // A closed connection only takes the name.
    conn.useDatabase(segundo->name());
    EXPECT_FALSE(conn.connected());
    conn.connect();
    EXPECT_EQ(primeiroValor(conn.query("select v from t")), "b");
}
