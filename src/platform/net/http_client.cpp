#include "platform/net/http_client.h"

#include "platform/net/curl_handle.h"

namespace {
size_t Append(char* data, size_t size, size_t n, void* out)
{
    static_cast<QByteArray*>(out)->append(data, qsizetype(size * n));
    return size * n;
}
} // namespace

QByteArray HttpGet(const QString& url, int timeoutSeconds)
{
    CurlHandle curl;
    QByteArray corpo;
    const QByteArray endereco = url.toUtf8();
    curl_easy_setopt(curl.get(), CURLOPT_URL, endereco.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &corpo);
    curl.perform();
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400)
        throw NetError("O servidor respondeu HTTP " + QString::number(status));
    return corpo;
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
