/*
 * Watches each test case for state it leaves behind: replaced services, a changed clock, scripted
 * answers nobody asked for, and timers still running. Hooks in Qt's object constructor and
 * destructor feed a mutex-guarded set of live objects, which a test listener clears at a case's
 * start and examines at its end. Checks registered by other code run before the built-in ones.
 * Findings are reported as failures of the case that caused them. If the hook table is not the
 * expected one, timers go unchecked but the rest still works.
 */
#include "support/watchdog.h"

#include "platform/sql/clock.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/message_service.h"
#include "platform/ui/notice_service.h"
#include "platform/ui/progress_service.h"
#include "support/scripted_dialogs.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <mutex>
#include <string_view>
#include <typeinfo>
#include <unordered_set>
#include <vector>

// Qt's hook table (the one debugging tools such as GammaRay use): the QObject constructor and
// destructor call the functions set in slots 3 and 4. Its layout is checked before use.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace {

enum HookSlot { HookVersion = 0, HookSize = 1, HookQtVersion = 2, HookAddObject = 3, HookRemoveObject = 4 };
using ObjectHook = void (*)(QObject*);

// The objects made while a case runs and still alive.
struct ObjectTracker
{
    // Guards the set and the flag, since QObjects are made and destroyed on other threads too.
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

std::vector<WatchdogChecks>& AddedChecks()
{
    static std::vector<WatchdogChecks> checks;
    return checks;
}

// Runs inside the QObject constructor, when the derived parts do not exist yet, so only the
// pointer is kept. The lock is released before the previous hook runs: a QObject made there would
// come back here and block on the same mutex.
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

// Erases even when tracking is off: objects die between the end of a case and the timer check, and
// a pointer left in the set would dangle.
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
    // Slot 4 must exist, so the size must be at least 5. The version is packed as 0xMMmmpp:
    // 0x060500 shifted by 16 gives 6, and any other major version is refused.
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

class Watchdog : public ::testing::EmptyTestEventListener
{
public:
    Watchdog() : hooks_(InstallObjectHooks()) {}

    void OnTestStart(const ::testing::TestInfo&) override
    {
        // Only addresses are kept, to compare at the end of the case.
        messages_ = &MessageService::current();
        notices_ = &NoticeService::current();
        progress_ = &ProgressService::current();
        dialogs_ = &DialogService::current();
        clockInstant_ = Clock::instant();
        ScriptedDialogs::program().clear();
        {
            std::lock_guard lock(Tracker().mutex);
            Tracker().alive.clear();
            Tracker().tracking = hooks_;
        }
        for (const WatchdogChecks& c : AddedChecks())
            if (c.atStart)
                c.atStart();
    }

    // The order matters. Tracking stops first, so objects made by the checks are not blamed on the
    // case, and pending deletions run before anything is inspected. The last flush frees what
    // CheckTimers handed to deleteLater.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        {
            std::lock_guard lock(Tracker().mutex);
            Tracker().tracking = false;
        }
        // What the case handed to deleteLater goes now, as its event loop would have done.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const WatchdogChecks& c : AddedChecks())
            if (c.atEnd)
                c.atEnd();
        CheckServices();
        CheckDialogAnswers();
        CheckTimers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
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
        // A case left on the machine's clock makes every wait of the cases after it real.
        if (Clock::instant() != clockInstant_) {
            ADD_FAILURE() << "the case changed the program's clock and did not put it back";
            // Unlike the services, the clock is also restored, so one fault does not spread to
            // later cases.
            Clock::setInstant(clockInstant_);
        }
    }

    void CheckDialogAnswers()
    {
        ScriptedDialogs& dialogs = ScriptedDialogs::program();
        for (const QString& left : dialogs.unused())
            ADD_FAILURE() << left.toStdString() << " was queued and nothing asked for it";
        dialogs.clear();
    }

    void CheckTimers()
    {
        if (!hooks_)
            return;
        // Works on a copy, because destroying an object takes the tracker's mutex and changes the
        // set. Each pointer is looked up again before use, as handling an earlier object may have
        // destroyed it.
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
            // Timers belong to their object's thread and can be neither listed nor stopped from
            // another one.
            if (object->thread() != QThread::currentThread() || OwnedByAWidget(object) || QtOwnCache(object))
                continue;
            const auto timers = dispatcher->registeredTimers(object);
            if (timers.isEmpty())
                continue;
            const bool singleShot = object->inherits("QSingleShotTimer");
            ADD_FAILURE() << (singleShot ? "a single-shot callback was left waiting"
                                         : "a timer was left running on ")
                          << (singleShot ? std::string() : DescribeObject(object));
            // A QTimer is stopped through its own method so that its active state stays right;
            // other objects have their timer ids killed one by one.
            if (auto* timer = qobject_cast<QTimer*>(object)) {
                timer->stop();
            } else {
                for (const auto& t : timers)
                    object->killTimer(t.timerId);
                // Such an object deletes itself when it fires, which it no longer will.
                if (singleShot)
                    object->deleteLater();
            }
        }
    }

    // Qt's pixmap cache trims itself on a timer of its own for the whole process.
    // Qt's own caches keep a cleaning timer while they hold anything: the pixmap cache, and the
    // font cache (no meta-object of its own: known by its C++ type) once a page has used many fonts.
    static bool QtOwnCache(const QObject* object)
    {
        // The type name may carry a mangling prefix, as in 10QFontCache, so only its end is
        // compared.
        return object->inherits("QPMCache") ||
               std::string_view(typeid(*object).name()).ends_with("QFontCache");
    }

    const bool hooks_;
    MessageService* messages_ = nullptr;
    NoticeService* notices_ = nullptr;
    ProgressService* progress_ = nullptr;
    DialogService* dialogs_ = nullptr;
    bool clockInstant_ = true;
};

} // namespace

std::string DescribeObject(const QObject* object)
{
    QString text = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty())
        text += " \"" + object->objectName() + "\"";
    // Adds the nearest named ancestor, or the topmost one if none has a name: an unnamed QTimer
    // under a QWidget named "grid" reads QTimer (in QWidget "grid").
    for (const QObject* p = object->parent(); p; p = p->parent())
        if (!p->objectName().isEmpty() || !p->parent()) {
            text += QString(" (in ") + p->metaObject()->className() +
                    (p->objectName().isEmpty() ? QString() : " \"" + p->objectName() + "\"") + ")";
            break;
        }
    return text.toStdString();
}

bool OwnedByAWidget(const QObject* object)
{
    // Starts at the object itself, so a widget counts as its own owner.
    for (const QObject* o = object; o; o = o->parent())
        if (o->isWidgetType())
            return true;
    return false;
}

void AddWatchdogChecks(WatchdogChecks checks)
{
    AddedChecks().push_back(std::move(checks));
}

void InstallWatchdog()
{
    // Called here so that the first use comes before a case starts, not in OnTestStart after the
    // current services were noted. The listener added next belongs to GoogleTest, which deletes
    // it.
    ScriptedDialogs::program();
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
}
