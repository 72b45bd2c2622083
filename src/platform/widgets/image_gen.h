#pragma once

#include <QImage>
#include <QWidget>

// The picture button nearly every toolbar and panel is built of: a normal picture, a hover
// picture and an overlay laid over the normal picture while the button is disabled (a sign
// that the user lacks the right, for instance). Clicks come through clicked().
class TImageGen : public QWidget
{
    Q_OBJECT
public:
    enum class TPicture3Pos { TopLeft, TopRight, BottomLeft, BottomRight };

    explicit TImageGen(QWidget* parent = nullptr);

    const QImage& Picture1() const { return picture1_; }
    const QImage& Picture2() const { return picture2_; }
    const QImage& Picture3() const { return picture3_; }
    const QImage& PngAlta() const { return pngAlta_; }
    const QImage& PngBaixa() const { return pngBaixa_; }
    // Any picture the image readers know is accepted (not only PNG data).
    void setPicture1(const QImage& picture);
    void setPicture2(const QImage& picture);
    void setPicture3(const QImage& picture);
    void setPngAlta(const QImage& picture) { pngAlta_ = picture; }
    void setPngBaixa(const QImage& picture) { pngBaixa_ = picture; }

    TPicture3Pos Picture3Pos = TPicture3Pos::BottomRight;

    // The picture currently drawn: Picture1, Picture2 while hovered, or Picture1 with the
    // overlay while disabled.
    const QImage& shown() const { return shown_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showNormal();
    void showDisabled();

    QImage picture1_;
    QImage picture2_;
    QImage picture3_;
    QImage pngAlta_;
    QImage pngBaixa_;
    QImage shown_;
    bool pressed_ = false;
};
