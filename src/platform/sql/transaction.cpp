#include "platform/sql/transaction.h"

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    connection_.beginTransaction();
}

Transaction::~Transaction()
{
    if (open_)
        connection_.rollbackTransaction();
}

void Transaction::commit()
{
    if (!open_)
        throw PlatformError("Transação já encerrada");
    // When the commit fails the guard stays open, so its end rolls back what is left.
    connection_.commitTransaction();
    open_ = false;
}

void Transaction::rollback()
{
    if (!open_)
        return;
    open_ = false;
    connection_.rollbackTransaction();
}

TolerateRefusal::TolerateRefusal(Connection& connection, std::initializer_list<SqlError::Kind> kinds)
    : connection_(connection)
{
    connection_.toleratedRefusals_.emplace_back(kinds);
}

TolerateRefusal::~TolerateRefusal()
{
    connection_.toleratedRefusals_.pop_back();
}
