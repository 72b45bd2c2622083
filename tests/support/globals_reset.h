#pragma once

#include <functional>

// Starts a test from a freshly started program's state: a new session (every program-wide
// value, setting, hook installed by a form, pending log row and cached catalogue), and the
// platform layer's connection defaults, injected faults and clock pause back to theirs.
// Registrations made once at start-up (window openers, services) are not reset: a test that
// makes one restores it.
void ResetGlobals();

// The layers above the core keep program-wide windows and hooks of their own (the global-state
// form, the alert and notice boxes, the lookup's table editors): their test support adds how to
// put those back, and ResetGlobals does that first, before the new session.
void AddGlobalsReset(std::function<void()> reset);
