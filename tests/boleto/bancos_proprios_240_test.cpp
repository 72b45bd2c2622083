/*
 * Checks, position by position, the 240-column files exchanged with four banks, the account part
 * of one bank's barcode, and one bank's 400-column return file. In the remittance tests a builder
 * makes a boleto, the test changes its titles, Remessa gives the text of the file, LinhasCrLf
 * splits it into lines and ConferirPosicoes compares ranges, counted from one with both ends
 * included. The return tests go the other way: Linha places texts at given columns,
 * LerRetornoDasLinhas reads the lines, and the titles in ListadeBoletos are inspected. Expected
 * dates, times, names and accounts depend on the values that the support code puts in the boleto,
 * so a change there moves many positions here.
 */
#include "support/bancos_proprios.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

// The name has nineteen characters and the field thirty, so eleven blanks follow. The width counts
// QString characters, with the accented letter as one; in a multi-byte encoding the same text
// would be longer.
const QString kNome30 = QStringLiteral("Farmácia Zefra Ltda").leftJustified(30);

// Three titles of 100,00, 250,50 and 0,01: a protest five days after the due date and a lower-case
// kind on the first, a guarantor with a CPF on the second, a protest on the due date and a kind
// outside the bank's list on the third.
std::unique_ptr<TZEDiBoleto> tresTitulos(TZEDiTipoCobranca tipo)
{
    // What is not set below comes from the support builder and shows up in the expected records: a
    // due date of 31 March 2025, numbers that start at 123 and documents that start at D101.
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(tipo), c240, 3);
    // The amounts add up to 10000 + 25050 + 1 = 35051 cents, the total the batch trailers expect.
    // They are unequal, so a title left out or counted twice changes the sum, and the single cent
    // exercises the zero fill.
    const qint64 centavos[] = {10000, 25050, 1};
    for (int i = 0; i < 3; ++i)
        b->ListadeBoletos[i]->SetValorDocumento(Decimal::deCentavos(centavos[i]));
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    // The record carries a number of days, not this date: five days after the due date is written
    // in segment P as code 1 followed by 05.
    a.SetDataProtesto(a.Vencimento().addDays(5));
    a.EspecieDoc = QStringLiteral("dm");
    a.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("1,5"));
    // A date is given here without an amount. The first remittance test expects zeros in the place
    // of this date, while the next bank's test adds an amount of 3 and expects 20032025 there.
    a.DataDesconto = QDate(2025, 3, 20);
    // The kind of person becomes the first digit of the guarantor field and the document fills the
    // other fifteen with zeros on the left, so this CPF is expected as 1 followed by
    // 000098765432100.
    TZEDiSacadoAvalista& av = b->ListadeBoletos[1]->Sacado.SacadoAvalista;
    av.NomeAvalista = QStringLiteral("Maria Souza");
    av.CNPJCPF = QStringLiteral("98765432100");
    av.Pessoa = pFisica;
    TZEDiTitulo& c = *b->ListadeBoletos[2];
    // Zero days after the due date has a code of its own: segment P is expected to hold 3 and 00,
    // not 1 and 00.
    c.SetDataProtesto(c.Vencimento());
    c.EspecieDoc = QStringLiteral("XX");
    c.Aceite = atSim;
    return b;
}

// Lines are found by index, so the order of records matters: file header, batch header, a P and a
// Q for each title, batch trailer, file trailer. Title n, counted from zero, has its P at 2 + 2n
// and its Q right after it. A further segment for a title would move the indexes that follow.
TEST(Remessa240Citibank, RegistrosComoOLayoutDoBanco)
{
    auto b = tresTitulos(cobCitiBank);
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    // Two headers, three titles of two segments and two trailers make ten lines. The assertion
    // stops the test here, because the indexes below would run past the end of a shorter list.
    ASSERT_EQ(l.size(), 10);
    // The last range reads 1, then the date 07032025, the time 102030, the file number 000005
    // passed to Remessa, 040 and 01600. Date and time are fixed values, so the support code must
    // hold the clock still for this to match.
    ConferirPosicoes(l[0],
                     {{1, 8, QStringLiteral("74500000")},
                      {18, 32, QStringLiteral("211222333000181")},
                      {33, 52, QStringLiteral("000123").leftJustified(20)},
                      {53, 72, QStringLiteral("00000 000000012345  ")},
                      {73, 102, kNome30},
                      {103, 132, QStringLiteral("CITIBANK").leftJustified(30)},
                      {143, 171, QStringLiteral("107032025102030000005040") + QStringLiteral("01600")}});
    // The eight digits before the date stay zero although the file is number 5; two of the other
    // banks repeat the file number in that place.
    ConferirPosicoes(l[1], {{1, 17, QStringLiteral("74500011R01  030 ")},
                            {18, 33, QStringLiteral("2011222333000181")},
                            {54, 73, QStringLiteral("00000 000000012345  ")},
                            {74, 103, kNome30},
                            {184, 207, QStringLiteral("000000000703202500000000")}});
    // Positions 38 to 49 join the number in eleven digits with its check digit: 00000000123 and 6.
    // In the interest range, 1 is followed by eight zeros for a date that was not set, then 1,50
    // as 150 in fifteen digits with two decimals.
    ConferirPosicoes(l[2], {{1, 17, QStringLiteral("7450001300001P 01")},
                            {18, 37, QStringLiteral("00000 000000012345  ")},
                            {38, 49, QStringLiteral("000000001236")},
                            {58, 62, QStringLiteral("01 22")},
                            {63, 72, QStringLiteral("D101      ")},
                            {78, 100, QStringLiteral("31032025000000000010000")},
                            {101, 117, QStringLiteral("00000 03N01032025")},
                            {118, 141, QStringLiteral("100000000000000000000150")},
                            {142, 150, QStringLiteral("100000000")},
                            {196, 220, QStringLiteral("D101").leftJustified(25)},
                            {221, 240, QStringLiteral("1052   090000000000 ")}});
    // The address range packs four fixed widths: district in fifteen, postal code in eight, city
    // in fifteen and state in two. This title has no guarantor, so the kind of person and the
    // document there are zeros.
    ConferirPosicoes(l[3], {{1, 17, QStringLiteral("7450001300002Q 01")},
                            {18, 33, QStringLiteral("1000012345678909")},
                            {34, 73, QStringLiteral("José da Silva").leftJustified(40)},
                            {74, 113, QStringLiteral("Rua das Flores, 10").leftJustified(40)},
                            {114, 153, QStringLiteral("Centro         13010000Campinas       SP")},
                            {154, 169, QStringLiteral("0") + QString(15, QLatin1Char('0'))},
                            {210, 218, QStringLiteral("000000000")}});
    // Index 5 is the Q of the second title, the one given a guarantor by the helper.
    ConferirPosicoes(l[5], {{154, 169, QStringLiteral("1000098765432100")},
                            {170, 209, QStringLiteral("Maria Souza").leftJustified(40)}});
    // The third title shows the fallbacks: the kind XX, which the bank does not list, becomes 99,
    // the acceptance flag becomes A, and a protest on the due date becomes 3 and 00. Its number,
    // 125, has check digit 2.
    ConferirPosicoes(l[6], {{14, 14, QStringLiteral("P")},
                            {38, 49, QStringLiteral("00000000125") + QStringLiteral("2")},
                            {107, 109, QStringLiteral("99A")},
                            {221, 224, QStringLiteral("3002")}});
    // The trailers count the batch and the file and carry the total of this file's titles.
    ConferirPosicoes(l[8], {{1, 17, QStringLiteral("74500015         ")},
                            {18, 46, QStringLiteral("000008000003") + QStringLiteral("00000000000035051")},
                            {47, 115, QString(69, QLatin1Char('0'))}});
    // The batch trailer counts its own header and trailer with the six segments, hence 000008,
    // beside 000003 titles and 35051 cents. The file trailer counts one batch and ten lines, as it
    // adds the file header and itself.
    ConferirPosicoes(l[9], {{1, 35, QStringLiteral("74599999         000001000010000000")}});
    // A second file starts its counts and total again.
    b->ListadeBoletos.erase(b->ListadeBoletos.begin(), b->ListadeBoletos.begin() + 2);
    // The same boleto object is written again on purpose, since counters kept in it could leak
    // from one file into the next. With one title left there are 2 + 2 + 2 = 6 lines, a batch
    // count of 4 and a total of one cent.
    const QStringList segunda = LinhasCrLf(Remessa(*b, 6));
    ASSERT_EQ(segunda.size(), 6);
    ConferirPosicoes(segunda[2], {{9, 14, QStringLiteral("00001P")}});
    ConferirPosicoes(segunda[4],
                     {{18, 46, QStringLiteral("000004000001") + QStringLiteral("00000000000000001")}});
}

// Only the two plain issue forms have a code in segment P; the others are refused rather than
// written as a record one position short.
TEST(Remessa240Citibank, FormaDeEmissaoSemCodigoERecusada)
{
    // The titles are built again for each form, so nothing left behind by a refused remittance
    // reaches the next case. The form is streamed into the message to tell which of the three went
    // through.
    for (TZEDiResponEmissao forma : {tbBancoReemite, tbBancoNaoReemite, tbBancoPreEmite}) {
        auto b = tresTitulos(cobCitiBank);
        b->Cedente.ResponEmissao = forma;
        EXPECT_THROW(Remessa(*b), BoletoError) << forma;
    }
    // The counterpart of the loop: the same titles with an accepted form are written, and give 11
    // in positions 61 and 62, where the builder's own form gives 22.
    auto b = tresTitulos(cobCitiBank);
    b->Cedente.ResponEmissao = tbBancoEmite;
    ConferirPosicoes(LinhasCrLf(Remessa(*b))[2], {{61, 62, QStringLiteral("11")}});
}

// The free field carries base, sequence and check digit of the account however it was typed:
// with its check digit apart or inside, zero-filled to twelve or not.
TEST(CodigoBarrasCitibank, ContaDoCampoLivre)
{
    // The account and its digit are kept apart because the cases vary how the two are typed. The
    // third text is the nine digits expected in the barcode.
    struct Caso
    {
        const char* conta;
        const char* digito;
        const char* noCampoLivre;
    };
    // Every expected value is the account with its digit appended, cut or zero-filled to the last
    // nine digits. 12345 and 6 give 000123456; 000000987654 and 3 lose four leading zeros and give
    // 009876543; 0123456789 with no digit apart gives 123456789, as its last character already is
    // the digit.
    const Caso casos[] = {{"12345", "6", "000123456"},
                          {"000000987654", "3", "009876543"},
                          {"0123456789", "", "123456789"},
                          {"012345678", "9", "123456789"}};
    for (const Caso& caso : casos) {
        auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobCitiBank), c240, 1);
        b->Cedente.SetConta(QString::fromLatin1(caso.conta));
        b->Cedente.ContaDigito = QString::fromLatin1(caso.digito);
        const QString codigo = b->Banco.MontarCodigoBarras(*b->ListadeBoletos.front());
        // The size is checked first so that the offsets below mean something. They count from zero
        // here, unlike the positions of the records: the free field of a 44-digit barcode starts
        // at offset 19, so the account at offset 23 comes right after its first four digits.
        ASSERT_EQ(codigo.size(), 44) << caso.conta;
        EXPECT_EQ(codigo.mid(23, 9), QString::fromLatin1(caso.noCampoLivre)) << caso.conta;
        EXPECT_EQ(codigo.mid(19, 4), QStringLiteral("3001")) << caso.conta;
    }
}

// The number of segments varies by title here, so the indexes are uneven: P, Q and R of the first
// title at 2 to 4, P and Q of the second at 5 and 6, P, Q, R and S of the third at 7 to 10, and
// the trailers at 11 and 12.
TEST(Remessa240BTGPactual, RegistrosComoOLayoutDoBanco)
{
    auto b = tresTitulos(cobBTGPactual);
    // This digit is expected in one place: the batch header ends the account range with 67, while
    // the file header and segment P leave a blank after the 6.
    b->Cedente.DigitoVerificadorAgenciaConta = QStringLiteral("7");
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    // The fine is what gives this title a segment R. Its date is left unset so that the record can
    // be checked for zeros there.
    a.PercentualMulta = Decimal(2);
    a.DataMoraJuros = QDate(2025, 4, 1);
    a.ValorDesconto = Decimal(3);
    // Ten days after the due date of 31 March, so segment P is expected to carry 1 and 010 right
    // after the protest code and days.
    a.DataBaixa = QDate(2025, 4, 10);
    TZEDiTitulo& c = *b->ListadeBoletos[2];
    // Eight texts are given, and they are spread over two records: the first two fill the 80
    // positions of segment R, and the next five fill the 200 positions checked in segment S. This
    // is also why the third title has an R although it has no fine.
    c.Mensagem = {QStringLiteral("um"),     QStringLiteral("dois"),  QStringLiteral("três"),
                  QStringLiteral("quatro"), QStringLiteral("cinco"), QStringLiteral("seis"),
                  QStringLiteral("sete"),   QStringLiteral("oito")};
    // The instruction belongs to the title, so the movement code 04 must appear in the segments of
    // this title, and 01 in those of the others.
    c.OcorrenciaOriginal.Tipo = toRemessaConcederAbatimento;
    // This replaces the unknown kind set by the helper with one the bank lists, again in lower
    // case; segment P must show 33 instead of a fallback.
    c.EspecieDoc = QStringLiteral("bda");
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    // P Q R for the fine, P Q for the plain title, P Q R S for the long message.
    ASSERT_EQ(l.size(), 13);
    // The time and the file number from the call to Remessa run together in the last range:
    // 102030, then 000005, then 103 and 01600.
    ConferirPosicoes(
        l[0], {{1, 18, QStringLiteral("20800000         2")},
               {19, 52, QStringLiteral("11222333000181") + QStringLiteral("3141592").leftJustified(20)},
               {53, 72, QStringLiteral("001234000000012345") + QStringLiteral("6 ")},
               {73, 102, kNome30},
               {103, 132, QStringLiteral("BANCO BTG PACTUAL S.A.").leftJustified(30)},
               {143, 171, QStringLiteral("10703202510203000000510301600")}});
    ConferirPosicoes(l[1], {{1, 18, QStringLiteral("20800011R01  060 2")},
                            {19, 33, QStringLiteral("011222333000181")},
                            {34, 53, QStringLiteral("3141592").leftJustified(20)},
                            {54, 73, QStringLiteral("001234000000012345") + QStringLiteral("67")},
                            {184, 207, QStringLiteral("000000000703202500000000")}});
    // The last range reads as protest 1 and 05, write-off 1 and 010, then 09, ten zeros and a
    // blank. The number takes eleven characters, 0000000123 and the digit 4, and is padded with
    // blanks, not zeros, up to twenty.
    ConferirPosicoes(
        l[2],
        {{1, 17, QStringLiteral("2080001300001P 01")},
         {18, 37, QStringLiteral("00123 0000000123456 ")},
         {38, 57, QStringLiteral("00000001234").leftJustified(20)},
         {58, 62, QStringLiteral("12122")},
         {63, 77, QStringLiteral("D101").leftJustified(15)},
         {78, 109, QStringLiteral("3103202500000000001000000000 02N")},
         {110, 126, QStringLiteral("01032025") + QStringLiteral("1") + QStringLiteral("01042025")},
         {127, 141, QStringLiteral("000000000000150")},
         {142, 165, QStringLiteral("1") + QStringLiteral("20032025") + QStringLiteral("000000000000300")},
         {196, 220, QStringLiteral("SEUD101").leftJustified(25)},
         {221, 240, QStringLiteral("1051010090000000000 ")}});
    ConferirPosicoes(l[3], {{9, 14, QStringLiteral("00002Q")},
                            {154, 169, QStringLiteral("0") + QString(15, QLatin1Char('0'))}});
    // Positions 18 to 65 are two groups of one code, an eight-digit date and a fifteen-digit
    // amount, both at zero. The fine is a code 2, eight zeros and the rate with two decimals, so 2
    // percent becomes 200.
    ConferirPosicoes(l[4], {{9, 14, QStringLiteral("00003R")},
                            {18, 65,
                             QStringLiteral("0") + QString(8 + 15, QLatin1Char('0')) + QStringLiteral("0") +
                                 QString(8 + 15, QLatin1Char('0'))},
                            // A fine without a date of its own writes no date.
                            {66, 89, QStringLiteral("200000000000000000000200")},
                            {100, 179, QString(80, QLatin1Char(' '))},
                            {231, 231, QStringLiteral("0")}});
    // The record number keeps running from one title to the next within the batch: the second
    // title starts at 00004, so its Q is 00005.
    ConferirPosicoes(l[6], {{9, 14, QStringLiteral("00005Q")},
                            {154, 169, QStringLiteral("1000098765432100")},
                            {170, 209, QStringLiteral("Maria Souza").leftJustified(40)}});
    ConferirPosicoes(l[7], {{9, 17, QStringLiteral("00006P 04")},
                            {107, 109, QStringLiteral("33A")},
                            {221, 227, QStringLiteral("3002000")}});
    ConferirPosicoes(
        l[9],
        {{9, 17, QStringLiteral("00008R 04")},
         {100, 179, QStringLiteral("um").leftJustified(40) + QStringLiteral("dois").leftJustified(40)}});
    ConferirPosicoes(
        l[10], {{9, 18, QStringLiteral("00009S 042")},
                {19, 218,
                 QStringLiteral("três").leftJustified(40) + QStringLiteral("quatro").leftJustified(40) +
                     QStringLiteral("cinco").leftJustified(40) + QStringLiteral("seis").leftJustified(40) +
                     QStringLiteral("sete").leftJustified(40)}});
    // Eleven is the nine segments plus the batch header and trailer. The count after it stays at
    // zero for this bank, while the total of 35051 cents is written.
    ConferirPosicoes(
        l[11],
        {{1, 46, QStringLiteral("20800015         000011000000") + QStringLiteral("00000000000035051")}});
    ConferirPosicoes(l[12], {{1, 35, QStringLiteral("20899999         000001000013000000")}});
    // The counters and the total start again with the next file.
    const QStringList segunda = LinhasCrLf(Remessa(*b, 6));
    // The offset 17 counted from zero is position 18, so the counts and the total are compared in
    // one piece. The titles have not changed, so counters carried over would show here as a larger
    // count and twice the total.
    EXPECT_EQ(segunda[11].mid(17, 29), l[11].mid(17, 29));
    EXPECT_EQ(segunda[2].mid(8, 5), QStringLiteral("00001"));
}

// More days to protest than the field holds stop the remittance instead of writing the first two.
TEST(Remessa240BTGPactual, PrazoDeProtestoMaiorQueOCampoERecusado)
{
    // The helper's five days are replaced by 150, one digit more than the field in segment P can
    // take. Cut to two digits it would read 15, a valid but wrong period.
    auto b = tresTitulos(cobBTGPactual);
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    a.SetDataProtesto(a.Vencimento().addDays(150));
    // A try block is used in place of EXPECT_THROW because the text of the error matters as well:
    // it must contain the document number D101, so that the user can find the title in a batch of
    // several.
    try {
        Remessa(*b);
        FAIL() << "150 days went into a two-digit field";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("D101"))) << qPrintable(e.Mensagem());
    }
}

// Each T segment opens a title and the U that follows completes it with amounts and dates. The
// third title has no U at all and must still be listed.
TEST(Retorno240BTGPactual, LeSegmentosTEUComAsTabelasDoBanco)
{
    auto b = NovoBoleto(cobBTGPactual);
    // The reasons at column 214 are read in pairs of digits. In 0400000000 the pairs of zeros are
    // fillers, so one reason remains; 9008 holds two. Column 158 of segment U is an alternative
    // date: 00 in the first title means there is none.
    const QStringList linhas = {
        Linha(240, {{1, QStringLiteral("20800000")}, {18, QStringLiteral("211222333000181")}}),
        Linha(240, {{1, QStringLiteral("20800011T")}}),
        Linha(240, {{1, QStringLiteral("2080001300001T 06")},
                    {38, QStringLiteral("00000001234")},
                    {58, QStringLiteral("01")},
                    {60, QStringLiteral("D101")},
                    {74, QStringLiteral("31032025000000000250075")},
                    {214, QStringLiteral("0400000000")}}),
        Linha(240, {{1, QStringLiteral("2080001300002U 06")},
                    {78, QStringLiteral("000000000250075")},
                    {138, QStringLiteral("0703202510032025")},
                    {158, QStringLiteral("00")}}),
        Linha(240, {{1, QStringLiteral("2080001300003T 03")},
                    {38, QStringLiteral("00000001235")},
                    {214, QStringLiteral("9008")}}),
        Linha(240, {{1, QStringLiteral("2080001300004U 03")},
                    {138, QStringLiteral("07032025")},
                    {158, QStringLiteral("08032025")}}),
        Linha(240, {{1, QStringLiteral("2080001300005T 62")}, {38, QStringLiteral("00000001236")}}),
        Linha(240, {{1, QStringLiteral("20800015")}}),
        Linha(240, {{1, QStringLiteral("20899999")}})};
    LerRetornoDasLinhas(*b, linhas);
    ASSERT_EQ(b->ListadeBoletos.size(), 3u);
    const TZEDiTitulo& liquidado = *b->ListadeBoletos[0];
    EXPECT_EQ(liquidado.NossoNumero(), QStringLiteral("00000001234"));
    EXPECT_EQ(liquidado.Carteira(), QStringLiteral("01"));
    // The document number is taken from column 59, so it begins with the second digit of the
    // wallet 01 written at column 58.
    EXPECT_EQ(liquidado.NumeroDocumento.left(5), QStringLiteral("1D101"));
    EXPECT_EQ(liquidado.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(liquidado.DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("04-Compensação Eletrônica")});
    EXPECT_EQ(liquidado.ValorRecebido, Decimal::deCentavos(250075));
    // With no date at column 158 the one at column 138 is used, 7 March. The second title has
    // both, and there 8 March from column 158 is the one kept.
    EXPECT_EQ(liquidado.DataOcorrencia, QDate(2025, 3, 7));
    const TZEDiTitulo& recusado = *b->ListadeBoletos[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // The code 90 is not in the bank's table for this occurrence, so it gets the general
    // description, while 08 is described by name. The order in the list is the order in the
    // record.
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("XX-Outros motivos"), QStringLiteral("08-Nosso Número Inválido")}));
    EXPECT_EQ(recusado.DataOcorrencia, QDate(2025, 3, 8));
    EXPECT_EQ(b->ListadeBoletos[2]->OcorrenciaOriginal.Tipo, toRetornoTituloSustadoJudicialmente);
    // The way back is not the inverse of the reading: code 62 in the file gave this occurrence,
    // and the occurrence gives code 63.
    EXPECT_EQ(b->Banco.TipoOcorrenciaToCod(toRetornoTituloSustadoJudicialmente), QStringLiteral("63"));
    EXPECT_EQ(b->Banco.TipoOcorrenciaToDescricao(toRetornoLiquidado), QStringLiteral("06 – Liquidação"));
    // A return file of 400 columns is refused for this bank, even with the bank code 208 in its
    // header.
    EXPECT_THROW(
        LerRetornoDasLinhas(*b, {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("208")}}),
                                 Linha(400, {{1, QStringLiteral("9")}})}),
        BoletoError);
}

// Two simple titles and a discounted one: the batch trailer counts and totals each characteristic.
TEST(Remessa240ABCBrasil, RegistrosEContagensPorCaracteristica)
{
    // The first two amounts, 10000 and 5050 cents, belong to simple titles and add up to 15050;
    // the discounted title has 1000. The batch trailer must keep the two sums apart.
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoABCBrasil), c240, 3);
    const qint64 centavos[] = {10000, 5050, 1000};
    for (int i = 0; i < 3; ++i)
        b->ListadeBoletos[i]->SetValorDocumento(Decimal::deCentavos(centavos[i]));
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    a.SetDataProtesto(a.Vencimento().addDays(10));
    a.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("1,5"));
    a.DataMoraJuros = QDate(2025, 4, 1);
    a.PercentualMulta = *Decimal::deTexto(QStringLiteral("2,5"));
    a.DataMulta = QDate(2025, 4, 2);
    a.Mensagem = {QStringLiteral("Não receber após 30 dias")};
    // The key of each invoice repeats a single digit 44 times, and the day, the number and the
    // value follow the same n. An invoice written in the wrong place or cut short is therefore
    // easy to see in the record.
    for (int n = 1; n <= 3; ++n)
        a.ListaDadosNFe.push_back({.ChaveNFe = QString(44, QLatin1Char('0' + n)),
                                   .EmissaoNFe = QDate(2025, 3, n),
                                   .NumNFe = QStringLiteral("NF%1").arg(n),
                                   .ValorNFe = Decimal(n)});
    TZEDiSacadoAvalista& av = b->ListadeBoletos[1]->Sacado.SacadoAvalista;
    av.Pessoa = pJuridica;
    av.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    av.NomeAvalista = QStringLiteral("Distribuidora Avalista");
    TZEDiTitulo& c = *b->ListadeBoletos[2];
    // The characteristic decides two things: the digit at position 58 of segment P, 4 here against
    // 1 for a simple title, and the group of the batch trailer in which the title is counted.
    c.CaracTitulo = tcDescontada;
    c.Aceite = atSim;
    c.DataBaixa = c.Vencimento().addDays(5);
    // The complement is joined to the street with nothing between them, so the address is expected
    // as one text ending in 10ap. 3.
    c.Sacado.Complemento = QStringLiteral("ap. 3");
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    // P Q R S Y, P Q R S, P Q R S between the headers and the trailers.
    ASSERT_EQ(l.size(), 17);
    // In the headers the company's name is expected in capitals and without its accent, while the
    // payer's name in segment Q keeps both its case and its accent.
    ConferirPosicoes(l[0], {{1, 18, QStringLiteral("24600000         2")},
                            {19, 72,
                             QStringLiteral("11222333000181") + QStringLiteral("3141592").leftJustified(20) +
                                 QStringLiteral("3141592").leftJustified(20)},
                            {73, 132,
                             QStringLiteral("FARMACIA ZEFRA LTDA").leftJustified(30) +
                                 QStringLiteral("BANCO ABC BRASIL").leftJustified(30)},
                            {143, 171, QStringLiteral("10703202510203000000504000000")}});
    ConferirPosicoes(l[1], {{1, 33, QStringLiteral("24600011R01  030 2011222333000181")},
                            {74, 103, QStringLiteral("FARMACIA ZEFRA LTDA").leftJustified(30)},
                            {184, 207, QStringLiteral("000000050703202500000000")}});
    // The number spans two ranges: nine digits, 500000001, then 0000000123 and the check digit 6.
    // This bank takes the title's own reference at position 63 and the number again at 196, where
    // the previous bank has the document and the reference.
    ConferirPosicoes(
        l[2], {{1, 17, QStringLiteral("2460001300001P 01")},
               {18, 46, QStringLiteral("3141592").leftJustified(20) + QStringLiteral("500000001")},
               {47, 62, QStringLiteral("0000000123") + QStringLiteral("6") + QStringLiteral("11222")},
               {63, 77, QStringLiteral("SEUD101").leftJustified(15)},
               {78, 117, QStringLiteral("31032025000000000010000") + QStringLiteral("00000002N01032025")},
               {118, 150, QStringLiteral("101042025000000000000150") + QStringLiteral("000000000")},
               {196, 220, QStringLiteral("00000001236").leftJustified(25)},
               {221, 240, QStringLiteral("1102000090000000000 ")}});
    ConferirPosicoes(l[3], {{9, 14, QStringLiteral("00002Q")},
                            {18, 33, QStringLiteral("1000012345678909")},
                            {34, 73, QStringLiteral("José da Silva").leftJustified(40)},
                            {74, 113, QStringLiteral("Rua das Flores 10").leftJustified(40)},
                            {154, 169, QStringLiteral("0") + QString(15, QLatin1Char('0'))},
                            {210, 240, QStringLiteral("000") + QString(28, QLatin1Char(' '))}});
    // The rate of the fine has four decimals in this layout: 2,5 becomes 25000, where two decimals
    // would give 250. The date set for the fine goes before it.
    ConferirPosicoes(l[4], {{9, 14, QStringLiteral("00003R")},
                            {66, 89, QStringLiteral("202042025") + QStringLiteral("000000000025000")}});
    ConferirPosicoes(l[5], {{9, 14, QStringLiteral("00004S")},
                            {18, 20, QStringLiteral("101")},
                            {21, 160, QStringLiteral("Não receber após 30 dias").leftJustified(140)},
                            {161, 162, QStringLiteral("01")}});
    // The first two invoices; the third has no room.
    ConferirPosicoes(l[6], {{9, 19, QStringLiteral("00005Y 0152")},
                            {20, 101,
                             QStringLiteral("NF1").leftJustified(15) + QStringLiteral("000000000000100") +
                                 QStringLiteral("01032025") + QString(44, QLatin1Char('1'))},
                            {102, 183,
                             QStringLiteral("NF2").leftJustified(15) + QStringLiteral("000000000000200") +
                                 QStringLiteral("02032025") + QString(44, QLatin1Char('2'))}});
    // The guarantor's CNPJ was given with dots, slash and dash; only its fourteen digits are
    // expected, after a 2 for a company and a filling zero.
    ConferirPosicoes(l[8], {{9, 14, QStringLiteral("00007Q")},
                            {154, 209,
                             QStringLiteral("2011444777000161") +
                                 QStringLiteral("Distribuidora Avalista").leftJustified(40)}});
    // The second title has no message and still gets a segment S, with the text in blanks. R and S
    // are written for all three titles here, which gives the fixed part of the seventeen lines.
    ConferirPosicoes(l[10], {{9, 14, QStringLiteral("00009S")}, {21, 160, QString(140, QLatin1Char(' '))}});
    // No protest is set on this title, so the code is 3 with 00 days; the write-off five days
    // after the due date follows as 2 and 005. The flag for acceptance is S in this layout, not A.
    ConferirPosicoes(l[11], {{9, 14, QStringLiteral("00010P")},
                             {58, 58, QStringLiteral("4")},
                             {109, 109, QStringLiteral("S")},
                             {221, 227, QStringLiteral("3002005")}});
    ConferirPosicoes(l[12], {{74, 113, QStringLiteral("Rua das Flores 10ap. 3").leftJustified(40)}});
    // Four groups of a six-digit count and a seventeen-digit total follow the number of records.
    // The simple titles fill the first with 2 and 15050, the discounted one fills the last with 1
    // and 1000, and the two between stay at zero. The 15 records are thirteen segments plus the
    // batch header and trailer.
    ConferirPosicoes(
        l[15], {{1, 17, QStringLiteral("24600015         ")},
                {18, 115,
                 QStringLiteral("000015") + QStringLiteral("000002") + QStringLiteral("00000000000015050") +
                     QStringLiteral("000000") + QString(17, QLatin1Char('0')) + QStringLiteral("000000") +
                     QString(17, QLatin1Char('0')) + QStringLiteral("000001") +
                     QStringLiteral("00000000000001000")}});
    ConferirPosicoes(l[16], {{1, 35, QStringLiteral("24699999         000001000017000000")}});
    // Writing the file leaves the beneficiary and the titles as they were.
    EXPECT_EQ(b->Cedente.TipoCarteira, tctSimples);
    // The record needed a protest code although none was given in Instrucao1. The value used for
    // it must not be stored back in the title, or a later file would take it for one that the user
    // chose.
    EXPECT_EQ(b->Cedente.TipoDocumento, 1);
    EXPECT_TRUE(a.Instrucao1.isEmpty());
}

// What the layout has no code for is refused rather than written a position short.
TEST(Remessa240ABCBrasil, CaracteristicaOuSacadoSemCodigoERecusado)
{
    // The preparation is a plain function pointer, which a lambda without captures converts to.
    // The last text is a part of the expected message, so the test does not depend on the rest of
    // its wording.
    struct Caso
    {
        const char* oque;
        void (*preparar)(TZEDiTitulo&);
        const char* trecho;
    };
    const Caso casos[] = {
        {"vendor", [](TZEDiTitulo& t) { t.CaracTitulo = tcVendor; }, "característica"},
        {"no kind of payer", [](TZEDiTitulo& t) { t.Sacado.Pessoa = pNenhum; }, "tipo de pessoa"},
        {"protest code",
         [](TZEDiTitulo& t) {
             // The protest case sets a date together with its code, while the write-off case needs
             // just the code to be refused.
             t.SetDataProtesto(t.Vencimento().addDays(10));
             t.Instrucao1 = QStringLiteral("5");
         },
         "Código de protesto informado incorretamente!"},
        {"write-off code", [](TZEDiTitulo& t) { t.Instrucao2 = QStringLiteral("7"); },
         "Código de Baixa/Devolução informado incorretamente!"},
    };
    for (const Caso& c : casos) {
        auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoABCBrasil), c240, 1);
        c.preparar(*b->ListadeBoletos.front());
        // ADD_FAILURE records the missing refusal and lets the loop go on, so one case that passes
        // by mistake does not hide the others. The fragments have accents and are turned into
        // QString from UTF-8; reading them as Latin-1 would never match.
        try {
            Remessa(*b);
            ADD_FAILURE() << c.oque;
        } catch (const BoletoError& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.trecho))) << qPrintable(e.Mensagem());
        }
    }
}

// The same lines are read twice on one object, with LeCedenteRetorno as the only setting changed
// between the reads. The header names another company and code, so it is clear whether the
// beneficiary came from the file.
TEST(Retorno240ABCBrasil, LeTEUESoTomaOCedenteQuandoPedido)
{
    auto b = NovoBoleto(cobBancoABCBrasil);
    // Column 58 holds the wallet digit and the title's reference starts right after it. Column 133
    // packs the kind of person, a fifteen-digit document and, from column 148, the name. The
    // second title has a T and no U.
    const QStringList linhas = {Linha(240, {{1, QStringLiteral("24600000")},
                                            {18, QStringLiteral("211222333000181")},
                                            {33, QStringLiteral("OUTRO CODIGO")},
                                            {73, QStringLiteral("OUTRA EMPRESA")},
                                            {144, QStringLiteral("07032025")},
                                            {158, QStringLiteral("000042")}}),
                                Linha(240, {{1, QStringLiteral("24600011T")}}),
                                Linha(240, {{1, QStringLiteral("2460001300001T 03")},
                                            {47, QStringLiteral("0000000123")},
                                            {58, QStringLiteral("1SEUD101")},
                                            {74, QStringLiteral("31032025000000000250075")},
                                            {133, QStringLiteral("1000012345678909JOSE DA SILVA")},
                                            {214, QStringLiteral("0900")}}),
                                Linha(240, {{1, QStringLiteral("2460001300002U 03")},
                                            {78, QStringLiteral("000000000250075")},
                                            {138, QStringLiteral("0703202510032025")}}),
                                Linha(240, {{1, QStringLiteral("2460001300003T 53")},
                                            {47, QStringLiteral("0000000124")},
                                            {214, QStringLiteral("AB12CD34")}}),
                                Linha(240, {{1, QStringLiteral("24600015")}}),
                                Linha(240, {{1, QStringLiteral("24699999")}})};
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->NumeroArquivo, 42);
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("Farmácia Zefra Ltda"));
    EXPECT_EQ(b->Cedente.CodigoCedente, QStringLiteral("000123"));
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000123"));
    EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("SEUD101"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // The field holds 0900; the pair of zeros is a filler and gives no second reason.
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringList{QStringLiteral("09")});
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("NOSSO NÚMERO DUPLICADO")});
    EXPECT_EQ(t.Sacado.NomeSacado, QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(t.ValorPago, Decimal::deCentavos(250075));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    EXPECT_EQ(b->ListadeBoletos[1]->OcorrenciaOriginal.Tipo, toRetornoTituloDDARecusadoCIP);
    // For this occurrence the text at column 214 is kept whole as one reason. Cut into pairs, as
    // in the first title, it would give four.
    EXPECT_EQ(b->ListadeBoletos[1]->MotivoRejeicaoComando, QStringList{QStringLiteral("AB12CD34")});
    // From here on the company's name and code must come from the header. The titles are not
    // inspected again after this second read.
    b->LeCedenteRetorno = true;
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("OUTRA EMPRESA"));
    EXPECT_EQ(b->Cedente.CodigoCedente, QStringLiteral("OUTRO CODIGO"));
}

// Wallet 002 with a four-character agreement: the 16-digit number without its leading zeros and
// its digit; the payer's texts plain and to the right.
TEST(Remessa240Amazonia, RegistrosComoOLayoutDoBanco)
{
    // Both branches yield this bank's entry: the first of the list when its type matches,
    // otherwise the one looked up by type.
    auto b = BoletoDoBancoProprio(BancosProprios()[0].tipo == cobBancoDaAmazonia
                                      ? BancosProprios()[0]
                                      : BancoProprioDoTipo(cobBancoDaAmazonia),
                                  c240, 2);
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    // The first title gets a short number to show the zeros being dropped. The second keeps the
    // builder's number, which has all sixteen digits.
    a.SetNossoNumero(QStringLiteral("123"));
    // Three days here and ten in the second title are meant to give different codes: segment P is
    // expected to have 2 and 03 for the first, 1 and 10 for the second.
    a.SetDataProtesto(a.Vencimento().addDays(3));
    a.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("1,5"));
    a.DataMoraJuros = QDate(2025, 4, 1);
    a.PercentualMulta = Decimal(2);
    // No date is set for the discount in this test, and the record is expected to hold code 3,
    // eight zeros and 400.
    a.ValorDesconto = Decimal(4);
    TZEDiTitulo& c = *b->ListadeBoletos[1];
    c.SetDataProtesto(c.Vencimento().addDays(10));
    c.DataBaixa = c.Vencimento().addDays(20);
    c.Sacado.Pessoa = pJuridica;
    c.Sacado.Complemento = QStringLiteral("sala 2");
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    // Both titles take three segments, P, Q and R, the second one even without a fine of its own.
    // With two headers and two trailers that makes ten lines.
    ASSERT_EQ(l.size(), 10);
    ConferirPosicoes(l[0],
                     {{1, 18, QStringLiteral("00300000         2")},
                      {19, 52, QStringLiteral("11222333000181") + QStringLiteral("1234").leftJustified(20)},
                      {53, 72, QStringLiteral("001234000000012345") + QStringLiteral("6 ")},
                      {73, 132,
                       QStringLiteral("Farmacia Zefra Ltda").leftJustified(30) +
                           QStringLiteral("BANCO DA AMAZONIA").leftJustified(30)},
                      {143, 171, QStringLiteral("10703202510203000000509000000")},
                      {192, 211, QStringLiteral("REMESSA-PRODUCAO").leftJustified(20)}});
    ConferirPosicoes(l[1], {{1, 17, QStringLiteral("00300011R01  047 ")},
                            {34, 73,
                             QStringLiteral("1234").leftJustified(20) + QStringLiteral("001234000000012345") +
                                 QStringLiteral("6 ")},
                            {184, 207, QStringLiteral("000000050703202500000000")}});
    // The number loses its leading zeros and keeps its digit over the sixteen-digit form.
    ConferirPosicoes(l[2],
                     {{1, 37, QStringLiteral("0030001300001P 010012340000000123456 ")},
                      {38, 62, QStringLiteral("1230").leftJustified(20) + QStringLiteral("21122")},
                      {101, 117, QStringLiteral("00123402N01032025")},
                      {118, 165,
                       QStringLiteral("101042025000000000000150") + QStringLiteral("3") +
                           QStringLiteral("00000000") + QStringLiteral("000000000000400")},
                      {196, 220, QStringLiteral("SEUD101").leftJustified(25)},
                      {221, 229, QStringLiteral("203") + QStringLiteral("2000") + QStringLiteral("09")}});
    // The payer's texts lose their accents and are pushed to the right, with the blanks in front.
    // The address is expected with a blank after the 10 even when there is no complement, so that
    // blank counts in the forty positions.
    ConferirPosicoes(l[3], {{1, 33, QStringLiteral("0030001300002Q 011000012345678909")},
                            {34, 73, QStringLiteral("Jose da Silva").rightJustified(40)},
                            {74, 113, QStringLiteral("Rua das Flores 10 ").rightJustified(40)},
                            {114, 153,
                             QStringLiteral("Centro").rightJustified(15) + QStringLiteral("13010000") +
                                 QStringLiteral("Campinas").rightJustified(15) + QStringLiteral("SP")},
                            {154, 169, QString(16, QLatin1Char('0'))}});
    // No date was set for the fine. The record is expected to carry 1 April, the day after the due
    // date and also the date set for interest, where another bank's test above expects zeros.
    ConferirPosicoes(l[4], {{1, 17, QStringLiteral("0030001300003R 01")},
                            {66, 89, QStringLiteral("201042025") + QStringLiteral("000000000000200")}});
    // The number 7000000000000002 and its digit 6 take seventeen characters and three blanks
    // follow. The protest of ten days and the write-off of twenty give 1, 10, 1 and 020.
    ConferirPosicoes(l[5], {{9, 14, QStringLiteral("00004P")},
                            {38, 57, QStringLiteral("70000000000000026").leftJustified(20)},
                            {221, 227, QStringLiteral("1101020")}});
    ConferirPosicoes(l[6], {{18, 18, QStringLiteral("2")},
                            {74, 113, QStringLiteral("Rua das Flores 10 sala 2").rightJustified(40)}});
    ConferirPosicoes(l[8], {{1, 29, QStringLiteral("00300015         000008000000")}});
    // The last six positions checked in this trailer are blanks, where the other three banks have
    // zeros.
    ConferirPosicoes(l[9], {{1, 35, QStringLiteral("00399999         000001000010      ")}});
    // The kind is translated in the record only: the title keeps its own.
    EXPECT_EQ(a.EspecieDoc, QStringLiteral("DM"));
}

TEST(Remessa240Amazonia, CarteiraDoBancoEPreEmissao)
{
    // Wallet 001: twenty positions of number, no digit.
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoDaAmazonia), c240, 1);
    // The agreement now has seven characters, against the four in the previous test.
    b->Cedente.Convenio = QStringLiteral("3141592");
    TZEDiTitulo& t = *b->ListadeBoletos.front();
    t.SetCarteira(QStringLiteral("1"));
    t.SetNossoNumero(QStringLiteral("123"));
    // Position 58 is included to show that the code after the number starts where it should: 123
    // and seventeen blanks, with no check digit after the 3.
    ConferirPosicoes(LinhasCrLf(Remessa(*b))[2],
                     {{38, 58, QStringLiteral("123").leftJustified(20) + QStringLiteral("1")}});
    // A bank-numbered wallet without a number: the bank numbers the title.
    b->Cedente.ResponEmissao = tbBancoEmite;
    t.SetCarteira(QStringLiteral("11"));
    t.SetNossoNumero(QStringLiteral("0"));
    // A number of zero is accepted in this combination and written as a single 0, not refused as
    // missing. The 11 at the end is the code for a slip issued by the bank.
    ConferirPosicoes(LinhasCrLf(Remessa(*b))[2],
                     {{38, 62, QStringLiteral("0").leftJustified(20) + QStringLiteral("11111")}});
    // A slip printed beforehand by the bank has no issue code.
    b->Cedente.ResponEmissao = tbBancoPreEmite;
    // The title is the one just written without error, and the form of issue is the only thing
    // changed since, so the refusal comes from the form.
    EXPECT_THROW(Remessa(*b), BoletoError);
}

// Two files of the same day are numbered .001 and .002; neither is written over.
TEST(Remessa240Amazonia, NomeDoArquivoContaOsDoDia)
{
    // A fresh folder makes the count start at .001 on every run, and it is removed when the test
    // ends. Files left from an earlier run would shift both names.
    QTemporaryDir pasta;
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoDaAmazonia), c240, 1);
    b->DirArqRemessa = pasta.path();
    // GerarRemessa returns the path of the file it wrote; only the last part is compared, as the
    // folder differs from run to run. The name contains the date 20250307, which again relies on
    // the fixed clock.
    const QString primeiro = b->GerarRemessa(1);
    const QString segundo = b->GerarRemessa(2);
    EXPECT_EQ(QFileInfo(primeiro).fileName(), QStringLiteral("VAN_AMZ202503070000000123_CNAB240REM.001"));
    EXPECT_EQ(QFileInfo(segundo).fileName(), QStringLiteral("VAN_AMZ202503070000000123_CNAB240REM.002"));
}

TEST(Retorno240Amazonia, LeTEUERestauraALarguraDoNossoNumero)
{
    auto b = NovoBoleto(cobBancoDaAmazonia);
    // The width is noted before the read because it belongs to the bank object and outlives the
    // file; the test compares it again afterwards.
    const int largura = b->Banco.TamanhoMaximoNossoNum();
    const QString cabecalho = Linha(240, {{1, QStringLiteral("00300000")},
                                          {18, QStringLiteral("211222333000181")},
                                          {33, QStringLiteral("0003141592")},
                                          {73, QStringLiteral("OUTRA EMPRESA")},
                                          {144, QStringLiteral("07032025")},
                                          {158, QStringLiteral("000042")}});
    // The number is given as just 123, the way the remittance writes it without zeros, and the
    // reader has to fill it up again. The wallet is a single digit at column 58 with the document
    // right after it. In the second title the reason 08 is followed by blanks.
    const QStringList linhas = {cabecalho,
                                Linha(240, {{1, QStringLiteral("00300011")}}),
                                Linha(240, {{1, QStringLiteral("0030001300001T 06")},
                                            {38, QStringLiteral("123")},
                                            {58, QStringLiteral("3D101")},
                                            {74, QStringLiteral("31032025000000000250075")},
                                            {106, QStringLiteral("SEUD101")}}),
                                Linha(240, {{1, QStringLiteral("0030001300002U 06")},
                                            {78, QStringLiteral("000000000250075")},
                                            {138, QStringLiteral("0703202510032025")}}),
                                Linha(240, {{1, QStringLiteral("0030001300003T 03")},
                                            {38, QStringLiteral("124")},
                                            {214, QStringLiteral("08  ")}}),
                                Linha(240, {{1, QStringLiteral("00300015")}}),
                                Linha(240, {{1, QStringLiteral("00399999")}})};
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->NumeroArquivo, 42);
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("Farmácia Zefra Ltda"));
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    // The three digits read are filled with zeros to ten, and the wallet digit 3 is likewise
    // filled to three.
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000123"));
    EXPECT_EQ(t.Carteira(), QStringLiteral("003"));
    EXPECT_EQ(t.NumeroDocumento.trimmed(), QStringLiteral("D101"));
    EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("SEUD101"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    // The two blanks after 08 must not become an empty second reason.
    EXPECT_EQ(b->ListadeBoletos[1]->MotivoRejeicaoComando, QStringList{QStringLiteral("08")});
    EXPECT_EQ(b->Banco.TamanhoMaximoNossoNum(), largura) << "the reader gives the width back";
    b->LeCedenteRetorno = true;
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("OUTRA EMPRESA"));
    // The header has the agreement as 0003141592; its leading zeros are dropped before it is
    // stored.
    EXPECT_EQ(b->Cedente.Convenio, QStringLiteral("3141592"));
}

// The reader for agreements of up to six characters and the one for longer agreements.
TEST(Retorno400Amazonia, DuasFormasPeloTamanhoDoConvenio)
{
    // The lines are QString because Linha builds them, while the remaining fields are plain ASCII
    // texts that are converted when compared.
    struct Caso
    {
        const char* convenio;
        QString cabecalho;
        QString detalhe;
        const char* nosso;
        const char* codigoLiquidacao;
    };
    const QString base = QStringLiteral("02RETORNO");
    // The two layouts put the same data in different columns: the number at 63 in a detail of type
    // 1, at 71 in a detail of type 7, and the agreement at 41 or at 150 of the header. The
    // settlement code 06 is expected as 6 from the first reader and as 06 from the second.
    const Caso casos[] = {
        {"314159",
         Linha(400, {{1, base},
                     {27, QStringLiteral("01234 0012345")},
                     {41, QStringLiteral("314159")},
                     {77, QStringLiteral("003")},
                     {95, QStringLiteral("070325")},
                     {101, QStringLiteral("0000042")}}),
         Linha(400, {{1, QStringLiteral("1")},
                     {38, QStringLiteral("SEUD101")},
                     {63, QStringLiteral("00000000123")},
                     {81, QStringLiteral("  ")},
                     {107, QStringLiteral("0106070325D101")},
                     {147, QStringLiteral("3103250000000250075")},
                     {176, QStringLiteral("100325")},
                     {254, QStringLiteral("0000000250075")}}),
         "123", "6"},
        {"3141592",
         Linha(400, {{1, base},
                     {27, QStringLiteral("01234 0012345")},
                     {77, QStringLiteral("003")},
                     {95, QStringLiteral("070325")},
                     {101, QStringLiteral("0000042")},
                     {150, QStringLiteral("3141592")}}),
         Linha(400, {{1, QStringLiteral("7")},
                     {39, QStringLiteral("SEUD101")},
                     {71, QStringLiteral("0000000123")},
                     {87, QStringLiteral("  ")},
                     {107, QStringLiteral("0306070325D101")},
                     {147, QStringLiteral("3103250000000250075")},
                     {176, QStringLiteral("100325")},
                     {254, QStringLiteral("0000000250075")}}),
         "123", "06"},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobBancoDaAmazonia);
        // The agreement is set before the lines are read because its length, six characters or
        // seven, decides which reader takes them.
        b->Cedente.Convenio = QString::fromLatin1(c.convenio);
        const int largura = b->Banco.TamanhoMaximoNossoNum();
        // The trace adds the agreement to any failure until the end of this pass, since both cases
        // run through the same checks.
        SCOPED_TRACE(c.convenio);
        LerRetornoDasLinhas(*b, {c.cabecalho, c.detalhe, Linha(400, {{1, QStringLiteral("9")}})});
        EXPECT_EQ(b->NumeroArquivo, 42);
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        const TZEDiTitulo& t = *b->ListadeBoletos[0];
        // The number is compared by value, after keeping only its digits, so the test does not fix
        // how many zeros each reader puts in front of 123.
        EXPECT_EQ(SomenteDigitos(t.NossoNumero()).toLongLong(), QString::fromLatin1(c.nosso).toLongLong());
        EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("SEUD101"));
        // The document is compared with its padding, so it has to keep the full ten characters,
        // unlike the reference above, which is trimmed first.
        EXPECT_EQ(t.NumeroDocumento, QStringLiteral("D101").leftJustified(10));
        EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
        EXPECT_EQ(t.CodigoLiquidacao, QString::fromLatin1(c.codigoLiquidacao));
        EXPECT_EQ(t.Vencimento(), QDate(2025, 3, 31));
        EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
        EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
        // Both readers must leave the width of the number as they found it, as the 240-column
        // reader does.
        EXPECT_EQ(b->Banco.TamanhoMaximoNossoNum(), largura);
    }
}

} // namespace
