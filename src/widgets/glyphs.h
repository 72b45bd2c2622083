#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The program's own button glyphs and pictures, drawn in code: a shaded tile of a colour of
// its own with a small white symbol (an arrow, a check, a clock, a printer, ...) or, for
// names without a symbol, the name's initials.

// The side of a glyph from the digits that end its name ("relogio19", "excluir22",
// "play48", "config80"); 32 by default.
int LadoGlifo(const QString& nome);
// The glyph of a name (a file name with or without ".bmp", any case); `lado` 0 takes the
// side from the name.
QImage DesenharGlifo(const QString& nome, int lado = 0);
// Whether a glyph draws a symbol of its own (the others show the name's initials).
bool GlifoTemSimbolo(const QString& nome);
// One of the built-in photographs (a seascape with a dolphin), numbered from 1.
QImage DesenharFotografia(int numero);
// A picture per word (the built-in food and group pictures of the food-service screens).
QList<QImage> DesenharFigurasBase(const QStringList& palavras, int lado = 64);
// The picture laid on a white ground: bitmap files keep no transparency.
QImage SobreBranco(const QImage& imagem);
