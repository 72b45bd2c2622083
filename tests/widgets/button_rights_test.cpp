/*
 * Exercises DireitoBotao, which enables or greys an image button after looking a key up in the
 * session's rights, the local options or the cfblob table. The fixture fills the session lists and
 * gives one button a picture and a hint. The order of calls matters: each call reads the mark left
 * on the button by the one before (third picture and bracketed hint) and may answer differently
 * because of it.
 */
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/widgets/image_gen.h"
#include "support/zefra_test.h"
#include "widgets/button_rights.h"

#include <gtest/gtest.h>

class DireitosTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp does not end this function, so it has to be tested
        // before the session state is touched.
        if (IsSkipped())
            return;
        EstadoVariaveis().ListaDireitos = {"vendaincluir", "caixaver"};
        EstadoVariaveis().ListaConfigLocal = {"usotouchscreen"};
        NomeUsuario = "MARIA";
        QImage normal(40, 40, QImage::Format_RGB32);
        normal.fill(Qt::white);
        botao.setPicture1(normal);
        botao.setToolTip("Vendas");
    }
    TImageGen botao;
};

TEST_F(DireitosTest, FalseGreysThenClearsTheMarkThenPutsItBack)
{
    DireitoBotao(&botao, "false", "40", "", "");
    EXPECT_FALSE(botao.isEnabled());
    EXPECT_EQ(botao.toolTip(), "Vendas [você não tem direito]");
    EXPECT_FALSE(botao.Picture3().isNull());
    EXPECT_NE(botao.shown(), botao.Picture1()) << "the overlay is drawn over the disabled picture";

    // Same arguments, opposite effect on the mark: the overlay goes and the hint is plain again,
    // yet the button stays disabled.
    DireitoBotao(&botao, "false", "40", "", "");
    EXPECT_FALSE(botao.isEnabled());
    EXPECT_EQ(botao.toolTip(), "Vendas");
    EXPECT_TRUE(botao.Picture3().isNull());

    DireitoBotao(&botao, "false", "40", "", "");
    EXPECT_EQ(botao.toolTip(), "Vendas [você não tem direito]");
}

TEST_F(DireitosTest, GrantedKeyClearsTheMarkAndEnables)
{
    DireitoBotao(&botao, "vendaexcluir", "80", "", "");
    EXPECT_FALSE(botao.isEnabled());
    EXPECT_EQ(botao.Picture3().width(), 40) << "the 80-pixel overlay";
    EstadoVariaveis().ListaDireitos << "vendaexcluir";
    // The key differs in case from the entry just added to the list, so this also pins a lookup
    // that ignores case.
    DireitoBotao(&botao, "VendaExcluir", "80", "", "");
    EXPECT_TRUE(botao.isEnabled());
    EXPECT_EQ(botao.toolTip(), "Vendas");
    EXPECT_TRUE(botao.Picture3().isNull());
}

TEST_F(DireitosTest, EmptyKeyLeavesTheButtonUntouched)
{
    // Disabled beforehand, so that a call which wrongly enabled the button would show.
    botao.setEnabled(false);
    DireitoBotao(&botao, "", "40", "", "");
    EXPECT_FALSE(botao.isEnabled());
    EXPECT_EQ(botao.toolTip(), "Vendas");
}

TEST_F(DireitosTest, LocalOptionOnEnablesOffMarksAndThenTheNetworkOptionDecides)
{
    tabelasVazias({"cfblob"});
    db->exec("insert into cfblob (nome, status) values ('usotouchscreen', 'T'), ('balanca', 't')");

    DireitoBotao(&botao, "usotouchscreen", "40", "config", "local");
    EXPECT_TRUE(botao.isEnabled());

    DireitoBotao(&botao, "balanca", "40", "config", "local");
    EXPECT_FALSE(botao.isEnabled());
    EXPECT_EQ(botao.toolTip(), "Vendas [desabilitado pela configuração local]");
    // Marked already: now the network option is asked, and "t" is not on.
    DireitoBotao(&botao, "balanca", "40", "config", "local");
    EXPECT_FALSE(botao.isEnabled());
    EXPECT_TRUE(botao.toolTip().endsWith("[desabilitado pela configuração rede]"));

    // A fresh button carries no mark, and here the option is asked of the network directly; its
    // 'T' counts as on.
    TImageGen rede;
    DireitoBotao(&rede, "usotouchscreen", "40", "config", "rede");
    EXPECT_TRUE(rede.isEnabled());
    QvDbGlobal().Rede.disconnect();
}
