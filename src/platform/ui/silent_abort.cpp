/*
 * Ends an operation by exception, or the process outright unless told to throw.
 */
#include "platform/ui/silent_abort.h"

#include <cstdlib>

namespace {
bool throwInsteadOfExit = false;
} // namespace

void Abort()
{
    throw SilentAbort();
}

void FatalStop::setThrowInsteadOfExit(bool on)
{
    throwInsteadOfExit = on;
}

void FatalStop::now(int code)
{
    if (throwInsteadOfExit)
        throw Stopped();
    // Runs no destructors or atexit handlers.
    std::_Exit(code);
}
