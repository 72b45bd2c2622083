#pragma once

// Adds the watchdog's window checks (modal windows, real modal loops, windows left alive) for
// every case of a test program with windows. Call after InstallWatchdog.
void InstallWindowWatchdog();
