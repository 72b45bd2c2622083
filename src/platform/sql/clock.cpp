/*
 * Waits in short steps, handling pending events between them when called on the application's own
 * thread. The mode and the running total are atomics shared by all threads.
 */
#include "platform/sql/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <atomic>

namespace {
std::atomic<bool> instantClock{false};
std::atomic<qint64> paused{0};
}

void Clock::pause(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    // Counted before the instant mode returns, so the total holds the time asked for even when
    // nothing waits.
    paused += milliseconds;
    if (instantClock)
        return;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(std::min<qint64>(20, milliseconds - timer.elapsed() + 1));
    }
}

// Instant mode caps an interval at 1 ms: 300 becomes 1, and 0 stays 0.
int Clock::scaled(int milliseconds) { return instantClock ? std::min(milliseconds, 1) : milliseconds; }
void Clock::setInstant(bool instant) { instantClock = instant; }
bool Clock::instant() { return instantClock; }
qint64 Clock::pausedMilliseconds() { return paused; }
void Clock::resetPaused() { paused = 0; }
