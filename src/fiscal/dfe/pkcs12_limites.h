#pragma once

#include <QByteArray>

// A PKCS#12 file names how many times its integrity code (the MAC) is derived from the
// password. Issuers use a few thousand; a file asking for billions would hold its loader for
// minutes before the password is even known to be wrong. Above this the file is refused unread.
inline constexpr long IteracoesMacMaximas = 1000000;

// The MAC's iteration count the file asks for (1 when it names none, LONG_MAX when it does not
// fit); -1 when the file is not PKCS#12.
long IteracoesMacPkcs12(const QByteArray& der);
// Whether the loader may open the file: a count within the limit (a file that is no PKCS#12 is
// left to the loader, which says so).
bool IteracoesMacAceitaveis(const QByteArray& der);
