#include "platform/widgets/application.h"
#include "support/test_process.h"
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
    PrepararProcessoDeTeste();
    // The progress window, the alert and the notice box are shown as in the program; a test of
    // a routine without windows installs a ScopedScriptedProgress or ScopedScriptedNotices.
    InstalarJanelasProgresso();
    InstalarJanelaAvisos();
    return RUN_ALL_TESTS();
}
