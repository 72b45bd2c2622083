#include "core/text/password_transform.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {
// Password transform: each overlapping pair of digits n (0..99) becomes the character
// n + PrimeiroDeslocamento, moved on by SegundoDeslocamento when it would fall below
// LimiteSenha; so 0..5 give "§".."¬" and 6..99 give "!".."~", all printable.
constexpr int PrimeiroDeslocamento = 27;
constexpr int LimiteSenha = 33;
constexpr int SegundoDeslocamento = 140;

// Settings scrambling: code * Fator + Deslocamento fits three digits (255 * 3 + 57 = 822).
constexpr int Fator = 3;
constexpr int Deslocamento = 57;
// A text with characters beyond Latin-1 cannot take one group per character: it is written
// as this group, which the classic form never gives, followed by one group per UTF-8 byte.
const QString MarcaUtf8 = "999";

bool SomenteLatin1(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() <= 255; });
}

constexpr int IteracoesHash = 120000;
constexpr int TamanhoSal = 16;
constexpr int TamanhoHash = 32;
const QString PrefixoHash = "pbkdf2-sha256";

int CodigoCaractere(QChar c)
{
    return c.unicode() > 255 ? '?' : c.unicode();
}

QByteArray Pbkdf2(const QString& senha, const QByteArray& sal, int iteracoes)
{
    const QByteArray bytes = senha.toUtf8();
    QByteArray saida(TamanhoHash, '\0');
    if (PKCS5_PBKDF2_HMAC(bytes.constData(), int(bytes.size()),
                          reinterpret_cast<const unsigned char*>(sal.constData()), int(sal.size()), iteracoes,
                          EVP_sha256(), int(saida.size()),
                          reinterpret_cast<unsigned char*>(saida.data())) != 1)
        return {};
    return saida;
}
} // namespace

QString CodificarSenha(const QString& senha, int tamanho)
{
    QString digitos;
    for (const QChar c : senha)
        digitos += QString::number(CodigoCaractere(c));
    QString resultado;
    for (int p = 0; p < digitos.size(); ++p) {
        const int n = digitos.mid(p, 2).toInt();
        int codigo = n + PrimeiroDeslocamento;
        if (codigo < LimiteSenha)
            codigo += SegundoDeslocamento;
        QChar c(codigo);
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
        resultado += c;
    }
    return resultado.left(std::max(tamanho, 0));
}

QString EmbaralharTextoIni(const QString& texto)
{
    const auto grupo = [](int codigo) {
        return QString::number(codigo * Fator + Deslocamento).rightJustified(3, '0');
    };
    QString resultado;
    if (SomenteLatin1(texto)) {
        for (const QChar c : texto)
            resultado += grupo(c.unicode());
        return resultado;
    }
    resultado = MarcaUtf8;
    for (const char byte : texto.toUtf8())
        resultado += grupo(static_cast<unsigned char>(byte));
    return resultado;
}

QString DesembaralharTextoIni(const QString& digitos)
{
    const bool utf8 = digitos.startsWith(MarcaUtf8);
    QByteArray codigos;
    for (int p = utf8 ? 3 : 0; p < digitos.size(); p += 3) {
        bool ok = false;
        int valor = digitos.mid(p, 3).trimmed().toInt(&ok);
        if (!ok)
            valor = 0;
        codigos += char(std::clamp((valor - Deslocamento) / Fator, 0, 255));
    }
    return utf8 ? QString::fromUtf8(codigos) : QString::fromLatin1(codigos);
}

QString GerarHashSenha(const QString& senha)
{
    QByteArray sal(TamanhoSal, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), int(sal.size())) != 1)
        return {};
    const QByteArray hash = Pbkdf2(senha, sal, IteracoesHash);
    if (hash.isEmpty())
        return {};
    return QStringList{PrefixoHash, QString::number(IteracoesHash), QString::fromLatin1(sal.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join('$');
}

bool SenhaEmHash(const QString& armazenada)
{
    return armazenada.startsWith(PrefixoHash + "$");
}

bool SenhaConfere(const QString& digitada, const QString& armazenada)
{
    if (armazenada.trimmed().isEmpty())
        return false;
    if (!SenhaEmHash(armazenada))
        return armazenada.trimmed() == CodificarSenha(digitada.trimmed(), 20).trimmed();
    const QStringList partes = armazenada.trimmed().split('$');
    if (partes.size() != 4)
        return false;
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    if (!ok || iteracoes < 1)
        return false;
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(partes[3].toLatin1());
    const QByteArray obtido = Pbkdf2(digitada, sal, iteracoes);
    return !esperado.isEmpty() && obtido.size() == esperado.size() &&
           CRYPTO_memcmp(obtido.constData(), esperado.constData(), size_t(obtido.size())) == 0;
}
