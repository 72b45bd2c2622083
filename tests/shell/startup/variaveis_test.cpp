#include "core/session/variaveis_estado.h"
#include "platform/widgets/image_gen.h"
#include "shell/startup/variaveis.h"
#include "widgets/screen_helpers.h"

#include <gtest/gtest.h>

// The global-state form is the program-wide state while it lives: it takes over what the
// rules gathered before it existed and hands its values back when it ends.
TEST(VariaveisForm, IsTheStateWhileItLivesAndHandsItsValuesBack)
{
    const TEstadoVariaveis guardado = EstadoVariaveis();
    EstadoVariaveis().NomeModulo = "Nivaro Rerazaz Zefra";
    EstadoVariaveis().ListaDireitos = {"vendaincluir"};
    {
        TVariaveis form;
        EXPECT_EQ(&EstadoVariaveis(), static_cast<TEstadoVariaveis*>(&form));
        EXPECT_EQ(form.NomeModulo, "Nivaro Rerazaz Zefra");
        EXPECT_EQ(form.ListaDireitos, QStringList{"vendaincluir"});
        EXPECT_EQ(ControlesTela().BtBase32.data(), static_cast<QWidget*>(form.BtBase32));
        form.ListaConfigLocal = {"usotouchscreen"};
    }
    EXPECT_EQ(EstadoVariaveis().ListaConfigLocal, QStringList{"usotouchscreen"});
    EXPECT_TRUE(ControlesTela().BtBase32.isNull()); // the form's controls went with it
    EstadoVariaveis() = guardado;
}
