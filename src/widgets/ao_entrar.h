#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>

// Runs an action whenever one of the given controls is entered, by the mouse or the keyboard
// alike (its focus-in). Owned by `dono`; the event goes on to the control as usual.
class AoEntrar : public QObject
{
public:
    AoEntrar(QObject* dono, std::function<void()> acao, std::initializer_list<QWidget*> controles)
        : QObject(dono), acao_(std::move(acao))
    {
        for (QWidget* c : controles)
            c->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn)
            acao_();
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> acao_;
};
