#pragma once

#include <QString>
#include <stdexcept>

// A failure reported by the database server or its client library. The message is the
// server's own text, unchanged: the system recognises failures by fragments of it
// ("lost connection", "t exist", "crashed", "Duplicate column", ...).
class SqlError : public std::runtime_error
{
public:
    // What a failure means for the caller. Every routine asks here, so that the server's numbers
    // and the text fragments the system has always looked for are weighed in one place.
    enum class Kind {
        ConnectionRefused, // no connection could be made: nothing was sent
        ConnectionLost,    // the connection broke; a statement in flight may or may not have run
        Deadlock,          // chosen as the deadlock victim: the server rolled the transaction back
        LockWaitTimeout,   // waited too long for a row lock: the statement did not run
        MissingTable,
        UnknownColumn,
        CrashedTable,
        AlreadyExists, // the table, column, index or database a statement makes is there already
        Other,
    };

    SqlError(unsigned number, const QString& message);

    unsigned number() const { return number_; }
    const QString& message() const { return message_; }
    Kind kind() const { return kind_; }

    bool isConnectionLost() const
    {
        return kind_ == Kind::ConnectionLost || kind_ == Kind::ConnectionRefused;
    }
    bool isMissingTable() const { return kind_ == Kind::MissingTable; }
    bool isUnknownColumn() const { return kind_ == Kind::UnknownColumn; }
    bool isCrashedTable() const { return kind_ == Kind::CrashedTable; }
    // A deadlock or lock-wait timeout: the unit of work can be run again from its start.
    bool isRetryableConflict() const { return kind_ == Kind::Deadlock || kind_ == Kind::LockWaitTimeout; }
    // The statement surely did not change anything, so sending it again cannot write twice.
    // A lost connection is not such a case: the server may have run and committed the
    // statement before its reply was lost.
    bool statementSurelyNotRun() const;

    static Kind classify(unsigned number, const QString& message);

    // Marks a failure that happened before the statement left this program (while connecting).
    SqlError& markNotSent()
    {
        notSent_ = true;
        return *this;
    }

private:
    unsigned number_;
    QString message_;
    Kind kind_;
    bool notSent_ = false;
};

// Faults of the platform layer itself (a dataset used while closed, a field that does not
// exist, a transaction misused), as opposed to what the server reports.
class PlatformError : public std::runtime_error
{
public:
    explicit PlatformError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

class DatasetError : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

class FieldNotFound : public DatasetError
{
public:
    using DatasetError::DatasetError;
};

// A unit of work that can no longer commit: a statement inside it failed (even one whose
// failure a caller caught and went on), an inner unit failed, or the server rolled it back.
// Nothing of it is written. The number and text are those of the failure that ended it.
class TransactionFailed : public SqlError
{
public:
    using SqlError::SqlError;
};

// A connection lost inside an open transaction. The server has rolled the unit back; nothing
// may reconnect and go on in autocommit, so the unit ends here (and may be run again whole).
class TransactionLost : public TransactionFailed
{
public:
    using TransactionFailed::TransactionFailed;
};

// A write whose reply was lost and whose outcome the server could not be asked about: the
// message says so, and that writing again under the same key writes nothing twice.
class PostingUncertain : public SqlError
{
public:
    using SqlError::SqlError;
};
