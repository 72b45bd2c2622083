#pragma once

#include <QString>

// Process-wide options of every network client: the certificate authorities a TLS peer is
// checked against (empty: the system's store) and the time limits. TLS peers are always
// verified, name and chain; there is no switch to accept any certificate.
namespace NetOptions {
void setCaFile(const QString& path);
QString caFile();
// Seconds to wait for a connection to open.
void setConnectTimeout(int seconds);
int connectTimeout();
// A transfer that moves no byte for this many seconds is given up as stalled.
void setStallTimeout(int seconds);
int stallTimeout();
} // namespace NetOptions
