/*
 * Runs Bradesco, and the banks whose files follow its layout, through remittances written to text
 * and returns read from built lines. Most remittance tests start from the one full title made by
 * tituloCompletoBradesco, so a difference between two banks' files comes from the bank and not
 * from the data. Returns come mainly from retorno400Bradesco, which takes the bank's number,
 * letting the same file be accepted by one bank and refused by another. The components keep their
 * titles, layout and versions between calls, so these have to be set before writing, and a fresh
 * component is created wherever earlier state would disturb a case.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

// An electronic invoice key has 44 digits, and that length is what lengthens the detail line in
// the tests below: 400 + 44 = 444. Digits 7 to 20 are the tax number of the beneficiary that the
// helper sets up.
const QString kChaveBradesco = QStringLiteral("35250311222333000181550010000012341000012345");

// A title of 300,00 in wallet 09 with interest, a fixed fine, a discount, three message lines, a
// guarantor and an invoice.
TZEDiTitulo& tituloCompletoBradesco(TZEDiBoleto& b)
{
    // The title belongs to the component; what is returned is a reference into its list. The list
    // holds pointers, so the reference stays good when further titles are added, but not beyond
    // the life of b.
    TZEDiTitulo& t = NovoTitulo(b, QDate(2025, 3, 31), 30000, QStringLiteral("123"), QStringLiteral("DOC1"));
    t.SetCarteira(QStringLiteral("9"));
    // For Bradesco the 1 below is a rate of 1 % a month and is turned into an amount per day.
    // Other banks in these tests write the same 1 out as 1,00.
    t.CodigoMoraJuros = cjTaxaMensal;
    t.ValorMoraJuros = Decimal(1);
    // Makes the 6 in the next line an amount and not a percentage. The Bradesco layout wants a
    // percentage, so 6,00 on 300,00 goes out as 2,00 %, written 0200.
    t.MultaValorFixo = true;
    t.PercentualMulta = Decimal(6);
    t.DataDesconto = QDate(2025, 3, 20);
    t.ValorDesconto = Decimal(5);
    // A discount per day of anticipation, separate from the fixed one above. It has its own
    // columns in the detail, where 0,50 becomes 0000000050.
    t.ValorDescontoAntDia = *Decimal::deTexto(QStringLiteral("0,50"));
    // Three lines, because the first one and the rest take different ways: the first competes with
    // the guarantor for columns 335 to 394 of the detail, the second and third go to a record "2".
    t.Mensagem = {QStringLiteral("primeira linha"), QStringLiteral("segunda"), QStringLiteral("terceira")};
    t.Sacado.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Mensagem = QStringLiteral("Atenção");
    // The guarantor's tax number decides who gets columns 335 to 394, and it is typed with
    // punctuation to show that the digits alone are written. The address serves the record "7".
    TZEDiSacadoAvalista& a = t.Sacado.SacadoAvalista;
    a.NomeAvalista = QStringLiteral("Maria Souza");
    a.CNPJCPF = QStringLiteral("987.654.321-00");
    a.Logradouro = QStringLiteral("Av Brasil");
    a.Numero = QStringLiteral("5");
    a.Bairro = QStringLiteral("Jardim");
    a.CEP = QStringLiteral("13010-000");
    a.Cidade = QStringLiteral("Campinas");
    a.UF = QStringLiteral("SP");
    // One invoice is enough to append its key to the detail line. Tests that want a plain
    // 400-column detail clear this list.
    t.ListaDadosNFe.push_back({.ChaveNFe = kChaveBradesco});
    return t;
}

TEST(Bradesco, DigitoPNossoNumeroImpressoECampoLivre)
{
    // The check digit here is modulo 11 over wallet and number, with weights 2 to 7 from the
    // right. It depends on the wallet, so the wallet is set before the numbers are tried.
    auto b = NovoBoleto(cobBradesco);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("2"));
    t.SetCarteira(QStringLiteral("9"));
    EXPECT_EQ(t.Carteira(), QStringLiteral("09"));
    struct Caso
    {
        const char* nosso;
        const char* impresso;
    };
    // The wallet 09 alone adds 9 x 7 = 63. Number 2 adds 2 x 2, and 67 leaves 1, whose complement
    // 10 is written as P. Number 1 gives 65, which leaves 10, so the digit is 1. Number 10 gives
    // 66, which leaves 0, and the digit is 0. The three cases are thus the letter, an ordinary
    // digit and the exact multiple.
    for (const Caso& c :
         {Caso{"2", "09/00000000002-P"}, Caso{"1", "09/00000000001-1"}, Caso{"10", "09/00000000010-0"}}) {
        t.SetNossoNumero(QString::fromLatin1(c.nosso));
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.impresso));
    }
    // An account longer than seven digits gives its last seven to the free field.
    b->Cedente.SetConta(QStringLiteral("1234567"));
    b->Cedente.ContaDigito = QStringLiteral("0");
    // The last 25 digits of the bar code are the free field: branch 0123, wallet 09, number
    // 00000000010, account 1234567 and a closing 0. The number is 10 because the title still has
    // what the last turn of the loop gave it.
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(19), QStringLiteral("0123090000000001012345670"));
    // The bank numbering the titles: no nosso número goes out as eleven zeros and digit 0.
    b->Cedente.ResponEmissao = tbBancoEmite;
    t.SetNossoNumero(QString());
    // Without the special case, eleven zeros in wallet 09 would leave 63, with remainder 8 and
    // digit 3. The expected 0 therefore shows that the digit is set and not calculated.
    EXPECT_EQ(b->Banco.BancoClass().DefineNossoNumeroEDigito(t),
              std::make_pair(QStringLiteral("00000000000"), QStringLiteral("0")));
    // So does one given as the eleven zeros; any other number keeps its own digit.
    t.SetNossoNumero(QStringLiteral("00000000000"));
    EXPECT_EQ(b->Banco.BancoClass().DefineNossoNumeroEDigito(t),
              std::make_pair(QStringLiteral("00000000000"), QStringLiteral("0")));
    // The issuing mode is still the bank's, so it is the number that decides: a real one is given
    // its calculated digit even then.
    t.SetNossoNumero(QStringLiteral("2"));
    EXPECT_EQ(b->Banco.BancoClass().DefineNossoNumeroEDigito(t),
              std::make_pair(QStringLiteral("00000000002"), QStringLiteral("P")));
}

// Goes through the whole file of the full title column by column. A change in what the bank writes
// should touch few rows here, and the untouched rows show that the neighbouring fields have not
// moved.
TEST(Bradesco, Remessa400ComoOLayoutDiz)
{
    auto b = NovoBoleto(cobBradesco);
    tituloCompletoBradesco(*b);
    // The 5 is the number of the remittance, which comes back in the header as MX0000005.
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    // Header, detail, message record "2", guarantor record "7" and trailer.
    ASSERT_EQ(l.size(), 5);
    // The detail alone is longer, by the 44 digits of the invoice key after column 400. The other
    // lines must keep the layout's width.
    EXPECT_EQ(l[1].size(), 444);
    for (int i : {0, 2, 3, 4})
        EXPECT_EQ(l[i].size(), 400) << i;
    // A row gives the line counted from 0, the first and last column counted from 1, and the text;
    // where the text is shorter than the range, the rest is blank. In columns 63 to 82,
    // "0002020000000000123" and "9" read as 000, fine marker 2, rate 0200, number 00000000123 and
    // its digit: 63 + 16 = 79 leaves 2, and 11 - 2 is 9. As the guarantor has a tax number,
    // "primeira linha" appears nowhere in these rows.
    ConferirCampos(
        l, {{0, 1, 26, QStringLiteral("01REMESSA01COBRANCA")},
            {0, 27, 46, QStringLiteral("00000000000000000123")},
            {0, 47, 76, QStringLiteral("FARMÁCIA ZEFRA LTDA")},
            {0, 77, 94, QStringLiteral("237BRADESCO")},
            {0, 95, 117, QStringLiteral("070325        MX0000005")},
            {0, 395, 400, QStringLiteral("000001")},
            // The title: beneficiary block, fine, nosso número with its digit, discount per day.
            {1, 1, 37, QStringLiteral("1000000000000000000000090012300123456")},
            {1, 38, 62, QStringLiteral("SEUDOC1")},
            {1, 63, 82, QStringLiteral("0002020000000000123") + QStringLiteral("9")},
            {1, 83, 93, QStringLiteral("00000000502")},
            {1, 94, 110, QStringLiteral("            2  01")},
            {1, 111, 139, QStringLiteral("DOC1      3103250000000030000")},
            {1, 140, 160, QStringLiteral("0000000001N0103250000")},
            // 1 % a month on 300,00 is 0,10 a day.
            {1, 161, 173, QStringLiteral("0000000000010")},
            {1, 174, 218,
             QStringLiteral("200325") + QStringLiteral("0000000000500") + QString(26, QLatin1Char('0'))},
            {1, 219, 234, QStringLiteral("0100012345678909")},
            {1, 235, 274, QStringLiteral("JOSÉ DA SILVA")},
            {1, 275, 314, QStringLiteral("RUA DAS FLORES 10 SALA 2 CENTRO")},
            {1, 315, 334, QStringLiteral("ATENÇÃO     13010000")},
            {1, 335, 394, QStringLiteral("000098765432100  MARIA SOUZA")},
            {1, 395, 444, QStringLiteral("000002") + kChaveBradesco},
            // Lines 2 to 5 of the message, then the beneficiary block again.
            {2, 1, 8, QStringLiteral("2SEGUNDA")},
            {2, 82, 89, QStringLiteral("TERCEIRA")},
            {2, 322, 359, QString(38, QLatin1Char('0'))},
            {2, 360, 400,
             QStringLiteral("       009001230012345600000000123"
                            "9000003")},
            {3, 1, 46, QStringLiteral("7AV BRASIL 5 JARDIM")},
            {3, 47, 76, QStringLiteral("13010000CAMPINAS            SP")},
            {3, 367, 400,
             QStringLiteral("009001230012345600000000123"
                            "9000004")},
            {4, 1, 1, QStringLiteral("9")},
            {4, 395, 400, QStringLiteral("000005")}});
}

// The wallet at 22-24 of the detail and 367-369 of the message record is its number: blanks
// around it and leading zeros are not part of it.
TEST(Bradesco, Remessa400CarteiraComoNumero)
{
    // One digit alone, two digits between blanks, and three digits with two leading zeros: the
    // three spellings must give the same 009.
    for (const char* carteira : {"9", " 09 ", "009"}) {
        auto b = NovoBoleto(cobBradesco);
        tituloCompletoBradesco(*b).SetCarteira(QString::fromLatin1(carteira));
        const QStringList l = LinhasCrLf(Remessa(*b, 5));
        ASSERT_EQ(l.size(), 5) << carteira;
        // One column on each side is included, so that a wallet written too wide or shifted would
        // be noticed. In the detail it stands between two zeros, the second being the first digit
        // of the branch; in the message record it follows a blank.
        ConferirCampos(l, {{1, 21, 25, QStringLiteral("00090")}, {2, 366, 370, QStringLiteral(" 0090")}});
    }
}

TEST(Bradesco, Remessa400MensagemOuAvalistaNasPosicoes335a394)
{
    // What the title has to offer for columns 335 to 394, and what is expected there together with
    // the number of lines in the file.
    struct Caso
    {
        bool cnpjAvalista;
        QStringList mensagem;
        int linhas;
        QString trecho;
    };
    // With both a message and a guarantor's tax number, the guarantor takes the columns. Without
    // the tax number the first message line gets them, and with neither they stay blank. One
    // message line at most means no record "2", so the file has four lines: header, detail, record
    // "7" and trailer.
    const Caso casos[] = {
        {false, {QStringLiteral("só uma")}, 4, QStringLiteral("SÓ UMA")},
        {true, {QStringLiteral("só uma")}, 4, QStringLiteral("000098765432100  MARIA SOUZA")},
        {false, {}, 4, QString()}};
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobBradesco);
        TZEDiTitulo& t = tituloCompletoBradesco(*b);
        t.Mensagem = c.mensagem;
        t.ListaDadosNFe.clear();
        // Clears the tax number alone and leaves name and address, because the columns of the
        // detail and the record "7" depend on different parts of the guarantor.
        if (!c.cnpjAvalista)
            t.Sacado.SacadoAvalista.CNPJCPF.clear();
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_EQ(l.size(), c.linhas) << c.trecho.toStdString();
        // Offset 334 is column 335. The expected text is filled to the 60 columns so that
        // leftovers of another field after it would fail too.
        EXPECT_EQ(l[1].mid(334, 60), c.trecho.leftJustified(60));
        // A guarantor's name alone still writes its record "7".
        EXPECT_TRUE(l[2].startsWith(QLatin1Char('7')));
    }
}

// Lines 2 to 5 of the message go out in capitals without accents, a control character as a
// blank; the first line at 335-394 is only put in capitals, and the title keeps its messages as
// typed (the printed slip shows them so).
TEST(Bradesco, Remessa400MensagemSemAcentosNoRegistro2)
{
    auto b = NovoBoleto(cobBradesco);
    TZEDiTitulo& t = tituloCompletoBradesco(*b);
    // Without the guarantor's tax number the first message line gets its place in the detail, so
    // both treatments of accents can be seen in one file.
    t.Sacado.SacadoAvalista.CNPJCPF.clear();
    t.ListaDadosNFe.clear();
    // Five lines fill the detail's columns and the four places of the record "2". The second holds
    // a tab, the control character that has to become one blank.
    const QStringList mensagem = {QStringLiteral("não receber"), QStringLiteral("após\tdia 5"),
                                  QStringLiteral("juros de ação"), QStringLiteral("última"),
                                  QStringLiteral("época")};
    t.Mensagem = mensagem;
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 5);
    ConferirCampos(l, {{1, 335, 345, QStringLiteral("NÃO RECEBER")},
                       {2, 1, 12, QStringLiteral("2APOS DIA 5 ")},
                       {2, 82, 95, QStringLiteral("JUROS DE ACAO ")},
                       {2, 162, 168, QStringLiteral("ULTIMA ")},
                       {2, 242, 247, QStringLiteral("EPOCA ")}});
    // Compared after the file was written: the capitals and the missing accents must be made on a
    // copy, not in the title.
    EXPECT_EQ(t.Mensagem, mensagem);
}

// With no protest or write-off date, 157-160 carry the two instructions, each trimmed and
// padded with zeros to two characters (its first two when longer).
TEST(Bradesco, Remessa400InstrucoesNasPosicoes157a160)
{
    struct Caso
    {
        const char* instrucao1;
        const char* instrucao2;
        const char* esperado;
    };
    // " 5 " is trimmed to 5 and then filled to 05, while "123" loses its last character and gives
    // 12. An empty or blank instruction gives 00, so the second one keeps its place: "" with " 09
    // " is 0009, not 0900.
    const Caso casos[] = {{"", "", "0000"},     {"7", "", "0700"},    {" 5 ", "12", "0512"},
                          {"123", "4", "1204"}, {"", " 09 ", "0009"}, {"06", "30", "0630"},
                          {"  ", "8", "0008"}};
    for (const Caso& c : casos) {
        // A new title without protest or write-off dates, since with one of these the same columns
        // would carry something else.
        auto b = NovoBoleto(cobBradesco);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("27"));
        t.Instrucao1 = QString::fromLatin1(c.instrucao1);
        t.Instrucao2 = QString::fromLatin1(c.instrucao2);
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_GE(l.size(), 3) << c.instrucao1 << "/" << c.instrucao2;
        EXPECT_EQ(l[1].mid(156, 4), QString::fromLatin1(c.esperado)) << c.instrucao1 << "/" << c.instrucao2;
    }
}

// Branch and account at 25-36 are their digits as numbers: punctuation and leading zeros do not
// count, and an account whose digits do not fit is refused with the digits that count.
TEST(Bradesco, Remessa400AgenciaEContaComoNumerosNasPosicoes25a36)
{
    struct Caso
    {
        const char* agencia;
        const char* conta;
        const char* esperado; // 25-36, or the value the refusal names
        bool recusado;
    };
    // Five columns for the branch and seven for the account. "0001-2" counts as 12 and is written
    // 00012; "00.012.345" counts as 12345 and is written 0012345. 9876543 just fills the seven
    // columns. "0012.345.678" still has eight digits, 12345678, once its leading zeros are gone,
    // so it is refused and not cut.
    const Caso casos[] = {{"123", "12345", "001230012345", false},
                          {"0001-2", "00.012.345", "000120012345", false},
                          {"00.000", "000-000-0", "000000000000", false},
                          {"1.2", "9.876.543", "000129876543", false},
                          {"123", "0012.345.678", "\"12345678\"", true}};
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobBradesco);
        b->Cedente.SetAgencia(QString::fromLatin1(c.agencia));
        b->Cedente.SetConta(QString::fromLatin1(c.conta));
        NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("27"));
        if (c.recusado) {
            // The check of the field happens while the file is being written, not when the account
            // is set, so the setters above can stay outside the try block.
            try {
                Remessa(*b);
                ADD_FAILURE() << c.conta;
            } catch (const BoletoError& e) {
                // The digits are expected in quotes and without the leading zeros and dots, which
                // shows that the refusal names the value as it was measured.
                EXPECT_TRUE(e.Mensagem().contains(QString::fromLatin1(c.esperado)))
                    << qPrintable(e.Mensagem());
                EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Conta"))) << qPrintable(e.Mensagem());
            }
            // A refused case has no lines, so the comparison of columns below does not apply to
            // it.
            continue;
        }
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_GE(l.size(), 3) << c.agencia << "/" << c.conta;
        EXPECT_EQ(l[1].mid(24, 12), QString::fromLatin1(c.esperado)) << c.agencia << "/" << c.conta;
    }
}

// Two titles that differ in what they need: the first has a fine and so a segment R, the second
// has none. This shows that the segment numbers run on through the batch and do not start again
// with each title.
TEST(Bradesco, Remessa240NumeraSegmentosEZeraContagemDeTitulos)
{
    auto b = NovoBoleto(cobBradesco, c240);
    TZEDiTitulo& t1 = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("27"));
    t1.SetCarteira(QStringLiteral("9"));
    t1.PercentualMulta = Decimal(2);
    // Ten days after the due date of 31 March. The first segment writes this as code 1 and 010
    // days, the "1010" in columns 224 to 227.
    t1.DataBaixa = QDate(2025, 4, 10);
    t1.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("98765432100");
    t1.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Maria Souza");
    TZEDiTitulo& t2 = NovoTitulo(*b, QDate(2025, 3, 31), 2050, QStringLiteral("28"));
    // Leaves the title with its document number alone, which then has to stand in the place of its
    // own number.
    t2.SeuNumero.clear();
    t2.SetDataProtesto(QDate(2025, 4, 5));
    // Set after the protest date so that zero is the value the title ends up with: a date without
    // days is the case wanted here.
    t2.DiasDeProtesto = 0;
    const QStringList l = LinhasCrLf(Remessa(*b, 6));
    // File header, batch header, P, Q and R of the first title, P and Q of the second, batch
    // trailer and file trailer.
    ASSERT_EQ(l.size(), 9);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);
    // Taken from the class and not written as a constant, so the row below checks where the digit
    // stands; its value is the matter of the first test.
    const QString dv1 = b->Banco.BancoClass().CalcularDigitoVerificador(t1);
    // The segments are numbered 00001 to 00005. The batch trailer counts 7, the five segments with
    // its own header and trailer, and leaves the columns for title totals as zeros. The file
    // trailer counts one batch and 9 lines. The fine of 2 % goes out as code 2, the day after the
    // due date and 200, that is 2,00.
    ConferirCampos(
        l, {{0, 1, 8, QStringLiteral("23700000")},
            {0, 18, 72,
             QStringLiteral("211222333000181") + QString(13, QLatin1Char('0')) + QStringLiteral("3141592") +
                 QStringLiteral("0012340000000123456 ")},
            {0, 103, 132, QStringLiteral("BRADESCO")},
            {0, 143, 171, QStringLiteral("107032025102030000006") + QStringLiteral("08406250")},
            {0, 192, 211, QStringLiteral("REMESSA-PRODUCAO")},
            {1, 1, 17,
             QStringLiteral("2370001"
                            "1R01  042 ")},
            {2, 1, 17, QStringLiteral("2370001300001P 01")},
            {2, 37, 62,
             QStringLiteral(" 009") + QString(5, QLatin1Char('0')) + QStringLiteral("00000000027") + dv1 +
                 QStringLiteral("11122")},
            {2, 196, 239,
             QStringLiteral("SEU1001") + QString(18, QLatin1Char(' ')) +
                 QStringLiteral("300"
                                "1010"
                                "090000000000")},
            {3, 9, 14, QStringLiteral("00002Q")},
            {3, 18, 33, QStringLiteral("1000012345678909")},
            {3, 74, 113, QStringLiteral("Rua das Flores 10  Centro")},
            {3, 129, 136, QStringLiteral("13010000")},
            {3, 154, 169, QStringLiteral("0987654321000000")},
            {3, 170, 209, QStringLiteral("Maria Souza")},
            {4, 9, 14, QStringLiteral("00003R")},
            {4, 66, 89, QStringLiteral("201042025000000000000200")},
            {4, 128, 135, QStringLiteral("00000000")},
            {4, 231, 231, QStringLiteral("3")},
            {5, 9, 14, QStringLiteral("00004P")},
            // Without its own number the title gives its document number; a protest date with no
            // days writes code 3 and no days.
            {5, 196, 227, QStringLiteral("1001") + QString(21, QLatin1Char(' ')) + QStringLiteral("3002000")},
            {6, 9, 14, QStringLiteral("00005Q")},
            {6, 155, 169, QString(15, QLatin1Char('0'))},
            {7, 1, 46,
             QStringLiteral("23700015") + QString(9, QLatin1Char(' ')) + QStringLiteral("000007") +
                 QString(23, QLatin1Char('0'))},
            {8, 1, 29,
             QStringLiteral("23799999") + QString(9, QLatin1Char(' ')) + QStringLiteral("000001000009")}});
}

// Numbers longer than their fields stop the remittance naming bank, title and field; nothing is
// written.
TEST(Bradesco, NumeroMaiorQueOCampoERecusadoSemArquivo)
{
    auto b = NovoBoleto(cobBradesco);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("DOC-7"));
    // In cents this is 10000000000, eleven digits, one more than the ten columns the field has in
    // the detail.
    t.ValorDescontoAntDia = Decimal(100000000);
    // A directory of its own, removed when the test ends. Nothing else writes there, so a file
    // found in it can only come from this remittance.
    QTemporaryDir dir;
    b->DirArqRemessa = dir.path();
    try {
        // Called on the component and not through the text helper, because the point is also what
        // reaches the disk.
        b->GerarRemessa(1);
        FAIL();
    } catch (const BoletoError& e) {
        // The three parts a user needs to find the value: bank, title and field. They are searched
        // for one by one, leaving the words between them free. The last has accents and so is
        // decoded as UTF-8.
        for (const char* parte : {"Banco 237", "DOC-7", "Desconto por dia de antecipação"})
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(parte))) << qPrintable(e.Mensagem());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// Asks both layouts the same questions and gives the expected answer by layout where they part.
// Where one value is given, the answer must not depend on the layout.
TEST(Bradesco, TabelasDeCodigosPorLayout)
{
    for (TZEDiLayoutRemessa layout : {c400, c240}) {
        auto b = NovoBoleto(cobBradesco, layout);
        TZEDiBancoClass& k = b->Banco.BancoClass();
        SCOPED_TRACE(layout);
        EXPECT_EQ(k.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
        // An unknown return code becomes the kind for other occurrences, yet this kind is
        // described with the text of a confirmed entry. The description therefore cannot be used
        // to recognise an unknown code.
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
                  QStringLiteral("02-Entrada Confirmada"));
        EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoAcertoControleParticipante),
                  layout == c240 ? QStringLiteral("41") : QStringLiteral("21"));
        EXPECT_EQ(k.CodOcorrenciaToTipo(4),
                  layout == c240 ? toRetornoTransferenciaCarteiraEntrada : toRetornoOutrasOcorrencias);
        // Written as 11 or 19 according to the layout, but read from 19 in both, as a later line
        // checks. The reading of commands does not follow the layout for this code.
        EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto),
                  layout == c240 ? QStringLiteral("11") : QStringLiteral("19"));
        EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(toRemessaAlterarValorTitulo),
                  layout == c240 ? QStringLiteral("01") : QStringLiteral("20"));
        EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(19), toRemessaCancelarInstrucaoProtesto);
        // A command code without a kind is read as a registration.
        EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(77), toRemessaRegistrar);
    }
    auto b = NovoBoleto(cobBradesco, c240);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // Code 20 of this layout reads as the cancelled protest, whose own code is 46.
    EXPECT_EQ(k.CodOcorrenciaToTipo(20), toRetornoRecebimentoInstrucaoSustarProtesto);
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto), QStringLiteral("46"));
    struct Motivo
    {
        TZEDiTipoOcorrencia tipo;
        const char* codigo;
        const char* texto;
    };
    // A single digit is filled to two, so "7" and "07" find the same text. The kind decides which
    // codes exist: P1 is known for a confirmed entry but not for a settlement, where it gives the
    // general text. Codes may have letters or three digits, so they have to stay text.
    const Motivo motivos[] = {
        {toRetornoComandoRecusado, "7", "07-Agência/Conta/dígito inválidos"},
        {toRetornoComandoRecusado, "07", "07-Agência/Conta/dígito inválidos"},
        {toRetornoComandoRecusado, "99", "99 - Outros Motivos"},
        {toRetornoRegistroConfirmado, "P1", "P1-Registrado com QR CODE PIX"},
        {toRetornoLiquidado, "P1", "P1 - Outros Motivos"},
        {toRetornoVencimentoAlterado, "P8", "P8-Alteração não Permitida - QR CODE Pago ou Cancelado"},
        {toRetornoOcorrenciasDoSacado, "116", "116-Pagador aceita/reconhece o faturamento"},
        {toRetornoTituloEmSer, "01", "01 - Outros Motivos"},
    };
    for (const Motivo& m : motivos)
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricaoTexto(m.tipo, QString::fromLatin1(m.codigo)),
                  QString::fromUtf8(m.texto))
            << m.codigo;
}

QStringList retorno400Bradesco(const QString& banco,
                               const QString& txId = QStringLiteral("TX0123456789012345678901234"))
{
    return {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                        {27, QStringLiteral("00000000000000000123")},
                        {47, QStringLiteral("FARMACIA ZEFRA")},
                        {77, banco},
                        {95, QStringLiteral("070325")},
                        {109, QStringLiteral("00042")},
                        {380, QStringLiteral("100325")}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")},
                        {22, QStringLiteral("0090012300123456")},
                        {38, QStringLiteral("SEU1")},
                        {71, QStringLiteral("00000000123P")},
                        {109, QStringLiteral("06100325DOC1")},
                        {147, QStringLiteral("3103250000000030000")},
                        {166, QStringLiteral("2370123")},
                        {254, QStringLiteral("0000000030010")},
                        {296, QStringLiteral("110325")},
                        {319, QStringLiteral("00")}}),
            Linha(400, {{1, QStringLiteral("4")},
                        {29, QStringLiteral("pix.exemplo.com.br/qr/v2/abc123")},
                        {106, txId}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")},
                        {22, QStringLiteral("0090012300123456")},
                        {71, QStringLiteral("00000000124")},
                        {109, QStringLiteral("19")},
                        {295, QStringLiteral("A")}}),
            Linha(400, {{1, QStringLiteral("9")}})};
}

TEST(Bradesco, Retorno400LeTitulosMotivosEPix)
{
    auto b = NovoBoleto(cobBradesco);
    // The number of a title is written with its check digit: 00000000123P takes twelve columns
    // from 71, and the later checks depend on whether the last one is asked for.
    const QStringList linhas = retorno400Bradesco(QStringLiteral("237"));
    // A file read twice gives the same titles, not twice as many.
    for (int vez = 0; vez < 2; ++vez) {
        // Reading must empty the list before filling it. If it appended, the second turn would
        // find four titles.
        LerRetornoDasLinhas(*b, linhas);
        ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    }
    EXPECT_EQ(b->NumeroArquivo, 42);
    EXPECT_EQ(b->DataCreditoLanc, QDate(2025, 3, 10));
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    // Eleven digits are kept here, without the P that follows them in the file.
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000000123"));
    EXPECT_EQ(t.Carteira(), QStringLiteral("09"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // The file has 0000000030010, thirteen digits with two implied decimals, that is 300,10. The
    // title's face value in the same line is 300,00, so this also shows that the two are not
    // confused.
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(30010));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 11));
    EXPECT_EQ(t.Liquidacao.Banco, 237);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.value(0), QStringLiteral("00-Titulo pago com dinheiro"));
    // The PIX address comes from the record "4" and belongs to the detail line before it. It is
    // looked for inside the payment code, since that text holds more than the address.
    EXPECT_TRUE(t.QrCode().Emv.contains(QLatin1String("pix.exemplo.com.br/qr/v2/abc123")))
        << qPrintable(t.QrCode().Emv);
    // For occurrence 19 the motive is the single letter in column 295, not the pairs of digits
    // from 319 that give the first title its "00".
    EXPECT_EQ(b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("A - Aceito")});
    // With the whole nosso número asked for, the "P" digit is read and dropped by the title.
    b->LerNossoNumeroCompleto = true;
    // Twelve characters are now taken, 00000000123P. The title drops the letter and fills the
    // remaining eleven digits to twelve, hence the extra zero in front.
    LerRetornoDasLinhas(*b, linhas);
    EXPECT_EQ(b->ListadeBoletos[0]->NossoNumero(), QStringLiteral("000000000123"));
    // The wider number is needed during the reading alone. Were the width to stay at 12, titles
    // numbered afterwards would get a digit too many.
    EXPECT_EQ(b->Banco.TamanhoMaximoNossoNum(), 11) << "the width comes back after the reading";
}

// A line that cannot be read refuses the whole file, naming the line; the titles of the lines
// before it are not kept.
TEST(Bradesco, Retorno400TudoOuNadaNomeandoALinha)
{
    auto b = NovoBoleto(cobBradesco);
    try {
        LerRetornoDasLinhas(*b, retorno400Bradesco(QStringLiteral("237"), QString(40, QLatin1Char('#'))));
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QLatin1String("Linha 3 "))) << qPrintable(e.Mensagem());
    }
    EXPECT_TRUE(b->ListadeBoletos.empty());
}

TEST(Bradesco, Retorno240LeSegmentosComCodigosDoLayout)
{
    // No layout is asked for, and a component made this way writes 400-column files in the tests
    // above. The 240-column file is read all the same, so the reading does not depend on the
    // layout set for writing.
    auto b = NovoBoleto(cobBradesco);
    const QStringList linhas = {Linha(240, {{1, QStringLiteral("23700000")},
                                            {18, QStringLiteral("211222333000181")},
                                            {144, QStringLiteral("07032025")},
                                            {158, QStringLiteral("000042")}}),
                                Linha(240, {{1, QStringLiteral("23700011")}}),
                                Linha(240, {{1, QStringLiteral("2370001300001T 20")},
                                            {39, QStringLiteral("09")},
                                            {46, QStringLiteral("00000000123")},
                                            {74, QStringLiteral("31032025000000000030000")},
                                            {214, QStringLiteral("0304")}}),
                                Linha(240, {{1, QStringLiteral("2370001300002U 20")},
                                            {78, QStringLiteral("000000000030000")},
                                            {138, QStringLiteral("0703202500000000")}}),
                                Linha(240, {{1, QStringLiteral("23700015")}}),
                                Linha(240, {{1, QStringLiteral("23799999")}})};
    LerRetornoDasLinhas(*b, linhas);
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    // Movement 20 stands in columns 16 and 17 of the segments.
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRecebimentoInstrucaoSustarProtesto);
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000000123"));
    EXPECT_EQ(t.Carteira(), QStringLiteral("09"));
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(30000));
    EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 7));
    // The credit date in the file is eight zeros, and this has to become an invalid date and not
    // some default day. The occurrence date just before it in the segment is filled and is read.
    EXPECT_FALSE(t.DataCredito.isValid());
    // "0304" from column 214 is cut into pairs, and the blank pairs after it add nothing to the
    // list.
    EXPECT_EQ(t.MotivoRejeicaoComando, (QStringList{QStringLiteral("03"), QStringLiteral("04")}));
    // This kind has no texts for the two codes. An empty description is added for each, keeping
    // the two lists equal in length so that an index fits both.
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, (QStringList{QString(), QString()}));
}

TEST(BancosDoLayoutBradesco, AthenaZeraOBeneficiarioENaoEscreveOutrosRegistros)
{
    // The same title goes through both banks, so the Bradesco file serves as the expected text for
    // nearly the whole detail line of the other.
    auto brad = NovoBoleto(cobBradesco);
    tituloCompletoBradesco(*brad);
    auto athena = NovoBoleto(cobBancoAthenaBradesco);
    tituloCompletoBradesco(*athena);
    const QStringList b = LinhasCrLf(Remessa(*brad));
    const QStringList a = LinhasCrLf(Remessa(*athena));
    // Header, detail and trailer: the messages and the guarantor that give Bradesco its records
    // "2" and "7" add no lines here.
    ASSERT_EQ(a.size(), 3);
    // Columns 21 to 37, where Bradesco writes wallet, branch, account and account digit. The two
    // comparisons that follow cover the rest of the line, before and after, including the invoice
    // key at its end.
    EXPECT_EQ(a[1].mid(20, 17), QString(17, QLatin1Char('0')));
    EXPECT_EQ(a[1].left(20), b[1].left(20));
    EXPECT_EQ(a[1].mid(37), b[1].mid(37));
    ConferirCampos(a, {{0, 77, 100, QStringLiteral("000ATHENABANCO    070325")},
                       {2, 395, 400, QStringLiteral("000003")}});
}

TEST(BancosDoLayoutBradesco, QITechEUY3SaoBradescoComSeuNumeroENome)
{
    auto qi = NovoBoleto(cobBancoQITechSCD);
    TZEDiBancoClass& k = qi->Banco.BancoClass();
    // The bank's name has to appear in the texts it shares with Bradesco. It does so even inside a
    // longer word, as in "TeleQI Tech" below, while a text without a name, such as that of code
    // 08, is the same for both.
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricaoTexto(toRetornoDebitoTarifas, QStringLiteral("13")),
              QStringLiteral("13-Tarifa titulo pago no QI Tech"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricaoTexto(toRetornoDebitoTarifas, QStringLiteral("110")),
              QStringLiteral("110-Tarifa reg/pagto QI Tech"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricaoTexto(toRetornoComandoRecusado, QStringLiteral("28")),
              QStringLiteral("28-Código de desconto via TeleQI Tech inválido"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricaoTexto(toRetornoComandoRecusado, QStringLiteral("08")),
              QStringLiteral("08-Nosso número inválido"));
    EXPECT_EQ(qi->Banco.LocalPagamento(), QStringLiteral("Pagável preferencialmente na QI SCD"));
    NovoTitulo(*qi, QDate(2025, 3, 31), 100, QStringLiteral("1"));
    // Columns 77 to 94 of the header: three digits for the bank and fifteen columns for its name,
    // filled with blanks.
    EXPECT_EQ(LinhasCrLf(Remessa(*qi))[0].mid(76, 18), QStringLiteral("329QI SCD         "));

    auto uy3 = NovoBoleto(cobBancoUY3);
    EXPECT_EQ(uy3->Banco.LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do UY3"));
    // A file with the number of Bradesco is refused although its layout is the same: the number in
    // the header is what counts.
    EXPECT_THROW(LerRetornoDasLinhas(*uy3, retorno400Bradesco(QStringLiteral("237"))), EZEDiBoleto);
    // The same component reads its own bank's file straight after the refusal, so a refused file
    // must not leave it in a state that blocks the next one.
    LerRetornoDasLinhas(*uy3, retorno400Bradesco(QStringLiteral("457")));
    EXPECT_EQ(uy3->ListadeBoletos.size(), 2u);
}

} // namespace

namespace {

// The differences of this bank against the Bradesco file of the same title: whose name the header
// shows, how interest is written, what happens to accents, and how the two numbers of a title
// replace each other.
TEST(BancosDoLayoutBradesco, BocomBBMCedenteAvalistaEJurosComoDados)
{
    auto b = NovoBoleto(cobBancoBocomBBM);
    TZEDiTitulo& t = tituloCompletoBradesco(*b);
    // With its own number gone, the title has its document number to offer for column 38. The
    // second title is the reverse: it is created with an empty document number.
    t.SeuNumero.clear();
    t.ValorMoraJuros = Decimal(1);
    // Accents survive in this bank's message record, where Bradesco would write plain letters. The
    // second message line is the one changed because the first does not go to that record.
    t.Mensagem[1] = QStringLiteral("atenção");
    TZEDiTitulo& semAvalista = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("5"), QString());
    const QStringList l = LinhasCrLf(Remessa(*b, 3));
    // Header, three lines for the first title (detail, "2" and "7"), a single detail for the
    // second, which has neither messages nor guarantor, and the trailer.
    ASSERT_EQ(l.size(), 6);
    // The header shows the name of the first title's guarantor where Bradesco shows the
    // beneficiary. Interest of 1 goes out as 0000000000100, that is 1,00 as typed, where Bradesco
    // calculates 0,10 a day. A title without a guarantor has fifteen zeros and blanks in columns
    // 335 to 394.
    ConferirCampos(
        l, {{0, 47, 76, QStringLiteral("MARIA SOUZA")},
            {0, 77, 117, QStringLiteral("237BRADESCO       070325        MX0000003")},
            {1, 38, 65, QStringLiteral("DOC1") + QString(21, QLatin1Char(' ')) + QStringLiteral("237")},
            {1, 94, 110, QStringLiteral("N") + QString(14, QLatin1Char(' ')) + QStringLiteral("01")},
            {1, 161, 173, QStringLiteral("0000000000100")},
            {1, 335, 394, QStringLiteral("000098765432100  MARIA SOUZA")},
            {2, 2, 81, QStringLiteral("ATENÇÃO")},
            {3, 1, 1, QStringLiteral("7")},
            // Without a document number the own number stands in, and the reverse.
            {4, 38, 62, QStringLiteral("SEU")},
            {4, 111, 120, QStringLiteral("SEU")},
            {4, 335, 394, QString(15, QLatin1Char('0'))},
            {5, 395, 400, QStringLiteral("000006")}});
    // The replacement is made in the file; the title itself keeps its empty document number.
    EXPECT_EQ(semAvalista.NumeroDocumento, QString());
    EXPECT_EQ(b->Banco.BancoClass().OrientacoesBanco,
              QStringList{QStringLiteral(
                  "Crédito cedido ao BANCO BOCOM BBM S/A. Pagamento somente por este boleto.")});
}

// This bank writes files under number 237 but accepts returns under 107, so number and name are
// checked after both a refused and an accepted reading.
TEST(BancosDoLayoutBradesco, BocomBBMLeRetornoComoBanco107)
{
    auto b = NovoBoleto(cobBancoBocomBBM);
    try {
        LerRetornoDasLinhas(*b, retorno400Bradesco(QStringLiteral("237")));
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral("não é um arquivo de retorno do BoComBBM")))
            << qPrintable(e.Mensagem());
    }
    // After the refusal the bank must again present itself as 237 and BRADESCO. Otherwise a
    // remittance written next would carry the wrong bank in its header.
    EXPECT_EQ(b->Banco.Numero(), 237);
    EXPECT_EQ(b->Banco.Nome(), QStringLiteral("BRADESCO"));
    LerRetornoDasLinhas(*b, retorno400Bradesco(QStringLiteral("107")));
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(b->Banco.Numero(), 237);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // Under a refused command the single digit is filled to two and finds its text. Under a kind
    // without a table the code is given back as it came, "5" and not "05".
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricaoTexto(toRetornoComandoRecusado, QStringLiteral("5")),
              QStringLiteral("05-Código de ocorrência não numérico"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricaoTexto(toRetornoTituloEmSer, QStringLiteral("5")),
              QStringLiteral("5 - Outros Motivos"));
    EXPECT_EQ(k.CodOcorrenciaToTipo(32), toRetornoInstrucaoRejeitada);
    // Here an unknown kind gives an empty code and an empty text, unlike Bradesco, which describes
    // it as a confirmed entry.
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QString());
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QString());
    for (TZEDiLayoutRemessa layout : {c400, c240}) {
        // The layout is changed on the living component, and k answers by it from then on. For
        // this bank the two commands stay the same: cancelling a protest is 19 in both layouts,
        // where Bradesco has 11 in CNAB 240.
        b->LayoutRemessa = layout;
        EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(toRemessaBaixar), QStringLiteral("02"));
        EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto), QStringLiteral("19"));
    }
}

} // namespace

namespace {

// The CNAB 400 records of bank 274 by layout version: the default writes the guarantor in the
// detail and nothing after the message; version 3 adds the payer's address record; version 2 the
// bank's number, the first message and the guarantor record "7".
TEST(MoneyPlus, Remessa400PelaVersaoDoLayout)
{
    // One layout version with the sequence of record types it must produce and the three parts of
    // the detail that vary with it.
    struct Caso
    {
        int versao;
        // The first character of each line, in order. Both the number of records and their order
        // are checked by it.
        QStringList tipos;
        QString banco;
        QString posicao93a110;
        QString posicao335;
    };
    // Versions 84 and 3 share the detail line and differ in the records after it; version 2
    // differs in the detail too. There the guarantor leaves columns 335 to 394 to the first
    // message line, which is why a record "7" is needed to hold him.
    const Caso casos[] = {
        {84,
         {"0", "1", "2", "9"},
         QStringLiteral("000"),
         QStringLiteral("2N") + QString(11, QLatin1Char(' ')) + QStringLiteral("2  01"),
         QStringLiteral("100098765432100MARIA SOUZA")},
        {3,
         {"0", "1", "2", "2", "9"},
         QStringLiteral("000"),
         QStringLiteral("2N") + QString(11, QLatin1Char(' ')) + QStringLiteral("2  01"),
         QStringLiteral("100098765432100MARIA SOUZA")},
        {2,
         {"0", "1", "2", "7", "9"},
         QStringLiteral("274"),
         QString(14, QLatin1Char(' ')) + QStringLiteral("0101"),
         QStringLiteral("PRIMEIRA LINHA")},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobMoneyPlus);
        // The version decides which records are written, so it is set before the remittance is
        // made.
        b->Banco.SetLayoutVersaoArquivo(c.versao);
        TZEDiTitulo& t = tituloCompletoBradesco(*b);
        // A document kind that the bank's table does not have, to show what goes out in columns
        // 148 and 149 for it.
        t.EspecieDoc = QStringLiteral("XY");
        const QStringList l = LinhasCrLf(Remessa(*b));
        SCOPED_TRACE(c.versao);
        QStringList tipos;
        for (const QString& linha : l)
            tipos << linha.left(1);
        EXPECT_EQ(tipos, c.tipos);
        // Interest is written as typed, 1,00, as the bank of the test above does. The address line
        // leaves the district out; in version 3 it goes into the extra record instead.
        ConferirCampos(l, {{0, 77, 94, QStringLiteral("274MONEYPLUS")},
                           {1, 38, 65, QStringLiteral("SEUDOC1") + QString(18, QLatin1Char(' ')) + c.banco},
                           {1, 93, 110, c.posicao93a110},
                           // An unknown kind is blank in the bank's table, itself in version 2.
                           {1, 148, 149, c.versao == 2 ? QStringLiteral("XY") : QStringLiteral("  ")},
                           {1, 161, 173, QStringLiteral("0000000000100")},
                           {1, 275, 314, QStringLiteral("RUA DAS FLORES 10 SALA 2")},
                           {1, 327, 334, QStringLiteral("13010000")},
                           {1, 335, 394, c.posicao335}});
        // The second record "2" starts with the first message line, absent from this version's
        // detail, and from column 322 has the payer's house number, district, state and city in
        // separate fields.
        if (c.versao == 3)
            ConferirCampos(l, {{3, 1, 15, QStringLiteral("2PRIMEIRA LINHA")},
                               {3, 322, 379, QStringLiteral("10    CENTRO              SPCAMPINAS")}});
        // The record "7" repeats wallet, branch, account and the title's number with its digit,
        // then gives its own line number, 000004.
        if (c.versao == 2)
            ConferirCampos(l, {{3, 1, 54,
                                QStringLiteral("7AV BRASIL") + QString(36, QLatin1Char(' ')) +
                                    QStringLiteral("13010000")},
                               {3, 367, 400,
                                QStringLiteral("009001230012345600000000123"
                                               "9000004")}});
    }
}

TEST(MoneyPlus, Remessa240ComSegmentoREmTodoTitulo)
{
    auto b = NovoBoleto(cobMoneyPlus, c240);
    // Two equal titles, so the second three segments must repeat the pattern of the first with
    // higher numbers.
    for (int i = 0; i < 2; ++i)
        tituloCompletoBradesco(*b);
    const QStringList l = LinhasCrLf(Remessa(*b));
    // Two headers, three segments for each of the two titles, and two trailers.
    ASSERT_EQ(l.size(), 10);
    // Columns 9 to 14: a five-digit number and the segment's letter. The numbers go from 00001 to
    // 00006 while the letters start again after three, so index 3 must give 00004P.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(l[2 + i].mid(8, 6), ZerosEsquerda(i + 1, 5) + QStringLiteral("PQR").at(i % 3));
    // The guarantor's columns of segment Q are empty although the title has one, and the first 48
    // value columns of segment R are zeros. The batch trailer counts 8 lines, six segments and its
    // own two; the file trailer counts 10.
    ConferirCampos(l, {{0, 1, 3, QStringLiteral("274")},
                       {0, 103, 132, QStringLiteral("MONEYPLUS")},
                       {3, 74, 113, QStringLiteral("Rua das Flores 10 Sala 2")},
                       {3, 154, 212,
                        QStringLiteral("0") + QString(15, QLatin1Char('0')) + QString(40, QLatin1Char(' ')) +
                            QStringLiteral("000")},
                       {4, 18, 65, QString(48, QLatin1Char('0'))},
                       {4, 231, 231, QStringLiteral("3")},
                       {8, 18, 23, QStringLiteral("000008")},
                       {9, 24, 29, QStringLiteral("000010")}});
}

TEST(MoneyPlus, CodigosMotivosEImpressos)
{
    auto b = NovoBoleto(cobMoneyPlus);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    b->Cedente.SetAgencia(QStringLiteral("1234"));
    // Typed with two leading zeros, which the printed form must drop: 0056789 becomes 56789.
    b->Cedente.SetConta(QStringLiteral("0056789"));
    b->Cedente.ContaDigito = QStringLiteral("0");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
    EXPECT_EQ(k.MontarCampoCodigoCedente(t), QStringLiteral("1234 / 56789-0"));
    // This function takes the motive as a number, the later one as text. Both are checked because
    // they are separate ways into the bank's tables.
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 45),
              QStringLiteral("Nome cedente nao informado"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 99),
              QStringLiteral("99 - Outros Motivos"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricaoTexto(toRetornoLiquidado, QStringLiteral("15")),
              QStringLiteral("15-Titulo pago com cheque"));
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoSustarProtesto),
              QStringLiteral("20-Confirmação Recebimento Instrução Sustação de Protesto"));
    EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(toRemessaAlterarSeuNumero), QStringLiteral("08"));
    EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(31), toRemessaAlterarOutrosDados);
    // From here on the same component answers for CNAB 240. The protest suspension described as 20
    // above becomes 46, and changing the title's own number, 08 before, falls to 01.
    b->LayoutRemessa = c240;
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoSustarProtesto),
              QStringLiteral("46-Instrução para Cancelar Protesto Confirmada"));
    EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(toRemessaAlterarSeuNumero), QStringLiteral("01"));
    EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(toRemessaDispensarJuros), QStringLiteral("13"));
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoAlterarSacadorAvalista),
              QStringLiteral("43-Confirmação da Alteração dos Dados do Sacador/Avalista"));
    t.EspecieDoc = QStringLiteral("XY");
    // In CNAB 240 an unknown document kind is given as 99, while the CNAB 400 detail leaves its
    // columns blank or, in version 2, repeats what was typed.
    EXPECT_EQ(k.DefineEspecieDoc(t), QStringLiteral("99"));
}

} // namespace
