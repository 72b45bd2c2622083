#pragma once

#include <exception>

// The system's silent abort: thrown after the user has seen a message, it unwinds the running
// event handler or start-up step and is swallowed without another message (the application
// object's event dispatch does so, in platform/widgets/application.h).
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
