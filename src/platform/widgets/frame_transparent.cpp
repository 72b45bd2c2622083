/*
 * Turns off the background and overrides painting with an empty body, so QFrame draws nothing
 * either.
 */
#include "platform/widgets/frame_transparent.h"

#include <QPaintEvent>

TFrameTransparent::TFrameTransparent(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFrameShape(QFrame::NoFrame);
}

void TFrameTransparent::paintEvent(QPaintEvent*) {}
