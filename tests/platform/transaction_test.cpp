#include "platform/sql/dataset.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/posting_key.h"
#include "platform/sql/transaction.h"
#include "support/tcp_proxy.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

class TransactionTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        REQUIRE_TEST_SERVER();
        db = std::make_unique<TestDatabase>();
        db->exec("create table conta (id int primary key, saldo int) engine=InnoDB");
        db->exec("insert into conta values (1, 100), (2, 100)");
        conn = db->connect();
    }
    QString saldos() { return db->value("select group_concat(saldo order by id) from conta"); }

    // A connection to the test database that passes through the proxy.
    std::unique_ptr<Connection> throughProxy(const TcpProxy& proxy)
    {
        auto c = std::make_unique<Connection>("proxied");
        db->configure(*c);
        ConnectThroughProxy(*c, proxy);
        c->connect();
        return c;
    }

    // A rival unit on `other`, heavier than the one `conn` holds row 1 of conta in (so the server picks
    // that one as the deadlock victim), takes row 2 and then waits for row 1: the first touch of row 2
    // by `conn`'s unit closes the cycle. Returns once the rival waits.
    std::thread rivalEsperandoALinha1(Connection& other)
    {
        db->exec("create table if not exists peso (id int primary key, n int) engine=InnoDB");
        db->exec("insert ignore into peso values (1,0),(2,0),(3,0),(4,0),(5,0),(6,0),(7,0),(8,0)");
        // The rival's own wait is watched: other tests on the same server may be waiting on locks too.
        const QString idRival = other.query("select connection_id()").rows.at(0).at(0).value_or(QString());
        std::thread rival([&other] {
            Transaction t(other);
            other.execute("update peso set n=n+1");
            other.execute("update conta set saldo=saldo+10 where id=2");
            other.execute("update conta set saldo=saldo+10 where id=1");
            t.commit();
        });
        // The server copies its lock views from a cache it refreshes only after 100 ms without
        // readers: a faster watch would read the same stale copy for the whole wait.
        auto watcher = db->connect();
        for (int i = 0; i < 50; ++i) {
            const ResultSet r = watcher->query(
                "select count(*) from information_schema.innodb_trx where trx_state='LOCK WAIT' "
                "and trx_mysql_thread_id=" +
                idRival);
            if (r.rows.at(0).at(0) == QString("1"))
                break;
            QThread::msleep(120);
        }
        return rival;
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
};

TEST_F(TransactionTest, CommitsWholeAndRollsBackOnExceptionOrWithoutCommit)
{
    {
        Transaction t(*conn);
        conn->execute("update conta set saldo=saldo-30 where id=1");
        conn->execute("update conta set saldo=saldo+30 where id=2");
        EXPECT_EQ(saldos(), "100,100"); // another session sees nothing before the commit
        t.commit();
    }
    EXPECT_EQ(saldos(), "70,130");
    EXPECT_FALSE(conn->inTransaction());

    EXPECT_THROW(RunInTransaction(*conn,
                                  [&] {
                                      conn->execute("update conta set saldo=0 where id=1");
                                      throw std::runtime_error("a regra recusou");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(saldos(), "70,130");

    {
        Transaction t(*conn);
        conn->execute("update conta set saldo=0");
    } // left without a commit (an early return)
    EXPECT_EQ(saldos(), "70,130");

    // A failing statement midway takes the earlier ones with it.
    EXPECT_THROW(RunInTransaction(*conn,
                                  [&] {
                                      conn->execute("update conta set saldo=1 where id=1");
                                      conn->execute("insert into conta values (2, 5)");
                                  }),
                 SqlError);
    EXPECT_EQ(saldos(), "70,130");
    EXPECT_EQ(RunInTransaction(*conn, [&] { return conn->execute("update conta set saldo=saldo+1"); }), 2u);
    EXPECT_EQ(saldos(), "71,131");
}

TEST_F(TransactionTest, AnInnerUnitJoinsTheOuterAndItsFailureStopsTheOuterCommit)
{
    {
        Transaction outer(*conn);
        conn->execute("update conta set saldo=1 where id=1");
        RunInTransaction(*conn, [&] { conn->execute("update conta set saldo=2 where id=2"); });
        EXPECT_EQ(saldos(), "100,100"); // the inner commit wrote nothing yet
        outer.commit();
    }
    EXPECT_EQ(saldos(), "1,2");

    Transaction outer(*conn);
    conn->execute("update conta set saldo=10 where id=1");
    try {
        Transaction inner(*conn);
        conn->execute("update conta set saldo=20 where id=2");
        throw std::runtime_error("falhou dentro");
    } catch (const std::runtime_error&) {
        // caught by a caller in between, who goes on as if nothing happened
    }
    EXPECT_THROW(conn->execute("update conta set saldo=30 where id=2"), TransactionLost);
    EXPECT_THROW(outer.commit(), TransactionLost);
    EXPECT_EQ(saldos(), "1,2");
    EXPECT_FALSE(conn->inTransaction());
}

TEST_F(TransactionTest, AFailedStatementFailsTheUnitEvenWhenACallerCatchesIt)
{
    // A caller that catches the refusal and goes on: the unit no longer commits, the next
    // statement does not run, and nothing of it is written.
    EXPECT_THROW(RunInTransaction(*conn,
                                  [&] {
                                      conn->execute("update conta set saldo=0 where id=1");
                                      try {
                                          conn->execute("insert into conta values (2, 5)");
                                      } catch (const SqlError&) {
                                          // swallowed by a caller in between
                                      }
                                      conn->execute("update conta set saldo=0 where id=2");
                                  }),
                 TransactionFailed);
    EXPECT_EQ(saldos(), "100,100");
    EXPECT_FALSE(conn->inTransaction());

    // The number and text are those of the failure that ended the unit.
    {
        Transaction t(*conn);
        EXPECT_THROW(conn->execute("select nada from conta"), SqlError);
        try {
            t.commit();
            ADD_FAILURE() << "a failed unit committed";
        } catch (const TransactionFailed& e) {
            EXPECT_EQ(e.kind(), SqlError::Kind::UnknownColumn);
            EXPECT_TRUE(e.message().contains("nada foi gravado"));
        }
    }

    // A caller that says so goes on after the refusals it named, and only those.
    const struct
    {
        std::initializer_list<SqlError::Kind> tolerated;
        const char* refused;
        bool commits;
    } casos[] = {
        {{}, "insert into conta values (2, 5)", true},
        {{SqlError::Kind::UnknownColumn}, "select nada from conta", true},
        {{SqlError::Kind::MissingTable}, "select nada from conta", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.refused);
        const auto unidade = [&] {
            conn->execute("update conta set saldo=saldo+1 where id=1");
            try {
                TolerateRefusal segue(*conn, c.tolerated);
                conn->execute(c.refused);
            } catch (const SqlError&) {
            }
            conn->execute("update conta set saldo=saldo+1 where id=2");
        };
        const QString antes = saldos();
        if (c.commits) {
            EXPECT_NO_THROW(RunInTransaction(*conn, unidade));
            EXPECT_NE(saldos(), antes);
        } else {
            EXPECT_THROW(RunInTransaction(*conn, unidade), TransactionFailed);
            EXPECT_EQ(saldos(), antes);
        }
    }
    // A lock that could not be had is no refusal: the unit fails whatever the caller said.
    FaultInjection::add({"where id=2", "Lock wait timeout exceeded; try restarting transaction", 1205, 1});
    {
        Transaction t(*conn);
        TolerateRefusal segue(*conn);
        EXPECT_THROW(conn->execute("update conta set saldo=0 where id=2"), SqlError);
        EXPECT_THROW(t.commit(), TransactionFailed);
    }
}

// A statement sent without waiting: the caller goes on while the server runs it (here it waits on
// another session's lock), and its answer is read where the connection is next used.
TEST_F(TransactionTest, ADeferredStatementIsAnsweredAtTheNextUseAndBelongsToItsUnit)
{
    auto outra = db->connect();
    outra->beginTransaction();
    outra->execute("update conta set saldo=saldo where id=1"); // holds the row

    std::optional<quint64> achadas;
    RunInTransaction(*conn, [&] {
        conn->executeDeferred("update conta set saldo=saldo-10 where id=1", [&](quint64 n) { achadas = n; });
        // Back at once, though the row is still held by the other session.
        EXPECT_FALSE(achadas);
        outra->commitTransaction();
        conn->execute("update conta set saldo=saldo+10 where id=2");
        EXPECT_EQ(achadas, 1u); // read before the statement that followed it
    });
    EXPECT_EQ(saldos(), "90,110");

    // settle() reads the answer where nothing else follows; so does the end of the unit.
    achadas.reset();
    conn->executeDeferred("update conta set saldo=saldo+1", [&](quint64 n) { achadas = n; });
    conn->settle();
    EXPECT_EQ(achadas, 2u);
    achadas.reset();
    RunInTransaction(*conn, [&] {
        conn->executeDeferred("update conta set saldo=saldo-1", [&](quint64 n) { achadas = n; });
    });
    EXPECT_EQ(achadas, 2u);
    EXPECT_EQ(saldos(), "90,110");

    // A refusal read late fails the unit, wherever it is read and whatever the caller said it
    // would go on after since: nothing of the unit is written.
    const std::function<void()> leituras[] = {
        [&] { conn->execute("update conta set saldo=0 where id=2"); },
        [&] {
            TolerateRefusal segue(*conn);
            try {
                conn->settle();
            } catch (const SqlError&) {
            }
        },
        [] {}, // read by the commit
    };
    for (const auto& leitura : leituras) {
        EXPECT_THROW(RunInTransaction(*conn,
                                      [&] {
                                          conn->execute("update conta set saldo=1 where id=1");
                                          conn->executeDeferred("insert into conta values (2, 5)");
                                          leitura();
                                      }),
                     SqlError);
        EXPECT_EQ(saldos(), "90,110");
        EXPECT_FALSE(conn->inTransaction());
    }

    // An exception while the answer is in flight undoes the unit, and the connection goes on.
    EXPECT_THROW(RunInTransaction(*conn,
                                  [&] {
                                      conn->executeDeferred("update conta set saldo=0");
                                      throw std::runtime_error("a assinatura falhou");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(saldos(), "90,110");
    EXPECT_EQ(conn->execute("update conta set saldo=saldo+1 where id=1"), 1u);
    EXPECT_EQ(saldos(), "91,110");
}

// A reading sent without waiting reads what stands when it is sent (a session variable set right
// after it is not seen), and its rows reach the caller where the connection is next used, by
// settle() or by the end of its unit; a refusal throws there and fails the unit; under a
// TolerateRefusal it is read at once; a unit undone lets its rows go and the connection goes on.
TEST_F(TransactionTest, ADeferredReadingReadsWhatStoodWhenSent)
{
    const auto primeira = [](const ResultSet& r) {
        return r.rows.empty() || r.rows[0].empty() ? QString("sem linha") : r.rows[0][0].value_or("null");
    };
    std::optional<QString> lido;
    const auto guardar = [&](ResultSet r) { lido = primeira(r); };
    conn->execute("set @zefra_valor=1");
    conn->queryDeferred("select @zefra_valor", guardar);
    EXPECT_FALSE(lido);
    conn->execute("set @zefra_valor=2"); // the answer is read before this goes
    EXPECT_EQ(lido, "1");
    EXPECT_EQ(primeira(conn->query("select @zefra_valor")), "2");

    lido.reset();
    conn->queryDeferred("select saldo from conta where id=1", guardar);
    conn->settle();
    EXPECT_EQ(lido, "100");
    lido.reset();
    RunInTransaction(*conn, [&] {
        conn->execute("update conta set saldo=saldo-1 where id=1");
        conn->queryDeferred("select saldo from conta where id=1", guardar);
    });
    EXPECT_EQ(lido, "99");
    lido.reset();
    conn->queryDeferred("select saldo from conta where id=2", guardar);
    EXPECT_EQ(primeira(conn->query("select saldo from conta where id=1")), "99");
    EXPECT_EQ(lido, "100");

    // Refused: thrown where the answer is read, the unit undone.
    conn->queryDeferred("select * from sem_tabela", guardar);
    EXPECT_THROW(conn->settle(), SqlError);
    EXPECT_THROW(RunInTransaction(*conn,
                                  [&] {
                                      conn->execute("update conta set saldo=0 where id=1");
                                      conn->queryDeferred("select * from sem_tabela", guardar);
                                  }),
                 SqlError);
    EXPECT_EQ(saldos(), "99,100");
    lido.reset();
    {
        TolerateRefusal segue(*conn);
        conn->queryDeferred("select saldo from conta where id=2", guardar);
        EXPECT_EQ(lido, "100");
    }
    lido.reset();
    EXPECT_THROW(RunInTransaction(*conn,
                                  [&] {
                                      conn->execute("update conta set saldo=0 where id=1");
                                      conn->queryDeferred("select saldo from conta where id=1", guardar);
                                      throw std::runtime_error("a montagem falhou");
                                  }),
                 std::runtime_error);
    EXPECT_FALSE(lido);
    EXPECT_EQ(saldos(), "99,100");
    EXPECT_EQ(conn->execute("update conta set saldo=saldo+1 where id=1"), 1u);
    EXPECT_EQ(saldos(), "100,100");
}

// Statements in turn go in one exchange; the first refusal ends the run there, whether faults are
// armed (one exchange each) or not, and a last statement whose table is missing may be refused
// alone.
TEST_F(TransactionTest, StatementsInTurnStopAtTheFirstRefusal)
{
    db->exec("create table marca (id int primary key) engine=InnoDB");
    using C = Connection::InTurn;
    using L = Connection::LastStatement;
    struct Caso
    {
        const char* nome;
        std::vector<C> comandos;
        L ultimo;
        bool naUnidade, faltas;
        std::optional<bool> resposta; // none: refused
        const char* saldos;
    };
    const C duplicada{"insert into conta values (2, 0)"};
    const C semTabela{"insert into sem_tabela values (1)"};
    const C um{"update conta set saldo=1 where id=1"}, dois{"update conta set saldo=2 where id=2"};
    const C semLinha{"update conta set saldo=9 where id=9", "sem a conta 9"};
    // A statement with another in its place when it affects no row, and one that affects a row.
    const C senaoADois{"update conta set saldo=9 where id=9", {}, "update conta set saldo=7 where id=2"};
    const C senaoDeNovo{"update conta set saldo=5 where id=1", {}, "update conta set saldo=7 where id=1"};
    // clang-format off
    const Caso casos[] = {
        {"em sequência", {{"update conta set saldo=saldo+1"}, {"insert into marca values (1),(2),(3)"},
                          {"delete from marca where id<>2"}, {"update conta set saldo=saldo+(select sum(id) from marca)"},
                          {"update conta set saldo=saldo+1 where id=2 and 'a;b''c\\\\ end' <> ''"}},
         L::Required, false, false, true, "103,104"},
        {"recusa fora da unidade", {um, duplicada, dois}, L::Required, false, false, std::nullopt, "1,100"},
        {"recusa com faltas armadas", {um, duplicada, dois}, L::Required, false, true, std::nullopt, "1,100"},
        {"recusa na unidade", {um, duplicada, dois}, L::Required, true, false, std::nullopt, "100,100"},
        {"sem linhas", {um, semLinha, dois}, L::Required, true, false, std::nullopt, "100,100"},
        {"sem linhas, faltas armadas", {um, semLinha, dois}, L::Required, true, true, std::nullopt, "100,100"},
        {"falta a tabela da última", {um, dois, semTabela}, L::TableMayBeMissing, true, false, false, "1,2"},
        {"falta a tabela da última, faltas armadas", {um, dois, semTabela}, L::TableMayBeMissing, true, true, false,
         "1,2"},
        {"em seu lugar", {senaoADois, um}, L::Required, true, false, true, "1,7"},
        {"em seu lugar, faltas armadas", {senaoADois, um}, L::Required, true, true, true, "1,7"},
        {"com linhas, nada em seu lugar", {senaoDeNovo, dois}, L::Required, true, false, true, "5,2"},
        {"com linhas, nada em seu lugar, faltas armadas", {senaoDeNovo, dois}, L::Required, true, true, true,
         "5,2"},
        {"falta a tabela sem aviso", {um, semTabela}, L::Required, true, false, std::nullopt, "100,100"},
        {"falta a tabela de outra", {um, semTabela, dois}, L::TableMayBeMissing, true, false, std::nullopt,
         "100,100"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("update conta set saldo=100");
        db->exec("delete from marca");
        if (c.faltas) // a fault that never matches: the statements go one exchange each
            FaultInjection::add({"nunca enviado", "recusado", 1064, 1});
        const auto rodar = [&] { return conn->executeInTurn(c.comandos, c.ultimo); };
        std::optional<bool> resposta;
        try {
            resposta = c.naUnidade ? RunInTransaction(*conn, rodar) : rodar();
        } catch (const SqlError& e) {
            if (c.comandos[1].sql == semLinha.sql) {
                EXPECT_EQ(e.number(), 0u);
                EXPECT_EQ(e.message(), "sem a conta 9");
            }
        }
        FaultInjection::clear();
        EXPECT_EQ(resposta, c.resposta);
        EXPECT_EQ(saldos(), c.saldos);
        EXPECT_FALSE(conn->inTransaction());
    }
}

// The outermost unit commits in the exchange of its last statements: another session sees them at
// once, nothing after them can undo them, and the unit's own commit sends nothing. A statement that
// must affect a row and affects none is refused first, and nothing is written; a last statement
// refused for its missing table leaves the commit to the unit; an inner unit commits where the
// outer one does.
TEST_F(TransactionTest, StatementsInTurnCanCommitTheirUnit)
{
    using C = Connection::InTurn;
    const std::vector<C> pagar = {{"update conta set saldo=saldo-5 where id=1"},
                                  {"update conta set saldo=saldo+5 where id=2", "sem a conta 2"}};
    {
        Transaction t(*conn);
        EXPECT_TRUE(conn->executeInTurnAndCommit(pagar));
        EXPECT_EQ(saldos(), "95,105");
        EXPECT_THROW(conn->execute("update conta set saldo=0"), PlatformError);
        t.rollback();
    }
    EXPECT_EQ(saldos(), "95,105");
    EXPECT_FALSE(conn->inTransaction());
    RunInTransaction(*conn, [&] { conn->executeInTurnAndCommit(pagar); });
    EXPECT_EQ(saldos(), "90,110");
    EXPECT_EQ(conn->query("select @@in_transaction").rows.at(0).at(0), QString("0"));

    {
        Transaction t(*conn);
        EXPECT_FALSE(conn->executeInTurnAndCommit({pagar[0], {"insert into sem_tabela values (1)"}},
                                                  Connection::LastStatement::TableMayBeMissing));
        EXPECT_EQ(saldos(), "90,110"); // not yet
        t.commit();
    }
    EXPECT_EQ(saldos(), "85,110");

    db->exec("delete from conta where id=2");
    for (const bool faltas : {false, true}) {
        SCOPED_TRACE(faltas ? "faltas armadas" : "sem faltas");
        if (faltas)
            FaultInjection::add({"nunca enviado", "recusado", 1064, 1});
        try {
            RunInTransaction(*conn, [&] { conn->executeInTurnAndCommit(pagar); });
            ADD_FAILURE() << "no row for the second statement, and no refusal";
        } catch (const SqlError& e) {
            EXPECT_EQ(e.number(), 0u);
            EXPECT_EQ(e.message(), "sem a conta 2");
        }
        FaultInjection::clear();
        EXPECT_EQ(saldos(), "85");
    }

    db->exec("insert into conta values (2, 110)");
    RunInTransaction(*conn, [&] {
        RunInTransaction(*conn, [&] { conn->executeInTurnAndCommit(pagar); });
        EXPECT_EQ(saldos(), "85,110"); // not yet: the outer unit commits
        conn->execute("update conta set saldo=saldo+1 where id=1");
    });
    EXPECT_EQ(saldos(), "81,115");
}

// A deadlock ends the unit at the server: the statements in turn after the one chosen as victim
// never run, so none of them is written outside the unit.
TEST_F(TransactionTest, StatementsInTurnAfterADeadlockVictimNeverRun)
{
    auto other = db->connect();
    std::thread rival;
    {
        Transaction t(*conn);
        conn->execute("update conta set saldo=saldo+1 where id=1");
        rival = rivalEsperandoALinha1(*other);
        try {
            conn->executeInTurn(
                {{"update conta set saldo=saldo+1 where id=2"}, {"insert into conta values (3, 3)"}});
            ADD_FAILURE() << "the unit was not chosen as the victim";
        } catch (const SqlError& e) {
            EXPECT_TRUE(e.isRetryableConflict()) << e.message().toStdString();
        }
    }
    rival.join();
    EXPECT_EQ(saldos(), "110,110");
}

// A reading sent behind the statement in flight sees what it wrote; that statement's answer comes
// first, its refusal thrown and the unit failed, and the connection goes on after.
TEST_F(TransactionTest, AReadingBehindADeferredStatementSeesItsWriteAndItsRefusalFirst)
{
    std::optional<quint64> achadas;
    RunInTransaction(*conn, [&] {
        conn->executeDeferred("update conta set saldo=saldo-10 where id=1", [&](quint64 n) { achadas = n; });
        const ResultSet r = conn->queryBehind("select saldo from conta where id=1");
        EXPECT_EQ(achadas, 1u);
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0][0].value_or(QString()), "90");
    });
    EXPECT_EQ(saldos(), "90,100");

    EXPECT_THROW(RunInTransaction(*conn,
                                  [&] {
                                      conn->execute("update conta set saldo=1 where id=1");
                                      conn->executeDeferred("insert into conta values (2, 5)");
                                      conn->queryBehind("select count(*) from conta");
                                      ADD_FAILURE() << "the refusal read late was not thrown";
                                  }),
                 SqlError);
    EXPECT_EQ(saldos(), "90,100");
    EXPECT_EQ(conn->query("select count(*) from conta").rows[0][0].value_or(QString()), "2");
    // With nothing in flight it is a plain reading.
    EXPECT_EQ(conn->queryBehind("select saldo from conta where id=2").rows[0][0].value_or(QString()), "100");
}

// A unit's start goes out ahead of its first statement, whatever that statement is, and is read
// with it: the statement runs inside the unit, a refusal of it fails the unit and the session goes
// on; a unit with no statement at all commits and rolls back as well.
TEST_F(TransactionTest, TheFirstStatementOfAUnitGoesBehindItsStart)
{
    const std::function<void()> primeiras[] = {
        [&] { EXPECT_EQ(conn->execute("update conta set saldo=saldo-1 where id=1"), 1u); },
        [&] {
            EXPECT_EQ(conn->execute("update conta set saldo=saldo-? where id=1", {QStringLiteral("1")}), 1u);
        },
        [&] {
            EXPECT_EQ(conn->executeKept("update conta set saldo=saldo-? where id=1", {QStringLiteral("1")}),
                      1u);
        },
        [&] {
            EXPECT_EQ(conn->query("select saldo from conta where id=1 for update").rows.size(), 1u);
            conn->execute("update conta set saldo=saldo-1 where id=1");
        },
        [&] {
            EXPECT_EQ(conn->queryKept("select saldo from conta where id='1'").rows.size(), 1u);
            conn->execute("update conta set saldo=saldo-1 where id=1");
        },
        [&] {
            conn->executeDeferred("update conta set saldo=saldo-1 where id=1");
            EXPECT_EQ(conn->queryBehind("select count(*) from conta").rows[0][0].value_or(QString()), "2");
        },
    };
    int saldo = 100;
    for (const auto& primeira : primeiras) {
        // Undone with the unit: the statement ran inside it.
        {
            Transaction t(*conn);
            primeira();
            EXPECT_TRUE(conn->inTransaction());
        }
        EXPECT_EQ(saldos(), QStringLiteral("%1,100").arg(saldo));
        RunInTransaction(*conn, primeira);
        EXPECT_EQ(saldos(), QStringLiteral("%1,100").arg(--saldo));
    }

    // Refused first, and tolerated or not.
    EXPECT_THROW(RunInTransaction(*conn, [&] { conn->execute("insert into conta values (1, 0)"); }),
                 SqlError);
    RunInTransaction(*conn, [&] {
        {
            TolerateRefusal segue(*conn);
            EXPECT_THROW(conn->execute("insert into conta values (1, 0)"), SqlError);
        }
        conn->execute("update conta set saldo=7 where id=2");
    });
    EXPECT_EQ(saldos(), QStringLiteral("%1,7").arg(saldo));

    // Nothing in the unit.
    RunInTransaction(*conn, [] {});
    {
        Transaction t(*conn);
    }
    EXPECT_EQ(conn->query("select count(*) from conta").rows[0][0].value_or(QString()), "2");
}

// The start's answer lost with the session: the statement behind it is told the unit is lost,
// nothing of it is written, and the next unit starts on a new session.
TEST_F(TransactionTest, AStartLostWithTheSessionLosesTheUnit)
{
    if (!TestServerPort())
        GTEST_SKIP() << "the test server has no TCP port";
    TcpProxy proxy(TestServerPort());
    auto c = throughProxy(proxy);
    proxy.dropReplyTo("START TRANSACTION");
    EXPECT_THROW(RunInTransaction(*c, [&] { c->execute("update conta set saldo=0 where id=1"); }),
                 TransactionLost);
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(saldos(), "100,100");
    RunInTransaction(*c, [&] { c->execute("update conta set saldo=1 where id=1"); });
    EXPECT_EQ(saldos(), "1,100");
}

TEST_F(TransactionTest, ALostConnectionInsideIsAnErrorNotASilentReconnect)
{
    if (!TestServerPort())
        GTEST_SKIP() << "the test server has no TCP port";
    TcpProxy proxy(TestServerPort());
    auto c = throughProxy(proxy);
    {
        Transaction t(*c);
        c->execute("update conta set saldo=0 where id=1");
        proxy.cutAll();
        EXPECT_THROW(c->execute("update conta set saldo=0 where id=2"), TransactionLost);
        // Nothing reconnects while the unit is open: the rest would run in autocommit.
        const int seen = proxy.connectionsSeen();
        EXPECT_THROW(c->execute("update conta set saldo=0 where id=2"), TransactionLost);
        EXPECT_FALSE(c->connected());
        EXPECT_EQ(proxy.connectionsSeen(), seen);
        EXPECT_THROW(t.commit(), TransactionLost);
    }
    EXPECT_EQ(saldos(), "100,100");
    // Once the unit has ended, the connection comes back on the next statement.
    c->execute("update conta set saldo=5 where id=1");
    EXPECT_EQ(saldos(), "5,100");
    // An answer still in flight when the connection goes takes the unit with it.
    {
        Transaction t(*c);
        c->executeDeferred("update conta set saldo=0 where id=1");
        proxy.cutAll();
        EXPECT_THROW(t.commit(), TransactionLost);
    }
    EXPECT_EQ(saldos(), "5,100");
    EXPECT_EQ(c->execute("update conta set saldo=6 where id=1"), 1u);
    // The answer read, the line goes before the commit is sent: the commit never reaches the
    // server, which undoes the unit, and that is told as the unit lost.
    {
        Transaction t(*c);
        c->executeDeferred("update conta set saldo=0 where id=1");
        c->settle();
        proxy.cutAll();
        EXPECT_THROW(t.commit(), TransactionLost);
    }
    EXPECT_EQ(saldos(), "6,100");
}

TEST_F(TransactionTest, AUnitChosenAsDeadlockVictimRunsAgainWhole)
{
    auto other = db->connect();
    std::thread rival;
    int attempts = 0;

    RunInTransaction(*conn, [&] {
        ++attempts;
        conn->execute("update conta set saldo=saldo+1 where id=1");
        if (attempts == 1)
            rival = rivalEsperandoALinha1(*other);
        conn->execute("update conta set saldo=saldo+1 where id=2"); // closes the cycle
    });
    rival.join();
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(saldos(), "111,111"); // the rival's +10 and the unit's +1 each once
}

TEST_F(TransactionTest, ConflictsStopAfterTheBoundedNumberOfRuns)
{
    auto other = db->connect();
    other->execute("set session innodb_lock_wait_timeout=1");
    conn->execute("set session innodb_lock_wait_timeout=1");
    Transaction holder(*other);
    other->execute("update conta set saldo=0 where id=1");
    int attempts = 0;
    try {
        RunInTransaction(
            *conn,
            [&] {
                ++attempts;
                conn->execute("update conta set saldo=saldo+1 where id=2");
                conn->execute("update conta set saldo=saldo+1 where id=1"); // waits, then times out
            },
            2);
        FAIL() << "the lock wait should have timed out";
    } catch (const SqlError& e) {
        EXPECT_EQ(e.kind(), SqlError::Kind::LockWaitTimeout);
    }
    EXPECT_EQ(attempts, 2);
    holder.rollback();
    EXPECT_EQ(saldos(), "100,100");
}

// A new row posted through a dataset whose commit reply is lost: the dataset asks the server,
// and a post repeated after a failure never writes a second row.
TEST_F(TransactionTest, ADatasetPostAfterALostReplyWritesOneRow)
{
    if (!TestServerPort())
        GTEST_SKIP() << "the test server has no TCP port";
    db->exec("create table produto (recno int auto_increment primary key, nome varchar(20)) engine=InnoDB");
    db->exec("create table postagem (recno int auto_increment primary key, chave varchar(32), rotina "
             "varchar(40), maquina varchar(3), usuario varchar(30), data datetime, referencia varchar(60)) "
             "engine=InnoDB");
    TcpProxy proxy(TestServerPort());
    auto c = throughProxy(proxy);
    Dataset ds(c.get());
    ds.postingKeyTable = "postagem";
    ds.setSql("select * from produto");
    ds.open();

    // The server can be asked at once: the post succeeds with the row's id.
    ds.insert();
    ds.fieldByName("nome").setAsString("Gaze");
    proxy.dropReplyTo("COMMIT");
    ds.post();
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(ds.fieldByName("recno").asString(), db->value("select recno from produto where nome='Gaze'"));

    // It cannot: the post fails saying the row may be there, and the next post writes nothing more.
    ds.insert();
    ds.fieldByName("nome").setAsString("Soro");
    proxy.dropReplyTo("COMMIT");
    proxy.refuseConnections(1000);
    try {
        ds.post();
        FAIL() << "the outcome was unknown";
    } catch (const PostingUncertain& e) {
        EXPECT_TRUE(e.message().contains("não foi possível saber se o registro foi gravado"));
    }
    EXPECT_EQ(ds.state(), Dataset::State::Insert);
    proxy.refuseConnections(0);
    ds.post();
    EXPECT_EQ(db->value("select count(*) from produto where nome='Soro'"), "1");
    EXPECT_EQ(ds.fieldByName("recno").asString(), db->value("select recno from produto where nome='Soro'"));
}

// A keyed posting whose first reading goes to the server with the key: the unit gets the reading's
// rows, seeing the key written; a key posted before runs nothing; a refused key insert fails the
// unit before it runs and leaves nothing written.
// A reading run with the statements in turn comes back from the same exchange, after the commit;
// when the last statement's table is missing, or faults are armed, it runs on its own.
TEST_F(TransactionTest, StatementsInTurnBringBackAReading)
{
    db->exec("create table numerada (n int auto_increment primary key, v int) engine=InnoDB");
    using C = Connection::InTurn;
    using L = Connection::LastStatement;
    const struct
    {
        const char* nome;
        std::vector<C> comandos;
        L ultimo;
        bool faltas;
        bool resposta;
    } casos[] = {
        {"juntos",
         {{"insert into numerada (v) values (1)"}, {"set @n=last_insert_id()"}},
         L::Required,
         false,
         true},
        {"faltas armadas",
         {{"insert into numerada (v) values (1)"}, {"set @n=last_insert_id()"}},
         L::Required,
         true,
         true},
        {"falta a tabela da última",
         {{"insert into numerada (v) values (1)"},
          {"set @n=last_insert_id()"},
          {"insert into sem_tabela values (1)"}},
         L::TableMayBeMissing,
         false,
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.faltas)
            FaultInjection::add({"nunca enviado", "recusado", 1064, 1});
        ResultSet lido;
        bool resposta = false;
        {
            Transaction t(*conn);
            resposta =
                conn->executeInTurnAndCommit(c.comandos, c.ultimo, "select @n,count(*) from numerada", lido);
            t.commit();
        }
        FaultInjection::clear();
        EXPECT_EQ(resposta, c.resposta);
        const QString ultima = db->value("select max(n) from numerada");
        ASSERT_EQ(lido.rows.size(), 1u);
        EXPECT_EQ(lido.rows[0][0], ultima);
        EXPECT_EQ(lido.rows[0][1], db->value("select count(*) from numerada"));
        EXPECT_FALSE(conn->inTransaction());
    }
}

// A unit's tail goes to the server after its key's reference and commits with it: what the tail
// writes is there with the key, a refusal in it leaves nothing written (neither the key nor what
// the unit wrote before), a last statement whose table is missing lets the rest commit and is
// handed back, and a table of keys whose own number is not `recno` still gets the reference.
TEST_F(TransactionTest, AKeyedPostingWritesItsTailWithTheReferenceAndTheCommit)
{
    db->exec("create table registro (n int primary key) engine=InnoDB");
    const QString leitura = "select saldo from conta where id=1";
    struct Caso
    {
        const char* nome;
        const char* tabela; // how the table of keys numbers its rows
        std::vector<Connection::InTurn> cauda;
        bool semTabelaAvisada;
        PostingState estado;
        const char* saldos;
        const char* registros;
        const char* chaves; // the keys' references
        int avisos;
    };
    // clang-format off
    const Caso casos[] = {
        {"gravada", "recno int auto_increment primary key",
         {{"update conta set saldo=saldo+1 where id=2"}, {"insert into registro values (1)"}}, false,
         PostingState::Committed, "90,101", "1", "r", 0},
        {"recusada na cauda", "recno int auto_increment primary key",
         {{"update conta set saldo=saldo+1 where id=2"}, {"insert into registro values (5)"}}, false,
         PostingState::NotCommitted, "100,100", "5", "", 0},
        {"sem a tabela da última", "recno int auto_increment primary key",
         {{"update conta set saldo=saldo+1 where id=2"}, {"insert into sem_tabela values (1)"}}, true,
         PostingState::Committed, "90,101", "", "r", 1},
        {"sem a tabela da última, sem aviso", "recno int auto_increment primary key",
         {{"update conta set saldo=saldo+1 where id=2"}, {"insert into sem_tabela values (1)"}}, false,
         PostingState::NotCommitted, "100,100", "", "", 0},
        {"numerada por outra coluna", "id int auto_increment primary key, recno int default 0",
         {{"insert into registro values (2)"}}, false, PostingState::Committed, "90,100", "2", "r", 0},
        {"sem numeração", "recno int default 0", {{"insert into registro values (3)"}}, false,
         PostingState::Committed, "90,100", "3", "r", 0},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("update conta set saldo=100");
        db->exec("delete from registro");
        db->exec("drop table if exists postagem");
        db->exec(QString("create table postagem (") + c.tabela +
                 ", chave varchar(32), rotina varchar(40), maquina varchar(3), usuario varchar(30), data "
                 "datetime, referencia varchar(60)) engine=InnoDB");
        if (QString(c.nome) == "recusada na cauda")
            db->exec("insert into registro values (5)");
        int avisos = 0;
        const PostingKey chave{"postagem", NewPostingKey(), "Teste", "a0", "ANA"};
        const PostingResult r =
            RunKeyedPosting(*conn, chave, leitura, [&](const ResultSet& lido, PostingTail& cauda) {
                EXPECT_EQ(lido.rows.at(0).at(0), QString("100"));
                conn->execute("update conta set saldo=saldo-10 where id=1");
                cauda.statements = c.cauda;
                if (c.semTabelaAvisada)
                    cauda.lastTableMissing = [&] { ++avisos; };
                return QString("r");
            });
        EXPECT_EQ(r.state, c.estado);
        EXPECT_EQ(saldos(), c.saldos);
        EXPECT_EQ(db->value("select coalesce(group_concat(n order by n),'') from registro"), c.registros);
        EXPECT_EQ(db->value("select coalesce(group_concat(referencia),'') from postagem"), c.chaves);
        EXPECT_EQ(avisos, c.avisos);
        EXPECT_FALSE(conn->inTransaction());
    }
}

// A reference the server makes (the number the unit's last insert drew) is the key's reference and
// the posting's: with the rest of the tail, after a missing table of its last statement, and with
// faults armed (each statement then goes alone).
TEST_F(TransactionTest, AKeyedPostingTakesTheReferenceTheServerMade)
{
    db->exec("create table postagem (recno int auto_increment primary key, chave varchar(32), rotina "
             "varchar(40), maquina varchar(3), usuario varchar(30), data datetime, referencia varchar(60)) "
             "engine=InnoDB");
    db->exec("create table entrada (n int auto_increment primary key, v int) engine=InnoDB");
    db->exec("alter table entrada auto_increment=500");
    const struct
    {
        const char* nome;
        std::vector<Connection::InTurn> cauda;
        bool faltas;
        int avisos;
    } casos[] = {
        {"com a cauda", {{"update conta set saldo=saldo+1 where id=2"}}, false, 0},
        {"sem a tabela da última", {{"insert into sem_tabela values (1)"}}, false, 1},
        {"faltas armadas", {{"update conta set saldo=saldo+1 where id=2"}}, true, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        int avisos = 0;
        if (c.faltas)
            FaultInjection::add({"nunca enviado", "recusado", 1064, 1});
        const PostingKey chave{"postagem", NewPostingKey(), "Teste", "a0", "ANA"};
        const PostingResult r =
            RunKeyedPosting(*conn, chave, "select now()", [&](const ResultSet&, PostingTail& cauda) {
                cauda.beforeReference = {{"insert into entrada (v) values (7)"}};
                cauda.reference = "last_insert_id()";
                cauda.statements = c.cauda;
                cauda.lastTableMissing = [&] { ++avisos; };
                return QString();
            });
        FaultInjection::clear();
        EXPECT_EQ(r.state, PostingState::Committed);
        const QString ultima = db->value("select max(n) from entrada");
        EXPECT_EQ(r.reference, ultima);
        EXPECT_EQ(db->value("select referencia from postagem where chave='" + chave.key + "'"), ultima);
        EXPECT_EQ(avisos, c.avisos);
        EXPECT_FALSE(conn->inTransaction());
    }
    EXPECT_EQ(db->value("select group_concat(n order by n) from entrada"), "500,501,502");
    EXPECT_EQ(saldos(), "100,102");
}

TEST_F(TransactionTest, AKeyedPostingSendsItsFirstReadingWithTheKey)
{
    db->exec("create table postagem (recno int auto_increment primary key, chave varchar(32), rotina "
             "varchar(40), maquina varchar(3), usuario varchar(30), data datetime, referencia varchar(60)) "
             "engine=InnoDB");
    const QString leitura = "select count(*),(select saldo from conta where id=1) from postagem";
    int execucoes = 0;
    const auto unidade = [&](const ResultSet& lido) -> QString {
        ++execucoes;
        EXPECT_EQ(lido.rows.size(), 1u);
        EXPECT_EQ(lido.rows[0][0].value_or(QString()), "1"); // the key, written just before
        conn->execute("update conta set saldo=saldo-" + lido.rows[0][1].value_or(QString()) + " where id=1");
        return "conta 1";
    };
    const PostingKey chave{"postagem", "0123456789abcdef0123456789abcdef", "Teste", "a0", "ANA"};
    const PostingResult primeira = RunKeyedPosting(*conn, chave, leitura, unidade);
    EXPECT_EQ(primeira.state, PostingState::Committed);
    EXPECT_EQ(primeira.reference, "conta 1");
    EXPECT_EQ(execucoes, 1);
    EXPECT_EQ(saldos(), "0,100");
    EXPECT_EQ(db->value("select concat_ws('|',chave,rotina,maquina,usuario,referencia,data is not null) "
                        "from postagem"),
              "0123456789abcdef0123456789abcdef|Teste|a0|ANA|conta 1|1");

    const PostingResult repetida = RunKeyedPosting(*conn, chave, leitura, unidade);
    EXPECT_EQ(repetida.state, PostingState::AlreadyPosted);
    EXPECT_EQ(repetida.reference, "conta 1");
    EXPECT_EQ(execucoes, 1);
    EXPECT_EQ(db->value("select count(*) from postagem"), "1");

    // A key too long for its column is refused (strict mode for the session): the unit never runs.
    conn->execute("set session sql_mode='STRICT_ALL_TABLES'");
    const PostingKey longa{"postagem", QString(40, 'f'), "Teste", "a0", "ANA"};
    const PostingResult recusada = RunKeyedPosting(*conn, longa, leitura, unidade);
    conn->execute(QString("set session sql_mode='") + Connection::lenientSqlMode() + "'");
    EXPECT_EQ(recusada.state, PostingState::NotCommitted);
    ASSERT_TRUE(recusada.failure.has_value());
    EXPECT_TRUE(recusada.failure->message().contains("chave", Qt::CaseInsensitive));
    EXPECT_EQ(execucoes, 1);
    EXPECT_EQ(saldos(), "0,100");
    EXPECT_EQ(db->value("select count(*) from postagem"), "1");
    EXPECT_FALSE(conn->inTransaction());
}
