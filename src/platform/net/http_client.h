#pragma once

#include <QByteArray>
#include <QString>

// Plain HTTP(S) requests over libcurl. TLS peers are verified (platform/net/net_options.h).

// GETs the address and returns the body; a transport failure or an answer of status 400 or
// above raises NetError.
QByteArray HttpGet(const QString& url, int timeoutSeconds = 30);

// Whether a TCP connection to the host and port opens within the time; `erro` gets the
// reason when it does not.
bool TcpAlcancavel(const QString& host, int porta, int timeoutSeconds, QString* erro = nullptr);
