#pragma once

// The golden files of the SAT tests and a temporary folder per case.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

inline QString LerGoldenSat(const char* nome)
{
    QFile f(QStringLiteral(SAT_TEST_DIR "/golden/") + QString::fromLatin1(nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

inline QByteArray LerArquivoSat(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
