/*
 * Checks how rights and local options are looked up in the lists of the process-wide state, and
 * what a refused user is told. The lists are filled directly, so no database takes part.
 */
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/message_service.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>

class DireitosTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        // The lists hold lower-case names, while the tests ask in mixed case, so the lookup has to
        // level the case.
        EstadoVariaveis().ListaDireitos = {"vendaincluir", "caixaver"};
        EstadoVariaveis().ListaConfigLocal = {"usotouchscreen"};
        NomeUsuario = "MARIA";
    }
};

TEST_F(DireitosTest, TemDireitoIgnoresCaseAndRefusesWithTheUsersName)
{
    ScopedScriptedMessages mensagens;
    EXPECT_TRUE(TemDireito("VendaIncluir", true));
    EXPECT_EQ(mensagens->count(), 0);
    // With false the refusal is silent, as the unchanged message count shows; with true it adds
    // one message.
    EXPECT_FALSE(TemDireito("vendaexcluir", false));
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_FALSE(TemDireito("vendaexcluir", true));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(
        mensagens->last().text,
        "MARIA você não tem direito a usar essa função, consulte o administrador de direitos do sistema.");
    EXPECT_EQ(mensagens->last().title, "Atenção");
    EXPECT_EQ(mensagens->last().kind, "OK");
    EXPECT_EQ(mensagens->last().colour, QColor(255, 0, 0));
    EXPECT_FALSE(TemDireito("", false));
    EXPECT_TRUE(ConfigLocalAtiva("UsoTouchScreen"));
    EXPECT_FALSE(ConfigLocalAtiva("troperativo"));
}
