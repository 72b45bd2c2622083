/*
 * Checks the 400-column files of several banks in both directions. The outgoing tests build a
 * boleto with titles for one bank, change the fields under test, generate the file, split it into
 * lines and compare column ranges. Those ranges count from 1 and include both ends, so 275 to 314
 * is forty characters. The return tests go the other way: they lay text at given columns of
 * 400-wide lines, have the bank's reader load them and look at the resulting titles. Every test
 * builds its own boleto, so no state passes between them.
 */
#include "support/bancos_proprios.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

// ---- ABC Brasil ----------------------------------------------------------------------------------

TEST(Remessa400ABCBrasil, DetalheAvalistaMensagemENotas)
{
    // Two titles are needed: the first gets a guarantor, a message and invoices, the second none
    // of these, so the second detail shows that the writer goes back to a plain title after the
    // extra records and keeps counting lines.
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoABCBrasil), c400, 2);
    TZEDiTitulo& a = *b->ListadeBoletos[0];
    ComAvalistaPessoa(a);
    a.PercentualMulta = Decimal(2);
    // The protest date reaches the file as a count of days after the due date: five days give the
    // "05" at 392 and 393 of the first detail, just before the closing "0" of that block.
    a.SetDataProtesto(a.Vencimento().addDays(5));
    a.Mensagem = {QStringLiteral("Não receber após o vencimento"), QStringLiteral("segunda linha")};
    ComNotas(a, 4);
    TZEDiTitulo& c = *b->ListadeBoletos[1];
    // The wallet takes part in the digit of the nosso número, so changing it changes column 73.
    // For 0001 121 0000000124 the sum is 8 + 2 + 2 + 2 + 2 + 2 + 1 = 19, and 10 − 9 gives the 1
    // that ends "00000001241" below.
    c.SetCarteira(QStringLiteral("121"));
    c.MultaValorFixo = true;
    c.PercentualMulta = Decimal(2);
    // Three letters on purpose: the kind has two columns, 148 and 149, and the "N" at 150 must
    // survive, so "XYZ" has to come out as "XYN" and not push the rest of the record along.
    c.EspecieDoc = QStringLiteral("XYZ");
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    // Header, detail, guarantor, message, two invoice records, the second detail, trailer.
    ASSERT_EQ(l.size(), 8);
    // The company name keeps its accent in the header, while the payer's name in the detail and
    // the message text lose theirs. A change to the accent handling of one record must not reach
    // the other.
    ConferirPosicoes(l[0],
                     {{1, 46, QStringLiteral("01REMESSA01COBRANCA       TRANSM01            ")},
                      {47, 100, QStringLiteral("FARMÁCIA ZEFRA LTDA           246ABC BRASIL     070325")}});
    // With a guarantor, columns 2 to 17 hold the guarantor's document, "03" and 98765432100 filled
    // to fourteen, in place of the beneficiary's; the second detail, without one, has "02" and the
    // CNPJ there. The guarantor's name is aligned to the right of its thirty columns, unlike at
    // Daycoval, Alfa and Rendimento, where it starts at 352.
    ConferirPosicoes(
        l[1],
        {{1, 37, QStringLiteral("10300098765432100TRANSM01            ")},
         {38, 73, QStringLiteral("SEUD101").leftJustified(25) + QStringLiteral("00000001236")},
         {74, 110, Brancos(16) + QStringLiteral("20000000020000") + QStringLiteral("01  401")},
         {111, 160,
          QStringLiteral("D101      310325000000025007524600000") + QStringLiteral("01N0103250000")},
         {219, 264, QStringLiteral("0100012345678909") + QStringLiteral("JOSE DA SILVA").leftJustified(30)},
         {275, 351,
          QStringLiteral("RUA DAS FLORES 10").leftJustified(40) +
              QStringLiteral("CENTRO      13010000CAMPINAS       SP")},
         {352, 394, QStringLiteral("MARIA SOUZA").rightJustified(30) + Brancos(10) + QStringLiteral("050")}});
    // The guarantor's record follows its detail at once, before the message and the invoices. It
    // repeats the document found at 2 to 17 of the detail and adds the address, and its last six
    // columns show that it counts as the third line of the file.
    ConferirPosicoes(l[2], {{1, 1, QStringLiteral("5")},
                            {122, 137, QStringLiteral("0300098765432100")},
                            {138, 214,
                             QStringLiteral("AV. BRASIL 200").leftJustified(40) +
                                 QStringLiteral("JARDIM      11010100SANTOS         SP")},
                            {395, 400, QStringLiteral("000003")}});
    // Both message lines share one record, 69 columns each after the "20", so the second starts at
    // 72. They are put in capitals without accents.
    ConferirPosicoes(
        l[3],
        {{1, 71, QStringLiteral("20") + QStringLiteral("NAO RECEBER APOS O VENCIMENTO").leftJustified(69)},
         {72, 140, QStringLiteral("SEGUNDA LINHA").leftJustified(69)}});
    // An invoice block is 80 columns wide, so three of them after the "4" end at 241.
    ConferirPosicoes(l[4], {{1, 241, QStringLiteral("4") + BlocoNota(1) + BlocoNota(2) + BlocoNota(3)}});
    // The fourth invoice opens a new record, and the two places left over are not simply blank:
    // each is 15 blanks followed by 65 zeros. Filling them with blanks alone would break the
    // numeric part of the block.
    ConferirPosicoes(
        l[5],
        {{1, 241, QStringLiteral("4") + BlocoNota(4) + Brancos(15) + Zeros(65) + Brancos(15) + Zeros(65)},
         {395, 400, QStringLiteral("000006")}});
    // A fixed fine is the title's value times the figure; a kind outside the list is cut to its field.
    ConferirPosicoes(l[6], {{2, 17, QStringLiteral("0211222333000181")},
                            {63, 73, QStringLiteral("00000001241")},
                            {90, 110, QStringLiteral("10000000005002") + QStringLiteral("01  601")},
                            {148, 150, QStringLiteral("XYN")},
                            {157, 158, QStringLiteral("10")}});
}

// The invoice records are bounded: a title with more invoices than they carry is refused, named.
TEST(Remessa400ABCBrasil, NotasAlemDoLimiteSaoRecusadas)
{
    // Ninety-nine invoices at three to a record fill 33 records, which with header, detail and
    // trailer make 36 lines. This is the last count accepted, so both sides of the limit are
    // tested.
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoABCBrasil), c400, 1);
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    for (int i = 0; i < 99; ++i)
        t.ListaDadosNFe.push_back({.ChaveNFe = QString(44, QLatin1Char('1')), .NumNFe = QString::number(i)});
    EXPECT_EQ(LinhasCrLf(Remessa(*b)).size(), 3 + 33);
    t.ListaDadosNFe.push_back({.ChaveNFe = QString(44, QLatin1Char('1')), .NumNFe = QStringLiteral("100")});
    // Written as try and catch because the message matters too: it must hold the title's document
    // number, D101, so that a user with many titles can tell which one stopped the file.
    try {
        Remessa(*b);
        FAIL() << "a hundredth invoice was written";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("D101"))) << qPrintable(e.Mensagem());
    }
}

// The invoice records are written while invoices are left, three to a record (one for Daycoval),
// and a record after them still comes: FIBRA's guarantor "5", the record codes in file order.
TEST(Remessa400NotasFiscais, RegistrosDasNotasEOQueVemDepois)
{
    struct Caso
    {
        // The cases sit around the edges of a record: none, one, exactly three, four, and seven,
        // which needs a third record for its last invoice.
        TZEDiTipoCobranca tipo;
        int notas;
        bool avalista;
        const char* registros;
    };
    // The place of the guarantor's "5" differs by bank: after the invoices at FIBRA ("01459"),
    // before them at ABC Brasil ("015449"). Daycoval gives two invoices two records, where the
    // other two banks would need one.
    const Caso casos[] = {{cobBancoFibra, 0, true, "0159"},      {cobBancoFibra, 1, true, "01459"},
                          {cobBancoFibra, 3, true, "01459"},     {cobBancoFibra, 4, true, "014459"},
                          {cobBancoFibra, 7, false, "014449"},   {cobBancoFibra, 99, false, ""},
                          {cobDaycoval, 0, false, "019"},        {cobDaycoval, 2, false, "01449"},
                          {cobBancoABCBrasil, 5, true, "015449"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + std::to_string(c.notas));
        auto b = BoletoDoBancoProprio(BancoProprioDoTipo(c.tipo), c400, 1);
        TZEDiTitulo& t = *b->ListadeBoletos[0];
        for (int i = 0; i < c.notas; ++i)
            t.ListaDadosNFe.push_back(
                {.ChaveNFe = QString(44, QLatin1Char('1')), .NumNFe = QString::number(i + 1)});
        if (c.avalista) {
            t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Maria Souza");
            t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("987.654.321-00");
        }
        const QStringList l = LinhasCrLf(Remessa(*b));
        QString registros;
        // The first column tells the kind of record, so joining the first characters gives the
        // order of the whole file in one short string. No line may be empty here, since front()
        // needs a character.
        for (const QString& linha : l)
            registros += linha.front();
        // The 99-invoice case expects 33 codes "4" between the detail and the trailer, too long to
        // read in the table, so its string is built here and the table's entry is not used.
        if (c.notas == 99)
            EXPECT_EQ(registros, QStringLiteral("01") + QString(33, QLatin1Char('4')) + QStringLiteral("9"));
        else
            EXPECT_EQ(registros, QString::fromLatin1(c.registros));
    }
}

TEST(Retorno400ABCBrasil, LeDetalhesComAsTabelasDoLayout)
{
    auto b = NovoBoleto(cobBancoABCBrasil);
    // Several fields are laid down together where they touch. "425070325" at 108 is the one-column
    // code 4, the occurrence 25 at 109 and the date 070325 at 111; "3103250000000250075" at 147 is
    // the due date followed by 2500.75 in cents over thirteen columns.
    const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO")},
                                            {47, QStringLiteral("OUTRA EMPRESA")},
                                            {77, QStringLiteral("246")},
                                            {95, QStringLiteral("070325")}}),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181000123")},
                                            {38, QStringLiteral("SEUD101")},
                                            {63, QStringLiteral("0000000123")},
                                            {83, QStringLiteral("110")},
                                            {108, QStringLiteral("425070325")},
                                            {117, QStringLiteral("D101")},
                                            {147, QStringLiteral("3103250000000250075")},
                                            {174, QStringLiteral("12")},
                                            {254, QStringLiteral("0000000250075")},
                                            {386, QStringLiteral("100325")}}),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181000123")},
                                            {63, QStringLiteral("0000000124")},
                                            {108, QStringLiteral("103")},
                                            {378, QStringLiteral("090000")}}),
                                Trailer400()};
    LerRetornoDasLinhas(*b, linhas);
    // The header names "OUTRA EMPRESA", yet the beneficiary's own name stays: reading a return
    // must not overwrite the registered data with what the file says.
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("Farmácia Zefra Ltda"));
    EXPECT_EQ(b->DataArquivo, QDate(2025, 3, 7));
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000123"));
    EXPECT_EQ(t.Carteira(), QStringLiteral("110"));
    EXPECT_EQ(t.CaracTitulo, tcDescontada);
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRecebimentoInstrucaoProtestar);
    // The kind comes back as letters, not as the file's number: "12" at 174 is turned into "DS" by
    // the bank's table.
    EXPECT_EQ(t.EspecieDoc, QStringLiteral("DS"));
    EXPECT_EQ(t.Vencimento(), QDate(2025, 3, 31));
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    // The same occurrence is taken back to its code, so the table is checked both ways: 25 gives
    // the type and the type gives 25.
    EXPECT_EQ(b->Banco.TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoProtestar), QStringLiteral("25"));
    const TZEDiTitulo& r = *b->ListadeBoletos[1];
    EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // The reasons at 378 are read two columns at a time and pairs of zeros are left out, so
    // "090000" yields one reason, "09", and not three.
    EXPECT_EQ(r.MotivoRejeicaoComando, QStringList{QStringLiteral("09")});
    // Another beneficiary's code in the first detail stops the reading.
    QStringList outro = linhas;
    // Index 17 is column 18, where the company's code starts. The new text is padded to the twenty
    // characters it replaces, so the line stays 400 wide and the code is the one thing wrong with
    // it.
    outro[1].replace(17, 20, QStringLiteral("999999").leftJustified(20));
    EXPECT_THROW(LerRetornoDasLinhas(*b, outro), BoletoError);
    // The boleto still held the two titles of the first reading. The list must be empty after the
    // refusal, so that titles of an earlier file are not taken for the contents of this one.
    EXPECT_TRUE(b->ListadeBoletos.empty());
}

// ---- Daycoval ------------------------------------------------------------------------------------

TEST(Remessa400Daycoval, DetalheMensagemENotas)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobDaycoval), c400, 1);
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    t.Mensagem = {QStringLiteral("primeira"), QStringLiteral("segunda")};
    t.ValorDesconto = Decimal(5);
    t.DataDesconto = QDate(2025, 3, 25);
    ComNotas(t, 4);
    // A guarantor gets no record of its own at this bank: the name goes to 352 in the detail, and
    // the file still has eight lines with four invoices and one message record.
    ComAvalistaPessoa(t);
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    // Header, detail, message, one record per invoice (each carries its own), trailer.
    ASSERT_EQ(l.size(), 8);
    ConferirPosicoes(l[0], {{1, 100,
                             QStringLiteral("01REMESSA01COBRANCA       000123              ") +
                                 QStringLiteral("FARMÁCIA ZEFRA LTDA           707BANCO DAYCOVAL ") +
                                 QStringLiteral("070325")}});
    // The nosso número takes eight columns, 63 to 70, and the thirteen after it stay blank here;
    // the next test fills them through the layout. The discount is written as its last date,
    // 250325, and then 5.00 in cents. The payer's accent is kept.
    ConferirPosicoes(
        l[1],
        {{1, 37, QStringLiteral("10211222333000181000123              ")},
         {38, 83, QStringLiteral("SEUD101").leftJustified(25) + QStringLiteral("00000123") + Brancos(13)},
         {108, 160,
          QStringLiteral("601D101      3103250000000250075707") + QStringLiteral("0000001N0103250000")},
         {161, 192, Zeros(13) + QStringLiteral("250325") + QStringLiteral("0000000000500")},
         {219, 264, QStringLiteral("0100012345678909") + QStringLiteral("JOSÉ DA SILVA").leftJustified(30)},
         {327, 334, QStringLiteral("13010000")},
         {352, 394, QStringLiteral("MARIA SOUZA").leftJustified(30) + Brancos(10) + QStringLiteral("000")}});
    ConferirPosicoes(l[2], {{1, 140,
                             QStringLiteral("20") + QStringLiteral("PRIMEIRA").leftJustified(69) +
                                 QStringLiteral("SEGUNDA").leftJustified(69)}});
    for (int i = 1; i <= 4; ++i)
        ConferirPosicoes(l[2 + i], {{1, 394, QStringLiteral("4") + BlocoNota(i) + Brancos(313)},
                                    {395, 400, ZerosEsquerda(3 + i, 6)}});
}

// Positions 3 to 10 of the number zero-filled to ten, repeated after five zeros in the
// correspondent's block of layout 4, and the CEP's digits zero-filled on the right.
TEST(Remessa400Daycoval, NossoNumeroDoCorrespondenteECep)
{
    struct Caso
    {
        const char* nosso;
        const char* cep;
        const char* oito;
        const char* esperadoCep;
    };
    // Worked through, "123456789" is filled to "0123456789" and loses its first two digits, giving
    // "23456789", so numbers longer than eight digits lose their leading part. The CEP is handled
    // from the other end: "7060" gains zeros on the right, and a nine-digit value loses its last
    // digit.
    const Caso casos[] = {{"123", "7060", "00000123", "70600000"},
                          {"123456789", "13010-000", "23456789", "13010000"},
                          {"1234567890", "123456789", "34567890", "12345678"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nosso);
        auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobDaycoval), c400, 1);
        // Layout 4 must be set before the file is generated, as it is what makes the writer repeat
        // the number at 76 to 83.
        b->Banco.BancoClass().LayoutVersaoLote = 4;
        TZEDiTitulo& t = *b->ListadeBoletos[0];
        t.SetNossoNumero(QString::fromLatin1(c.nosso));
        t.Sacado.CEP = QString::fromLatin1(c.cep);
        const QStringList l = LinhasCrLf(Remessa(*b, 5));
        ASSERT_GE(l.size(), 3);
        ConferirPosicoes(l[1],
                         {{63, 83, QLatin1String(c.oito) + QStringLiteral("00000") + QLatin1String(c.oito)},
                          {327, 334, QString::fromLatin1(c.esperadoCep)}});
    }
}

TEST(Remessa400Daycoval, NomeDoArquivoSemSobrescreverELimitado)
{
    QTemporaryDir pasta;
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobDaycoval), c400, 1);
    b->DirArqRemessa = pasta.path();
    // Opening for writing is enough to create an empty file; the temporary QFile closes at the end
    // of the statement. With the name ending in 1 taken, the generator must move on to 2 instead
    // of overwriting it.
    QFile(pasta.filePath(QStringLiteral("2HQ07031.txt"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(QFileInfo(b->GerarRemessa(1)).fileName(), QStringLiteral("2HQ07032.txt"));
    // Number 2 was written by the call above, so the loop starts at 3 and completes the range 1 to
    // 999. The next request finds no free name and has to throw; it may neither reuse a file nor
    // go on to a four-digit number.
    for (int n = 3; n <= 999; ++n)
        QFile(pasta.filePath(QStringLiteral("2HQ0703%1.txt").arg(n))).open(QIODevice::WriteOnly);
    EXPECT_THROW(b->GerarRemessa(2), EZEDiBoleto);
}

TEST(Retorno400Daycoval, LeDetalhesEConfereOCodigoDaEmpresa)
{
    auto b = NovoBoleto(cobDaycoval);
    const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO")},
                                            {27, QStringLiteral("000123")},
                                            {77, QStringLiteral("707")},
                                            {95, QStringLiteral("070325")},
                                            {109, QStringLiteral("00042")}}),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181")},
                                            {38, QStringLiteral("SEUD101")},
                                            {63, QStringLiteral("00000123")},
                                            {83, QStringLiteral("112")},
                                            {108, QStringLiteral("106070325")},
                                            {117, QStringLiteral("D101")},
                                            {147, QStringLiteral("3103250000000250075")},
                                            {166, QStringLiteral("3411234")},
                                            {254, QStringLiteral("0000000250075")}}),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {63, QStringLiteral("00000124")},
                                            {109, QStringLiteral("03")},
                                            {378, QStringLiteral("AA42    ")}}),
                                Trailer400()};
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->NumeroArquivo, 42);
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    // Compared by its digits as a number, so the check does not depend on how many zeros the title
    // keeps on the left.
    EXPECT_EQ(SomenteDigitos(t.NossoNumero()).toInt(), 123);
    EXPECT_EQ(t.Carteira(), QStringLiteral("112"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // The settling bank is the first three digits of "3411234" at 166.
    EXPECT_EQ(t.Liquidacao.Banco, 341);
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
    EXPECT_EQ(b->Banco.TipoOcorrenciaToDescricao(toRetornoLiquidado), QStringLiteral("06 Liquidação Normal"));
    // "AA42" is split into two-column reasons, which may be letters as well as digits, and the
    // blanks after them add no entry. The extra parentheses keep the commas inside the braces from
    // being read as more macro arguments.
    EXPECT_EQ(
        b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando,
        (QStringList{QStringLiteral("AA-Serviço de Cobrança inválido"),
                     QStringLiteral("42-Título já existente em nossos registros. Nosso número não aceito")}));
    // The same lines were accepted a moment ago, so the refusal can only come from comparing the
    // company code in the file with the one registered here.
    b->Cedente.CodigoCedente = QStringLiteral("999");
    EXPECT_THROW(LerRetornoDasLinhas(*b, linhas), BoletoError);
}

// ---- Alfa ----------------------------------------------------------------------------------------

TEST(Remessa400Alfa, DetalheEMensagem)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoAlfa), c400, 1);
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    t.Mensagem = {QStringLiteral("fica na primeira"), QStringLiteral("vai à segunda"),
                  QStringLiteral("terceira")};
    ComAvalistaPessoa(t);
    // Amounts are parsed from text with a decimal comma, which avoids binary fractions, and the
    // star takes the value out of the parse result. Five different amounts are used so that two
    // fields written in each other's place would show.
    t.ValorDescontoAntDia = *Decimal::deTexto(QStringLiteral("1,25"));
    t.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("0,83"));
    t.ValorDesconto = *Decimal::deTexto(QStringLiteral("10,50"));
    t.DataDesconto = t.Vencimento().addDays(-10);
    t.ValorIOF = *Decimal::deTexto(QStringLiteral("0,38"));
    t.ValorAbatimento = *Decimal::deTexto(QStringLiteral("2,01"));
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_EQ(l.size(), 4);
    // Columns 161 to 218 hold the daily interest 0.83, the discount's date, the discount 10.50,
    // the IOF 0.38 and the rebate 2.01, in that order and in cents. The date is ten days before 31
    // March, hence 210325. The discount per day of advance, 1.25, stands apart at 83.
    ConferirPosicoes(
        l[1],
        {{1, 37, QStringLiteral("1") + Brancos(19) + QStringLiteral("00110012300123456")},
         {38, 82,
          QStringLiteral("SEUD101").leftJustified(25) + QStringLiteral("02500000") +
              QStringLiteral("00000000123") + QStringLiteral("6")},
         {83, 110,
          QStringLiteral("0000000125") + QStringLiteral("2 77") + Brancos(12) + QStringLiteral("01")},
         {111, 156, QStringLiteral("D101      3103250000000250075") + Zeros(8) + QStringLiteral("01N010325")},
         {161, 218,
          QStringLiteral("0000000000083") + QStringLiteral("210325") + QStringLiteral("0000000001050") +
              QStringLiteral("0000000000038") + QStringLiteral("0000000000201")},
         {219, 234, QStringLiteral("0100012345678909")},
         {327, 351, QStringLiteral("13010000") + QStringLiteral("000098765432100  ")},
         {352, 394, QStringLiteral("MARIA SOUZA").leftJustified(43)}});
    // The message record starts at the second line, in capitals like the detail.
    ConferirPosicoes(l[2], {{1, 161,
                             QStringLiteral("2") + QStringLiteral("VAI A SEGUNDA").leftJustified(80) +
                                 QStringLiteral("TERCEIRA").leftJustified(80)},
                            {367, 400,
                             QStringLiteral("011") + QStringLiteral("00123") + QStringLiteral("0012345") +
                                 QStringLiteral("6") + QStringLiteral("00000000123") + QStringLiteral("6") +
                                 QStringLiteral("000003")}});
}

TEST(Remessa400Alfa, BancoEmiteEscreveZerosSemMexerNoTitulo)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoAlfa), c400, 1);
    // When the bank issues the slip, it also numbers it: the eleven columns of the number and its
    // digit go out as zeros. The title itself must keep its number, so the writer may blank the
    // field in the record but not in the object.
    b->Cedente.ResponEmissao = tbBancoEmite;
    ConferirPosicoes(LinhasCrLf(Remessa(*b))[1], {{71, 82, Zeros(12)}});
    EXPECT_EQ(b->ListadeBoletos[0]->NossoNumero(), QStringLiteral("00000000123"));
}

// ---- Rendimento ----------------------------------------------------------------------------------

TEST(Remessa400Rendimento, DetalheEMensagem)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoRendimento), c400, 1);
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    t.MultaValorFixo = true;
    // The figure is chosen to give a round share: 50.015 over the title's 2500.75 is 0.02, or 2
    // per cent, written with four decimals as "0000000020000" after the "2" at 90.
    t.PercentualMulta = *Decimal::deTexto(QStringLiteral("50,015"));
    t.SetDataProtesto(t.Vencimento().addDays(7));
    // The message record starts with the second line here too; the first does not appear in it. As
    // there are just two, one 80-column field is filled.
    t.Mensagem = {QStringLiteral("não vai"), QStringLiteral("segunda")};
    ComAvalistaPessoa(t);
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_EQ(l.size(), 4);
    ConferirPosicoes(l[0], {{1, 100,
                             QStringLiteral("01REMESSA01COBRANCA       00000000000123      ") +
                                 QStringLiteral("FARMÁCIA ZEFRA LTDA           633RENDIMENTO     070325")}});
    // A fixed fine is written as its share of the title's value, four decimals.
    ConferirPosicoes(
        l[1],
        {{1, 31, QStringLiteral("10111222333000181") + QStringLiteral("00000000000123")},
         {63, 110, Zeros(11) + Brancos(16) + QStringLiteral("20000000020000") + QStringLiteral("01  101")},
         {111, 160,
          QStringLiteral("D101      310325000000025007563300000") + QStringLiteral("01N0103250000")},
         {219, 274, QStringLiteral("0100012345678909") + QStringLiteral("JOSÉ DA SILVA").leftJustified(40)},
         {327, 334, QStringLiteral("13010000")},
         {352, 400,
          QStringLiteral("MARIA SOUZA").leftJustified(30) + Brancos(10) + QStringLiteral("070000002")}});
    ConferirPosicoes(l[2], {{1, 82, QStringLiteral("20") + QStringLiteral("SEGUNDA").leftJustified(80)},
                            {395, 400, QStringLiteral("000003")}});
}

// Only simple and linked titles have a characteristic code; the others are refused.
TEST(Remessa400Rendimento, CaracteristicaSemCodigoERecusada)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoRendimento), c400, 1);
    // The code at 108 goes from the "1" of the test above to "2" for a linked title. The same
    // boleto is then given a kind without a code, which must stop the file instead of leaving the
    // column blank or wrong.
    b->ListadeBoletos[0]->CaracTitulo = tcVinculada;
    ConferirPosicoes(LinhasCrLf(Remessa(*b))[1], {{108, 108, QStringLiteral("2")}});
    b->ListadeBoletos[0]->CaracTitulo = tcCaucionada;
    EXPECT_THROW(Remessa(*b), BoletoError);
}

TEST(Retorno400Rendimento, LeDetalhesComMotivoDeOitoPosicoes)
{
    auto b = NovoBoleto(cobBancoRendimento);
    const QStringList linhas = {
        Linha(400, {{1, QStringLiteral("02RETORNO")},
                    {27, QStringLiteral("00000000000123")},
                    {77, QStringLiteral("633")},
                    {95, QStringLiteral("070325")},
                    {109, QStringLiteral("00042")}}),
        Linha(400, {{1, QStringLiteral("102")},
                    {4, QStringLiteral("11222333000181")},
                    {38, QStringLiteral("SEUD101")},
                    {109, QStringLiteral("06070325")},
                    {117, QStringLiteral("D101")},
                    {147, QStringLiteral("3103250000000250075")},
                    {254, QStringLiteral("0000000250075")}}),
        Linha(400,
              {{1, QStringLiteral("102")}, {109, QStringLiteral("03")}, {378, QStringLiteral("00000003")}}),
        Trailer400()};
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->NumeroArquivo, 42);
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.NumeroDocumento, QStringLiteral("D101"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
    // Unlike at ABC Brasil and Daycoval, the reason is one code of eight columns. Cutting it in
    // pairs would drop the zeros and leave "03", so it must come back whole, with a single
    // description.
    EXPECT_EQ(b->ListadeBoletos[1]->MotivoRejeicaoComando, QStringList{QStringLiteral("00000003")});
    EXPECT_EQ(b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando.size(), 1);
}

// The nosso número's digit of the banks that sum it over its parts, by hand from each rule: Original
// and ABC módulo 10 over branch 0001, wallet and the number in ten (weights 2, 1 from the right);
// Alfa módulo 11 over the wallet's code ("00" for 11) and the number in eleven (weights 2 to 7).
// Weights set on the bank take the general calculation and give their own digit.
TEST(BancosProprios400, DigitoDoNossoNumeroPelosPesosDoBanco)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        const char* carteira;
        // Zero means that the weight is not set on the bank and its own rule applies. The first
        // two bound the range of weights and the third is the weight at which the sum starts on
        // the right.
        int inicial, final_, atual;
        const char* digito;
        int posicao; // of the digit in the detail
    };
    const Caso casos[] = {
        // 0001 109 0000000123: 3·2 + 2·1 + 1·2 + 9·2 (1+8) + 1·2 + 1·1 = 22, 10 − 2.
        {cobBancoOriginal, "109", 0, 0, 0, "8", 73},
        // The same starting at weight 1: 3 + 4 + 1 + 9 + 1 + 2 = 20, remainder 0.
        {cobBancoOriginal, "109", 0, 0, 1, "0", 73},
        // Weights 2 and 3: 6 + 6 + 2 + 18 (1+8) + 2 + 3 = 28, 10 − 8.
        {cobBancoOriginal, "109", 0, 3, 0, "2", 73},
        // Starting at weight 2 is the rule's own start.
        {cobBancoOriginal, "109", 2, 1, 2, "8", 73},
        // 0001 110 0000000123: 6 + 2 + 2 + 1 + 2 + 1 = 14, 10 − 4; from weight 1: 3 + 4 + 1 + 2 + 1 + 2 = 13.
        {cobBancoABCBrasil, "110", 0, 0, 0, "6", 73},
        {cobBancoABCBrasil, "110", 0, 0, 1, "7", 73},
        // 00 00000000123: 3·2 + 2·3 + 1·4 = 16, 11 − 5.
        {cobBancoAlfa, "11", 0, 0, 0, "6", 82},
        // 09 00000000123: 6 + 6 + 4 + 9·7 = 79, 11 − 2.
        {cobBancoAlfa, "09", 0, 0, 0, "9", 82},
        // Weights 3 to 7: 3·3 + 2·4 + 1·5 + 9·4 = 58, 11 − 3.
        {cobBancoAlfa, "09", 3, 0, 0, "8", 82},
        // Starting at weight 3: 3·3 + 2·4 + 1·5 = 22, remainder 0.
        {cobBancoAlfa, "11", 0, 0, 3, "0", 82},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.carteira << " " << c.inicial << c.final_ << c.atual);
        auto b = BoletoDoBancoProprio(BancoProprioDoTipo(c.tipo), c400, 1);
        TZEDiTitulo& t = *b->ListadeBoletos[0];
        t.SetCarteira(QString::fromLatin1(c.carteira));
        // The weights belong to the bank object, not to the title, and are set through this
        // reference before the digit is calculated. The file is generated afterwards with the same
        // weights, so the method and the written column are checked against one value.
        TZEDiBancoClass& banco = b->Banco.BancoClass();
        banco.MultiplicadorInicialDV = c.inicial;
        banco.MultiplicadorFinalDV = c.final_;
        banco.MultiplicadorAtualDV = c.atual;
        EXPECT_EQ(banco.CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
        ConferirPosicoes(LinhasCrLf(Remessa(*b))[1], {{c.posicao, c.posicao, QString::fromLatin1(c.digito)}});
    }
}

// Name, street, district and town lose their accents; the number and the complement go as they are.
TEST(BancosProprios400, SacadoSemAcentosNoDetalhe)
{
    for (TZEDiTipoCobranca tipo : {cobBancoABCBrasil, cobBancoOriginal, cobBancoIndustrialBrasil}) {
        SCOPED_TRACE(tipo);
        auto b = BoletoDoBancoProprio(BancoProprioDoTipo(tipo), c400, 1);
        TZEDiSacado& s = b->ListadeBoletos[0]->Sacado;
        s.NomeSacado = QStringLiteral("José Conceição");
        s.Logradouro = QStringLiteral("Rua São João");
        // The ordinal sign would change if the accent removal ran over the joined address. It must
        // still be there in "RUA SAO JOAO 12º AP 3", so street and number have to be treated
        // separately before they are joined.
        s.Numero = QStringLiteral("12º");
        s.Complemento = QStringLiteral("ap 3");
        s.Bairro = QStringLiteral("Jardim América");
        s.Cidade = QStringLiteral("São Paulo");
        // The district has twelve columns, 315 to 326, so "JARDIM AMERICA" ends at "AMERI"; the
        // town is padded to fifteen, which puts the state at 350.
        ConferirPosicoes(LinhasCrLf(Remessa(*b))[1],
                         {{235, 274, QStringLiteral("JOSE CONCEICAO").leftJustified(40)},
                          {275, 326, QStringLiteral("RUA SAO JOAO 12º AP 3").leftJustified(40) +
                                         QStringLiteral("JARDIM AMERI")},
                          {335, 351, QStringLiteral("SAO PAULO").leftJustified(15) + QStringLiteral("SP")}});
    }
}

// 18-37 (and 27-46 of the header): "090", the branch in four, its digit in one and the operation in
// seven, zeros on the left.
TEST(Remessa400Original, CodigoDaEmpresaComZerosAEsquerda)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoOriginal), c400, 1);
    // A short operation number shows the filling: "123" becomes "0000123". The code then has
    // fifteen characters, and five blanks complete the twenty columns used in both header and
    // detail.
    b->Cedente.Operacao = QStringLiteral("123");
    const QString codigo = QStringLiteral("090") + QStringLiteral("0001") + QStringLiteral("5") +
                           QStringLiteral("0000123") + Brancos(5);
    const QStringList l = LinhasCrLf(Remessa(*b));
    ConferirPosicoes(l[0], {{27, 46, codigo}});
    ConferirPosicoes(l[1], {{18, 37, codigo}});
}

// ---- Uniprime ------------------------------------------------------------------------------------

// The instructions at 157-160: "06" and the protest days, "9999" for command 31, else both
// instruction codes trimmed in two with zeros on the left; the address joins street, number,
// district, town and state with one blank each; the nosso número and its digit at 71-82.
TEST(Remessa400Uniprime, InstrucoesEnderecoENossoNumero)
{
    struct Caso
    {
        const char* nome;
        // Runs on the finished fixture just before the file is generated, so a case states only
        // what differs from the plain title.
        std::function<void(TZEDiBoleto&, TZEDiTitulo&)> preparar;
        QString instrucoes;
        QString endereco;
        QString nossoNumero;
    };
    const QString endereco = QStringLiteral("RUA DAS FLORES 10 CENTRO CAMPINAS SP");
    // The "P" comes from the módulo 11 rule: for 09 00000000002 the sum is 2·2 + 9·7 = 67, the
    // remainder 1, and 11 − 1 = 10 does not fit in one column, so a letter stands for it.
    const Caso casos[] = {
        {"sem instruções", [](TZEDiBoleto&, TZEDiTitulo&) {}, QStringLiteral("0000"), endereco,
         QStringLiteral("00000000002P")},
        {"instruções aparadas e cortadas",
         [](TZEDiBoleto&, TZEDiTitulo& t) {
             // Trimming comes before filling: " 5 " becomes "05", while "123" is cut to "12",
             // which gives "0512".
             t.Instrucao1 = QStringLiteral(" 5 ");
             t.Instrucao2 = QStringLiteral("123");
         },
         QStringLiteral("0512"), endereco, QStringLiteral("00000000002P")},
        {"protesto cinco dias após o vencimento",
         [](TZEDiBoleto&, TZEDiTitulo& t) { t.SetDataProtesto(t.Vencimento().addDays(5)); },
         QStringLiteral("0605"), endereco, QStringLiteral("00000000002P")},
        {"comando 31",
         [](TZEDiBoleto&, TZEDiTitulo& t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarOutrosDados; },
         QStringLiteral("9999"), endereco, QStringLiteral("00000000002P")},
        {"sem número no endereço", [](TZEDiBoleto&, TZEDiTitulo& t) { t.Sacado.Numero = QString(); },
         QStringLiteral("0000"), QStringLiteral("RUA DAS FLORES  CENTRO CAMPINAS SP"),
         QStringLiteral("00000000002P")},
        // 09 00000000003, weights 2 to 7 from the right: 3·2 + 9·7 = 69, remainder 3, 11 − 3.
        {"outro número", [](TZEDiBoleto&, TZEDiTitulo& t) { t.SetNossoNumero(QStringLiteral("3")); },
         QStringLiteral("0000"), endereco, QStringLiteral("000000000038")},
        {"o banco numera",
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             // The bank numbers the title when it issues the slip, so number and digit are twelve
             // zeros; a digit worked out for the number zero would be wrong here.
             b.Cedente.ResponEmissao = tbBancoEmite;
             t.SetNossoNumero(QStringLiteral("0"));
         },
         QStringLiteral("0000"), endereco, Zeros(12)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobUniprime), c400, 1);
        TZEDiTitulo& t = *b->ListadeBoletos[0];
        c.preparar(*b, t);
        ConferirPosicoes(LinhasCrLf(Remessa(*b))[1], {{71, 82, c.nossoNumero},
                                                      {157, 160, c.instrucoes},
                                                      {275, 314, c.endereco.leftJustified(40)}});
    }
}

// The payer's street, number and complement at 275-314 of the detail, one blank between each
// (two when the complement is empty: the blank before it stays), cut at the field's width.
TEST(BancosProprios400, EnderecoDoSacadoComComplemento)
{
    struct Caso
    {
        const char* complemento;
        const char* esperado;
    };
    // The last case fills the field exactly: the street and number with their blanks take 18
    // columns and "BLOCO B, APARTAMENTO 1" the other 22, so "234" is lost. With no complement the
    // extra blank cannot be told from the padding.
    const Caso casos[] = {
        {"Sala 2", "RUA DAS FLORES 10 SALA 2"},
        {"", "RUA DAS FLORES 10"},
        {"Bloco B, apartamento 1234", "RUA DAS FLORES 10 BLOCO B, APARTAMENTO 1"},
    };
    for (TZEDiTipoCobranca tipo :
         {cobBancoAlfa, cobBancoC6, cobDaycoval, cobBancoFibra, cobBancoRendimento}) {
        for (const Caso& c : casos) {
            auto b = BoletoDoBancoProprio(BancoProprioDoTipo(tipo), c400, 1);
            b->ListadeBoletos[0]->Sacado.Complemento = QString::fromUtf8(c.complemento);
            const QStringList l = LinhasCrLf(Remessa(*b, 1));
            // The detail is read by index next, so a file too short must end the test here instead
            // of reaching past the list.
            ASSERT_GE(l.size(), 3) << tipo;
            // mid() counts from 0, so 274 is column 275.
            EXPECT_EQ(l[1].mid(274, 40), QString::fromLatin1(c.esperado).leftJustified(40))
                << tipo << " " << c.complemento;
        }
    }
}

} // namespace
