#pragma once

#include <QObject>
#include <QPointer>
#include <cstddef>
#include <functional>

// A control of a window as the routines below the windows name it: they hand it to the message,
// notice and dialog services (a control to focus or bring forward after a box, the owner of a
// box) and never look inside, so they need no widget module. It follows the control's life: a
// control closed while a box was open is simply skipped afterwards.
class ControlRef
{
public:
    ControlRef() = default;
    ControlRef(std::nullptr_t) {}
    ControlRef(QObject* control) : control_(control) {}

    QObject* object() const { return control_.data(); }
    explicit operator bool() const { return !control_.isNull(); }
    bool operator==(const ControlRef& other) const { return object() == other.object(); }
    bool operator==(const QObject* other) const { return object() == other; }

private:
    QPointer<QObject> control_;
};

// What only the window layer can do with a control: focus it and bring it forward. The
// application object installs the real actions; without windows they do nothing.
struct ControlActions
{
    // Focuses the control when it can take the focus (a hidden or disabled one is skipped).
    std::function<void(QObject* control)> focus;
    std::function<void(QObject* control)> raise;

    static const ControlActions& current();
    // Installs the actions and returns the ones they replace.
    static ControlActions install(ControlActions actions);
};
