#include "core/business/ganchos_negocio.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "platform/widgets/image_gen.h"
#include "shell/startup/variaveis.h"
#include "support/zefra_test.h"
#include "widgets/screen_helpers.h"

#include <gtest/gtest.h>
#include <typeinfo>

// The family's reset takes away the global-state form a case made.
class VariaveisForm : public ZefraTestBase
{
};

// The global-state form is the program-wide state while it lives: it takes over what the
// rules gathered before it existed and hands its values back when it ends.
TEST_F(VariaveisForm, IsTheStateWhileItLivesAndHandsItsValuesBack)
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

// A fresh session while the form lives on (as between the cases of a test program): the form
// takes it over again, with the hooks that open its windows.
TEST_F(VariaveisForm, TakesOverAFreshSessionWithItsHooks)
{
    TVariaveis& form = VariaveisGlobais();
    form.NomeModulo = "Nivaro Rerazaz Zefra";
    SessaoAtual() = TSessao{};
    EXPECT_NE(&EstadoVariaveis(), static_cast<TEstadoVariaveis*>(&form));
    EXPECT_EQ(typeid(GanchosNegocio::atual()), typeid(GanchosNegocio));

    EXPECT_EQ(&VariaveisGlobais(), &form);
    EXPECT_EQ(&EstadoVariaveis(), static_cast<TEstadoVariaveis*>(&form));
    EXPECT_TRUE(form.NomeModulo.isEmpty());
    EXPECT_NE(typeid(GanchosNegocio::atual()), typeid(GanchosNegocio));
    EXPECT_NE(typeid(GanchosConfiguracao::atual()), typeid(GanchosConfiguracao));
    SessaoAtual() = TSessao{};
}
