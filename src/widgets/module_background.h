#pragma once

#include <QString>

class QLabel;

// Copies the logo and background pictures of a module screen from the picture store: the
// background by the module word, the logo from the second image, the target from the source.
// Any image may be null.
void AplicarFundoModulo(QLabel* logo, QLabel* segunda, QLabel* fundo, const QString& palavra, QLabel* alvo,
                        QLabel* origem);
