/*
 * Drives the on-screen keyboard from the login frame's controls and from direct `AbrirTeclado`
 * calls, and checks what ends up in the box being edited. Each test queues its script with
 * `NoTeclado` before the click or call that opens the keyboard, since that call holds the test
 * until the dialog closes. The script must therefore close the dialog itself, by a confirming
 * button, Enter, Esc or `reject()`. Values noted inside it are checked afterwards.
 */
#include "core/config/settings.h"
#include "shell/login/login_frame.h"
#include "support/zefra_test.h"
#include "widgets/tools/geral_teclado.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `acao` on the keyboard while it shows (it is modal).
void NoTeclado(std::function<void(TGeralTeclado&)> acao)
{
    ScriptedDialogs::program().whenOpened<TGeralTeclado>(std::move(acao));
}

// Clicks, for each character, the first visible key whose tooltip is that character, letters
// searched before numbers. A character without such a key is skipped silently, so it shows only as
// a wrong text in the caller's check.
void Teclar(TGeralTeclado& teclado, const QString& texto)
{
    for (const QChar c : texto)
        for (QPushButton* tecla : teclado.TeclasLetras + teclado.TeclasNumeros)
            if (tecla->isVisibleTo(&teclado) && tecla->toolTip() == c) {
                QTest::mouseClick(tecla, Qt::LeftButton);
                break;
            }
}

// The family's reset clears the settings before and after each test.
class TecladoLoginTest : public ZefraTestBase
{
};

TEST_F(TecladoLoginTest, BotaoDoTecladoDigitaASenhaMascarada)
{
    TFrameSenhaEntrada login;
    login.show();
    bool mascarada = false;
    NoTeclado([&](TGeralTeclado& t) {
        EXPECT_FALSE(t.PnLetras->isHidden());
        mascarada = t.MemoTexto->echoMode() == QLineEdit::Password;
        Teclar(t, "AB1");
        QTest::mouseClick(t.LetraSiga, Qt::LeftButton);
    });
    QTest::mouseClick(login.BtSenha, Qt::LeftButton);

    EXPECT_EQ(login.SenhaAcesso->text(), "AB1");
    EXPECT_TRUE(mascarada) << "a password is typed unseen";
}

TEST_F(TecladoLoginTest, EscNoTecladoNaoEscreveNada)
{
    TFrameSenhaEntrada login;
    login.show();
    // The earlier text tells "nothing written" apart from "emptied": after typing Q and Esc the
    // box must still hold X.
    login.SenhaAcesso->setText("X");
    NoTeclado([&](TGeralTeclado& t) {
        Teclar(t, "Q");
        QTest::keyClick(t.MemoTexto, Qt::Key_Escape);
    });
    QTest::mouseClick(login.BtSenha, Qt::LeftButton);
    EXPECT_EQ(login.SenhaAcesso->text(), "X");
}

TEST_F(TecladoLoginTest, ToqueNaCaixaSoAbreComATelaDeToque)
{
    TFrameSenhaEntrada login;
    login.show();
    // Without the touch-screen option a click only places the cursor.
    QTest::mouseClick(login.SenhaAntiga, Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    Settings().set("UsoTouchScreen", true);
    // Stays false if the keyboard never opens, as the queued script then never runs.
    bool abriu = false;
    NoTeclado([&](TGeralTeclado& t) {
        abriu = true;
        t.reject();
    });
    QTest::mouseClick(login.SenhaAntiga, Qt::LeftButton);
    EXPECT_TRUE(abriu);
}

TEST_F(TecladoLoginTest, TecladoNumericoEscreveNaCaixaEOutrasClassesNada)
{
    QLineEdit quantidade;
    quantidade.setToolTip("quantidade de caixas");
    QString titulo;
    NoTeclado([&](TGeralTeclado& t) {
        titulo = t.windowTitle();
        EXPECT_TRUE(t.PnLetras->isHidden());
        Teclar(t, "12,5");
        QTest::keyClick(t.MemoNumero, Qt::Key_Return);
    });
    EXPECT_TRUE(AbrirTeclado(&quantidade, 0, 0, "N", "S", {}));
    EXPECT_EQ(quantidade.text(), "12,5");
    // The title comes from the box's tooltip, each word capitalised except "de".
    EXPECT_EQ(titulo, "Digite Quantidade de Caixas");

    QPlainTextEdit memo;
    NoTeclado([&](TGeralTeclado& t) {
        Teclar(t, "7");
        QTest::mouseClick(t.NumeroSiga, Qt::LeftButton);
    });
    EXPECT_TRUE(AbrirTeclado(&memo, 0, 0, "N", "S", {})) << "confirmed, though nothing is written";
    EXPECT_TRUE(memo.toPlainText().isEmpty());

    QComboBox combo;
    // No script is queued, because this call must return without opening a dialog.
    EXPECT_FALSE(AbrirTeclado(&combo, 0, 0, "A", "S", {})) << "a combo box never opens it";
}

} // namespace
