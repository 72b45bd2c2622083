#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The picture beside the sale. Empty when none is set (the screen keeps the one it shows).
struct FiguraItemCaixa
{
    QByteArray imagem; // stored picture bytes
    QString arquivo;   // a picture file named by the product
    // The draw fell on the program's own logo: the counter shows it, the cash desk keeps its
    // picture.
    bool logoDoPrograma = false;
    bool vazia() const { return imagem.isEmpty() && arquivo.trimmed().isEmpty(); }
};
// The product's own photo (stored, or a file path).
FiguraItemCaixa FiguraDoProduto(const QString& codigo, const QString& empresa);
// The picture stored for a product group (by its description); empty when it has none.
QByteArray FiguraDoGrupoDescrito(const QString& grupo);
// The picture of the product's subgroup, else of its group.
FiguraItemCaixa FiguraDoGrupo(const QString& codigo, const QString& empresa);

// A whole number from 0 to n - 1 (0 when n is 0); the screen draws from the clock-seeded
// generator, the tests from a fixed list.
using SorteioFigura = std::function<qint64(qint64 n)>;
qint64 SortearFigura(qint64 n);

// Does the shop keep pictures at all: a group or subgroup picture, or a product photo (stored
// or as a file path)? Without any, the screen shows its own background and never looks one up.
bool ExisteFotoProduto();

// What the cash desk shows for the current item, only when the shop keeps pictures
// (`existemFiguras`): with the machine's "mostrefotoproduto" the product's photo; else with
// "FiguraRandomica" the picture of a group drawn at random (a draw that is a multiple of 11
// above 1 keeps the screen's own picture); else a draw over the groups where 1 falls on the
// program's logo and anything else shows the item's group picture.
FiguraItemCaixa FiguraDoItemCaixa(const QString& codigo, const QString& empresa, bool existemFiguras,
                                  bool fotoProduto, bool figuraRandomica, qint64 maiorGrupo,
                                  const SorteioFigura& sorteio);
