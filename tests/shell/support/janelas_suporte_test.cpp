#include "core/services/janelas_registradas.h"
#include "shell/support/janelas_suporte.h"

#include <gtest/gtest.h>

// The main window's menus open the support area's windows by these names: once the program
// has registered them, none of those buttons shows the "not available" notice any more.
TEST(JanelasSuporte, TheMenusFindTheUpdatePhonesAndVideoLessonWindows)
{
    RegistrarJanelasSuporte();
    for (const char* nome : {"TFrmAtualiza", "TFrmTelefonesNivaro", "TFrmMestre"})
        EXPECT_TRUE(JanelaRegistrada(nome)) << nome;
}
