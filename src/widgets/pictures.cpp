/*
 * Paints signs, buttons, gradients and logos into images at run time, with measures taken from the
 * requested size. Pictures with see-through surroundings start from Transparente; the others are
 * opaque and must cover the whole area themselves, because a new QImage holds undefined pixels.
 */
#include "widgets/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

QImage Transparente(int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_ARGB32_Premultiplied);
    // The constructor leaves the pixels undefined; this fill is what makes the picture
    // transparent.
    img.fill(Qt::transparent);
    return img;
}

QImage DesenharExclamacao(int lado)
{
    QImage img = Transparente(lado, lado);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangulo;
    triangulo.moveTo(lado / 2.0, 2);
    triangulo.lineTo(lado - 2, lado - 4);
    triangulo.lineTo(2, lado - 4);
    triangulo.closeSubpath();
    p.setPen(QPen(QColor(120, 80, 0), 2));
    p.setBrush(QColor(255, 200, 0));
    p.drawPath(triangulo);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRect(QRectF(lado * 0.45, lado * 0.3, lado * 0.1, lado * 0.35));
    p.drawEllipse(QPointF(lado / 2.0, lado * 0.77), lado * 0.06, lado * 0.06);
    return img;
}

QImage DesenharSemDireito(int lado)
{
    // The overlay is half the side asked for: 40 gives a 20 pixel picture, 80 gives 40.
    const int d = lado / 2;
    QImage img = Transparente(d, d);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is an eighth of the picture but at least 2: 20 pixels give 2.5. The circle is
    // inset by that much so that its line is not cut at the edge.
    const qreal w = std::max(2.0, d / 8.0);
    p.setPen(QPen(QColor(220, 0, 0), w));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QRectF(w, w, d - 2 * w, d - 2 * w));
    p.drawLine(QPointF(d * 0.25, d * 0.25), QPointF(d * 0.75, d * 0.75));
    return img;
}

QImage DesenharConfig(int lado)
{
    const int d = lado / 2;
    QImage img = Transparente(d, d);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(d / 2.0, d / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    // Eight teeth, 45 degrees apart, turn around the centre set by translate. They reach inwards
    // to 0.28 of the side, under the disc of radius 0.32, so no gap shows.
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-d * 0.07, -d * 0.48, d * 0.14, d * 0.2));
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), d * 0.32, d * 0.32);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), d * 0.13, d * 0.13);
    return img;
}

void DesenharLadrilho(QPainter& p, int lado, const QColor& cor, int estado)
{
    QLinearGradient g(0, 0, 0, lado);
    const QColor base = estado == 2 ? cor.lighter(130) : cor;
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(1, base.darker(120));
    p.setBrush(g);
    p.setPen(QPen(base.darker(160), 1));
    // The inset leaves room for the one-pixel border; the corner radius is a sixth of the side, 8
    // for a tile of 48.
    p.drawRoundedRect(QRectF(1.5, 1.5, lado - 3, lado - 3), lado / 6.0, lado / 6.0);
}

QImage DesenharBotaoIndefinido(int lado, const QColor& cor, int estado, const QString& legenda)
{
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DesenharLadrilho(p, lado, cor, estado);
    QFont f;
    f.setBold(true);
    f.setPixelSize(std::max(8, lado / 2));
    p.setFont(f);
    // Black text goes on light colours, white on the rest: CorLaranja has a lightness of about 141
    // and takes white.
    p.setPen(cor.lightness() > 150 ? Qt::black : Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, legenda.isEmpty() ? QStringLiteral("?") : legenda);
    return img;
}

QImage DesenharDegradee(const QColor& cor, int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, altura);
    g.setColorAt(0, cor);
    g.setColorAt(1, cor.lighter(190));
    p.fillRect(img.rect(), g);
    return img;
}

QImage DesenharFundoEscovado(int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    QRandomGenerator gerador(7); // the same picture on every run
    for (int y = 0; y < altura; ++y) {
        // One grey from 170 to 199 serves the whole row, which gives the horizontal streaks; the
        // blue channel reaches 203 at most.
        const int tom = 170 + int(gerador.bounded(30));
        const QRgb linha = qRgb(tom, tom, tom + 4 > 255 ? 255 : tom + 4);
        // The cast relies on RGB32 storing each pixel as one QRgb; another format would need other
        // code here.
        auto* px = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < largura; ++x)
            px[x] = linha;
    }
    return img;
}

QImage DesenharLogo(const QString& palavra, const QColor& cor, int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(cor);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, largura - 4, altura - 4), 10, 10);
    QFont f;
    f.setBold(true);
    // Half the height, so a height below 2 would give an invalid size of zero. A long word is not
    // shrunk to fit.
    f.setPixelSize(altura / 2);
    p.setFont(f);
    p.setPen(cor.lightness() > 150 ? Qt::black : Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, palavra);
    return img;
}
