#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// The main window's own pictures, drawn in code: the background of an edition, the module
// logo at the top of the menu column, the maker's and the reseller's logos and the icons of
// the menu areas.

// The edition's colour for a module word ("Zefra" orange, "Pet" green, ...).
QColor CorModulo(const QString& palavra);
QImage DesenharFundoPrincipal(const QSize& tamanho, const QColor& cor);
QImage DesenharLogoModulo(const QString& titulo, const QColor& cor, int largura);
QImage DesenharLogoNivaro();
QImage DesenharLogoParceiro();
// The 32-pixel icon of a menu area; the number is its place in the module icon list.
QImage DesenharIconeArea(int numero, const QString& legenda);
// The background strip of the sub-menu and the module menu frames, by its name in the
// global store ("BaseAmarelo1", "BaseAzul0", ...): a rounded band of the colour, lighter
// for 0, deeper for 2. A null picture for a name that is none of them.
QImage DesenharBase(const QString& nome, const QSize& tamanho = {800, 84});
