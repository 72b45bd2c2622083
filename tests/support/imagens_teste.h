#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// A picture of one colour encoded as a file of that format ("PNG", "JPEG") would hold it: what
// the tests store in picture columns or write as picture files.
inline QByteArray ImagemCodificada(QSize tamanho, const QColor& cor, const char* formato = "PNG")
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, formato);
    return bytes;
}
