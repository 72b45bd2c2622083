#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

// The hourglass over the program while a piece of work runs: set when made, taken back when it
// goes out of scope, however the work ends (a refusal's silent abort, a database error). Taken
// back early (release) before a message, so the box is not shown under it. Without a GUI
// application (a worker, a command-line run) it does nothing.
class WaitCursor
{
public:
    WaitCursor() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (active_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { release(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void release()
    {
        if (!active_)
            return;
        active_ = false;
        QGuiApplication::restoreOverrideCursor();
    }

private:
    bool active_;
};
