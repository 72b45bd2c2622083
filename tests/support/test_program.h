#pragma once

// The test programs' start: offscreen screens, the scripted dialogs and watchdog, the instant
// clock, the test server's connections; then every case. A program with a main of its own (one
// that also runs as a peer process) calls it for its cases.
int ZefraTestMain(int argc, char** argv);
