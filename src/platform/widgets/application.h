#pragma once

#include <QApplication>
#include <QString>
#include <functional>

// The application object. No exception leaves an event handler into Qt's event loop: its
// event dispatch swallows the silent abort quietly, as the original platform's message loop
// did, and hands every other one to the error handler, which logs it and shows the system's
// message. The event that raised it counts as not handled. While it lives, the services focus
// and raise the controls the routines name (ControlActions).
class Application : public QApplication
{
public:
    Application(int& argc, char** argv);
    ~Application() override;
    bool notify(QObject* receiver, QEvent* event) override;

    // Told of an exception that left an event handler: its text, and where it came from.
    using ErrorHandler = std::function<void(const QString& text, const QString& where)>;
    // Installs the handler and returns the one it replaces. The default shows the message window.
    static ErrorHandler setErrorHandler(ErrorHandler handler);
    // Runs the installed handler for the exception being handled (call inside a catch block).
    static void reportCurrentException(const QString& where);
};
