#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// The pictures of the customer registry (photo, signature, an animal's photo), kept as JPEG data
// in blob columns.

// A picture as JPEG data of quality 100.
QByteArray JpegDeImagem(const QImage& imagem);

// A chosen file as the JPEG data to store. A name holding ".BMP" (in upper case, anywhere) is a
// bitmap and is converted; any other is read as a JPEG and stored as it is. Empty, with the
// reason in `erro`, when the file cannot be read as a picture: nothing is stored then.
QByteArray FotoDeArquivo(const QString& arquivo, QString* erro = nullptr);
