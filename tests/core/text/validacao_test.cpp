/*
 * Runs the text helpers against tables of inputs and expected results: the check digits of CPF and
 * CNPJ, amounts in words, text clean-up and month ends, then the refusals that tell the user
 * something. The amounts take the currency's names from globals, and the refusal messages open
 * with the global user name, so the tests set these before calling. The refusal tests also hold a
 * scripted message object and read from it what was told. A refused number both leaves a message
 * there and throws SilentAbort.
 */
#include "core/config/settings.h"
#include "core/session/globais.h"
#include "core/text/date_texts.h"
#include "core/text/validacao.h"
#include "core/text/valor_extenso.h"
#include "platform/ui/message_service.h"
#include "platform/ui/silent_abort.h"

#include <gtest/gtest.h>

TEST(Validacao, CpfCheckDigits)
{
    // Worked case: 111444777 weighted 10 down to 2 sums to 162, remainder 8 by 11, so the first
    // digit is 11 - 8 = 3; with that 3 added and weights from 11 down, 204 leaves 6 and gives 5.
    // Eleven zeros pass because both sums are zero, while empty text is refused.
    const struct
    {
        const char* cpf;
        bool valido;
    } casos[] = {
        {"111.444.777-35", true},  {"11144477735", true},     {"000.000.000-00", true},
        {"529.982.247-25", true},  {"111.444.777-36", false}, {"111.444.777-53", false},
        {"211.444.777-35", false}, {"111.444.787-35", false}, {"", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidarCpf(c.cpf), c.valido) << c.cpf;
    // Any single changed digit is caught.
    const QString bom = "11144477735";
    // The loop covers the two check digits as well as the nine before them.
    for (int i = 0; i < bom.size(); ++i) {
        QString ruim = bom;
        // Each digit goes up by one; the remainder by 10 would turn a 9 into 0, so the place
        // always holds a digit.
        ruim[i] = QChar(u'0' + (bom[i].unicode() - u'0' + 1) % 10);
        EXPECT_FALSE(ValidarCpf(ruim)) << ruim.toStdString();
    }
}

TEST(Validacao, CnpjCheckDigits)
{
    // For 12ABC34501DE the letter A counts 17 (65 - 48); the weighted sum 459 leaves 8 by 11,
    // giving 3, and the second sum 424 leaves 6, giving 5.
    const struct
    {
        const char* cnpj;
        bool valido;
    } casos[] = {
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"45.723.174/0001-10", true},
        {"11.222.333/0001-82", false},
        {"11.222.333/0002-81", false},
        {"12.222.333/0001-81", false},
        // Letters in the first twelve places count as their ASCII code minus 48; lower case is
        // the same CNPJ; the check digits stay digits.
        {"12.ABC.345/01DE-35", true},
        {"12ABC34501DE35", true},
        {"12.abc.345/01de-35", true},
        {"A1.B2C.3D4/0001-93", true},
        {"ZZZZZZZZ000191", true},
        {"12.ABC.345/01DE-36", false},
        {"12.ABD.345/01DE-35", false},
        {"12.ABC.345/01DE-3A", false},
        {"1A.222.333/0001-81", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidarCnpj(c.cnpj), c.valido) << c.cnpj;
}

TEST(Validacao, AmountsInWords)
{
    NomeMoeda = "REAL";
    NomeMoedaPlural = "REAIS";
    // Zero is told without a currency and a negative amount without its sign. Whole millions take
    // DE before the currency. The E before the last group becomes a comma when cents follow, as
    // 1100.00 and 1100.50 show. 999.999 rounds to 1000.00 before it is put in words.
    const struct
    {
        double valor;
        const char* extenso;
    } casos[] = {
        {0, "ZERO"},
        {1.00, "UM REAL"},
        {2.50, "DOIS REAIS E CINQUENTA CENTAVOS"},
        {0.01, "UM CENTAVO"},
        {0.50, "CINQUENTA CENTAVOS"},
        {100.00, "CEM REAIS"},
        {101.00, "CENTO E UM REAIS"},
        {115.00, "CENTO E QUINZE REAIS"},
        {21.00, "VINTE E UM REAIS"},
        {1100.00, "UM MIL E CEM REAIS"},
        {1100.50, "UM MIL, CEM REAIS E CINQUENTA CENTAVOS"},
        {1000.00, "UM MIL REAIS"},
        {1000000.00, "UM MILHAO DE REAIS"},
        {1000000.01, "UM MILHAO DE REAIS E UM CENTAVO"},
        {2000000.00, "DOIS MILHOES DE REAIS"},
        {1500000.00, "UM MILHAO, QUINHENTOS MIL REAIS"},
        {1234567.89,
         "UM MILHAO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E SETE REAIS E OITENTA E "
         "NOVE CENTAVOS"},
        {1000000000.00, "UM BILHAO DE REAIS"},
        {-2.00, "DOIS REAIS"},
        {999.999, "UM MIL REAIS"},
        // A half cent goes up as the amount was typed, not as its binary double lies below it.
        {49.995, "CINQUENTA REAIS"},
        {1.005, "UM REAL E UM CENTAVO"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValorPorExtenso(c.valor), c.extenso) << c.valor;

    NomeMoeda = "KWANZA";
    NomeMoedaPlural = "KWANZAS";
    EXPECT_EQ(ValorPorExtenso(1), "UM KWANZA");
    EXPECT_EQ(ValorPorExtenso(3), "TRES KWANZAS");
    // The names are globals that outlive this test, so they go back to the real for whatever runs
    // next.
    NomeMoeda = "REAL";
    NomeMoedaPlural = "REAIS";

    // A group of zeros gives empty text, and CEM is for exactly 100; above it the word is CENTO.
    EXPECT_EQ(CentenaPorExtenso("000"), "");
    EXPECT_EQ(CentenaPorExtenso("100"), "CEM");
    EXPECT_EQ(CentenaPorExtenso("110"), "CENTO E DEZ");
    EXPECT_EQ(CentenaPorExtenso("999"), "NOVECENTOS E NOVENTA E NOVE");
}

TEST(Validacao, TextCleanUp)
{
    // Leading spaces and apostrophes are dropped, but the trailing space stays.
    EXPECT_EQ(TirarAcentos("   Ação 'x' "), "Acao x ");
    // A loose accent mark becomes a space instead of vanishing, hence three spaces at the end.
    EXPECT_EQ(TirarAcentos("ÁÉÍÓÚ çÇ `~"), "AEIOU cC   ");
    // With esquerda false the text sits at the right and keeps its last characters; with true it
    // sits at the left and keeps its first. The fill gets the same clean-up as the text: z comes
    // out as Z, and * as a space, like the euro sign.
    const struct
    {
        const char* texto;
        int largura;
        bool esquerda;
        QChar cheio;
        const char* esperado;
    } normais[] = {
        {"ab", 4, false, u'0', "00AB"},       {"abcdef", 4, false, u'0', "CDEF"},
        {"ação", 6, true, u'*', "ACAO  "},    {"  x ", 3, true, u'z', "XZZ"},
        {"Ñandú€", 7, true, u'0', "NANDU 0"}, {"a-b/c", 5, true, u' ', "A-B/C"},
        {"abcdef", 3, true, u'0', "ABC"},
    };
    for (const auto& c : normais)
        EXPECT_EQ(NormalizarTexto(c.texto, c.largura, c.esquerda, c.cheio), c.esperado) << c.texto;
    // Here Ñ is removed, not turned into N, and the spaces on both sides of the removed run
    // remain, leaving two.
    EXPECT_EQ(TirarSimbolos("  1ª via° do Ñ~|^¨ 'x'  "), "1 via do  x");
    EXPECT_EQ(TrocarApostrofo("d'agua 'x'"), "d\"agua \"x\"");
    EXPECT_EQ(TextoDireita("abcdef", 2), "ef");
    EXPECT_EQ(TextoDireita("ab", 5), "ab");
    EXPECT_EQ(ValorAbsoluto(-2.5), 2.5);
    const TDateTime fev = TextoParaData("10/02/2024");
    EXPECT_EQ(DataParaTexto2(fev), "10/02/2024");
    EXPECT_EQ(DataParaTexto(UltimoDiaMes(fev)), "29/02/2024");
    EXPECT_EQ(DataParaTexto(UltimoDiaMes(TextoParaData("01/02/2023"))), "28/02/2023");
    EXPECT_EQ(DataParaTexto(UltimoDiaMes(TextoParaData("15/12/2023"))), "31/12/2023");
}

TEST(Validacao, ForbiddenCharactersAreToldWithTheLastOne)
{
    ScopedScriptedMessages mensagens;
    NomeUsuario = "ANA";
    EXPECT_FALSE(CaracterProibido("abc", "#%"));
    EXPECT_EQ(mensagens->count(), 0);
    // Both characters are forbidden; the one told is the last in the text, not the last in the
    // list.
    EXPECT_TRUE(CaracterProibido("a%b#c", "#%"));
    EXPECT_EQ(mensagens->last().text, "ANA não é permitido usar [ # ] por favor verifique !!!");

    EXPECT_FALSE(TemCaracteresEspeciais("Maria da Silva"));
    for (const char* texto : {"d'agua", "a\"b", "a/b", "a\\b", "a`b"}) {
        // Emptying the record lets each text be checked for exactly one message of its own.
        mensagens->shown.clear();
        EXPECT_TRUE(TemCaracteresEspeciais(texto)) << texto;
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().text,
                  "ANA não são permitidos Caracteres Especiais (\"\\/`) , Por Favor Verifique !!!");
    }
}

TEST(Validacao, TypedNumbersAreRefusedWithASilentAbort)
{
    ScopedScriptedMessages mensagens;
    NomeUsuario = "ANA";
    EXPECT_NO_THROW(ValidarValorEdit("312875,34", "Valor", nullptr));
    EXPECT_NO_THROW(ValidarValorEdit("-5", "Valor", nullptr));
    // The comma is the decimal mark, and a dot between thousands is refused.
    EXPECT_THROW(ValidarValorEdit("1.234,50", "Valor", nullptr), SilentAbort);
    EXPECT_TRUE(mensagens->last().text.startsWith("ANA Valor está Incorreto, o Valor Padrão deve ser do tipo "
                                                  "[312875,34]"));
    EXPECT_THROW(ValidarValorEdit("abc", "Valor", nullptr), SilentAbort);
    // This is the largest signed 64-bit integer, so the check must not narrow the number to 32
    // bits.
    EXPECT_NO_THROW(ValidarInteiroEdit("9223372036854775807", "Quantidade", nullptr));
    EXPECT_THROW(ValidarInteiroEdit("1,5", "Quantidade", nullptr), SilentAbort);
    EXPECT_EQ(mensagens->last().text,
              "ANA Quantidade está Incorreto, o Valor deve ser maior que zero, Verifique.");
}
