/*
 * Turns an image or a chosen file into the JPEG bytes to store, with an empty array as the sign of
 * failure.
 */
#include "registries/cliente_fotos.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

QByteArray JpegDeImagem(const QImage& imagem)
{
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    // A failed save also returns empty, so bytes already written to the buffer are not handed on.
    if (imagem.isNull() || !imagem.save(&buffer, "JPG", 100))
        return {};
    return dados;
}

QByteArray FotoDeArquivo(const QString& arquivo, QString* erro)
{
    const auto falha = [erro](const QString& motivo) {
        if (erro)
            *erro = motivo;
        return QByteArray();
    };
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return falha("não foi possível abrir o arquivo [" + arquivo + "]");
    const QByteArray dados = f.readAll();
    if (arquivo.toUpper().contains(".BMP")) {
        // Whatever the file holds, a picture read from it is stored as JPEG.
        QImage imagem;
        if (!imagem.loadFromData(dados))
            return falha("o arquivo [" + arquivo + "] não é uma imagem que eu consiga ler");
        return JpegDeImagem(imagem);
    }
    // The decoding is only a test: the decoded picture is dropped and the file's own bytes are
    // returned, which avoids the loss of a second JPEG compression.
    QBuffer buffer;
    buffer.setData(dados);
    QImageReader leitor(&buffer, "jpeg");
    if (!leitor.canRead() || leitor.read().isNull())
        return falha("o arquivo [" + arquivo + "] não é uma imagem JPEG");
    return dados;
}
