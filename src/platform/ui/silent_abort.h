#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

// The system's silent abort: thrown after the user has seen a message, it unwinds the running
// event handler or start-up step and is swallowed without another message.
class SilentAbort : public std::exception
{
public:
    const char* what() const noexcept override { return "operação interrompida"; }
};

[[noreturn]] void Abort();

// Ends the process at once (the system's fatal stops). Tests replace the action so that a
// fatal path can be observed instead of ending the test program.
class FatalStop
{
public:
    struct Stopped : std::exception
    {
        const char* what() const noexcept override { return "programa encerrado"; }
    };
    [[noreturn]] static void now(int code = 1);
    // When set, now() throws Stopped instead of ending the process.
    static void setThrowInsteadOfExit(bool on);
};

// The application object. No exception leaves an event handler into Qt's event loop: its
// event dispatch swallows the silent abort quietly, as the original platform's message loop
// did, and hands every other one to the error handler, which logs it and shows the system's
// message. The event that raised it counts as not handled.
class Application : public QApplication
{
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Told of an exception that left an event handler: its text, and where it came from.
    using ErrorHandler = std::function<void(const QString& text, const QString& where)>;
    // Installs the handler and returns the one it replaces. The default shows the message window.
    static ErrorHandler setErrorHandler(ErrorHandler handler);
    // Runs the installed handler for the exception being handled (call inside a catch block).
    static void reportCurrentException(const QString& where);
};
