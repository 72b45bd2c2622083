#pragma once

// Starts a test from a freshly started program's state: a new session (every program-wide
// value, setting, hook installed by a form, pending log row and cached catalogue), and the
// platform layer's connection defaults, injected faults and clock pause back to theirs.
// Registrations made once at start-up (window openers, services) are not reset: a test that
// makes one restores it.
void ResetGlobals();
