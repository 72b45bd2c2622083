#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <functional>

// Hands the keys pressed in the watched controls (and their gaining focus) to the screen; a key
// the screen takes goes no further.
class FiltroTeclasConta : public QObject
{
public:
    using Tecla = std::function<bool(QObject* controle, QKeyEvent* tecla)>;
    using Foco = std::function<void(QObject* controle)>;
    FiltroTeclasConta(QObject* pai, Tecla tecla, Foco foco = {})
        : QObject(pai), tecla_(std::move(tecla)), foco_(std::move(foco))
    {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress)
            return tecla_(objeto, static_cast<QKeyEvent*>(evento));
        if (evento->type() == QEvent::FocusIn && foco_)
            foco_(objeto);
        return false;
    }

private:
    Tecla tecla_;
    Foco foco_;
};
