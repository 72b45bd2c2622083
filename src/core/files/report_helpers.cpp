#include "core/files/report_helpers.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <stdexcept>

void ConverterJpg(const QString& arquivo, int qualidade)
{
    QImageReader leitor(arquivo);
    const QImage imagem = leitor.read();
    if (imagem.isNull())
        throw std::runtime_error(
            ("não foi possível ler a imagem " + arquivo + ": " + leitor.errorString()).toStdString());
    const QFileInfo info(arquivo);
    const QString destino = info.path() + "/" + info.completeBaseName() + ".jpg";
    if (!imagem.save(destino, "JPEG", qualidade == 0 ? 100 : qualidade))
        throw std::runtime_error(("não foi possível gravar a imagem " + destino).toStdString());
}
