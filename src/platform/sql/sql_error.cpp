#include "platform/sql/sql_error.h"

SqlError::SqlError(unsigned number, const QString& message)
    : std::runtime_error(message.toStdString()), number_(number), message_(message)
{
}

bool SqlError::isConnectionLost() const
{
    switch (number_) {
    case 2002: case 2003: case 2006: case 2013: case 2055:
        return true;
    default:
        return false;
    }
}

bool SqlError::isMissingTable() const { return number_ == 1146; }
bool SqlError::isUnknownColumn() const { return number_ == 1054; }
bool SqlError::isCrashedTable() const
{
    return number_ == 1194 || number_ == 1195 || number_ == 126 || number_ == 145;
}
