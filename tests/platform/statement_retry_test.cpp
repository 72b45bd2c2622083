/*
 * Runs single inserts through ExecuteWithRetry over a connection that passes through a TCP proxy,
 * and checks when a statement is sent again, reported unknown, given up or left to the open
 * transaction. Failures come from the proxy, which breaks the real line, or from FaultInjection,
 * which supplies a server error by number. Each test then counts the rows through a separate
 * connection, so the reported outcome is compared with what the table holds.
 */
#include "platform/sql/clock.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/statement_retry.h"
#include "platform/sql/transaction.h"
#include "support/tcp_proxy.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>

class StatementRetryTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        REQUIRE_TEST_SERVER();
        // The proxy needs a TCP port to forward to; skipping here also keeps the test body from
        // running with null members.
        if (!TestServerPort())
            GTEST_SKIP() << "the test server has no TCP port";
        db = std::make_unique<TestDatabase>();
        db->exec("create table venda (recno int auto_increment primary key, numero varchar(20))");
        proxy = std::make_unique<TcpProxy>(TestServerPort());
        conn = std::make_unique<Connection>("proxied");
        db->configure(*conn);
        ConnectThroughProxy(*conn, *proxy);
        conn->connect();
    }
    // Goes through db rather than the proxy, so the count still works while the proxied line is
    // cut.
    QString vendas() { return db->value("select count(*) from venda"); }

    // Destroyed in reverse order: the connection goes before the proxy it runs through, and the
    // database last.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TcpProxy> proxy;
    std::unique_ptr<Connection> conn;
};

TEST_F(StatementRetryTest, AReplyLostAfterTheWriteIsReportedUnknownAndNeverSentAgain)
{
    proxy->dropNextReply();
    const auto r = ExecuteWithRetry(*conn, "insert into venda (numero) values ('VN-1')");
    EXPECT_EQ(r.outcome, StatementResult::Outcome::Unknown);
    EXPECT_EQ(r.sends, 1);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->kind(), SqlError::Kind::ConnectionLost);
    EXPECT_EQ(vendas(), "1"); // written once, not twice
    // The connection is back for what follows.
    EXPECT_TRUE(conn->connected());
    EXPECT_TRUE(ExecuteWithRetry(*conn, "insert into venda (numero) values ('VN-2')").done());
    EXPECT_EQ(vendas(), "2");
}

TEST_F(StatementRetryTest, AStoppedServerIsWaitedForWithGrowingPausesAndReconnectedFirst)
{
    proxy->cutAll();
    proxy->refuseConnections(2);
    int reconnects = 0;
    RetryPolicy policy;
    // The loop has no limit of its own; it ends because the proxy refuses only two connections.
    policy.reconnect = [&](Connection& c) {
        for (;;) {
            ++reconnects;
            try {
                c.connect();
                return true;
            } catch (const SqlError& e) {
                EXPECT_TRUE(e.statementSurelyNotRun());
                Clock::pause(1000);
            }
        }
    };
    const auto r = ExecuteWithRetry(*conn, "insert into venda (numero) values ('VN-1')", policy);
    EXPECT_TRUE(r.done());
    EXPECT_EQ(vendas(), "1");
    EXPECT_EQ(reconnects, 3); // two refused, the third accepted
    // The callback pauses 1000 ms after each of the two refusals, 2000 in all; the other 500 must
    // come from outside it.
    EXPECT_GE(Clock::pausedMilliseconds(), 500 + 2000);
}

TEST_F(StatementRetryTest, GivesUpWithoutWritingWhenTheServerStaysAwayOrRefusesTheStatement)
{
    RetryPolicy policy;
    policy.firstPauseMs = 100;
    int asked = 0;
    // Returns true on the first call and false on the second: send, pause 100, reconnect, send,
    // pause 200, give up.
    policy.reconnect = [&](Connection&) { return ++asked < 2; }; // the user gives up the second time
    FaultInjection::add({"venda", "Server has gone away", 2006, 5});
    auto r = ExecuteWithRetry(*conn, "insert into venda (numero) values ('VN-1')", policy);
    EXPECT_EQ(r.outcome, StatementResult::Outcome::NotRun);
    EXPECT_EQ(r.sends, 2);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Clock::pausedMilliseconds(), 100 + 200);
    // Two sends leave some of the five armed faults unused, and the next insert also names venda.
    FaultInjection::clear();

    r = ExecuteWithRetry(*conn, "insert into venda (nada) values ('x')");
    EXPECT_EQ(r.outcome, StatementResult::Outcome::NotRun);
    EXPECT_EQ(r.sends, 1); // a statement the server refuses is not sent again
    EXPECT_EQ(r.error->kind(), SqlError::Kind::UnknownColumn);
    EXPECT_EQ(vendas(), "0");
}

TEST_F(StatementRetryTest, InsideATransactionTheFailurePassesOnUntried)
{
    FaultInjection::add({"venda", "Deadlock found when trying to get lock", 1213, 1});
    Transaction t(*conn);
    EXPECT_THROW(ExecuteWithRetry(*conn, "insert into venda (numero) values ('VN-1')"), SqlError);
    // Zero pending shows that the exception came from the armed fault.
    EXPECT_EQ(FaultInjection::pending(), 0);
    // The server rolled the unit back: it cannot commit, and may be run again whole.
    try {
        t.commit();
        ADD_FAILURE() << "a unit the server rolled back committed";
    } catch (const TransactionFailed& e) {
        EXPECT_TRUE(e.isRetryableConflict()) << e.message().toStdString();
    }
    EXPECT_EQ(vendas(), "0");
}
