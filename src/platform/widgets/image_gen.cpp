/*
 * Keeps one image, shown_, for paintEvent to draw, and swaps it as the button's state changes.
 * Enabling the button or leaving it restores the plain picture, entering puts in the hover
 * picture, and disabling composes the overlay onto a copy. Press and release are paired through
 * pressed_, so clicked() needs both on the button.
 */
#include "platform/widgets/image_gen.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TImageGen::TImageGen(QWidget* parent) : QWidget(parent)
{
    resize(105, 105);
    setCursor(Qt::PointingHandCursor);
}

void TImageGen::setPicture1(const QImage& picture)
{
    picture1_ = picture;
    // A new normal picture shows at once; a disabled button keeps its overlay.
    if (isEnabled())
        showNormal();
    else
        showDisabled();
}

void TImageGen::setPicture2(const QImage& picture)
{
    // Seen from the next enterEvent on; a button already hovered keeps its current image.
    picture2_ = picture;
}

void TImageGen::setPicture3(const QImage& picture)
{
    picture3_ = picture;
    if (!isEnabled())
        showDisabled();
}

void TImageGen::showNormal()
{
    shown_ = picture1_;
    update();
}

void TImageGen::showDisabled()
{
    shown_ = picture1_;
    if (!picture3_.isNull() && !shown_.isNull()) {
        // The conversion gives QPainter a format it can draw on, and painting detaches shown_ from
        // picture1_, so showNormal() later finds the plain picture untouched.
        shown_ = shown_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // For a 105x105 picture and a 32x32 overlay, BottomRight gives x = y = 73 and TopLeft
        // leaves both at 0.
        int x = 0;
        int y = 0;
        if (Picture3Pos == TPicture3Pos::TopRight || Picture3Pos == TPicture3Pos::BottomRight)
            x = shown_.width() - picture3_.width();
        if (Picture3Pos == TPicture3Pos::BottomLeft || Picture3Pos == TPicture3Pos::BottomRight)
            y = shown_.height() - picture3_.height();
        // The overlay's corner colour is its transparent colour, as bitmaps without alpha
        // have no other way to say which pixels to leave out.
        QImage overlay = picture3_.convertToFormat(QImage::Format_ARGB32);
        if (!overlay.hasAlphaChannel() || picture3_.format() == QImage::Format_RGB32) {
            // The key is the bottom-left pixel; every pixel equal to it is cleared, even inside
            // the drawing.
            const QRgb chave = overlay.pixel(0, overlay.height() - 1);
            for (int j = 0; j < overlay.height(); ++j)
                for (int i = 0; i < overlay.width(); ++i)
                    if (overlay.pixel(i, j) == chave)
                        overlay.setPixel(i, j, qRgba(0, 0, 0, 0));
        }
        QPainter p(&shown_);
        p.drawImage(x, y, overlay);
    }
    update();
}

void TImageGen::paintEvent(QPaintEvent*)
{
    if (shown_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 200x100 picture in a 105x105 button becomes 105x52 and starts at y = 26.
    const QSize tamanho = shown_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect alvo(QPoint((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2), tamanho);
    p.drawImage(alvo, shown_);
}

void TImageGen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            showNormal();
        else
            showDisabled();
    }
    QWidget::changeEvent(event);
}

void TImageGen::enterEvent(QEnterEvent* event)
{
    if (isEnabled()) {
        shown_ = picture2_.isNull() ? picture1_ : picture2_;
        update();
    }
    QWidget::enterEvent(event);
}

void TImageGen::leaveEvent(QEvent* event)
{
    if (isEnabled())
        showNormal();
    QWidget::leaveEvent(event);
}

void TImageGen::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void TImageGen::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release here even when the pointer has left the button, so the rect() test lets
    // the user drag away to cancel.
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    if (click && isEnabled())
        emit clicked();
}
