/*
 * Sends one statement and turns its failures into a result, looping through send, classify, pause
 * and reconnect until it runs or another send is ruled out.
 */
#include "platform/sql/statement_retry.h"

#include "platform/sql/clock.h"

namespace {
bool bringBack(Connection& connection, const RetryPolicy& policy)
{
    if (connection.connected())
        return true;
    if (policy.reconnect)
        return policy.reconnect(connection);
    try {
        connection.connect();
        return true;
    } catch (const SqlError&) {
        // The connect's own error is dropped, so result.error keeps the statement's failure.
        return false;
    }
}
} // namespace

StatementResult ExecuteWithRetry(Connection& connection, const QString& sql, const RetryPolicy& policy)
{
    StatementResult result;
    // In a transaction a failure leaves as a thrown SqlError, never as a result.
    if (connection.inTransaction()) {
        result.sends = 1;
        result.affected = connection.execute(sql);
        result.outcome = StatementResult::Outcome::Done;
        return result;
    }
    int pause = policy.firstPauseMs;
    for (int send = 1;; ++send) {
        result.sends = send;
        try {
            result.affected = connection.execute(sql);
            result.outcome = StatementResult::Outcome::Done;
            result.error.reset();
            return result;
        } catch (const SqlError& e) {
            result.error = e;
            if (!e.statementSurelyNotRun()) {
                result.outcome = e.isConnectionLost() ? StatementResult::Outcome::Unknown
                                                      : StatementResult::Outcome::NotRun;
                // The outcome stays Unknown whether or not this succeeds.
                if (e.isConnectionLost())
                    bringBack(connection, policy);
                return result;
            }
            result.outcome = StatementResult::Outcome::NotRun;
            if (send >= policy.tries)
                return result;
        }
        // With the default policy the pauses are 500, 1000 and 2000 ms; a fourth failure returns
        // before pausing.
        Clock::pause(pause);
        pause *= 2;
        // Giving up returns the NotRun and error set in the catch.
        if (!bringBack(connection, policy))
            return result;
    }
}
