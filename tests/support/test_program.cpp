#include "support/test_program.h"

#include "platform/sql/clock.h"
#include "platform/ui/silent_abort.h"
#include "schema/generico_db.h"
#include "support/test_database.h"
#include "support/watchdog.h"
#include "widgets/frm_aviso.h"
#include "widgets/window_helpers.h"

#include <gtest/gtest.h>

int ZefraTestMain(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Every case is answered through the scripted dialogs and checked by the watchdog.
    InstallWatchdog();
    // No test waits for the system's pauses, and no fatal stop ends the test program.
    Clock::setInstant(true);
    FatalStop::setThrowInsteadOfExit(true);
    TestServer::configureConnections();
    // The progress window, the alert and the notice box are shown as in the program; a test of
    // a routine without windows installs a ScopedScriptedProgress or ScopedScriptedNotices.
    InstalarJanelasProgresso();
    InstalarJanelaAvisos();
    // A missing declared table is made as the program makes it: the program's data module
    // installs this repair at start-up, so every test process has it, not only the one that
    // happened to structure the shared template.
    InstalarReparoTabelas();
    return RUN_ALL_TESTS();
}
