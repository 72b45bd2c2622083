#include "platform/sql/clock.h"
#include "platform/ui/silent_abort.h"
#include "support/test_database.h"
#include "widgets/frm_aviso.h"
#include "widgets/window_helpers.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // No test waits for the system's pauses, and no fatal stop ends the test program.
    Clock::setInstant(true);
    FatalStop::setThrowInsteadOfExit(true);
    TestServer::configureConnections();
    // The progress window, the alert and the notice box are shown as in the program; a test of
    // a routine without windows installs a ScopedScriptedProgress or ScopedScriptedNotices.
    InstalarJanelasProgresso();
    InstalarJanelaAvisos();
    return RUN_ALL_TESTS();
}
