#include "platform/net/http_client.h"

#include "platform/net/curl_handle.h"

namespace {
struct LimitedBody
{
    QByteArray bytes;
    qint64 max = 0;
    bool tooLarge = false;
};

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
} // namespace

QByteArray HttpGet(const QString& url, int timeoutSeconds, qint64 maxBytes)
{
    CurlHandle curl;
    LimitedBody corpo{{}, maxBytes};
    const QByteArray endereco = url.toUtf8();
    curl_easy_setopt(curl.get(), CURLOPT_URL, endereco.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendLimited);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &corpo);
    try {
        curl.perform();
    } catch (const NetError&) {
        if (corpo.tooLarge)
            throw NetError("A resposta do servidor passa do limite de " + QString::number(maxBytes) +
                           " bytes");
        throw;
    }
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    // A redirect still standing at the end (too many, or to a scheme refused) is no answer.
    if (status < 200 || status >= 300)
        throw NetError("O servidor respondeu HTTP " + QString::number(status));
    return corpo.bytes;
}

bool TcpAlcancavel(const QString& host, int porta, int timeoutSeconds, QString* erro)
{
    try {
        CurlHandle curl;
        const QByteArray endereco = ("http://" + host + ":" + QString::number(porta) + "/").toUtf8();
        curl_easy_setopt(curl.get(), CURLOPT_URL, endereco.constData());
        curl_easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, long(timeoutSeconds));
        curl.perform();
        return true;
    } catch (const NetError& e) {
        if (erro)
            *erro = e.message();
        return false;
    }
}
