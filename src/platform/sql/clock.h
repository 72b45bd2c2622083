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
