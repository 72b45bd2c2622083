#pragma once

#include "platform/ui/control_ref.h"

#include <QColor>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

// What the notice box is asked to show. The kinds are the system's words: "+" adds a line to
// an open box without modality, "x" closes the box, "ok" closes it before a new one, "ERRO1"
// asks yes or no, any other shows a notice.
struct NoticeRequest
{
    QString text;
    QString title;
    QString kind;
    QColor background;
    QColor foreground;
    int fontSize = 0;
    ControlRef focus{};       // control focused afterwards
    int countdownSeconds = 0; // 0: no countdown
};

// The notice box is a service, like the message box and the progress window: core and schema
// routines can show a notice without creating a window, the program installs its window and
// tests a scripted one. The default shows nothing and answers as a box left alone would.
class NoticeService
{
public:
    virtual ~NoticeService() = default;
    // The answer, "SIM" or "NAO".
    virtual QString show(const NoticeRequest& request) { return unattendedAnswer(request); }

    // A question with a countdown answers "SIM" by itself; every other box "NAO".
    static QString unattendedAnswer(const NoticeRequest& request);

    static NoticeService& current();
    // Installs a service and returns the one it replaces (null: back to the do-nothing one).
    static std::unique_ptr<NoticeService> install(std::unique_ptr<NoticeService> service);
};

// Records every notice and answers from a queue, then as a box left alone (tests).
class ScriptedNotices : public NoticeService
{
public:
    QString show(const NoticeRequest& request) override;
    bool saw(const QString& fragment) const; // any shown text or title contains it

    std::vector<NoticeRequest> shown;
    std::deque<QString> answers;
};

// Installs a ScriptedNotices for the lifetime of the object (tests).
class ScopedScriptedNotices
{
public:
    ScopedScriptedNotices();
    ~ScopedScriptedNotices();
    ScopedScriptedNotices(const ScopedScriptedNotices&) = delete;
    ScopedScriptedNotices& operator=(const ScopedScriptedNotices&) = delete;
    ScriptedNotices* operator->() { return scripted_; }

private:
    ScriptedNotices* scripted_;
    std::unique_ptr<NoticeService> previous_;
};
