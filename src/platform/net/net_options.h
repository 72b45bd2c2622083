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
// A transfer that moves fewer than minimumRate() bytes a second over this many seconds is
// given up as stalled: a peer that trickles a byte now and then cannot hold it open for ever.
void setStallTimeout(int seconds);
int stallTimeout();
void setMinimumRate(int bytesPerSecond);
int minimumRate();
// How many redirects a request follows before it gives up.
inline constexpr long MaxRedirects = 5;
} // namespace NetOptions
