/*
 * Exercises the window that asks another user to release an operation, from opening to outcome.
 * Tests that expect the window register a handler with quandoAbrir first, because PedirLiberacao
 * returns only after the window has been answered, and the handler does the typing from inside
 * that call. The outcome is then read from the returned bool, the global UsuarioLiberador and the
 * log text given by logDe. The fixture logs in BETO, who lacks the right, while ANA, CAIO and EVA
 * hold it.
 */
#include "core/config/settings.h"
#include "dialogos_fixture.h"
#include "support/usuarios_liberacao.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/tools/geral_teclado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class SenhaLiberacaoTest : public DialogosTest
{
protected:
    void SetUp() override
    {
        DialogosTest::SetUp();
        // A skip raised in the base SetUp only leaves the base function, so this one has to return
        // as well, or it would go on to use db without a finished setup.
        if (IsSkipped())
            return;
        tabelas({"vendedor", "vensenblob"});
        CriarUsuariosLiberacao(*db);
        // The logged-in user must lack the right for the window to open; with ANA here the request
        // would be granted without asking.
        NomeUsuario = "BETO";
    }
    // The request shared by most tests. Only the demand for a justification varies, and the empty
    // last argument means no preset text.
    bool pedir(bool motivo = false)
    {
        return PedirLiberacao("Reimpressão", "CaixaLiberaReimpressao", "venda 12", motivo, Qt::red, 0, {});
    }
    // Types the nickname and the password as the user does, Enter after each.
    static void digitar(TSenhaLiberacao& j, const QString& apelido, const QString& senha)
    {
        // The text is set rather than picked from the list, so a nickname that is not offered,
        // such as BETO, can be tried too.
        j.ApelidoAutorizacaoSenha->setEditText(apelido);
        QTest::keyClick(j.ApelidoAutorizacaoSenha, Qt::Key_Return);
        // keyClicks adds to what the field already holds, so a second attempt in the same window
        // must start from an empty field.
        j.SenhaAutorizacaoSenha->clear();
        QTest::keyClicks(j.SenhaAutorizacaoSenha, senha);
        QTest::keyClick(j.SenhaAutorizacaoSenha, Qt::Key_Return);
    }
};

TEST_F(SenhaLiberacaoTest, AHolderOfTheRightReleasesWithHisPassword)
{
    QStringList oferecidos;
    // The lambda runs while pedir() is still on the stack, so the locals it captures by reference
    // are alive and can be checked afterwards.
    quandoAbrir<TSenhaLiberacao>([&](TSenhaLiberacao& j) {
        for (int i = 0; i < j.ApelidoAutorizacaoSenha->count(); ++i)
            oferecidos << j.ApelidoAutorizacaoSenha->itemText(i);
        EXPECT_EQ(j.Desafio().size(), 5);
        digitar(j, "ANA", "abcd");
    });
    EXPECT_TRUE(pedir());
    // BETO is absent although he is logged in: the box offers just the holders of the right.
    EXPECT_EQ(oferecidos, (QStringList{"ANA", "CAIO", "EVA"}));
    EXPECT_EQ(UsuarioLiberador, "ANA");
    EXPECT_TRUE(logDe("Reimpressão").endsWith("venda 12\r\nLiberador:ANA"));
}

TEST_F(SenhaLiberacaoTest, WrongPasswordOrAUserWithoutTheRightDoesNotRelease)
{
    quandoAbrir<TSenhaLiberacao>([&](TSenhaLiberacao& j) {
        digitar(j, "ANA", "errada");
        EXPECT_TRUE(mensagens->saw("senha incorreta"));
        EXPECT_TRUE(j.isVisible());
        // A user typed into the box who does not hold the right, with his own right password.
        digitar(j, "BETO", "beto");
        EXPECT_TRUE(mensagens->saw("não tem direito a liberar"));
        EXPECT_TRUE(j.isVisible());
        // Neither failed attempt closes the window, so Escape is what lets pedir() return, with
        // false.
        QTest::keyClick(j.SenhaAutorizacaoSenha, Qt::Key_Escape);
    });
    EXPECT_FALSE(pedir());
    EXPECT_TRUE(UsuarioLiberador.isEmpty());
    // A refusal is logged under its own heading, not under the operation's. section with index 1
    // drops the first line and compares the rest.
    EXPECT_EQ(logDe("Desconto Liberação").section("\r\n", 1),
              "Foi feita Tentativa com Senha Errada de Liberação de desconto para:venda 12");
}

TEST_F(SenhaLiberacaoTest, ChallengeAnswerReleasesAndAJustificationIsRequiredWhenAsked)
{
    quandoAbrir<TSenhaLiberacao>([&](TSenhaLiberacao& j) {
        EXPECT_TRUE(j.PnMotivoLiberacao->isVisible());
        const QString d = j.Desafio();
        // The answer to the challenge is the sum of its first two digits: one starting with 47 is
        // answered by 4 + 7 = 11.
        const QString resposta = QString::number(d.mid(0, 1).toInt() + d.mid(1, 1).toInt());
        j.ApelidoAutorizacaoSenha->setEditText("CAIO");
        QTest::keyClicks(j.SenhaAutorizacaoSenha, resposta);
        // The answer is already right, but the empty justification holds the release back. The
        // window stays open with the answer in place, so the second click needs nothing retyped.
        QTest::mouseClick(j.AutorizacaoSenhaSiga, Qt::LeftButton);
        EXPECT_TRUE(mensagens->saw("tem que preencher o motivo"));
        j.MemoLiberacao->setPlainText("cliente perdeu o cupom");
        QTest::mouseClick(j.AutorizacaoSenhaSiga, Qt::LeftButton);
    });
    EXPECT_TRUE(pedir(true));
    EXPECT_EQ(UsuarioLiberador, "CAIO");
    EXPECT_TRUE(logDe("Reimpressão").contains("Justificativa:cliente perdeu o cupom\r\nLiberador:CAIO"));
}

TEST_F(SenhaLiberacaoTest, NoWindowWhenTheLoggedInUserHoldsTheRightOrNobodyDoes)
{
    // With a holder logged in no window appears, hence no handler is registered; the log then
    // names the logged-in user instead of a releaser.
    NomeUsuario = "ANA";
    EXPECT_TRUE(pedir());
    EXPECT_TRUE(logDe("Reimpressão").endsWith("Usuário Logado:ANA"));
    // Nobody holds this right, so a window could never be answered: the call shows a message and
    // returns false.
    EXPECT_FALSE(PedirLiberacao("Troca", "CaixaTrocaProduto", "item 3", false, Qt::red, 0, {}));
    EXPECT_TRUE(mensagens->saw("nenhum usuário tem direito a liberar [Troca]"));
}

TEST_F(SenhaLiberacaoTest, PresetTextReleasesAtOnceOnlyForAHolderOfTheRight)
{
    // BETO is offered with the preset text, but his own password does not release what he may not do.
    quandoAbrir<TSenhaLiberacao>([&](TSenhaLiberacao& j) {
        EXPECT_EQ(j.ApelidoAutorizacaoSenha->currentText(), "BETO");
        EXPECT_TRUE(j.MemoLiberacao->isReadOnly());
        digitar(j, "BETO", "beto");
        EXPECT_TRUE(mensagens->saw("não tem direito a liberar"));
        digitar(j, "ANA", "abcd");
    });
    EXPECT_TRUE(PedirLiberacao("Reimpressão", "CaixaLiberaReimpressao", "venda 12", false, Qt::red, 0,
                               "pré-venda 7"));
    EXPECT_EQ(UsuarioLiberador, "ANA");
}

TEST_F(SenhaLiberacaoTest, OnATouchScreenTheKeyboardOfThePasswordConfirmsTheRelease)
{
    Settings().set("UsoTouchScreen", true);
    bool teclado = false;
    quandoAbrir<TSenhaLiberacao>([&](TSenhaLiberacao& j) {
        j.ApelidoAutorizacaoSenha->setEditText("ANA");
        // This handler must be in place before the click on the password field, since that click
        // is what opens the keyboard.
        dialogos.whenOpened<TGeralTeclado>([&](TGeralTeclado& t) {
            teclado = true;
            QTest::keyClicks(t.MemoTexto, "abcd");
            QTest::mouseClick(t.LetraSiga, Qt::LeftButton);
        });
        // The keyboard's confirmation is the Enter of the password: the release is checked at once.
        QTest::mouseClick(j.SenhaAutorizacaoSenha, Qt::LeftButton);
    });
    const bool liberado = pedir();
    // The setting outlives this test, so it is put back as soon as the call returns; the result
    // waits in liberado until then.
    Settings().set("UsoTouchScreen", false);
    EXPECT_TRUE(teclado);
    EXPECT_TRUE(liberado);
    EXPECT_EQ(UsuarioLiberador, "ANA");
}
