/*
 * Finds a certificate on a PKCS#11 token through libp11, logs in when the token asks for it, and
 * hands key and certificate to the inherited OpenSSL code, which does the signing. The module is
 * opened on first need and kept in `modulo_`, shared by the search by serial number and the
 * listing of the tokens. The key depends on the open module, so each path that closes it deals
 * with the key first. Failures reach the caller as exceptions carrying text for the user.
 */
#include "fiscal/dfe/pkcs11_crypto.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/servicos_dfe.h"

#include <libp11.h>
#include <openssl/err.h>

namespace {

// The PKCS#11 return values a login reports through OpenSSL's error queue.
constexpr int kPinErrado = 0xA0;    // CKR_PIN_INCORRECT
constexpr int kPinInvalido = 0xA1;  // CKR_PIN_INVALID
constexpr int kPinBloqueado = 0xA4; // CKR_PIN_LOCKED

const QString kMensagemPinErrado =
    QStringLiteral("O cartão não pode ser acessado porque o PIN errado foi apresentado.");
const QString kMensagemPinBloqueado = QStringLiteral(
    "O cartão não pode ser acessado porque o número máximo de tentativas de entrada de PIN foi atingido");

// The serial's bytes in upper-case hex, two digits each: the bytes 0A 1B give "0A1B", leading zero
// included. The search compares this as exact text, so the serial asked for must have the same
// form.
QString serieDe(X509* x)
{
    const ASN1_INTEGER* serial = X509_get_serialNumber(x);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(serial)), ASN1_STRING_length(serial))
            .toHex()
            .toUpper());
}

// Empties the error queue, which gives its oldest entry first, so the reason kept is that of the
// newest one; 0 when the queue was empty.
int motivoDaUltimaFalha()
{
    int motivo = 0;
    for (unsigned long e; (e = ERR_get_error()) != 0;)
        motivo = ERR_GET_REASON(e);
    return motivo;
}

} // namespace

// Owns the libp11 context and the slot array taken from it. The slots are released while their
// context is still loaded, then the context is unloaded and freed.
struct TDFePKCS11::Modulo
{
    PKCS11_CTX* ctx = nullptr;
    PKCS11_SLOT* leitores = nullptr;
    unsigned int quantos = 0;

    ~Modulo()
    {
        if (leitores)
            PKCS11_release_all_slots(ctx, leitores, quantos);
        if (ctx) {
            PKCS11_CTX_unload(ctx);
            PKCS11_CTX_free(ctx);
        }
    }
    // The leitores that hold an initialised token.
    template <typename F> void porToken(F&& f)
    {
        for (unsigned int i = 0; i < quantos; ++i)
            if (leitores[i].token && leitores[i].token->initialized)
                f(leitores[i]);
    }
};

TDFePKCS11::TDFePKCS11(TDFeSSL& ssl) : TDFeOpenSSL(ssl) {}

// `modulo_` is destroyed before the base destructor runs, so leaving the key to the base would
// free it after its module was gone.
TDFePKCS11::~TDFePKCS11()
{
    // The key lives in a session of the module: it goes before the module does.
    liberar();
    modulo_.reset();
}

TDFePKCS11::Modulo& TDFePKCS11::abrirModulo()
{
    // The slots are listed once per opening: a token inserted later is not seen until the module
    // is closed and opened again.
    if (modulo_)
        return *modulo_;
    const QByteArray caminho = DFeSSL.ModuloPKCS11.trimmed().toUtf8();
    if (caminho.isEmpty())
        throw EZEDiDFeException(QStringLiteral("Biblioteca PKCS#11 do cartão ou token não informada"));
    auto m = std::make_unique<Modulo>();
    m->ctx = PKCS11_CTX_new();
    // Older entries are dropped so that the error text below tells of this load only.
    ERR_clear_error();
    if (!m->ctx || PKCS11_CTX_load(m->ctx, caminho.constData()) < 0) {
        // A context that failed to load must not be unloaded.
        if (m->ctx)
            PKCS11_CTX_free(m->ctx);
        // Null keeps the destructor of `Modulo` from unloading and freeing the context again
        // during the throw.
        m->ctx = nullptr;
        throw EZEDiDFeException(QStringLiteral("Falha ao carregar a biblioteca PKCS#11: ") +
                                QString::fromUtf8(caminho) + QStringLiteral("\r\n") + ErroOpenSSL());
    }
    if (PKCS11_enumerate_slots(m->ctx, &m->leitores, &m->quantos) < 0)
        throw EZEDiDFeException(QStringLiteral("Falha ao listar os leitores de cartão e tokens\r\n") +
                                ErroOpenSSL());
    // Stored only after both steps succeed, so a failed opening leaves `modulo_` null and the next
    // call starts afresh.
    modulo_ = std::move(m);
    return *modulo_;
}

void TDFePKCS11::fecharModulo()
{
    modulo_.reset();
}

void TDFePKCS11::CarregarCertificadoDeNumeroSerie()
{
    const QString serie = DFeSSL.NumeroSerie();
    Modulo& m = abrirModulo();
    bool achou = false;
    m.porToken([&](PKCS11_SLOT& slot) {
        // `porToken` has no early stop, so the tokens after the match are passed over here.
        if (achou)
            return;
        PKCS11_CERT* certs = nullptr;
        unsigned int n = 0;
        // A token whose certificates cannot be read is skipped, and the search goes on with the
        // next one.
        if (PKCS11_enumerate_certs(slot.token, &certs, &n) < 0)
            return;
        for (unsigned int i = 0; i < n && !achou; ++i) {
            if (!certs[i].x509 || serieDe(certs[i].x509) != serie)
                continue;
            achou = true;
            if (slot.token->userPinLocked)
                throw EZEDiDFeException(kMensagemPinBloqueado);
            int logado = 0;
            // A session already logged in is reused without sending the PIN again. The 0 selects
            // the normal user, not the security officer.
            if (slot.token->loginRequired && PKCS11_is_logged_in(&slot, 0, &logado) == 0 && !logado) {
                const QByteArray pin = DFeSSL.Senha().toUtf8();
                ERR_clear_error();
                // An empty password is passed as a null PIN, which PKCS#11 reserves for tokens
                // that take the PIN on their own keypad.
                if (PKCS11_login(&slot, 0, pin.isEmpty() ? nullptr : pin.constData()) < 0) {
                    const int motivo = motivoDaUltimaFalha();
                    // The wrong PIN is not tried again by the next load: a token locks itself
                    // after a few wrong tries.
                    if (motivo == kPinErrado || motivo == kPinInvalido) {
                        DFeSSL.setSenha(QString());
                        throw EZEDiDFeException(kMensagemPinErrado);
                    }
                    if (motivo == kPinBloqueado)
                        throw EZEDiDFeException(kMensagemPinBloqueado);
                    throw EZEDiDFeException(QStringLiteral("Falha ao Definir PIN do Certificado. Erro: %1")
                                                .arg(motivo, 8, 16, QLatin1Char('0'))
                                                .toUpper());
                }
            }
            // Looked up after the login because a token hides its private objects until then.
            PKCS11_KEY* chave = PKCS11_find_key(&certs[i]);
            EVP_PKEY* privada = chave ? PKCS11_get_private_key(chave) : nullptr;
            if (!privada)
                throw EZEDiDFeException(
                    QStringLiteral("Falha ao localizar o Certificado com a Chave Privada."));
            // The previous key and certificate go only once the new key is in hand, so a failed
            // login or lookup leaves them in place.
            liberar();
            chave_ = privada;
            // The certificate in the list belongs to libp11; the copy can be freed on its own.
            certificado_ = X509_dup(certs[i].x509);
            lerDados();
            // Set last because reading the certificate does not fill in the key type.
            // `ObterDadosPFX` relies on it to refuse the export.
            DadosCertificado.Tipo = tpcA3;
        }
    });
    if (!achou)
        throw EZEDiDFeException(QStringLiteral("Certificado Série: \"%1\", não encontrado!").arg(serie));
}

QByteArray TDFePKCS11::ObterDadosPFX()
{
    CarregarCertificadoSeNecessario();
    if (DadosCertificado.Tipo == tpcA3)
        throw EZEDiDFeExceptionNoPrivateKey(
            QStringLiteral("Certificado não permite Exportar Chave Privada."));
    return TDFeOpenSSL::ObterDadosPFX();
}

QString TDFePKCS11::Versao()
{
    return QStringLiteral("PKCS#11 (libp11) ") + TDFeOpenSSL::Versao();
}

void TDFePKCS11::DescarregarCertificado()
{
    TDFeOpenSSL::DescarregarCertificado();
    // Closing the module logs out of the token and ends its sessions.
    fecharModulo();
}

void TDFePKCS11::LerCertificadosStore()
{
    ListaCertificados.clear();
    // Must be read before `abrirModulo`, which sets `modulo_`. A module that was already open, or
    // that serves a loaded certificate, is left open at the end.
    const bool abertoAqui = !modulo_;
    Modulo& m = abrirModulo();
    m.porToken([&](PKCS11_SLOT& slot) {
        PKCS11_CERT* certs = nullptr;
        unsigned int n = 0;
        if (PKCS11_enumerate_certs(slot.token, &certs, &n) < 0)
            return;
        for (unsigned int i = 0; i < n; ++i) {
            if (!certs[i].x509)
                continue;
            TDadosCertificado d;
            LerDadosX509(certs[i].x509, d);
            ListaCertificados.push_back(d);
        }
    });
    if (abertoAqui && !CertificadoLido)
        fecharModulo();
}

QString TDFePKCS11::SelecionarCertificado()
{
    // Unloading also closes the module, so the listing opens it anew and offers the tokens present
    // now.
    DescarregarCertificado();
    LerCertificadosStore();
    return ServicosDFeInstalados().EscolherCertificado(ListaCertificados);
}
