#include "shell/main/menu_principal.h"
#include "shell/startup/inicio.h"
#include "support/globals_reset.h"

// The shell's own program-wide values go back with the rest before and after every case of
// the shell's test program.
namespace {
const bool shellResetAdded = [] {
    AddGlobalsReset([] {
        EdicaoNuvem = false;
        TMenuPrincipal::AbrirLoginPrincipal() = {};
    });
    return true;
}();
} // namespace
