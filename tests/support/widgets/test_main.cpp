#include "platform/widgets/application.h"
#include "support/globals_reset.h"
#include "support/test_process.h"
#include "support/watchdog.h"
#include "support/widgets/window_watchdog.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/frm_alerta.h"
#include "widgets/frm_aviso.h"
#include "widgets/window_helpers.h"

#include <gtest/gtest.h>

// The main of the test programs of the layers with windows: the program's application object,
// with its windows of progress and notices.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Every case is answered through the scripted dialogs and checked by the watchdog, windows
    // included.
    InstallWatchdog();
    InstallWindowWatchdog();
    PrepararProcessoDeTeste();
    // The progress window, the alert and the notice box are shown as in the program; a test of
    // a routine without windows installs a ScopedScriptedProgress or ScopedScriptedNotices.
    InstalarJanelasProgresso();
    InstalarJanelaAvisos();
    // The alert and the notice box live until the end of the program, and the lookup's table
    // editors are registered by the areas: a case starts without them.
    AddGlobalsReset([] {
        delete FrmAlerta;
        delete FrmAviso;
        TF3AjudaSql::EditorTabela() = {};
    });
    return RUN_ALL_TESTS();
}
