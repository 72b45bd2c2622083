#pragma once

#include "platform/net/curl_handle.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What a download is for: each purpose has the largest file and the longest whole transfer it
// allows, whatever the server announces, so a server that sends without end or trickles a few
// bytes a second (above the stall floor) cannot fill the disk or hold the user for ever.
enum class TransferPurpose { Picture, SupportFile, UpdatePackage };
struct TransferLimits
{
    qint64 maxBytes;
    int maxSeconds;
};
TransferLimits LimitsFor(TransferPurpose purpose);

// A file area on a server: FTP (passive, binary) or, for reading only, HTTP(S). The address is
// a host name ("ftp.example.com", "host:2121", taken as FTP) or a URL whose scheme chooses:
// "ftp://", "ftps://" (TLS from the first byte), "http://", "https://". One control connection
// is kept open between the operations of one object.
class FileTransfer
{
public:
    FileTransfer();

    void setServer(const QString& address, const QString& user, const QString& password);
    bool isFtp() const { return ftp_; }

    // Opens the connection (FTP: log-in); raises NetError when it cannot.
    void connect();
    bool connected() const { return connected_; }
    void disconnect();

    // Progress of the transfer running: begin, then bytes so far; `work` returns false to
    // cancel, which raises TransferCancelled.
    std::function<void()> onBegin;
    std::function<bool(qint64 bytes)> onWork;
    // The client's protocol lines (commands and replies; passwords masked).
    std::function<void(const QString& line)> onLog;

    // FTP: the folder's detailed listing (MLSD facts, one entry per line: "size=12;type=file;... name").
    QStringList listDetailed(const QString& folder);
    // HTTP(S): the size the server announces for the file; none when it does not have it.
    std::optional<qint64> remoteSize(const QString& path);
    // The limits of the downloads that follow: those of a support file unless told otherwise.
    void setPurpose(TransferPurpose purpose) { limits_ = LimitsFor(purpose); }
    void setLimits(const TransferLimits& limits) { limits_ = limits; }
    const TransferLimits& limits() const { return limits_; }

    // Downloads the remote file to the local path, replacing a file that is there. The file
    // appears only complete: it is written beside under a temporary name and renamed at the end,
    // and what came of a refused transfer is removed. Over HTTP(S) a few redirects are followed
    // and only a 2xx answer is the file. A file growing past the purpose's size, or past
    // `expectedBytes` when the caller knows a smaller size to expect (above 0), is refused; so is
    // a transfer that outlasts the purpose's time.
    void get(const QString& remotePath, const QString& localPath, qint64 expectedBytes = 0);
    // FTP: uploads the local file under the remote path, replacing a file that is there; the
    // file is sent at the size it has when the send begins, within the purpose's time.
    void put(const QString& localPath, const QString& remotePath);
    // FTP: deletes the remote file.
    void remove(const QString& remotePath);

private:
    QByteArray url(const QString& path) const;
    void prepare();
    void run();
    static int Progress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal,
                        curl_off_t ulnow);
    static int Debug(CURL*, curl_infotype type, char* data, size_t size, void* self);

    CurlHandle curl_;
    QString base_; // scheme://host[:port]
    QByteArray user_, password_;
    bool ftp_ = true;
    bool connected_ = false;
    bool upload_ = false;
    TransferLimits limits_ = LimitsFor(TransferPurpose::SupportFile);
};
