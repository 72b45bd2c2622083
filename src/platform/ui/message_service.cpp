/*
 * Holds the current message service and does the cursor and focus work its boxes share. Both
 * services here fall back on defaultAnswer(), which sorts a request's kind into status, question
 * or other. ScopedScriptedMessages puts a scripted service in the slot and restores the previous
 * one when it dies, so nested scopes must end in reverse order.
 */
#include "platform/ui/message_service.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

namespace {

// Until the program installs its window, messages go to the standard error and the default
// answer is taken: nothing may block before the event loop exists.
class ConsoleMessages : public MessageService
{
public:
    QString show(const MessageRequest& r) override
    {
        QTextStream(stderr) << r.title << ": " << r.text << "\n";
        // A countdown outranks the request's own default: kind "?" with defaultAnswer "NAO" and 10
        // seconds still gives "SIM".
        return defaultAnswer(r, r.defaultAnswer.isEmpty() ? "NAO" : r.defaultAnswer);
    }
};

std::unique_ptr<MessageService>& messageSlot()
{
    static std::unique_ptr<MessageService> service = std::make_unique<ConsoleMessages>();
    return service;
}

} // namespace

MessageService& MessageService::current()
{
    return *messageSlot();
}

void MessageService::restoreCursor()
{
    // Override cursors form a stack, so one restore may not be enough; the loop empties it.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
}

void MessageService::focus(const ControlRef& control)
{
    // A control destroyed meanwhile tests false, and calling an empty std::function would throw.
    if (control && ControlActions::current().focus)
        ControlActions::current().focus(control.object());
}

void MessageService::raise(const ControlRef& control)
{
    if (control && ControlActions::current().raise)
        ControlActions::current().raise(control.object());
}

bool MessageService::isQuestionKind(const QString& kind)
{
    return kind == "?" || kind == "ERRO1";
}

bool MessageService::isStatusKind(const QString& kind)
{
    return kind == "STOP" || kind == "AVISO" || kind == "LIBERADO";
}

QString MessageService::defaultAnswer(const MessageRequest& request, const QString& unanswered)
{
    if (isStatusKind(request.kind))
        return {};
    if (!isQuestionKind(request.kind))
        return "NAO";
    return request.countdownSeconds > 0 ? QString("SIM") : unanswered;
}

std::unique_ptr<MessageService> MessageService::install(std::unique_ptr<MessageService> service)
{
    auto previous = std::move(messageSlot());
    messageSlot() = service ? std::move(service) : std::make_unique<ConsoleMessages>();
    return previous;
}

QString ScriptedMessages::show(const MessageRequest& request)
{
    // Recorded before the callback, so whenShown can read last() and even queue the answer taken
    // below.
    shown.push_back(request);
    if (whenShown)
        whenShown(request);
    // Only questions use up the queue: with "SIM" queued, an "OK" box returns "NAO" and leaves
    // "SIM" for the next question.
    if (isQuestionKind(request.kind) && !answers.empty()) {
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
    return defaultAnswer(request, fallbackAnswer);
}

bool ScriptedMessages::saw(const QString& fragment) const
{
    for (const auto& m : shown)
        if (m.text.contains(fragment) || m.title.contains(fragment))
            return true;
    return false;
}

ScopedScriptedMessages::ScopedScriptedMessages()
{
    auto scripted = std::make_unique<ScriptedMessages>();
    // Kept before the move, which hands ownership to the slot.
    scripted_ = scripted.get();
    previous_ = MessageService::install(std::move(scripted));
}

ScopedScriptedMessages::~ScopedScriptedMessages()
{
    MessageService::install(std::move(previous_));
}
