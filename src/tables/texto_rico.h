#pragma once

#include <QString>

class QTextDocument;

// The rich texts of the lookup tables are kept as HTML in the row's memo column; the pictures
// put into them travel inside that HTML (as data addresses), so the row holds the whole text.

// Loads a memo into the document: HTML as rich text (its pictures registered so they show),
// anything else as plain text.
void CarregarTextoRico(QTextDocument& documento, const QString& texto);

// The picture address of an image file's bytes ("data:image/png;base64,..."), registered in the
// document; empty when the file is not a picture.
QString RegistrarImagemNoTexto(QTextDocument& documento, const QString& arquivo);
