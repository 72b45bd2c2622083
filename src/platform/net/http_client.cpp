/*
 * Makes one-off HTTP requests and a reachability test, each on a CurlHandle of its own, so no
 * handle is carried from one call to the next. The two requests gather the answer in a LimitedBody
 * through ReceiveInto(). HttpGet() turns an answer other than 2xx into an error, HttpPost() hands
 * body and status to the caller to judge, and TcpAlcancavel() turns a NetError into false.
 */
#include "platform/net/http_client.h"

#include "platform/net/curl_handle.h"

QByteArray HttpGet(const QString& url, int timeoutSeconds, qint64 maxBytes)
{
    CurlHandle curl;
    LimitedBody corpo{{}, maxBytes};
    const QByteArray endereco = url.toUtf8();
    curl_easy_setopt(curl.get(), CURLOPT_URL, endereco.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    // Applies to each redirect, even when the first address is plain http.
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, long(timeoutSeconds));
    ReceiveInto(curl, corpo);
    try {
        curl.perform();
    } catch (const NetError&) {
        // Replaces libcurl's general failure with the limit that was hit; other failures pass on
        // unchanged.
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

QByteArray HttpPost(const QString& url, const QByteArray& body, const QByteArray& contentType,
                    const QList<QByteArray>& headers, long* status, int timeoutSeconds)
{
    CurlHandle curl;
    LimitedBody corpo{{}, HttpGetMaxBytes};
    const QByteArray endereco = url.toUtf8();
    struct HeaderList
    {
        curl_slist* list = nullptr;
        ~HeaderList() { curl_slist_free_all(list); }
    } lista;
    // Named here because libcurl would otherwise label the body as form data.
    lista.list = curl_slist_append(lista.list, ("Content-Type: " + contentType).constData());
    for (const QByteArray& h : headers)
        lista.list = curl_slist_append(lista.list, h.constData());
    curl_easy_setopt(curl.get(), CURLOPT_URL, endereco.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, lista.list);
    // libcurl keeps the pointer without copying, so body must live until perform() returns; the
    // size given next lets it hold zero bytes.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, long(timeoutSeconds));
    ReceiveInto(curl, corpo);
    curl.perform();
    long codigo = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &codigo);
    if (status)
        *status = codigo;
    return corpo.bytes;
}

bool TcpAlcancavel(const QString& host, int porta, int timeoutSeconds, QString* erro)
{
    try {
        CurlHandle curl;
        // The http scheme avoids a TLS handshake, and CONNECT_ONLY stops once the connection is
        // open, before a request is sent, so whatever listens on the port will do.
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
