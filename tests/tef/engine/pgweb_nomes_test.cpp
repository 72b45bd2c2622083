#include "tef/engine/tef_pgweb_nomes.h"

#include <gtest/gtest.h>

// Names of the PayGo Web codes, as the log and the error texts show them: members of each family
// at their edges, and the prefix with the decimal code for what has no name.
TEST(NomesPGWeb, CodigosComNomeEPrefixoParaOsDemais)
{
    struct Caso
    {
        QString obtido;
        const char* esperado;
    };
    const Caso casos[] = {
        {NomePWINFO(0), "PWINFO_RET"},
        {NomePWINFO(193), "PWINFO_CARDFULLPAN"},
        {NomePWINFO(32533), "PWINFO_PPINFO"},
        {NomePWINFO(49040), "PWINFO_UNIQUEID"},
        {NomePWINFO(65500), "PWINFO_CONFTRANSIDENT"},
        {NomePWINFO(1), "PWINFO_1"},
        {NomePWINFO(65535), "PWINFO_65535"},
        {NomePWRET(0), "PWRET_OK"},
        {NomePWRET(-2599), "PWRET_FROMHOSTPENDTRN"},
        {NomePWRET(-2548), "PWRET_EXPLOGCONFIGERR"},
        {NomePWRET(-2499), "PWRET_INVPARAM"},
        {NomePWRET(-2494), "PWRET_INVCALL"},
        {NomePWRET(-2477), "PWRET_OFFNOTABLEPRODUCT"},
        {NomePWRET(-2476), "PWRET_-2476"},
        {NomePWRET(-2475), "PWRET_OFFNOCARDFULLPAN"},
        {NomePWRET(-2448), "PWOFF_OFFMAXTABERR"},
        {NomePWRET(-2417), "PWRET_OFFINTERNAL21"},
        {NomePWRET(-2200), "PWRET_PPS_XXX"},
        {NomePWRET(-2100), "PWRET_PPS_OK"},
        {NomePWRET(-402), "PWRET_PPS_CANCEL2"},
        {NomePWRET(-400), "PWRET_PPS_TIMEOUT2"},
        {NomePWRET(-401), "PWRET_-401"},
        {NomePWRET(5), "PWRET_5"},
        {NomePWOPER(33), "PWOPER_SALE"},
        {NomePWOPER(252), "PWOPER_VERSION"},
        {NomePWOPER(3), "PWOPER_3"},
        {NomePWCNF(289), "PWCNF_CNF_AUTO"},
        {NomePWCNF(536881), "PWCNF_REV_PWR_AUT"},
        {NomePWCNF(4000000000u), "PWCNF_4000000000"},
        {NomePWDAT(20), "PWDAT_DSPQRCODE"},
        {NomePWDAT(4), "PWDAT_4"},
        {NomePWVAL(6), "PWVAL_DuplaDigitacao"},
        {NomePWTYP(7), "PWTYP_AlfaNumEsp"},
        {NomePWTYP(4), "PWTYP_4"},
        {NomePWDPIN(11), "PWDPIN_DIGITE_OS_4_ULTIMOS_DIGITOS"},
        {NomePWDPIN(15), "PWDPIN_15"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido.toStdString(), c.esperado);
    EXPECT_TRUE(PWINFOTemNome(32545));
    EXPECT_FALSE(PWINFOTemNome(32546));
}

TEST(NomesPGWeb, MoedasEVersoes)
{
    const std::pair<int, int> moedas[] = {{0, 986}, {1, 840}, {2, 978}, {5, 5}};
    for (const auto& [moeda, iso] : moedas) {
        EXPECT_EQ(MoedaParaISO4217(moeda), iso);
        EXPECT_EQ(ISO4217ParaMoeda(iso), moeda);
    }
    EXPECT_EQ(ISO4217ParaMoeda(0x1234), 0x34); // any other code: its low byte

    const QString minima = "0004.0000.0082.0003";
    struct Caso
    {
        const char* versao;
        int sinal;
    };
    const Caso casos[] = {
        {"0004.0000.0082.0002", -1},
        {"0004.0000.0082.0003", 0},
        {"0004.0000.0082.0010", 1},
        {"0004.0000.0083.0000", 1},
        {"4.0.82.3", 0},
        {"0004.0000.0082", -1},
        {"0003.9999.9999.9999", -1},
        {"0005", 1},
        {"0004.0000.0082.0003.0001", 1},
    };
    for (const Caso& c : casos) {
        const int r = CompararVersaoPGWeb(QString::fromLatin1(c.versao), minima);
        EXPECT_EQ((r > 0) - (r < 0), c.sinal) << c.versao;
    }
}

// The idle-call time: twelve digits, the century from the clock; anything else is no time.
TEST(NomesPGWeb, HoraDaChamadaOciosa)
{
    const QDateTime agora(QDate(2026, 12, 15), QTime(1, 40, 0));
    EXPECT_EQ(DecodificarHoraIdlePGWeb("261215020000", agora),
              QDateTime(QDate(2026, 12, 15), QTime(2, 0, 0)));
    EXPECT_EQ(DecodificarHoraIdlePGWeb(" 270101000001 ", agora),
              QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1)));
    for (const char* invalida :
         {"", "26121502000", "2612150200001", "26131502000A", "261332020000", "261215250000"})
        EXPECT_FALSE(DecodificarHoraIdlePGWeb(QString::fromLatin1(invalida), agora).isValid()) << invalida;
}

// A stored receipt keeps its line breaks as escapes; the log shows control characters as tags.
TEST(NomesPGWeb, EscapesDeValorEDeLog)
{
    EXPECT_EQ(EscaparValorPGWeb(QByteArray("LINHA 1\r\nLINHA 2\x7f\xe7")),
              "LINHA 1\\x0D\\x0ALINHA 2\x7f\\xE7");
    EXPECT_EQ(TraduzirParaLogPGWeb(QString("A\rB\nC\x1b")), "A[CR]B[LF]C[ESC]");
}

// Card data never in clear in a log line: the full number keeps its last four digits, the expiry
// and captured data are blanked whole, other results pass unchanged.
TEST(NomesPGWeb, DadosDeCartaoMascarados)
{
    struct Caso
    {
        std::uint16_t id;
        const char* valor;
        const char* esperado;
    };
    const Caso casos[] = {
        {PWINFO_CARDFULLPAN, "5502093000001234", "************1234"},
        {PWINFO_CARDFULLPAN, "1234", "****"},
        {PWINFO_CARDFULLPAN, "", ""},
        {PWINFO_CARDEXPDATE, "1228", "****"},
        {200, "550209******1234", "550209******1234"},
        {70, "AUT123", "AUT123"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MascararValorPGWeb(c.id, QString::fromLatin1(c.valor)), QString::fromLatin1(c.esperado))
            << c.id;
    EXPECT_EQ(MascararCapturaPGWeb("12345678909"), "***********");
}
