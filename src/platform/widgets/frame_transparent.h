#pragma once

#include <QFrame>

// The frame the module menu frames and the sub-menu frame descend from: it paints nothing of
// its own, so whatever lies beneath shows through around its controls.
class TFrameTransparent : public QFrame
{
    Q_OBJECT
public:
    explicit TFrameTransparent(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
