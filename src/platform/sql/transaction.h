#pragma once

#include "platform/sql/connection.h"
#include "platform/sql/clock.h"

#include <initializer_list>
#include <type_traits>
#include <utility>

// One unit of work on one connection: all of it is written, or none. Begins on creation,
// commits when asked, and rolls back when destroyed without a commit (an exception passing
// through, an early return). A guard opened while another is open on the same connection
// joins it: only the outermost commit writes, and a failed inner unit makes the outer one
// roll back.
//
// Inside the unit no statement reconnects or is retried on its own: a lost connection ends it
// with TransactionLost. Tables outside InnoDB (MyISAM, MEMORY) do not take part: what is
// written to them stays written whatever the unit's end.
class Transaction
{
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    Connection& connection() { return connection_; }

private:
    Connection& connection_;
    bool open_ = true;
};

// Inside a unit of work a failed statement fails the whole unit, even when a caller catches the
// error. A caller that must go on after the server refuses a statement (a column that may
// already be there, a table this installation may not have) says so for as long as this object
// lives: refusals of the given kinds (any refusal when none is given) then leave the unit
// whole. A lost connection, a deadlock or a lock-wait timeout still fail it.
class TolerateRefusal
{
public:
    explicit TolerateRefusal(Connection& connection, std::initializer_list<SqlError::Kind> kinds = {});
    ~TolerateRefusal();
    TolerateRefusal(const TolerateRefusal&) = delete;
    TolerateRefusal& operator=(const TolerateRefusal&) = delete;

private:
    Connection& connection_;
};

// How often RunInTransaction starts a unit that the server keeps choosing as deadlock victim
// or whose lock waits keep timing out, before the conflict is reported.
inline constexpr int TransactionTries = 3;

// Runs `unit` inside a transaction on `connection` and commits it. When the server rolls the
// unit back on a deadlock or a lock-wait timeout, the whole unit runs again from its start
// (after a short pause), up to `tries` times in all; any other failure rolls back and passes
// on. Inside an open transaction the unit simply joins it: only the outermost unit can be run
// again. `unit` must therefore read what it needs inside itself and have no effects outside
// the database that a rerun would repeat.
template <typename Unit>
auto RunInTransaction(Connection& connection, Unit&& unit, int tries = TransactionTries)
    -> std::invoke_result_t<Unit&>
{
    using Result = std::invoke_result_t<Unit&>;
    const bool outermost = !connection.inTransaction();
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction transaction(connection);
            if constexpr (std::is_void_v<Result>) {
                unit();
                transaction.commit();
                return;
            } else {
                Result result = unit();
                transaction.commit();
                return result;
            }
        } catch (const SqlError& error) {
            if (!outermost || !error.isRetryableConflict() || attempt >= tries)
                throw;
        }
        Clock::pause(50 * attempt);
    }
}
