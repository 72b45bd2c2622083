#pragma once

#include "platform/sql/sql_error.h"

#include <QString>
#include <optional>

// Lets a test make the next statements fail as the server would, so the retry, repair and
// stop paths of the database routines can be exercised against a real server.
struct InjectedFault
{
    QString sqlContains;      // empty: any statement
    QString message;          // the server text to report, e.g. "Lost connection to server during query"
    unsigned errorNumber = 0; // e.g. 2013
    int times = 1;            // how many matching statements fail
    bool onConnect = false;   // fail connection attempts instead of statements
};

class FaultInjection
{
public:
    static void add(const InjectedFault& fault);
    static void clear();
    static int pending();

    // Called by Connection and Dataset before each statement or connection attempt.
    static std::optional<SqlError> take(const QString& sql, bool connecting);
};
