/*
 * Checks the cobBancoSofisaSantander class by writing remittances and by reading returns made up
 * line by line. On the way out, a title from NovoTitulo goes through Remessa and its records are
 * compared by column range. On the way in, retornoSofisa supplies a header, one detail and a
 * trailer, and LerRetornoDasLinhas must either fill ListadeBoletos or throw. Formatting and
 * writing can also change the title itself, so some checks look at its wallet and instructions
 * afterwards.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <gtest/gtest.h>

// Banco Sofisa under bank 033 (correspondent 637): the CNAB 400 records position by position, the
// printed nosso número and the return read as the bank writes it.
namespace {

using namespace boleto;

// Gives n blanks, so that an expected text can spell out the padding and cover its range to the
// last column.
QString brancosSofisa(int n)
{
    return QString(n, QLatin1Char(' '));
}

TEST(SofisaSantander, Remessa400PosicaoAPosicao)
{
    auto b = NovoBoleto(cobBancoSofisaSantander);
    b->DataArquivo = QDate(2025, 3, 7);
    b->Cedente.Nome = QStringLiteral("Farmacia Zefra");
    // The slash and dash in this document matter: it goes out untouched after SEU in 38-62, but as
    // 12345A in 111-120.
    TZEDiTitulo& t =
        NovoTitulo(*b, QDate(2025, 3, 31), 123456, QStringLiteral("1"), QStringLiteral("12/345-A"));
    // Wallet 102 is written as the single digit 5 at column 108, and with it columns 143-147 read
    // 01234. The wallets in the next two tests leave those columns as zeros.
    t.SetCarteira(QStringLiteral("102"));
    t.Sacado.NomeSacado = QStringLiteral("Jose da Silva");
    t.EspecieDoc = QStringLiteral("DM");
    // A percentage is written with four decimals, so 2 becomes 0000000020000 at 91-103. The fine
    // date is 3 days after the due date of 31/03, which gives the 03 at 104-105.
    t.PercentualMulta = Decimal(2);
    t.DataMulta = QDate(2025, 4, 3);
    // No instruction is given, so the protest date alone produces 06 at 157-158. 10/04 is 10
    // calendar days after the due date, and that 10 stands at 392-393.
    t.SetDataProtesto(QDate(2025, 4, 10));
    t.ValorMoraJuros = Decimal::deCentavos(150);
    // Both messages share one type 2 record, each in 69 columns: 3-71 and 72-140. That is why the
    // file has four lines and not five.
    t.Mensagem = {QStringLiteral("linha um"), QStringLiteral("linha dois")};
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 4);
    // The header names the bank as 637 while the detail has 033 at 140-142, and both must stay as
    // they are. The last six columns number the records from 000001 to 000004, so adding a record
    // shifts the ones after it.
    ConferirCampos(
        l, {{0, 1, 26, QStringLiteral("01REMESSA01COBRANCA       ")},
            {0, 27, 76,
             QStringLiteral("TRANSM01") + brancosSofisa(12) + QStringLiteral("FARMACIA ZEFRA") +
                 brancosSofisa(16)},
            {0, 77, 100, QStringLiteral("637BANCO SOFISA SA070325")},
            {0, 101, 400, brancosSofisa(294) + QStringLiteral("000001")},
            {1, 1, 37, QStringLiteral("10211222333000181TRANSM01") + brancosSofisa(12)},
            {1, 38, 62, QStringLiteral("SEU12/345-A") + brancosSofisa(14)},
            // Nosso número 1 weighs 2: digit 11 - 2 = 9.
            {1, 63, 89,
             QStringLiteral("00000000000") + QStringLiteral("000000000001") + QStringLiteral("9") +
                 brancosSofisa(3)},
            {1, 90, 110, QStringLiteral("2000000002000003") + brancosSofisa(2) + QStringLiteral("501")},
            {1, 111, 150, QStringLiteral("12345A    3103250000000123456033012340") + QStringLiteral("1N")},
            {1, 151, 173, QStringLiteral("0103250600") + QStringLiteral("0000000000150")},
            {1, 174, 218, QStringLiteral("000000") + QString(39, QLatin1Char('0'))},
            {1, 219, 264, QStringLiteral("0100012345678909JOSE DA SILVA") + brancosSofisa(17)},
            {1, 265, 314, brancosSofisa(10) + QStringLiteral("RUA DAS FLORES 10") + brancosSofisa(23)},
            {1, 315, 351,
             QStringLiteral("CENTRO") + brancosSofisa(6) + QStringLiteral("13010000CAMPINAS") +
                 brancosSofisa(7) + QStringLiteral("SP")},
            {1, 352, 400,
             QStringLiteral("FARMACIA ZEFRA") + brancosSofisa(16) + brancosSofisa(10) +
                 QStringLiteral("100000002")},
            {2, 1, 140,
             QStringLiteral("20LINHA UM") + brancosSofisa(61) + QStringLiteral("LINHA DOIS") +
                 brancosSofisa(59)},
            {2, 141, 400, brancosSofisa(254) + QStringLiteral("000003")},
            {3, 1, 400, QStringLiteral("9") + brancosSofisa(393) + QStringLiteral("000004")}});
    // The protest step stays on the title.
    EXPECT_EQ(t.Instrucao1, QStringLiteral("06"));
    // The second instruction is filled with 00 and not left empty, matching the 0600 written at
    // 157-160.
    EXPECT_EQ(t.Instrucao2, QStringLiteral("00"));
}

TEST(SofisaSantander, CarteiraCurtaEMultaFixa)
{
    auto b = NovoBoleto(cobBancoSofisaSantander);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
    t.SetCarteira(QStringLiteral("4"));
    // The printed form is the number padded to 12 digits, a blank and the check digit, whereas the
    // file has the digit directly after the number at column 86.
    EXPECT_EQ(b->Banco.BancoClass().MontarCampoNossoNumero(t), QStringLiteral("000000000001 9"));
    // The title now reads 0101 instead of the 4 it was given, and the file must still carry 4 at
    // column 108.
    EXPECT_EQ(t.Carteira(), QStringLiteral("0101"));
    t.PercentualMulta = Decimal::deCentavos(1050);
    // With a fixed amount the same columns hold money with two decimals: 10.50 becomes
    // 0000000001050, not the four decimals of a percentage.
    t.MultaValorFixo = true;
    // An instruction already on the title is kept: the protest date does not turn 01 into 06, yet
    // the 10 days are still written at 392-393.
    t.Instrucao1 = QStringLiteral("01");
    t.SetDataProtesto(QDate(2025, 4, 10));
    // This date must come out as 000000 at 174-179, not as 311299.
    t.DataDesconto = QDate(1999, 12, 31);
    const QStringList l = LinhasCrLf(Remessa(*b));
    ConferirCampos(l, {{1, 90, 103, QStringLiteral("20000000001050")},
                       {1, 108, 108, QStringLiteral("4")},
                       {1, 143, 147, QStringLiteral("00000")},
                       {1, 157, 160, QStringLiteral("0100")},
                       {1, 174, 179, QStringLiteral("000000")},
                       {1, 392, 393, QStringLiteral("10")}});
}

// The document's letters and digits alone, accented letters too (the record in upper case), and a
// wallet whose number fills more than its one position refused naming the field.
TEST(SofisaSantander, DocumentoSoLetrasEDigitosECarteiraLongaRecusada)
{
    auto b = NovoBoleto(cobBancoSofisaSantander);
    TZEDiTitulo& t =
        NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("NF-7/ção 9"));
    // Wallet 201 becomes 6 at column 108, so a three-digit wallet is accepted when it has a
    // one-digit equivalent.
    t.SetCarteira(QStringLiteral("201"));
    ConferirCampos(LinhasCrLf(Remessa(*b)), {{1, 108, 108, QStringLiteral("6")},
                                             {1, 111, 120, QStringLiteral("NF7ÇÃO9")},
                                             {1, 143, 147, QStringLiteral("00000")}});
    // 12 has no such equivalent and would need two columns. The same collection was written
    // without trouble just before, so the wallet is the only thing that changed.
    t.SetCarteira(QStringLiteral("12"));
    try {
        Remessa(*b);
        ADD_FAILURE() << "the file was written";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Carteira"))) << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("12"))) << e.Mensagem().toStdString();
    }
}

// Builds a return with one detail, where each amount is different so that a value read from the
// wrong column cannot pass. The motives start at column 378 with the credit date right behind
// them, so it takes eight characters of motivos to put that date at 386-391.
QStringList retornoSofisa(const QString& banco, const QString& ocorrencia, const QString& motivos)
{
    return {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                        {47, QStringLiteral("FARMACIA DO ARQUIVO")},
                        {77, banco},
                        {95, QStringLiteral("070325")}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")},
                        {38, QStringLiteral("SEU1")},
                        {63, QStringLiteral("00000000001")},
                        {95, QStringLiteral("000000000777")},
                        {108, QStringLiteral("5")},
                        {109, ocorrencia + QStringLiteral("080325DOC1      ")},
                        {147, QStringLiteral("3103250000000012345")},
                        {169, QStringLiteral("01234010000000000250")},
                        {215, QStringLiteral("0000000000010")},
                        {228, QStringLiteral("0000000000020")},
                        {241, QStringLiteral("0000000000030")},
                        {254, QStringLiteral("0000000012300")},
                        {267, QStringLiteral("0000000000045")},
                        {378, motivos + QStringLiteral("090325")}}),
            Linha(400, {{1, QStringLiteral("9")}})};
}

TEST(SofisaSantander, Retorno400ComoOBancoEscreve)
{
    // A return is accepted under either bank code in the header, with the same result.
    for (const QString& banco : {QStringLiteral("033"), QStringLiteral("637")}) {
        auto b = NovoBoleto(cobBancoSofisaSantander);
        LerRetornoDasLinhas(*b, retornoSofisa(banco, QStringLiteral("03"), QStringLiteral("ABCD00EF")));
        ASSERT_EQ(b->ListadeBoletos.size(), 1u) << qPrintable(banco);
        const TZEDiTitulo& t = *b->ListadeBoletos[0];
        // The field comes back at its full 25 columns, trailing blanks included, so code that
        // compares it with a stored number has to allow for them.
        EXPECT_EQ(t.SeuNumero, QStringLiteral("SEU1") + brancosSofisa(21));
        EXPECT_EQ(t.NossoNumeroCorrespondente, QStringLiteral("000000000777"));
        EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRemessaRejeitada);
        EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 8));
        EXPECT_EQ(t.Vencimento(), QDate(2025, 3, 31));
        EXPECT_EQ(t.ValorDocumento(), Decimal::deCentavos(12345));
        EXPECT_EQ(t.ValorDespesaCobranca, Decimal::deCentavos(250));
        EXPECT_EQ(t.ValorIOF, Decimal::deCentavos(10));
        EXPECT_EQ(t.ValorAbatimento, Decimal::deCentavos(20));
        EXPECT_EQ(t.ValorDesconto, Decimal::deCentavos(30));
        EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(12300));
        EXPECT_EQ(t.ValorMoraJuros, Decimal::deCentavos(45));
        EXPECT_EQ(t.DataCredito, QDate(2025, 3, 9));
        // ABCD00EF splits into AB, CD, 00 and EF, and only the first two are kept: neither 00 nor
        // the EF after it gives a motive. Motives here are letters as well as digits, so they stay
        // text.
        EXPECT_EQ(t.MotivoRejeicaoComando, (QStringList{QStringLiteral("AB"), QStringLiteral("CD")}));
        ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.size(), 2);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0],
                  QStringLiteral("AB Serviço de \"0\" ou \"5\" e banco cobrador <> zeros"));
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1],
                  QStringLiteral("CD Efetivação de protesto sem agenda válida"));
    }
    auto b = NovoBoleto(cobBancoSofisaSantander);
    // Bank 341 is neither of the two accepted codes, so the file is refused. The same object then
    // reads a good file and ends with exactly one title.
    EXPECT_THROW(
        LerRetornoDasLinhas(*b, retornoSofisa(QStringLiteral("341"), QStringLiteral("06"), QString())),
        BoletoError);
    // Code 10 settles like 06.
    LerRetornoDasLinhas(*b, retornoSofisa(QStringLiteral("033"), QStringLiteral("10"), QStringLiteral("00")));
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(b->Banco.BancoClass().TipoOcorrenciaToDescricao(toRetornoLiquidado),
              QStringLiteral("Liquidação Normal"));
}

// The header's beneficiary is a person when the first detail's code (2-3) reads 1: the CPF stands at
// 7-17, and a company's CNPJ at 4-17 for any other code. The remittance writes "01" for a person.
TEST(SofisaSantander, Retorno400PessoaFisicaPeloCodigoUm)
{
    struct Caso
    {
        const char* inicio; // positions 1-17 of the first detail
        TZEDiPessoa tipo;
        const char* documento;
    };
    for (const Caso& c : {Caso{"10100012345678909", pFisica, "12345678909"},
                          Caso{"10211222333000181", pJuridica, "11222333000181"}}) {
        SCOPED_TRACE(c.inicio);
        auto b = NovoBoleto(cobBancoSofisaSantander);
        // The beneficiary is set to match the file beforehand, because a document that differs is
        // refused, as the end of this test shows.
        b->Cedente.SetTipoInscricao(c.tipo);
        b->Cedente.SetCNPJCPF(QString::fromLatin1(c.documento));
        QStringList linhas = retornoSofisa(QStringLiteral("033"), QStringLiteral("06"), QString());
        // Replaces columns 1-17 of the first detail, the record type, the person code and the
        // document, and leaves the rest of the line in place.
        linhas[1].replace(0, 17, QString::fromLatin1(c.inicio));
        LerRetornoDasLinhas(*b, linhas);
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        EXPECT_EQ(b->Cedente.TipoInscricao(), c.tipo);
        // Compared by digits alone, so it does not matter whether the stored document has
        // punctuation.
        EXPECT_EQ(SomenteDigitos(b->Cedente.CNPJCPF()), QString::fromLatin1(c.documento));
        // A matching document must not leave a warning either; reading the title is not enough.
        EXPECT_TRUE(b->AvisosRetorno.isEmpty()) << qPrintable(b->AvisosRetorno.join(QLatin1Char('\n')));
    }
    // Another person's CPF is not the beneficiary's file.
    auto b = NovoBoleto(cobBancoSofisaSantander);
    b->Cedente.SetTipoInscricao(pFisica);
    b->Cedente.SetCNPJCPF(QStringLiteral("123.456.789-09"));
    QStringList linhas = retornoSofisa(QStringLiteral("033"), QStringLiteral("06"), QString());
    // After the record type 1 and the code 01, three zeros lead to 98765432100 at 7-17, which is
    // not the 12345678909 set above.
    linhas[1].replace(0, 17, QStringLiteral("10100098765432100"));
    EXPECT_THROW(LerRetornoDasLinhas(*b, linhas), BoletoError);
}

} // namespace
