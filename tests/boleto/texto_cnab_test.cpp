#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"
#include "boleto/engine/texto_cnab.h"

#include <QDate>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

// An amount field of a return file, read as cents: what is no amount reads as none, also a
// field whose digits would not fit in an amount (a code that shares its positions, say).
namespace {

using namespace boleto;

TEST(LerCentavos, OQueNaoEValorLeComoNenhum)
{
    struct Caso
    {
        const char* texto;
        qint64 centavos;
    };
    const Caso casos[] = {
        {"000000000050", 50},
        {"  000000012345 ", 12345},
        {"", 0},
        {"12a4", 0},
        {"-50", 0},
        // The largest amount the engine holds, and the first past it.
        {"922337203685477", 922337203685477},
        {"922337203685478", 0},
        {"999000000000050", 0},
        {"99999999999999999", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const Decimal lido = LerCentavos(QString::fromLatin1(c.texto));
        EXPECT_EQ(lido.centavos(), c.centavos);
        EXPECT_EQ(lido.milionesimos(), c.centavos * 10000);
    }
}

// The padding every field of a bank file goes through: a number or text shorter than its field
// is padded, a longer one keeps its first positions, and a negative number keeps its sign in the
// first position. Written into the end of a record, the same digits land after what is there.
TEST(Preenchimento, NumerosETextosNaLarguraDoCampo)
{
    struct Numero
    {
        qint64 numero;
        int largura;
        const char* esperado;
    };
    const Numero numeros[] = {
        {0, 4, "0000"},
        {7, 1, "7"},
        {1234, 4, "1234"},
        {1234, 6, "001234"},
        {123456, 4, "1234"},
        {-15, 5, "-0015"},
        {-12345, 3, "-12"},
        {-5, 1, "-"},
        {42, 0, ""},
        {9999999999LL, 10, "9999999999"},
        {std::numeric_limits<qint64>::max(), 19, "9223372036854775807"},
        {std::numeric_limits<qint64>::max(), 22, "0009223372036854775807"},
        // Codes of one and two digits, and what lies just past them.
        {0, 2, "00"},
        {5, 2, "05"},
        {99, 2, "99"},
        {100, 2, "10"},
        {-3, 2, "-3"},
        {0, 1, "0"},
        {9, 1, "9"},
        {10, 1, "1"},
        {-1, 1, "-"},
        // Numbers at the edge of their width, up to the widest that a number always fits.
        {12345678, 9, "012345678"},
        {99999999, 8, "99999999"},
        {100000000, 8, "10000000"},
        {999999999999999999LL, 18, "999999999999999999"},
        {1000000000000000000LL, 18, "100000000000000000"},
        {0, 18, "000000000000000000"},
        {7, 19, "0000000000000000007"},
    };
    for (const Numero& c : numeros) {
        SCOPED_TRACE(testing::Message() << c.numero << " em " << c.largura);
        EXPECT_EQ(ZerosEsquerda(c.numero, c.largura), QLatin1String(c.esperado));
        QString linha = QStringLiteral("AB");
        AcrescentarZerosEsquerda(linha, c.numero, c.largura);
        EXPECT_EQ(linha, QStringLiteral("AB") + QLatin1String(c.esperado));
        // A text changed by its caller leaves the next one as it was.
        QString mudado = ZerosEsquerda(c.numero, c.largura);
        mudado.append(QLatin1Char('x'));
        if (!mudado.isEmpty())
            mudado[0] = QLatin1Char('y');
        EXPECT_EQ(ZerosEsquerda(c.numero, c.largura), QLatin1String(c.esperado));
    }
    struct Texto
    {
        const char* texto;
        int largura;
        const char* esquerda;
        const char* direita;
    };
    const Texto textos[] = {
        {"", 3, "000", "   "},    {"12", 5, "00012", "12   "},
        {"ABC", 3, "ABC", "ABC"}, {"ABCDEF", 4, "ABCD", "ABCD"},
        {"X", 0, "", ""},
    };
    for (const Texto& c : textos) {
        SCOPED_TRACE(testing::Message() << c.texto << " em " << c.largura);
        EXPECT_EQ(PadEsquerda(QString::fromLatin1(c.texto), c.largura), QLatin1String(c.esquerda));
        EXPECT_EQ(PadDireita(QString::fromLatin1(c.texto), c.largura), QLatin1String(c.direita));
    }
}

// Dates in the pictures of bank files are written as the date's own formatting writes them, over
// years of one to four digits, the ends of months and leap days, and pictures with separators,
// names and quoted text; an invalid date is zeros of the picture's width.
// The day, month and year worked out from the day number are QDate's own for every day of the
// years 1 to 9999; a day before the year 1 gives a year outside them, for QDate to write.
TEST(DiaMesAno, OsDeQDateEmTodoDiaDosAnosDeUmANoveMil)
{
    const qint64 primeiro = QDate(1, 1, 1).toJulianDay(), ultimo = QDate(9999, 12, 31).toJulianDay();
    qint64 diferentes = 0;
    for (qint64 jd = primeiro; jd <= ultimo; ++jd) {
        const QDate data = QDate::fromJulianDay(jd);
        int ano = 0, mes = 0, dia = 0, anoQt = 0, mesQt = 0, diaQt = 0;
        DiaMesAno(data, ano, mes, dia);
        data.getDate(&anoQt, &mesQt, &diaQt);
        if (ano != anoQt || mes != mesQt || dia != diaQt) {
            if (++diferentes <= 5)
                ADD_FAILURE() << data.toString(Qt::ISODate).toStdString() << ": " << ano << "-" << mes << "-"
                              << dia;
        }
    }
    EXPECT_EQ(diferentes, 0);
    for (const QDate& antes : {QDate(-1, 12, 31), QDate(-1, 1, 1), QDate(-401, 2, 29), QDate(-4713, 1, 2)}) {
        ASSERT_TRUE(antes.isValid());
        int ano = 0, mes = 0, dia = 0;
        DiaMesAno(antes, ano, mes, dia);
        EXPECT_LT(ano, 1) << antes.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(DataTexto(antes, QStringLiteral("ddMMyyyy")), antes.toString(QStringLiteral("ddMMyyyy")));
    }
}

// The tables' counts, days and amounts in units are added to the record's string as the digits
// QString::number wrote, the minus sign of a negative value included, after what is there.
TEST(AcrescentarNumero, OsDigitosDoNumeroDepoisDoTexto)
{
    const std::pair<qint64, const char*> casos[] = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {10, "10"},
        {-100, "-100"},
        {2000, "2000"},
        {123456789012, "123456789012"},
        {std::numeric_limits<qint64>::max(), "9223372036854775807"},
        {std::numeric_limits<qint64>::min(), "-9223372036854775808"}};
    for (const auto& [numero, esperado] : casos) {
        QString texto = QStringLiteral("ab");
        AcrescentarNumero(texto, numero);
        EXPECT_EQ(texto, QStringLiteral("ab") + QLatin1String(esperado)) << numero;
        EXPECT_EQ(texto.mid(2), QString::number(numero)) << numero;
    }
    QString outros;
    AcrescentarNumero(outros, std::numeric_limits<int>::min());
    AcrescentarNumero(outros, QLatin1Char(' ').unicode());
    AcrescentarNumero(outros, std::numeric_limits<quint64>::max());
    AcrescentarNumero(outros, qsizetype(12));
    EXPECT_EQ(outros, QStringLiteral("-21474836483218446744073709551615") + QStringLiteral("12"));
    // Each side of every power of ten, and each power of two less one, has as many digits as its
    // decimal text.
    std::vector<quint64> bordas = {std::numeric_limits<quint64>::max()};
    for (quint64 p = 1; p <= std::numeric_limits<quint64>::max() / 10; p *= 10)
        bordas.insert(bordas.end(), {p - 1, p, p + 1, p * 10 - 1});
    for (int bits = 1; bits < 64; ++bits)
        bordas.insert(bordas.end(), {(quint64(1) << bits) - 1, quint64(1) << bits});
    for (const quint64 v : bordas) {
        QString texto = QStringLiteral("x");
        AcrescentarDigitos(texto, v);
        EXPECT_EQ(texto, QStringLiteral("x") + QString::number(v)) << v;
    }
}

// A date of the records that take none before 2000: zeros for no date and for any day before it,
// ddMMyy from its first day to the last of 9999, added after what the string held.
TEST(DataDesde2000, ZerosAntesDe2000EDiaMesAnoDepois)
{
    const std::pair<QDate, const char*> casos[] = {
        {QDate(), "000000"},           {QDate(1999, 12, 31), "000000"}, {QDate(1, 1, 1), "000000"},
        {QDate(2000, 1, 1), "010100"}, {QDate(2025, 3, 20), "200325"},  {QDate(9999, 12, 31), "311299"}};
    for (const auto& [data, esperado] : casos) {
        QString texto = QStringLiteral("ab");
        comum::AcrescentarDataDesde2000(texto, data);
        EXPECT_EQ(texto, QStringLiteral("ab") + QLatin1String(esperado))
            << data.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(texto.utf16()[texto.size()], u'\0');
    }
}

TEST(DataTexto, ComoAFormatacaoDaData)
{
    const QDate datas[] = {QDate(2025, 3, 31),  QDate(2024, 2, 29), QDate(1999, 12, 1),
                           QDate(2000, 1, 9),   QDate(999, 7, 4),   QDate(5, 10, 10),
                           QDate(9999, 12, 31), QDate(-44, 3, 15),  QDate(12345, 1, 1)};
    const char* formatos[] = {"ddMMyyyy",   "ddMMyy",     "yyyyMMdd", "yyMMdd", "yy",
                              "dd/MM/yyyy", "yyyy-MM-dd", "d/M/yy",   "ddd dd", "MMM",
                              "'dia' dd",   "dMyyy",      ""};
    for (const QDate& d : datas)
        for (const char* f : formatos) {
            const QString formato = QString::fromLatin1(f);
            SCOPED_TRACE(testing::Message() << qPrintable(d.toString(Qt::ISODate)) << " " << f);
            EXPECT_EQ(DataTexto(d, formato), d.toString(formato));
        }
    EXPECT_EQ(DataTexto(QDate(), QStringLiteral("ddMMyy")), QStringLiteral("000000"));
}

// A number field of a return file: digits with blanks around, a sign, or more digits than a
// short field holds read as the number; anything else reads as none.
TEST(LerInteiro, NumerosDosCamposDoRetorno)
{
    struct Caso
    {
        const char* texto;
        std::optional<qint64> numero;
    };
    const Caso casos[] = {
        {"0", 0},
        {"00042", 42},
        {"  17 ", 17},
        {"123456789012345678", 123456789012345678},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"9223372036854775808", std::nullopt},
        {"-15", -15},
        {"+7", 7},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1 2", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(LerInteiro(QString::fromLatin1(c.texto)), c.numero);
    }
}

// Every byte of a bank file reads as its Windows-1252 character (Latin-1 but for 0x80 to 0x9F;
// the five codes the page leaves free stay as they are), anywhere in a line.
TEST(DeWindows1252, CadaByteLeComoSeuCaractere)
{
    const char16_t alto[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                               0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    QByteArray todos;
    QString esperado;
    for (int b = 0; b < 256; ++b) {
        todos.append(char(b));
        esperado.append(QChar(b >= 0x80 && b < 0xA0 ? alto[b - 0x80] : char16_t(b)));
    }
    EXPECT_EQ(DeWindows1252(todos), esperado);
    const QByteArray linha = QByteArray(200, 'A') + "\x80\xE7\x9F" + QByteArray(197, '0');
    EXPECT_EQ(DeWindows1252(linha),
              QString(200, u'A') + QChar(0x20AC) + QChar(0xE7) + QChar(0x0178) + QString(197, u'0'));
    EXPECT_EQ(DeWindows1252(QByteArray("plain line 123")), QStringLiteral("plain line 123"));
    EXPECT_EQ(DeWindows1252(QByteArray("\x93")), QString(QChar(0x201C)));
    EXPECT_EQ(DeWindows1252(QByteArray("12345678\x8C")), QStringLiteral("12345678") + QChar(0x0152));
    EXPECT_TRUE(DeWindows1252(QByteArray()).isEmpty());
}

// The bytes with each control character (below the blank, and DEL) as a blank.
QByteArray semControles(QByteArray bytes)
{
    for (char& b : bytes)
        if (static_cast<unsigned char>(b) < 32 || b == 127)
            b = ' ';
    return bytes;
}

// The bytes of a bank file's text: printable ASCII as it is, Latin-1 letters as their byte, the
// code page's own characters at 0x80 to 0x9F, "?" for what it lacks; without accents, the base
// letters, and blanks for the rest but the line ends. The odd character stands at the start, in
// the middle and at the end of runs of eight, in texts short and long.
TEST(TextoDoArquivo, BytesComESemAcentos)
{
    struct Caso
    {
        const char* texto; // UTF-8
        const char* com;   // Windows-1252
        const char* sem;
    };
    const Caso casos[] = {
        {"", "", ""},
        {"REMESSA01COBRANCA 0000123456789", "REMESSA01COBRANCA 0000123456789",
         "REMESSA01COBRANCA 0000123456789"},
        {"JOSÉ DA CONCEIÇÃO 12345678", "JOS\xC9 DA CONCEI\xC7\xC3O 12345678", "JOSE DA CONCEICAO 12345678"},
        {"ÀBCDEFGHIJKLMNOPQRSTUVWXYZ",
         "\xC0"
         "BCDEFGHIJKLMNOPQRSTUVWXYZ",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"1234567é", "1234567\xE9", "1234567e"},
        {"12345678é", "12345678\xE9", "12345678e"},
        {"€ cobrança\tΩ→ fim ÿ\r\n",
         "\x80 cobran\xE7"
         "a\t?? fim \xFF\r\n",
         "  cobranca    fim y\r\n"},
        {"ŒUVRE DEL\x7F", "\x8CUVRE DEL\x7F", " UVRE DEL "},
        // Runs of sixteen: the odd character in the first half, in the second and after them.
        {"ABCDEFGHIJKLMNOPé", "ABCDEFGHIJKLMNOP\xE9", "ABCDEFGHIJKLMNOPe"},
        {"ABCDEFGHIJKLMNOé", "ABCDEFGHIJKLMNO\xE9", "ABCDEFGHIJKLMNOe"},
        {"ABCDEFGHIçKLMNOPQRSTUVWXYZ012345", "ABCDEFGHI\xE7KLMNOPQRSTUVWXYZ012345",
         "ABCDEFGHIcKLMNOPQRSTUVWXYZ012345"},
        {"ABCçEFGHIJKLMNOPQRSTUVWXYZ012345~",
         "ABC\xE7"
         "EFGHIJKLMNOPQRSTUVWXYZ012345~",
         "ABCcEFGHIJKLMNOPQRSTUVWXYZ012345~"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234\x01", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234\x01",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234 "},
        // An odd character in each of two runs of sixteen one after the other, then eight and one.
        {"çBCDEFGHIJKLMNOPQRSTUVWXYZ0123\x7F"
         "5ABCDEFGHé",
         "\xE7"
         "BCDEFGHIJKLMNOPQRSTUVWXYZ0123\x7F"
         "5ABCDEFGH\xE9",
         "cBCDEFGHIJKLMNOPQRSTUVWXYZ0123 5ABCDEFGHe"},
        // Two odd characters in a run of eight after sixteen, the first and the last of it.
        {"ABCDEFGHIJKLMNOPçBCDEFGã",
         "ABCDEFGHIJKLMNOP\xE7"
         "BCDEFG\xE3",
         "ABCDEFGHIJKLMNOPcBCDEFGa"},
        // Fewer than eight, and the last eight of a text that is no run of eight.
        {"é", "\xE9", "e"},
        {"Zé Ção", "Z\xE9 \xC7\xE3o", "Ze Cao"},
        {"ABCDEFGHIJã", "ABCDEFGHIJ\xE3", "ABCDEFGHIJa"},
        {"ABCDEFGHIJKLMNOPQç", "ABCDEFGHIJKLMNOPQ\xE7", "ABCDEFGHIJKLMNOPQc"},
    };
    for (const Caso& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ParaWindows1252(texto), QByteArray(c.com));
        EXPECT_EQ(ParaWindows1252(RemoverAcentos(texto)), QByteArray(c.sem));
        EXPECT_EQ(MudaSemAcentos(texto), RemoverAcentos(texto) != texto);
        QByteArray com("X"), sem("Y");
        AcrescentarWindows1252(com, texto, false);
        AcrescentarWindows1252(sem, texto, true);
        EXPECT_EQ(com, QByteArray("X") + c.com);
        EXPECT_EQ(sem, QByteArray("Y") + c.sem);
        QByteArray linhaCom("X"), linhaSem("Y");
        AcrescentarLinhaWindows1252(linhaCom, texto, false);
        AcrescentarLinhaWindows1252(linhaSem, texto, true);
        EXPECT_EQ(linhaCom, QByteArray("X") + c.com + "\r\n");
        EXPECT_EQ(linhaSem, QByteArray("Y") + c.sem + "\r\n");
        // A record as the writer leaves it for the file, with its control characters: the same
        // bytes with blanks in their place.
        QByteArray registroCom("X"), registroSem("Y");
        AcrescentarRegistroWindows1252(registroCom, texto, false);
        AcrescentarRegistroWindows1252(registroSem, texto, true);
        EXPECT_EQ(registroCom, QByteArray("X") + semControles(c.com) + "\r\n");
        EXPECT_EQ(registroSem, QByteArray("Y") + semControles(c.sem) + "\r\n");
        // Added to a text of its own and to one another string shares.
        QString acrescido = QStringLiteral("Z");
        AcrescentarSemAcentos(acrescido, texto);
        EXPECT_EQ(ParaWindows1252(acrescido), QByteArray("Z") + c.sem);
        EXPECT_EQ(acrescido.utf16()[acrescido.size()], u'\0');
        QString partilhado = QStringLiteral("W");
        partilhado.reserve(100);
        const QString outro = partilhado;
        AcrescentarSemAcentos(partilhado, texto);
        EXPECT_EQ(ParaWindows1252(partilhado), QByteArray("W") + c.sem);
        EXPECT_EQ(outro, QStringLiteral("W"));
    }
    // Every character below 256 in a record, in runs of sixteen, eight and fewer: its controls
    // are blanks, the rest the bytes its text gives.
    QString todos;
    for (char16_t u = 0; u < 256; ++u)
        todos += QChar(u);
    for (const qsizetype n : {qsizetype(256), qsizetype(255), qsizetype(40), qsizetype(7)}) {
        for (const bool semAcentos : {false, true}) {
            SCOPED_TRACE(n);
            const QString texto = todos.left(n);
            QByteArray texto1252;
            AcrescentarWindows1252(texto1252, texto, semAcentos);
            QByteArray registro("R");
            AcrescentarRegistroWindows1252(registro, texto, semAcentos);
            EXPECT_EQ(registro, QByteArray("R") + semControles(texto1252) + "\r\n");
        }
    }
}

// An amount in fewer places rounds half to even, below zero as above it, at the ends of the range
// too; the same as the 128-bit division every other rounding goes through.
TEST(TextoDoArquivo, ValoresArredondamMetadeParaOPar)
{
    struct Caso
    {
        qint64 milionesimos;
        int casas;
        qint64 esperado;
    };
    constexpr qint64 maximo = std::numeric_limits<qint64>::max();
    constexpr qint64 minimo = std::numeric_limits<qint64>::min();
    const Caso casos[] = {
        {1234567, 2, 123},
        {1235000, 2, 124},
        {1225000, 2, 122},
        {1225001, 2, 123},
        {-1225000, 2, -122},
        {-1235000, 2, -124},
        {-1234567, 2, -123},
        {-5000, 2, 0},
        {-15000, 2, -2},
        {2500000, 0, 2},
        {3500000, 0, 4},
        {-2500000, 0, -2},
        {123456789, 5, 12345679},
        {maximo, 0, 9223372036855},
        {minimo, 0, -9223372036855},
        {minimo, 2, -922337203685478},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.milionesimos);
        SCOPED_TRACE(c.casas);
        const Decimal d = Decimal::deMilionesimos(c.milionesimos);
        EXPECT_EQ(d.emCasas(c.casas), c.esperado);
        EXPECT_EQ(d.centavos(), d.emCasas(2));
        qint64 potencia = 1;
        for (int i = c.casas; i < 6; ++i)
            potencia *= 10;
        EXPECT_EQ(d.emCasas(c.casas), DividirArredondando(c.milionesimos, potencia));
    }
    EXPECT_EQ(Decimal::deMilionesimos(1234567).emCasas(8), 123456700);
}

// Upper case keeps every character in its place: ASCII letters by their distance, accented ones
// through the character tables, the rest as they are; a record copied in upper case the same.
TEST(TextoDoArquivo, MaiusculasNoMesmoLugar)
{
    const std::pair<const char*, const char*> casos[] = {
        {"", ""},
        {"rua das flores, 10 - apto b", "RUA DAS FLORES, 10 - APTO B"},
        {"conceição são joão", "CONCEIÇÃO SÃO JOÃO"},
        {"abcdefgh", "ABCDEFGH"},
        {"ABCDEFGHé", "ABCDEFGHÉ"},
        {"@[`{ az AZ 09 ÿ", "@[`{ AZ AZ 09 Ÿ"},
        {"JÁ EM MAIÚSCULAS", "JÁ EM MAIÚSCULAS"},
        // Short texts and the characters past the last eight: the odd one first, last or alone.
        {"a", "A"},
        {"ab1", "AB1"},
        {"abcd", "ABCD"},
        {"éabcd", "ÉABCD"},
        {"abcdé", "ABCDÉ"},
        {"ab{z`y", "AB{Z`Y"},
        {"abcdefg", "ABCDEFG"},
        {"abcdefghi", "ABCDEFGHI"},
        {"abcdefghijã", "ABCDEFGHIJÃ"},
        {"ãbcdefghijk", "ÃBCDEFGHIJK"},
        {"abcdefghijklmnoã", "ABCDEFGHIJKLMNOÃ"},
        {"abcdefghijklmnopq", "ABCDEFGHIJKLMNOPQ"},
    };
    for (const auto& [texto, maiusculas] : casos) {
        SCOPED_TRACE(texto);
        const QString t = QString::fromUtf8(texto);
        EXPECT_EQ(Maiusculas(t), QString::fromUtf8(maiusculas));
        // Nothing is written past the text's own characters.
        QString copia(t.size() + 8, QLatin1Char('#'));
        CopiarEmMaiusculas(t, copia.data());
        EXPECT_EQ(copia, QString::fromUtf8(maiusculas) + QString(8, QLatin1Char('#')));
    }
}

// Digits added to the end of any text: one of no room yet, one with room, one shared with a copy
// (the copy keeps its text), a literal, one cut at its front, one grown past its room many times.
// Each ends where its characters do.
TEST(TextoDoArquivo, AcrescimosAoFimDeQualquerTexto)
{
    const auto conferir = [](const QString& s, const QString& esperado) {
        EXPECT_EQ(s, esperado);
        EXPECT_EQ(s.utf16()[s.size()], u'\0');
    };
    QString nulo;
    AcrescentarSomenteDigitos(nulo, u"");
    conferir(nulo, QString());
    AcrescentarSomenteDigitos(nulo, u"1a2");
    conferir(nulo, QStringLiteral("12"));

    QString comEspaco;
    comEspaco.reserve(64);
    AcrescentarZerosEsquerda(comEspaco, 42, 5);
    AcrescentarSomenteDigitos(comEspaco, u"x-y");
    AcrescentarZerosEsquerda(comEspaco, -7, 3);
    conferir(comEspaco, QStringLiteral("00042-07"));

    QString original = QStringLiteral("ab");
    original.reserve(32);
    const QString copia = original;
    AcrescentarSomenteDigitos(original, u"9.8");
    conferir(original, QStringLiteral("ab98"));
    conferir(copia, QStringLiteral("ab"));

    QString literal = QStringLiteral("cd");
    AcrescentarZerosEsquerda(literal, 3, 2);
    conferir(literal, QStringLiteral("cd03"));

    QString cortado = QStringLiteral("xyz123");
    cortado.detach();
    cortado.remove(0, 3);
    AcrescentarSomenteDigitos(cortado, u"4");
    conferir(cortado, QStringLiteral("1234"));
    CortarEm(cortado, 2);
    conferir(cortado, QStringLiteral("12"));

    QString crescendo;
    QString esperado;
    for (int i = 0; i < 200; ++i) {
        AcrescentarZerosEsquerda(crescendo, i, 4);
        esperado += QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    }
    conferir(crescendo, esperado);
    QString partilhado = crescendo;
    CortarEm(crescendo, 4);
    conferir(crescendo, QStringLiteral("0000"));
    conferir(partilhado, esperado);
}

// Only the digits of texts of every length around runs of eight are added (and kept by
// SomenteDigitos; RemoverAcentos changes none of the ASCII), whatever sits among them: the characters next to
// '0' and '9', a blank, punctuation, a letter, digits of other scripts, one or two of them at the start, the
// middle or the end of a run.
TEST(TextoDoArquivo, SomenteDigitosDeTextosDeCadaTamanho)
{
    const QString digitos = QStringLiteral("31415926535897932384626433");
    const QChar outros[] = {QLatin1Char('/'), QLatin1Char(':'), QLatin1Char(' '), QLatin1Char('-'),
                            QLatin1Char('.'), QLatin1Char('a'), QChar(0x0663),    QChar(0xFF10)};
    for (int n = 0; n <= 25; ++n) {
        const QString soDigitos = digitos.left(n);
        QString destino = QStringLiteral("ab");
        AcrescentarSomenteDigitos(destino, soDigitos);
        EXPECT_EQ(destino, QStringLiteral("ab") + soDigitos) << n;
        EXPECT_EQ(NumeroDosDigitos(soDigitos), soDigitos.toLongLong()) << n;
        for (const QChar outro : outros) {
            for (const int onde : {0, n / 2, n, 7, 8, 15}) {
                if (onde > n)
                    continue;
                QString texto = soDigitos;
                texto.insert(onde, outro);
                if (n > 2)
                    texto.insert(n - 1, outro);
                QString r = QStringLiteral("ab");
                AcrescentarSomenteDigitos(r, texto);
                EXPECT_EQ(r, QStringLiteral("ab") + soDigitos)
                    << n << " " << onde << " " << int(outro.unicode());
                EXPECT_EQ(r.utf16()[r.size()], u'\0');
                EXPECT_EQ(SomenteDigitos(texto), soDigitos)
                    << n << " " << onde << " " << int(outro.unicode());
                // Past Latin-1 is a blank without its accents; the rest stays as it is.
                QString semAcentos = texto;
                if (outro.unicode() > 0xFF)
                    semAcentos.replace(outro, QLatin1Char(' '));
                EXPECT_EQ(RemoverAcentos(texto), semAcentos);
                EXPECT_EQ(MudaSemAcentos(texto), semAcentos != texto);
                QString acrescido = QStringLiteral("ab");
                AcrescentarSemAcentos(acrescido, texto);
                EXPECT_EQ(acrescido, QStringLiteral("ab") + semAcentos);
                EXPECT_EQ(QuantosDigitos(texto), soDigitos.size())
                    << n << " " << onde << " " << int(outro.unicode());
                EXPECT_EQ(NumeroDosDigitos(texto), soDigitos.toLongLong())
                    << n << " " << onde << " " << int(outro.unicode());
            }
        }
    }
}

} // namespace
