#pragma once

#include <QString>

class QAbstractButton;

// Puts one of the program's own glyphs (widgets/glyphs.h) on a registry button, by the glyph's
// name ("gravar32", "siga", "clone" ...).
void PorGlifo(QAbstractButton* botao, const QString& nome);
