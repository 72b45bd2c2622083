/*
 * Builds a software token and loads a key and certificate into it. The constructor saves the
 * caller's SOFTHSM2_CONF, then preparar goes step by step: find the module, write a configuration,
 * initialise the token, read the PFX, store its contents through libp11. A step found to fail
 * leaves its message in erro_, which callers read before using the token. The destructor puts the
 * environment back.
 */
#include "support/token_teste.h"

#include "support/certificados_teste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libp11.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>

#include <cstdlib>
#include <memory>

TokenTeste::TokenTeste()
{
    // The flag keeps a variable that was set but empty apart from one that was not set, which the
    // destructor must unset.
    if (const char* c = std::getenv("SOFTHSM2_CONF")) {
        tinhaConf_ = true;
        confAnterior_ = c;
    }
    preparar();
}

TokenTeste::~TokenTeste()
{
    if (tinhaConf_)
        setenv("SOFTHSM2_CONF", confAnterior_.constData(), 1);
    else
        unsetenv("SOFTHSM2_CONF");
}

void TokenTeste::preparar()
{
    for (const char* c :
         {"/usr/lib/softhsm/libsofthsm2.so", "/usr/lib/x86_64-linux-gnu/softhsm/libsofthsm2.so"})
        if (QFileInfo::exists(QString::fromLatin1(c))) {
            modulo_ = QString::fromLatin1(c);
            break;
        }
    if (modulo_.isEmpty()) {
        erro_ = "SoftHSM não instalado (pacote softhsm2)";
        return;
    }
    const QString tokens = pasta_.filePath("tokens");
    const QString conf = pasta_.filePath("softhsm2.conf");
    QFile f(conf);
    if (!QDir().mkpath(tokens) || !f.open(QIODevice::WriteOnly)) {
        erro_ = "Não foi possível criar a pasta do token";
        return;
    }
    f.write(
        ("directories.tokendir = " + tokens + "\nobjectstore.backend = file\nlog.level = ERROR\n").toUtf8());
    f.close();
    // Must come before softhsm2-util starts, which inherits it, and before the module is loaded
    // into this process: both find the token folder through this variable.
    setenv("SOFTHSM2_CONF", conf.toUtf8().constData(), 1);
    QString saida;
    if (Executar("softhsm2-util",
                 {"--init-token", "--free", "--label", "zefra", "--pin", Pin(), "--so-pin", "4321"},
                 &saida) != 0) {
        erro_ = "softhsm2-util: " + saida;
        return;
    }

    // The company's certificate and key, as a card maker would have put them on the card.
    QFile pfx(CertificadosTeste::Obter().clientePfx);
    if (!pfx.open(QIODevice::ReadOnly)) {
        erro_ = "PFX de teste ausente";
        return;
    }
    const QByteArray bytes = pfx.readAll();
    // PKCS#12 files may use old ciphers that only the legacy provider has. The default provider is
    // loaded explicitly beside it, so ordinary algorithms stay available.
    OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
    OSSL_PROVIDER_try_load(nullptr, "default", 1);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(bytes.size()));
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    const QByteArray senha = CertificadosTeste::Obter().senha.toUtf8();
    if (!p12 || PKCS12_parse(p12, senha.constData(), &chave, &cert, nullptr) != 1) {
        PKCS12_free(p12);
        erro_ = "PFX de teste ilegível";
        return;
    }
    PKCS12_free(p12);
    const ASN1_INTEGER* serial = X509_get_serialNumber(cert);
    // The serial's raw bytes become upper-case hexadecimal, two digits a byte: bytes 10 00 give
    // "1000".
    serie_ = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(serial)), ASN1_STRING_length(serial))
            .toHex()
            .toUpper());

    PKCS11_CTX* ctx = PKCS11_CTX_new();
    PKCS11_SLOT* leitores = nullptr;
    unsigned int quantos = 0;
    const QByteArray modulo = modulo_.toUtf8();
    if (PKCS11_CTX_load(ctx, modulo.constData()) < 0) {
        PKCS11_CTX_free(ctx);
        EVP_PKEY_free(chave);
        X509_free(cert);
        erro_ = "PKCS11_CTX_load falhou";
        return;
    }
    if (PKCS11_enumerate_slots(ctx, &leitores, &quantos) == 0) {
        PKCS11_SLOT* slot = PKCS11_find_token(ctx, leitores, quantos);
        // Key and certificate are stored under the same id, which is how PKCS#11 users pair them.
        unsigned char id[] = {0x01};
        char rotulo[] = "FARMACIA TESTE LTDA";
        const QByteArray pin = Pin().toUtf8();
        // The session is opened read-write (1) and the login is as user (0), both needed to store
        // a private key. A failure here only sets erro_, so the releases below still run.
        if (!slot || PKCS11_open_session(slot, 1) != 0 || PKCS11_login(slot, 0, pin.constData()) != 0)
            erro_ = "Login no token de teste falhou";
        else if (PKCS11_store_private_key(slot->token, chave, rotulo, id, sizeof id) != 0 ||
                 PKCS11_store_certificate(slot->token, cert, rotulo, id, sizeof id, nullptr) != 0)
            erro_ = "Gravação no token de teste falhou";
        PKCS11_release_all_slots(ctx, leitores, quantos);
    } else {
        erro_ = "Token de teste sem leitor";
    }
    PKCS11_CTX_unload(ctx);
    PKCS11_CTX_free(ctx);
    EVP_PKEY_free(chave);
    X509_free(cert);
    // Drops errors left in this thread's OpenSSL queue, so that a later test does not read them as
    // its own.
    ERR_clear_error();
}
