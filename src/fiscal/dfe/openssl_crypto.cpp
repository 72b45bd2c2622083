/*
 * Loads A1 certificates and hashes, signs and verifies through OpenSSL. The key, the certificate
 * and a prepared signing context are raw handles owned by the object; liberar frees them together,
 * and both loaders release the old ones before filling new ones. Signing and verifying load the
 * certificate on first use. Failures in loading a PFX or computing a hash raise EZEDiDFeException,
 * while a signature that does not match and a public certificate that does not decode answer
 * false.
 */
#include "fiscal/dfe/openssl_crypto.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/pkcs12_limites.h"

#include <QDateTime>
#include <QTimeZone>
#include <map>
#include <mutex>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509v3.h>

namespace {

void carregarProvedores()
{
    // Older A1 certificates are protected with RC2 or 3DES: the legacy provider reads them.
    static std::once_flag uma;
    std::call_once(uma, [] {
        // The results are ignored on purpose of tolerance: without the legacy module only files
        // that need its ciphers fail. The last argument keeps OpenSSL's fallback providers
        // enabled, and default is named as well so that it is there beside legacy.
        OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
        OSSL_PROVIDER_try_load(nullptr, "default", 1);
    });
}

const char* nomeDigest(TSSLDgst d)
{
    switch (d) {
    case dgstMD2:
        return "md2";
    case dgstMD4:
        return "md4";
    case dgstMD5:
        return "md5";
    case dgstRMD160:
        return "rmd160";
    case dgstSHA:
        return "sha";
    case dgstSHA1:
        return "sha1";
    case dgstSHA256:
        return "sha256";
    case dgstSHA512:
        return "sha512";
    }
    return "sha1";
}

// The returned digest belongs to the map, so callers must not free it. The lock covers both search
// and insertion, as a std::map cannot be changed by several threads at once.
const EVP_MD* digestPorNome(TSSLDgst d)
{
    // Fetched once per digest: an implicit fetch on every signature costs more than the hash.
    static std::mutex trava;
    // Fetched once and kept for the life of the process: the map is never destroyed, so the
    // digests it holds stay reachable to the end.
    static std::map<TSSLDgst, EVP_MD*>& buscados = *new std::map<TSSLDgst, EVP_MD*>;
    std::lock_guard l(trava);
    if (auto it = buscados.find(d); it != buscados.end())
        return it->second;
    EVP_MD* md = EVP_MD_fetch(nullptr, nomeDigest(d), nullptr);
    // Only a successful fetch is kept; a digest the providers lack is tried again, and raises
    // again, on the next call.
    if (md)
        buscados[d] = md;
    if (!md)
        throw EZEDiDFeException(
            QStringLiteral("Erro ao carregar Digest: %1\r\n").arg(QString::fromLatin1(nomeDigest(d))) +
            ErroOpenSSL());
    return md;
}

QString nomeX509(X509_NAME* nome)
{
    BIO* bio = BIO_new(BIO_s_mem());
    // Most specific part first ("CN=..."), ", " between entries, text kept as UTF-8.
    X509_NAME_print_ex(bio, nome, 0,
                       XN_FLAG_SEP_CPLUS_SPC | XN_FLAG_DN_REV | XN_FLAG_FN_SN | ASN1_STRFLGS_UTF8_CONVERT |
                           ASN1_STRFLGS_ESC_CTRL);
    QByteArray texto;
    char buf[1024];
    int n;
    // The name is drained in pieces: 2500 bytes come as 1024, 1024 and 452, and the emptied BIO
    // then returns a value that is not positive.
    while ((n = BIO_read(bio, buf, sizeof buf)) > 0)
        texto.append(buf, n);
    BIO_free_all(bio);
    return QString::fromUtf8(texto);
}

// A null or unreadable time gives a null date-time. struct tm counts years from 1900 and months
// from 0, so tm_year 125 with tm_mon 0 is January 2025. The certificate's time is UTC and is
// returned as local time.
QDateTime dataAsn1(const ASN1_TIME* t)
{
    struct tm tm = {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    const QDateTime utc(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                        QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
    return utc.toLocalTime();
}

// The ICP-Brasil other-name values in the subject alternative name: CNPJ (2.16.76.1.3.3) and
// data of the responsible person, whose characters 9 to 19 are the CPF (2.16.76.1.3.1).
QString documentoDaExtensao(X509* cert)
{
    // Searches the raw DER of each extension instead of decoding its structure. The marker is the
    // tail of the object identifier followed by the tag A0 that wraps the value; the next byte is
    // the length.
    const auto procurar = [cert](const QByteArray& marca) -> QByteArray {
        for (int i = 0; i < X509_get_ext_count(cert); ++i) {
            ASN1_OCTET_STRING* dados = X509_EXTENSION_get_data(X509_get_ext(cert, i));
            const QByteArray b(reinterpret_cast<const char*>(ASN1_STRING_get0_data(dados)),
                               ASN1_STRING_length(dados));
            const qsizetype p = b.indexOf(marca);
            if (p < 0 || p + marca.size() >= b.size())
                continue;
            const int tamanho = static_cast<unsigned char>(b[p + marca.size()]);
            QByteArray valor = b.mid(p + marca.size() + 1, tamanho);
            // The wrapped value may be an octet string, with its own tag 4 and length. For A0 10
            // 04 0E and 14 digits, 16 bytes are taken first, then the two leading ones are dropped
            // and 14 remain.
            if (valor.size() >= 2 && valor[0] == 4)
                valor = valor.mid(2, static_cast<unsigned char>(valor[1]));
            return valor;
        }
        return {};
    };
    // The CNPJ is looked for first, so the CPF of the responsible person is returned only when no
    // CNPJ entry is found.
    const QByteArray cnpj = procurar(QByteArray::fromHex("010303A0"));
    if (!cnpj.isEmpty())
        return QString::fromLatin1(cnpj).trimmed().left(14);
    const QByteArray pessoa = procurar(QByteArray::fromHex("010301A0"));
    if (!pessoa.isEmpty())
        return QString::fromLatin1(pessoa).trimmed().mid(8, 11);
    return {};
}

} // namespace

// Reading takes the entries out of the thread's error queue, oldest first, so a second call in a
// row returns an empty text.
QString ErroOpenSSL()
{
    QString r;
    unsigned long e;
    char buf[256];
    while ((e = ERR_get_error()) != 0) {
        ERR_error_string_n(e, buf, sizeof buf);
        if (!r.isEmpty())
            r += QStringLiteral("\r\n");
        r += QString::fromLatin1(buf);
    }
    return r;
}

TDFeOpenSSL::TDFeOpenSSL(TDFeSSL& ssl) : TDFeSSLCryptClass(ssl)
{
    carregarProvedores();
}

TDFeOpenSSL::~TDFeOpenSSL()
{
    liberar();
}

// chaveAssinador_ has to be reset along with the key: it is compared by address, and a new key
// allocated at the old address would otherwise match a context made for the freed one. The free
// functions accept null, so this can be called repeatedly.
void TDFeOpenSSL::liberar()
{
    EVP_MD_CTX_free(assinador_);
    assinador_ = nullptr;
    chaveAssinador_ = nullptr;
    EVP_PKEY_free(chave_);
    X509_free(certificado_);
    chave_ = nullptr;
    certificado_ = nullptr;
}

void TDFeOpenSSL::CarregarCertificadoDeDadosPFX()
{
    const QByteArray pfx = DFeSSL.DadosPFX();
    liberar();
    // Checked before PKCS12_parse, which repeats the key derivation as many times as the file asks
    // and could hold the thread for long. The previous certificate is already released when this
    // raises.
    if (!IteracoesMacAceitaveis(pfx))
        throw EZEDiDFeException(QStringLiteral("O certificado pede %1 iterações para ser conferido, acima do "
                                               "limite de %2: o arquivo foi recusado sem ser aberto")
                                    .arg(IteracoesMacPkcs12(pfx))
                                    .arg(IteracoesMacMaximas));
    // Errors left by earlier operations would otherwise show up in the message below.
    ERR_clear_error();
    BIO* bio = BIO_new_mem_buf(pfx.constData(), int(pfx.size()));
    PKCS12* p12 = d2i_PKCS12_bio(bio, nullptr);
    BIO_free_all(bio);
    STACK_OF(X509)* cadeia = nullptr;
    const QByteArray senha = DFeSSL.Senha().toUtf8();
    if (p12) {
        PKCS12_parse(p12, senha.constData(), &chave_, &certificado_, &cadeia);
        PKCS12_free(p12);
    }
    sk_X509_pop_free(cadeia, X509_free);
    // Covers both a file that is not PKCS#12, where nothing was parsed, and a parse that failed,
    // for instance on a wrong password.
    if (!certificado_) {
        liberar();
        throw EZEDiDFeException(
            QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está "
                           "errada\r\n") +
            ErroOpenSSL());
    }
    lerDados();
}

void LerDadosX509(X509* certificado, TDadosCertificado& d)
{
    const ASN1_INTEGER* serial = X509_get_serialNumber(certificado);
    d.NumeroSerie = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(serial)), ASN1_STRING_length(serial))
            .toHex()
            .toUpper());
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // The thumbprint is the SHA-1 of the whole certificate: 20 bytes, written as 40 hexadecimal
    // digits.
    X509_digest(certificado, EVP_sha1(), md, &n);
    d.Thumbprint =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(md), int(n)).toHex().toUpper());
    d.setSubjectName(nomeX509(X509_get_subject_name(certificado)));
    d.setIssuerName(nomeX509(X509_get_issuer_name(certificado)));
    // A CNPJ already present is kept; the extensions are searched only when the field is empty.
    if (d.CNPJ.isEmpty())
        d.CNPJ = documentoDaExtensao(certificado);
    d.DataVenc = dataAsn1(X509_get0_notAfter(certificado));
    d.DataInicioValidade = dataAsn1(X509_get0_notBefore(certificado));
    unsigned char* der = nullptr;
    // Given a null pointer, i2d_X509 allocates the buffer itself, which is why it is released with
    // OPENSSL_free.
    const int tamanho = i2d_X509(certificado, &der);
    if (tamanho > 0) {
        d.DERBase64 = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(der), tamanho).toBase64());
        OPENSSL_free(der);
    }
}

void TDFeOpenSSL::lerDados()
{
    DadosCertificado.Tipo = tpcA1;
    LerDadosX509(certificado_, DadosCertificado);
}

void TDFeOpenSSL::Clear()
{
    TDFeSSLCryptClass::Clear();
}

QString TDFeOpenSSL::Versao()
{
    return QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION));
}

QByteArray TDFeOpenSSL::CalcHash(const QByteArray& dados, TSSLDgst digest, bool assina)
{
    if (assina && !chave_)
        CarregarCertificado();
    const EVP_MD* md = digestPorNome(digest);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    QByteArray r;
    bool ok;
    if (assina) {
        // The key's signing context is set up once per digest and copied for each signature:
        // setting it up costs a few percent of the RSA operation itself.
        if (!assinador_ || digestAssinador_ != digest || chaveAssinador_ != chave_) {
            EVP_MD_CTX_free(assinador_);
            assinador_ = EVP_MD_CTX_new();
            if (EVP_DigestSignInit(assinador_, nullptr, md, nullptr, chave_) != 1) {
                EVP_MD_CTX_free(assinador_);
                assinador_ = nullptr;
            }
            digestAssinador_ = digest;
            chaveAssinador_ = chave_;
        }
        // The prepared context stays untouched because each signature works on a copy; if there is
        // none or copying fails, `ctx` is initialised directly.
        const bool copiado = assinador_ && EVP_MD_CTX_copy_ex(ctx, assinador_) == 1;
        size_t tamanho = 0;
        // The first EVP_DigestSign, with no output buffer, only asks for the size, 256 bytes for a
        // 2048-bit RSA key; the second one signs.
        ok = (copiado || EVP_DigestSignInit(ctx, nullptr, md, nullptr, chave_) == 1) &&
             EVP_DigestSign(ctx, nullptr, &tamanho, reinterpret_cast<const unsigned char*>(dados.constData()),
                            size_t(dados.size())) == 1;
        if (ok) {
            r.resize(qsizetype(tamanho));
            ok = EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(r.data()), &tamanho,
                                reinterpret_cast<const unsigned char*>(dados.constData()),
                                size_t(dados.size())) == 1;
            // The size asked for is a maximum, so the result is cut to the length actually
            // written.
            r.resize(qsizetype(tamanho));
        }
    } else {
        unsigned char buf[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        ok = EVP_DigestInit_ex(ctx, md, nullptr) == 1 &&
             EVP_DigestUpdate(ctx, dados.constData(), size_t(dados.size())) == 1 &&
             EVP_DigestFinal_ex(ctx, buf, &n) == 1;
        r = QByteArray(reinterpret_cast<const char*>(buf), int(n));
    }
    EVP_MD_CTX_free(ctx);
    if (!ok)
        throw EZEDiDFeException(QStringLiteral("Erro ao calcular Hash\r\n") + ErroOpenSSL());
    return r;
}

bool TDFeOpenSSL::ValidarHash(const QByteArray& dados, TSSLDgst digest, const QByteArray& hash, bool assinado)
{
    // Verifying needs only the certificate, so this also works after CarregarCertificadoPublico,
    // whereas signing tests for the private key.
    if (assinado && !certificado_)
        CarregarCertificado();
    const EVP_MD* md = digestPorNome(digest);
    if (!assinado)
        return hash.contains(CalcHash(dados, digest, false));
    // X509_get_pubkey hands over a reference of its own, which has to be freed here apart from the
    // certificate.
    EVP_PKEY* publica = X509_get_pubkey(certificado_);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const int r =
        EVP_DigestVerifyInit(ctx, nullptr, md, nullptr, publica) == 1
            ? EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(hash.constData()),
                               size_t(hash.size()), reinterpret_cast<const unsigned char*>(dados.constData()),
                               size_t(dados.size()))
            : 0;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(publica);
    // A failed check leaves entries in the error queue; they are dropped so that they do not
    // appear in a later message. Only 1 means a match: 0 is a mismatch and a negative value an
    // error.
    ERR_clear_error();
    return r == 1;
}

void TDFeOpenSSL::DescarregarCertificado()
{
    liberar();
    TDFeSSLCryptClass::DescarregarCertificado();
}

// Leaves chave_ null, so a later signature goes through CarregarCertificado. The certificate
// loaded before is given up even when the new text does not decode.
bool TDFeOpenSSL::CarregarCertificadoPublico(const QString& x509Base64)
{
    DescarregarCertificado();
    const QByteArray der = QByteArray::fromBase64(x509Base64.toLatin1());
    // d2i_X509 moves the pointer it is given, hence this separate one into `der`.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    certificado_ = d2i_X509(nullptr, &p, long(der.size()));
    if (!certificado_)
        return false;
    lerDados();
    return true;
}
