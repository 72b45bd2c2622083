#include "platform/sql/session_mark.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>

class SessionMarkTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        REQUIRE_TEST_SERVER();
        db = std::make_unique<TestDatabase>();
        db->configure(conn);
        conn.connect();
    }

    std::unique_ptr<TestDatabase> db;
    Connection conn{"marcada"};
};

// Only a plain create table leaves what was read of a session's variables standing: anything else
// the session sends may set one (itself, or through a stored program or a function it runs), even
// when the server refuses it.
TEST_F(SessionMarkTest, OnlyAPlainCreateTableKeepsTheMarkOfTheSession)
{
    struct Caso
    {
        const char* sql;
        bool mantem;
    };
    const Caso casos[] = {
        {"create table t1 (a int)", true},
        {"CREATE TABLE t2 (a int) ENGINE = 'InnoDB'", true},
        {"  create table t3 (a varchar(10) default 'selecionar')  ", true},
        {"create table t4 (a int) comment 'sele'", true},
        {"create table t5 select 1 as a", false},
        {"create table t6 (a int) SeLeCt 1 as a", false},
        {"create table t7 (xselect int)", false},   // the word anywhere: no reading is let through
        {"create table t12 (a int) select", false}, // the word last, and refused
        {"create table t8 (a int); set session default_storage_engine=MyISAM", false},
        {"create temporary table t9 (a int)", false},
        {"create  table t10 (a int)", false},
        {"select 1", false},
        {"set session default_storage_engine=InnoDB", false},
        {"insert into t1 (a) values (1)", false},
        {"create table t1 (a int)", true},             // refused, as it already stands: nothing ran
        {"insert into nenhuma (a) values (1)", false}, // refused too
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sql);
        const quint64 antes = SessionVariablesMark(conn);
        ASSERT_NE(antes, 0u);
        try {
            conn.execute(QString::fromUtf8(caso.sql));
        } catch (const SqlError&) {
        }
        ASSERT_TRUE(conn.connected());
        EXPECT_EQ(SessionVariablesMark(conn) == antes, caso.mantem);
    }
    // A new session has a mark never given before; a closed one has none.
    const quint64 antes = SessionVariablesMark(conn);
    conn.disconnect();
    EXPECT_EQ(SessionVariablesMark(conn), 0u);
    conn.connect();
    EXPECT_NE(SessionVariablesMark(conn), 0u);
    EXPECT_NE(SessionVariablesMark(conn), antes);
    Connection outra("outra");
    db->configure(outra);
    outra.connect();
    EXPECT_NE(SessionVariablesMark(outra), SessionVariablesMark(conn));
}

// Creates sent together in one exchange (the structuring's), counted in a user variable between
// them, leave the mark as each plain create does; anything else in the exchange renews it.
TEST_F(SessionMarkTest, AnExchangeOfPlainCreatesCountedInAUserVariableKeepsTheMark)
{
    using Passos = std::vector<Connection::InTurn>;
    struct Caso
    {
        const char* nome;
        Passos passos;
        bool mantem;
    };
    const Caso casos[] = {
        {"creates counted",
         Passos{
             {"set @feitas=0"}, {"create table c1 (a int)"}, {"set @feitas=1"}, {"create table c2 (a int)"}},
         true},
        {"a variable of the session",
         Passos{{"create table c3 (a int)"}, {"set default_storage_engine=MyISAM"}}, false},
        {"a user variable given a reading",
         Passos{{"set @feitas=0"}, {"create table c4 (a int)"}, {"set @feitas=@@default_storage_engine"}},
         false},
        {"a user variable given a text", Passos{{"set @feitas='1'"}, {"create table c5 (a int)"}}, false},
        {"a create that reads", Passos{{"set @feitas=0"}, {"create table c6 select 1 as a"}}, false},
        {"a row written", Passos{{"create table c7 (a int)"}, {"insert into c7 (a) values (1)"}}, false},
        {"refused, as the table stands", Passos{{"set @feitas=0"}, {"create table c1 (a int)"}}, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const quint64 antes = SessionVariablesMark(conn);
        try {
            conn.executeInTurn(caso.passos);
        } catch (const SqlError&) {
        }
        ASSERT_TRUE(conn.connected());
        EXPECT_EQ(SessionVariablesMark(conn) == antes, caso.mantem);
    }
    EXPECT_EQ(db->value("select count(*) from information_schema.tables where table_schema='" + db->name() +
                        "' and table_name in ('c1','c2')"),
              "2");
}
