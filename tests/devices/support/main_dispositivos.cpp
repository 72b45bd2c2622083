#include "devices/printer_hook.h"
#include "devices/printer_hook_brands.h"
#include "platform/sql/clock.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // No test waits for the system's pauses: the clock skips them and the deadlines count them.
    Clock::setInstant(true);
    // The printer libraries' brands, registered as the program registers them when it starts.
    RegistrarHooksDasMarcas();
    const int resultado = RUN_ALL_TESTS();
    EsvaziarHooksRegistrados();
    return resultado;
}
