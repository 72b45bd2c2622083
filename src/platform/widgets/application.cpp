#include "platform/widgets/application.h"

#include "platform/sql/sql_error.h"
#include "platform/ui/message_service.h"
#include "platform/ui/silent_abort.h"

#include <QTextStream>
#include <QWidget>
#include <clocale>

namespace {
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

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Qt takes the user's locale for the C library too, and a Brazilian desktop's has a decimal
    // comma: strtod, stod and printf would then read "4.5" as 4 and write 4,5 in the notes' XML
    // and the SQL. The program's own texts go through QLocale; the C library keeps the point.
    std::setlocale(LC_NUMERIC, "C");
    // The boxes of the routines below the windows name their controls without knowing them for
    // widgets: focusing and raising them is done here.
    ControlActions actions;
    actions.focus = [](QObject* control) {
        auto* w = qobject_cast<QWidget*>(control);
        if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            w->setFocus(Qt::OtherFocusReason);
    };
    actions.raise = [](QObject* control) {
        if (auto* w = qobject_cast<QWidget*>(control))
            w->raise();
    };
    ControlActions::install(std::move(actions));
}

Application::~Application()
{
    ControlActions::install({});
}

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
