#pragma once

#include <QByteArray>
#include <QString>

// The picture beside the sale: the product's own photo (stored, or a file path), else the
// picture of its subgroup, else of its group. Empty when none is set.
struct FiguraItemCaixa
{
    QByteArray imagem; // stored picture bytes
    QString arquivo;   // a picture file named by the product
    bool vazia() const { return imagem.isEmpty() && arquivo.trimmed().isEmpty(); }
};
FiguraItemCaixa FiguraDoItem(const QString& codigo, const QString& empresa);
