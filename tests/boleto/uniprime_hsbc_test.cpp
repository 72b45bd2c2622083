/*
 * Checks Uniprime and HSBC through whole files in both directions and, for HSBC, through the bar
 * code and the code tables as well. The remittance tests start from a prepared component with one
 * or two titles, change the fields under test, write the file and compare character positions of
 * its lines. The return tests go the other way: they build lines from pairs of position and text,
 * read them into a component and look at the resulting titles. For HSBC the wallet has to be set
 * before the nosso número, because it decides how wide the number may be.
 */
#include "support/bancos_proprios.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <gtest/gtest.h>

// Uniprime and HSBC, whose code tables are one plan.
namespace {

using namespace boleto;

// ---- Uniprime ------------------------------------------------------------------------------------

TEST(Remessa400Uniprime, DetalheEMensagem)
{
    // The two titles share one file but are filled differently: the first gets a fine, a protest
    // date and messages, the second a bare instruction and another command, so the optional fields
    // are seen both used and unused.
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobUniprime), c400, 2);
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    // The text has a decimal comma, and the result of deTexto is dereferenced at once, which needs
    // a text that parses. The rate 2,5 comes out as "0250" in positions 67-70, with two implied
    // decimals.
    a.PercentualMulta = *Decimal::deTexto(QStringLiteral("2,5"));
    a.SetDataProtesto(a.Vencimento().addDays(5));
    a.EspecieDoc = QStringLiteral("REC");
    a.ValorComplementar = Decimal(7);
    // The messages are spread over two records: the first goes into 335-394 of the detail, the
    // other two into 80 positions each of a record of type 2 that follows it.
    a.Mensagem = {QStringLiteral("primeira"), QStringLiteral("segunda"), QStringLiteral("terceira")};
    TZEDiTitulo& c = *b->ListadeBoletos[1];
    c.Instrucao1 = QStringLiteral("1");
    // "A" is written as it stands and filled with a blank, whereas "REC" of the first title turns
    // into the code "05".
    c.EspecieDoc = QStringLiteral("A");
    c.OcorrenciaOriginal.Tipo = toRemessaConcederDesconto;
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    // Header, first detail, its message record, second detail and trailer. The second title has no
    // messages and so adds no record of type 2, which puts its detail at l[3].
    ASSERT_EQ(l.size(), 5);
    ConferirPosicoes(l[0], {{1, 117,
                             QStringLiteral("01REMESSA01COBRANCA       ") +
                                 QStringLiteral("000123").rightJustified(20, QLatin1Char('0')) +
                                 QStringLiteral("FARMÁCIA ZEFRA LTDA           099UNIPRIME       070325") +
                                 Brancos(8) + QStringLiteral("MX0000005")}});
    // Positions 21-37 join 0, the wallet 009, the branch 00123, the account 0012345 and the digit
    // 6. The number's digit at 82 is the letter P, so that field cannot be treated as numeric. The
    // extra value 7 appears as 0000000700 in 83-92. At 157-160 "0605" ends in the five days
    // between due date and protest date.
    ConferirPosicoes(
        l[1], {{1, 37,
                QStringLiteral("1") + Brancos(19) + QStringLiteral("0009001230012345") + QStringLiteral("6")},
               {38, 82,
                QStringLiteral("SEUD101").leftJustified(25) + QStringLiteral("0002") +
                    QStringLiteral("0250") + QStringLiteral("00000000002P")},
               {83, 110,
                QStringLiteral("0000000700") + QStringLiteral("2") + Brancos(12) + QStringLiteral("2  01")},
               {111, 173,
                QStringLiteral("D101      3103250000000250075") + Zeros(8) + QStringLiteral("05N010325") +
                    QStringLiteral("0605") + Zeros(13)},
               {219, 234, QStringLiteral("0100012345678909")},
               {235, 334,
                QStringLiteral("JOSÉ DA SILVA").leftJustified(40) +
                    QStringLiteral("RUA DAS FLORES 10 CENTRO CAMPINAS SP").leftJustified(40) + Brancos(12) +
                    QStringLiteral("13010000")},
               {335, 394, QStringLiteral("PRIMEIRA").leftJustified(60)}});
    // The message record repeats wallet, branch, account and nosso número at 367-394, which ties
    // it to its title, and takes its own sequence number, 000003, at 395-400.
    ConferirPosicoes(l[2], {{1, 161,
                             QStringLiteral("2") + QStringLiteral("SEGUNDA").leftJustified(80) +
                                 QStringLiteral("TERCEIRA").leftJustified(80)},
                            {162, 400,
                             Brancos(160) + Brancos(45) + QStringLiteral("0090012300123456") +
                                 QStringLiteral("00000000002P") + QStringLiteral("000003")}});
    // A discount command is written as "01" here, and the single instruction "1" is zero-filled to
    // "01" with "00" for the absent second one.
    ConferirPosicoes(l[3], {{109, 110, QStringLiteral("01")},
                            {148, 149, QStringLiteral("A ")},
                            {157, 160, QStringLiteral("0100")}});
}

// Position 93 says who issues each title's slip, as the title holds it: a title the beneficiary
// sends itself is "2" though the beneficiary's default is the bank, and a title left to the bank
// is "1" though the default has since changed to the beneficiary.
TEST(Remessa400Uniprime, EmissaoDoBoletoPeloTitulo)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobUniprime), c400, 2);
    b->Cedente.ResponEmissao = tbBancoEmite;
    b->ListadeBoletos[0]->ResponEnvio = reCedente;
    b->ListadeBoletos[1]->ResponEnvio = reBanco;
    QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_EQ(l.size(), 4);
    ConferirPosicoes(l[1], {{93, 93, QStringLiteral("2")}});
    ConferirPosicoes(l[2], {{93, 93, QStringLiteral("1")}});
    // Only the beneficiary's default changes between the two files. The expected digits stay as
    // they were, which shows that the default is not consulted at writing time.
    b->Cedente.ResponEmissao = tbCliEmite;
    l = LinhasCrLf(Remessa(*b, 6));
    ASSERT_EQ(l.size(), 4);
    ConferirPosicoes(l[1], {{93, 93, QStringLiteral("2")}});
    ConferirPosicoes(l[2], {{93, 93, QStringLiteral("1")}});
}

TEST(Retorno400Uniprime, MotivosAceiteEConferenciaDoCedente)
{
    auto b = NovoBoleto(cobUniprime);
    // Each pair is a starting position, counted from 1, and the text placed there in a line of 400
    // characters. The header carries what is checked before any title is read: the beneficiary's
    // code at 27 and the bank at 77; the file number is at 109.
    const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO")},
                                            {27, QStringLiteral("00000000000000000123")},
                                            {77, QStringLiteral("099")},
                                            {95, QStringLiteral("070325")},
                                            {109, QStringLiteral("00042")}}),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181")},
                                            {22, QStringLiteral("009 012300123456")},
                                            {38, QStringLiteral("SEUD101")},
                                            {71, QStringLiteral("00000000002")},
                                            {109, QStringLiteral("06070325D101")},
                                            {147, QStringLiteral("3103250000000250075")},
                                            {254, QStringLiteral("0000000250075")},
                                            {296, QStringLiteral("100325")},
                                            {319, QStringLiteral("0000000000")}}),
                                Linha(400, {{1, QStringLiteral("1")},
                                            {71, QStringLiteral("00000000003")},
                                            {109, QStringLiteral("03")},
                                            {319, QStringLiteral("0048000000")}}),
                                Linha(400, {{1, QStringLiteral("1")},
                                            {71, QStringLiteral("00000000004")},
                                            {109, QStringLiteral("19")},
                                            {295, QStringLiteral("A")}}),
                                Trailer400()};
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->NumeroArquivo, 42);
    ASSERT_EQ(b->ListadeBoletos.size(), 3u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000000002"));
    EXPECT_EQ(t.Carteira(), QStringLiteral("09"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // Positions 319-328 hold motive codes in pairs of digits. Five times "00" gives a single
    // description, so the trailing "00" pairs do not count as motives.
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00-Titulo pago com dinheiro")});
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    // "0048000000" splits into 00, 48, 00, 00, 00. The leading 00 is kept, the 48 follows and the
    // rest is dropped, leaving two entries.
    EXPECT_EQ(b->ListadeBoletos[1]->MotivoRejeicaoComando,
              (QStringList{QStringLiteral("00"), QStringLiteral("48")}));
    EXPECT_EQ(b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando.first(), QStringLiteral("Sem Motivo"));
    // For occurrence 19 the answer is the letter at position 295, not the digits at 319.
    EXPECT_EQ(b->ListadeBoletos[2]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("A - Aceito")});
    // Another beneficiary's code is refused.
    b->Cedente.CodigoCedente = QStringLiteral("999");
    // The same lines were read without trouble above, so the refusal can come only from the
    // changed code, which no longer agrees with the 123 in the header.
    EXPECT_THROW(LerRetornoDasLinhas(*b, linhas), BoletoError);
}

TEST(Retorno240Uniprime, SegmentosTEUERestauraALargura)
{
    auto b = NovoBoleto(cobUniprime);
    // Taken before the read, so that the check at the end compares with the component's own width
    // and not with a fixed number.
    const int largura = b->Banco.TamanhoMaximoNossoNum();
    // Segment T (line three) carries the nosso número, the wallet digit, the due date and the face
    // value; segment U (line four) carries the amount paid and the dates. Dates have eight digits
    // here: at 138 come the occurrence date 07032025 and then the credit date 10032025.
    LerRetornoDasLinhas(*b, {Linha(240, {{1, QStringLiteral("09900000")},
                                         {18, QStringLiteral("211222333000181")},
                                         {144, QStringLiteral("07032025")},
                                         {158, QStringLiteral("000042")}}),
                             Linha(240, {{1, QStringLiteral("09900011")}}),
                             Linha(240, {{1, QStringLiteral("0990001300001T 06")},
                                         {38, QStringLiteral("00000000002")},
                                         {58, QStringLiteral("9D101")},
                                         {74, QStringLiteral("31032025000000000250075")}}),
                             Linha(240, {{1, QStringLiteral("0990001300002U 06")},
                                         {78, QStringLiteral("000000000250075")},
                                         {138, QStringLiteral("0703202510032025")}}),
                             Linha(240, {{1, QStringLiteral("09999999")}})});
    EXPECT_EQ(b->NumeroArquivo, 42);
    // Two detail lines make one title: segment U completes the title begun by segment T instead of
    // starting another.
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    EXPECT_EQ(b->ListadeBoletos[0]->NossoNumero(), QStringLiteral("00000000002"));
    EXPECT_EQ(b->ListadeBoletos[0]->ValorRecebido, Decimal::deCentavos(250075));
    EXPECT_EQ(b->ListadeBoletos[0]->DataCredito, QDate(2025, 3, 10));
    EXPECT_EQ(b->Banco.TamanhoMaximoNossoNum(), largura) << "the reader gives the width back";
}

// ---- HSBC ----------------------------------------------------------------------------------------

TEST(Remessa400HSBC, DetalheDaCarteiraCSB)
{
    // HSBC has a separate entry for the CSB wallet, and a lookup by bank kind alone yields the one
    // used for CNR, so the list is searched by kind and wallet. The pointer refers into that list,
    // and the ASSERT keeps a missing entry from being dereferenced.
    const BancoProprio* csb = nullptr;
    for (const BancoProprio& p : BancosProprios())
        if (p.tipo == cobHSBC && QLatin1String(p.carteira) == QLatin1String("CSB"))
            csb = &p;
    ASSERT_NE(csb, nullptr);
    auto b = BoletoDoBancoProprio(*csb, c400, 2);
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    a.Instrucao1 = QStringLiteral("22");
    a.PercentualMulta = Decimal(2);
    a.SetValorDocumento(Decimal(1000));
    // For HSBC this date governs the fine: its distance from the due date, five days, is written
    // as "005" behind the fine's value.
    a.DataMoraJuros = a.Vencimento().addDays(5);
    a.SetDataProtesto(a.Vencimento().addDays(10));
    a.Sacado.Logradouro = QStringLiteral("Rua A");
    a.Sacado.Complemento = QStringLiteral("Sala 2");
    a.Sacado.CEP = QStringLiteral("80420090");
    a.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Maria Souza");
    TZEDiTitulo& c = *b->ListadeBoletos[1];
    c.OcorrenciaOriginal.Tipo = toRemessaConcederAbatimento;
    c.ValorAbatimento = Decimal(150);
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_EQ(l.size(), 4);
    ConferirPosicoes(l[0], {{1, 46, QStringLiteral("01REMESSA01COBRANCA       001235501230123456  ")},
                            {47, 117,
                             QStringLiteral("FARMÁCIA ZEFRA LTDA           399HSBC           070325") +
                                 QStringLiteral("01600BPI  LANCV08")}});
    // The number 24680000375 is the agreement 24680, the title's 00037 and a digit. With weights 2
    // to 7 from the right, 14 + 9 + 16 + 18 + 16 + 10 = 83; the remainder by 11 is 6, and 11 - 6 =
    // 5. The payer's address runs street, number and complement together without blanks. Near the
    // end, 392-393 hold the ten days until protest.
    ConferirPosicoes(l[1],
                     {{1, 37, QStringLiteral("10211222333000181") + QStringLiteral("001235501230123456  ")},
                      {38, 110,
                       QStringLiteral("SEUD101").leftJustified(25) + QStringLiteral("24680000375") +
                           QStringLiteral("000000") + Zeros(11) + QStringLiteral("000000") + Zeros(11) +
                           QStringLiteral("101")},
                      {111, 160,
                       QStringLiteral("D101      3103250000000100000") + QStringLiteral("39900000DMN010325") +
                           QStringLiteral("2200")},
                      // Instruction 22: the fine of 2 % on 1.000,00 and the days of its date.
                      {206, 218, QStringLiteral("0000002000") + QStringLiteral("005")},
                      {275, 334,
                       QStringLiteral("RUA A10SALA 2").leftJustified(38) + Brancos(2) +
                           QStringLiteral("CENTRO      ") + QStringLiteral("80420090")},
                      {352, 394, QStringLiteral("MARIA SOUZA").leftJustified(39) + QStringLiteral(" 109")}});
    // With the abatement command, 206-218 hold the rebate of 150,00 instead of a fine. Without a
    // protest date, 391-393 stay blank, while the 9 at 394 remains.
    ConferirPosicoes(l[2], {{63, 73, QStringLiteral("24680000383")},
                            {109, 110, QStringLiteral("04")},
                            {206, 218, QStringLiteral("0000000015000")},
                            {391, 394, Brancos(3) + QStringLiteral("9")}});
}

// CSB: an agreement shorter than five digits, written with spaces, is filled with zeros before the
// number; the digit (weights 2 to 7) follows.
TEST(Remessa400HSBC, NossoNumeroCSBComConvenioCurto)
{
    const BancoProprio* csb = nullptr;
    for (const BancoProprio& p : BancosProprios())
        if (p.tipo == cobHSBC && QLatin1String(p.carteira) == QLatin1String("CSB"))
            csb = &p;
    ASSERT_NE(csb, nullptr);
    auto b = BoletoDoBancoProprio(*csb, c400, 1);
    b->Cedente.Convenio = QStringLiteral(" 123 ");
    // Only "43" is given; the fill to five digits happens before the digit is worked out. The
    // weights start again at 2 after 7, so the 3 of the agreement gets 7 and the 2 next to it gets
    // 2.
    b->ListadeBoletos[0]->SetNossoNumero(QStringLiteral("43"));
    // The number kept as 00043: 0012300043 -> 3*2 + 4*3 + 3*7 + 2*2 + 1*3 = 46, remainder 2 -> 9.
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_GE(l.size(), 2);
    ConferirPosicoes(l[1], {{63, 73, QStringLiteral("00123000439")}});
}

// CNR: the number, its digit, the "4" and the digit of their sum with the due date and the
// beneficiary's code, in positions 63-73 of the detail.
TEST(Remessa400HSBC, DigitosDaCarteiraCNR)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobHSBC), c400, 2);
    b->Cedente.CodigoCedente = QStringLiteral("1234567");
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    a.SetNossoNumero(QStringLiteral("12345"));
    a.SetVencimento(QDate(2025, 3, 31));
    TZEDiTitulo& c = *b->ListadeBoletos[1];
    c.SetNossoNumero(QStringLiteral("98765432"));
    c.SetVencimento(QDate(2026, 12, 5));
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_GE(l.size(), 3);
    // The expected digits fit weights 9 down to 2 from the right and the remainder by 11. For
    // 12345: 45 + 32 + 21 + 12 + 5 = 115, remainder 5. Then 1234554 + 310325 (the due date as
    // ddmmyy) + 1234567 = 2779446, whose weighted sum 237 leaves 6. Zero-filled to eight, the
    // number gives 00012345, 5, 4, 6.
    ConferirPosicoes(l[1], {{63, 73, QStringLiteral("00012345546")}});
    // Here the sum is 9876543224 + 51226 + 1234567 = 9877829017, which does not fit in 32 bits, so
    // this title also guards the width of the arithmetic. The date 05/12/26 loses its leading zero
    // as a number.
    ConferirPosicoes(l[2], {{63, 73, QStringLiteral("98765432245")}});
}

// The CNR digits with the beneficiary's code written with spaces around it, a one-digit number and
// a title without due date (its date counts as zero); a code that is not a number is refused.
TEST(Remessa400HSBC, DigitosCNRSemVencimentoECodigoComEspacos)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobHSBC), c400, 1);
    b->Cedente.CodigoCedente = QStringLiteral(" 1234567 ");
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    a.SetNossoNumero(QStringLiteral("7"));
    a.SetVencimento(QDate());
    // 7 -> digit 8; 784 + 0 + 1234567 = 1235351 -> digit 5.
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_GE(l.size(), 2);
    ConferirPosicoes(l[1], {{63, 73, QStringLiteral("00000007845")}});
    b->Cedente.CodigoCedente = QStringLiteral("12A4");
    // The spaces around the earlier code were accepted, but a letter inside it makes the sum
    // impossible. The message is checked too, since another BoletoError would otherwise pass for
    // this one.
    try {
        Remessa(*b, 6);
        ADD_FAILURE() << "a code with a letter was accepted";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("não é um número"))) << e.what();
    }
}

// The discount's date and value in their three places (no date before 2000) and the payer's
// postcode split into its five digits and its suffix, whatever the separators.
TEST(Remessa400HSBC, DescontoECEPDoSacado)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobHSBC), c400, 2);
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    a.DataDesconto = QDate(2025, 3, 20);
    a.ValorDesconto = Decimal::deCentavos(1234);
    // The separators go first, leaving 8042009. The first five digits are 80420 and the remaining
    // 09 is filled on the left to 009; filling the whole to eight digits before the split would
    // give 08042 and 009 instead.
    a.Sacado.CEP = QStringLiteral("80.420-09");
    TZEDiTitulo& c = *b->ListadeBoletos[1];
    c.DataDesconto = QDate(1999, 12, 31);
    // With fewer than five digits everything belongs to the first part: 00123, and the suffix is
    // 000.
    c.Sacado.CEP = QStringLiteral("123");
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_GE(l.size(), 3);
    ConferirPosicoes(l[1], {{74, 107,
                             QStringLiteral("200325") + QStringLiteral("00000001234") +
                                 QStringLiteral("200325") + QStringLiteral("00000001234")},
                            {174, 192, QStringLiteral("200325") + QStringLiteral("0000000001234")},
                            {327, 334, QStringLiteral("80420") + QStringLiteral("009")}});
    ConferirPosicoes(l[2], {{74, 79, QStringLiteral("000000")},
                            {91, 96, QStringLiteral("000000")},
                            {174, 179, QStringLiteral("000000")},
                            {327, 334, QStringLiteral("00123") + QStringLiteral("000")}});
}

// Positions 206-218 by the first instruction when there is a fine (2 % of 1.000,00, its date five
// days after the due date): 15/16 the date, the rate and blanks; 22 the fine's value and the days;
// 24 the value and zeros; 73/74 blanks, the rate and the days; any other zeros. A rebate goes there
// only with an abatement command. Instructions are zero-filled or cut to two (157-160).
TEST(Remessa400HSBC, AbatimentoOuMultaPorInstrucao)
{
    struct Caso
    {
        const char* instrucao1;
        const char* instrucao2;
        bool abatimento;
        const char* instrucoes;
        const char* campo;
    };
    // For "15" the field is 050425, the rate 0200 and three blanks; for "22" it is the fine
    // 0000002000 (20,00) and 005. The row "24" also has a rebate of 150,00, which must not appear
    // because the title keeps its registration command. In the last row "5" becomes 05 and "123"
    // is cut to 12.
    const Caso casos[] = {
        {"15", "", false, "1500", "0504250200   "},   {"16", "", false, "1600", "0504250200   "},
        {"22", "", false, "2200", "0000002000005"},   {"24", "", true, "2400", "0000002000000"},
        {"73", "", false, "7300", "      0200005"},   {"74", "", false, "7400", "      0200005"},
        {"5", "123", false, "0512", "0000000000000"},
    };
    for (const Caso& c : casos) {
        // All rows check the same positions, so the trace adds the pair of instructions to a
        // failure and tells which row it belongs to.
        SCOPED_TRACE(std::string(c.instrucao1) + "/" + c.instrucao2);
        auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobHSBC), c400, 1);
        TZEDiTitulo& t = *b->ListadeBoletos[0];
        t.SetVencimento(QDate(2025, 3, 31));
        t.Instrucao1 = QString::fromLatin1(c.instrucao1);
        t.Instrucao2 = QString::fromLatin1(c.instrucao2);
        t.PercentualMulta = Decimal(2);
        t.SetValorDocumento(Decimal(1000));
        t.DataMoraJuros = t.Vencimento().addDays(5);
        if (c.abatimento)
            t.ValorAbatimento = Decimal(150);
        const QStringList l = LinhasCrLf(Remessa(*b, 5));
        ASSERT_GE(l.size(), 3);
        ConferirPosicoes(l[1], {{121, 126, QStringLiteral("310325")},
                                {157, 160, QString::fromLatin1(c.instrucoes)},
                                {206, 218, QString::fromLatin1(c.campo)}});
    }
}

// A CNR number too long for the eleven positions of the detail is refused rather than cut.
TEST(Remessa400HSBC, NumeroCNRQueNaoCabeERecusado)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobHSBC), c400, 1);
    // Thirteen digits are a valid CNR number for the title itself, and setting them here must not
    // throw. The refusal comes only on writing, where the number shares eleven positions with
    // three further digits.
    b->ListadeBoletos[0]->SetNossoNumero(QStringLiteral("1234567890123"));
    EXPECT_THROW(Remessa(*b), BoletoError);
}

TEST(Retorno400HSBC, ArquivoCNRESoSobrescreveOCedenteQuandoPedido)
{
    auto b = NovoBoleto(cobHSBC);
    b->Cedente.CodigoCedente = QStringLiteral("3097251");
    // The beneficiary's code at 109 is 00003097251 while the component holds 3097251, so leading
    // zeros must not count in the comparison. The second detail has no occurrence code, and both
    // have blanks where the motive would be.
    const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA CNR")},
                                            {28, QStringLiteral("0123      1234506")},
                                            {47, QStringLiteral("OUTRA EMPRESA")},
                                            {77, QStringLiteral("399")},
                                            {95, QStringLiteral("070325")},
                                            {109, QStringLiteral("00003097251")},
                                            {389, QStringLiteral("00042")}}),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181")},
                                            {63, QStringLiteral("0000000005821")},
                                            {83, QStringLiteral("100325")},
                                            {108, QStringLiteral("206070325SEUD01")},
                                            {147, QStringLiteral("3103250000000250075")},
                                            {254, QStringLiteral("0000000250075")},
                                            {319, QStringLiteral("  ")}}),
                                Linha(400, {{1, QStringLiteral("1")},
                                            {63, QStringLiteral("0000000005822")},
                                            {108, QStringLiteral("2")},
                                            {319, QStringLiteral("  ")}}),
                                Trailer400()};
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->NumeroArquivo, 42);
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("Farmácia Zefra Ltda"))
        << "the beneficiary is written only when asked";
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000005821"));
    EXPECT_EQ(t.SeuNumero, QStringLiteral("SEUD01"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
    // Blank motive positions are read as "00" and not as an empty list.
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringList{QStringLiteral("00")});
    const TZEDiTitulo& sem = *b->ListadeBoletos[1];
    EXPECT_EQ(sem.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(sem.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("Sem Motivo")});
    // With this flag the header's data replace the component's. The same lines are read again, so
    // the changed name can only come from the flag.
    b->LeCedenteRetorno = true;
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("OUTRA EMPRESA"));
    // Another beneficiary code is refused when the component keeps its own.
    b->LeCedenteRetorno = false;
    // The flag has to be off again before this check, as the code is compared only when the
    // component keeps its own data.
    b->Cedente.CodigoCedente = QStringLiteral("1111111");
    EXPECT_THROW(LerRetornoDasLinhas(*b, linhas), BoletoError);
}

TEST(RetornoHSBC, TabelasDoPlanoDoUniprimeComSuasLinhas)
{
    auto b = NovoBoleto(cobHSBC);
    TZEDiBanco& banco = b->Banco;
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 42),
              QStringLiteral("42-Codigo para baixa/devolucao via Telebradesco invalido"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 110),
              QStringLiteral("110-Tarifa reg/pagto Bradesco Expresso"));
    // Going from code to kind and back shows which codes share a kind: 16 comes back as "06" and
    // 99 as "03", so the number read is not kept.
    EXPECT_EQ(banco.TipoOcorrenciaToCod(banco.BancoClass().CodOcorrenciaToTipo(16)), QStringLiteral("06"));
    EXPECT_EQ(banco.TipoOcorrenciaToCod(banco.BancoClass().CodOcorrenciaToTipo(99)), QStringLiteral("03"));
    // One motive is asked of both banks and compared directly, without a literal, so the two must
    // agree whatever the text is.
    auto u = NovoBoleto(cobUniprime);
    EXPECT_EQ(u->Banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 0),
              banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 0));
}

// The wallets the HSBC bar code takes, compared as they stand: CNR with its date code (none for a
// title without a due date), a CSB followed by a blank numbered as CSB but refused by the bar
// code, a wallet given as the number 1 (kept as 001) refused, and none at all refused before its
// number. A CSB title's five digits do not narrow the CNR titles numbered after it.
TEST(CodigoDeBarrasHSBC, CarteirasELarguraDoNossoNumero)
{
    auto b = NovoBoleto(cobHSBC);
    b->Cedente.CodigoCedente = QStringLiteral("3097251");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2024, 3, 15), 10000, QStringLiteral("1"));
    t.SetCarteira(QStringLiteral("CNR"));
    t.SetNossoNumero(QStringLiteral("5821"));
    // After the first 19 characters come the code 3097251, the number filled to thirteen digits,
    // the date code 0754 and a closing 2. The date code is the day of the year with the year's
    // last digit: 31 + 29 + 15 = 75 in 2024, hence 075 and 4.
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(19), QStringLiteral("3097251000000000582107542"));
    t.SetVencimento(QDate());
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(39, 4), QStringLiteral("0000"));
    // Gives back the refusal's message, or "(aceita)" when no error is thrown, so that a wallet
    // accepted by mistake fails the text check with a readable result instead of ending the test.
    const auto recusada = [&b](TZEDiTitulo& titulo) {
        try {
            b->Banco.MontarCodigoBarras(titulo);
            return QStringLiteral("(aceita)");
        } catch (const BoletoError& e) {
            return e.Mensagem();
        }
    };
    const QString invalida = QStringLiteral("Carteira Inválida.\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\"");
    TZEDiTitulo& csb = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("1"));
    csb.SetCarteira(QStringLiteral("CSB "));
    // Numbering ignores the trailing blank and applies the CSB width of five, so six digits are
    // too many, while "37" below is filled to 00037.
    EXPECT_THROW(csb.SetNossoNumero(QStringLiteral("123456")), BoletoError) << "CSB numbers have five digits";
    csb.SetNossoNumero(QStringLiteral("37"));
    EXPECT_EQ(csb.NossoNumero(), QStringLiteral("00037"));
    EXPECT_TRUE(recusada(csb).contains(invalida)) << qPrintable(recusada(csb));
    csb.SetCarteira(QStringLiteral("1"));
    EXPECT_EQ(csb.Carteira(), QStringLiteral("001"));
    EXPECT_TRUE(recusada(csb).contains(invalida)) << qPrintable(recusada(csb));
    // Created after the CSB title on the same component: thirteen digits pass only if the width of
    // five was not left behind in the bank.
    TZEDiTitulo& cnr = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("1"));
    cnr.SetCarteira(QStringLiteral("CNR"));
    cnr.SetNossoNumero(QStringLiteral("1234567890123"));
    EXPECT_EQ(cnr.NossoNumero(), QStringLiteral("1234567890123"));
    // Clearing the wallet comes last, as it leaves the title unable to take a number; the exact
    // message tells this refusal from one about width.
    cnr.SetCarteira(QString());
    try {
        cnr.SetNossoNumero(QStringLiteral("1"));
        ADD_FAILURE() << "a number without a wallet";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(
            QStringLiteral("Banco HSBC requer que a carteira seja informada antes do Nosso Número.")))
            << qPrintable(e.Mensagem());
    }
}

} // namespace
