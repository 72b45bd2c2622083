#pragma once

#include <QDateTime>

// One clock for the system's pauses and countdowns. The program waits for real, keeping
// the event loop alive; tests switch it to instant so that no test sleeps.
class Clock
{
public:
    // Waits the given milliseconds (scaled), processing pending events.
    static void pause(int milliseconds);
    // A countdown interval as the running clock sees it (for QTimer intervals).
    static int scaled(int milliseconds);

    static void setInstant(bool instant);
    static bool instant();
    // Total milliseconds the program asked to pause since the last reset (for tests).
    static qint64 pausedMilliseconds();
    static void resetPaused();
};

// Puts the clock in a mode for as long as it lives (instant: every pause ends at once) and gives
// back the mode it found, so that what runs after it keeps the clock it expects.
class ScopedClockMode
{
public:
    explicit ScopedClockMode(bool instant = true) : before_(Clock::instant()) { Clock::setInstant(instant); }
    ~ScopedClockMode() { Clock::setInstant(before_); }
    ScopedClockMode(const ScopedClockMode&) = delete;
    ScopedClockMode& operator=(const ScopedClockMode&) = delete;

private:
    bool before_;
};
