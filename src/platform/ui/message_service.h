#pragma once

#include "platform/ui/control_ref.h"

#include <QColor>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// What the system's one message box is asked to show. The kinds are the system's own
// words ("OK", "?", "ERRO", "ERRO1", "STOP", "AVISO", "LIBERADO", ...); the answer comes back
// as "SIM", "NAO" or empty.
struct MessageRequest
{
    QString text;
    QString title;
    QString kind;
    QString layout; // layout code of the window
    QColor colour;
    int countdownSeconds = 0; // 0: no countdown
    int width = 0;
    int top = 0;
    QString defaultAnswer;
    ControlRef focus{}; // control to focus afterwards
};

// The message window is a service so that no routine under test ever blocks on a window:
// the program installs the real window, tests a scripted one.
class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual QString show(const MessageRequest& request) = 0;

    // Kinds answered "SIM" or "NAO" by the user ("?", "ERRO1").
    static bool isQuestionKind(const QString& kind);
    // Kinds shown as the status panel ("STOP", "AVISO", "LIBERADO"), which answer an empty text.
    static bool isStatusKind(const QString& kind);
    // The answer of a box nobody answers: a question with a countdown "SIM", any other
    // question `unanswered`, a status panel empty, every other box "NAO".
    static QString defaultAnswer(const MessageRequest& request, const QString& unanswered);

    // What every box does around the window, whichever service shows it: a wait cursor left by
    // the caller goes, a control to focus takes the focus when it can (a hidden or disabled one
    // is skipped without complaint), a control to bring forward is raised.
    static void restoreCursor();
    static void focus(const ControlRef& control);
    static void raise(const ControlRef& control);

    static MessageService& current();
    // Installs a service and returns the one it replaces.
    static std::unique_ptr<MessageService> install(std::unique_ptr<MessageService> service);
};

// Records every message and answers questions from a queue; when the queue is empty a
// question gets its countdown answer ("SIM" when it has a countdown) or fallbackAnswer.
// Boxes that are not questions answer as the window does ("NAO", empty for a status panel).
class ScriptedMessages : public MessageService
{
public:
    QString show(const MessageRequest& request) override;

    void answer(const QString& answer) { answers.push_back(answer); }
    bool saw(const QString& fragment) const; // any shown text or title contains it
    int count() const { return int(shown.size()); }
    const MessageRequest& last() const { return shown.back(); }

    std::vector<MessageRequest> shown;
    std::deque<QString> answers;
    QString fallbackAnswer = "NAO";
    // Called as each message is shown, before it is answered: a test looks at the state the
    // program is in while the user would be reading it.
    std::function<void(const MessageRequest&)> whenShown;
};

// Installs a ScriptedMessages for the lifetime of the object (tests).
class ScopedScriptedMessages
{
public:
    ScopedScriptedMessages();
    ~ScopedScriptedMessages();
    ScriptedMessages* operator->() { return scripted_; }
    ScriptedMessages& operator*() { return *scripted_; }

private:
    ScriptedMessages* scripted_;
    std::unique_ptr<MessageService> previous_;
};
