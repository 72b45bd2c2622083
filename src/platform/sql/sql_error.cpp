#include "platform/sql/sql_error.h"

SqlError::SqlError(unsigned number, const QString& message)
    : std::runtime_error(message.toStdString()), number_(number), message_(message),
      kind_(classify(number, message))
{}

SqlError::Kind SqlError::classify(unsigned number, const QString& message)
{
    switch (number) {
    case 2002: // can't connect through the socket
    case 2003: // can't connect to the host
    case 2005: // unknown host
        return Kind::ConnectionRefused;
    case 2006: // gone away
    case 2013: // lost during query
    case 2055: // lost at a stage of the handshake or reading
        return Kind::ConnectionLost;
    case 1213:
        return Kind::Deadlock;
    case 1205:
        return Kind::LockWaitTimeout;
    case 1146:
        return Kind::MissingTable;
    case 1054:
        return Kind::UnknownColumn;
    case 126:
    case 145:
    case 1194:
    case 1195:
        return Kind::CrashedTable;
    case 1007: // database exists
    case 1050: // table exists
    case 1060: // duplicate column name
    case 1061: // duplicate key name
        return Kind::AlreadyExists;
    default:
        break;
    }
    // Texts the system has always recognised, for failures whose number differs on this
    // platform or was not given.
    const QString m = message.toLower();
    if (m.contains("lost connection") || m.contains("gone away") || m.contains("(100"))
        return Kind::ConnectionLost;
    if (m.contains("can't connect") || m.contains("connection refused"))
        return Kind::ConnectionRefused;
    if (m.contains("deadlock found"))
        return Kind::Deadlock;
    if (m.contains("lock wait timeout"))
        return Kind::LockWaitTimeout;
    if (m.contains("t exist") || m.contains("find file") || m.contains("doesn"))
        return Kind::MissingTable;
    if (m.contains("unknown column"))
        return Kind::UnknownColumn;
    if (m.contains("crashed"))
        return Kind::CrashedTable;
    if (m.contains("already exist"))
        return Kind::AlreadyExists;
    return Kind::Other;
}

bool SqlError::statementSurelyNotRun() const
{
    // 2006 comes from a write that did not reach the server; 2013 from a reply that did not come back.
    return notSent_ || kind_ == Kind::ConnectionRefused || number_ == 2006 || isRetryableConflict();
}

PlatformError::PlatformError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{}
