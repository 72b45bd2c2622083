/*
 * Writes and reads CNAB 400 files for four bank classes and checks them column by column, pairing
 * the banks that share a record plan so that their differences show. Tests that write start from
 * BoletoDoBancoProprio, change the titles, call Remessa for the bytes or GerarRemessa for a file
 * on disk, and compare the split lines with ConferirPosicoes. Tests that read build lines with
 * Linha, pass them to LerRetornoDasLinhas and inspect the titles it adds. Positions count from 1
 * with both ends included, and values a test does not set, such as the file date of 7 March 2025,
 * come from the fixture.
 */
#include "support/bancos_proprios.h"

#include "boleto/banks/banco_c6.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// C6 and Pefisa (one plan of 710-position details), Bs2 and Inter (one plan).
namespace {

using namespace boleto;

// ---- C6 and Pefisa -------------------------------------------------------------------------------

TEST(Remessa400C6, DetalheDe710PosicoesEMensagem)
{
    // The two titles take different ways through the plan: the message of the first fits its
    // detail, and that of the second runs over into a record of its own.
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoC6), c400, 2);
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    a.SetValorDocumento(Decimal(1000));
    a.CodigoMoraJuros = cjTaxaMensal;
    a.ValorMoraJuros = Decimal(3);
    a.DataDesconto = QDate(2025, 3, 20);
    a.PercentualMulta = Decimal(2);
    // The lines are trimmed and joined by one space, so ABC DEF is expected at position 352.
    a.Mensagem = {QStringLiteral("  ABC  "), QStringLiteral("DEF")};
    a.TipoPagamento = 2; // no other value than the document's
    // Position 680 holds the payment type plus one: 2 gives 3 here, and 1 gives 2 in the other
    // title. For type 2 this bank leaves the rest blank, so these 3 payments are not written.
    a.QtdePagamentoParcial = 3;
    TZEDiTitulo& c = *b->ListadeBoletos[1];
    c.SetCarteira(QStringLiteral("20"));
    c.SetNossoNumero(QStringLiteral("124"));
    // Two letters show where the text is cut: the detail takes 30 x, and the message record goes
    // on with the other 30 x and the 40 y, which leaves 10 blanks in its first 80 columns of text.
    const QString longa = QString(60, QLatin1Char('x')) + QString(40, QLatin1Char('y'));
    c.Mensagem = {longa};
    c.TipoPagamento = 1; // between a minimum and a maximum
    // For type 1, a V at position 681 is followed by both limits in cents over 13 digits, 10,00 as
    // 0000000001000 and 50,00 as 0000000005000, and by the number of payments at 709.
    c.ValorMinPagamento = Decimal(10);
    c.ValorMaxPagamento = Decimal(50);
    c.QtdePagamentoParcial = 2;
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    // Header, two details, one message record and the trailer. The message record comes right
    // after its own detail and takes a sequence number like the others, 000004.
    ASSERT_EQ(l.size(), 5);
    ConferirPosicoes(l[0], {{1, 46, QStringLiteral("01REMESSA01COBRANCA       000000000123        ")},
                            {47, 120,
                             QStringLiteral("FARMÁCIA ZEFRA LTDA           336") + Brancos(15) +
                                 QStringLiteral("070325") + Brancos(8) + QStringLiteral("000000123456")},
                            {387, 400, QStringLiteral("00000005000001")}});
    ConferirPosicoes(
        l[1],
        {{1, 37, QStringLiteral("10211222333000181000000123456") + Brancos(8)},
         {38, 74, QStringLiteral("SEUD101").leftJustified(25) + QStringLiteral("00000000123P")},
         {75, 110, Brancos(8) + QStringLiteral("000") + Brancos(21) + QStringLiteral("1001")},
         {111, 160,
          QStringLiteral("D101      3103250000000100000") + Brancos(8) + QStringLiteral("01N0103250000")},
         // 3 % a month on 1.000,00 is 1,00 a day; a discount date without a value is blank.
         {161, 198,
          QStringLiteral("0000000000100") + Brancos(6) + QString(13, QLatin1Char('0')) +
              QStringLiteral("000000")},
         {352, 394, QStringLiteral("ABC DEF").leftJustified(30) + QStringLiteral("202 00000000 ")},
         {401, 456,
          QStringLiteral("0211222333000181") + QStringLiteral("FARMÁCIA ZEFRA LTDA").leftJustified(40)},
         {680, 710, QStringLiteral("3") + Brancos(30)}});
    // Trimming and cutting must work on a copy: if the title itself changed, a second remittance
    // would no longer start from what the caller set.
    EXPECT_EQ(a.Mensagem, (QStringList{QStringLiteral("  ABC  "), QStringLiteral("DEF")}))
        << "the title keeps its message";
    ConferirPosicoes(l[2], {{83, 85, QStringLiteral("336")},
                            {352, 381, QString(30, QLatin1Char('X'))},
                            {680, 710, QStringLiteral("2V00000000010000000000005000 02")}});
    // What does not fit the detail goes to the message record.
    ConferirPosicoes(
        l[3],
        {{1, 81,
          QStringLiteral("2") + QString(30, QLatin1Char('X')) + QString(40, QLatin1Char('Y')) + Brancos(10)},
         {366, 400,
          QStringLiteral("D102      310325") + QStringLiteral("0000000250076") + QStringLiteral("000004")}});
    EXPECT_EQ(c.Mensagem, QStringList{longa});
}

// The detail's interest in reais, rounded once at the cent (halves to the even neighbour).
TEST(Remessa400C6, JurosDoDetalheArredondadoUmaVez)
{
    // One interest case: the title's value in cents, the rate or amount as text with a decimal
    // comma, how to take it, and the interest per day expected. Text lets Decimal read 2,5
    // directly, without passing through a binary fraction.
    struct Caso
    {
        qint64 centavos;
        const char* taxa;
        TZEDiCodigoJuros codigo;
        qint64 juros; // cents
    };
    // 162,00 at 2,5 % a month is 4,05, over 30 days 0,135, and the half goes to the even 0,14;
    // 150,00 gives 0,125 and goes down to 0,12, where rounding halves up would give 0,13. A
    // monthly amount does not depend on the title's value: 45 over 30 is 1,50.
    const Caso casos[] = {
        {16200, "2,5", cjTaxaMensal, 14},   // 0,135: the rate over 30 first gave 0,13
        {15000, "2,5", cjTaxaMensal, 12},   // 0,125
        {100000, "3", cjTaxaMensal, 100},   // 1,00
        {100000, "0,1", cjTaxaDiaria, 100}, // 1,00
        {100000, "45", cjValorMensal, 150}, // 1,50
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.taxa) + " " + std::to_string(c.centavos));
        auto b = NovoBoleto(cobBancoC6);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), c.centavos, QStringLiteral("1"));
        t.ValorMoraJuros = *Decimal::deTexto(QString::fromLatin1(c.taxa));
        t.CodigoMoraJuros = c.codigo;
        // Calls the calculation itself instead of reading the detail, so a wrong cent is not mixed
        // up with a wrong column.
        EXPECT_EQ(c6::JurosDoDetalhe(t), Decimal::deCentavos(c.juros));
    }
}

TEST(Remessa400C6, NumeroMaiorQueOCampoERecusado)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoC6), c400, 1);
    // A term of 120 days does not fit its field. Cutting it would ask for another number of days,
    // so the whole remittance is refused.
    b->ListadeBoletos[0]->DiasDeProtesto = 120;
    EXPECT_THROW(Remessa(*b), BoletoError);
}

TEST(Retorno400C6, MotivosDeQuatroPosicoes)
{
    auto b = NovoBoleto(cobBancoC6);
    // The occurrence is at 109: 06 in the first detail, then 03 and 11, whose texts start one
    // column earlier. Reasons run from 378 in groups of four, so 90990000ABCD1234 is 9099, 0000,
    // ABCD and 1234.
    const QStringList linhas = {
        Linha(400, {{1, QStringLiteral("02RETORNO")},
                    {22, QStringLiteral("00042")},
                    {39, QStringLiteral("000000000123")},
                    {77, QStringLiteral("336")},
                    {125, QStringLiteral("070325")}}),
        Linha(400, {{1, QStringLiteral("102")},
                    {4, QStringLiteral("11222333000181")},
                    {38, QStringLiteral("SEUD101")},
                    {63, QStringLiteral("0000000123")},
                    {107, QStringLiteral("1006070325")},
                    {117, QStringLiteral("D101")},
                    {147, QStringLiteral("3103250000000250075")},
                    {174, QStringLiteral("01")},
                    {254, QStringLiteral("0000000250075")},
                    {296, QStringLiteral("100325")}}),
        Linha(400, {{1, QStringLiteral("102")},
                    {63, QStringLiteral("0000000124")},
                    {108, QStringLiteral("103")},
                    {378, QStringLiteral("90990000ABCD1234")}}),
        Linha(400,
              {{1, QStringLiteral("102")}, {63, QStringLiteral("0000000125")}, {108, QStringLiteral("111")}}),
        Trailer400()};
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->NumeroArquivo, 42);
    ASSERT_EQ(b->ListadeBoletos.size(), 3u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000123"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    // The group 0000 is dropped, while ABCD is kept as it was read. In the descriptions ABCD shows
    // as number 0, hence the text that starts with 0000.
    EXPECT_EQ(b->ListadeBoletos[1]->MotivoRejeicaoComando,
              (QStringList{QStringLiteral("9099"), QStringLiteral("ABCD"), QStringLiteral("1234")}));
    EXPECT_EQ(b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando,
              (QStringList{
                  QStringLiteral("9099-Preencha o campo de \"conta de cobrança\" no cadastro de carteira por "
                                 "cedente"),
                  QStringLiteral("0000 - Outros Motivos"), QStringLiteral("1234 - Outros Motivos")}));
    // Code 11 has no type of its own in this bank, and the fallback type has the text of code 02.
    EXPECT_EQ(b->ListadeBoletos[2]->OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(b->Banco.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
              QStringLiteral("02-Entrada Confirmada"));
}

TEST(Remessa400Pefisa, DetalheNoPlanoDoC6ComAsDiferencasDoBanco)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoPefisa), c400, 1);
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    t.SetValorDocumento(Decimal(200));
    t.MultaValorFixo = true;
    // With MultaValorFixo set, PercentualMulta holds an amount in reais and not a rate.
    t.PercentualMulta = Decimal(5);
    // The kind ft becomes 31 at position 148.
    t.EspecieDoc = QStringLiteral("ft");
    t.TipoPagamento = 2;
    // Unlike bank 336, this one writes the number of payments for type 2 as well: 03 at position
    // 709.
    t.QtdePagamentoParcial = 3;
    // Accents are removed here, in the payer's name and in the header, whereas the header of bank
    // 336 keeps them.
    t.Sacado.NomeSacado = QStringLiteral("José Conceição");
    t.Mensagem = {QStringLiteral("fica fora"), QStringLiteral("segunda"), QStringLiteral("terceira")};
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_EQ(l.size(), 4);
    ConferirPosicoes(l[0], {{1, 100,
                             QStringLiteral("01REMESSA01COBRANCA       000000000123        ") +
                                 QStringLiteral("FARMACIA ZEFRA LTDA           174") + Brancos(15) +
                                 QStringLiteral("070325")},
                            {387, 400, QStringLiteral("00000005000001")}});
    ConferirPosicoes(l[1], {{1, 37,
                             QStringLiteral("10211222333000181") +
                                 QStringLiteral("TRANSM01").leftJustified(12) + Brancos(8)},
                            {63, 110, QStringLiteral("00000000127P") + Brancos(32) + QStringLiteral("0901")},
                            {148, 150, QStringLiteral("31N")},
                            {174, 179, QStringLiteral("000000")},
                            {235, 274, QStringLiteral("JOSE CONCEICAO").leftJustified(40)},
                            {327, 334, QStringLiteral("13010000")},
                            // A fixed fine of 5,00 on 200,00 is 2,5 %, written 02.
                            {352, 385, Brancos(30) + QStringLiteral("202 ")},
                            {680, 710, QStringLiteral("3") + Brancos(28) + QStringLiteral("03")}});
    ConferirPosicoes(l[2], {{1, 161,
                             QStringLiteral("2") + QStringLiteral("SEGUNDA").leftJustified(80) +
                                 QStringLiteral("TERCEIRA").leftJustified(80)},
                            {162, 321, Brancos(160)}});
}

TEST(Retorno400Pefisa, ContaDoArquivoEMotivosDeDuasPosicoes)
{
    auto b = NovoBoleto(cobBancoPefisa);
    // The header below has 0012345 at position 27 and a 6 after four blanks, which together spell
    // the value set here.
    b->Cedente.CodigoTransmissao = QStringLiteral("00123456");
    b->Cedente.SetConta(QStringLiteral("0012345"));
    const QString cabecalho = Linha(400, {{1, QStringLiteral("02RETORNO")},
                                          {27, QStringLiteral("0012345    6")},
                                          {77, QStringLiteral("174")},
                                          {95, QStringLiteral("070325")},
                                          {109, QStringLiteral("00042")}});
    // Reasons come as a letter at 295 for occurrence 19, or in pairs from 319. Blank pairs are
    // skipped, and so is a 00 that is not the first: 0005, two blanks and 0012 give 00, 05 and 12.
    const QStringList linhas = {cabecalho,
                                Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181")},
                                            {22, QStringLiteral("009")},
                                            {38, QStringLiteral("SEUD101")},
                                            {71, QStringLiteral("0000000127")},
                                            {109, QStringLiteral("19070325")},
                                            {117, QStringLiteral("D101")},
                                            {295, QStringLiteral("A")}}),
                                Linha(400, {{1, QStringLiteral("1")},
                                            {71, QStringLiteral("0000000128")},
                                            {109, QStringLiteral("03")},
                                            {319, QStringLiteral("0005  0012")}}),
                                Linha(400, {{1, QStringLiteral("1")},
                                            {71, QStringLiteral("0000000129")},
                                            {109, QStringLiteral("10")},
                                            {319, QStringLiteral("00")}}),
                                Trailer400()};
    LerRetornoDasLinhas(*b, linhas);
    ASSERT_EQ(b->ListadeBoletos.size(), 3u);
    EXPECT_EQ(b->NumeroArquivo, 42);
    EXPECT_EQ(b->ListadeBoletos[0]->Carteira(), QStringLiteral("09"));
    EXPECT_EQ(b->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("A - Aceito")});
    EXPECT_EQ(b->ListadeBoletos[1]->MotivoRejeicaoComando,
              (QStringList{QStringLiteral("00"), QStringLiteral("05"), QStringLiteral("12")}));
    EXPECT_EQ(b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando.first(), QStringLiteral("Sem Motivo"));
    // The text of 00 depends on the occurrence: no reason under 03, but a write-off ordered by the
    // client under 10.
    EXPECT_EQ(b->ListadeBoletos[2]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("0000-Baixa comandada cliente arquivo")});
    // The file's account must be the beneficiary's.
    b->Cedente.CodigoTransmissao = QStringLiteral("99999999");
    // CodigoTransmissao is the one thing changed since the reading that passed, so the refusal
    // comes from the account.
    EXPECT_THROW(LerRetornoDasLinhas(*b, linhas), BoletoError);
}

// ---- Bs2 and Inter -------------------------------------------------------------------------------

TEST(Remessa400Bs2, DetalheRegistroDeNotaENomeDoArquivo)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBS2), c400, 2);
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    // The rate is written with two decimals, 0250 at position 104.
    a.PercentualMulta = *Decimal::deTexto(QStringLiteral("2,5"));
    a.ValorDesconto = Decimal(3);
    a.DataDesconto = QDate(2025, 3, 20);
    // pJuridica gives the 2 at position 17, and the CNPJ follows as its 14 digits, without points,
    // slash or hyphen.
    TZEDiSacadoAvalista& av = a.Sacado.SacadoAvalista;
    av.Pessoa = pJuridica;
    av.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    TZEDiTitulo& c = *b->ListadeBoletos[1];
    c.SetCarteira(QStringLiteral("41"));
    c.Sacado.Email = QStringLiteral("jose@exemplo.com.br");
    // The key and the e-mail share one record after this title's detail, the address in capitals
    // from position 2 and the key from 351. The other title gets no such record.
    c.ListaDadosNFe.push_back({.ChaveNFe = QString(44, QLatin1Char('7'))});
    // This command is written as 09, so positions 108 to 111 read 4109: the wallet, then the
    // command.
    c.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_EQ(l.size(), 5);
    ConferirPosicoes(l[0], {{1, 46, QStringLiteral("01REMESSA01COBRANCA       11222333000181      ")},
                            {77, 122,
                             QStringLiteral("218BS2            07032025") + QString(17, QLatin1Char('0')) +
                                 QStringLiteral("000")},
                            {287, 289, QStringLiteral("001")},
                            {390, 400, QStringLiteral("00005000001")}});
    ConferirPosicoes(
        l[1],
        {{1, 34, QStringLiteral("10000000000     211444777000161   ")},
         {35, 80,
          QStringLiteral("SEUD101").leftJustified(25) + QStringLiteral("00000001236") +
              QStringLiteral("0000000123")},
         {91, 111, QStringLiteral("2000000000000") + QStringLiteral("0250") + QStringLiteral("0101")},
         {112, 150,
          QStringLiteral("D101      31032025") + QStringLiteral("0000000250075") + Brancos(5) +
              QStringLiteral("00N")},
         {174, 194, QStringLiteral("20032025") + QStringLiteral("0000000000300")},
         {219, 274, QStringLiteral("0100012345678909") + QStringLiteral("JOSE DA SILVA").leftJustified(40)},
         {352, 400, QStringLiteral("JOSE DA SILVA").leftJustified(40) + QStringLiteral("000000002")}});
    ConferirPosicoes(l[2], {{108, 111, QStringLiteral("4109")}});
    ConferirPosicoes(
        l[3], {{1, 121, QStringLiteral("2") + QStringLiteral("JOSE@EXEMPLO.COM.BR").leftJustified(120)},
               {351, 400, QString(44, QLatin1Char('7')) + QStringLiteral("000004")}});
}

TEST(Remessa400Bs2, AvalistaSemTipoDePessoaERecusado)
{
    // A document with person type pOutras is refused, since position 17 has to state its kind.
    // Once the document is cleared the type no longer matters and the field is all zeros. Using
    // one boleto for both also shows that it can be written again after a failed remittance.
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBS2), c400, 1);
    TZEDiSacadoAvalista& av = b->ListadeBoletos[0]->Sacado.SacadoAvalista;
    av.CNPJCPF = QStringLiteral("98765432100");
    av.Pessoa = pOutras;
    EXPECT_THROW(Remessa(*b), BoletoError);
    av.CNPJCPF.clear();
    ConferirPosicoes(LinhasCrLf(Remessa(*b))[1],
                     {{17, 31, QStringLiteral("0") + QString(14, QLatin1Char('0'))}});
}

// The day's names run from 00 to 99 and never write over a file.
TEST(Remessa400Bs2, NomeDoArquivoDoDiaLimitado)
{
    QTemporaryDir pasta;
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBS2), c400, 1);
    b->DirArqRemessa = pasta.path();
    // The name has the date and a two-digit counter starting at 00; the remittance number passed
    // in is not part of it. The counter moves on when a name is already taken in the folder.
    EXPECT_EQ(QFileInfo(b->GerarRemessa(1)).fileName(), QStringLiteral("BS2_REM_07032025_00.rem"));
    EXPECT_EQ(QFileInfo(b->GerarRemessa(2)).fileName(), QStringLiteral("BS2_REM_07032025_01.rem"));
    // Takes the other 98 names, 02 to 99, with empty files. Each temporary QFile creates its file
    // on open and closes it at the end of the statement.
    for (int n = 2; n <= 99; ++n)
        QFile(pasta.filePath(QStringLiteral("BS2_REM_07032025_%1.rem").arg(n, 2, 10, QLatin1Char('0'))))
            .open(QIODevice::WriteOnly);
    EXPECT_THROW(b->GerarRemessa(3), EZEDiBoleto);
    // Still 100 files, so the refused remittance left nothing behind.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 100);
}

TEST(Retorno400Bs2, LeDetalhesSemTocarNoCedente)
{
    auto b = NovoBoleto(cobBS2);
    // Dates have eight digits in this plan, so due date and value at 146 take 21 characters:
    // 31032025 and 0000000250075, which is 2.500,75. The header names another beneficiary, and the
    // name check below shows that it is not copied.
    LerRetornoDasLinhas(*b, {Linha(400, {{1, QStringLiteral("02RETORNO")},
                                         {47, QStringLiteral("OUTRA")},
                                         {77, QStringLiteral("218")},
                                         {95, QStringLiteral("07032025")}}),
                             Linha(400, {{1, QStringLiteral("1")},
                                         {60, QStringLiteral("00000001236")},
                                         {81, QStringLiteral("10032025")},
                                         {108, QStringLiteral("0106")},
                                         {112, QStringLiteral("07032025D101")},
                                         {146, QStringLiteral("310320250000000250075")},
                                         {253, QStringLiteral("0000000250075")}}),
                             Trailer400()});
    EXPECT_EQ(b->DataArquivo, QDate(2025, 3, 7));
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("Farmácia Zefra Ltda"));
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.NumeroDocumento, QStringLiteral("D101"));
    EXPECT_EQ(t.Vencimento(), QDate(2025, 3, 31));
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    EXPECT_EQ(b->Banco.TipoOcorrenciaToDescricao(toRetornoLiquidado), QStringLiteral("06-Liquidação Normal"));
}

TEST(Remessa400Inter, DetalheRegistro3ENomeDoArquivo)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoInter), c400, 1);
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    // The rate is written as 0200 at position 80, followed by the start date 010425.
    t.PercentualMulta = Decimal(2);
    t.DataMulta = QDate(2025, 4, 1);
    // Written as an amount, 0000000000150 at position 161, with the four digits after it left at
    // zero.
    t.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("1,5"));
    t.DataMoraJuros = QDate(2025, 4, 1);
    // The payment limit is sent as a number of days after the due date, 30 at position 140, and
    // not as a date.
    t.DataLimitePagto = t.Vencimento().addDays(30);
    t.Mensagem = {QStringLiteral("linha um"), QStringLiteral("linha dois")};
    t.Sacado.Email = QStringLiteral("jose@exemplo.com.br");
    // The guarantor and the e-mail go into a type 3 record after the detail: the CPF is filled
    // with zeros to 14 digits after person type 01, and the name is set flush right in 60 columns.
    t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Maria Souza");
    t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("98765432100");
    QTemporaryDir pasta;
    b->DirArqRemessa = pasta.path();
    // The bank's own name always: a name set by the caller is dropped, and the file's number is the
    // remittance's.
    b->NomeArqRemessa = QStringLiteral("OUTRO.REM");
    // GerarRemessa returns the path it wrote, with the remittance number in the name: 7 gives
    // 0000007.
    const QString nome = b->GerarRemessa(7);
    EXPECT_EQ(QFileInfo(nome).fileName(), QStringLiteral("CI400_001_0000007.rem"));
    EXPECT_EQ(b->NomeArqRemessa, QString());
    EXPECT_EQ(b->NumeroArquivo, 7);
    QFile arquivo(nome);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList l = LinhasCrLf(arquivo.readAll());
    ASSERT_EQ(l.size(), 4);
    ConferirPosicoes(l[0], {{1, 100,
                             QStringLiteral("01REMESSA01COBRANCA") + Brancos(27) +
                                 QStringLiteral("FARMÁCIA ZEFRA LTDA           077INTER          070325")},
                            {111, 117, QStringLiteral("0000007")}});
    // Wallet 112: the bank numbers the title; zeros and digit 0 are sent and the title keeps its own.
    ConferirPosicoes(
        l[1],
        {{1, 37, QStringLiteral("1") + Brancos(19) + QStringLiteral("11200010000123456")},
         {63, 110,
          Brancos(3) + QStringLiteral("2") + QString(13, QLatin1Char('0')) + QStringLiteral("0200010425") +
              QString(11, QLatin1Char('0')) + Brancos(8) + QStringLiteral("01")},
         {111, 150,
          QStringLiteral("D101      3103250000000250075") + QStringLiteral("30") + Brancos(6) +
              QStringLiteral("01N")},
         {160, 207,
          QStringLiteral("1") + QStringLiteral("0000000000150") + QStringLiteral("0000") +
              QStringLiteral("010425") + QStringLiteral("0") + QString(13, QLatin1Char('0')) +
              QStringLiteral("0000000000")},
         {277, 394,
          QStringLiteral("RUA DAS FLORES 10 CENTRO CAMPINAS SP").leftJustified(40) +
              QStringLiteral("13010000") + QStringLiteral("LINHA UM LINHA DOIS").leftJustified(70)}});
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000000001"));
    ConferirPosicoes(l[2], {{1, 77,
                             QStringLiteral("3") + QStringLiteral("JOSE@EXEMPLO.COM.BR").leftJustified(50) +
                                 Brancos(10) + QStringLiteral("0100098765432100")},
                            {78, 137, QStringLiteral("MARIA SOUZA").rightJustified(60)},
                            {395, 400, QStringLiteral("000003")}});
    ConferirPosicoes(l[3], {{1, 7, QStringLiteral("9000002")}, {395, 400, QStringLiteral("000004")}});
    // The same remittance number would write over the file: refused.
    EXPECT_THROW(b->GerarRemessa(7), EZEDiBoleto);
}

// Every other wallet has a ten-digit number: its bar code would be one digit short and is refused;
// the width is the title's, not the bank's.
TEST(Remessa400Inter, LarguraDoNossoNumeroPorTitulo)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoInter), c400, 2);
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    TZEDiTitulo& c = *b->ListadeBoletos[1];
    // The wallet has to be set before the number, because the width of the zero fill follows from
    // it: ten digits for 110, eleven for 112.
    c.SetCarteira(QStringLiteral("110"));
    c.SetNossoNumero(QStringLiteral("7"));
    EXPECT_EQ(c.NossoNumero(), QStringLiteral("0000000007"));
    EXPECT_EQ(a.NossoNumero(), QStringLiteral("00000000001"));
    // The last of the eleven digits is printed as the check digit: 00000000001 becomes
    // 0000000000-1.
    EXPECT_EQ(b->Banco.MontarCampoNossoNumero(a), QStringLiteral("01234/112/0000000000-1"));
    EXPECT_EQ(b->Banco.MontarCodigoBarras(a).size(), 44);
    try {
        b->Banco.MontarCodigoBarras(c);
        FAIL() << "a 43-digit bar code was built";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("44 dígitos"))) << qPrintable(e.Mensagem());
    }
}

TEST(Retorno400Inter, LarguraDoNossoNumeroPelaCarteiraDaLinha)
{
    auto b = NovoBoleto(cobBancoInter);
    // The wallet at position 87 decides how many characters are taken from 71: eleven for 112, ten
    // for 110. The occurrence is at 90, and the reason of the rejected title comes as plain text
    // at 241 instead of a code.
    LerRetornoDasLinhas(*b, {Linha(400, {{1, QStringLiteral("02RETORNO")},
                                         {47, QStringLiteral("OUTRA")},
                                         {77, QStringLiteral("077")},
                                         {95, QStringLiteral("070325")}}),
                             Linha(400, {{1, QStringLiteral("1")},
                                         {38, QStringLiteral("SEUD101")},
                                         {71, QStringLiteral("00000000001")},
                                         {87, QStringLiteral("112")},
                                         {90, QStringLiteral("06070325D101")},
                                         {119, QStringLiteral("3103250000000250075")},
                                         {160, QStringLiteral("0000000250075100325")}}),
                             Linha(400, {{1, QStringLiteral("1")},
                                         {71, QStringLiteral("0000000007")},
                                         {87, QStringLiteral("110")},
                                         {90, QStringLiteral("03")},
                                         {241, QStringLiteral("CEP INVALIDO")}}),
                             Trailer400()});
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("Farmácia Zefra Ltda"));
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000000001"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    EXPECT_EQ(b->ListadeBoletos[1]->NossoNumero(), QStringLiteral("0000000007"));
    // value(0) gives an empty string for an empty list, so a missing reason fails the comparison
    // instead of indexing past the end; trimmed drops the padding of the column.
    EXPECT_EQ(b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando.value(0).trimmed(),
              QStringLiteral("CEP INVALIDO"));
}

} // namespace
