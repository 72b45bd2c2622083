/*
 * Drives a TImageGen with events sent straight to it, never showing it on screen, and reads single
 * pixels of shown() to tell which picture it draws. Each picture is a plain square, so one pixel's
 * colour names it.
 */
#include "platform/widgets/image_gen.h"

#include <QApplication>
#include <QColor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {
QImage Cheia(int lado, const QColor& cor)
{
    // This format has no alpha channel, so any transparency in the overlay has to come from a
    // colour.
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(cor);
    return img;
}

void Entrar(QWidget* w)
{
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &e);
}

void Sair(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}
} // namespace

TEST(TImageGen, HoverShowsTheSecondPictureOnlyWhileEnabled)
{
    TImageGen botao;
    EXPECT_EQ(botao.size(), QSize(105, 105));
    botao.setPicture1(Cheia(20, Qt::red));
    botao.setPicture2(Cheia(20, Qt::green));
    Entrar(&botao);
    EXPECT_EQ(botao.shown().pixelColor(5, 5), QColor(Qt::green));
    Sair(&botao);
    EXPECT_EQ(botao.shown().pixelColor(5, 5), QColor(Qt::red));
    // The pointer has already left, so the next entry tests a disabled button from its resting
    // picture.
    botao.setEnabled(false);
    Entrar(&botao);
    EXPECT_EQ(botao.shown().pixelColor(5, 5), QColor(Qt::red));
}

TEST(TImageGen, DisabledButtonDrawsTheOverlayAtItsCorner)
{
    TImageGen botao;
    botao.setPicture1(Cheia(20, Qt::white));
    botao.setEnabled(false);
    EXPECT_EQ(botao.shown().pixelColor(19, 19), QColor(Qt::white)) << "without an overlay nothing changes";

    QImage sinal = Cheia(6, Qt::blue);
    // The 6-pixel overlay sits at the bottom right of the 20-pixel picture, covering 14 to 19 both
    // ways, so its pixel (0, 5) falls on (14, 19).
    sinal.setPixelColor(0, 5, Qt::black); // the corner colour is the transparent one
    botao.setPicture3(sinal);
    EXPECT_EQ(botao.shown().pixelColor(19, 19), QColor(Qt::blue));
    EXPECT_EQ(botao.shown().pixelColor(14, 19), QColor(Qt::white)) << "transparent corner pixel";
    EXPECT_EQ(botao.shown().pixelColor(0, 0), QColor(Qt::white));

    botao.Picture3Pos = TImageGen::TPicture3Pos::TopLeft;
    // The button is already disabled, and Qt ignores a repeated setEnabled(false); enabling it
    // first makes the next call a real change.
    botao.setEnabled(true);
    botao.setEnabled(false);
    // At the top left the overlay covers 0 to 5, so (1, 1) is blue.
    EXPECT_EQ(botao.shown().pixelColor(1, 1), QColor(Qt::blue));
    botao.setEnabled(true);
    EXPECT_EQ(botao.shown().pixelColor(1, 1), QColor(Qt::white));
}

TEST(TImageGen, ClickComesOnlyWhenEnabled)
{
    TImageGen botao;
    int cliques = 0;
    QObject::connect(&botao, &TImageGen::clicked, [&] { ++cliques; });
    auto clicar = [&] {
        // Press and release fall on the same point inside the button, which makes one whole click.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&botao, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&botao, &release);
    };
    clicar();
    botao.setEnabled(false);
    clicar();
    // The count stays at 1 because the second click met a disabled button.
    EXPECT_EQ(cliques, 1);
}
