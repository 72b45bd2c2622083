/*
 * Pins down the conversions between screen texts, numbers, dates and SQL literals, with a decimal
 * comma, a thousands point and day-first dates. Moments are doubles that count days from
 * 30/12/1899, with the time as a fraction of the day. Most lenient readers turn bad text into 0 or
 * a marker date, while the strict ones return false and leave the output alone. Rounding is also
 * compared with its own number text read back, and the quoted literals make a round trip through a
 * real server.
 */
#include "core/text/conversoes.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QTime>
#include <cmath>
#include <limits>
#include <random>

namespace {

struct Texto
{
    QString entrada;
    QString esperado;
};

struct Numero
{
    QString entrada;
    double esperado;
};

// Lets the date tables compare readable texts instead of day counts; a count outside the calendar
// shows as an empty text.
QString Data(TDateTime v)
{
    return DataParaTexto(v);
}

} // namespace

// --- Cleaning, case and filters -------------------------------------------------------------

TEST(Conversoes, TirarCaracteresSqlDropsTheSixForbiddenCharacters)
{
    EXPECT_EQ(TirarCaracteresSql("a'b%c;d\"e\\f`g"), "abcdefg");
    EXPECT_EQ(TirarCaracteresSql(" ação "), " ação ");
    EXPECT_EQ(TirarCaracteresSql("'%;\"\\`"), "");
    EXPECT_EQ(TirarCaracteresSql("''ab;;c``"), "abc");
    EXPECT_EQ(TirarCaracteresSql(""), "");
    const QString longo = QString(5000, u'x') + u'\'' + QString(5000, u'y');
    EXPECT_EQ(TirarCaracteresSql(longo), QString(5000, u'x') + QString(5000, u'y'));
}

TEST(Conversoes, TirarEspacosTrimsControlCharactersButNotLetters)
{
    EXPECT_EQ(TirarEspacos("\t x y \r\n"), "x y");
    // The no-break space U+00A0 must survive, although QString's own trimmed() would take it away.
    EXPECT_EQ(TirarEspacos(QString(QChar(0xA0)) + "x"), QString(QChar(0xA0)) + "x");
}

TEST(Conversoes, MaiusculasSqlRaisesTheLatinLettersOfItsRangeOnly)
{
    // Besides raising letters it trims and drops the SQL characters: "  ação;  " gives "AÇÃO".
    // Letters outside its range, such as ü and ÿ, keep their small form.
    const Texto casos[] = {
        {"joão d'ávila", "JOÃO DÁVILA"}, {"50% off", "50 OFF"},  {"über", "üBER"},
        {"  ação;  ", "AÇÃO"},           {"ùúûüÿøé", "ÙÚûüÿøÉ"}, {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MaiusculasSql(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(Conversoes, MinusculasAcentosLowersPortugueseCapitalsOnly)
{
    EXPECT_EQ(MinusculasAcentos(" JOÃO D'ÁVILA; "), "joão dávila");
    EXPECT_EQ(MinusculasAcentos("ÇÉÊÈÍÌÓÔÕÒÚÛÙÁÂÃÀ"), "çéêèíìóôõòúûùáâãà");
    // These capitals are not in the Portuguese set, so they stay as they are instead of following
    // the general Unicode rule.
    EXPECT_EQ(MinusculasAcentos("ÄÖÜÑÎ"), "ÄÖÜÑÎ");
}

TEST(Conversoes, PrimeiraMaiusculaCapitalisesLongWordsAndTheLastOne)
{
    // The first and the last word are raised whatever their length, so SA gives "Sa", while DA, DE
    // and DOS in the middle stay small. Double blanks between words are kept.
    const Texto casos[] = {
        {"MARIA DA SILVA", "Maria da Silva"},
        {"JOSE DE SA", "Jose de Sa"},
        {"ANA  PAULA", "Ana  Paula"},
        {"joão d'ávila", "João Dávila"},
        {"RUA DOS ANDRADAS E", "Rua dos Andradas E"},
        {" maria", "Maria"}, // a leading blank does not cost the first letter
        {"o", "O"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PrimeiraMaiuscula(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(Conversoes, RemoverAcentosReplacesTheListedLettersOnly)
{
    // The leading blanks go but the trailing one stays, and the quotes are dropped without leaving
    // a gap.
    EXPECT_EQ(RemoverAcentos("  Ação 'x' "), "Acao x ");
    EXPECT_EQ(RemoverAcentos("áãâàÁÃÂÀéêÉÊíìÍÎóõôòÓÕÔÒúùüÚÙÜçÇ"), "aaaaAAAAeeEEiiIIooooOOOOuuuUUUcC");
    // A backtick or tilde becomes a blank, while è and ñ are not in the list and pass unchanged.
    EXPECT_EQ(RemoverAcentos("è`ñ~"), "è ñ ");
}

TEST(Conversoes, CharacterFiltersKeepTheirSets)
{
    // Forbidden signs become blanks, which is why two stand before the address; the one left by
    // the closing bracket is trimmed off. The quote in the next case is different: it disappears
    // without a blank.
    EXPECT_EQ(CaracteresValidos("João da Silva <j.s-1_a@x.com>"), "Joao da Silva  j.s-1_a@x.com");
    EXPECT_EQ(CaracteresValidos("d'água; drop"), "dagua  drop");
    EXPECT_EQ(SomenteLetrasNumeros("Av. São João, 123 - ñ"), "Av Sao Joao 123");
    EXPECT_EQ(TirarNumerosBarras(" Rua 12/B\\3 "), "Rua B");
}

TEST(Conversoes, SomenteNumerosKeepsDigitsOrTheWordIsento)
{
    struct Caso
    {
        QString entrada;
        // A minimum width, filled with blanks on the right: "12" in 5 gains three, while "123456"
        // in 3 is not cut.
        qint64 largura;
        QString esperado;
    } const casos[] = {
        {"111.222.333-44", 0, "11122233344"},
        {"Isento", 14, "Isento        "},
        {"isent", 0, "isent"},
        {"ISENTO 12", 0, "12"},
        {"12", 5, "12   "},
        {"123456", 3, "123456"},
        // No digit and not the word: nothing but the padding.
        {"S/N", 4, "    "},
        {"", 0, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SomenteNumeros(c.entrada, c.largura), c.esperado) << c.entrada.toStdString();
}

TEST(Conversoes, CnpjSemMascaraKeepsTheLettersOfAnAlphanumericCnpjOnly)
{
    // Letters are kept when the text has the full shape, whose last two places must be digits.
    // "12.ABC.345/01DE-3A" ends in a letter, so it falls back to its digits, 12345013.
    struct Caso
    {
        QString entrada;
        QString esperado;
    } const casos[] = {
        {"12.ABC.345/01DE-35", "12ABC34501DE35"},
        {"12.abc.345/01de-35", "12ABC34501DE35"},
        {"11.222.333/0001-81", "11222333000181"},
        {"111.444.777-35", "11144477735"},
        // Not the shape of a CNPJ with letters: the digits, as before.
        {"ISENTO", "ISENTO"},
        {"Loja 12.222.333/0001-81", "12222333000181"},
        {"12.ABC.345/01DE-3A", "12345013"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CnpjSemMascara(c.entrada), c.esperado) << c.entrada.toStdString();
}

// --- Substring utilities ----------------------------------------------------------------

TEST(Conversoes, SubstringUtilities)
{
    EXPECT_EQ(RemoverTexto("9.876.543", "."), "9876543");
    EXPECT_EQ(RemoverTexto(" aabb ", "ab"), ""); // the first removal forms a new "ab"
    // An empty search text has nothing to remove and must not keep the repeated removal going;
    // just the trimming is left.
    EXPECT_EQ(RemoverTexto(" x ", ""), "x");

    // The order is old text, new text, source, and one occurrence is replaced: the other two a's
    // of "banana" stay.
    EXPECT_EQ(TrocarTexto("a", "b", "banana"), "bbnana");
    EXPECT_EQ(TrocarTexto("z", "b", "banana"), "banana");
    // After the replaced part at most 1000 characters of the rest are kept, so 500 of the 1500 a's
    // are lost.
    EXPECT_EQ(TrocarTexto("x", "y", "x" + QString(1500, 'a')), "y" + QString(1000, 'a'));

    // Unlike TrocarTexto, this one replaces each occurrence and trims the result.
    EXPECT_EQ(TrocarCaractere(",", ".", " 1,5,6 "), "1.5.6");
    EXPECT_EQ(RepetirTexto("ab", 3), "ababab");
    EXPECT_EQ(RepetirTexto("ab", 0), "");
    EXPECT_EQ(RepetirTexto("ab", -2), "");

    // Positions count from 1, which leaves 0 free to mean not found.
    EXPECT_EQ(UltimaPosicao("a/b/c", "/"), 4);
    EXPECT_EQ(UltimaPosicao("abc", "/"), 0);
    EXPECT_EQ(PrimeiraPalavra("VN 123"), "VN");
    // The first blank ends the word, so a leading blank gives an empty one; a tab at the end is
    // merely trimmed.
    EXPECT_EQ(PrimeiraPalavra(" VN\t"), "");
    EXPECT_EQ(PrimeiraPalavra("VN\t"), "VN");
    // Six characters after the blank are taken, so the seconds are lost but their colon remains.
    EXPECT_EQ(TextoAposEspaco("01/02/2023 10:20:30"), "10:20:");
    EXPECT_EQ(TextoAposEspaco("abc"), "");
    // Entries made of blanks are passed over, but the one chosen comes back with its own blanks.
    EXPECT_EQ(PrimeiroNaoVazio(" ", "", " b ", "c"), " b ");
    EXPECT_EQ(PrimeiroNaoVazio(" ", "", "\t", ""), "");
}

TEST(Conversoes, ZerosEsquerdaCountsTheSignInTheWidth)
{
    // The width is a minimum that includes the minus sign: -7 in 3 places has room for one zero,
    // and 12345 is not shortened.
    EXPECT_EQ(ZerosEsquerda(7, 3), "007");
    EXPECT_EQ(ZerosEsquerda(-7, 3), "-07");
    EXPECT_EQ(ZerosEsquerda(-5, 3), "-05");
    EXPECT_EQ(ZerosEsquerda(12345, 3), "12345");
    EXPECT_EQ(ZerosEsquerda(0, 0), "0");
}

// --- Number texts and readers ------------------------------------------------------------

TEST(Conversoes, TextoGeralIsTheShortestTextWithFifteenDigits)
{
    // The plain form holds from 0,00001 up to below 1E15; outside that range the exponent form is
    // used. Fifteen digits hide the binary remainder of 0.1 + 0.2, which prints as 0,3.
    const struct
    {
        double valor;
        const char* texto;
    } casos[] = {
        {0, "0"},
        {1234.5, "1234,5"},
        {-0.25, "-0,25"},
        {0.00000012, "1,2E-7"},
        {1e20, "1E20"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {123456789012345678.0, "1,23456789012346E17"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoGeral(c.valor), c.texto) << c.texto;
}

TEST(Conversoes, TextoFixoRoundsOnceOnTheBinaryValuesDigits)
{
    const struct
    {
        double valor;
        // precisao limits the significant digits before the decimals are written. With ten,
        // 123456789.125 keeps one decimal and is filled up to ",10", and 12345678901 has more
        // whole digits than that, so it turns to the exponent form. A negative value that rounds
        // to zero loses its sign.
        int decimais, precisao;
        const char* texto;
    } casos[] = {
        {1234.5, 2, 10, "1.234,50"},
        {-1234567.891, 2, 10, "-1.234.567,89"},
        {0, 2, 10, "0,00"},
        {-0.001, 2, 10, "0,00"},
        {2.675, 2, 10, "2,67"}, // stored as 2,67499999...
        {1.125, 2, 10, "1,13"}, // an exact half goes away from zero
        {-1.125, 2, 10, "-1,13"},
        {9.999, 2, 10, "10,00"},
        {0.005, 2, 10, "0,01"},
        {123456789.125, 2, 10, "123.456.789,10"}, // ten significant digits
        {12345678901.0, 2, 10, "1,23456789E10"},
        {999.5, 0, 10, "1.000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoFixo(c.valor, c.decimais, c.precisao), c.texto) << c.texto;
}

// A stored amount shown in a mask: the decimal it stands for, half up once at the shown places.
TEST(Conversoes, TextoFixoDecimalRoundsTheStoredDecimalHalfUp)
{
    const struct
    {
        double valor;
        int decimais;
        const char* texto;
    } casos[] = {
        {1.005, 2, "1,01"}, // the binary value lies just below 1,005
        {2.675, 2, "2,68"},      {-1.005, 2, "-1,01"}, {1.0049, 2, "1,00"}, {0.285, 2, "0,29"},
        {1234.5, 2, "1.234,50"}, {1.0005, 3, "1,001"}, {9.995, 2, "10,00"}, {0.1 + 0.2, 2, "0,30"},
        {-0.001, 2, "0,00"},     {0, 2, "0,00"},       {999.5, 0, "1.000"}, {123456.78, 4, "123.456,7800"},
    };
    // At fifteen digits 1.005 reads as exactly 1,005, so the half goes up to 1,01. Rounding
    // happens once: 1.0049 gives 1,00, where rounding to three places first would have made it
    // 1,01.
    for (const auto& c : casos)
        EXPECT_EQ(TextoFixoDecimal(c.valor, c.decimais, 15), c.texto) << c.texto;
}

TEST(Conversoes, TextoParaValorReadsScreenNumbers)
{
    // Points are dropped wherever they stand, so "12.5" reads as 125 and "1,234.56" as 1.23456.
    // Blanks at the ends are allowed but not inside, and bad text or a number too large gives 0.
    const Numero casos[] = {
        {"1.234,56", 1234.56}, {"12.5", 125}, {"1,234.56", 1.23456},
        {"-3,5", -3.5},        {"", 0},       {"abc", 0},
        {"1,2,3", 0},          {" 7 ", 7},    {"1,5E3", 1500},
        {",5", 0.5},           {"12,", 12},   {"+2", 2},
        {"1e999", 0},          {"1 234", 0},  {"-", 0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(TextoParaValor(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(Conversoes, TextoParaInteiroRemovesOnlyOneSeparator)
{
    // One point, slash or asterisk is taken out before reading; with a second one, as in
    // "9.876.543", the text is no number and gives 0. The largest qint64 is still read, and
    // anything beyond it gives 0 too.
    const struct
    {
        QString entrada;
        qint64 esperado;
    } casos[] = {
        {"1.234", 1234},
        {"9.876.543", 0},
        {"12/34", 1234},
        {" 42 ", 42},
        {"4,5", 0},
        {"-17", -17},
        {"3*4", 34},
        {"", 0},
        {"99999999999999999999", 0},
        {"9223372036854775807", 9223372036854775807LL},
        // Plain digits, up to nine of them read at once, and the texts just past that reading.
        {"7", 7},
        {"0042", 42},
        {"000000000", 0},
        {"999999999", 999999999},
        {"1234567890", 1234567890},
        {"12a", 0},
        {"1 2", 0},
        {"+5", 5},
        {"5 ", 5},
        {QString::fromUtf8("\u0663"), 0}, // an Arabic-Indic three is no digit here
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoParaInteiro(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(Conversoes, MinusculasNomeLowersAsToLowerDoes)
{
    // The signs @, [ and ` lie right beside the letter ranges, so they would reveal a range check
    // that is off by one.
    const Texto casos[] = {
        {"Recno", "recno"},
        {"recno", "recno"},
        {"VARCHAR", "varchar"},
        {"Id_Plano$2", "id_plano$2"},
        {"@[Z]`", "@[z]`"}, // only A-Z change among the plain characters
        {"", ""},
        {QString::fromUtf8("DescriÇÃo"), QString::fromUtf8("descrição")},
        {QString::fromUtf8("ÀÉÎ"), QString::fromUtf8("àéî")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MinusculasNome(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(Conversoes, StrictReadersTellABadTextFromZero)
{
    qint64 inteiro = 99;
    EXPECT_TRUE(LerInteiro(" -5", inteiro));
    EXPECT_EQ(inteiro, -5);
    // A failed read must leave the variable alone: it still holds the -5 of the last good one. A
    // leading blank is accepted, but "12 " with a trailing one is not.
    for (const char* ruim : {"12 ", "", "-", "1.2", "0x10", "99999999999999999999"}) {
        EXPECT_FALSE(LerInteiro(ruim, inteiro)) << ruim;
        EXPECT_EQ(inteiro, -5) << ruim;
    }

    double valor = 99;
    EXPECT_TRUE(LerValor(" -1234,5 ", valor));
    EXPECT_DOUBLE_EQ(valor, -1234.5);
    // Thousands points are refused here, although TextoParaValor reads "1.234,5" by dropping them.
    for (const char* ruim : {"1.234,5", "abc", "1,2,3", "1E", "", ","}) {
        EXPECT_FALSE(LerValor(ruim, valor)) << ruim;
        EXPECT_DOUBLE_EQ(valor, -1234.5) << ruim;
    }

    TDateTime data = 0;
    // Blanks around each part are accepted and the year 23 is taken as 2023.
    EXPECT_TRUE(LerData(" 1 / 2 / 23 ", data));
    EXPECT_EQ(DataParaTexto(data), "01/02/2023");
    // The strict reader refuses a day past the month's end, where TextoParaData would pull it back
    // to the 28th.
    EXPECT_FALSE(LerData("31/02/2023", data));
    EXPECT_FALSE(LerData("01/02", data));
    EXPECT_FALSE(LerData("01/02/2023 10:00", data));
    EXPECT_TRUE(LerDataHora("01/02/2023 10:00 ", data));
    EXPECT_EQ(DataHoraParaTexto(data), "01/02/2023 10:00:00");
    EXPECT_FALSE(LerDataHora("01/02/2023 10:00 x", data));
    EXPECT_FALSE(LerDataHora("01/02/202310:00", data));
    EXPECT_TRUE(LerHora(" 9:05 ", data));
    // A time alone is a fraction of day 0, so it prints with the date 30/12/1899.
    EXPECT_EQ(DataHoraParaTexto(data), "30/12/1899 09:05:00");
    EXPECT_FALSE(LerHora("9:05:", data));
}

TEST(Conversoes, ValorSqlUsesAPointAndExponents)
{
    EXPECT_EQ(ValorSql(0), "0");
    // Negative zero must be written without its sign.
    EXPECT_EQ(ValorSql(-0.0), "0");
    EXPECT_EQ(ValorSql(1234.5), "1234.5");
    EXPECT_EQ(ValorSql(-0.25), "-0.25");
    EXPECT_EQ(ValorSql(0.00000012), "1.2E-7");
    EXPECT_EQ(ValorSql(1e20), "1E20");
    EXPECT_EQ(InteiroParaTexto(-42), "-42");
}

TEST(Conversoes, SmallNumberHelpers)
{
    // The digits after the comma are read as a whole number, not as hundredths, so "10,5" gives 5
    // and not 50. At most three of them count: "1,2345" gives 234.
    EXPECT_EQ(CentavosDoValor("10,5"), 5);
    EXPECT_EQ(CentavosDoValor("10,50"), 50);
    EXPECT_EQ(CentavosDoValor("10"), 0);
    EXPECT_EQ(CentavosDoValor("10,ab"), 0);
    EXPECT_EQ(CentavosDoValor("1,2345"), 234);
    EXPECT_DOUBLE_EQ(MaiorValor("1,5", "2"), 2);
    EXPECT_DOUBLE_EQ(MaiorValor("3", "2,5"), 3);
    // Zero is what stands for a missing value here, so a real zero is replaced by the default too.
    EXPECT_DOUBLE_EQ(ValorOuPadrao(0, 5), 5);
    EXPECT_DOUBLE_EQ(ValorOuPadrao(2, 5), 2);
    EXPECT_EQ(MaiorInteiro64(-3, 7), 7);
}

// --- Rounding ------------------------------------------------------------------------------

TEST(Conversoes, ArredondarFollowsTheFixedTextRule)
{
    // The result follows the stored binary value: 2.675 lies just below the half and goes down,
    // 2.665 just above it and goes up, while 1.125 is an exact half and goes away from zero.
    EXPECT_DOUBLE_EQ(Arredondar2(2.675), 2.67);
    EXPECT_DOUBLE_EQ(Arredondar2(2.665), 2.67); // stored as 2,66500000000000003...
    EXPECT_DOUBLE_EQ(Arredondar2(1.125), 1.13);
    EXPECT_DOUBLE_EQ(Arredondar2(-1.125), -1.13);
    EXPECT_DOUBLE_EQ(Arredondar2(0.1 + 0.2), 0.3);
    // Ten significant digits are the limit here as well, so a value this large keeps one decimal.
    EXPECT_DOUBLE_EQ(Arredondar2(123456789.125), 123456789.1);
    EXPECT_DOUBLE_EQ(Arredondar2(12345678901.0), 12345678900.0);
    EXPECT_DOUBLE_EQ(Arredondar4(1.00005), 1.0001);
    EXPECT_DOUBLE_EQ(Arredondar4(123456789.12345), 123456789.123); // twelve significant digits
    EXPECT_DOUBLE_EQ(ArredondarN(0, 2.5), 3);
    EXPECT_DOUBLE_EQ(ArredondarN(0, -2.5), -3);
    EXPECT_DOUBLE_EQ(ArredondarN(3, 1.0005), 1.0); // stored as 1,000499999...
    // A value that is not a number becomes 0 instead of spreading through later sums.
    EXPECT_DOUBLE_EQ(Arredondar2(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The roundings and the cut work on the digits themselves: each must give, bit for bit (a
// negative cut to nothing is -0), what its number text read back gives, on ties, huge, tiny and
// non-finite values and on a seeded sweep of money-like and arbitrary values.
TEST(Conversoes, RoundingAndCuttingGiveWhatTheirNumberTextsReadBackGive)
{
    // Plain equality is not enough: it holds 0 and -0 for equal, and a NaN differs even from
    // itself.
    const auto mesmo = [](double a, double b) {
        return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
    };
    // The reference for Truncar2, done on text: "1,239" has its comma at index 1 and is cut to
    // four characters, "1,23".
    const auto cortePorTexto = [](double v) {
        // This early return decides the sign: -0.0005 gives a positive zero, while -0.0099 goes on
        // to "-0,00" and reads back as -0.
        if (v > -0.001 && v < 0.001)
            return 0.0;
        QString t = TextoGeral(v);
        // In the exponent form a cut after the comma would damage the exponent, so these values
        // give 0.
        if (t.contains(u'E'))
            return 0.0;
        if (const qsizetype virgula = t.indexOf(u','); virgula >= 0)
            t.truncate(virgula + 3);
        return TextoParaValor(t);
    };
    // Each rounding is paired with the decimals and significant digits it must agree with: 2 and
    // 10, 4 and 12, 3 and 10.
    const auto conferir = [&](double v) {
        EXPECT_TRUE(mesmo(Arredondar2(v), TextoParaValor(TextoFixo(v, 2, 10)))) << v;
        EXPECT_TRUE(mesmo(Arredondar4(v), TextoParaValor(TextoFixo(v, 4, 12)))) << v;
        EXPECT_TRUE(mesmo(ArredondarN(3, v), TextoParaValor(TextoFixo(v, 3, 10)))) << v;
        EXPECT_TRUE(mesmo(Truncar2(v), cortePorTexto(v))) << v;
    };
    const double limite = std::numeric_limits<double>::max(),
                 infinito = std::numeric_limits<double>::infinity();
    for (double v : {0.0,
                     -0.0,
                     0.005,
                     -0.005,
                     0.015,
                     2.675,
                     -2.675,
                     0.001,
                     -0.001,
                     -0.0099,
                     9999999999.995,
                     99999999.995,
                     1e15,
                     1e16,
                     1e20,
                     123456789012345678.0,
                     1e-300,
                     5e-324,
                     1e300,
                     -1e300,
                     limite,
                     -limite,
                     infinito,
                     -infinito,
                     std::numeric_limits<double>::quiet_NaN()})
        conferir(v);
    // The fixed seed makes a failing value turn up again in the next run.
    std::mt19937_64 sorteio(35);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 4000; ++i) {
        // The first three lines make money-like values: whole cents up to 100000, thousandths
        // multiplied by 0.18, and thousandths moved by half a cent, which puts many of them on or
        // beside a tie.
        conferir(std::round(u(sorteio) * 1e7) / 100);
        conferir(std::round(u(sorteio) * 1e6) / 1000 * 0.18);
        conferir(std::round(u(sorteio) * 1e6) / 1000 + 0.005);
        // The last two lines cover sizes instead: powers of ten from -20 to 19, then powers of two
        // from -1000 to 999.
        conferir(u(sorteio) * std::pow(10.0, int(sorteio() % 40) - 20));
        conferir(std::ldexp(u(sorteio), int(sorteio() % 2000) - 1000));
    }
}

TEST(Conversoes, ArredondarCasasRoundsTypedHalvesUp)
{
    const struct
    {
        // The number of places: 2, 3 and 4 round, while 1 and 5 give 0. A half goes up and not
        // away from zero, so 2.675 gives 2.68 but -2.675 gives -2.67.
        int tipo;
        double valor, esperado;
    } casos[] = {
        {2, 2.675, 2.68},   {2, 2.674, 2.67},   {2, 2.665, 2.67},     {2, 1.005, 1.01}, {2, -2.675, -2.67},
        {3, 1.0005, 1.001}, {3, 3.3333, 3.333}, {4, 0.00005, 0.0001}, {5, 1, 0},        {1, 1, 0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ArredondarCasas(3, c.tipo, c.valor), c.esperado) << c.tipo << " " << c.valor;
}

TEST(Conversoes, TruncationCutsInsteadOfRounding)
{
    EXPECT_DOUBLE_EQ(Truncar2(1.239), 1.23);
    // The cut goes towards zero, so a negative value gets nearer to it.
    EXPECT_DOUBLE_EQ(Truncar2(-1.239), -1.23);
    EXPECT_DOUBLE_EQ(Truncar2(0.0005), 0);
    EXPECT_DOUBLE_EQ(Truncar2(5), 5);
    EXPECT_DOUBLE_EQ(Truncar2(1.2), 1.2);
    EXPECT_DOUBLE_EQ(Truncar2(1e20), 0); // exponent form

    EXPECT_DOUBLE_EQ(TruncarCasasFormatado(1, 1234.567), 1234.5); // written 1.234,57 first
    // The value is rounded to two decimals before the cut, so the last digit can rise:
    // TruncarCasas gives 1234.56 for the same input.
    EXPECT_DOUBLE_EQ(TruncarCasasFormatado(2, 1234.567), 1234.57);
    EXPECT_DOUBLE_EQ(TruncarCasasFormatado(0, 9.99), 9);
    EXPECT_DOUBLE_EQ(TruncarCasasFormatado(2, std::numeric_limits<double>::infinity()), 0);

    // Cut after seven written decimals: what the two-decimal writing would round up stays cut.
    const struct
    {
        int casas;
        double valor, esperado;
    } cortes[] = {
        {2, 3.14159, 3.14},    {2, -2.999, -2.99},     {0, 12.99, 12},
        {1, 1234.567, 1234.5}, {2, 1234.567, 1234.56}, {3, 0.0009999, 0.0},
        {6, 1.00000049, 1.0},  {2, 0.1 + 0.2, 0.3},    {4, 19.99999999, 20.0},
    };
    // The rounding at the seventh decimal absorbs binary noise: 0.1 + 0.2 is written 0,3000000 and
    // stays 0.3. It can also carry, as 19.99999999 becomes 20,0000000 before the cut.
    for (const auto& c : cortes)
        EXPECT_DOUBLE_EQ(TruncarCasas(c.casas, c.valor), c.esperado) << c.casas << " " << c.valor;
    EXPECT_DOUBLE_EQ(TruncarCasas(2, std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Conversoes, DividirArredondandoCimaRaisesAnyFraction)
{
    // The quotient 3.33 has a fraction and goes up to 4, while 9/3 is whole and stays 3.
    EXPECT_DOUBLE_EQ(DividirArredondandoCima(10, 3), 4);
    EXPECT_DOUBLE_EQ(DividirArredondandoCima(9, 3), 3);
    EXPECT_DOUBLE_EQ(DividirArredondandoCima(10, 4), 3);
    EXPECT_DOUBLE_EQ(DividirArredondandoCima(3.000000001, 1), 3.000000001); // fraction past 5 decimals
}

TEST(Conversoes, PrecoUnitarioPorTotalReproducesTheTypedTotal)
{
    // The price has three decimals: 3.334 times 3 is 10.002, which is written 10,00 as typed.
    EXPECT_NEAR(PrecoUnitarioPorTotal(10, 3), 3.334, 1e-9);
    EXPECT_NEAR(PrecoUnitarioPorTotal(100, 7), 14.286, 1e-9);
    EXPECT_NEAR(PrecoUnitarioPorTotal(12.5, 2), 6.25, 1e-9);
    // No price of 3 decimals gives 1.999,99 for 13 units: the one just below the total wins.
    EXPECT_NEAR(PrecoUnitarioPorTotal(1999.99, 13), 153.845, 1e-9);
    const struct
    {
        double total, quantidade;
    } casos[] = {{10, 3}, {100, 7}, {12.5, 2}, {0.5, 3}, {87.31, 2.5}, {1000, 0.333}};
    for (const auto& c : casos) {
        const double p = PrecoUnitarioPorTotal(c.total, c.quantidade);
        // Texts of two decimals are compared because the product seldom equals the total: 14.286
        // times 7 is 100.002.
        EXPECT_EQ(TextoFixo(p * c.quantidade, 2, 10), TextoFixo(c.total, 2, 10))
            << c.total << " / " << c.quantidade;
    }
    // A quantity of zero or less has no unit price and gives 0 instead of a division.
    EXPECT_DOUBLE_EQ(PrecoUnitarioPorTotal(10, 0), 0);
    EXPECT_DOUBLE_EQ(PrecoUnitarioPorTotal(10, -2), 0);
}

// --- Dates -----------------------------------------------------------------------------------

TEST(Conversoes, DayCountsMatchTheCalendar)
{
    EXPECT_EQ(Data(0), "30/12/1899");
    EXPECT_EQ(Data(45000), "15/03/2023");
    // The marker for an unreadable date prints as the first day of year 1, so it can be told from
    // day 0, which an empty text gives.
    EXPECT_EQ(Data(DataInvalida), "01/01/0001");
    // Before day 0 the fraction still counts forward from midnight: -1.25 is day -1, the 29th,
    // plus a quarter of a day, so 06:00.
    EXPECT_EQ(DataHoraParaTexto(-1.25), "29/12/1899 06:00:00");
    EXPECT_EQ(DataHoraParaTexto(45000.5), "15/03/2023 12:00:00");
    // The moment is 0.4 ms short of midnight; rounded to milliseconds it reaches 24:00, which has
    // to carry into the next day.
    EXPECT_EQ(DataHoraParaTexto(45000 + 86399.9996 / 86400), "16/03/2023 00:00:00");
    EXPECT_EQ(Data(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(Data(1e9), "");
    EXPECT_EQ(DataHoraParaTexto(-1e9), "");

    EXPECT_DOUBLE_EQ(CodificarDataHora(QDateTime(QDate(2023, 3, 15), QTime(12, 0))), 45000.5);
    EXPECT_DOUBLE_EQ(CodificarDataHora(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(DecodificarDataHora(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(DecodificarData(CodificarData(QDate(2024, 2, 29))), QDate(2024, 2, 29));
    // An invalid date encodes as 0, the same number as 30/12/1899, so the two can't be told apart
    // afterwards.
    EXPECT_DOUBLE_EQ(CodificarData(QDate()), 0);
    EXPECT_FALSE(DecodificarData(1e9).isValid());
}

TEST(Conversoes, TextoParaDataRepairsDaysPastTheMonthsEnd)
{
    // A day that is too high for its month falls back to the last one, so 31/04 becomes 30/04 and
    // 30/02/2024 the 29th. Parts that can't be a date, such as 32/13, give the marker 01/01/0001,
    // blank text gives day 0, and a time after the date is ignored.
    const Texto casos[] = {
        {"01/02/2023", "01/02/2023"},
        {"1/2/2023", "01/02/2023"},
        {"31/04/2023", "30/04/2023"},
        {"31/02/2023", "28/02/2023"},
        {"30/02/2024", "29/02/2024"},
        {"ab/cd/efgh", "01/01/0001"},
        {"", "30/12/1899"},
        {"   ", "30/12/1899"},
        {"01/02/23", "01/02/2023"},
        {"31/04/23", "30/04/2023"},
        {"01/02/2023 10:00", "01/02/2023"},
        {"  /  /    ", "01/01/0001"},
        {"32/13/2023", "01/01/0001"},
        {"01/01/0001", "01/01/0001"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Data(TextoParaData(c.entrada)), c.esperado) << c.entrada.toStdString();
}

TEST(Conversoes, DateTimeAndTimeReaders)
{
    EXPECT_EQ(DataHoraParaTexto(TextoParaDataHora("01/02/2023 08:05:09")), "01/02/2023 08:05:09");
    EXPECT_EQ(DataHoraParaTexto(TextoParaDataHora("01/02/2023 8:05")), "01/02/2023 08:05:00");
    EXPECT_EQ(DataHoraParaTexto(TextoParaDataHora("01/02/2023")), "01/02/2023 00:00:00");
    // With a time reader there is no repair: 31/02 makes the whole text unreadable and gives 0.
    EXPECT_DOUBLE_EQ(TextoParaDataHora("31/02/2023"), 0);
    EXPECT_DOUBLE_EQ(TextoParaDataHora("01/02/2023 25:00"), 0);
    EXPECT_DOUBLE_EQ(TextoParaDataHora("01/02/2023x"), 0);

    // Half past two is 14.5 of 24 hours. An impossible time gives 0, the same as midnight; a
    // caller that must tell them apart needs LerHora.
    EXPECT_DOUBLE_EQ(TextoParaHora("14:30"), 14.5 / 24);
    EXPECT_DOUBLE_EQ(TextoParaHora(" 14:30:36 "), (14 * 3600 + 30 * 60 + 36) / 86400.0);
    EXPECT_DOUBLE_EQ(TextoParaHora("24:00"), 0);
    EXPECT_DOUBLE_EQ(TextoParaHora("12:60"), 0);
    EXPECT_DOUBLE_EQ(TextoParaHora("abc"), 0);
}

TEST(Conversoes, DateTextHelpers)
{
    EXPECT_EQ(DataHoraNormalizada("1/2/2023 10:20:30"), "01/02/2023 10:20:30");
    // A date without a time stays without one; no midnight is added.
    EXPECT_EQ(DataHoraNormalizada("1/2/2023"), "01/02/2023");

    EXPECT_EQ(NormalizarSeparadorData("01-02-2023"), "01/02/2023");
    EXPECT_EQ(NormalizarSeparadorData("1.2.2023"), "1/2/2023");
    // Once a slash is present the text is left alone, even when another separator is mixed in.
    EXPECT_EQ(NormalizarSeparadorData("01/02-2023"), "01/02-2023");
    EXPECT_EQ(NormalizarSeparadorData("01022023"), "01022023");

    EXPECT_TRUE(DataVazia("  /  /    "));
    EXPECT_TRUE(DataVazia(""));
    EXPECT_FALSE(DataVazia("01/02/2023"));
    // A blank in the first place of the day does not make the date empty; the untouched mask above
    // does.
    EXPECT_FALSE(DataVazia(" 1/02/2023"));

    EXPECT_EQ(CompletarHora("01/02/2023 10:20:00"), "01/02/2023 10:20:00");
    // Midnight is treated like a missing time: both become 00:01, written without seconds, while
    // any other time in the examples is unchanged.
    EXPECT_EQ(CompletarHora("01/02/2023 00:00:00"), "01/02/2023 00:01");
    EXPECT_EQ(CompletarHora("01/02/2023"), "01/02/2023 00:01");
}

// --- SQL literals -----------------------------------------------------------------------------

TEST(Conversoes, DateLiterals)
{
    // An empty text, a blank mask and a date of zeros become the word null without quotes. A day
    // past the month's end is repaired, and an unreadable date becomes '0001-01-01'.
    const Texto datas[] = {
        {"  /  /    ", "null"},         {"00/00/0000", "null"},         {"", "null"},
        {"01/02/2023", "'2023-02-01'"}, {"31/02/2023", "'2023-02-28'"}, {"1/2/2023", "'2023-02-01'"},
        {"1x/02/2023", "'0001-01-01'"},
    };
    for (const auto& c : datas)
        EXPECT_EQ(DataSql(c.entrada), c.esperado) << c.entrada.toStdString();

    // There is no repair here: 31/02 can't be read as a moment, so the literal is put together
    // from the text's own pieces and keeps day 31.
    const Texto datasHoras[] = {
        {"", "null"},
        {"  ", "null"},
        {"01/02/2023", "'2023-02-01 00:00:00'"},
        {"01/02/2023 08:05:09", "'2023-02-01 08:05:09'"},
        {"01/02/23 08:05:09", "'2023-02-01 08:05:09'"},
        {"31/02/23 08:05:09", "'2023-02-31 08:05:09'"}, // unreadable: its own pieces
        {"31/02/2023 08:05:09", "'2023-02-31 08:05:09'"},
    };
    for (const auto& c : datasHoras)
        EXPECT_EQ(DataHoraSql(c.entrada), c.esperado) << c.entrada.toStdString();
    // Pieces taken from unreadable text are escaped, so the quote typed in the day can't close the
    // literal.
    EXPECT_EQ(DataHoraSql("1'/02/2023 1"), "'2023-02-1\\' 1'");

    // The same moment without quotes around it; a blank text still gives the word null.
    EXPECT_EQ(DataHoraIso("01/02/2023 08:05:09"), "2023-02-01 08:05:09");
    EXPECT_EQ(DataHoraIso(" "), "null");

    // Hours and minutes are kept, padded to two digits, and the seconds dropped. Unreadable text
    // is cut to its first five characters and escaped: "ab'cdef" gives ab'cd inside quotes.
    const Texto horas[] = {
        {"14:30:00", "'14:30'"}, {"   ", "null"},          {"9:5", "'09:05'"},
        {" x", "null"},          {"ab'cdef", "'ab\\'cd'"},
    };
    for (const auto& c : horas)
        EXPECT_EQ(HoraSql(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(Conversoes, ColocarAspasAndDobrarBarras)
{
    EXPECT_EQ(ColocarAspas(""), "''");
    EXPECT_EQ(ColocarAspas("ação"), "'ação'");
    EXPECT_EQ(ColocarAspas("d'agua"), "'d\\'agua'");
    EXPECT_EQ(ColocarAspas("c:\\x"), "'c:\\\\x'");
    EXPECT_EQ(ColocarAspas("'a\"\n\r\\"), "'\\'a\\\"\\n\\r\\\\'");
    // The null character and character 26 are written as \0 and \Z, so neither stands raw in the
    // statement.
    EXPECT_EQ(ColocarAspas(QString("a") + QChar(0) + QChar(26) + "b''"), "'a\\0\\Zb\\'\\''");
    const QString longo = QString(5000, u'x') + u'\'' + QString(5000, u'y');
    EXPECT_EQ(ColocarAspas(longo), "'" + QString(5000, u'x') + "\\'" + QString(5000, u'y') + "'");
    // This one doubles the backslashes but adds no quotes, so its result is not yet a literal.
    EXPECT_EQ(DobrarBarras("c:\\a\\b"), "c:\\\\a\\\\b");
}

TEST(Conversoes, ListaAspasQuotesEachValueAndJoinsWithCommas)
{
    // An empty list gives an empty text, not a pair of quotes, so a caller that puts it inside an
    // SQL in () has to handle that case first. An empty value within a list does get its pair.
    EXPECT_EQ(ListaAspas({}), "");
    EXPECT_EQ(ListaAspas({"ação"}), "'ação'");
    EXPECT_EQ(ListaAspas({"d'agua", "", "a,b"}), "'d\\'agua','','a,b'");
}

// Quoted values reach the server exactly as given and can never end the literal early.
TEST(Conversoes, QuotedLiteralsRoundTripThroughTheServer)
{
    REQUIRE_TEST_SERVER();
    TestDatabase db;
    db.exec("create table t (recno int auto_increment primary key, texto text, momento datetime, hora time, "
            "valor double)");
    const QString valores[] = {
        "d'agua",
        "back\\slash",
        "\\'; drop table t; --",
        "fim com barra\\",
        "aspas \" e \\\" duplas",
        "linha\nquebra\r\tfim",
        QString("nulo") + QChar(0) + "meio",
        "ação ÇÃO 日本",
        "''",
        "`crase` %;",
    };
    for (const auto& v : valores) {
        db.exec("delete from t");
        db.exec("insert into t (texto) values (" + ColocarAspas(v) + ")");
        // One row shows that the insert ran as a single statement and that the table still exists,
        // even for the value that contains a drop.
        EXPECT_EQ(db.value("select count(*) from t"), "1");
        EXPECT_EQ(db.value("select texto from t"), v) << v.toStdString();
        // The literal is used a second time in a comparison, so it is tested as a condition and
        // not just as a stored value.
        EXPECT_EQ(db.value("select count(*) from t where texto=" + ColocarAspas(v)), "1") << v.toStdString();
    }

    // Date and time literals built from texts that could not be read stay inside their quotes.
    db.exec("delete from t");
    db.exec("insert into t (texto, momento, hora, valor) values ('x', " + DataHoraSql("1'/02/2023 1") + ", " +
            HoraSql("1'; x") + ", " + ValorSql(0.00000012) + ")");
    // The quotes inside these unreadable texts must not break the statement, so exactly one row
    // arrives.
    EXPECT_EQ(db.value("select count(*) from t"), "1");
    db.exec("insert into t (texto, momento, hora, valor) values ('y', " + DataHoraSql("01/02/2023 08:05:09") +
            ", " + HoraSql("14:30:00") + ", " + ValorSql(-1234.5) + ")");
    EXPECT_EQ(db.value("select momento from t where texto='y'"), "2023-02-01 08:05:09");
    EXPECT_EQ(db.value("select hora from t where texto='y'"), "14:30:00");
    EXPECT_EQ(db.value("select valor from t where texto='y'"), "-1234.5");
    // The value was sent as 1.2E-7, so the server has to read the exponent form as a number;
    // scaled by 1e7 it is 1.2.
    EXPECT_EQ(db.value("select valor * 1e7 from t where texto='x'"), "1.2");
    // The 31st is first pulled back to 28/02/2023, and one day more is the first of March.
    EXPECT_EQ(db.value("select " + DataSql("31/02/2023") + " + interval 1 day"), "2023-03-01");
}

// A day or moment written by its digits is what Qt's format writes, in both layouts, and the log's literal
// read back from the clock's text is the one written by the digits: every second of a day, and
// days at the ends of the years taken.
TEST(MomentoPorDigitos, EscreveOQueOFormatoEscreve)
{
    const QDate dias[] = {{1901, 1, 1}, {1999, 12, 31}, {2024, 2, 29}, {2027, 1, 1}, {9999, 12, 31}};
    for (const QDate& dia : dias) {
        SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString());
        // Mismatches are counted and checked once per day, so a broken format gives one failure
        // instead of thousands.
        int diferentes = 0;
        // The leap day is walked second by second. The other days go in steps of 37, which shares
        // no factor with 60, so each value of the seconds still comes up.
        for (int segundo = 0; segundo < 86400; segundo += dia.year() == 2024 ? 1 : 37) {
            const QDateTime m(dia, QTime(0, 0).addSecs(segundo));
            const QString br = MomentoPorDigitos(m, false), iso = MomentoPorDigitos(m, true);
            // The day-first text is also turned into an SQL literal, which must equal the quoted
            // ISO text.
            if (br != m.toString("dd/MM/yyyy HH:mm:ss") || iso != m.toString("yyyy-MM-dd HH:mm:ss") ||
                DataHoraSql(br) != "'" + iso + "'")
                ++diferentes;
        }
        EXPECT_EQ(diferentes, 0);
        EXPECT_EQ(DiaPorDigitos(dia, false), dia.toString("dd/MM/yyyy"));
        EXPECT_EQ(DiaPorDigitos(dia, true), dia.toString("yyyy-MM-dd"));
    }
    const QTime invalida(25, 0);
    // An invalid time passed along with a valid day makes the result null.
    EXPECT_TRUE(DiaPorDigitos(QDate(2024, 6, 12), true, &invalida).isNull());
    // Milliseconds are cut, not rounded: 5.999 seconds are written as 05.
    EXPECT_EQ(MomentoPorDigitos(QDateTime(QDate(2024, 6, 12), QTime(10, 30, 5, 999)), true),
              "2024-06-12 10:30:05");
    EXPECT_TRUE(MomentoPorDigitos(QDateTime(), true).isNull());
    // The year 999 lacks a fourth digit, so the result is null and not a shorter or padded text.
    EXPECT_TRUE(MomentoPorDigitos(QDateTime(QDate(999, 1, 1), QTime(1, 2, 3)), false).isNull());
}
