#pragma once

#include <QString>
#include <stdexcept>

// A failure reported by the database server or its client library. The message is the
// server's own text, unchanged: the system recognises failures by fragments of it
// ("lost connection", "t exist", "crashed", "Duplicate column", ...).
class SqlError : public std::runtime_error
{
public:
    SqlError(unsigned number, const QString& message);

    unsigned number() const { return number_; }
    const QString& message() const { return message_; }

    // Classification by the server's error number, for our own plumbing.
    bool isConnectionLost() const;  // 2006, 2013, 2055 and the client's can't-connect errors
    bool isMissingTable() const;    // 1146
    bool isUnknownColumn() const;   // 1054
    bool isCrashedTable() const;    // 1194, 1195, 126, 145

private:
    unsigned number_;
    QString message_;
};
