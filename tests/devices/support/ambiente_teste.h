#pragma once

#include "devices/ambiente_dispositivos.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each case sees a machine of its own: a program folder, a device folder and a sysfs tree in
// a temporary folder, so nothing of the host's ports, USB devices or settings leaks in.
class AmbienteDispositivosTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        anterior_ = AmbienteDispositivosAtual();
        ASSERT_TRUE(pasta_.isValid());
        for (const char* sub : {"programa", "dev", "sys"})
            QDir(pasta_.path()).mkpath(QLatin1String(sub));
        AmbienteDispositivosAtual() = {caminho("programa"), caminho("dev"), caminho("sys")};
    }
    void TearDown() override { AmbienteDispositivosAtual() = anterior_; }

    QString caminho(const QString& relativo) const { return QDir(pasta_.path()).filePath(relativo); }
    QString escrever(const QString& relativo, const QByteArray& conteudo) const
    {
        const QString arquivo = caminho(relativo);
        QDir().mkpath(QFileInfo(arquivo).path());
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return arquivo;
    }
    // The system's name ("COM7") of a device, written to the program folder's port names. The
    // name reaches the device through a link of this case's own: the serial library locks a port
    // by its path, and a pseudo-terminal's number is soon another process's.
    QString nomearPorta(int numero, const QString& dispositivo)
    {
        const QString link = caminho(QStringLiteral("dev/porta%1").arg(numero));
        QFile::remove(link);
        QFile::link(dispositivo, link);
        portas_ += QStringLiteral("COM%1=%2\n").arg(numero).arg(link);
        escrever(QStringLiteral("programa/portas.ini"), "[Portas]\n" + portas_.toUtf8());
        return QStringLiteral("COM%1").arg(numero);
    }
    static QByteArray lerArquivo(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir pasta_;
    AmbienteDispositivos anterior_;
    QString portas_;
};

// Bytes written as the hardware sheets write them: hexadecimal pairs, and text between single
// quotes ("1D 6B 49 03 'ABC'").
inline QByteArray Hex(const char* texto)
{
    QByteArray saida;
    const QByteArray t(texto);
    for (qsizetype i = 0; i < t.size();) {
        if (t[i] == ' ') {
            ++i;
        } else if (t[i] == '\'') {
            const qsizetype fim = t.indexOf('\'', i + 1);
            saida += t.mid(i + 1, fim - i - 1);
            i = fim + 1;
        } else {
            saida += char(t.mid(i, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return saida;
}
