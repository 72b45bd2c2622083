/*
 * Feeds formulas as text to AvaliarExpressao and checks the value, the error code and the position
 * it reports. A large table fixes the grammar: precedence, brackets, implicit multiplication,
 * factorials, functions and the numeric limits. Smaller tests cover letter case, error positions,
 * very deep nesting and quotients by tiny numbers.
 */
#include "core/text/avaliar_expressao.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

struct Caso
{
    const char* formula;
    double valor;
    // 0 stands for success. Where an error is expected, valor is 0, because a refused formula must
    // also return 0.
    int erro;
};

constexpr double pi = std::numbers::pi;

} // namespace

TEST(AvaliarExpressao, ComputesFormulasAndRefusesMalformedOnes)
{
    // Powers run from left to right, so 2^3^2 is 8^2 = 64, and the sign comes after the power, so
    // -2^2 is -4. Blanks vanish even inside a number: "1 2 + 1" is 12+1. In "1.2.5" the second
    // point starts a new number, giving 1.2 times .5 = 0.6. A factorial takes the finished
    // function value, so SQRT 16! is 4! = 24, but it comes before a power: 2^3! is 2^6 = 64. A sum
    // of 2E37 overflows while a quotient of 1.25E36 stands.
    const Caso casos[] = {
        // numbers, operators and precedence
        {"1+2*3", 7, 0},
        {"(1+2)*3", 9, 0},
        {"10/4", 2.5, 0},
        {"-2^2", -4, 0},
        {"+5-3", 2, 0},
        {"2^3^2", 64, 0},
        {"2^-1", 0.5, 0},
        {"3*-2", -6, 0},
        {".5+1.25", 1.75, 0},
        {"1 2 + 1", 13, 0},
        {"1.5E2", 150, 0},
        {"2E-1", 0.2, 0},
        // brackets of any shape, implicit multiplication after a power
        {"(1+2]", 3, 0},
        {"{2*[3+1)}", 8, 0},
        {"(2)3", 6, 0},
        {"2PI", 2 * pi, 0},
        {"2EXP(1)", 2 * std::exp(1.0), 0},
        {"2(3)", 0, ExpressaoInesperado},
        // powers and factorials
        {"(-2)^3", -8, 0},
        {"0^2", 0, ExpressaoForaDominio},
        {"(-2)^0.5", 0, ExpressaoForaDominio},
        {"5!", 120, 0},
        {"FACT(4)", 24, 0},
        {"SIN(3)!", 0, ExpressaoFatorialInvalido},
        {"(-1)!", 0, ExpressaoFatorialInvalido},
        {"33!", 0, ExpressaoEstouro},
        {"10^90", 0, ExpressaoEstouro},
        // functions
        {"SQRT(16)", 4, 0},
        {"SQR 3", 9, 0},
        {"ABS(-7)", 7, 0},
        {"LOG(1000)", 3, 0},
        {"LNG(EXP(2))", 2, 0},
        {"EXP(-90)", 0, 0},
        {"EXP(90)", 0, ExpressaoEstouro},
        {"SQRT(-1)", 0, ExpressaoForaDominio},
        {"LOG(0)", 0, ExpressaoEstouro},
        {"LNG(-1)", 0, ExpressaoForaDominio},
        {"ASIN(1)", pi / 2, 0},
        {"ACOS(-1)", pi, 0},
        {"ACOS(0)", pi / 2, 0},
        {"ASIN(2)", 0, ExpressaoForaDominio},
        {"COSH(0)", 1, 0},
        {"COTH(0)", 0, ExpressaoDivisaoZero},
        {"CSC(0)", 0, ExpressaoDivisaoZero},
        {"SINH(86)", 0, ExpressaoEstouro},
        {"sin(pi/2) + cos(0)", 2, 0},
        // division by zero is an error, never infinity
        {"1/0", 0, ExpressaoDivisaoZero},
        {"5/(2-2)", 0, ExpressaoDivisaoZero},
        {"1E30*1E30", 0, ExpressaoEstouro},
        {"1E38/2", 0, ExpressaoEstouro},
        {"1E36/0.001", 0, ExpressaoEstouro},
        {"1E37/8", 1.25E36, 0},
        // malformed input
        {"1,5", 0, ExpressaoCaractereInvalido},
        {"2;DROP", 0, ExpressaoCaractereInvalido},
        {"A+1", 0, ExpressaoFuncaoDesconhecida},
        {"XYZ", 0, ExpressaoFuncaoDesconhecida},
        {"(1+2", 0, ExpressaoFaltaFechar},
        {"1+", 0, ExpressaoInesperado},
        {"*3", 0, ExpressaoInesperado},
        {"", 0, ExpressaoInesperado},
        {"3 )", 0, ExpressaoInesperado},
        {"2E", 0, ExpressaoNumeroInvalido},
        {"2E+", 0, ExpressaoNumeroInvalido},
        {".", 0, ExpressaoNumeroInvalido},
        {"SIN -1", 0, ExpressaoInesperado},
        // factorials bind to the factor before them, after a function's argument
        {"2^3!", 64, 0},
        {"-3!", -6, 0},
        {"SQRT 16!", 24, 0},
        {"FACT(2.5)", 0, ExpressaoFatorialInvalido},
        {"PI!", 0, ExpressaoFatorialInvalido},
        // implicit multiplication never before an opening bracket; a second point starts a number
        {"(2)(3)", 0, ExpressaoInesperado},
        {"1.2.5", 0.6, 0},
        {"{1+2)", 3, 0},
        {"1+2)", 0, ExpressaoInesperado},
        {"2EPI", 0, ExpressaoNumeroInvalido},
        {"3X", 0, ExpressaoFuncaoDesconhecida},
        // limits of the powers and of the functions
        {"(-2)^2", 4, 0},
        {"(-8)^(1/3)", 0, ExpressaoForaDominio},
        {"2^200", 0, ExpressaoEstouro},
        {"10^-90*1E90", 1, 0},
        {"SQR(1E19)", 0, ExpressaoEstouro},
        {"SQR(-3)", 9, 0},
        {"LOG(-1)", 0, ExpressaoForaDominio},
        {"EXP(85)", 0, ExpressaoEstouro},
        {"EXP(-85)", 0, 0},
        {"COSH(86)", 0, ExpressaoEstouro},
        {"TANH(0)", 0, 0},
        {"SECH(0)", 1, 0},
        {"TAN(0)", 0, 0},
        {"COT(0)", 0, ExpressaoDivisaoZero},
        {"SEC(0)", 1, 0},
        {"ASIN(-1)", -pi / 2, 0},
        {"ACOS(1)", 0, 0},
        {"ACOS(-0.5)", 2 * pi / 3, 0},
        {"ACOS(1.5)", 0, ExpressaoForaDominio},
        {"ATAN(1)", pi / 4, 0},
        {"1E37+1E37", 0, ExpressaoEstouro},
        {"-1E37-1E37", 0, ExpressaoEstouro},
    };
    for (const Caso& c : casos) {
        // Both start at -1, which no row expects, so an output left unset on success shows up as a
        // failure.
        int erro = -1;
        int posicao = -1;
        const double v = AvaliarExpressao(c.formula, erro, posicao);
        EXPECT_EQ(erro, c.erro) << c.formula;
        EXPECT_NEAR(v, c.valor, 1e-9) << c.formula;
        // Success must report position 0. For an error it is enough here that its code has a
        // message text.
        if (c.erro == 0)
            EXPECT_EQ(posicao, 0) << c.formula;
        else
            EXPECT_FALSE(TextoErroExpressao(erro).isEmpty()) << c.formula;
    }
}

TEST(AvaliarExpressao, SmallLettersGiveTheSameResultAsCapitals)
{
    int e1 = 0, e2 = 0, p = 0;
    // Each call has its own error variable, so both can be checked whatever order the two are
    // evaluated in; p is shared because no position is read.
    EXPECT_DOUBLE_EQ(AvaliarExpressao("2pi*sqrt(4)+abs(-1)", e1, p),
                     AvaliarExpressao("2PI*SQRT(4)+ABS(-1)", e2, p));
    EXPECT_EQ(e1, 0);
    EXPECT_EQ(e2, 0);
}

TEST(AvaliarExpressao, ReportsWhereTheFormulaWentWrong)
{
    struct Posicao
    {
        const char* formula;
        int posicao;
    };
    // Positions count from 1 in the text as typed, blanks included: Q in "1 + Q" is the fifth
    // character. A formula that ends too early reports the place after its last character, so
    // "1+2+" gives 5. For a division by zero it is the divisor, 4 in "12/0".
    const Posicao casos[] = {{"1,5", 2}, {"1+2+", 5}, {"(1+2", 5}, {"1 + Q", 5}, {"12/0", 4}};
    for (const Posicao& c : casos) {
        int erro = 0, posicao = 0;
        AvaliarExpressao(c.formula, erro, posicao);
        EXPECT_NE(erro, 0) << c.formula;
        EXPECT_EQ(posicao, c.posicao) << c.formula;
    }
}

TEST(AvaliarExpressao, DeepNestingEndsWithAnErrorNotACrash)
{
    // With 100000 open brackets, an evaluator that calls itself for each level could use up the
    // stack, so depth needs a limit of its own. Fifty levels must still be computed, which keeps
    // that limit from being set too low.
    const QString profunda = QString(100000, u'(') + "1" + QString(100000, u')');
    int erro = 0, posicao = 0;
    EXPECT_EQ(AvaliarExpressao(profunda, erro, posicao), 0);
    EXPECT_EQ(erro, ExpressaoProfundaDemais);
    const QString rasa = QString(50, u'(') + "1" + QString(50, u')');
    EXPECT_EQ(AvaliarExpressao(rasa, erro, posicao), 1);
    EXPECT_EQ(erro, 0);
}

// The secants, cosecants, tangent and cotangent fail on a zero divisor only: a quotient past the
// limit of the sums and products is still their value.
TEST(AvaliarExpressao, CircularQuotientsFailOnlyOnAZeroDivisor)
{
    // For so small an angle the sine equals the angle, so both results are about 1E38, larger than
    // the 5E37 that the main table refuses for "1E38/2".
    for (const char* formula : {"CSC(1E-38)", "COT(1E-38)"}) {
        int erro = -1, posicao = -1;
        const double v = AvaliarExpressao(formula, erro, posicao);
        EXPECT_EQ(erro, 0) << formula;
        // Dividing by 1e38 makes the tolerance a relative one; at that size a fixed 1e-9 would
        // demand the very same double.
        EXPECT_NEAR(v / 1e38, 1, 1e-9) << formula;
    }
}
