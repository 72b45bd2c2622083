/*
 * Wraps a libcurl easy handle and turns its failures into exceptions. The NetOptions values live
 * in file-level variables and are read when the common options are applied, so a change reaches an
 * existing handle only at its next reset() or renew(). A caller sets its transfer on get(), may
 * direct the body with ReceiveInto, and then calls perform().
 */
#include "platform/net/curl_handle.h"

#include "platform/net/net_options.h"

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <mutex>

namespace {
QString CaFile;
int ConnectTimeout = 30;
int StallTimeout = 10;
int MinimumRate = 512;

// Returning fewer bytes than offered makes curl fail the transfer, so perform() throws and
// tooLarge tells the reason. The chunk that would overflow is dropped whole: with max 10 and 8
// bytes held, 3 more are refused and 8 stay; 2 more would fit.
size_t AppendLimited(char* data, size_t size, size_t n, void* out)
{
    auto* body = static_cast<LimitedBody*>(out);
    if (body->bytes.size() + qint64(size * n) > body->max) {
        body->tooLarge = true;
        return 0; // ends the transfer
    }
    body->bytes.append(data, qsizetype(size * n));
    return size * n;
}

// Must run before the first easy handle is created; call_once keeps concurrent constructors from
// initialising curl twice.
void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

void NetOptions::setCaFile(const QString& path)
{
    CaFile = path;
}
QString NetOptions::caFile()
{
    return CaFile;
}
void NetOptions::setConnectTimeout(int seconds)
{
    ConnectTimeout = seconds;
}
int NetOptions::connectTimeout()
{
    return ConnectTimeout;
}
void NetOptions::setStallTimeout(int seconds)
{
    StallTimeout = seconds;
}
int NetOptions::stallTimeout()
{
    return StallTimeout;
}
void NetOptions::setMinimumRate(int bytesPerSecond)
{
    MinimumRate = bytesPerSecond;
}
int NetOptions::minimumRate()
{
    return MinimumRate;
}

CurlHandle::CurlHandle()
{
    GlobalInit();
    handle_.reset(curl_easy_init());
    if (!handle_)
        throw NetError("Não foi possível iniciar o cliente de rede");
    applyCommonOptions();
}

void CurlHandle::applyCommonOptions()
{
    CURL* c = handle_.get();
    // curl keeps this pointer to the member buffer, which ties the handle to this object's
    // address.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_);
    // Keeps curl from using signals for its timeouts, which is unsafe with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = QFile::encodeName(NetOptions::caFile());
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(NetOptions::connectTimeout()));
    // Works with LOW_SPEED_TIME below: by default, a transfer under 512 bytes per second for 10
    // seconds is aborted. A slow but steady one has no total limit.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, long(NetOptions::minimumRate()));
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, NetOptions::MaxRedirects);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(NetOptions::stallTimeout()));
}

// Options not listed here, such as the URL, keep their values, and open connections stay available
// for reuse.
void CurlHandle::reset()
{
    curl_easy_setopt(handle_.get(), CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(handle_.get(), CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(handle_.get(), CURLOPT_NOBODY, 0L);
    curl_easy_setopt(handle_.get(), CURLOPT_FAILONERROR, 0L);
    curl_easy_setopt(handle_.get(), CURLOPT_CONNECT_ONLY, 0L);
    curl_easy_setopt(handle_.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle_.get(), CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(handle_.get(), CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(handle_.get(), CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(handle_.get(), CURLOPT_XFERINFOFUNCTION, nullptr);
    curl_easy_setopt(handle_.get(), CURLOPT_WRITEFUNCTION, nullptr);
    curl_easy_setopt(handle_.get(), CURLOPT_READFUNCTION, nullptr);
    curl_easy_setopt(handle_.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
    applyCommonOptions();
}

void CurlHandle::renew()
{
    // The new handle starts without the old one's transfer options, so callers must set them
    // again.
    handle_.reset(curl_easy_init());
    if (!handle_)
        throw NetError("Não foi possível iniciar o cliente de rede");
    applyCommonOptions();
}

bool CurlHandle::connectionFailure(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
        return true;
    // Timeouts land here too, since curl's one timeout code also covers a stall after the
    // connection was made.
    default:
        return false;
    }
}

void CurlHandle::perform()
{
    // curl may leave the buffer untouched on failure, and an earlier error's detail would then be
    // reported.
    error_[0] = 0;
    const CURLcode rc = curl_easy_perform(handle_.get());
    // Stored before any throw, so lastCode() also works in a catch block.
    last_ = rc;
    if (rc == CURLE_OK)
        return;
    if (rc == CURLE_ABORTED_BY_CALLBACK)
        throw TransferCancelled();
    QString texto = QString::fromUtf8(curl_easy_strerror(rc));
    const QString detalhe = QString::fromUtf8(error_).trimmed();
    if (!detalhe.isEmpty() && detalhe != texto)
        texto += " (" + detalhe + ")";
    throw NetError(texto);
}

// Expects an unescaped path: "/a b/c#d" gives "/a%20b/c%23d", but "%20" would become "%2520".
QString EscapeUrlPath(const QString& path)
{
    QStringList partes = path.split('/');
    for (QString& p : partes)
        p = QString::fromLatin1(QUrl::toPercentEncoding(p));
    return partes.join('/');
}

// Only the address is stored, so the body must outlive the transfer. Bytes are appended to what it
// already holds, and max must be set first, as its default of 0 refuses any data. Call again after
// reset(), which clears the write function.
void ReceiveInto(CurlHandle& curl, LimitedBody& body)
{
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendLimited);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
}
