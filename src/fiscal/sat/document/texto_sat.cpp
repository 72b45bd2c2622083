#include "fiscal/sat/document/texto_sat.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>

namespace cfe {

bool DeclaraUTF8(const QString& xml)
{
    const QString inicio = xml.left(50).toLower();
    const qsizetype p = inicio.indexOf(QStringLiteral("encoding"));
    return p >= 0 && inicio.indexOf(QStringLiteral("utf-8"), p) > p;
}

QString ComDeclaracaoUTF8(const QString& xml)
{
    if (DeclaraUTF8(xml))
        return xml;
    return kDeclaracaoUTF8 + RetirarDeclaracaoXml(xml);
}

void GravarArquivoSat(const QString& arquivo, const QByteArray& bytes, bool soDoDono)
{
    // From its creation when asked: a device or a pipe named as the file keeps its modes.
    const QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile f(arquivo);
    const bool aberto = soDoDono ? f.open(QIODevice::WriteOnly | QIODevice::Truncate, soDono)
                                 : f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!aberto)
        throw EZEDiException(
            QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo, f.errorString()));
    if (soDoDono && QFileInfo(arquivo).isFile() && !QFileInfo(arquivo).isSymLink())
        f.setPermissions(soDono);
    // The bytes wait in the file's buffer: a full disk is only told when they are flushed, and a
    // copy of a signed document that never reached the disk is no copy.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw EZEDiException(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
}

void GravarTextoXml(const QString& arquivo, const QString& texto)
{
    if (arquivo.isEmpty() || (QFile::exists(arquivo) && texto.isEmpty()))
        return;
    GravarArquivoSat(arquivo, texto.toUtf8());
}

void AnexarLinhaLog(const QString& arquivo, const QString& linha)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write((QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) +
             QStringLiteral(" - ") + linha + QStringLiteral("\r\n"))
                .toUtf8());
}

namespace {

// The value of a Base64 letter, -1 for any other character.
constexpr std::array<signed char, 128> kLetrasBase64 = [] {
    std::array<signed char, 128> v{};
    v.fill(-1);
    const char* letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        v[size_t(letras[i])] = static_cast<signed char>(i);
    return v;
}();

// A text of whole groups of four Base64 letters, the last group ending in one or two "=" or none:
// what every strict decoding takes, decoded here. False for any other text, left to Qt's decoding.
bool base64Simples(QStringView t, QByteArray& bytes)
{
    const qsizetype n = t.size();
    if (n == 0 || n % 4 != 0)
        return false;
    const qsizetype iguais = t.at(n - 1) != u'=' ? 0 : t.at(n - 2) != u'=' ? 1 : 2;
    QByteArray saida(n / 4 * 3, Qt::Uninitialized);
    char* d = saida.data();
    const char16_t* c = t.utf16();
    const auto grupo = [&](char16_t x0, char16_t x1, char16_t x2, char16_t x3) {
        if ((x0 | x1 | x2 | x3) >= 128)
            return false;
        const int a = kLetrasBase64[x0], b = kLetrasBase64[x1], e = kLetrasBase64[x2], f = kLetrasBase64[x3];
        if ((a | b | e | f) < 0)
            return false;
        const uint v = uint(a) << 18 | uint(b) << 12 | uint(e) << 6 | uint(f);
        *d++ = char(v >> 16);
        *d++ = char(v >> 8);
        *d++ = char(v);
        return true;
    };
    for (qsizetype i = 0; i + 4 < n; i += 4)
        if (!grupo(c[i], c[i + 1], c[i + 2], c[i + 3]))
            return false;
    // The last group, its padding read as zero bits ("A" is the letter of zero).
    if (!grupo(c[n - 4], c[n - 3], iguais == 2 ? u'A' : c[n - 2], iguais >= 1 ? u'A' : c[n - 1]))
        return false;
    saida.truncate(saida.size() - iguais);
    bytes = std::move(saida);
    return true;
}

} // namespace

QByteArray Base64Estrito(const QString& campo, bool& ok)
{
    const QStringView texto = QStringView(campo).trimmed();
    QByteArray bytes;
    if (base64Simples(texto, bytes)) {
        ok = true;
        return bytes;
    }
    const auto r = QByteArray::fromBase64Encoding(texto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    ok = bool(r);
    return r.decoded;
}

QString TextoDosBytes(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    return QString::fromLatin1(bytes);
}

} // namespace cfe
