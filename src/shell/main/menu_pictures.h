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
