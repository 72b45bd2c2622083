#include "support/watchdog.h"

#include "platform/ui/message_service.h"
#include "platform/ui/notice_service.h"
#include "platform/ui/progress_service.h"
#include "support/scripted_dialogs.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <mutex>
#include <unordered_set>

// Qt's hook table (the one debugging tools such as GammaRay use): the QObject constructor and
// destructor call the functions set in slots 3 and 4. Its layout is checked before use.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace {

enum HookSlot { HookVersion = 0, HookSize = 1, HookQtVersion = 2, HookAddObject = 3, HookRemoveObject = 4 };
using ObjectHook = void (*)(QObject*);

// The objects made while a case runs and still alive.
struct ObjectTracker
{
    std::mutex mutex;
    std::unordered_set<QObject*> alive;
    bool tracking = false;
    ObjectHook previousAdd = nullptr;
    ObjectHook previousRemove = nullptr;
};

ObjectTracker& Tracker()
{
    static ObjectTracker tracker;
    return tracker;
}

void WatchdogObjectMade(QObject* object)
{
    ObjectTracker& t = Tracker();
    {
        std::lock_guard lock(t.mutex);
        if (t.tracking)
            t.alive.insert(object);
    }
    if (t.previousAdd)
        t.previousAdd(object);
}

void WatchdogObjectGone(QObject* object)
{
    ObjectTracker& t = Tracker();
    {
        std::lock_guard lock(t.mutex);
        t.alive.erase(object);
    }
    if (t.previousRemove)
        t.previousRemove(object);
}

bool InstallObjectHooks()
{
    if (qtHookData[HookVersion] < 1 || qtHookData[HookSize] <= HookRemoveObject ||
        (qtHookData[HookQtVersion] >> 16) != 6)
        return false;
    ObjectTracker& t = Tracker();
    t.previousAdd = reinterpret_cast<ObjectHook>(qtHookData[HookAddObject]);
    t.previousRemove = reinterpret_cast<ObjectHook>(qtHookData[HookRemoveObject]);
    qtHookData[HookAddObject] = reinterpret_cast<quintptr>(&WatchdogObjectMade);
    qtHookData[HookRemoveObject] = reinterpret_cast<quintptr>(&WatchdogObjectGone);
    return true;
}

std::string Describe(const QObject* object)
{
    QString text = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty())
        text += " \"" + object->objectName() + "\"";
    if (const auto* w = qobject_cast<const QWidget*>(object); w && !w->windowTitle().isEmpty())
        text += " titled \"" + w->windowTitle() + "\"";
    for (const QObject* p = object->parent(); p; p = p->parent())
        if (!p->objectName().isEmpty() || !p->parent()) {
            text += QString(" (in ") + p->metaObject()->className() +
                    (p->objectName().isEmpty() ? QString() : " \"" + p->objectName() + "\"") + ")";
            break;
        }
    return text.toStdString();
}

void CloseModal(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    if (window->isVisible())
        window->close();
    if (window->isVisible())
        window->hide();
}

class Watchdog : public ::testing::EmptyTestEventListener
{
public:
    Watchdog() : hooks_(InstallObjectHooks())
    {
        // Runs whenever an event loop turns during a case: a modal window there that the scripted
        // dialogs are not answering is a real modal loop, which nothing in a test may answer.
        // It is closed at once, so the case fails instead of hanging.
        modalCheck_.setInterval(200);
        QObject::connect(&modalCheck_, &QTimer::timeout, [this] { CloseRealModalLoop(); });
    }

    void OnTestStart(const ::testing::TestInfo&) override
    {
        windows_.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            windows_ << w;
        messages_ = &MessageService::current();
        notices_ = &NoticeService::current();
        progress_ = &ProgressService::current();
        dialogs_ = &DialogService::current();
        ScriptedDialogs::program().clear();
        realModal_.clear();
        {
            std::lock_guard lock(Tracker().mutex);
            Tracker().alive.clear();
            Tracker().tracking = hooks_;
        }
        modalCheck_.start();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        modalCheck_.stop();
        {
            std::lock_guard lock(Tracker().mutex);
            Tracker().tracking = false;
        }
        // What the case handed to deleteLater goes now, as its event loop would have done.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        for (const std::string& what : realModal_)
            ADD_FAILURE() << "a real modal loop ran (closed by the watchdog): " << what;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal window was left open: " << Describe(modal);
            CloseModal(modal);
        }
        CheckServices();
        CheckDialogAnswers();
        CheckWindows();
        CheckTimers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    void CloseRealModalLoop()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || ScriptedDialogs::program().answering(modal))
            return;
        realModal_.push_back(Describe(modal));
        CloseModal(modal);
    }

    void CheckServices()
    {
        if (&MessageService::current() != messages_)
            ADD_FAILURE() << "the case replaced the message service and did not put it back";
        if (&NoticeService::current() != notices_)
            ADD_FAILURE() << "the case replaced the notice service and did not put it back";
        if (&ProgressService::current() != progress_)
            ADD_FAILURE() << "the case replaced the progress service and did not put it back";
        if (&DialogService::current() != dialogs_)
            ADD_FAILURE() << "the case replaced the dialog service and did not put it back";
    }

    void CheckDialogAnswers()
    {
        ScriptedDialogs& dialogs = ScriptedDialogs::program();
        for (const QString& left : dialogs.unused())
            ADD_FAILURE() << left.toStdString() << " was queued and nothing asked for it";
        dialogs.clear();
    }

    // Timers of widgets and of what widgets own end with their window, which the window check
    // covers; the ones that outlive every window are those of plain objects.
    static bool OwnedByAWidget(const QObject* object)
    {
        for (const QObject* o = object; o; o = o->parent())
            if (o->isWidgetType())
                return true;
        return false;
    }

    void CheckTimers()
    {
        if (!hooks_)
            return;
        std::vector<QObject*> made;
        {
            std::lock_guard lock(Tracker().mutex);
            made.assign(Tracker().alive.begin(), Tracker().alive.end());
        }
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        for (QObject* object : made) {
            {
                std::lock_guard lock(Tracker().mutex);
                if (!Tracker().alive.count(object))
                    continue;
            }
            if (object->thread() != QThread::currentThread() || OwnedByAWidget(object) || QtOwnCache(object))
                continue;
            const auto timers = dispatcher->registeredTimers(object);
            if (timers.isEmpty())
                continue;
            const bool singleShot = object->inherits("QSingleShotTimer");
            ADD_FAILURE() << (singleShot ? "a single-shot callback was left waiting"
                                         : "a timer was left running on ")
                          << (singleShot ? std::string() : Describe(object));
            if (auto* timer = qobject_cast<QTimer*>(object)) {
                timer->stop();
            } else {
                for (const auto& t : timers)
                    object->killTimer(t.timerId);
                if (singleShot)
                    object->deleteLater();
            }
        }
    }

    // Qt's pixmap cache trims itself on a timer of its own for the whole process.
    static bool QtOwnCache(const QObject* object) { return object->inherits("QPMCache"); }

    void CheckWindows()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (windows_.contains(w))
                continue;
            ADD_FAILURE() << "a window made by the case is still alive: " << Describe(w)
                          << (w->isVisible() ? " (shown)" : " (hidden)");
            w->hide();
            w->deleteLater();
        }
    }

    const bool hooks_;
    QTimer modalCheck_;
    QSet<QWidget*> windows_;
    std::vector<std::string> realModal_;
    MessageService* messages_ = nullptr;
    NoticeService* notices_ = nullptr;
    ProgressService* progress_ = nullptr;
    DialogService* dialogs_ = nullptr;
};

} // namespace

void InstallWatchdog()
{
    ScriptedDialogs::program();
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
}
