/*
 * Exercises the CNAB remittance writers, the CNAB 400 and 240 return readers and some lookups for
 * four bank codes: 212, 604, 655 and 224. Remittance tests build titles from shared helpers,
 * change a few fields, write the file and compare slices of its lines by position. Return tests
 * assemble fixed-width lines by hand, read them into a new object and check the titles and the
 * beneficiary data. Positions in the expectations and in the hand-made lines count from 1 as in a
 * bank layout, while QString indexes count from 0, so position 27 is index 26.
 */
#include "support/bancos_proprios.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <gtest/gtest.h>

// Original and Industrial do Brasil (one plan), Votorantim and Fibra.
namespace {

using namespace boleto;

// ---- Original and Industrial do Brasil -----------------------------------------------------------

TEST(Remessa400Original, DetalheEMensagem)
{
    // Two titles take opposite paths. The first has a fixed fine, a protest date and remittance
    // messages; the second has a percentage fine, a kind in lower case and only a slip message.
    // The file therefore has five lines: header, first detail, its message record, second detail
    // and trailer.
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoOriginal), c400, 2);
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    a.SetValorDocumento(Decimal(150));
    // With this flag the writer turns the rate into money: 2% of 150.00 is 3.00, sent as 1 in
    // position 90 and 0000000000300 in 91-103. The second title leaves the flag alone and sends 2
    // followed by the rate itself, 0000000000200.
    a.MultaValorFixo = true;
    a.PercentualMulta = Decimal(2);
    // Counted from the due date, so the helper must already have set one. The five days come back
    // as 05 in positions 392-393 of the detail.
    a.SetDataProtesto(a.Vencimento().addDays(5));
    // The record sends the remittance's lines, not those printed on the slip.
    a.Mensagem = {QStringLiteral("Impressa no boleto")};
    a.MensagemRemessa = {QStringLiteral("Não receber após"), QStringLiteral("o vencimento")};
    TZEDiTitulo& c = *b->ListadeBoletos[1];
    // A slip message alone must add no type 2 record; if it did, the line count would be six and
    // the second detail would no longer be l[3].
    c.Mensagem = {QStringLiteral("Só no boleto")};
    c.PercentualMulta = Decimal(2);
    c.EspecieDoc = QStringLiteral("dm");
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_EQ(l.size(), 5);
    ConferirPosicoes(l[0], {{1, 100,
                             QStringLiteral("01REMESSA01COBRANCA       ") +
                                 QStringLiteral("090000151234567").leftJustified(20) +
                                 QStringLiteral("FARMÁCIA ZEFRA LTDA           212BANCO ORIGINAL 070325")}});
    // Positions 63-73 hold ten digits of nosso número plus its check digit: 0000000123 and 8. The
    // due date follows the document number at 121-126, then the amount in cents at 127-139, so
    // 150.00 is 0000000015000.
    ConferirPosicoes(
        l[1],
        {{1, 37, QStringLiteral("10211222333000181") + QStringLiteral("090000151234567").leftJustified(20)},
         {38, 73, QStringLiteral("SEUD101").leftJustified(25) + QStringLiteral("00000001238")},
         {74, 110,
          Brancos(16) + QStringLiteral("1") + QStringLiteral("0000000000300") + QStringLiteral("01  D01")},
         {111, 160,
          QStringLiteral("SEUD101   3103250000000015000212") + QStringLiteral("0000001N0103250000")},
         {219, 264, QStringLiteral("0100012345678909JOSE DA SILVA").leftJustified(46)},
         {275, 351,
          QStringLiteral("RUA DAS FLORES 10").leftJustified(40) +
              QStringLiteral("CENTRO      13010000CAMPINAS       SP")},
         {352, 394, Brancos(40) + QStringLiteral("050")}});
    // The message record is type 2 with 69 positions for each text, written in capitals and
    // without accents. It takes a sequence number of its own, 000003, so the next detail moves up
    // by one.
    ConferirPosicoes(l[2], {{1, 140,
                             QStringLiteral("20") + QStringLiteral("NAO RECEBER APOS").leftJustified(69) +
                                 QStringLiteral("O VENCIMENTO").leftJustified(69)},
                            {395, 400, QStringLiteral("000003")}});
    // A kind compared exactly: lower case is another kind.
    ConferirPosicoes(l[3], {{90, 105, QStringLiteral("2000000000020001")},
                            {148, 149, QStringLiteral("99")},
                            {157, 158, QStringLiteral("10")}});
}

TEST(Retorno400Original, SoTomaOCedenteQuandoPedido)
{
    // The same lines are read twice, first with LeCedenteRetorno untouched and then with it on, so
    // any difference in the beneficiary comes from that flag. The header names another company and
    // the detail holds another operation code.
    auto b = NovoBoleto(cobBancoOriginal);
    const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO")},
                                            {47, QStringLiteral("OUTRA EMPRESA")},
                                            {77, QStringLiteral("212")},
                                            {95, QStringLiteral("070325")}}),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11444777000161")},
                                            {26, QStringLiteral("OPERACAO77")},
                                            {38, QStringLiteral("D101")},
                                            {63, QStringLiteral("0000000123")},
                                            {83, QStringLiteral("109")},
                                            {108, QStringLiteral("106070325SEUD101")},
                                            {147, QStringLiteral("3103250000000250075")},
                                            {254, QStringLiteral("0000000250075")},
                                            {386, QStringLiteral("100325")}}),
                                Linha(400, {{1, QStringLiteral("1")},
                                            {63, QStringLiteral("0000000124")},
                                            {108, QStringLiteral("103")},
                                            {378, QStringLiteral("030100")}}),
                                Trailer400()};
    // A mismatch in name or operation does not stop this read. The titles are loaded and the
    // beneficiary keeps its own values.
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("Farmácia Zefra Ltda"));
    EXPECT_EQ(b->Cedente.Operacao, QStringLiteral("77"));
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    // Only the ten digits from position 63 are expected, without a check digit.
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000123"));
    EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("SEUD101"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    // Position 378 starts a run of two-digit reasons. Here 030100 splits into 03, 01 and 00; the
    // first two give one description each, in file order, and 00 adds none.
    EXPECT_EQ(b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("03 - CEP inválido – Não temos cobrador – Cobrador não Localizado"),
                           QStringLiteral("01 - Outros motivos")}));
    // From here the file wins: the name comes from position 47 of the header and the operation
    // from the detail line.
    b->LeCedenteRetorno = true;
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("OUTRA EMPRESA"));
    EXPECT_EQ(b->Cedente.Operacao, QStringLiteral("OPERACAO77"));
}

TEST(Remessa400IndustrialBrasil, AvalistaENotasNoPlanoDoOriginal)
{
    // The guarantor, the four invoices and the occurrence are all set on a single title, so each
    // extra record in the file belongs to it.
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoIndustrialBrasil), c400, 1);
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    ComAvalistaPessoa(t);
    t.PercentualMulta = Decimal(2);
    t.EspecieDoc = QStringLiteral("CH");
    t.OcorrenciaOriginal.Tipo = toRemessaSustarProtesto;
    ComNotas(t, 4);
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    // Header, detail, guarantor, two invoice records, trailer.
    ASSERT_EQ(l.size(), 6);
    ConferirPosicoes(l[0], {{27, 94,
                             QStringLiteral("000123").leftJustified(20) +
                                 QStringLiteral("FARMÁCIA ZEFRA LTDA           604BCO INDUSTRIAL ")}});
    // With a guarantor, the document at the start of the detail is the guarantor's, under type 03,
    // not the company's. The same number 0000000123 ends in digit 3 here and in 8 for bank 212.
    // The rate has four decimals, so 2% is 0000000020000, and the kind goes out as the letters CH.
    ConferirPosicoes(
        l[1], {{1, 37, QStringLiteral("10300098765432100") + QStringLiteral("000123").leftJustified(20)},
               {63, 73, QStringLiteral("00000001233")},
               {90, 110, QStringLiteral("2") + QStringLiteral("0000000020000") + QStringLiteral("01  618")},
               {140, 150, QStringLiteral("60400000CHN")},
               {352, 381, QStringLiteral("MARIA SOUZA").rightJustified(30)}});
    // The type 5 record comes directly after the detail, ahead of the invoices. It repeats
    // document type 03 and carries the guarantor's address.
    ConferirPosicoes(
        l[2], {{1, 1, QStringLiteral("5")},
               {122, 214,
                QStringLiteral("0300098765432100") + QStringLiteral("AV. BRASIL 200").leftJustified(40) +
                    QStringLiteral("JARDIM      11010100SANTOS         SP")}});
    // A type 4 record holds three invoices of 80 positions each after its first character, so four
    // invoices need two records.
    ConferirPosicoes(l[3], {{1, 241, QStringLiteral("4") + BlocoNota(1) + BlocoNota(2) + BlocoNota(3)}});
    // The two unused slots are not left wholly blank: each has 15 blanks for its text part and 65
    // zeros for its numeric part.
    ConferirPosicoes(
        l[4],
        {{1, 241, QStringLiteral("4") + BlocoNota(4) + Brancos(15) + Zeros(65) + Brancos(15) + Zeros(65)},
         {395, 400, QStringLiteral("000005")}});
}

// The printed nosso número exists only for wallets 121 and 110.
TEST(Remessa400IndustrialBrasil, CarteiraSemNossoNumeroImpresso)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoIndustrialBrasil), c400, 1);
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    // Wallet D is coded 110 in the barcode, yet asking for the printed number throws. The refusal
    // therefore depends on the wallet as set on the title, not on the code derived from it.
    t.SetCarteira(QStringLiteral("D"));
    EXPECT_THROW(b->Banco.MontarCampoNossoNumero(t), BoletoError);
    // The offset counts from 0, so this reads digits 24 to 26 of the barcode, which lie inside the
    // free field that starts at digit 20.
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(23, 3), QStringLiteral("110"));
    // The remittance must still be written for this wallet, with 0 in position 108; only the
    // printed form is refused.
    ConferirPosicoes(LinhasCrLf(Remessa(*b))[1], {{108, 108, QStringLiteral("0")}});
}

TEST(Retorno400IndustrialBrasil, CodigoDoCedenteNaPrimeiraLinha)
{
    // This plan finds the beneficiary code in the detail line, right after the 14-digit CNPJ: 4 +
    // 14 gives position 18, where 000123 sits.
    auto b = NovoBoleto(cobBancoIndustrialBrasil);
    QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("604")}}),
                          Linha(400, {{1, QStringLiteral("102")},
                                      {4, QStringLiteral("11222333000181000123")},
                                      {63, QStringLiteral("0000000123")},
                                      {83, QStringLiteral("121")},
                                      {108, QStringLiteral("102070325")},
                                      {174, QStringLiteral("12")}}),
                          Trailer400()};
    LerRetornoDasLinhas(*b, linhas);
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(b->ListadeBoletos[0]->EspecieDoc, QStringLiteral("DS"));
    // Index 17 is position 18, so only the code changes and the CNPJ before it stays intact.
    linhas[1].replace(17, 6, QStringLiteral("999999"));
    // Unlike the name and operation in the Original test, a different beneficiary code makes the
    // read throw while LeCedenteRetorno is off. With it on, the same lines are accepted and the
    // code is taken from them.
    EXPECT_THROW(LerRetornoDasLinhas(*b, linhas), BoletoError);
    b->LeCedenteRetorno = true;
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->Cedente.CodigoCedente, QStringLiteral("999999"));
}

// ---- Votorantim ----------------------------------------------------------------------------------

TEST(Remessa400Votorantim, DetalheComoOLayoutDoBanco)
{
    // One title with a guarantor's name and nothing else about the guarantor. The name travels
    // inside the detail, so the file stays at header, detail and trailer.
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoVotorantim), c400, 1);
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    t.EspecieDoc = QStringLiteral("NP");
    t.OcorrenciaOriginal.Tipo = toRemessaAlteracaoValorNominal;
    // One digit goes in and two come out: 6 is padded to 06 in positions 124-125.
    t.Instrucao1 = QStringLiteral("6");
    t.DiasDeProtesto = 5;
    t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Maria Souza");
    const QStringList l = LinhasCrLf(Remessa(*b, 123));
    ASSERT_EQ(l.size(), 3);
    // The bank name takes 20 positions, 80 to 99, so the date starts at 100 instead of 95. The
    // remittance number 123 follows CL at 392-394, just before the line sequence.
    ConferirPosicoes(l[0],
                     {{1, 105,
                       QStringLiteral("01REMESSA01COBRANCA") + Brancos(27) +
                           QStringLiteral("FARMÁCIA ZEFRA LTDA           655BANCO VOTORANTIM S/A070325")},
                      {390, 400, QStringLiteral("CL123000001")}});
    // The nosso número has ten digits and no check digit here. The title's own number appears
    // twice with different padding: blanks on the left in 38-62 and zeros on the left in 78-87.
    // Names and addresses keep their accents and lower case, while the company name in the header
    // is in capitals.
    ConferirPosicoes(
        l[1],
        {{1, 37, QStringLiteral("10211222333000181000000002718") + Brancos(8)},
         {38, 77,
          QStringLiteral("D101").rightJustified(25) + QStringLiteral("0000000123") + QStringLiteral("00107")},
         {78, 127,
          QStringLiteral("000000D101") + QStringLiteral("310325") + QStringLiteral("0000000250075") +
              QStringLiteral("655") + QStringLiteral("00123") + QStringLiteral("01N010325") +
              QStringLiteral("0600")},
         {196, 251, QStringLiteral("0100012345678909") + QStringLiteral("José da Silva").leftJustified(40)},
         {252, 311,
          QStringLiteral("Rua das Flores 10").leftJustified(37) + Brancos(3) +
              QStringLiteral("Centro      13010000")},
         {329, 394,
          QStringLiteral("Maria Souza").leftJustified(40) + QStringLiteral("310325050") + Brancos(17)}});
}

// The header has three positions for the remittance number: a longer one is refused, not cut.
TEST(Remessa400Votorantim, NumeroDaRemessaMaiorQueOCampoERecusado)
{
    // The test above shows that 123 fills the field exactly, so 1234 is the first size that cannot
    // fit.
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoVotorantim), c400, 1);
    EXPECT_THROW(Remessa(*b, 1234), BoletoError);
}

TEST(Retorno400Votorantim, MotivosDeInstrucaoRejeitada)
{
    // The occurrence is read from positions 101-102, not 109-110 as with the other banks' CNAB 400
    // lines. In the first detail, 0106 starts at 99, which puts 06 (paid) there.
    auto b = NovoBoleto(cobBancoVotorantim);
    LerRetornoDasLinhas(*b, {Linha(400, {{1, QStringLiteral("02RETORNO")},
                                         {27, QStringLiteral("0000000123")},
                                         {77, QStringLiteral("655")},
                                         {100, QStringLiteral("070325")},
                                         {395, QStringLiteral("000042")}}),
                             Linha(400, {{1, QStringLiteral("102")},
                                         {38, QStringLiteral("SEUD101")},
                                         {63, QStringLiteral("0000000123")},
                                         {99, QStringLiteral("0106")},
                                         {117, QStringLiteral("D101")},
                                         {147, QStringLiteral("3103250000000250075")},
                                         {174, QStringLiteral("08")},
                                         {254, QStringLiteral("0000000250075")},
                                         {296, QStringLiteral("100325")}}),
                             Linha(400, {{1, QStringLiteral("1")},
                                         {63, QStringLiteral("0000000124")},
                                         {101, QStringLiteral("16")},
                                         {367, QStringLiteral("36005000")}}),
                             Trailer400()});
    // The file number comes from 395-400 of the header: 000042 becomes 42.
    EXPECT_EQ(b->NumeroArquivo, 42);
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.EspecieDoc, QStringLiteral("DS"));
    EXPECT_EQ(t.ValorPago, Decimal::deCentavos(250075));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    // Occurrence 16 selects the table of rejected instructions. The text 36005000 is read in
    // pairs, 36, 00, 50 and 00; the zero pairs are skipped and the others are described with three
    // digits, as 036 and 050.
    EXPECT_EQ(b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("036-ABATIMENTO: VALOR DE ABATIMENTO INVÁLIDO"),
                           QStringLiteral("050 - Outros Motivos")}));
    EXPECT_EQ(b->Banco.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
              QStringLiteral("02-ENTRADA CONFIRMADA"));
}

// ---- Fibra ---------------------------------------------------------------------------------------

TEST(Remessa400Fibra, DetalheNotasEAvalista)
{
    // The first title carries everything that creates extra records and the second carries none,
    // which shows that the second detail resumes cleanly after them.
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoFibra), c400, 2);
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    a.PercentualMulta = Decimal(2);
    // Two days after the due date become 02 in positions 104-105 of the detail.
    a.DataMulta = a.Vencimento().addDays(2);
    ComAvalistaPessoa(a);
    ComNotas(a, 4);
    TZEDiTitulo& c = *b->ListadeBoletos[1];
    c.SetCarteira(QStringLiteral("121"));
    c.EspecieDoc = QStringLiteral("xyz");
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    // Header, detail, two invoice records, guarantor, second detail, trailer.
    ASSERT_EQ(l.size(), 7);
    ConferirPosicoes(
        l[0], {{1, 100,
                QStringLiteral("01REMESSA01COBRANCA       ") + QStringLiteral("000123").leftJustified(20) +
                    QStringLiteral("FARMÁCIA ZEFRA LTDA           224FIBRA          070325")}});
    // The guarantor does not displace the company's document here, as it does for Industrial do
    // Brasil; only the name goes in the detail, aligned to the left. Position 90 holds 1 before a
    // rate, whereas in the Original plan 1 comes before a fixed amount.
    ConferirPosicoes(
        l[1],
        {{1, 37, QStringLiteral("10211222333000181") + QStringLiteral("000123").leftJustified(20)},
         {38, 110,
          QStringLiteral("D101").leftJustified(25) + QStringLiteral("00000000014") + Zeros(13) + Brancos(3) +
              QStringLiteral("1") + QStringLiteral("0000000000200") + QStringLiteral("02  D01")},
         {111, 150, QStringLiteral("SEUD101   3103250000000250075224") + QStringLiteral("0000001N")},
         {352, 394, QStringLiteral("MARIA SOUZA").leftJustified(30) + Brancos(10) + QStringLiteral("000")}});
    ConferirPosicoes(l[2], {{1, 241, QStringLiteral("4") + BlocoNota(1) + BlocoNota(2) + BlocoNota(3)}});
    ConferirPosicoes(
        l[3],
        {{1, 241, QStringLiteral("4") + BlocoNota(4) + Brancos(15) + Zeros(65) + Brancos(15) + Zeros(65)}});
    // The guarantor record follows the invoices instead of preceding them, and its document type
    // is 01 rather than 03.
    ConferirPosicoes(l[4], {{1, 1, QStringLiteral("5")}, {122, 137, QStringLiteral("0100098765432100")}});
    // Wallet 121 is written "6"; a kind outside the table is cut to its field.
    ConferirPosicoes(l[5], {{63, 73, QStringLiteral("00000000029")},
                            {108, 108, QStringLiteral("6")},
                            {148, 150, QStringLiteral("XYN")}});
}

TEST(Retorno400Fibra, MotivoDeTextoEDescricaoPorTipo)
{
    // Rejection reasons arrive as free text for this bank, and the beneficiary code is checked in
    // the header rather than in the detail.
    auto b = NovoBoleto(cobBancoFibra);
    QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO")},
                                      {27, QStringLiteral("000123")},
                                      {77, QStringLiteral("224")},
                                      {95, QStringLiteral("070325")}}),
                          Linha(400, {{1, QStringLiteral("102")},
                                      {38, QStringLiteral("SEUD101")},
                                      {63, QStringLiteral("0000000001")},
                                      {109, QStringLiteral("06070325D101")},
                                      {147, QStringLiteral("3103250000000250075")},
                                      {166, QStringLiteral("3411234")},
                                      {254, QStringLiteral("0000000250075")},
                                      {386, QStringLiteral("100325")}}),
                          Linha(400, {{1, QStringLiteral("1")},
                                      {63, QStringLiteral("0000000002")},
                                      {109, QStringLiteral("03")},
                                      {241, QStringLiteral("CEP DO SACADO INVALIDO")}}),
                          Trailer400()};
    LerRetornoDasLinhas(*b, linhas);
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // The seven digits from position 166 start with the bank that received the payment: 3411234
    // gives 341.
    EXPECT_EQ(t.Liquidacao.Banco, 341);
    EXPECT_EQ(t.ValorPago, Decimal::deCentavos(250075));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    // The text is padded with blanks in its field, hence the trim. Using value(0) yields an empty
    // string if no reason was read, so the test fails without an out-of-range access.
    EXPECT_EQ(b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando.value(0).trimmed(),
              QStringLiteral("CEP DO SACADO INVALIDO"));
    // The text has no code behind it, so the list of codes must stay empty while the list of
    // descriptions has an entry.
    EXPECT_TRUE(b->ListadeBoletos[1]->MotivoRejeicaoComando.isEmpty());
    // The bank's texts are reached from the occurrence type.
    EXPECT_EQ(b->Banco.TipoOcorrenciaToDescricao(toRetornoLiquidado), QStringLiteral("06-Liquidação Normal"));
    // Index 26 is position 27 of the header, where this bank's return holds the beneficiary code.
    // LeCedenteRetorno was never turned on, so the mismatch must throw.
    linhas[0].replace(26, 6, QStringLiteral("999999"));
    EXPECT_THROW(LerRetornoDasLinhas(*b, linhas), BoletoError);
}

// The CNAB 240 return takes the nosso número from position 38.
TEST(Retorno240Fibra, NossoNumeroDaPosicao38)
{
    // The smallest file the reader accepts here: file header, batch header, one segment T and file
    // trailer. There is no segment U and no batch trailer, so segment T alone must create the
    // title.
    auto b = NovoBoleto(cobBancoFibra);
    LerRetornoDasLinhas(
        *b, {Linha(240, {{1, QStringLiteral("22400000")}, {18, QStringLiteral("211222333000181")}}),
             Linha(240, {{1, QStringLiteral("22400011")}}),
             Linha(240, {{1, QStringLiteral("2240001300001T 06")}, {38, QStringLiteral("0000000001")}}),
             Linha(240, {{1, QStringLiteral("22499999")}})});
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    EXPECT_EQ(b->ListadeBoletos[0]->NossoNumero(), QStringLiteral("0000000001"));
}

} // namespace
