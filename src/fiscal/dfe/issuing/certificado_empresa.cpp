/*
 * Reads A1 certificates, encrypts their passwords for storage and hands a company's certificate
 * and password to the signers. LerCertificadoPfx opens a file with OpenSSL and reports its holder
 * and expiry without storing anything. ProtegerSenhaCertificado and AbrirSenhaCertificado are a
 * pair that share one key file and one text layout, so a change to either must be matched in the
 * other. The company functions find the company by its description and leave the reading and
 * writing of the settings row to config_fiscal, which calls back into this code to check the file
 * and to encrypt or decrypt the password.
 */
#include "fiscal/dfe/issuing/certificado_empresa.h"

#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/dfe/pkcs12_limites.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include <QFile>
#include <QStringList>
#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

namespace {

using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;
using Pkcs12 = std::unique_ptr<PKCS12, decltype(&PKCS12_free)>;
using Chave = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificado = std::unique_ptr<X509, decltype(&X509_free)>;
using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Marks the layout "aesgcm$iv$data", with iv and data in base64. Base64 never contains "$", so
// splitting on it gives exactly three parts.
const char* const PrefixoSenhaProtegida = "aesgcm";

QString ArquivoChave()
{
    return UnidadeSistema + PastaSistema + "/certificado.chave";
}

// The installation's key, made on first use.
QByteArray ChaveInstalacao()
{
    QFile f(ArquivoChave());
    // An existing key file is never replaced. If it cannot be read or is not 32 bytes long the
    // answer is empty, because a new key would make every password already encrypted under the old
    // one unreadable.
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray chave = f.readAll();
        return chave.size() == 32 ? chave : QByteArray();
    }
    QByteArray chave(32, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(chave.data()), 32) != 1)
        return {};
    // Owner-only from its creation.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return {};
    if (f.write(chave) != 32)
        return {};
    return chave;
}

// The tm structure counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0 is
// January 2025. ASN.1 certificate times are in GMT, hence Qt::UTC.
QDateTime DataAsn1(const ASN1_TIME* t)
{
    struct tm tm
    {
    };
    // The null test has to come first: ASN1_TIME_to_tm takes a null time as the current moment,
    // which would pass for a real expiry.
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                     QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
}

} // namespace

DadosCertificadoPfx LerCertificadoPfx(const QString& arquivo, const QString& senha)
{
    DadosCertificadoPfx d;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        d.erro = "não foi possível ler o arquivo do certificado [" + arquivo + "]";
        return d;
    }
    const QByteArray dados = f.readAll();
    // Checked before OpenSSL verifies the password, since the file itself says how many iterations
    // that takes and a huge count would hold the program up.
    if (!IteracoesMacAceitaveis(dados)) {
        d.erro = "o certificado pede " + QString::number(IteracoesMacPkcs12(dados)) +
                 " iterações para ser conferido, acima do limite de " + QString::number(IteracoesMacMaximas) +
                 ": o arquivo foi recusado sem ser aberto";
        return d;
    }
    // The memory BIO reads straight from dados without copying it, so dados must stay alive and
    // unchanged until the parsing is done.
    Bio bio(BIO_new_mem_buf(dados.constData(), static_cast<int>(dados.size())), &BIO_free);
    Pkcs12 p12(bio ? d2i_PKCS12_bio(bio.get(), nullptr) : nullptr, &PKCS12_free);
    if (!p12) {
        d.erro = "o arquivo não é um certificado A1 (PKCS#12)";
        return d;
    }
    EVP_PKEY* chave = nullptr;
    X509* certificado = nullptr;
    const QByteArray s = senha.toUtf8();
    if (PKCS12_parse(p12.get(), s.constData(), &chave, &certificado, nullptr) != 1 || !certificado) {
        // Whatever the failed parse left in the two pointers is given an owner so that it is
        // freed; freeing null does nothing.
        Chave c(chave, &EVP_PKEY_free);
        Certificado x(certificado, &X509_free);
        d.erro = "senha do certificado incorreta";
        return d;
    }
    Chave c(chave, &EVP_PKEY_free);
    Certificado x(certificado, &X509_free);
    char nome[512] = {};
    // The buffer starts zeroed, so a subject without a common name gives an empty titular and not
    // an error.
    X509_NAME_get_text_by_NID(X509_get_subject_name(x.get()), NID_commonName, nome, sizeof nome - 1);
    d.titular = QString::fromUtf8(nome);
    // Expiry is only reported. An expired certificate still comes back with lido true.
    d.validade = DataAsn1(X509_get0_notAfter(x.get()));
    d.lido = true;
    return d;
}

QString ProtegerSenhaCertificado(const QString& senha)
{
    const QByteArray chave = ChaveInstalacao();
    if (chave.isEmpty())
        return {};
    // Twelve bytes is GCM's default IV length, so the cipher needs no call to set it.
    QByteArray iv(12, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), 12);
    const QByteArray texto = senha.toUtf8();
    // GCM output is as long as its input. An 8-byte password gives 8 bytes plus the 16-byte tag,
    // 24 in all, stored as 32 base64 characters.
    QByteArray cifrado(texto.size() + 16, '\0');
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0, fim = 0;
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(chave.constData()),
                           reinterpret_cast<const unsigned char*>(iv.constData())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cifrado.data()), &n,
                          reinterpret_cast<const unsigned char*>(texto.constData()),
                          static_cast<int>(texto.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cifrado.data()) + n, &fim) != 1)
        return {};
    // The tag exists only after EVP_EncryptFinal_ex, so it is fetched here and appended behind the
    // ciphertext, where AbrirSenhaCertificado looks for it.
    QByteArray tag(16, '\0');
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, 16, tag.data());
    cifrado.resize(n + fim);
    return QString(PrefixoSenhaProtegida) + "$" + QString::fromLatin1(iv.toBase64()) + "$" +
           QString::fromLatin1((cifrado + tag).toBase64());
}

QString AbrirSenhaCertificado(const QString& protegida)
{
    const QStringList partes = protegida.split('$');
    if (partes.size() != 3 || partes[0] != PrefixoSenhaProtegida)
        return {};
    // Where no key file exists yet this call makes one. A password encrypted on another
    // installation then fails the tag check and comes back empty.
    const QByteArray chave = ChaveInstalacao();
    const QByteArray iv = QByteArray::fromBase64(partes[1].toLatin1());
    const QByteArray tudo = QByteArray::fromBase64(partes[2].toLatin1());
    // Exactly 16 bytes is accepted: that is a tag alone, the form an empty password takes.
    if (chave.isEmpty() || iv.size() != 12 || tudo.size() < 16)
        return {};
    const QByteArray cifrado = tudo.left(tudo.size() - 16);
    QByteArray tag = tudo.right(16);
    QByteArray texto(cifrado.size() + 16, '\0');
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0, fim = 0;
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(chave.constData()),
                           reinterpret_cast<const unsigned char*>(iv.constData())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(texto.data()), &n,
                          reinterpret_cast<const unsigned char*>(cifrado.constData()),
                          static_cast<int>(cifrado.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(texto.data()) + n, &fim) != 1)
        return {};
    // Reached only once EVP_DecryptFinal_ex has accepted the tag; until then the decrypted bytes
    // are unverified and must not be used.
    texto.resize(n + fim);
    return QString::fromUtf8(texto);
}

QString GravarCertificadoEmpresa(const QString& empresa, const QString& arquivo, const QString& senha)
{
    const auto e = LerEmpresaFiscal(empresa);
    if (!e)
        return "a empresa [" + empresa + "] não foi encontrada";
    return GravarCertificadoCaminho(e->recno, arquivo, senha);
}

QString ArquivoCertificadoEmpresa(const QString& empresa)
{
    const auto e = LerEmpresaFiscal(empresa);
    if (!e)
        return {};
    const ConfigFiscal c = LerConfigFiscal(e->recno);
    // A stored path wins over stored bytes. With neither, as for a token certificate, the answer
    // is the empty path.
    if (!c.caminho.isEmpty() || c.arquivo.isEmpty())
        return c.caminho;
    // The PFX kept in the database, for the signers that read a file (the NFS-e, CT-e and MDF-e
    // screens): written beside this installation's key, readable by its owner alone; its own
    // password still guards it.
    const QString arquivo =
        UnidadeSistema + PastaSistema + "/certificado-" + QString::number(e->recno) + ".pfx";
    // Rewritten on each call, so a replaced certificate takes effect. Permissions are set again
    // after opening because those given to open apply only when the file is created.
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner) ||
        !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || f.write(c.arquivo) != c.arquivo.size())
        return {};
    return arquivo;
}

QString SenhaCertificadoEmpresa(const QString& empresa)
{
    const auto e = LerEmpresaFiscal(empresa);
    return e ? SenhaConfigFiscal(e->recno) : QString();
}
