#pragma once

// What every test program's process sets up before its cases, whatever application object it
// runs: the user's folder (HOME) is one of the process's own, no test waits for the system's
// pauses, no fatal stop ends the program, the program's connections point at the test server,
// and a missing declared table is made as the program makes it (the program's data module
// installs that repair at start-up, so every test process has it, not only the one that happened
// to structure the shared template).
void PrepararProcessoDeTeste();
