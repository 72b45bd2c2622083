#include "fiscal/sat/document/texto_sat.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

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
    f.write((QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) + QStringLiteral(" - ") +
             linha + QStringLiteral("\r\n"))
                .toUtf8());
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
