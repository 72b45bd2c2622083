#pragma once

#include <QObject>

// Number boxes take the comma as decimal separator: a "." typed on the numeric keypad or the
// main keyboard becomes ",", so that "12.5" is not read as 125. Installed as an event filter on
// the box.
class VirgulaDecimal : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
