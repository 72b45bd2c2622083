/*
 * Checks the remittance files of the cooperative and regional banks in CNAB 400 and CNAB 240. A
 * typical test builds a slip with its titles, writes the whole file, splits it into records and
 * compares fields by position. Records sit in the list in file order, so the expected row numbers
 * also fix how many segments each title produces. Several tests write again from the same slip,
 * which shows that counters and totals restart and which codes stay stored in the titles. Refusals
 * are read from the BoletoError message, and where a file would go to disk its folder must stay
 * empty. The last part runs all the banks from one table of profiles.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// The remittances of the cooperative and regional banks, field by field against the layouts'
// tables: every case writes a whole file through the component and reads its lines back.
namespace {

using namespace boleto;

// Writes the complete file again on each call, so changes made to the slip between two calls
// appear in the second list. Rows count from 0, the file header being row 0, while the positions
// given to ConferirCampos count from 1 and include both ends, as the sequence at 395-400 shows.
QStringList linhas(TZEDiBoleto& b, int numero = 1)
{
    return LinhasCrLf(Remessa(b, numero));
}

// The message a refused remittance gives; empty when it was written.
QString recusa(TZEDiBoleto& b)
{
    // Only a BoletoError counts as a refusal; another exception would leave this function and fail
    // the test. Since a written file gives an empty message, a test that looks for a text in the
    // result also fails when nothing was refused.
    try {
        Remessa(b);
    } catch (const BoletoError& e) {
        return e.Mensagem();
    }
    return {};
}

// ---- UNICRED (banks 091, 136 and UNICRED SC) ---------------------------------------------

TEST(CooperativasRemessa, Unicred091Cnab400)
{
    // Header, one detail and trailer: three records. The fields at 8-20 and 25-37 both carry
    // account 12345 with its digit 6, first alone in thirteen places and then as 00123456 behind
    // the branch 00123.
    auto b = NovoBoleto(cobUnicredRS, c400);
    // This is what empties the number at 68-82: title 123 is written there as zeros because the
    // bank will number it.
    b->Cedente.ResponEmissao = tbBancoEmite;
    TZEDiTitulo& t =
        NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("123"), QStringLiteral("DOC-1"));
    t.SetCarteira(QStringLiteral("21"));
    // A discount per day of 50 cents, which goes to 83-92. The ordinary discount date and value
    // stay unset, so their fields must be zeros.
    t.ValorDescontoAntDia = Decimal::deCentavos(50);
    const QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 3);
    ConferirCampos(l, {{0, 77, 94, QStringLiteral("091UNICRED")},
                       {0, 108, 110, QStringLiteral("113")},
                       {1, 1, 1, QStringLiteral("1")},
                       {1, 2, 7, QStringLiteral("001234")},
                       {1, 8, 20, QStringLiteral("0000000123456")},
                       {1, 22, 24, QStringLiteral("021")},
                       {1, 25, 37, QStringLiteral("0012300123456")},
                       {1, 63, 67, QStringLiteral("09100")},
                       // The bank numbers the titles: fifteen zeros.
                       {1, 68, 82, QStringLiteral("000000000000000")},
                       {1, 83, 92, QStringLiteral("0000000050")},
                       {1, 109, 110, QStringLiteral("01")},
                       {1, 111, 120, QStringLiteral("DOC-1")},
                       {1, 121, 126, QStringLiteral("310325")},
                       {1, 161, 173, QStringLiteral("0000000000000")},
                       // No discount date.
                       {1, 174, 179, QStringLiteral("000000")},
                       {1, 193, 203, QStringLiteral("00000000000")},
                       {1, 219, 220, QStringLiteral("01")},
                       {1, 327, 334, QStringLiteral("13010000")},
                       {1, 395, 400, QStringLiteral("000002")},
                       {2, 395, 400, QStringLiteral("000003")}});
}

// Follows the optional segment R through three titles. The first two have a fine and take P, Q and
// R, the third takes P and Q, which with two headers and two trailers makes 12 records. The batch
// trailer counts 10, leaving out the file's own header and trailer.
TEST(CooperativasRemessa, Unicred091Cnab240)
{
    auto b = NovoBoleto(cobUnicredRS, c240);
    // A fine of 2 % on 150,00 as a value (code 1) and as a percentage (code 2); a title without
    // a fine has segments P and Q only.
    TZEDiTitulo& t1 = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("1"));
    // Fine code 1 carries an amount: 2 % of 150,00 is 3,00, written as 300. With the percentage
    // code, the second title's field carries 2,00 itself, written as 200.
    t1.PercentualMulta = Decimal(2);
    t1.CodigoMulta = cmValorFixo;
    TZEDiTitulo& t2 = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("2"));
    t2.PercentualMulta = Decimal(2);
    t2.CodigoMulta = cmPercentual;
    // The title without a fine comes last, so its P must follow six earlier segments and be
    // numbered 7, at row 8.
    NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("3"));
    // A protest date with five days of a kind that does not protest: code 3 and days 00.
    t2.SetDataProtesto(QDate(2025, 4, 5));
    t2.DiasDeProtesto = 0;
    const QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 12);
    ConferirCampos(l, {{2, 14, 14, QStringLiteral("P")},
                       {2, 9, 13, QStringLiteral("00001")},
                       {2, 38, 48, QStringLiteral("00000000013")},
                       {2, 127, 141, QStringLiteral("000000000000000")},
                       {2, 143, 150, QStringLiteral("00000000")},
                       {2, 221, 223, QStringLiteral("300")},
                       {3, 14, 14, QStringLiteral("Q")},
                       {3, 154, 154, QStringLiteral("0")},
                       {4, 14, 14, QStringLiteral("R")},
                       {4, 66, 66, QStringLiteral("1")},
                       {4, 75, 89, QStringLiteral("000000000000300")},
                       {7, 14, 14, QStringLiteral("R")},
                       {7, 66, 66, QStringLiteral("2")},
                       {7, 75, 89, QStringLiteral("000000000000200")},
                       {8, 14, 14, QStringLiteral("P")},
                       // Segments are numbered as they are written.
                       {8, 9, 13, QStringLiteral("00007")},
                       {9, 9, 13, QStringLiteral("00008")},
                       {10, 18, 23, QStringLiteral("000010")}});
}

// The fine as a value is the percentage of the title's value rounded once at the cent: the
// percentage divided by 100 first lost its last places (0,00501 % of 100,00 wrote 0,00).
TEST(CooperativasRemessa, Unicred091MultaEmValorArredondadaUmaVez)
{
    auto b = NovoBoleto(cobUnicredRS, c240);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("1"));
    // 0,00501 % of 100,00 is 0,00501, which rounds up to one cent. Any rounding before the final
    // one can push it below half a cent and write zeros.
    t.PercentualMulta = *Decimal::deTexto(QStringLiteral("0,00501"));
    t.CodigoMulta = cmValorFixo;
    const QStringList l = linhas(*b);
    ConferirCampos(l, {{4, 14, 14, QStringLiteral("R")}, {4, 75, 89, QStringLiteral("000000000000001")}});
}

// Runs the fine through its three outcomes, a value (1), a percentage (2) and none (3), with the
// discount date beside it. A date before 2000 is written as zeros and 01/01/2000 as 010100. A
// second part then checks command 04 and the older name of the bank.
TEST(CooperativasRemessa, Unicred136Cnab400)
{
    struct Caso
    {
        const char* nome;
        qint64 centavos;
        const char* multa;
        // Wins over the fine code: the title is set to cmPercentual below, and with this flag the
        // file still carries code 1 and an amount. 2,5 % of 33,33 is 0,83325, written as 83.
        bool valorFixo;
        QDate desconto;
        const char* dataDesconto;
        const char* codigoMulta;
        const char* valorMulta;
    };
    const Caso casos[] = {
        {"2 % de 150,00 em valor", 15000, "2", true, QDate(), "000000", "1", "0000000300"},
        {"2,5 % de 33,33 arredonda para 0,83", 3333, "2,5", true, QDate(1999, 12, 31), "000000", "1",
         "0000000083"},
        {"percentual", 15000, "2", false, QDate(2000, 1, 1), "010100", "2", "0000000200"},
        {"sem multa", 15000, "0", false, QDate(), "000000", "3", "0000000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(cobUnicredES, c400);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), c.centavos, QStringLiteral("123"));
        // The text uses the decimal comma. The result is dereferenced at once, so the table must
        // hold texts that are valid numbers.
        t.PercentualMulta = *Decimal::deTexto(QString::fromLatin1(c.multa));
        t.CodigoMulta = cmPercentual;
        t.MultaValorFixo = c.valorFixo;
        t.DataDesconto = c.desconto;
        // With no interest the code is 5 whatever the interest kind.
        t.CodigoMoraJuros = cjTaxaMensal;
        // An abatement of 10,00 is present in every case of the table, yet 206-218 must be zeros
        // because the command is a registration. The title after the loop has the same abatement
        // with command 04 and writes 1000.
        t.ValorAbatimento = Decimal(10);
        const QStringList l = linhas(*b);
        ASSERT_EQ(l.size(), 3);
        ConferirCampos(l, {{0, 77, 94, QStringLiteral("136UNICRED DO BRAS")},
                           {0, 108, 110, QStringLiteral("000")},
                           {1, 25, 37, QStringLiteral("0000000000000")},
                           {1, 38, 62, QStringLiteral("SEU1001")},
                           {1, 63, 67, QStringLiteral("13600")},
                           {1, 94, 94, QString::fromLatin1(c.codigoMulta)},
                           {1, 95, 104, QString::fromLatin1(c.valorMulta)},
                           {1, 105, 107, QStringLiteral("5NN")},
                           {1, 111, 120, QStringLiteral("SEU1001")},
                           {1, 158, 160, QStringLiteral("300")},
                           {1, 174, 179, QString::fromLatin1(c.dataDesconto)},
                           {1, 193, 203, QStringLiteral("00000001236")},
                           // The abatement goes only with command 04.
                           {1, 206, 218, QStringLiteral("0000000000000")}});
        // A fixed fine stays recorded in the title.
        if (c.valorFixo) {
            // Writing the file changes the title: the code moves from cmPercentual to cmValorFixo.
            // A second remittance from the same title therefore starts from the value already
            // stored.
            EXPECT_EQ(t.CodigoMulta, cmValorFixo);
        }
    }
    auto b = NovoBoleto(cobUnicredES, c400);
    // Version 944 changes the name in the header record to UNICRED, while the bank object's own
    // name, checked at the end, stays UNICRED DO BRASIL.
    b->Banco.SetLayoutVersaoLote(944);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
    t.OcorrenciaOriginal.Tipo = toRemessaConcederAbatimento;
    t.ValorAbatimento = Decimal(10);
    t.EspecieDoc = QStringLiteral("CC");
    t.CaracTitulo = tcCaucionada;
    const QStringList l = linhas(*b);
    ConferirCampos(l, {{0, 80, 94, QStringLiteral("UNICRED")},
                       {1, 107, 107, QStringLiteral("N")},
                       {1, 109, 110, QStringLiteral("04")},
                       {1, 206, 218, QStringLiteral("0000000001000")}});
    EXPECT_EQ(b->Banco.Nome(), QStringLiteral("UNICRED DO BRASIL"));
}

// Protest or negativation at 158-160 with its days; days that do not fit in two refuse the title
// before any record, naming it.
TEST(CooperativasRemessa, Unicred136Cnab400Protesto)
{
    struct Caso
    {
        TZEDiCodigoNegativacao codigo;
        int dias;
        const char* esperado;
    };
    const Caso casos[] = {{cnProtestarCorrido, 5, "105"},
                          {cnNegativar, 30, "430"},
                          {cnNaoNegativar, 99, "699"},
                          {cnNegativarDiasUteis, 15, "515"}};
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobUnicredES, c400);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("123"));
        // The date alone is ten days past the due date, but the expected fields show 05, 30, 99
        // and 15. The days assigned after it are what is written, so the two assignments must keep
        // this order.
        t.SetDataProtesto(QDate(2025, 4, 10));
        t.DiasDeProtesto = c.dias;
        t.CodigoNegativacao = c.codigo;
        ConferirCampos(linhas(*b), {{1, 158, 160, QString::fromLatin1(c.esperado)}});
    }
    auto b = NovoBoleto(cobUnicredES, c400);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("123"));
    t.SetDataProtesto(QDate(2025, 4, 10));
    // Three digits for a field of two. The whole message is compared, so the bank, the title's
    // document number 1001 and the value are all part of what must stay stable.
    t.DiasDeProtesto = 123;
    EXPECT_EQ(recusa(*b), QStringLiteral("Banco 136 - UNICRED DO BRASIL, Título 1001: o valor \"123\" não cabe em 2 "
                                         "posições"));
}

// One slip is written several times with small changes, so every later file also depends on what
// the earlier writes left in the title. The first file has P, Q and R between the headers and
// trailers: seven records.
TEST(CooperativasRemessa, Unicred136Cnab240)
{
    auto b = NovoBoleto(cobUnicredES, c240);
    b->Cedente.CodigoCedente.clear();
    // The state of the beneficiary changes how the document is written. In SC, 240601873219 keeps
    // its first ten characters and is set against the right edge of fifteen places; in ES the same
    // text is written whole from the left.
    b->Cedente.UF = QStringLiteral("SC");
    TZEDiTitulo& t =
        NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("123"), QStringLiteral("240601873219"));
    t.ValorMoraJuros = Decimal(1);
    // An interest value is set together with the exempt code, and the code decides: 118 has 5 and
    // 127-141 stay zeros.
    t.CodigoMoraJuros = cjIsento;
    t.CaracTitulo = tcCaucionada;
    t.PercentualMulta = Decimal(2);
    t.CodigoMulta = cmValorFixo;
    t.CodigoNegativacao = cnProtestarCorrido;
    // Becomes 107 at 221-223, the protest code 1 followed by the days in two places.
    t.DiasDeProtesto = 7;
    QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 7);
    ConferirCampos(l, {{0, 1, 8, QStringLiteral("13600000")},
                       {0, 59, 72, QStringLiteral("00000000000000")},
                       {0, 103, 132, QStringLiteral("UNICRED DO BRASIL")},
                       {0, 164, 174, QStringLiteral("08500000000")},
                       {0, 175, 191, QStringLiteral("REMESSA-PRODUCAO ")},
                       {1, 14, 16, QStringLiteral("044")},
                       {1, 60, 73, QStringLiteral("00000000123456")},
                       {2, 38, 48, QStringLiteral("00000001236")},
                       // A beneficiary in Santa Catarina: ten characters to the right.
                       {2, 63, 77, QStringLiteral("     2406018732")},
                       {2, 108, 108, QStringLiteral("S")},
                       // Interest code 5 writes no interest.
                       {2, 118, 118, QStringLiteral("5")},
                       {2, 127, 141, QStringLiteral("000000000000000")},
                       {2, 221, 223, QStringLiteral("107")},
                       {4, 75, 89, QStringLiteral("000000000000300")}});
    // In another state the document is as typed; version 944 names the bank UNICRED.
    b->Cedente.UF = QStringLiteral("ES");
    // The bank's name changes with this version, while the batch layout at 14-16 of the second
    // header must remain 044.
    b->Banco.SetLayoutVersaoLote(944);
    l = linhas(*b);
    ConferirCampos(l, {{0, 103, 132, QStringLiteral("UNICRED")},
                       {1, 14, 16, QStringLiteral("044")},
                       {2, 63, 77, QStringLiteral("240601873219")}});
    // Protest or negativation days are required by their codes; codes 3 and 6 take none.
    struct Caso
    {
        TZEDiCodigoNegativacao codigo;
        // Null marks the codes that take no days; the field in the next member is then compared
        // instead of a message.
        const char* mensagem;
        const char* campos;
    };
    for (const Caso& c : {Caso{cnProtestarUteis, "Informar a propriedade DiasDeProtesto !", nullptr},
                          Caso{cnNegativar, "Informar a propriedade DiasDeNegativacao !", nullptr},
                          Caso{cnNegativarDiasUteis, "Informar a propriedade DiasDeNegativacao !", nullptr},
                          Caso{cnNaoProtestar, nullptr, "300"}, Caso{cnNaoNegativar, nullptr, "600"}}) {
        t.CodigoNegativacao = c.codigo;
        // Both kinds of days are cleared on every pass. The protest code must then ask for
        // DiasDeProtesto and the two negativation codes for DiasDeNegativacao, while the codes for
        // neither write 300 and 600.
        t.DiasDeProtesto = 0;
        t.DiasDeNegativacao = 0;
        if (c.mensagem) {
            QTemporaryDir dir;
            // The refusal is tried twice, once in memory and once on disk. The second shows that
            // the check comes before the file is created, since a folder with an empty or partial
            // file would fail.
            b->DirArqRemessa = dir.path();
            EXPECT_TRUE(recusa(*b).contains(QString::fromLatin1(c.mensagem))) << c.mensagem;
            EXPECT_THROW(b->GerarRemessa(1), BoletoError);
            EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        } else {
            ConferirCampos(linhas(*b), {{2, 221, 223, QString::fromLatin1(c.campos)}});
        }
    }
}

// UNICRED SC writes files under Bradesco's number and layout. The three cases differ in the kind
// of title, the number of message lines and the fine, which together decide the count of records
// and the fields at 66-70.
TEST(CooperativasRemessa, UnicredScSobOBanco237)
{
    struct Caso
    {
        const char* especie;
        const char* codigo;
        QStringList mensagem;
        // Four where there are two message lines: a second line brings an extra record that begins
        // with 2. The loop also uses this number to pick the case without a fine.
        int registros;
    };
    const Caso casos[] = {{" DM ", "01", {QStringLiteral("Pagar em dia")}, 3},
                          {"XY", "XY", {QStringLiteral("Primeira"), QStringLiteral("Segunda")}, 4},
                          {"REC", "05", {}, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.especie);
        auto b = NovoBoleto(cobUnicredSC, c400);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("123"));
        t.SetCarteira(QStringLiteral("9"));
        // " DM " is trimmed before it is looked up and gives 01, REC gives 05, and XY, which has
        // no code, is written as it came.
        t.EspecieDoc = QString::fromLatin1(c.especie);
        t.Mensagem = c.mensagem;
        t.PercentualMulta = c.registros == 4 ? Decimal(0) : Decimal(2);
        const QStringList l = linhas(*b);
        ASSERT_EQ(l.size(), c.registros);
        // At 21-37 the field is 0, wallet 009, branch 00123, account 0012345 and its digit 6. The
        // fine field is 2 followed by 0200 for 2,00 %, or five zeros. For the empty message
        // value(0) gives an empty text, so the message field is expected blank.
        ConferirCampos(l, {{0, 77, 94, QStringLiteral("237BRADESCO")},
                           {0, 108, 110, QStringLiteral(" MX")},
                           {1, 21, 37, QStringLiteral("00090012300123456")},
                           {1, 66, 70, c.registros == 4 ? QStringLiteral("00000") : QStringLiteral("20200")},
                           {1, 71, 82, QStringLiteral("000000001239")},
                           {1, 148, 149, QString::fromLatin1(c.codigo)},
                           {1, 315, 326, Maiusculas(c.mensagem.value(0))}});
        if (c.registros == 4) {
            EXPECT_TRUE(l[2].startsWith(QLatin1Char('2'))) << "the message record";
        }
    }
    // In CNAB 240 the eleven-digit number and its digit take positions 38 to 49, the wallet its
    // last two places.
    auto b = NovoBoleto(cobUnicredSC, c240);
    // The number 123 in eleven places and its digit 9 make 000000001239; seven blanks separate
    // them from the wallet 09 at 57-58.
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("123"));
    t.SetCarteira(QStringLiteral("9"));
    ConferirCampos(linhas(*b),
                   {{2, 1, 3, QStringLiteral("237")}, {2, 38, 58, QStringLiteral("000000001239       09")}});
}

// ---- CrediSIS (bank 097) ------------------------------------------------------------------

TEST(CooperativasRemessa, CrediSisCnab400PorConvenio)
{
    // The length of the agreement decides where and how the number is written. Up to six digits it
    // goes at 63-74 in a record of kind 1; with seven it goes at 64-80 in a record of kind 7, and
    // the header moves the agreement from 41-46 to 130-136.
    struct Caso
    {
        const char* convenio;
        const char* carteira;
        int inicio;
        int fim;
        const char* numero;
        const char* registro;
    };
    // With agreement 4471 the twelve places are 4471, 0000125 and the digit 2. With 20471 they are
    // 020471, 00125 and again 2: the longer the agreement, the fewer places the sequence has.
    // Wallet 11 writes eleven zeros and a blank although the title has the number 125.
    const Caso casos[] = {{"4471", "18", 63, 74, "447100001252", "1"},
                          {"20471", "18", 63, 74, "020471001252", "1"},
                          {"2047119", "18", 64, 80, "00002047119000125", "7"},
                          // Wallet 11 is numbered by the bank.
                          {"20471", "11", 63, 74, "00000000000 ", "1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.convenio);
        auto b = NovoBoleto(cobCrediSIS, c400);
        b->Cedente.Convenio = QString::fromLatin1(c.convenio);
        b->Cedente.SetAgencia(QStringLiteral("0301"));
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("125"));
        t.SetCarteira(QString::fromLatin1(c.carteira));
        const QStringList l = linhas(*b);
        // Four records, because a fine record follows the detail even for this title without a
        // fine. It then has 9 after 599 instead of the 2 used for a percentage, and zeros for the
        // date.
        ASSERT_EQ(l.size(), 4);
        // The same limit of six digits that chooses the layout; it also decides which of the two
        // header fields is filled.
        const bool longo = QByteArray(c.convenio).size() > 6;
        ConferirCampos(
            l,
            {{0, 1, 26, QStringLiteral("01REMESSA01COBRANCA")},
             {0, 41, 46, longo ? QStringLiteral("000000") : PadEsquerda(QString::fromLatin1(c.convenio), 6)},
             {0, 80, 94, QStringLiteral("097CENTRALCRED")},
             {0, 130, 136, longo ? QStringLiteral("2047119") : QString()},
             {1, 1, 1, QString::fromLatin1(c.registro)},
             {1, c.inicio, c.fim, QString::fromLatin1(c.numero)},
             {2, 1, 10, QStringLiteral("5999000000")}});
    }
}

// The detail of a short agreement and its fine record, whole, position by position.
TEST(CooperativasRemessa, CrediSisCnab400DetalheInteiro)
{
    // Compares complete records, so a value written in a place where nothing is expected fails
    // too, which the field by field tests would not see.
    auto b = NovoBoleto(cobCrediSIS, c400);
    b->Cedente.Convenio = QStringLiteral("20471");
    b->Cedente.SetAgencia(QStringLiteral("0123"));
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("125"), QStringLiteral("D101"));
    t.SetCarteira(QStringLiteral("18"));
    t.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("1,50"));
    t.ValorDesconto = Decimal(5);
    t.DataDesconto = QDate(2025, 3, 25);
    t.PercentualMulta = Decimal(2);
    // This date serves the fine record, which begins with 5992 and then 010425, followed by 2,00 %
    // as 000000000200.
    t.DataMoraJuros = QDate(2025, 4, 1);
    // The first message line appears in capitals at 352. The record count stays at four, so the
    // second line adds no record here.
    t.Mensagem = {QStringLiteral("pagar até o vencimento"), QStringLiteral("segunda")};
    const QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[1], Linha(400, {{1, "1021122233300018101234000123456 20471SEUD101"},
                                {63, "020471001252"},
                                {75, "0000"},
                                {86, "001"},
                                {89, QString(13, QLatin1Char('0'))},
                                {107, "1801D101      3103250000000015000001"
                                      "0000 DMN0103250700"},
                                {161, "0000000000150250325000000000050000000000000000000000000000"},
                                {219, "0100012345678909"},
                                {235, QStringLiteral("JOSÉ DA SILVA")},
                                {275, QStringLiteral("RUA DAS FLORES, 10, ")},
                                {315, QStringLiteral("CENTRO")},
                                {327, QStringLiteral("13010000CAMPINAS")},
                                {350, QStringLiteral("SP")},
                                {352, QStringLiteral("PAGAR ATÉ O VENCIMENTO")},
                                {395, "000002"}}));
    EXPECT_EQ(l[2], Linha(400, {{1, "5992010425000000000200"}, {395, "000003"}}));
}

// The first instruction follows from the days between due date and protest: three days give 03
// without a number, ten give 06 with 10 at 392-393, and none gives 07 with blanks. The second
// instruction is the title's own 2, filled to 02.
TEST(CooperativasRemessa, CrediSisInstrucoesEDesconto)
{
    struct Caso
    {
        int diasProtesto;
        const char* instrucoes;
        const char* dias;
    };
    for (const Caso& c : {Caso{3, "0302", "  "}, Caso{10, "0602", "10"}, Caso{0, "0702", "  "}}) {
        auto b = NovoBoleto(cobCrediSIS, c400);
        b->Cedente.Convenio = QStringLiteral("20471");
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("125"));
        t.SetCarteira(QStringLiteral("18"));
        t.Instrucao2 = QStringLiteral("2");
        // Without a protest date the title reaches the bank with no days at all, which is the case
        // that gives 07.
        if (c.diasProtesto)
            t.SetDataProtesto(QDate(2025, 3, 31).addDays(c.diasProtesto));
        t.ValorDesconto = Decimal(5);
        t.PercentualMulta = Decimal(2);
        t.DataMoraJuros = QDate(2025, 4, 1);
        const QStringList l = linhas(*b);
        ConferirCampos(l, {{1, 148, 149, QStringLiteral("DM")},
                           {1, 157, 160, QString::fromLatin1(c.instrucoes)},
                           // A discount without a date is the discount until the due date.
                           {1, 174, 179, QStringLiteral("777777")},
                           {1, 392, 393, QString::fromLatin1(c.dias)},
                           {2, 1, 22, QStringLiteral("5992010425000000000200")},
                           {2, 395, 400, QStringLiteral("000003")},
                           {3, 395, 400, QStringLiteral("000004")}});
        if (c.diasProtesto == 0) {
            // The instruction chosen for a title without protest is stored back into the title, so
            // it is already 07 when the title is written again.
            EXPECT_EQ(t.Instrucao1, QStringLiteral("07"));
        }
    }
}

// Two titles with P, Q and R each, though neither has a fine: six segments, numbered 1 to 6
// through the batch without starting again at the second title. The batch trailer counts 8 records
// and the file trailer 10.
TEST(CooperativasRemessa, CrediSisCnab240)
{
    auto b = NovoBoleto(cobCrediSIS, c240);
    b->Cedente.Convenio = QStringLiteral("20471");
    NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("125"));
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("126"));
    // The dash is dropped, leaving 49010390 in the eight places of segment Q.
    t.Sacado.CEP = QStringLiteral("49010-390");
    // The kind NE is written with the bank's code 21. The code replaces the text in the title, so
    // later code that compares EspecieDoc with letters will not find NE after a remittance.
    t.EspecieDoc = QStringLiteral("NE");
    const QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 10);
    // The expected name has a lower-case a inside capitals: the á of the fixture comes out as an
    // unaccented a and is not raised with the other letters.
    ConferirCampos(l, {{0, 73, 102, QStringLiteral("FARMaCIA ZEFRA LTDA")},
                       {0, 103, 132, QStringLiteral("097CENTRALCREDI")},
                       {0, 152, 166, QStringLiteral("102030000001101")},
                       {0, 223, 225, QStringLiteral("CSP")},
                       {1, 14, 16, QStringLiteral("060")},
                       {5, 9, 14, QStringLiteral("00004P")},
                       {5, 107, 108, QStringLiteral("21")},
                       {6, 9, 14, QStringLiteral("00005Q")},
                       {6, 129, 136, QStringLiteral("49010390")},
                       {7, 9, 14, QStringLiteral("00006R")},
                       {8, 18, 23, QStringLiteral("000008")},
                       {9, 24, 29, QStringLiteral("000010")}});
    // The document kind's code stays in the title.
    EXPECT_EQ(t.EspecieDoc, QStringLiteral("21"));
}

// Segments P, Q and R and the trailers of one title, whole records position by position.
TEST(CooperativasRemessa, CrediSisCnab240RegistrosInteiros)
{
    // The same digits mean different amounts here. In segment P the title's value 000000000015000
    // is 150,00 with two decimals, while the interest 000000000015000 is 1,50 with four; the
    // discount of 5,00 is 50000 and the fine of 2 % is 20000.
    auto b = NovoBoleto(cobCrediSIS, c240);
    b->Cedente.Convenio = QStringLiteral("20471");
    b->Cedente.SetAgencia(QStringLiteral("0123"));
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("125"), QStringLiteral("D101"));
    t.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("1,50"));
    t.DataMoraJuros = QDate(2025, 4, 1);
    t.ValorDesconto = Decimal(5);
    t.DataDesconto = QDate(2025, 3, 25);
    // Ten days after the due date, written as 110: code 1 and the days in two places.
    t.SetDataProtesto(QDate(2025, 4, 10));
    t.PercentualMulta = Decimal(2);
    t.DataMulta = QDate(2025, 4, 1);
    const QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 7);
    // Bank 097, check digit 2, branch 0123, agreement 020471 and sequence 000125. The same twenty
    // digits appear in segment P at 38 and again after 097 at the end of segment Q.
    const QString nosso = QStringLiteral("09720123020471000125");
    EXPECT_EQ(l[2], Linha(240, {{1, "0970001300001P 0100123 0000000123456 "},
                                {38, nosso},
                                {58, "11 22"},
                                {63, "D101"},
                                {78, "31032025000000000015000"},
                                {101, "00123 DMN01032025"},
                                {118, "101042025000000000015000"},
                                {142, "125032025000000000050000"},
                                {196, t.SeuNumero},
                                {221, "110"},
                                {228, "09"}}));
    EXPECT_EQ(l[3], Linha(240, {{1, "0970001300002Q 011000012345678909"},
                                {34, QStringLiteral("José da Silva")},
                                {74, QStringLiteral("Rua das Flores 10")},
                                {114, QStringLiteral("Centro")},
                                {129, "13010000Campinas"},
                                {152, "SP"},
                                {210, QStringLiteral("097") + nosso}}));
    EXPECT_EQ(l[4],
              Linha(240, {{1, "0970001300003R 01000000000"}, {42, "0"}, {66, "201042025000000000020000"}}));
    // The batch trailer counts five records, its own header and trailer with the three segments.
    // The file trailer after it has one batch and seven records.
    EXPECT_EQ(l[5], Linha(240, {{1, "09700015"}, {18, "000005"}, {24, QString(23, QLatin1Char('0'))}}));
    EXPECT_EQ(l[6], Linha(240, {{1, "09799999"}, {18, "000001000007"}}));
}

// The file and batch headers of the two banks whose CNAB 240 headers stray furthest from the
// common ones, whole, position by position.
TEST(CooperativasRemessa, CabecalhosCnab240DaCrediSisEDoBanese)
{
    const QString nome = QStringLiteral("Farmácia Zefra Ltda");
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        // The expected first and second records of the file, complete at 240 positions.
        QString arquivo, lote;
    };
    // The two banks treat the same name differently. CrediSIS writes it in capitals in the file
    // header and as typed in the batch header; Banese writes it as typed in both but sets it
    // against the right edge of its 30 places in the batch header.
    const Caso casos[] = {
        {cobCrediSIS,
         Linha(240, {{1, "097"},
                     {4, "0000"},
                     {8, "0"},
                     {18, "2"},
                     {19, "11222333000181"},
                     {33, "00000000000000020471"},
                     {53, "00123"},
                     {59, "000000012345"},
                     {71, "6"},
                     {73, "FARMaCIA ZEFRA LTDA"},
                     {103, "097CENTRALCREDI"},
                     {143, "107032025102030000001101"},
                     {223, "CSP"}}),
         Linha(240, {{1, "0970001"},
                     {8, "1R01"},
                     {14, "060"},
                     {18, "2011222333000181"},
                     {34, "00000000000000020471"},
                     {54, "00123"},
                     {60, "0000000123456"},
                     {74, nome},
                     {184, "0000000107032025"}})},
        {cobBanese,
         Linha(240, {{1, "04700000"},
                     {18, "211222333000181"},
                     {33, "00000000000000020471"},
                     // The bank keeps two digits of the branch.
                     {53, "000124000000012345"},
                     {71, "6"},
                     {73, nome},
                     {103, "BANESE"},
                     {143, "10703202510203000000110100000"},
                     {192, "    REMESSA-PRODUCAO"}}),
         Linha(240, {{1, "0470001"},
                     {8, "1R01"},
                     {14, "060"},
                     {18, "2011222333000181"},
                     {34, "00000000000000020471"},
                     {54, "000124000000012345"},
                     {72, "6"},
                     {74, nome.rightJustified(30)},
                     {184, "000000010703202500000000"}})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.tipo));
        auto b = NovoBoleto(c.tipo, c240);
        // Five digits, so that the zero filling is visible: the field of twenty places must read
        // 00000000000000020471 in all four headers.
        b->Cedente.Convenio = QStringLiteral("20471");
        NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("125"));
        const QStringList l = linhas(*b);
        // Checked before the rows are read, since at() on a shorter list would stop the program
        // instead of failing the test.
        ASSERT_GE(l.size(), 2);
        EXPECT_EQ(l.at(0).toStdString(), c.arquivo.toStdString());
        EXPECT_EQ(l.at(1).toStdString(), c.lote.toStdString());
    }
}

// ---- Banese (bank 047) --------------------------------------------------------------------

TEST(CooperativasRemessa, BaneseCnab400)
{
    struct Caso
    {
        const char* nome;
        int diasProtesto;
        const char* instrucao1;
        const char* instrucoes;
        TZEDiPessoa pessoa;
        const char* documento;
        const char* inscricao;
    };
    const Caso casos[] = {
        {"protesto em 5 dias", 5, "", "P605", pJuridica, "11.222.333/0001-81", "0211222333000181"},
        {"sem protesto", 0, "6", "0600", pFisica, "123.456.789-09", "0100012345678909"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(cobBanese, c400);
        b->Cedente.SetTipoInscricao(c.pessoa);
        b->Cedente.SetCNPJCPF(QString::fromLatin1(c.documento));
        b->Cedente.SetAgencia(QStringLiteral("23"));
        b->Cedente.SetConta(QStringLiteral("3081927"));
        b->Cedente.ContaDigito = QStringLiteral("5");
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("17209"));
        // Five days of protest write P6 and then 05 at 157-160. Without a date the title's own
        // instruction 6 is written as 06 and the second place is 00.
        if (c.diasProtesto)
            t.SetDataProtesto(QDate(2025, 3, 31).addDays(c.diasProtesto));
        t.Instrucao1 = QString::fromLatin1(c.instrucao1);
        // The command asks for a change of the payer's data, yet 109-110 must hold 01: this layout
        // writes the registration code for it.
        t.OcorrenciaOriginal.Tipo = toRemessaAlterarDadosPagador;
        const QStringList l = linhas(*b);
        ASSERT_EQ(l.size(), 3);
        // The header's account 3081927 is set in eleven places. The detail's 0001720990 is the
        // number 00017209, its digit 9 and a final 0, and the street and house number are joined
        // without a blank.
        ConferirCampos(l, {{0, 1, 37, QStringLiteral("01REMESSA01COBRANCA       00003081927")},
                           {0, 77, 87, QStringLiteral("047BANESE")},
                           {1, 2, 17, QString::fromLatin1(c.inscricao)},
                           {1, 63, 72, QStringLiteral("0001720990")},
                           {1, 109, 110, QStringLiteral("01")},
                           {1, 130, 149, QStringLiteral("00000150000470050101")},
                           {1, 157, 160, QString::fromLatin1(c.instrucoes)},
                           {1, 174, 179, QStringLiteral("000000")},
                           {1, 275, 314, QStringLiteral("RUA DAS FLORES10")},
                           {1, 392, 394, QStringLiteral("000")}});
    }
}

// The nosso número's digit at 71 over the branch in three places and the number in eight: 023 and
// 00017209 weighed 2 to 9 from the right sum 79, remainder 2, digit 9; with the weights 2 to 7 set
// on the bank they sum 89, remainder 1, digit 0.
TEST(CooperativasRemessa, BaneseCnab400DigitoDoNossoNumero)
{
    for (const auto& [pesoFinal, campo] : {std::pair{0, "000172099"}, std::pair{7, "000172090"}}) {
        SCOPED_TRACE(pesoFinal);
        auto b = NovoBoleto(cobBanese, c400);
        b->Cedente.SetAgencia(QStringLiteral("23"));
        b->Cedente.SetConta(QStringLiteral("3081927"));
        b->Cedente.ContaDigito = QStringLiteral("5");
        // Set on the bank before the file is written. Zero leaves the weights running from 2 to 9;
        // 7 makes them start again at 2 after 7, which changes the branch's part of the sum and so
        // the digit.
        b->Banco.BancoClass().MultiplicadorFinalDV = pesoFinal;
        NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("17209"));
        ConferirCampos(linhas(*b), {{1, 63, 71, QString::fromLatin1(campo)}});
    }
}

// The detail's account, wallet, instructions and discount date: an instruction longer than its two
// places keeps its first two, one with a letter is refused; a discount date from 2000 on as ddMMyy.
TEST(CooperativasRemessa, BaneseCnab400ContaCarteiraInstrucoesEDesconto)
{
    auto b = NovoBoleto(cobBanese, c400);
    b->Cedente.SetAgencia(QStringLiteral("23"));
    // The blank in front must be trimmed before the account is filled to eleven places, otherwise
    // it would end up inside the number.
    b->Cedente.SetConta(QStringLiteral(" 3081927"));
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("17209"));
    t.SetCarteira(QStringLiteral("11"));
    // Trimmed first and then cut to two, so " 123" gives 12; "4 " is trimmed and filled to 04.
    // Wallet 11 has a single place at 108 and writes 1.
    t.Instrucao1 = QStringLiteral(" 123");
    t.Instrucao2 = QStringLiteral("4 ");
    t.DataDesconto = QDate(2025, 4, 10);
    ConferirCampos(linhas(*b), {{1, 18, 28, QStringLiteral("00003081927")},
                                {1, 108, 108, QStringLiteral("1")},
                                {1, 157, 160, QStringLiteral("1204")},
                                {1, 174, 179, QStringLiteral("100425")}});
    // The same title that was just accepted is now refused, so the cause can be nothing but the
    // letter in the second instruction.
    t.Instrucao2 = QStringLiteral("4A");
    const QString mensagem = recusa(*b);
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Instrução 2 \"4A\" não é numérico")))
        << mensagem.toStdString();
}

// Banese numbers by title and not by segment: P, Q and R of the first title all carry 00001 and
// those of the second 00002. The trailer has 8 records, 2 titles and 25000, the sum of 150,00 and
// 100,00.
TEST(CooperativasRemessa, BaneseCnab240NumeraOsTitulos)
{
    auto b = NovoBoleto(cobBanese, c240);
    b->Cedente.SetAgencia(QStringLiteral("23"));
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("17209"));
    // Five days give 105 at the start of 221-227, while the second title, without a date, has 300
    // in the same place.
    t.SetDataProtesto(QDate(2025, 4, 5));
    NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("17210"));
    // Both passes expect the same rows, so counters and totals must go back to their start when a
    // new file begins. If they did not, the second pass would number from 3 and add up to 500,00.
    for (int vez = 0; vez < 2; ++vez) {
        // The second file numbers its titles from 1 again.
        const QStringList l = linhas(*b, 1 + vez);
        ASSERT_EQ(l.size(), 10);
        ConferirCampos(l, {{0, 103, 132, QStringLiteral("BANESE")},
                           {0, 192, 211, QStringLiteral("    REMESSA-PRODUCAO")},
                           {2, 9, 14, QStringLiteral("00001P")},
                           {2, 38, 57, QStringLiteral("00000000000000017209")},
                           {2, 118, 141, QStringLiteral("300000000000000000000000")},
                           {2, 221, 227, QStringLiteral("1052060")},
                           {3, 9, 14, QStringLiteral("00001Q")},
                           {4, 9, 14, QStringLiteral("00001R")},
                           {5, 9, 14, QStringLiteral("00002P")},
                           {5, 221, 227, QStringLiteral("3001060")},
                           {7, 9, 14, QStringLiteral("00002R")},
                           {8, 18, 46, QStringLiteral("00000800000200000000000025000")},
                           {9, 24, 29, QStringLiteral("000010")}});
    }
}

// ---- Sicredi (bank 748) -------------------------------------------------------------------

std::unique_ptr<TZEDiBoleto> boletoSicredi(TZEDiLayoutRemessa layout)
{
    // A Sicredi slip with code 321, filled to 00321 in the header, and modality 1, which writes
    // the type A detail. Tests that need type C change the modality on the slip it returns.
    auto b = NovoBoleto(cobSicred, layout);
    b->Cedente.CodigoCedente = QStringLiteral("321");
    b->Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    b->Cedente.Modalidade = QStringLiteral("1");
    return b;
}

// Two titles that differ in how interest and protest are given, then a second slip for the type C
// detail. Three days to protest write 0603 and two days write 0000, so three is the least this
// layout sends.
TEST(CooperativasRemessa, SicrediCnab400)
{
    auto b = boletoSicredi(c400);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
    // The code goes in as 2 and comes out as B, both at position 19 and in the title, as the check
    // after the file shows.
    t.SetCodigoMora(QStringLiteral("2"));
    // With this flag PercentualMulta holds an amount of money and not a rate. The field takes a
    // percentage, so the amount is first divided by the title's value.
    t.MultaValorFixo = true;
    t.PercentualMulta = Decimal(10);
    t.SetDataProtesto(QDate(2025, 4, 3));
    TZEDiTitulo& sem = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("2"));
    // Sets the kind of interest and leaves the code empty; position 19 of this title has to be
    // derived from the kind.
    sem.CodigoMoraJuros = cjTaxaDiaria;
    sem.SetDataProtesto(QDate(2025, 4, 2));
    // The file number 15 goes into the header at 111-117 as 0000015, after the date of the file.
    QStringList l = linhas(*b, 15);
    ASSERT_EQ(l.size(), 4);
    // The number 252000019 is year 25, byte 2, sequence 00001 and digit 9. At 149 the kind of
    // title is written as A, while the title itself keeps DM.
    ConferirCampos(l, {{0, 1, 26, QStringLiteral("01REMESSA01COBRANCA")},
                       {0, 27, 45, QStringLiteral("0032111444777000161")},
                       {0, 77, 94, QStringLiteral("748SICREDI")},
                       {0, 95, 117, QStringLiteral("20250307        0000015")},
                       {0, 391, 400, QStringLiteral("2.00000001")},
                       {1, 1, 3, QStringLiteral("1AA")},
                       {1, 19, 19, QStringLiteral("B")},
                       // The nosso número of year, generation byte, sequence and digit; the issue and
                       // change fields with the file's date; the type A address and payer fields.
                       {1, 48, 56, QStringLiteral("252000019")},
                       {1, 57, 74, QStringLiteral("      20250307 N B")},
                       {1, 275, 314, QStringLiteral("RUA DAS FLORES,10,CENTRO,CAMPINAS,SP")},
                       {1, 315, 334, QStringLiteral("00000000000 13010000")},
                       {1, 335, 394, QStringLiteral("00000")},
                       // A fine of 10,00 on 200,00 is 5 %.
                       {1, 93, 96, QStringLiteral("0500")},
                       {1, 109, 110, QStringLiteral("01")},
                       {1, 149, 149, QStringLiteral("A")},
                       {1, 157, 160, QStringLiteral("0603")},
                       {1, 395, 400, QStringLiteral("000002")},
                       // An empty interest code with daily rate is B; two days to protest are none.
                       {2, 19, 19, QStringLiteral("B")},
                       {2, 157, 160, QStringLiteral("0000")}});
    EXPECT_EQ(t.CodigoMora(), QStringLiteral("B"));
    EXPECT_EQ(t.EspecieDoc, QStringLiteral("DM"));
    // Modality 3 writes the type C detail; five lines of information two 5E records.
    auto c = boletoSicredi(c400);
    c->Cedente.Modalidade = QStringLiteral("3");
    TZEDiTitulo& tc = NovoTitulo(*c, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
    // Five lines take two records, which follow their title's detail directly. The file therefore
    // has header, detail, two 5E records and trailer.
    tc.Informativo = {QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("tres"),
                      QStringLiteral("quatro"), QStringLiteral("cinco")};
    l = linhas(*c);
    ASSERT_EQ(l.size(), 5);
    ConferirCampos(l, {{1, 2, 3, QStringLiteral("C ")},
                       {1, 157, 160, QString()},
                       {1, 193, 218, QStringLiteral("    0000000000000000000000")},
                       {1, 335, 359, QStringLiteral("CAMPINAS")},
                       {2, 1, 2, QStringLiteral("5E")},
                       {3, 1, 2, QStringLiteral("5E")},
                       {3, 19, 19, QStringLiteral("A")}});
}

// Uses one slip for three situations in turn: headers without an account digit, a title with
// protest, and titles with a PIX key and negativation. Each step undoes or replaces what the
// previous one set, so the order of the blocks matters.
TEST(CooperativasRemessa, SicrediCnab240)
{
    auto b = boletoSicredi(c240);
    // The headers of a beneficiary without account digit (the remittance itself asks for one).
    b->Cedente.ContaDigito.clear();
    // Asks the bank class for the headers directly. File and batch header come back in one text,
    // separated by a line break, so the split gives rows 0 and 1.
    const QStringList cabecalhos =
        b->Banco.BancoClass().GerarRegistroHeader240(1).split(QStringLiteral("\r\n"));
    ConferirCampos(cabecalhos, {{0, 71, 71, QStringLiteral("0")}, {1, 72, 72, QStringLiteral(" ")}});
    // Put back before the complete files are written, which need the digit.
    b->Cedente.ContaDigito = QStringLiteral("6");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
    // One day after the due date gives 101; unlike the CNAB 400 detail, no least number of days
    // applies here.
    t.SetDataProtesto(QDate(2025, 4, 1));
    t.Aceite = atSim;
    QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 7);
    ConferirCampos(l, {{2, 9, 14, QStringLiteral("00001P")},
                       {2, 109, 109, QStringLiteral("A")},
                       {2, 221, 223, QStringLiteral("101")},
                       {3, 9, 14, QStringLiteral("00002Q")},
                       {3, 34, 46, QStringLiteral("JOSE DA SILVA")},
                       {4, 9, 14, QStringLiteral("00003R")},
                       {5, 18, 23, QStringLiteral("000005")},
                       {6, 24, 29, QStringLiteral("000007")}});
    // With a PIX key every title gets its segment Y, and the texts keep their case.
    b->Cedente.PIX.Chave = QStringLiteral("Chave@Exemplo.com");
    b->Cedente.PIX.TipoChavePIX = tchEmail;
    // The protest is removed so that the negativation date alone decides the field: code 8 and
    // three days after the due date, 803.
    t.SetDataProtesto(QDate());
    t.DataNegativacao = QDate(2025, 4, 3);
    NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("2"));
    l = linhas(*b);
    // Two titles of four segments, P, Q, R and Y, plus headers and trailers. The numbering runs on
    // across titles, so the two Y segments are 4 and 8.
    ASSERT_EQ(l.size(), 12);
    ConferirCampos(l, {{2, 221, 223, QStringLiteral("803")},
                       {3, 34, 46, QStringLiteral("Jose da Silva")},
                       {5, 9, 14, QStringLiteral("00004Y")},
                       {9, 9, 14, QStringLiteral("00008Y")},
                       {10, 18, 23, QStringLiteral("000010")},
                       {11, 24, 29, QStringLiteral("000012")}});
    EXPECT_TRUE(l[5].contains(QLatin1String("Chave@Exemplo.com"))) << l[5].toStdString();
}

// ---- Sicoob (bank 756) --------------------------------------------------------------------

TEST(CooperativasRemessa, SicoobCnab400)
{
    auto b = NovoBoleto(cobBancoob, c400);
    b->Cedente.CodigoCedente = QStringLiteral("123456");
    b->Cedente.Nome = QStringLiteral("Farmácia Zefra Vinte");
    b->Cedente.SetTipoInscricao(pFisica);
    b->Cedente.SetCNPJCPF(QStringLiteral("123.456.789-09"));
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
    // Rates have four decimals in two fields of six places: 0,0333 is 000333 and the fine of 2 %
    // is 020000, side by side at 161-172.
    t.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("0,0333"));
    t.PercentualMulta = Decimal(2);
    const QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 3);
    ConferirCampos(l, {{0, 47, 76, QStringLiteral("          FARMÁCIA ZEFRA VINTE")},
                       {1, 4, 17, QStringLiteral("   12345678909")},
                       {1, 161, 172, QStringLiteral("000333020000")},
                       {1, 174, 192, QStringLiteral("0000000000000000000")},
                       {1, 395, 400, QStringLiteral("000002")},
                       {2, 395, 400, QStringLiteral("000003")}});
}

// The CNAB 400 detail's account (23-30) is the last eight digits of the beneficiary's account,
// zero-filled; the payer's address (275-311) is the street and number joined by a blank, cut to 37.
TEST(CooperativasRemessa, SicoobCnab400ContaEEndereco)
{
    struct Caso
    {
        const char* conta;
        const char* logradouro;
        const char* contaEsperada;
        const char* enderecoEsperado;
    };
    // The three accounts are longer than the field with zeros in front, longer without them, and
    // shorter. 98765432105 loses its first three digits and is not refused. With an empty street
    // the joining blank stays, so the address begins with a blank before 10.
    const Caso casos[] = {
        {"0031415926", "Rua das Flores", "31415926", "RUA DAS FLORES 10"},
        {"98765432105", "Avenida Presidente Juscelino Kubitschek", "65432105",
         "AVENIDA PRESIDENTE JUSCELINO KUBITSCH"},
        {"1234567", "", "01234567", " 10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta);
        auto b = NovoBoleto(cobBancoob, c400);
        b->Cedente.CodigoCedente = QStringLiteral("123456");
        b->Cedente.SetConta(QString::fromLatin1(c.conta));
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
        t.Sacado.Logradouro = QString::fromLatin1(c.logradouro);
        t.Sacado.Numero = QStringLiteral("10");
        const QStringList l = linhas(*b);
        ASSERT_EQ(l.size(), 3);
        ConferirCampos(l, {{1, 23, 30, QString::fromLatin1(c.contaEsperada)},
                           {1, 275, 311, QString::fromLatin1(c.enderecoEsperado).leftJustified(37)}});
    }
}

// The detail's texts lose the blanks around them: the beneficiary's number (38-62) and the
// document (111-120) then fill with blanks, the modality (107-108) and the instructions (157-160)
// with zeros on the left.
TEST(CooperativasRemessa, SicoobCnab400TextosAparados)
{
    auto b = NovoBoleto(cobBancoob, c400);
    b->Cedente.CodigoCedente = QStringLiteral("123456");
    // Blanks on both sides: filling " 2 " to two places without trimming would leave a blank in a
    // numeric field.
    b->Cedente.Modalidade = QStringLiteral(" 2 ");
    // The blank inside "NF 9" must survive; only those at the ends go.
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1"), QStringLiteral(" NF 9 "));
    t.SeuNumero = QStringLiteral("  S-1  ");
    t.Instrucao1 = QStringLiteral(" 1 ");
    // A null text stands for no instruction and is written as 00.
    t.Instrucao2 = QString();
    const QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 3);
    ConferirCampos(l, {{1, 38, 62, QStringLiteral("S-1")},
                       {1, 107, 108, QStringLiteral("02")},
                       {1, 111, 120, QStringLiteral("NF 9")},
                       {1, 157, 160, QStringLiteral("0100")}});
}

// The nosso número's digit at 74 of the CNAB 400 detail: branch (four), code (ten) and number
// (seven, its leading zeros skipped) weighed 3, 1, 9, 7 from the left, trimmed first; 11 minus the
// remainder by 11, 0 for a remainder of 0 or 1. A letter in any of them is refused, named.
TEST(CooperativasRemessa, SicoobCnab400DigitoDoNossoNumero)
{
    struct Caso
    {
        const char* agencia;
        const char* codigo;
        const char* nosso;
        const char* digito;
        const char* recusa;
    };
    // The second row is the first with blanks and leading zeros added and must give the same
    // digit. An empty code counts as zeros: the sum falls from 179 to 163, remainder 9, digit 2.
    // Number 42 sums 176, an exact multiple of 11, and gives 0.
    const Caso casos[] = {
        {"3069", "123", "43", "8", nullptr},
        {" 3069 ", " 123", "0000043", "8", nullptr},
        {"3069", "", "43", "2", nullptr},
        {"3069", "123", "42", "0", nullptr},
        {"30A9", "123", "43", nullptr, "Agência \"30A9\" não é numérico"},
        {"3069", "12B", "43", nullptr, "Código do cedente \"12B\" não é numérico"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.agencia) + "/" + c.codigo + "/" + c.nosso);
        auto b = NovoBoleto(cobBancoob, c400);
        b->Cedente.SetAgencia(QString::fromLatin1(c.agencia));
        b->Cedente.CodigoCedente = QString::fromLatin1(c.codigo);
        NovoTitulo(*b, QDate(2025, 3, 31), 20000, QString::fromLatin1(c.nosso));
        // A case has either a digit or a message, so the digit, null in these rows, is not read
        // after this branch.
        if (c.recusa) {
            const QString m = recusa(*b);
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.recusa))) << m.toStdString();
            continue;
        }
        const QStringList l = linhas(*b);
        ASSERT_EQ(l.size(), 3);
        EXPECT_EQ(l[1].mid(73, 1), QLatin1String(c.digito));
    }
}

// Segment P's nosso número (38-47): the number without its leading zeros, filled to seven for
// wallet 1, and its digit (3069, 123 and 43 weighed 3, 1, 9, 7: 179, remainder 3, digit 8).
TEST(CooperativasRemessa, SicoobCnab240NossoNumeroComDigito)
{
    // Three ways of typing the same number, with nothing in front, with zeros and with a blank.
    // All must reach the same ten positions, and the digit must not change with them.
    const char* numeros[] = {"43", "0043", " 43"};
    for (const char* numero : numeros) {
        SCOPED_TRACE(numero);
        auto b = NovoBoleto(cobBancoob, c240);
        b->Cedente.SetAgencia(QStringLiteral("3069"));
        b->Cedente.CodigoCedente = QStringLiteral("123");
        NovoTitulo(*b, QDate(2025, 3, 31), 20000, QString::fromLatin1(numero));
        const QStringList l = linhas(*b);
        ASSERT_GE(l.size(), 3);
        EXPECT_EQ(l[2].mid(37, 10), QStringLiteral("0000000438"));
    }
}

// Segment S: the message's lines joined without carriage returns and line feeds, in five fields
// of 40 (a field takes up where the one before stopped, across the lines).
TEST(CooperativasRemessa, SicoobCnab240MensagemEmCincoCampos)
{
    // Lines of 30 against fields of 40, so a field boundary falls inside a line. The first field
    // is the 30 a's with 10 b's, the second 20 b's with 20 c's, and the last 10 c's land in the
    // third.
    const QString a(30, QLatin1Char('a')), b30(30, QLatin1Char('b')), c30(30, QLatin1Char('c'));
    const QString x(45, QLatin1Char('x'));
    struct Caso
    {
        QStringList mensagem;
        QStringList campos;
    };
    const Caso casos[] = {
        {{a, b30, c30}, {a + b30.left(10), b30.left(20) + c30.left(20), c30.left(10), {}, {}}},
        {{QStringLiteral("Linha um\r\n"), x, QStringLiteral("fim")},
         {QStringLiteral("Linha um") + x.left(32), x.left(13) + QStringLiteral("fim"), {}, {}, {}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.join(QLatin1Char('|')).toStdString());
        auto bol = NovoBoleto(cobBancoob, c240);
        bol->Cedente.CodigoCedente = QStringLiteral("123456");
        TZEDiTitulo& t = NovoTitulo(*bol, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
        // In the second case the line break inside the text has to vanish: 8 letters and 32 x's
        // fill the first field, and the 13 x's left are followed directly by "fim".
        t.Mensagem = c.mensagem;
        const QStringList l = linhas(*bol);
        ASSERT_GE(l.size(), 6);
        // Row 5 is the fourth segment of the first title, after P, Q and R. Its kind is checked
        // first, because the slices below would mean nothing in another segment.
        ASSERT_EQ(l[5].mid(13, 1), QStringLiteral("S"));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(l[5].mid(18 + 40 * i, 40), c.campos[i].leftJustified(40)) << i;
    }
}

// Covers a title with interest and then three titles without it. Each title takes four segments,
// P, Q, R and S, so one title makes 8 records and three make 16.
TEST(CooperativasRemessa, SicoobCnab240)
{
    auto b = NovoBoleto(cobBancoob, c240);
    b->Cedente.CodigoCedente = QStringLiteral("123456");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
    t.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("1,5"));
    t.CodigoMoraJuros = cjValorDia;
    // The first line has 45 characters: 40 fill the first field, and the other five, ABCDE, join
    // the second line as ABCDEFGHIJ.
    t.Mensagem = {QStringLiteral("0123456789012345678901234567890123456789ABCDE"), QStringLiteral("FGHIJ")};
    // A company's document is given but the payer's kind is not set. The 14 digits decide it:
    // segment Q has 2 and the title's payer is changed to pJuridica.
    t.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 8);
    ConferirCampos(l, {{2, 9, 14, QStringLiteral("00001P")},
                       {2, 118, 118, QStringLiteral("1")},
                       {2, 127, 141, QStringLiteral("000000000000150")},
                       {2, 221, 223, QStringLiteral("300")},
                       {3, 18, 18, QStringLiteral("2")},
                       {5, 9, 14, QStringLiteral("00004S")},
                       {5, 19, 58, QStringLiteral("0123456789012345678901234567890123456789")},
                       {5, 59, 98, QStringLiteral("ABCDEFGHIJ")},
                       {6, 18, 29, QStringLiteral("000006000001")},
                       {7, 24, 29, QStringLiteral("000008")}});
    // The nosso número with its digit over branch 0123, code 123456 and the number.
    ConferirCampos(l, {{2, 38, 47, QStringLiteral("0000000018")}});
    EXPECT_EQ(t.CodigoMora(), QStringLiteral("1"));
    EXPECT_EQ(t.Sacado.Pessoa, pJuridica);
    // No interest: code 0 and zeros, and the title's code becomes 0; three titles count 14 and 16.
    t.ValorMoraJuros = Decimal();
    NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("2"));
    NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("3"));
    l = linhas(*b);
    ASSERT_EQ(l.size(), 16);
    // The digits follow from one changing place: branch and code add up to 121, and the number's
    // last digit weighs 3. Number 2 gives 127, remainder 6, digit 5; number 3 gives 130, remainder
    // 9, digit 2.
    ConferirCampos(l, {{2, 118, 141, QStringLiteral("000000000000000000000000")},
                       {6, 9, 14, QStringLiteral("00005P")},
                       {14, 18, 29, QStringLiteral("000014000003")},
                       {15, 24, 29, QStringLiteral("000016")},
                       {6, 38, 47, QStringLiteral("0000000025")},
                       {10, 38, 47, QStringLiteral("0000000032")}});
    EXPECT_EQ(t.CodigoMora(), QStringLiteral("0"));
}

// ---- Banrisul (bank 041) ------------------------------------------------------------------

TEST(CooperativasRemessa, BanrisulCnab400Instrucoes)
{
    auto b = NovoBoleto(cobBanrisul, c400);
    b->Cedente.CodigoCedente = QStringLiteral("1234567");
    TZEDiTitulo& protesto = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("1"));
    protesto.SetDataProtesto(QDate(2025, 4, 10));
    TZEDiTitulo& mantem = NovoTitulo(*b, QDate(2025, 3, 31), 2000, QStringLiteral("2"));
    mantem.SetDataProtesto(QDate(2025, 4, 10));
    mantem.Instrucao1 = QStringLiteral("06");
    TZEDiTitulo& outro = NovoTitulo(*b, QDate(2025, 3, 31), 3000, QStringLiteral("3"));
    // On this title, which also has a fine of 2,5 %, instruction 12 is written as 23 with 18
    // beside it. The 23 also replaces the 12 in the title.
    outro.Instrucao1 = QStringLiteral("12");
    outro.PercentualMulta = *Decimal::deTexto(QStringLiteral("2,5"));
    NovoTitulo(*b, QDate(2025, 3, 31), 4000, QStringLiteral("4"));
    NovoTitulo(*b, QDate(2025, 3, 31), 5000, QStringLiteral("5"));
    const QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 7);
    ConferirCampos(l, {{1, 157, 160, QStringLiteral("09  ")},
                       {1, 370, 371, QStringLiteral("10")},
                       {2, 157, 160, QStringLiteral("06  ")},
                       {2, 370, 371, QStringLiteral("10")},
                       {3, 157, 160, QStringLiteral("2318")},
                       {5, 395, 400, QStringLiteral("000006")},
                       {6, 395, 400, QStringLiteral("000007")}});
    EXPECT_EQ(outro.Instrucao1, QStringLiteral("23"));
    // 10,00 to 50,00 add up to 150,00. The total is searched for in the trailer as a text, without
    // fixing its position.
    EXPECT_TRUE(l[6].contains(QLatin1String("0000000015000"))) << "the sum of the five titles";
}

// The detail's beneficiary code, nosso número with its two control digits NC (worked out by hand:
// 9194 gives 38 after raising the first digit, 1 gives 83, 12345678 gives 25), interest, address,
// fine and CEP.
TEST(CooperativasRemessa, BanrisulCnab400NossoNumeroEDadosDoTitulo)
{
    auto b = NovoBoleto(cobBanrisul, c400);
    b->Cedente.CodigoCedente = QStringLiteral("1234567");
    // Modulo 10 first gives 2, and with it the modulo 11 sum is 111, remainder 1. Raised to 3, the
    // sum is 113, remainder 3, and the second digit is 8.
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("9194"));
    t.ValorMoraJuros = Decimal::deCentavos(150);
    // The fine has three places with one decimal, so 2,5 is 025. It stands at 322-324, before 00
    // and the CEP; the title without a fine leaves these three places blank.
    t.PercentualMulta = *Decimal::deTexto(QStringLiteral("2,5"));
    t.Sacado.Complemento = QStringLiteral("casa 2");
    TZEDiTitulo& u = NovoTitulo(*b, QDate(2025, 3, 31), 2000, QStringLiteral("1"));
    // A CEP of four digits is filled with zeros on the right, 70600000, and the one of nine digits
    // below keeps its first eight. Neither is refused by this bank's detail.
    u.Sacado.CEP = QStringLiteral("7060");
    TZEDiTitulo& v = NovoTitulo(*b, QDate(2025, 3, 31), 3000, QStringLiteral("12345678"));
    v.Sacado.CEP = QStringLiteral("123456789");
    const QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 5);
    ConferirCampos(l, {{1, 18, 30, QStringLiteral("0001231234567")},
                       {1, 63, 72, QStringLiteral("0000919438")},
                       {1, 162, 173, QStringLiteral("000000000150")},
                       {1, 275, 314, QStringLiteral("RUA DAS FLORES 10 CASA 2").leftJustified(40)},
                       {1, 322, 334, QStringLiteral("0250013010000")},
                       {2, 63, 72, QStringLiteral("0000000183")},
                       {2, 162, 173, QString(12, QLatin1Char(' '))},
                       {2, 275, 314, QStringLiteral("RUA DAS FLORES 10").leftJustified(40)},
                       {2, 322, 334, QStringLiteral("   0070600000")},
                       {3, 63, 72, QStringLiteral("1234567825")},
                       {3, 327, 334, QStringLiteral("12345678")}});
}

// Segment P's nosso número as the digits of the printed one (zero-filled to 8 and its NC), segment
// Q's CEP without its first dash and segment R's debit fields of each layout generation.
TEST(CooperativasRemessa, BanrisulCnab240NossoNumeroCepEDebito)
{
    for (const int versao : {40, 103}) {
        SCOPED_TRACE(versao);
        auto b = NovoBoleto(cobBanrisul, c240);
        b->Cedente.CodigoCedente = QStringLiteral("1234567");
        // Chooses the generation of the layout. From 103 on the end of segment R mixes blanks and
        // zeros; before it, the same stretch is 28 zeros followed by blanks.
        b->Banco.BancoClass().LayoutVersaoArquivo = versao;
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("9194"));
        t.PercentualMulta = Decimal(2);
        // Two dashes, of which the first is removed, so 12-3 remains and is filled with blanks on
        // the right.
        t.Sacado.CEP = QStringLiteral("1-2-3");
        // This title has no fine and so no segment R, which is why its P and Q are rows 5 and 6
        // and the file has 9 records.
        NovoTitulo(*b, QDate(2025, 3, 31), 2000, QStringLiteral("1"));
        const QStringList l = linhas(*b);
        ASSERT_EQ(l.size(), 9);
        const QString debito = versao >= 103 ? QString(20, QLatin1Char(' ')) + QString(16, QLatin1Char('0')) +
                                                   QLatin1Char(' ') + QString(12, QLatin1Char('0')) +
                                                   QStringLiteral("  0")
                                             : QString(28, QLatin1Char('0'));
        ConferirCampos(l, {{2, 38, 47, QStringLiteral("0000919438")},
                           {3, 129, 136, QStringLiteral("12-3    ")},
                           {4, 14, 14, QStringLiteral("R")},
                           {4, 180, 240, debito.leftJustified(61)},
                           {5, 38, 47, QStringLiteral("0000000183")},
                           {6, 129, 136, QStringLiteral("13010000")}});
    }
}

// Checks that all counting starts with the file header. Complete files are compared byte by byte
// with files written after an unfinished one, first without a PIX key and then with it.
TEST(CooperativasRemessa, BanrisulCnab240ContaDesdeOHeader)
{
    auto b = NovoBoleto(cobBanrisul, c240);
    b->Cedente.CodigoCedente = QStringLiteral("1234567");
    NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("1"));
    TZEDiTitulo& multa = NovoTitulo(*b, QDate(2025, 3, 31), 2000, QStringLiteral("2"));
    multa.PercentualMulta = Decimal(2);
    // Thirty days after the due date, written as 130; the titles without a date have 000 there.
    multa.SetDataProtesto(QDate(2025, 4, 30));
    NovoTitulo(*b, QDate(2025, 3, 31), 3000, QStringLiteral("3"));
    // Kept as bytes for the later comparison. The same file number has to be used again, since the
    // number is part of the file.
    const QByteArray limpa = Remessa(*b, 4);
    const QStringList l = LinhasCrLf(limpa);
    ASSERT_EQ(l.size(), 11);
    ConferirCampos(l, {{2, 9, 14, QStringLiteral("00001P")},
                       {2, 221, 223, QStringLiteral("000")},
                       {4, 9, 14, QStringLiteral("00003P")},
                       {4, 221, 223, QStringLiteral("130")},
                       {6, 9, 14, QStringLiteral("00005R")},
                       {8, 9, 14, QStringLiteral("00007Q")},
                       {9, 18, 29, QStringLiteral("000009000003")},
                       {10, 24, 29, QStringLiteral("000011")}});
    // A file abandoned after two titles leaves nothing in the next file's counts and total.
    b->Banco.BancoClass().GerarRegistroHeader240(4);
    b->Banco.BancoClass().GerarRegistroTransacao240(*b->ListadeBoletos[0]);
    b->Banco.BancoClass().GerarRegistroTransacao240(*b->ListadeBoletos[1]);
    EXPECT_EQ(Remessa(*b, 4), limpa);
    // With a PIX key each title has its segment Y as well, counted from the header all the same.
    b->Cedente.PIX.Chave = QStringLiteral("11222333000181");
    b->Cedente.PIX.TipoChavePIX = tchCNPJ;
    // Three more records than before, one Y per title, placed after the title's last segment:
    // after Q for the first and third and after R for the second. The batch count goes from 9 to
    // 12 while the titles stay at 3.
    const QByteArray comPix = Remessa(*b, 5);
    const QStringList p = LinhasCrLf(comPix);
    ASSERT_EQ(p.size(), 14);
    ConferirCampos(p, {{4, 9, 14, QStringLiteral("00003Y")},
                       {8, 9, 14, QStringLiteral("00007Y")},
                       {11, 9, 14, QStringLiteral("00010Y")},
                       {12, 18, 29, QStringLiteral("000012000003")},
                       {13, 24, 29, QStringLiteral("000014")}});
    b->Banco.BancoClass().GerarRegistroHeader240(5);
    b->Banco.BancoClass().GerarRegistroTransacao240(*b->ListadeBoletos[1]);
    EXPECT_EQ(Remessa(*b, 5), comPix);
    // A write-off code the bank does not have stops the file.
    b->ListadeBoletos[2]->Instrucao2 = QStringLiteral("3");
    EXPECT_TRUE(recusa(*b).contains(QStringLiteral("Código de Baixa/Devolução informado incorretamente!")));
}

// ---- Banestes (bank 021) ------------------------------------------------------------------

TEST(CooperativasRemessa, BanestesCnab400)
{
    auto b = NovoBoleto(cobBanestes, c400);
    b->Cedente.SetTipoInscricao(pFisica);
    b->Cedente.SetCNPJCPF(QStringLiteral("123.456.789-09"));
    // Eleven digits and a digit make twelve for a field of eleven places. The last eleven are
    // kept: the first 1 goes and the account digit 7 ends the field.
    b->Cedente.SetConta(QStringLiteral("12345678901"));
    b->Cedente.ContaDigito = QStringLiteral("7");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("1"));
    t.SetCarteira(QStringLiteral("11"));
    // Ten days give P610, the same form as in Banese's detail. The second title has no protest,
    // and its own instructions 1 and 2 are filled to 0102.
    t.SetDataProtesto(QDate(2025, 4, 10));
    // A date before 2000 is written as no date.
    t.DataDesconto = QDate(1999, 12, 31);
    TZEDiTitulo& u = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("2"));
    u.SetCarteira(QStringLiteral("11"));
    u.Instrucao1 = QStringLiteral("1");
    u.Instrucao2 = QStringLiteral("2");
    const QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 4);
    // The person's eleven digits are followed by three zeros, so this field is filled on the right
    // and not on the left.
    ConferirCampos(l, {{1, 4, 17, QStringLiteral("12345678909000")},
                       {1, 18, 28, QStringLiteral("23456789017")},
                       {1, 157, 160, QStringLiteral("P610")},
                       {1, 174, 179, QStringLiteral("000000")},
                       {2, 157, 160, QStringLiteral("0102")}});
}

// The detail's nosso número with its two digits, wallet, instructions and address: weights 2 to 13
// over 12345678 give 9, over 123456789 give 0; instructions with zeros and blanks around them keep
// two places, a code of three digits is refused.
TEST(CooperativasRemessa, BanestesCnab400NossoNumeroCarteiraEInstrucoes)
{
    auto b = NovoBoleto(cobBanestes, c400);
    // From the right, 8 x 2 up to 1 x 9 add up to 156, remainder 2, first digit 9. With the 9
    // appended the sum is 210, remainder 1, which gives 0: the field reads 1234567890.
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("12345678"));
    t.SetCarteira(QStringLiteral("11"));
    // The leading zeros are dropped before the two places are filled, so 003 fits as 03; 123
    // further down has three digits that count and is refused.
    t.Instrucao1 = QStringLiteral("003");
    t.Instrucao2 = QStringLiteral(" 7 ");
    ConferirCampos(linhas(*b), {{1, 63, 72, QStringLiteral("1234567890")},
                                {1, 108, 108, QStringLiteral("1")},
                                {1, 157, 160, QStringLiteral("0307")},
                                {1, 275, 314, QStringLiteral("RUA DAS FLORES10").leftJustified(40)}});
    t.Instrucao2 = QStringLiteral("123");
    const QString mensagem = recusa(*b);
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Instruções"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("\"123\" não cabe em 2 posições")))
        << mensagem.toStdString();
}

// The trailer totals titles by wallet in separate places. Two titles of wallet 11 give 2 and 50,00
// at 24-46, and the one of wallet 01 gives 1 and 10,00 at 102-124. Three titles of four segments
// with headers and trailers make 16 records.
TEST(CooperativasRemessa, BanestesCnab240GruposDeCarteira)
{
    auto b = NovoBoleto(cobBanestes, c240);
    for (const auto& [carteira, valor] :
         {std::pair{"01", 1000}, std::pair{"11", 2000}, std::pair{"11", 3000}}) {
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), valor, QString::number(valor));
        t.SetCarteira(QString::fromLatin1(carteira));
    }
    QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 16);
    ConferirCampos(l, {{2, 58, 58, QStringLiteral("1")},
                       {14, 18, 46, QStringLiteral("00001400000200000000000005000")},
                       {14, 76, 98, QStringLiteral("00000000000000000000000")},
                       {14, 102, 124, QStringLiteral("00000100000000000001000")},
                       {15, 18, 35, QStringLiteral("000000000000000000")}});
    // Only the wallet changes, and with it the group: the same count and value move from 102-124
    // to 76-98.
    b->ListadeBoletos[0]->SetCarteira(QStringLiteral("3"));
    l = linhas(*b);
    ConferirCampos(
        l, {{2, 58, 58, QStringLiteral("3")}, {14, 76, 98, QStringLiteral("00000100000000000001000")}});
}

// The wallet groups of the batch trailer total the titles the batch wrote since its header: a
// batch written call by call with two of the list's three titles counts those two, a title refused
// midway counts in no group, and an abandoned batch leaves nothing to the next one.
TEST(CooperativasRemessa, BanestesCnab240GruposSoDosTitulosDoLote)
{
    auto b = NovoBoleto(cobBanestes, c240);
    for (const auto& [carteira, valor] :
         {std::pair{"01", 1000}, std::pair{"11", 2000}, std::pair{"13", 3000}}) {
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), valor, QString::number(valor));
        t.SetCarteira(QString::fromLatin1(carteira));
    }
    // The third title refused while its segments are written (protest days of three digits).
    const QStringList trailer = TrailersDeLoteChamadaAChamada(
        *b, [](TZEDiTitulo& t, bool estragar) { t.DiasDeProtesto = estragar ? 100 : 0; });
    // Batch trailer and file trailer. The first has 10 records, header and trailer with four
    // segments for each of two titles, and the spoiled wallet 13 title adds nothing to any of the
    // groups.
    ASSERT_EQ(trailer.size(), 2);
    ConferirCampos(trailer, {{0, 18, 46, QStringLiteral("00001000000100000000000002000")},
                             {0, 76, 98, QStringLiteral("00000000000000000000000")},
                             {0, 102, 124, QStringLiteral("00000100000000000001000")}});
}

// ---- Mercantil, Nordeste and BRB: CNAB 400 only --------------------------------------------

TEST(CooperativasRemessa, MercantilCnab400)
{
    auto b = NovoBoleto(cobBancoMercantil, c400);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("1"));
    t.PercentualMulta = Decimal(2);
    t.SeuNumero = QStringLiteral("AB");
    const QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 3);
    ConferirCampos(l, {{1, 2, 23, QStringLiteral("0920000000000200010425")},
                       {1, 38, 62, QStringLiteral("00000000000000000000000AB")}});
}

// The nosso número (branch, modality, wallet, number and the digit of them), the instructions and
// CEP zero-filled on the right, worked out by hand; a value longer than its field is refused
// naming it.
TEST(CooperativasRemessa, MercantilCnab400NossoNumeroInstrucoesECep)
{
    struct Caso
    {
        const char* agencia;
        const char* seuNumero;
        const char* instrucao1;
        const char* cep;
        const char* nossoNumero;
        const char* usoDaEmpresa;
        const char* instrucoes;
        const char* esperadoCep;
    };
    // Branch 1234, 22, wallet 01 and 000123 weighed 2 to 9 from the right sum 84, remainder 7,
    // digit 4. With branch 0012 the sum is 47, remainder 3, digit 8. The 26 letters of the second
    // title are cut to 25, as a text and not as a number.
    const Caso casos[] = {{"1234", "SEU1001", "5", "13010-000", "123422010001234",
                           "000000000000000000SEU1001", "5000", "13010000"},
                          {"12", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", "7060", "001222010001238",
                           "ABCDEFGHIJKLMNOPQRSTUVWXY", "0000", "70600000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.agencia);
        auto b = NovoBoleto(cobBancoMercantil, c400);
        b->Cedente.SetAgencia(QString::fromLatin1(c.agencia));
        // With no modality the number carries 22 in its place.
        b->Cedente.Modalidade.clear();
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("123"));
        t.SeuNumero = QString::fromLatin1(c.seuNumero);
        t.Instrucao1 = QString::fromLatin1(c.instrucao1);
        t.Sacado.CEP = QString::fromLatin1(c.cep);
        const QStringList l = linhas(*b);
        ASSERT_EQ(l.size(), 3);
        ConferirCampos(l, {{1, 38, 62, QString::fromLatin1(c.usoDaEmpresa)},
                           {1, 63, 77, QString::fromLatin1(c.nossoNumero)},
                           {1, 157, 160, QString::fromLatin1(c.instrucoes)},
                           {1, 275, 314, QStringLiteral("RUA DAS FLORES10").leftJustified(40)},
                           {1, 327, 334, QString::fromLatin1(c.esperadoCep)}});
    }
    auto b = NovoBoleto(cobBancoMercantil, c400);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("123"));
    t.Instrucao2 = QStringLiteral("123");
    EXPECT_EQ(recusa(*b),
              QStringLiteral("Banco 389 - Banco Mercantil, Título 1001, Detalhe, campo Instrução 2: "
                             "o valor \"123\" não cabe em 2 posições"));
    // Cleared so that the next refusal can come from the CEP alone; with the instruction still
    // there, the message could name that field again.
    t.Instrucao2.clear();
    t.Sacado.CEP = QStringLiteral("123456789");
    EXPECT_EQ(recusa(*b),
              QStringLiteral("Banco 389 - Banco Mercantil, Título 1001, Detalhe, campo CEP do sacado: "
                             "o valor \"123456789\" não cabe em 8 posições"));
}

// The fine field has two places and no decimals, so 2,9 % is written as 02. An amount of 5,00 on
// 100,00 is first turned into 5 %.
TEST(CooperativasRemessa, NordesteCnab400)
{
    struct Caso
    {
        const char* nome;
        const char* multa;
        bool valorFixo;
        int diasProtesto;
        const char* instrucao2;
        const char* esperadoMulta;
        // 99 stands for a title without protest days; five days are written as 05.
        const char* dias;
        const char* instrucoes;
        // The discount date as ddmmyy from 2000 on, zeros before.
        QDate desconto;
        const char* esperadoDesconto;
    };
    const Caso casos[] = {
        {"multa de 5,00 em 100,00", "5", true, 0, "", "05", "99", "0000", QDate(2025, 3, 20), "200325"},
        {"multa de 2,9 %", "2,9", false, 5, "6", "02", "05", "0006", QDate(1999, 12, 31), "000000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(cobBancoDoNordeste, c400);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("123"));
        t.SetCarteira(QStringLiteral("21"));
        t.PercentualMulta = *Decimal::deTexto(QString::fromLatin1(c.multa));
        t.MultaValorFixo = c.valorFixo;
        t.DiasDeProtesto = c.diasProtesto;
        t.Instrucao2 = QString::fromLatin1(c.instrucao2);
        t.DataDesconto = c.desconto;
        const QStringList l = linhas(*b);
        ASSERT_EQ(l.size(), 3);
        ConferirCampos(l, {{0, 77, 94, QStringLiteral("004B. DO NORDESTE")},
                           {1, 174, 179, QString::fromLatin1(c.esperadoDesconto)},
                           {1, 32, 33, QString::fromLatin1(c.esperadoMulta)},
                           {1, 63, 70, QStringLiteral("00001236")},
                           {1, 157, 160, QString::fromLatin1(c.instrucoes)},
                           {1, 392, 393, QString::fromLatin1(c.dias)}});
    }
}

// The detail's beneficiary, title and payer fields, worked out by hand from the fixture's values;
// the kind of title in the bank's codes or as given, the account digit's first character.
TEST(CooperativasRemessa, NordesteCnab400CamposDoTitulo)
{
    struct Caso
    {
        const char* especie;
        const char* contaDigito;
        const char* esperadoEspecie;
        const char* esperadoDigito;
    };
    // DS and NP have codes, and " NP " is trimmed before it is looked up. Small letters do not
    // match a code: "dm" is written as DM. XYZ is cut to the two places of the field. Of an
    // account digit 78 the first character is kept.
    const Caso casos[] = {{"DS", "6", "12", "6"},
                          {" NP ", "78", "02", "7"},
                          {"dm", "6", "DM", "6"},
                          {"XYZ", "6", "XY", "6"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.especie);
        auto b = NovoBoleto(cobBancoDoNordeste, c400);
        b->Cedente.ContaDigito = QString::fromLatin1(c.contaDigito);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("123"));
        t.SetCarteira(QStringLiteral("21"));
        t.EspecieDoc = QString::fromLatin1(c.especie);
        t.ValorDesconto = Decimal::deCentavos(150);
        t.ValorIOF = Decimal::deCentavos(25);
        t.ValorAbatimento = Decimal::deCentavos(300);
        // The complement goes into the twelve places at 315, before the CEP, and not into the
        // address, which has street and number alone.
        t.Sacado.Complemento = QStringLiteral("apto 3");
        const QStringList l = linhas(*b);
        ASSERT_EQ(l.size(), 3);
        // At 180-218 discount, IOF and abatement stand in thirteen places each: 1,50, 0,25 and
        // 3,00. At 87-99 the same 1,50 appears once more.
        ConferirCampos(l, {{1, 18, 31, QStringLiteral("0123000012345") + QLatin1String(c.esperadoDigito)},
                           {1, 38, 62, QStringLiteral("SEU1001").leftJustified(25)},
                           {1, 87, 99, QStringLiteral("0000000000150")},
                           {1, 111, 139, QStringLiteral("1001      3103250000000010000")},
                           {1, 148, 149, QString::fromLatin1(c.esperadoEspecie)},
                           {1, 151, 156, QStringLiteral("010325")},
                           {1, 180, 218, QStringLiteral("000000000015000000000000250000000000300")},
                           {1, 219, 234, QStringLiteral("0100012345678909")},
                           {1, 275, 314, QStringLiteral("RUA DAS FLORES 10").leftJustified(40)},
                           {1, 315, 334, QStringLiteral("APTO 3      13010000")},
                           {1, 335, 351, QStringLiteral("CAMPINAS       SP")}});
    }
}

// The file starts with a header of 39 positions, shorter than the details of 400. Agreement 123456
// is cut to 1234 at 154-157, and an empty one is written as 0050.
TEST(CooperativasRemessa, BrbArquivoDoBanco)
{
    auto b = NovoBoleto(cobBRB, c400);
    b->Cedente.Modalidade = QStringLiteral("1");
    b->Cedente.Convenio = QStringLiteral("123456");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("1"));
    t.ValorMoraJuros = Decimal(1);
    t.PercentualMulta = Decimal(2);
    t.DataBaixa = QDate(2025, 4, 30);
    t.SetDataProtesto(QDate(2025, 4, 5));
    t.EspecieDoc = QStringLiteral("dp");
    QStringList l = linhas(*b);
    ASSERT_EQ(l.size(), 3);
    // The widths are compared one by one here because this file, unlike those of the other banks,
    // does not have a single one.
    EXPECT_EQ(l[0].size(), 39);
    EXPECT_EQ(l[1].size(), 400);
    EXPECT_EQ(l[2].size(), 400);
    ConferirCampos(l, {{0, 1, 6, QStringLiteral("DCB001")},
                       {1, 145, 146, QStringLiteral("31")},
                       {1, 154, 157, QStringLiteral("1234")},
                       {1, 276, 283, QStringLiteral("09050100")}});
    // Set by the remittance for a title that has a protest date, and kept in the title afterwards.
    EXPECT_EQ(t.Instrucao1, QStringLiteral("09"));
    b->Cedente.Convenio.clear();
    ConferirCampos(linhas(*b), {{1, 154, 157, QStringLiteral("0050")}});
    // The same titles write the same file again.
    EXPECT_EQ(Remessa(*b, 2), Remessa(*b, 2));
}

// The payer's address and CEP and the key's nosso número in the detail: a branch with a leading zero
// beyond its three places, the modality 2 and a number of five digits; a CEP of fewer digits filled
// on the right and one of nine digits refused.
TEST(CooperativasRemessa, BrbEnderecoCepENossoNumeroDoDetalhe)
{
    auto b = NovoBoleto(cobBRB, c400);
    b->Cedente.Modalidade = QStringLiteral("2");
    b->Cedente.SetAgencia(QStringLiteral("0123"));
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("98765"));
    t.Sacado.Complemento = QStringLiteral("Sala 3");
    // 000 123 012345 6 2 098765 070: digits 8 (módulo 10) and 9 (módulo 11).
    ConferirCampos(linhas(*b), {{1, 62, 96, QStringLiteral("RUA DAS FLORES, 10 SALA 3          ")},
                                {1, 114, 121, QStringLiteral("13010000")},
                                {1, 210, 221, QStringLiteral("209876507089")}});
    // Replaces the earlier values in the same title: 7000 is filled to 70000000, and the street
    // alone is long enough to push number and complement out of the 35 places.
    t.Sacado.CEP = QStringLiteral("7000");
    t.Sacado.Logradouro = QStringLiteral("Avenida Presidente Juscelino Kubitschek");
    ConferirCampos(linhas(*b), {{1, 62, 96, QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITS")},
                                {1, 114, 121, QStringLiteral("70000000")}});
    // Nine digits once the dash is gone. Here a CEP that is too long is refused and not cut, as it
    // is in Banrisul's CNAB 400 detail.
    t.Sacado.CEP = QStringLiteral("70000-1234");
    const QString mensagem = recusa(*b);
    EXPECT_TRUE(mensagem.contains(QStringLiteral("CEP do sacado"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("não cabe em 8 posições"))) << mensagem.toStdString();
}

// Banks without CNAB 240 refuse it before any file exists.
TEST(CooperativasRemessa, Cnab240RecusadoAntesDoArquivo)
{
    // These three banks have CNAB 400 alone. The other values are valid, so the layout is what is
    // refused, and the empty folder shows that no file was opened first.
    for (TZEDiTipoCobranca tipo : {cobBancoMercantil, cobBancoDoNordeste, cobBRB}) {
        QTemporaryDir dir;
        auto b = NovoBoleto(tipo, c240);
        b->Cedente.Modalidade = QStringLiteral("1");
        b->DirArqRemessa = dir.path();
        NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("1"));
        try {
            b->GerarRemessa(1);
            ADD_FAILURE() << tipo;
        } catch (const BoletoError& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("CNAB240 não permitido para o layout deste banco."))
                << tipo;
        }
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << tipo;
    }
}

// ---- Ailos (bank 085) ---------------------------------------------------------------------

TEST(CooperativasRemessa, AilosCnab400)
{
    struct Caso
    {
        const char* nome;
        TZEDiTipoOcorrencia comando;
        const char* carteira;
        const char* especie;
        const char* variacao;
        const char* instrucao;
        const char* dias;
        const char* codigoEspecie;
    };
    const Caso casos[] = {
        {"registro com protesto", toRemessaRegistrar, "17", "DMI", "02VIN", "06", "10", "00"},
        {"baixa", toRemessaBaixar, "9", "NP", "     ", "44", "  ", "02"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(cobBancoAilos, c400);
        b->Cedente.Convenio = QStringLiteral("123456");
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("98"));
        t.SetCarteira(QString::fromLatin1(c.carteira));
        // Both titles have this characteristic, but the field at 102-106 is filled with 02VIN for
        // wallet 17 and stays blank for wallet 9.
        t.CaracTitulo = tcVinculada;
        t.EspecieDoc = QString::fromLatin1(c.especie);
        t.OcorrenciaOriginal.Tipo = c.comando;
        t.SetDataProtesto(QDate(2025, 4, 10));
        // Brings the fine record between detail and trailer, 2,00 % from 01/04/2025, and so the
        // fourth record of the file.
        t.PercentualMulta = Decimal(2);
        t.DataMoraJuros = QDate(2025, 4, 1);
        const QStringList l = linhas(*b);
        ASSERT_EQ(l.size(), 4);
        ConferirCampos(l, {{1, 102, 106, QString::fromLatin1(c.variacao)},
                           {1, 148, 149, QString::fromLatin1(c.codigoEspecie)},
                           {1, 157, 158, QString::fromLatin1(c.instrucao)},
                           {1, 392, 393, QString::fromLatin1(c.dias)},
                           {2, 1, 22, QStringLiteral("5992010425000000000200")},
                           {3, 395, 400, QStringLiteral("000004")}});
    }
}

// The composed nosso número of both layouts: the account with its digit in 8 and the number's
// digits in 9; a number of ten digits does not fit and is refused.
TEST(CooperativasRemessa, AilosNossoNumeroCompostoNasRemessas)
{
    for (const TZEDiLayoutRemessa layout : {c400, c240}) {
        SCOPED_TRACE(layout == c400 ? "CNAB400" : "CNAB240");
        auto b = NovoBoleto(cobBancoAilos, layout);
        b->Cedente.Convenio = QStringLiteral("123456");
        // Account 12345 with digit 6 becomes 00123456 and the number 000000098. In CNAB 400 these
        // 17 digits fill their field; in CNAB 240 the field has 20 places and ends in three
        // blanks.
        NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("98"));
        const QStringList l = linhas(*b);
        if (layout == c400)
            ConferirCampos(l, {{1, 64, 80, QStringLiteral("00123456000000098")}});
        else
            ConferirCampos(l, {{2, 38, 57, QStringLiteral("00123456000000098   ")}});
        // The title is changed in the list after a good file. The message names account and number
        // together, since it is the composed number that has no room.
        b->ListadeBoletos[0]->SetNossoNumero(QStringLiteral("1234567890"));
        EXPECT_TRUE(
            recusa(*b).contains(QStringLiteral("a conta 123456 ou o nosso número 1234567890 não cabe")))
            << qPrintable(recusa(*b));
    }
}

// The 400 header's and detail's branch, account and their digits as numbers, the modality and the
// agreement as numbers, and the trimmed address, district and city, worked out by hand.
TEST(CooperativasRemessa, AilosCnab400ContaModalidadeEEndereco)
{
    auto b = NovoBoleto(cobBancoAilos, c400);
    // The dash is dropped and the six digits are filled to seven places, 0123456.
    b->Cedente.Convenio = QStringLiteral("12-3456");
    b->Cedente.Modalidade = QStringLiteral(" 7 ");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("98"));
    // Blanks around each part have to go before the parts are joined, or the address would have
    // gaps before the comma and the number.
    t.Sacado.Logradouro = QStringLiteral(" Rua das Flores ");
    t.Sacado.Numero = QStringLiteral(" 10 ");
    t.Sacado.Bairro = QStringLiteral(" Centro ");
    t.Sacado.Cidade = QStringLiteral(" Campinas ");
    const QStringList l = linhas(*b);
    ASSERT_GE(l.size(), 3);
    ConferirCampos(l, {{0, 27, 40, QStringLiteral("01234000123456")},
                       {0, 130, 136, QStringLiteral("0123456")},
                       {1, 18, 31, QStringLiteral("01234000123456")},
                       {1, 92, 94, QStringLiteral("007")},
                       {1, 275, 314, QStringLiteral("RUA DAS FLORES, 10").leftJustified(40)},
                       {1, 315, 326, QStringLiteral("CENTRO").leftJustified(12)},
                       {1, 335, 349, QStringLiteral("CAMPINAS").leftJustified(15)}});
}

// The first title has interest, fine and message and takes P, Q, R and S; the second has none of
// them and takes P and Q. With headers and trailers that makes 10 records, and the second P is
// number 5.
TEST(CooperativasRemessa, AilosCnab240)
{
    auto b = NovoBoleto(cobBancoAilos, c240);
    b->Cedente.Convenio = QStringLiteral("123456");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("1"));
    t.PercentualMulta = Decimal(2);
    // 230 characters for five fields of 40: the last field, at 179-218, must be full, and the 30
    // characters beyond it are dropped.
    t.Mensagem = {QString(230, QLatin1Char('x'))};
    t.ValorMoraJuros = Decimal(1);
    TZEDiTitulo& n = NovoTitulo(*b, QDate(2025, 3, 31), 2000, QStringLiteral("2"));
    n.EspecieDoc = QStringLiteral("NP");
    // Two equal passes. The counters and the total of 30,00 must start again, and a kind of title
    // converted while writing must give the same code the second time.
    for (int vez = 0; vez < 2; ++vez) {
        const QStringList l = linhas(*b);
        ASSERT_EQ(l.size(), 10);
        ConferirCampos(l, {{2, 9, 14, QStringLiteral("00001P")},
                           {2, 107, 108, QStringLiteral("02")},
                           {2, 118, 126, QStringLiteral("300000000")},
                           {2, 127, 141, QStringLiteral("000000000000100")},
                           {5, 9, 14, QStringLiteral("00004S")},
                           {5, 179, 218, QString(40, QLatin1Char('x'))},
                           {6, 9, 14, QStringLiteral("00005P")},
                           {6, 107, 108, QStringLiteral("04")},
                           {8, 18, 46, QStringLiteral("00000800000200000000000003000")},
                           {9, 24, 29, QStringLiteral("000010")}});
    }
}

// Segment P's interest code and date (118-126) and protest (221-223), and R's fine code and value
// (66, 75-89) of a title of R$ 200,00 due 31/03/2025, worked out from the bank's rules; protest
// days past two digits and a negative fixed fine are refused before the title's records.
TEST(CooperativasRemessa, AilosCnab240JurosProtestoEMulta)
{
    struct Caso
    {
        const char* nome;
        // Changes the title just before the file is written, so each case states only what differs
        // from a plain title of 200,00.
        std::function<void(TZEDiTitulo&)> preparar;
        std::vector<CampoEsperado> campos;
    };
    // A fixed fine is written as an amount: 2 % of 200,00 is 400 cents and 1 % is 200. A
    // percentage is written as it is, 2,5 as 250. Interest without a date becomes code 3 with
    // zeros, even where a value was given.
    const std::vector<Caso> casos = {
        {"juros por dia desde 01/04, protesto em 05/04, multa fixa de 2%",
         [](TZEDiTitulo& t) {
             t.CodigoMoraJuros = cjValorDia;
             t.ValorMoraJuros = Decimal::deCentavos(150);
             t.DataMoraJuros = QDate(2025, 4, 1);
             t.CodigoNegativacao = cnProtestarCorrido;
             t.SetDataProtesto(QDate(2025, 4, 5));
             t.PercentualMulta = Decimal(2);
             t.MultaValorFixo = true;
         },
         {{2, 118, 126, "101042025"},
          {2, 221, 223, "105"},
          {4, 66, 74, "101042025"},
          {4, 75, 89, "000000000000400"}}},
        {"taxa mensal desde 02/04, negativação em 30 dias, multa de 2,5%",
         [](TZEDiTitulo& t) {
             t.CodigoMoraJuros = cjTaxaMensal;
             t.ValorMoraJuros = Decimal::deCentavos(200);
             t.DataMoraJuros = QDate(2025, 4, 2);
             t.CodigoNegativacao = cnNegativar;
             t.DataNegativacao = QDate(2025, 4, 30);
             t.DiasDeNegativacao = 30;
             t.PercentualMulta = Decimal::deCentavos(250);
         },
         {{2, 118, 126, "202042025"},
          {2, 221, 223, "230"},
          {4, 66, 66, "2"},
          {4, 75, 89, "000000000000250"}}},
        {"juros sem data, sem protesto, multa fixa pelo código",
         [](TZEDiTitulo& t) {
             t.CodigoMoraJuros = cjValorDia;
             t.ValorMoraJuros = Decimal::deCentavos(150);
             t.CodigoNegativacao = cnNaoProtestar;
             t.PercentualMulta = Decimal(1);
             t.CodigoMulta = cmPercentual;
         },
         {{2, 118, 126, "300000000"},
          {2, 221, 223, "300"},
          {4, 66, 66, "1"},
          {4, 75, 89, "000000000000200"}}},
        {"protesto no vencimento",
         [](TZEDiTitulo& t) {
             // Protest on the due date itself is zero days, and it is accepted and written as 100,
             // which differs from 300 for no protest.
             t.CodigoNegativacao = cnProtestarCorrido;
             t.SetDataProtesto(QDate(2025, 3, 31));
         },
         {{2, 221, 223, "100"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto b = NovoBoleto(cobBancoAilos, c240);
        b->Cedente.Convenio = QStringLiteral("123456");
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
        caso.preparar(t);
        const QStringList l = linhas(*b);
        ASSERT_GE(l.size(), 6);
        for (const CampoEsperado& campo : caso.campos)
            ConferirCampos(l, {campo});
    }
    auto b = NovoBoleto(cobBancoAilos, c240);
    b->Cedente.Convenio = QStringLiteral("123456");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
    t.CodigoNegativacao = cnProtestarCorrido;
    // 120 days after the due date, three digits for two places.
    t.SetDataProtesto(QDate(2025, 7, 29));
    const QString dias = recusa(*b);
    EXPECT_TRUE(dias.contains(QStringLiteral("o valor \"120\" não cabe em 2 posições")))
        << dias.toStdString();
    // The message must not name a field. A value caught while a record is being written is
    // reported with its field, so this absence shows that the check ran earlier, before the
    // title's records.
    EXPECT_FALSE(dias.contains(QStringLiteral("campo"))) << dias.toStdString();
    // The protest is switched off first, otherwise the days would be refused again and the
    // negative fine would never be reached.
    t.CodigoNegativacao = cnNaoProtestar;
    t.PercentualMulta = Decimal(-2);
    t.MultaValorFixo = true;
    const QString multa = recusa(*b);
    EXPECT_TRUE(multa.contains(QStringLiteral("valor negativo"))) << multa.toStdString();
    EXPECT_FALSE(multa.contains(QStringLiteral("campo"))) << multa.toStdString();
}

// ---- every bank: whole records, texts cut, numbers refused -----------------------------------

struct PerfilCoop
{
    TZEDiTipoCobranca tipo;
    TZEDiLayoutRemessa layout;
    // A wallet the bank accepts. boletoDoPerfil does not use it, because it belongs to the title:
    // whoever creates the titles has to set it.
    const char* carteira;
};

// Ten banks appear in both layouts and three, Mercantil, Nordeste and BRB, in CNAB 400 alone, 23
// profiles in all. A CNAB 240 row for one of the three would be refused when the file is written.
const PerfilCoop kPerfisCoop[] = {
    {cobSicred, c400, "1"},           {cobSicred, c240, "1"},     {cobBancoob, c400, "1"},
    {cobBancoob, c240, "1"},          {cobBanrisul, c400, "1"},   {cobBanrisul, c240, "1"},
    {cobBanestes, c400, "11"},        {cobBanestes, c240, "11"},  {cobBancoMercantil, c400, "1"},
    {cobBancoDoNordeste, c400, "21"}, {cobBRB, c400, "1"},        {cobBancoAilos, c400, "1"},
    {cobBancoAilos, c240, "1"},       {cobUnicredRS, c400, "21"}, {cobUnicredRS, c240, "21"},
    {cobUnicredES, c400, "21"},       {cobUnicredES, c240, "21"}, {cobUnicredSC, c400, "9"},
    {cobUnicredSC, c240, "9"},        {cobCrediSIS, c400, "18"},  {cobCrediSIS, c240, "18"},
    {cobBanese, c400, "1"},           {cobBanese, c240, "1"},
};

// Gives every bank code, agreement and modality, whether it uses them or not, so one function
// serves the whole table. The agreement has six digits, the width Ailos takes, and Banese gets a
// branch of two digits.
std::unique_ptr<TZEDiBoleto> boletoDoPerfil(const PerfilCoop& p)
{
    auto b = NovoBoleto(p.tipo, p.layout);
    b->Cedente.CodigoCedente = QStringLiteral("12345");
    b->Cedente.Convenio = QStringLiteral("123456");
    b->Cedente.Modalidade = QStringLiteral("1");
    if (p.tipo == cobBanese)
        b->Cedente.SetAgencia(QStringLiteral("23"));
    return b;
}

// Texts longer than their fields are cut and every record keeps its width, in both layouts of
// every bank.
TEST(CooperativasRemessa, TextosLongosSaoCortadosERegistrosMantemALargura)
{
    // 65 characters and 120 x's, 185 in all. The document number gets the first 40 of them, enough
    // to overflow its ten places in CNAB 400.
    const QString longo =
        QStringLiteral("Texto bem mais longo do que qualquer campo de qualquer registro, ") +
        QString(120, QLatin1Char('x'));
    for (const PerfilCoop& p : kPerfisCoop) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(p.tipo).arg(p.layout == c240 ? 240 : 400).toStdString());
        auto b = boletoDoPerfil(p);
        b->Cedente.Nome = longo;
        b->Cedente.Logradouro = longo;
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("1"), longo.left(40));
        t.SetCarteira(QString::fromLatin1(p.carteira));
        // The texts are the ones under test, so the number stays short: a number that is too long
        // would be refused and not cut.
        t.SetNossoNumero(QStringLiteral("1"));
        t.SeuNumero = longo;
        t.Sacado.NomeSacado = longo;
        t.Sacado.Logradouro = longo;
        t.Sacado.Complemento = longo;
        t.Sacado.Bairro = longo;
        t.Sacado.Cidade = longo;
        t.Sacado.SacadoAvalista.NomeAvalista = longo;
        t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("987.654.321-00");
        // Fine, discount, messages and information lines are all present, so that the optional
        // segments and records are written and measured too.
        t.Mensagem = {longo, longo, longo, longo};
        t.Informativo = {longo, longo};
        t.PercentualMulta = Decimal(2);
        t.ValorDesconto = Decimal(1);
        t.DataDesconto = QDate(2025, 3, 20);
        QStringList l;
        try {
            l = linhas(*b);
        } catch (const BoletoError& e) {
            ADD_FAILURE() << e.Mensagem().toStdString();
            // Goes on to the next profile after a refusal, so one run reports every bank that
            // fails.
            continue;
        }
        const int largura = p.layout == c240 ? 240 : 400;
        for (int i = 0; i < l.size(); ++i) {
            // Bank 070's file starts with its own short header.
            if (p.tipo == cobBRB && i == 0) {
                EXPECT_EQ(l[i].size(), 39);
            } else {
                EXPECT_EQ(l[i].size(), largura) << i;
            }
        }
    }
}

// A number longer than its field is refused naming the field and the title, and no file is
// written.
TEST(CooperativasRemessa, NumeroMaiorQueOCampoERecusado)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        TZEDiLayoutRemessa layout;
        int diasProtesto;
        qint64 centavos;
        const char* campo;
    };
    // The value has eleven digits, 100.000.000,00, one more than fits in the ten places of the bar
    // code. For the days, some banks name the field and others give just the number 150, so the
    // text looked for differs.
    const Caso casos[] = {
        {cobBancoDoNordeste, c400, 150, 1000, "Dias para protesto"},
        {cobCrediSIS, c400, 150, 1000, "150"},
        {cobUnicredRS, c240, 150, 1000, "150"},
        {cobBanese, c400, 0, 10000000000LL, "Valor do título"},
        {cobBanese, c400, 150, 1000, "150"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.tipo).arg(c.campo).toStdString());
        auto b = boletoDoPerfil({c.tipo, c.layout, "1"});
        TZEDiTitulo& t =
            NovoTitulo(*b, QDate(2025, 3, 31), c.centavos, QStringLiteral("1"), QStringLiteral("NF-150"));
        if (c.tipo == cobBancoDoNordeste)
            t.SetCarteira(QStringLiteral("21"));
        if (c.diasProtesto) {
            // Date and days are set together and agree, so the result does not depend on which of
            // the two a bank reads.
            t.SetDataProtesto(QDate(2025, 3, 31).addDays(c.diasProtesto));
            t.DiasDeProtesto = c.diasProtesto;
        }
        QTemporaryDir dir;
        b->DirArqRemessa = dir.path();
        try {
            b->GerarRemessa(1);
            ADD_FAILURE() << "the file was written";
        } catch (const BoletoError& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.campo))) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("NF-150"))) << e.Mensagem().toStdString();
        }
        // The refusal has to come before the file is created, or an empty or partial file would be
        // found here.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

// Figures only: run with --gtest_also_run_disabled_tests on one core (taskset). A 10,000-title
// remittance in each layout of each bank, written to disk five times; the median beside writing
// the same bytes as plain lines.
TEST(Desempenho, DISABLED_Remessas10MilTitulosDasCooperativas)
{
    constexpr int kTitulos = 10000;
    for (const PerfilCoop& p : kPerfisCoop) {
        auto b = boletoDoPerfil(p);
        for (int i = 0; i < kTitulos; ++i) {
            // The values differ from title to title, so the totals and digits are worked out anew
            // for each and not for one repeated title.
            TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000 + i, QString::number(i + 1),
                                        QString::number(500 + i));
            t.SetCarteira(QString::fromLatin1(p.carteira));
            t.SetNossoNumero(QString::number(i + 1));
            t.PercentualMulta = Decimal(2);
        }
        QTemporaryDir dir;
        b->DirArqRemessa = dir.path();
        std::vector<double> tempos, simples;
        for (int rodada = 0; rodada < 5; ++rodada) {
            // A new name each round, so a round does not write over the file of the one before.
            b->NomeArqRemessa = QStringLiteral("remessa%1.rem").arg(rodada);
            QElapsedTimer relogio;
            relogio.start();
            // The time covers the whole call, from building the records to the file on disk, and
            // stops before the file is read back.
            const QString nome = b->GerarRemessa(1);
            tempos.push_back(relogio.nsecsElapsed() / 1e9);
            QFile lido(nome);
            lido.open(QIODevice::ReadOnly);
            const QByteArray conteudo = lido.readAll();
            // The comparison takes the same content line by line, turns each line into text and
            // back, and writes it. It starts after the reading, which is not part of either time.
            relogio.restart();
            QFile plano(dir.filePath(QStringLiteral("plano.txt")));
            plano.open(QIODevice::WriteOnly);
            for (const QByteArray& linha : conteudo.split('\n'))
                plano.write(QString::fromLatin1(linha).toLatin1() + '\n');
            plano.close();
            simples.push_back(relogio.nsecsElapsed() / 1e9);
        }
        // With five rounds, the element at index 2 of the sorted times is the median, which a
        // single slow round does not move. Another number of rounds would need another index.
        std::sort(tempos.begin(), tempos.end());
        std::sort(simples.begin(), simples.end());
        // Nothing is asserted about the ratio: the goal is printed beside the figures, and the
        // test passes whatever they are.
        std::printf(
            "remittance %s %s, %d titles: median %.3f s; plain lines %.3f s (ratio %.1f, goal <= 4)\n",
            qPrintable(b->Banco.BancoClass().Descricao().nomeClasse),
            p.layout == c240 ? "CNAB240" : "CNAB400", kTitulos, tempos[2], simples[2],
            tempos[2] / simples[2]);
    }
}

} // namespace
