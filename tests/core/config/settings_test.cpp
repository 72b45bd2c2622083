#include "core/config/settings.h"

#include <gtest/gtest.h>
#include <thread>

// The background re-send of notes reads the settings while the program's thread goes on setting
// them (a print names the document's customer and salesperson in two settings of its own): every
// reading gets the value set, however the two meet.
TEST(SettingsStore, ReadingsOnAnotherThreadMeetNewSettingsUnharmed)
{
    SettingsStore s;
    s.set("RespTecCnpj", "12.345.678/0001-90");
    constexpr int Novas = 20000;
    int erradas = 0;
    std::thread outra([&] {
        for (int i = 0; i < 4 * Novas; ++i)
            if (s.text("resptecCNPJ") != "12.345.678/0001-90" || s.flag("ausente"))
                ++erradas;
    });
    for (int i = 0; i < Novas; ++i)
        s.set("ClienteDocumentoEmail" + QString::number(i), i);
    outra.join();
    EXPECT_EQ(erradas, 0);
    EXPECT_EQ(s.integer("clientedocumentoemail" + QString::number(Novas - 1)), Novas - 1);

    // A copy (a fresh session's) reads as the one copied.
    SettingsStore copia = s;
    EXPECT_EQ(copia.text("RespTecCnpj"), "12.345.678/0001-90");
    copia = SettingsStore();
    EXPECT_FALSE(copia.contains("RespTecCnpj"));
}
