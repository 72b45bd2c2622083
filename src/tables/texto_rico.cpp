/*
 * Fills a QTextDocument from a stored text and turns picture files into data addresses,
 * registering each picture under the very address the HTML uses for it.
 */
#include "tables/texto_rico.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

namespace {

// The document shows a picture from its own resources: each data address is decoded once.
void RegistrarEnderecos(QTextDocument& documento, const QString& html)
{
    // Captures the whole address, because that full text is the resource's key.
    static const QRegularExpression endereco(QStringLiteral("src=\"(data:image/[a-z]+;base64,[^\"]+)\""));
    for (auto i = endereco.globalMatch(html); i.hasNext();) {
        const QString url = i.next().captured(1);
        const QByteArray dados = QByteArray::fromBase64(url.mid(url.indexOf(',') + 1).toLatin1());
        QImage imagem;
        // Data that does not decode as a picture is skipped and the rest still loads.
        if (imagem.loadFromData(dados))
            documento.addResource(QTextDocument::ImageResource, QUrl(url), imagem);
    }
}

} // namespace

void CarregarTextoRico(QTextDocument& documento, const QString& texto)
{
    if (Qt::mightBeRichText(texto)) {
        // Registered before setHtml, so the pictures are already there when the document is laid
        // out.
        RegistrarEnderecos(documento, texto);
        documento.setHtml(texto);
    } else {
        documento.setPlainText(texto);
    }
    // Filling the document is not a user's edit.
    documento.setModified(false);
}

QString RegistrarImagemNoTexto(QTextDocument& documento, const QString& arquivo)
{
    QImage imagem;
    if (!imagem.load(arquivo))
        return {};
    QByteArray png;
    QBuffer saida(&png);
    saida.open(QIODevice::WriteOnly);
    // Written again as PNG whatever the file's format, to match the address's prefix.
    imagem.save(&saida, "PNG");
    const QString url = "data:image/png;base64," + QString::fromLatin1(png.toBase64());
    documento.addResource(QTextDocument::ImageResource, QUrl(url), imagem);
    return url;
}
