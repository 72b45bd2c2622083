#pragma once

#include "platform/net/net_error.h"

#include <QByteArray>
#include <QString>
#include <curl/curl.h>
#include <memory>

// One libcurl easy handle, with the options every client of the program sets: TLS checks
// against the configured authorities, connection and stall time limits, no signals.
class CurlHandle
{
public:
    CurlHandle();
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;
    CURL* get() const { return handle_.get(); }
    // Runs the transfer set up on the handle; a failure raises NetError with curl's own text
    // (and the detail of its error buffer).
    void perform();
    // Clears what one transfer set (custom request, upload, quote commands, no-body) and
    // puts the common options back.
    void reset();
    // A fresh handle: closes the connections the old one kept open.
    void renew();
    // The result of the last perform().
    CURLcode lastCode() const { return last_; }
    // Whether the code means the server was never reached or refused the log-in.
    static bool connectionFailure(CURLcode code);

private:
    struct Deleter
    {
        void operator()(CURL* c) const { curl_easy_cleanup(c); }
    };
    void applyCommonOptions();
    std::unique_ptr<CURL, Deleter> handle_;
    char error_[CURL_ERROR_SIZE] = {};
    CURLcode last_ = CURLE_OK;
};

// A body kept up to `max` bytes: the transfer that writes into it ends, and `tooLarge` is set,
// when more would come.
struct LimitedBody
{
    QByteArray bytes;
    qint64 max = 0;
    bool tooLarge = false;
};
// Has the transfer set up on the handle write its body into `body`.
void ReceiveInto(CurlHandle& curl, LimitedBody& body);

// Percent-escapes every segment of a "/"-separated path, keeping the slashes.
QString EscapeUrlPath(const QString& path);
