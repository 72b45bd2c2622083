#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The program's own pictures, drawn in code: notice signs, the overlays of refused buttons,
// the placeholder buttons and the edition gradients.

// The colours the editions' themes, backgrounds and logos share.
inline const QColor CorMarinho{0, 0, 128};
inline const QColor CorAzulForte{0, 0, 160};
inline const QColor CorBordo{128, 0, 0};
inline const QColor CorRoxo{128, 0, 128};
inline const QColor CorCinza{128, 128, 128};
inline const QColor CorGrafite{87, 87, 87};
inline const QColor CorLaranja{255, 141, 28};
inline const QColor CorVermelhoEscuro{193, 0, 0};
inline const QColor CorMusgo{179, 179, 0};
inline const QColor CorCaramelo{159, 80, 0};
inline const QColor CorPetroleo{0, 128, 128};

// A fully transparent picture to draw on, in the format painting is fastest on.
QImage Transparente(int largura, int altura);
QImage DesenharExclamacao(int lado);
// The overlay of a button the user has no right to (a barred circle) or that an option
// switches off (a gear-like sign); lado 40 or 80.
QImage DesenharSemDireito(int lado);
QImage DesenharConfig(int lado);
// The rounded, shaded tile of the program's buttons, drawn over the whole painter's square of
// side `lado`: a gradient of the colour (lighter for the hover state 2) with a darker border.
class QPainter;
void DesenharLadrilho(QPainter& p, int lado, const QColor& cor, int estado = 1);
// A two-state placeholder button of a colour: estado 1 normal, 2 hover.
QImage DesenharBotaoIndefinido(int lado, const QColor& cor, int estado, const QString& legenda = {});
// A vertical gradient from the colour to a light shade of it, for screen backgrounds.
QImage DesenharDegradee(const QColor& cor, int largura = 800, int altura = 600);
// A brushed grey metal background.
QImage DesenharFundoEscovado(int largura = 800, int altura = 600);
// A simple logo: the word on a rounded block of the colour.
QImage DesenharLogo(const QString& palavra, const QColor& cor, int largura = 160, int altura = 64);
