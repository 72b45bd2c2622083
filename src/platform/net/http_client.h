#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Plain HTTP(S) requests over libcurl. TLS peers are verified (platform/net/net_options.h).

// GETs the address and returns the body, following at most a few redirects (to HTTPS only). A
// transport failure, a final answer other than 2xx, or a body larger than `maxBytes` raises
// NetError.
inline constexpr qint64 HttpGetMaxBytes = 16 * 1024 * 1024;
QByteArray HttpGet(const QString& url, int timeoutSeconds = 30, qint64 maxBytes = HttpGetMaxBytes);

// POSTs the body to the address (no redirects) with the given content type and extra header
// lines ("Name: value"), over TLS 1.2 or later when the address is https, and returns the answer's
// body whatever its status; `status` gets the HTTP status. A transport failure raises NetError.
QByteArray HttpPost(const QString& url, const QByteArray& body, const QByteArray& contentType,
                    const QList<QByteArray>& headers, long* status, int timeoutSeconds = 60);

// Whether a TCP connection to the host and port opens within the time; `erro` gets the
// reason when it does not.
bool TcpAlcancavel(const QString& host, int porta, int timeoutSeconds, QString* erro = nullptr);
