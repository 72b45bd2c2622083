#include "shell/startup/variaveis.h"
#include "support/globals_reset.h"

// The global-state form lives until the end of the program: every case of the shell's test
// program starts without it.
namespace {
const bool shellResetAdded = [] {
    AddGlobalsReset([] { delete Variaveis; });
    return true;
}();
} // namespace
