/*
 * A borderless frame that draws nothing itself, leaving its child widgets over whatever lies
 * behind.
 */
#include "platform/ui/frame_transparent.h"

TFrameTransparent::TFrameTransparent(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFrameShape(QFrame::NoFrame);
}

void TFrameTransparent::paintEvent(QPaintEvent*) {}
