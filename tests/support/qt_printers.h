#pragma once

#include <QString>
#include <ostream>

// Failed expectations show Qt texts as text, not as a dump of 2-byte objects.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}
