/*
 * Hides a password in memory by XOR with a repeating key, and encrypts passwords for settings
 * files with AES-256-GCM. Writing and reading a settings password both take their 32-byte key from
 * derivar, which stretches the caller's key text or, when that is blank, uses the installation's
 * key file. The path of that file is shared by all threads under a mutex and must be set before
 * the first password that depends on it.
 */
#include "fiscal/dfe/senha_protegida.h"

#include "fiscal/dfe/servicos_dfe.h"

#include <QDir>
#include <QFile>
#include <QTime>
#include <mutex>
#include <openssl/evp.h>
#include <openssl/rand.h>

QByteArray Embaralhar(const QByteArray& dados, const QByteArray& chave)
{
    // An empty key would make the modulo below divide by zero.
    if (chave.isEmpty())
        return dados;
    QByteArray r = dados;
    // The key repeats over the data: with a 9-byte key, byte 9 meets key byte 0 again. Applying
    // the same key twice restores the data.
    for (qsizetype i = 0; i < r.size(); ++i)
        r[i] = char(r[i] ^ chave[i % chave.size()]);
    return r;
}

void SenhaProtegida::definir(const QString& senha)
{
    // At 14:05:09.007 the key is "140509007".
    chave_ = QTime::currentTime().toString(QStringLiteral("hhmmsszzz")).toLatin1();
    dados_ = Embaralhar(senha.toUtf8(), chave_);
}

QString SenhaProtegida::texto() const
{
    return QString::fromUtf8(Embaralhar(dados_, chave_));
}

namespace {

std::mutex travaChave;
QString arquivoChave;

QByteArray chaveInstalacao()
{
    // Held while the file is read or created, so two threads at first use cannot generate
    // different keys.
    std::lock_guard l(travaChave);
    const QString caminho =
        arquivoChave.isEmpty()
            ? QDir(ServicosDFeInstalados().PastaPrograma()).filePath(QStringLiteral(".zefra-chave-dfe"))
            : arquivoChave;
    QFile f(caminho);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray k = f.readAll();
        // A file of any other length counts as having no key and is replaced below.
        if (k.size() == 32)
            return k;
        f.close();
    }
    QByteArray k(32, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(k.data()), 32);
    // Created owner-only; one left there with a wider mode is narrowed before the key goes in.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate,
               QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.write(k);
    }
    return k;
}

QByteArray derivar(const QString& chave)
{
    // Blanks only count as no key, but other key text is used untrimmed, so "a" and "a " derive
    // different keys.
    if (chave.trimmed().isEmpty())
        return chaveInstalacao();
    unsigned char k[32];
    static const unsigned char sal[] = "zefra-dfe-senha-ini";
    const QByteArray c = chave.toUtf8();
    // Changing the salt or the 10000 rounds would make stored passwords unreadable. The -1 leaves
    // out the literal's final NUL.
    PKCS5_PBKDF2_HMAC(c.constData(), int(c.size()), sal, sizeof sal - 1, 10000, EVP_sha256(), 32, k);
    return QByteArray(reinterpret_cast<const char*>(k), 32);
}

const QString kMarca = QStringLiteral("enc:");

} // namespace

void DefinirArquivoChaveInstalacao(const QString& caminho)
{
    std::lock_guard l(travaChave);
    arquivoChave = caminho;
}

QString ProtegerSenhaIni(const QString& senha, const QString& chave)
{
    if (senha.isEmpty())
        return {};
    const QByteArray k = derivar(chave);
    unsigned char iv[12];
    // GCM needs a fresh IV for each encryption under one key, so equal passwords give different
    // texts.
    RAND_bytes(iv, sizeof iv);
    const QByteArray texto = senha.toUtf8();
    QByteArray cifrado(texto.size(), '\0');
    unsigned char tag[16];
    int n = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(k.constData()),
                       iv);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cifrado.data()), &n,
                      reinterpret_cast<const unsigned char*>(texto.constData()), int(texto.size()));
    // GCM adds no padding; this call completes the tag, which can be fetched only afterwards.
    EVP_EncryptFinal_ex(ctx, nullptr, &n);
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, tag);
    EVP_CIPHER_CTX_free(ctx);
    // IV, ciphertext, tag: an 8-byte password gives 12 + 8 + 16 = 36 bytes, or 48 Base64
    // characters after the marker.
    const QByteArray tudo = QByteArray(reinterpret_cast<const char*>(iv), 12) + cifrado +
                            QByteArray(reinterpret_cast<const char*>(tag), 16);
    return kMarca + QString::fromLatin1(tudo.toBase64());
}

QString LerSenhaIni(const QString& gravada, const QString& chave, const QString& chaveFormaAntiga)
{
    if (gravada.isEmpty())
        return {};
    if (!gravada.startsWith(kMarca))
        return QString::fromUtf8(
            Embaralhar(QByteArray::fromBase64(gravada.toLatin1()), chaveFormaAntiga.toUtf8()));
    const QByteArray tudo = QByteArray::fromBase64(gravada.mid(kMarca.size()).toLatin1());
    // 28 is the 12-byte IV plus the 16-byte tag.
    if (tudo.size() < 28)
        return {};
    const QByteArray k = derivar(chave);
    const QByteArray cifrado = tudo.mid(12, tudo.size() - 28);
    QByteArray tag = tudo.right(16);
    QByteArray texto(cifrado.size(), '\0');
    int n = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(k.constData()),
                       reinterpret_cast<const unsigned char*>(tudo.constData()));
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(texto.data()), &n,
                      reinterpret_cast<const unsigned char*>(cifrado.constData()), int(cifrado.size()));
    // The stored tag must be set before the final call, which compares it.
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, tag.data());
    const int ok = EVP_DecryptFinal_ex(ctx, nullptr, &n);
    EVP_CIPHER_CTX_free(ctx);
    // A wrong key gives no password rather than garbage.
    return ok > 0 ? QString::fromUtf8(texto) : QString();
}
