#include "widgets/tools/calculadora.h"
#include "widgets/tools/calculadora_fita.h"

#include "platform/ui/message_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Conta
{
    const char* teclas; // keys separated by blanks; "+/-" changes the sign
    const char* display;
    double acumulador;
};

class FitaCalculadoraTest : public ::testing::TestWithParam<Conta>
{
};

FitaCalculadora Calcular(const QString& teclas)
{
    FitaCalculadora fita;
    for (const QString& tecla : teclas.split(' ', Qt::SkipEmptyParts)) {
        if (tecla == "+/-")
            fita.HpMaisMenos();
        else
            for (const QChar c : tecla)
                fita.MostraDisplay(c);
    }
    return fita;
}

TEST_P(FitaCalculadoraTest, CadaOperadorSeAplicaAoNumeroMostrado)
{
    const FitaCalculadora fita = Calcular(GetParam().teclas);
    EXPECT_EQ(fita.display, GetParam().display) << GetParam().teclas;
    EXPECT_DOUBLE_EQ(fita.acumulador, GetParam().acumulador) << GetParam().teclas;
}

INSTANTIATE_TEST_SUITE_P(
    Fita, FitaCalculadoraTest,
    ::testing::Values(Conta{"5 + 3 =", "8,00", 8}, Conta{"10 - 3 - 2 =", "5,00", 5},
                      Conta{"5 + 3 - 2 =", "0,00", 0}, Conta{"5 + 3 = + 5 =", "13,00", 13},
                      Conta{"5 * 3 +/- =", "15,00", 15}, Conta{"200 - 10 %", "180,00", 180},
                      Conta{"200 + 10 %", "220,00", 220}, Conta{"200 * 10 %", "20,00", 20},
                      Conta{"1234,5 + 1 =", "1.235,50", 1235.5}, Conta{"10 / 4 =", "2,50", 2.5},
                      // A total shown half up at the cent, from the decimal it stands for.
                      Conta{"4,02 / 4 =", "1,01", 1.005},
                      // After a total, an operator and a number go on from it.
                      Conta{"1234,5 + 1 = + 1 =", "1.236,50", 1236.5},
                      // After a percentage total, "=" does not add it again.
                      Conta{"200 - 10 % =", "180,00", 180}));

TEST(FitaCalculadora, BobinaRegistraCadaPassoELimparComecaNovaSerie)
{
    FitaCalculadora fita = Calcular("5 + 3 =");
    EXPECT_EQ(fita.bobina, QStringList({"   5", " + 3", " = 8,00", "   "}));
    EXPECT_EQ(fita.operacao, "=");

    fita.HpClear();
    EXPECT_EQ(fita.display, "0");
    EXPECT_TRUE(fita.bobina.isEmpty());
    EXPECT_TRUE(fita.operacao.isEmpty());
    // The tape is empty: the next operator starts a new series from the number shown.
    for (const QChar c : QString("7-2="))
        fita.MostraDisplay(c);
    EXPECT_EQ(fita.display, "5,00");
}

TEST(FitaCalculadora, TecladoAceitaUmaVirgulaPorNumeroEIgnoraOutrasTeclas)
{
    FitaCalculadora fita;
    for (const char* t : {"1", ",", "5", ".", ",", "x", "2"})
        fita.Digitar(0, t);
    EXPECT_EQ(fita.display, "1,52");
    fita.Digitar(0, "+");
    // A new number may start with its comma.
    fita.Digitar(0, ",");
    fita.Digitar(0, "5");
    fita.Digitar(Qt::Key_Return, "\r");
    EXPECT_EQ(fita.display, "2,02");
    fita.Digitar(Qt::Key_Backspace, {});
    EXPECT_EQ(fita.display, "2,0");
    EXPECT_FALSE(fita.Digitar(Qt::Key_Escape, {})) << "Esc closes the calculator";
}

// A division by zero is said and refused, at the operator key and at the total: the running
// total and the tape stay as they were, and another divisor goes on from there.
TEST(FitaCalculadora, DivisaoPorZeroEhRecusadaEAContaContinua)
{
    for (const char* teclas : {"10 / 0 =", "10 / 0 /"}) {
        ScopedScriptedMessages mensagens;
        FitaCalculadora fita = Calcular(teclas);
        EXPECT_EQ(mensagens->count(), 1) << teclas;
        if (mensagens->count() == 1) {
            EXPECT_TRUE(mensagens->last().text.contains("não é possível dividir por zero")) << teclas;
        }
        EXPECT_DOUBLE_EQ(fita.acumulador, 10) << teclas;
        EXPECT_EQ(fita.bobina, QStringList({"   10"})) << teclas;
        EXPECT_EQ(fita.display, "0") << teclas;
        for (const QChar c : QString("4="))
            fita.MostraDisplay(c);
        EXPECT_EQ(fita.display, "2,50") << teclas;
        EXPECT_DOUBLE_EQ(fita.acumulador, 2.5) << teclas;
    }
}

TEST(FitaCalculadora, RetrocederESinal)
{
    FitaCalculadora fita;
    fita.HpMaisMenos();
    EXPECT_EQ(fita.display, "0") << "zero has no sign";
    fita.MostraDisplay("7");
    fita.HpRetrocede();
    EXPECT_EQ(fita.display, "0");
    fita.MostraDisplay("4");
    fita.MostraDisplay("2");
    fita.HpMaisMenos();
    EXPECT_EQ(fita.display, "-42");
    fita.HpMaisMenos();
    EXPECT_EQ(fita.display, "42");
}

// The window without modality: keys typed in its box and its buttons reach the tape, and it
// comes back cleared when opened again.
TEST(Calculadora, JanelaDigitaNaFitaEReabreLimpa)
{
    AbrirCalculadora("N");
    ASSERT_TRUE(Calculadora);
    QTest::keyClicks(Calculadora->Edit1, "12+8");
    QTest::keyClick(Calculadora->Edit1, Qt::Key_Return);
    EXPECT_EQ(Calculadora->HpDisplay->text(), "20,00");
    EXPECT_TRUE(Calculadora->Bobina->toPlainText().contains(" = 20,00"));

    AbrirCalculadora("N");
    EXPECT_EQ(Calculadora->HpDisplay->text(), "0");
    EXPECT_TRUE(Calculadora->Bobina->toPlainText().isEmpty());
    QTest::keyClick(Calculadora->Edit1, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Calculadora) << "Esc closes and frees it";
}

} // namespace
