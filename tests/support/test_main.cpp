#include "support/test_process.h"
#include "support/watchdog.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// The main of the test programs of the layers without windows: a Qt Gui application (images,
// colours, fonts), never a widget one, so a routine that needed a window would not even link.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Every case is answered through the scripted dialogs and checked by the watchdog.
    InstallWatchdog();
    PrepararProcessoDeTeste();
    return RUN_ALL_TESTS();
}
