/*
 * Adds texts and the logo to a report band with named fields, leaving every setting not given here
 * at the report model's default.
 */
#include "receipts/folha_nota.h"

void TextoFolha(report::Band& banda, const QString& nome, const QRectF& rect, const QString& texto,
                const QFont& fonte, int alinhamento)
{
    banda.add({.name = nome, .rect = rect, .text = texto, .font = fonte, .alignment = alinhamento});
}

void LogoFolha(report::Band& banda, const QImage& imagem, const QRectF& rect)
{
    // Returning early leaves the band without any picture element.
    if (imagem.isNull())
        return;
    banda.add({.kind = report::ElementKind::Picture,
               .name = "Imagem",
               .rect = rect,
               .picture = imagem,
               .pictureAspect = Qt::IgnoreAspectRatio});
}
