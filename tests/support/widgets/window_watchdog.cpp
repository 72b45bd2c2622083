// The watchdog's checks of the programs with windows: modal windows and windows left alive.
#include "support/widgets/window_watchdog.h"

#include "support/scripted_dialogs.h"
#include "support/watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::string DescribeWindow(const QWidget* window)
{
    std::string text = DescribeObject(window);
    if (!window->windowTitle().isEmpty())
        text += " titled \"" + window->windowTitle().toStdString() + "\"";
    return text;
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

struct WindowWatch
{
    QTimer modalCheck;
    QSet<QWidget*> windows;
    std::vector<std::string> realModal;
    int caseLoopLevel = 0;

    // Runs whenever an event loop turns during a case: a modal window up while an event loop
    // runs nested in the case's own, and that the scripted dialogs are not answering, is a real
    // modal loop, which nothing in a test may answer. It is closed at once, so the case fails
    // instead of hanging. A window the program shows modal without waiting for it is no loop:
    // the case turning its own events under it (the timer comes due whenever the machine is
    // slow) must not read as one.
    void CloseRealModalLoop()
    {
        if (QThread::currentThread()->loopLevel() <= caseLoopLevel)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || ScriptedDialogs::program().answering(modal))
            return;
        realModal.push_back(DescribeWindow(modal));
        CloseModal(modal);
    }

    void Start()
    {
        windows.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            windows << w;
        realModal.clear();
        caseLoopLevel = QThread::currentThread()->loopLevel();
        modalCheck.start();
    }

    void End()
    {
        modalCheck.stop();
        for (const std::string& what : realModal)
            ADD_FAILURE() << "a real modal loop ran (closed by the watchdog): " << what;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal window was left open: " << DescribeWindow(modal);
            CloseModal(modal);
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (windows.contains(w))
                continue;
            ADD_FAILURE() << "a window made by the case is still alive: " << DescribeWindow(w)
                          << (w->isVisible() ? " (shown)" : " (hidden)");
            w->hide();
            w->deleteLater();
        }
    }
};

} // namespace

void InstallWindowWatchdog()
{
    // Lives as long as the process, as the watchdog does.
    static WindowWatch* watch = new WindowWatch;
    watch->modalCheck.setInterval(200);
    QObject::connect(&watch->modalCheck, &QTimer::timeout, [] { watch->CloseRealModalLoop(); });
    AddWatchdogChecks({[] { watch->Start(); }, [] { watch->End(); }});
}
