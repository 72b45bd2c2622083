#pragma once

#include "platform/sql/connection.h"

#include <functional>
#include <optional>

// How a single statement outside a transaction is sent again after a failure.
struct RetryPolicy
{
    int tries = 4;          // sends in all, the first included
    int firstPauseMs = 500; // before the second send; doubles before each later one
    // Brings the connection back before a statement is sent again (the system asks the user
    // whether to keep trying); false when the user gave up. Empty: a plain connect.
    std::function<bool(Connection&)> reconnect;
};

struct StatementResult
{
    enum class Outcome {
        Done,    // the statement ran
        NotRun,  // it surely changed nothing: refused by the server, or never reached it
        Unknown, // the connection broke after it was sent: it may have run and committed
    };
    Outcome outcome = Outcome::NotRun;
    quint64 affected = 0;
    std::optional<SqlError> error; // the last failure, unless Done
    int sends = 0;

    bool done() const { return outcome == Outcome::Done; }
};

// Runs one statement, sending it again only where it surely did not run (no connection, a
// deadlock or lock-wait that the server rolled back), after a growing pause and with the
// connection brought back first. A statement whose reply was lost is never sent again: it
// may have been written already, so the outcome is reported as unknown (and the connection
// brought back for what follows). Inside a transaction nothing is retried here: the failure
// passes on, so the whole unit ends and may be run again.
StatementResult ExecuteWithRetry(Connection& connection, const QString& sql, const RetryPolicy& policy = {});
