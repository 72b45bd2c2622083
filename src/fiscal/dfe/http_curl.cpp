/*
 * Runs one HTTP request at a time on a libcurl easy handle and leaves the status, headers and body
 * in the object's own response fields. Executar drives it: it resets the connection state, loads
 * the client certificate when one is wanted, sets up the handle, performs the transfer and follows
 * redirects itself, one pass of its loop per request. During a transfer libcurl calls back into
 * the free functions above the class methods, which reach the object through a Transferencia.
 * Failures are kept in erro_ and thrown as EZEDiDFeException, while an HTTP error status alone is
 * not a failure here.
 */
#include "fiscal/dfe/http_curl.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/openssl_crypto.h"

#include <QUrl>
#include <curl/curl.h>
#include <mutex>
#include <openssl/crypto.h>
#include <openssl/ssl.h>

namespace {

void iniciarCurl()
{
    // The global initialisation must be done once per process; call_once also makes a second
    // thread wait until the first has finished it.
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the libcurl callbacks get through their void pointer. It owns nothing: the pointers lead to
// the running object's fields and to the provider's certificate, so they must stay valid until
// curl_easy_perform returns.
struct Transferencia
{
    QByteArray* corpo;
    QStringList* cabecalhos;
    std::atomic<bool>* abortado;
    EVP_PKEY* chave = nullptr;
    X509* certificado = nullptr;
};

// The body comes in pieces, so each is appended. Returning any count other than the one received
// would make libcurl end the transfer with a write error.
size_t receberCorpo(char* dados, size_t tamanho, size_t n, void* usuario)
{
    static_cast<Transferencia*>(usuario)->corpo->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}

size_t receberCabecalho(char* dados, size_t tamanho, size_t n, void* usuario)
{
    // libcurl hands over one header line per call, the status line and the blank closing line
    // included; the blank one is empty after trimming and is dropped.
    const QString linha = QString::fromLatin1(dados, qsizetype(tamanho * n)).trimmed();
    if (!linha.isEmpty())
        static_cast<Transferencia*>(usuario)->cabecalhos->append(linha);
    return tamanho * n;
}

// A result other than zero makes libcurl stop the transfer, which is how Abortar, called from
// another thread, ends a running request.
int progresso(void* usuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transferencia*>(usuario)->abortado->load() ? 1 : 0;
}

// Presents the certificate already loaded by the OpenSSL provider, without parsing the PFX again.
CURLcode configurarSsl(CURL*, void* sslctx, void* usuario)
{
    auto* t = static_cast<Transferencia*>(usuario);
    auto* ctx = static_cast<SSL_CTX*>(sslctx);
    if (t->certificado && t->chave) {
        // The certificate goes in first, so that OpenSSL can check the private key against it and
        // refuse a pair that does not match.
        if (SSL_CTX_use_certificate(ctx, t->certificado) != 1 || SSL_CTX_use_PrivateKey(ctx, t->chave) != 1)
            return CURLE_SSL_CERTPROBLEM;
    }
    return CURLE_OK;
}

QString cabecalho(const QStringList& linhas, const QString& nome)
{
    for (const QString& l : linhas)
        if (l.startsWith(nome + QLatin1Char(':'), Qt::CaseInsensitive))
            return l.mid(nome.size() + 1).trimmed();
    return {};
}

bool mesmoServidor(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(443) == b.port(443);
}

} // namespace

TDFeHttpOpenSSL::TDFeHttpOpenSSL(TDFeSSL& ssl) : TDFeSSLHttpClass(ssl)
{
    iniciarCurl();
}

std::unique_ptr<TDFeSSLHttpClass> TDFeHttpOpenSSL::NovaInstancia() const
{
    return std::make_unique<TDFeHttpOpenSSL>(DFeSSL);
}

void TDFeHttpOpenSSL::ConfigurarConexao()
{
    TDFeSSLHttpClass::ConfigurarConexao();
    erro_.clear();
    HeaderResp.clear();
    // The check comes after erro_ is cleared, because it stores its own message there before
    // throwing.
    VerificarVersaoTLS(DFeSSL.SSLType);
}

void TDFeHttpOpenSSL::VerificarVersaoTLS(TSSLType tipo)
{
    // SSL 2 and 3 are gone from the library, and TLS 1.0 and 1.1 are shut at its security level:
    // asking for them is refused here, by name, instead of quietly speaking TLS 1.2. Every other
    // choice is the library's generic TLS, 1.2 or later.
    static const char* const nomes[] = {"LT_all",     "LT_SSLv2",   "LT_SSLv3",   "LT_TLSv1",
                                        "LT_TLSv1_1", "LT_TLSv1_2", "LT_TLSv1_3", "LT_SSHv2"};
    // The names are indexed by the value of the choice, so their order must follow that of
    // TSSLType.
    if (tipo == LT_SSLv2 || tipo == LT_SSLv3 || tipo == LT_TLSv1 || tipo == LT_TLSv1_1) {
        erro_ =
            QStringLiteral("%1, não suporta %2")
                .arg(QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)), QString::fromLatin1(nomes[tipo]));
        throw EZEDiDFeException(erro_);
    }
}

QString TDFeHttpOpenSSL::DescricaoUltimoErro()
{
    return erro_;
}

bool TDFeHttpOpenSSL::RespostaPerdida(int internalErrorCode)
{
    // Executar turns libcurl's time-out into kCodigoTimeOut before storing it, which is why
    // CURLE_OPERATION_TIMEDOUT is not tested here.
    return internalErrorCode == kCodigoTimeOut || internalErrorCode == CURLE_GOT_NOTHING ||
           internalErrorCode == CURLE_RECV_ERROR || internalErrorCode == CURLE_PARTIAL_FILE;
}

void TDFeHttpOpenSSL::Executar()
{
    ConfigurarConexao();
    // An abort asked for before the run began (the send thread's caller gave up while the thread
    // waited for the facade's lock, or before it was scheduled) stops this run: nothing is sent.
    if (abortado_.exchange(false)) {
        erro_ = QStringLiteral("Conexão foi abortada");
        throw EZEDiDFeException(erro_);
    }
    // An abort that comes during the run is spent by it, however the run ends.
    struct Gastar
    {
        std::atomic<bool>& abortado;
        ~Gastar() { abortado = false; }
    } gastar{abortado_};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        erro_ = QStringLiteral("Não foi possível iniciar o cliente HTTP");
        throw EZEDiDFeException(erro_);
    }
    Transferencia t{&RespostaStream, &HeaderResp, &abortado_};
    // Without any certificate set up the request goes without a client certificate; the server
    // decides whether it needs one (a SOAP send has loaded its certificate before this).
    if (DFeSSL.UseCertificateHTTP && !SemCertificadoCliente && DFeSSL.CertificadoConfigurado()) {
        // With another cryptography provider the cast gives null, both pointers stay null and the
        // request goes without a client certificate.
        if (auto* openssl = dynamic_cast<TDFeOpenSSL*>(&DFeSSL.SSLCryptClass())) {
            openssl->CarregarCertificadoSeNecessario();
            t.chave = openssl->ChavePrivada();
            t.certificado = openssl->Certificado();
        }
    }
    // Working copies, since a redirect may change address, method and body; the object's own
    // request fields stay as the caller set them.
    QUrl alvo(URL);
    QString metodo = Metodo.toUpper();
    QByteArray corpo = RequisicaoStream;
    char erroCurl[CURL_ERROR_SIZE] = {};
    CURLcode rc = CURLE_OK;
    for (int redirecionamentos = 0;; ++redirecionamentos) {
        CURL* c = curl.get();
        // The reset drops the options of the pass before but keeps open connections for reuse, so
        // every option has to be set again inside the loop.
        curl_easy_reset(c);
        RespostaStream.clear();
        HeaderResp.clear();
        const QByteArray url = alvo.toString(QUrl::FullyEncoded).toUtf8();
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https,http");
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erroCurl);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_USERAGENT, "Synapse OpenSSL ZEDi/1.0");
        // libcurl must not follow redirects by itself: the loop compares the servers before
        // anything is sent to the new address.
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        // Peers are verified, always: there is no setting that turns the checks off.
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        // The value is the lowest version accepted: with CURL_SSLVERSION_TLSv1_2 the peers may
        // still agree on TLS 1.3.
        curl_easy_setopt(c, CURLOPT_SSLVERSION,
                         DFeSSL.SSLType == LT_TLSv1_3 ? CURL_SSLVERSION_TLSv1_3 : CURL_SSLVERSION_TLSv1_2);
        // The authorities' SOAP services are HTTP/1.1 peers: HTTP/2 is neither offered nor used.
        curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        const QByteArray cas = DFeSSL.ArquivoCAs.toUtf8();
        if (!cas.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, cas.constData());
        if (t.certificado) {
            curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, configurarSsl);
            curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &t);
        }
        const QByteArray proxy =
            DFeSSL.ProxyHost.isEmpty()
                ? QByteArray()
                : (DFeSSL.ProxyPort.trimmed().isEmpty() ? DFeSSL.ProxyHost
                                                        : DFeSSL.ProxyHost + ':' + DFeSSL.ProxyPort)
                      .toUtf8();
        const QByteArray proxyUsuario = DFeSSL.ProxyUser.toUtf8();
        const QByteArray proxySenha = DFeSSL.ProxyPass().toUtf8();
        if (!proxy.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
            if (!proxyUsuario.trimmed().isEmpty()) {
                curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUsuario.constData());
                curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxySenha.constData());
            }
        }
        if (DFeSSL.TimeOut > 0) {
            curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(DFeSSL.TimeOut));
            curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(DFeSSL.TimeOut));
        }
        // Without this libcurl never calls progresso, and an abort during the transfer would go
        // unnoticed.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progresso);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receberCorpo);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, receberCabecalho);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
        struct curl_slist* cabecalhos = nullptr;
        if (!MimeType.isEmpty())
            cabecalhos = curl_slist_append(cabecalhos, ("Content-Type: " + MimeType).toUtf8().constData());
        if (!SoapAction.isEmpty())
            cabecalhos =
                curl_slist_append(cabecalhos, ("SOAPAction: \"" + SoapAction + "\"").toUtf8().constData());
        for (const QString& h : HeaderReq)
            cabecalhos = curl_slist_append(cabecalhos, h.toUtf8().constData());
        // An empty value removes the header libcurl would add to larger posts, which makes it wait
        // for a 100 answer before sending the body.
        cabecalhos = curl_slist_append(cabecalhos, "Expect:");
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos);
        // GET needs no option, being what the reset handle does.
        if (metodo == QStringLiteral("POST")) {
            curl_easy_setopt(c, CURLOPT_POST, 1L);
            // libcurl does not copy this buffer, so corpo must stay unchanged until the transfer
            // ends.
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.constData());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
        } else if (metodo != QStringLiteral("GET")) {
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, metodo.toUtf8().constData());
        }
        rc = curl_easy_perform(c);
        // The handle only points to the list, so it can be freed no earlier than this.
        curl_slist_free_all(cabecalhos);
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        HTTPResultCode = int(status);
        if (rc != CURLE_OK)
            break;
        if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
            break;
        const QString local =
            cabecalho(HeaderResp, QStringLiteral("Location")).section(QLatin1Char(';'), 0, 0).trimmed();
        // The count starts at zero, so at most ten redirects are followed, eleven requests in all.
        // A further one is not an error: its 3xx status is left for the caller.
        if (local.isEmpty() || redirecionamentos >= 10)
            break;
        const QUrl proximo = alvo.resolved(QUrl(local));
        if (!mesmoServidor(alvo, proximo)) {
            erro_ =
                QStringLiteral("Redirecionamento para outro servidor recusado: %1").arg(proximo.toString());
            InternalErrorCode = -1;
            throw EZEDiDFeException(erro_);
        }
        alvo = proximo;
        // After 303, or a POST answered with 301 or 302, the next request is a GET without body;
        // 307 and 308 repeat the same method and body.
        if (status == 303 || (metodo == QStringLiteral("POST") && (status == 301 || status == 302))) {
            metodo = QStringLiteral("GET");
            corpo.clear();
        }
    }
    // Read here because the guard clears the flag only on leaving the function.
    const bool abortado = abortado_;
    // Statuses such as 404 or 500 also return normally; the caller has to look at HTTPResultCode.
    if (rc == CURLE_OK)
        return;
    InternalErrorCode = rc == CURLE_OPERATION_TIMEDOUT ? kCodigoTimeOut : int(rc);
    erro_ = abortado ? QStringLiteral("Conexão foi abortada")
                      : QString::fromUtf8(*erroCurl ? erroCurl : curl_easy_strerror(rc));
    throw EZEDiDFeException(QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3")
                                .arg(InternalErrorCode)
                                .arg(HTTPResultCode)
                                .arg(URL) +
                            QStringLiteral("\r\n") + erro_);
}
