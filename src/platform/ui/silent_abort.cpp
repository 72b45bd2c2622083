#include "platform/ui/silent_abort.h"

#include "platform/sql/sql_error.h"
#include "platform/ui/message_service.h"

#include <QTextStream>
#include <cstdlib>

namespace {
bool throwInsteadOfExit = false;

void showUnhandled(const QString& text, const QString& where)
{
    QTextStream(stderr) << "erro não tratado em " << where << ": " << text << "\n";
    MessageRequest request;
    request.text = "Ocorreu um erro inesperado, a operação não foi concluída:\r\n" + text;
    request.title = "Atenção";
    request.kind = "ERRO";
    request.colour = QColor(Qt::red);
    MessageService::current().show(request);
}

Application::ErrorHandler& errorHandler()
{
    static Application::ErrorHandler handler = showUnhandled;
    return handler;
}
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
    std::_Exit(code);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application::ErrorHandler Application::setErrorHandler(ErrorHandler handler)
{
    auto previous = std::move(errorHandler());
    errorHandler() = handler ? std::move(handler) : ErrorHandler(showUnhandled);
    return previous;
}

void Application::reportCurrentException(const QString& where)
{
    QString text;
    try {
        throw;
    } catch (const SqlError& e) {
        text = e.message();
    } catch (const PlatformError& e) {
        text = e.message();
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = "erro desconhecido";
    }
    try {
        errorHandler()(text, where);
    } catch (...) {
        // The handler itself failed (its message window was aborted): nothing more to tell.
    }
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
        return false;
    } catch (const FatalStop::Stopped&) {
        throw; // the program is ending (tests observe it)
    } catch (...) {
        const QString where =
            receiver ? QString::fromLatin1(receiver->metaObject()->className()) + " " + receiver->objectName()
                     : QString();
        reportCurrentException(where.trimmed());
        return false;
    }
}
