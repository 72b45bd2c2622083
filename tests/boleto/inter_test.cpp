/*
 * Drives bank 077 both ways through the shared helpers. For the outgoing file, a title is filled
 * in, Remessa writes it and LinhasCrLf splits it into records that are compared with literal text.
 * For the return, retornoInter builds the records and LerRetornoDasLinhas loads them into
 * ListadeBoletos, where the fields are checked. ConferirCampos and Linha count columns from 1, but
 * QString's mid counts from 0. Padding is part of the expected values.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>

// Bank 077 (Inter): the CNAB 400 records position by position and the return as the bank writes
// it (its code tables and motives are Bs2's, tested with that bank).
namespace {

using namespace boleto;

QString brancosInter(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The title carries a fine, interest, a payment limit, an e-mail and two messages, so the columns
// they fill hold values instead of blanks or zeros.
TEST(Inter, Remessa400PosicaoAPosicao)
{
    auto b = NovoBoleto(cobBancoInter);
    b->Cedente.Nome = QStringLiteral("Farmacia Zefra");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 12345, QString(), QStringLiteral("DOC1"));
    t.SetCarteira(QStringLiteral("110"));
    // One digit is enough: it is padded to ten, and the check digit follows as the eleventh at
    // 90-100, giving 00000000017.
    t.SetNossoNumero(QStringLiteral("1"));
    t.Sacado.NomeSacado = QStringLiteral("José da Silva");
    t.Sacado.Email = QStringLiteral("jose@example.com");
    // With the date below it fills 66-89: type 2, thirteen zeros, 0200 for 2.00 percent, then
    // 010425.
    t.PercentualMulta = Decimal(2);
    t.DataMulta = QDate(2025, 4, 1);
    // Thirty days after the due date of 31 March, written as 30 at 140-141.
    t.DataLimitePagto = QDate(2025, 4, 30);
    t.ValorMoraJuros = Decimal::deCentavos(150);
    t.DataMoraJuros = QDate(2025, 4, 1);
    t.Mensagem = {QStringLiteral("linha um"), QStringLiteral("linha dois")};
    const QStringList l = LinhasCrLf(Remessa(*b, 15));
    // Header, detail, e-mail record and trailer. The assertion stops the test here, before records
    // 0 to 3 are indexed.
    ASSERT_EQ(l.size(), 4);
    // Branch 0123, wallet 110 and nosso número 0000000001 weigh 13 by módulo 10: digit 7.
    EXPECT_EQ(b->Banco.BancoClass().MontarCampoNossoNumero(t), QStringLiteral("01234/110/0000000001-7"));
    // Each entry is the record's index from 0, its first and last column, and the text. The ranges
    // adjoin and cover all 400 columns of the four records, so a field that changes width also
    // breaks those after it.
    ConferirCampos(
        l,
        {{0, 1, 46, QStringLiteral("01REMESSA01COBRANCA       ") + brancosInter(20)},
         {0, 47, 117,
          QStringLiteral("FARMACIA ZEFRA") + brancosInter(16) + QStringLiteral("077INTER") +
              brancosInter(10) + QStringLiteral("070325") + brancosInter(10) + QStringLiteral("0000015")},
         {0, 118, 400, brancosInter(277) + QStringLiteral("000001")},
         {1, 1, 65,
          QStringLiteral("1") + brancosInter(19) + QStringLiteral("11000010000123456SEUDOC1") +
              brancosInter(18) + brancosInter(3)},
         {1, 66, 110,
          QStringLiteral("2") + QString(13, QLatin1Char('0')) + QStringLiteral("0200010425") +
              QStringLiteral("00000000017") + brancosInter(8) + QStringLiteral("01")},
         {1, 111, 160,
          QStringLiteral("DOC1      3103250000000012345") + QStringLiteral("30") + brancosInter(6) +
              QStringLiteral("01N") + brancosInter(9) + QStringLiteral("1")},
         {1, 161, 220,
          QStringLiteral("0000000000150") + QStringLiteral("0000") + QStringLiteral("010425") +
              QStringLiteral("0") + QString(36, QLatin1Char('0'))},
         {1, 221, 276, QStringLiteral("0100012345678909JOSE DA SILVA") + brancosInter(27)},
         {1, 277, 324,
          QStringLiteral("RUA DAS FLORES 10 CENTRO CAMPINAS SP") + brancosInter(4) +
              QStringLiteral("13010000")},
         {1, 325, 400, QStringLiteral("LINHA UM LINHA DOIS") + brancosInter(51) + QStringLiteral("000002")},
         {2, 1, 400,
          QStringLiteral("3JOSE@EXAMPLE.COM") + brancosInter(34) + brancosInter(343) +
              QStringLiteral("000003")},
         {3, 1, 400, QStringLiteral("9000002") + brancosInter(387) + QStringLiteral("000004")}});
}

// For wallet 112 the eleventh digit is printed as given, not calculated: módulo 10 over 0123, 112
// and 1234567890 adds up to 62 and would give 8, not 1.
TEST(Inter, Carteira112TemNossoNumeroDoBanco)
{
    auto b = NovoBoleto(cobBancoInter);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QString());
    t.SetCarteira(QStringLiteral("112"));
    t.SetNossoNumero(QStringLiteral("12345678901"));
    EXPECT_EQ(b->Banco.BancoClass().MontarCampoNossoNumero(t), QStringLiteral("01234/112/1234567890-1"));
    // Columns 90-100, which carry number and digit for wallet 110, stay zero here even though the
    // title has a number.
    EXPECT_EQ(LinhasCrLf(Remessa(*b))[1].mid(89, 11), QString(11, QLatin1Char('0')));
}

// Builds header, one detail and trailer, varying only the bank code and the occurrence. The
// occurrence must have two characters, since the date and document number are joined after it and
// would shift.
QStringList retornoInter(const QString& banco, const QString& ocorrencia)
{
    return {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                        {47, QStringLiteral("FARMACIA DO ARQUIVO")},
                        {77, banco},
                        {95, QStringLiteral("070325")}}),
            Linha(400, {{1, QStringLiteral("1")},
                        {24, QStringLiteral("00010000123456")},
                        {38, QStringLiteral("SEU1")},
                        {71, QStringLiteral("00000000017")},
                        {87, QStringLiteral("110") + ocorrencia + QStringLiteral("080325DOC1      ")},
                        {119, QStringLiteral("3103250000000012345")},
                        {160, QStringLiteral("0000000012300090325")},
                        {182, QStringLiteral("JOSE DA SILVA")},
                        {227, QStringLiteral("12345678909   ")},
                        {241, QStringLiteral("CEP INVALIDO")}}),
            Linha(400, {{1, QStringLiteral("9")}})};
}

TEST(Inter, Retorno400ComoOBancoEscreve)
{
    auto b = NovoBoleto(cobBancoInter);
    LerRetornoDasLinhas(*b, retornoInter(QStringLiteral("077"), QStringLiteral("03")));
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(b->DataArquivo, QDate(2025, 3, 7));
    // Text keeps its column padding: 4 + 21 fills the 25 columns from 38.
    EXPECT_EQ(t.SeuNumero, QStringLiteral("SEU1") + brancosInter(21));
    EXPECT_EQ(t.NumeroDocumento, QStringLiteral("DOC1      "));
    EXPECT_EQ(t.Carteira(), QStringLiteral("110"));
    // The record holds 00000000017; the last digit is the check digit and is dropped.
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000001"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 8));
    // No column filled by retornoInter gives this kind.
    EXPECT_EQ(t.EspecieDoc, QStringLiteral("DM"));
    EXPECT_EQ(t.Vencimento(), QDate(2025, 3, 31));
    EXPECT_EQ(t.ValorDocumento(), Decimal::deCentavos(12345));
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(12300));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 9));
    EXPECT_EQ(t.Sacado.NomeSacado, QStringLiteral("JOSE DA SILVA") + brancosInter(27));
    // Unlike the name, the document loses its trailing blanks.
    EXPECT_EQ(t.Sacado.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("CEP INVALIDO") + brancosInter(128)});
    // Only a rejected entry carries its motive text; the beneficiary stays as configured.
    LerRetornoDasLinhas(*b, retornoInter(QStringLiteral("077"), QStringLiteral("06")));
    // Fetched from the list again, because t refers to the title of the first read.
    EXPECT_TRUE(b->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando.isEmpty());
    // The header says FARMACIA DO ARQUIVO, so a name taken from the file would show here.
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("Farmácia Zefra Ltda"));
    // Only the header's bank code differs from the read that just succeeded, so that code is what
    // causes the refusal.
    EXPECT_THROW(LerRetornoDasLinhas(*b, retornoInter(QStringLiteral("218"), QStringLiteral("06"))),
                 BoletoError);
}

} // namespace
