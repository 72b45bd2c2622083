/*
 * Checks, bank by bank, the 25-position free field, the check digit and the printed texts that
 * BancoLegado derives from a title. A case starts from the title Titulo builds, changes it through
 * its own preparar function and compares what comes back with literal texts. Two further tests
 * cover the limits: the 16-digit form that leaves the caller's text in place, and the values the
 * free field refuses, where the whole message is compared. Cases share no state, because a new
 * title is built for each one.
 */
#include "legacy/legado_teste.h"

#include <gtest/gtest.h>

// The free field of the bar code, the nosso-número digit and the printed texts of every bank.
namespace boleto::legado {
namespace {

using namespace teste;

struct CasoImpressao
{
    const char* nome;
    const char* banco;
    // Runs on the new title before any result is asked for. It is a plain function pointer, so the
    // lambdas in the table cannot capture anything and a case depends only on its own row.
    void (*preparar)(TRLBTitulo&);
    const char* digito;
    const char* campoLivre;
    TextosBoleto textos;
};

TEST(LegadoImpressao, CampoLivreDigitoETextosDeCadaBanco)
{
    const CasoImpressao casos[] = {
        {"001 convênio de 7 na carteira 18",
         "001",
         [](TRLBTitulo& t) { t.Cedente.ContaBancaria.Convenio = QStringLiteral("7000213"); },
         "6",
         "0000007000213000000012318",
         {"1234-5/00000000345.5", "00000000123.6", "18", "DM"}},
        {"001 convênio de 4 na carteira 11",
         "001",
         [](TRLBTitulo& t) {
             // The agency 12 has to come out as 0012. The free field is then 00000000123, 0012,
             // 00000345 and 11, which is 11 + 4 + 8 + 2 = 25 positions.
             t.Carteira = QStringLiteral("11");
             t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12");
             t.Cedente.ContaBancaria.DigitoAgencia.clear();
             t.LayoutNN = lnC4_N7;
         },
         "6",
         "0000000012300120000034511",
         {"0012.00000000345.5", "12340000123.6", "11", "DM"}},
        {"001 convênio de 6 na carteira 17",
         "001",
         [](TRLBTitulo& t) {
             t.Carteira = QStringLiteral("17");
             // Here the order changes: 123456, 00123, 1234, 00000345 and 17, or 6 + 5 + 4 + 8 + 2
             // = 25. The printed number ends in X although the title's own digit is 6, so the text
             // cannot be checked by joining the number and that digit.
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("123456");
             t.LayoutNN = lnC6_N5;
             t.EspecieDocumento = edWarrant;
         },
         "6",
         "1234560012312340000034517",
         {"1234-5/00000000345.5", "12345600123.X", "17", ""}},
        {"453 com o dígito do cedente",
         "453",
         [](TRLBTitulo& t) {
             t.LayoutNN = lnC7_N10;
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("7000213");
         },
         "5",
         "0000007000213000000012318",
         {"1234-5/00000000345.5", "70002130000000123", "18", "DM"}},
        {"409",
         "409",
         [](TRLBTitulo& t) {
             t.Cedente.CodigoCedente = QStringLiteral("98076");
             t.Carteira = QStringLiteral("1");
         },
         "6",
         "5098076500000000000001236",
         {"1234/98076", "000000000000123-6", "1  ", "DM"}},
        {"237 carteira 9 e resto 10",
         "237",
         [](TRLBTitulo& t) {
             t.Carteira = QStringLiteral("9");
             // The expected digit follows from modulo 11 with weights up to 7: wallet 09 gives 9 ×
             // 7 = 63, the number gives 1 × 2, and 65 leaves 10, so the digit is 11 - 10 = 1.
             t.NossoNumero = QStringLiteral("1");
         },
         "1",
         "1234090000000000100678900",
         {"1234/0000345-5", "1-5", "009", ""}},
        {"237 resto 1",
         "237",
         [](TRLBTitulo& t) {
             t.Carteira = QStringLiteral("9");
             // One more unit in the number gives 63 + 4 = 67, which leaves 1. The result 10 has no
             // single figure, and the bank writes the letter P.
             t.NossoNumero = QStringLiteral("2");
         },
         "P",
         "1234090000000000200678900",
         {"1234/0000345-5", "2-5", "009", ""}},
        {"399 sem vencimento",
         "399",
         [](TRLBTitulo& t) {
             t.NossoNumero = QStringLiteral("1");
             t.Cedente.CodigoCedente = QStringLiteral("1");
             // Without a due date the middle figure of the digit is 5 instead of 4, and the four
             // positions before the closing 2 of the free field are zeros.
             t.DataVencimento = QDate();
         },
         "951",
         "0000001000000000000100002",
         {"1234/1", "0000000000001-951", "18 ", ""}},
        {"399 com vencimento",
         "399",
         [](TRLBTitulo& t) {
             t.NossoNumero = QStringLiteral("1");
             t.Cedente.CodigoCedente = QStringLiteral("1");
             // The date enters the free field as day of the year plus last figure of the year: 1
             // February 2024 is day 032 of a year ending in 4, hence 0324.
             t.DataVencimento = QDate(2024, 2, 1);
         },
         "941",
         "0000001000000000000103242",
         {"1234/1", "0000000000001-941", "18 ", ""}},
        // A 13-digit number: its sum goes past 32 bits and is kept whole.
        {"399 com nosso número de 13 dígitos",
         "399",
         [](TRLBTitulo& t) {
             t.NossoNumero = QStringLiteral("1234567890123");
             t.Cedente.CodigoCedente = QStringLiteral("1");
         },
         "047",
         "0000001123456789012306952",
         {"1234/1", "1234567890123-047", "18 ", ""}},
        {"104",
         "104",
         [](TRLBTitulo& t) { t.NossoNumero = QStringLiteral("4711"); },
         "2",
         "0000004711123400000000345",
         {"1234.00000000345.5", "0000004711.2", "18", "DM"}},
        {"341",
         "341",
         [](TRLBTitulo& t) {
             t.Carteira = QStringLiteral("109");
             // Modulo 10 over 1234, 67890, 109 and 12345678 adds up to 93, so the digit is 7.
             // Agency and account take part in it, not just wallet and number.
             t.NossoNumero = QStringLiteral("12345678");
         },
         "7",
         "1091234567871234678900000",
         {"1234/00345-5", "109/12345678-7", "109", ""}},
        {"275",
         "275",
         [](TRLBTitulo& t) { t.Carteira = QStringLiteral("5"); },
         "2",
         "1234006789010000000000123",
         {"1234/0067890-1", "000000000000123-2", "5", ""}},
        {"356",
         "356",
         [](TRLBTitulo& t) {
             t.Carteira = QStringLiteral("5");
             t.EspecieDocumento = edWarrant;
         },
         "2",
         "1234006789020000000000123",
         {"1234/0067890-2", "0000123", "05", "DM"}},
        {"033",
         "033",
         [](TRLBTitulo& t) { t.EspecieDocumento = edNotaPromissoria; },
         "6",
         "1234006789060000000000123",
         {"1234/0000345-6", "0000123", "18", "NP"}},
    };
    for (const CasoImpressao& c : casos) {
        // Built anew in each round, so that changes made by one preparar do not reach the next
        // bank.
        TRLBTitulo t = Titulo(c.banco);
        c.preparar(t);
        const BancoLegado banco = BancoLegado::PorCodigo(QString::fromLatin1(c.banco));
        EXPECT_EQ(banco.CalcularDigitoNossoNumero(t), QString::fromLatin1(c.digito)) << c.nome;
        // The title must give the same digit as the bank object; a difference would mean the two
        // paths had come apart.
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.nome;
        EXPECT_EQ(banco.GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campoLivre)) << c.nome;
        TextosBoleto s;
        banco.FormatarBoleto(t, s);
        EXPECT_EQ(s.AgenciaCodigoCedente, c.textos.AgenciaCodigoCedente) << c.nome;
        EXPECT_EQ(s.NossoNumero, c.textos.NossoNumero) << c.nome;
        EXPECT_EQ(s.Carteira, c.textos.Carteira) << c.nome;
        EXPECT_EQ(s.EspecieDocumento, c.textos.EspecieDocumento) << c.nome;
    }
}

TEST(LegadoImpressao, FormaDe16DigitosMantemOTextoDoChamador)
{
    TRLBTitulo t = Titulo("001");
    t.LayoutNN = lnN16;
    // A recognisable text is put in first, because an empty one could not show the difference
    // between a field left alone and a field cleared.
    TextosBoleto s{.NossoNumero = QStringLiteral("do chamador")};
    BancoLegado::PorCodigo(QStringLiteral("001")).FormatarBoleto(t, s);
    EXPECT_EQ(s.NossoNumero, QStringLiteral("do chamador"));
}

// A free field is 25 positions or none: a value that would make it longer or shorter is refused
// naming the bank, the title and the field.
TEST(LegadoImpressao, CampoLivreDeOutraLarguraERecusado)
{
    struct Caso
    {
        const char* banco;
        void (*preparar)(TRLBTitulo&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {"001",
         [](TRLBTitulo& t) {
             // Seven positions of convênio are accepted with wallet 18 in the table of the first
             // test; only the wallet 11 makes this title fail.
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("7000213");
             t.Carteira = QStringLiteral("11");
         },
         "Banco 001 - BANCO DO BRASIL, título (Nosso Número: 123), Campo livre, campo Campo livre: o "
         "convênio de 7 "
         "posições só forma o campo livre nas carteiras 16, 17 e 18 (carteira 11)"},
        {"453", [](TRLBTitulo& t) { t.Cedente.ContaBancaria.Convenio = QStringLiteral("12345678"); },
         "Banco 453 - BANCO RURAL, título (Nosso Número: 123), Campo livre, campo Campo livre: o convênio "
         "\"12345678\" tem 8 posições; o campo livre aceita até 7"},
        {"001",
         [](TRLBTitulo& t) {
             // Twelve digits are one more than the 11 positions the number has in this form of the
             // field.
             t.NossoNumero = QStringLiteral("123456789012");
             t.Carteira = QStringLiteral("11");
         },
         "Banco 001 - BANCO DO BRASIL, título (Nosso Número: 123456789012), Campo livre, campo Campo livre: "
         "o valor "
         "\"123456789012\" não cabe em 11 posições"},
        {"237", [](TRLBTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345678"); },
         "Banco 237 - BRADESCO, título (Nosso Número: 123): o valor \"12345678\" não cabe no campo numérico "
         "Conta "
         "(Campo livre, posições 18 a 24, 7 dígitos)."},
        {"341", [](TRLBTitulo& t) { t.Carteira = QStringLiteral("1090"); },
         "Banco 341 - Banco Itaú S.A., título (Nosso Número: 123): o valor \"1090\" não cabe no campo "
         "numérico "
         "Carteira (Campo livre, posições 1 a 3, 3 dígitos)."},
    };
    for (const Caso& c : casos) {
        TRLBTitulo t = Titulo(c.banco);
        c.preparar(t);
        // The call sits in a lambda so that Erro makes it and hands back the message. The literals
        // hold accented letters in UTF-8, so fromLatin1 would garble them here.
        EXPECT_EQ(
            Erro([&] { BancoLegado::PorCodigo(QString::fromLatin1(c.banco)).GetCampoLivreCodigoBarra(t); }),
            QString::fromUtf8(c.mensagem));
    }
}

} // namespace
} // namespace boleto::legado
