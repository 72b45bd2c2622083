#pragma once

#include <QImage>
#include <QList>

class QListWidget;

// The pictures of the food-service screens: the built-in ones, drawn once, then those the
// shop keeps in its tables.
const QList<QImage>& FigurasAlimentosBase();
const QList<QImage>& FigurasGruposBase();
// The product pictures: the built-in ones, then those of table imgfastfood.
void MontaImagemFast(QList<QImage>& lista);
// The group pictures: the built-in ones, then those of table imggrupofastfood; a given view
// gets one item per picture captioned with its position, or, with names, one item per
// product group showing the group's picture.
void MontaImagemGrupoFast(QList<QImage>& lista, QListWidget* vista = nullptr, bool comNomes = false);
