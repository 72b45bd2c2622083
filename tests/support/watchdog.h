#pragma once

#include <QObject>
#include <functional>
#include <string>

// The test programs' watchdog, installed once by their main for every case (fixture or not).
// At the end of a case it fails the case, and clears what it finds, for:
//   - a timer still running on an object made during the case;
//   - a dialog answer or window the case queued and nothing asked for;
//   - a message, notice, progress or dialog service the case replaced and did not put back;
// and, in the programs with windows (tests/support/widgets adds these checks):
//   - a modal window still open, or one that ran a real modal loop during the case (found by
//     a check that runs whenever an event loop turns, so a case can no longer hang on one);
//   - a window (top-level widget) made during the case and still alive.
// So a case cannot pass only because it runs alone in its process, nor fail another that
// shares its process.
void InstallWatchdog();

// Checks the watchdog runs at the start and at the end of every case, besides its own.
struct WatchdogChecks
{
    std::function<void()> atStart;
    std::function<void()> atEnd;
};
// Adds checks (before the cases run). Those at the end run before the watchdog's own.
void AddWatchdogChecks(WatchdogChecks checks);

// An object as a failure names it: its class, its name, and its nearest named ancestor.
std::string DescribeObject(const QObject* object);
// Whether an object or one of its ancestors is a widget: its timers end with its window.
bool OwnedByAWidget(const QObject* object);
