#pragma once

// The test programs' watchdog, installed once by their main for every case (fixture or not).
// At the end of a case it fails the case, and clears what it finds, for:
//   - a modal window still open, or one that ran a real modal loop during the case (found by
//     a check that runs whenever an event loop turns, so a case can no longer hang on one);
//   - a window (top-level widget) made during the case and still alive;
//   - a timer still running on an object made during the case;
//   - a dialog answer or window the case queued and nothing asked for;
//   - a message, notice, progress or dialog service the case replaced and did not put back.
// So a case cannot pass only because it runs alone in its process, nor fail another that
// shares its process.
void InstallWatchdog();
