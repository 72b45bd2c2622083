#pragma once

#include <functional>

// Puts back every program-wide value the routines read or write (session, paths, server clock,
// counters, table names, settings, the pending log rows, injected faults and the pause
// counter) to what a freshly started program holds, so that no test sees another's leftovers.
// Each value is named here: a new global belongs in this list.
void ResetGlobals();
// The layers above the core keep program-wide values of their own: their test support adds
// how to put those back, and ResetGlobals does that too, after its own.
void AddGlobalsReset(std::function<void()> reset);
