#include "platform/ui/silent_abort.h"

#include <cstdlib>

namespace {
bool throwInsteadOfExit = false;
}

void Abort() { throw SilentAbort(); }

void FatalStop::setThrowInsteadOfExit(bool on) { throwInsteadOfExit = on; }

void FatalStop::now(int code)
{
    if (throwInsteadOfExit)
        throw Stopped();
    std::_Exit(code);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
        return false;
    }
}
