/*
 * These tests drive the two bank 237 correspondents, Bic and SICOOB, through the shared engine and
 * pin what they write and read at exact record positions. A test builds a billing object, sets the
 * beneficiary, adds titles and then either renders a remittance, feeds back a return or asks for a
 * number, a bar code or a code text. The bank's rules sit behind the object's Banco member, so the
 * same calls give different results for the two correspondents. Beneficiary and title values must
 * be set before rendering, because the remittance is built from the object's state at that moment.
 * One test also covers Safra, to compare protest commands across banks.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <gtest/gtest.h>

#include <span>

namespace {

using namespace boleto;

// The printed number is two digits of year, three of agreement, six of title number and one check
// digit. For the first row that is 24, 407, 000152 and 6. The same rows are then carried into the
// bar code, so a change in the composition shows up in both places.
TEST(BradescoSICOOB, NumeroCompostoDigitoECodigoDeBarras)
{
    struct Caso
    {
        // An agreement is fitted to three digits: 4071 loses its last digit and gives the same
        // number as 407, while 7 is filled to 007.
        const char* convenio;
        const char* nosso;
        // The length of this text also chooses the check. Twelve characters are compared whole; a
        // longer text only sends the row to the prefix check and is not compared itself.
        const char* impresso;
    };
    // The three numbers under agreement 407 cover the three outcomes of the modulus 11 digit,
    // weighed 2 to 7 from the right with a 9 in front. Number 152 sums to 148, remainder 5, digit
    // 6. Number 150 sums to 144, remainder 1, which would need a digit of 10 and prints P. Number
    // 155 sums to 154, remainder 0, and prints 0.
    const Caso casos[] = {{"407", "152", "244070001526"},
                          {"407", "150", "24407000150P"},
                          {"407", "155", "244070001550"},
                          {"4071", "152", "244070001526"},
                          {"7", "1", "2400700000112"}};
    // A fresh object is built per row, so one row's agreement and title cannot reach the next.
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobBradescoSICOOB);
        b->Cedente.Convenio = QString::fromLatin1(c.convenio);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 2, 22), 100, QString::fromLatin1(c.nosso));
        // The issue date lies in 2024 and the due date in 2025 on purpose: the number must start
        // with 24, so the year is shown to come from the issue date and not from the due date.
        t.DataDocumento = QDate(2024, 5, 1);
        const QString impresso = QString::fromLatin1(c.impresso);
        if (impresso.size() > 12) {
            // An agreement of one digit is zero-filled to three.
            EXPECT_TRUE(b->Banco.MontarCampoNossoNumero(t).startsWith(QStringLiteral("24007000001")));
            continue;
        }
        // The row's title number is added to the failure text because the loop runs through
        // several rows and the expectation alone would not say which one failed.
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), impresso) << c.nosso;
        // The bar code has 44 digits: bank, currency and check digit take the first five, then
        // come four digits of due date factor, ten of amount and 25 of free field.
        const QString codigo = b->Banco.MontarCodigoBarras(t);
        // The due date factor is a day count that restarts at 1000 on 22 February 2025, which is
        // the due date used here. A count carried on from the old base would no longer fit in four
        // digits.
        EXPECT_EQ(codigo.mid(5, 4), QStringLiteral("1000"));
        // The free field starts at index 19, and the number sits six positions into it, after four
        // digits of branch and two of wallet. It goes in without its check digit, so the letter P
        // of the second row never reaches the bar code, which must stay numeric.
        EXPECT_EQ(codigo.mid(25, 11), impresso.left(11));
    }
}

// The full CNAB 400 remittance: one title with protest, messages and guarantor, and a second one
// that only changes data. Together they give five lines: header, first detail, its message record,
// second detail and trailer.
TEST(BradescoSICOOB, Remessa400ComoOLayoutDiz)
{
    auto b = NovoBoleto(cobBradescoSICOOB);
    // Branch and digit are joined and the account is filled to seven digits. With 3104, 5 and
    // 88211 the header reads 31045 followed by 0088211, and the detail repeats the pair with the
    // branch part filled to ten, 0000031045.
    b->Cedente.SetAgencia(QStringLiteral("3104"));
    b->Cedente.AgenciaDigito = QStringLiteral("5");
    b->Cedente.CodigoCedente = QStringLiteral("88211");
    b->Cedente.Convenio = QStringLiteral("407");
    // The amount 30000 appears digit for digit as 0000000030000 in positions 127 to 139, so it is
    // expressed in cents.
    TZEDiTitulo& t1 =
        NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("152"), QStringLiteral("NF1020"));
    // With this field empty, positions 38 to 62 and 111 to 120 both show NF1020, the text passed
    // to NovoTitulo. The Bic test leaves the field filled and gets SEUDOC1 instead, so without
    // this line the fallback would not be exercised.
    t1.SeuNumero.clear();
    // The issue date feeds two places of the detail: its year opens the bank number, 24 in
    // position 71, and the whole date is written as 010324 in positions 151 to 156.
    t1.DataDocumento = QDate(2024, 3, 1);
    // The protest date is turned into days after the due date. From 31 March to 10 April is 10
    // days, so positions 157 to 160 hold 06 followed by 10.
    t1.SetDataProtesto(QDate(2025, 4, 10));
    // The first message goes into the detail itself, in capitals and cut to twelve characters,
    // PRIMEIRA LIN. The second one opens a separate record of type 2 right after the detail. A
    // title without messages adds no such record, which is why the file has five lines and not
    // six.
    t1.Mensagem = {QStringLiteral("primeira linha longa"), QStringLiteral("segunda"),
                   QStringLiteral("terceira")};
    // The punctuation must be gone in the file: the guarantor field shows 11222333000181, followed
    // by 02 for a legal entity and the name in capitals.
    t1.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    t1.Sacado.SacadoAvalista.Pessoa = pJuridica;
    t1.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista SA");
    TZEDiTitulo& t2 = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("NF1021"));
    // This command is written as 31 in positions 109 and 110, where the first title has 01 for a
    // new entry.
    t2.OcorrenciaOriginal.Tipo = toRemessaAlterarOutrosDados;
    // The second argument is the file's sequence number and comes back as 0000015 at the end of
    // the checked header stretch.
    const QStringList l = LinhasCrLf(Remessa(*b, 15));
    ASSERT_EQ(l.size(), 5);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 400);
    // An expected field gives the line counted from 0, then the first and last position counted
    // from 1, both included. {1, 71, 110} is thus the 40 characters of the first detail that hold
    // the number, the filler and the command. The string positions used with mid elsewhere count
    // from 0 and are one lower.
    ConferirCampos(
        l, {{0, 1, 46, QStringLiteral("01REMESSA01COBRANCA       0000000031045") + QStringLiteral("0088211")},
            {0, 77, 117, QStringLiteral("756BANCOOB        070325        SX0000015")},
            {1, 1, 70,
             QString(QLatin1Char('1')) + QString(19, QLatin1Char('0')) +
                 QStringLiteral("00000310450088211NF1020") + QString(19, QLatin1Char(' ')) +
                 QString(8, QLatin1Char('0'))},
            {1, 71, 110,
             QStringLiteral("244070001526") + QString(10, QLatin1Char('0')) + QStringLiteral("2N") +
                 QString(14, QLatin1Char(' ')) + QStringLiteral("01")},
            {1, 111, 160,
             QStringLiteral("NF1020    3103250000000030000") + QString(8, QLatin1Char('0')) +
                 QStringLiteral("01N0103240610")},
            {1, 193, 205, QString(13, QLatin1Char('0'))},
            {1, 275, 334,
             QStringLiteral("RUA DAS FLORES 10 CENTRO CAMPINAS SP") + QString(4, QLatin1Char(' ')) +
                 QStringLiteral("PRIMEIRA LIN13010000")},
            {1, 335, 394, QStringLiteral(" 1122233300018102AVALISTA SA")},
            {2, 1, 8, QStringLiteral("2SEGUNDA")},
            {2, 322, 400,
             QString(45, QLatin1Char(' ')) + QStringLiteral("001") + QString(25, QLatin1Char('0')) +
                 QStringLiteral("000003")},
            // A change of other data without a protest writes 9999.
            {3, 109, 110, QStringLiteral("31")},
            {3, 157, 160, QStringLiteral("9999")},
            {4, 395, 400, QStringLiteral("000005")}});
}

// A branch and digit longer than the detail's ten positions (a digit typed too long) keep their
// first ten; a title with
// no issue date composes its number with "00"; instructions of one or three characters are
// zero-filled or cut to two each.
TEST(BradescoSICOOB, Remessa400AgenciaLongaSemEmissaoEInstrucoes)
{
    auto b = NovoBoleto(cobBradescoSICOOB);
    b->Cedente.SetAgencia(QStringLiteral("1234"));
    // Joined to 1234 this makes eleven characters, one more than positions 21 to 30 can take.
    // Without the cut the last digit would push the rest of the record out of place.
    b->Cedente.AgenciaDigito = QStringLiteral("5678901");
    b->Cedente.Convenio = QStringLiteral("407");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("152"));
    // A null date has no year to take, and it changes the check digit as well as the prefix:
    // number 152 ends in 6 with year 24 but in 5 with 00.
    t.DataDocumento = QDate();
    // The leading space has to be dropped before filling, because the text already has two
    // characters. It becomes 05, and with 123 cut to 12 the four positions read 0512. The title
    // has no protest date here, so the instructions keep these positions.
    t.Instrucao1 = QStringLiteral(" 5");
    t.Instrucao2 = QStringLiteral("123");
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_GE(l.size(), 3);
    // "9" and 00407000152 weighed 2 to 7 from the right: 116, remainder 6, digit 5.
    ConferirCampos(l, {{1, 21, 30, QStringLiteral("1234567890")},
                       {1, 71, 82, QStringLiteral("004070001525")},
                       {1, 157, 160, QStringLiteral("0512")}});
}

// The return comes in under bank code 756, the code that the remittance header also carries,
// although the number and the bar code follow the bank 237 rules.
TEST(BradescoSICOOB, RetornoDoBanco756)
{
    auto b = NovoBoleto(cobBradescoSICOOB);
    // Builds a small return file of header, two details and trailer. Bank code and motives are
    // parameters so that the same content can be offered once as a foreign file and once as a
    // valid one.
    const auto retorno = [](const QString& banco, const QString& motivos) {
        // The pairs give a starting position counted from 1 and the text to place there in a
        // record of 400. The second detail carries just an occurrence, 99, to see what becomes of
        // a code with no meaning of its own.
        return QStringList{
            Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                        {47, QStringLiteral("FARMACIA")},
                        {77, banco},
                        {95, QStringLiteral("070325")},
                        {101, QStringLiteral("012340012345")}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")},
                        {76, QStringLiteral("000152")},
                        {108, QStringLiteral("906100325NF1020")},
                        {319, motivos}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")}, {109, QStringLiteral("99")}}),
            Linha(400, {{1, QStringLiteral("9")}})};
    };
    // A file from another bank is refused with an exception. The same object is used for the next
    // read, so the count of two titles below also shows that no title from the refused file is
    // left in the list.
    EXPECT_THROW(LerRetornoDasLinhas(*b, retorno(QStringLiteral("237"), QStringLiteral("00"))), BoletoError);
    // The motive field holds five codes of two digits. Here four are 00 and the last is blank.
    LerRetornoDasLinhas(*b, retorno(QStringLiteral("756"), QStringLiteral("00000000  ")));
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    // The reader takes the six digits from position 76, the middle part of the twelve that the
    // remittance writes from position 71. Year, agreement and check digit are left out, so the
    // value compares with the title number and not with the printed one.
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("000152"));
    // The file has a single digit for the wallet, the 9 in position 108, and the title gets it
    // filled to two.
    EXPECT_EQ(t.Carteira(), QStringLiteral("09"));
    // The repeated zeros and the blank pair add nothing: one description remains. Occurrence 06
    // has no text for motive 0 at this correspondent, so the general wording is used, whereas Bic
    // has its own text for the same pair.
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00 - Outros Motivos")});
    // Occurrence 99 is read as a refused entry. The way back is not symmetric, since that type
    // gives code 03 further down.
    EXPECT_EQ(b->ListadeBoletos[1]->OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("Farmácia Zefra Ltda"))
        << "the beneficiary is kept unless asked to read it";
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // Types and codes do not form a one to one map here. Code 1 becomes the type for other
    // occurrences, and asking that type for its description gives the text of 02.
    EXPECT_EQ(k.CodOcorrenciaToTipo(1), toRetornoOutrasOcorrencias);
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
              QStringLiteral("02-Entrada Confirmada"));
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoRegistroRecusado), QStringLiteral("03"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 77),
              QStringLiteral("70-Transferencia para desconto nao permitido para a carteira"));
    // A motive missing from the table gets the general wording, recognisable by the spaces around
    // its dash. Table texts with a number have the dash directly after it.
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 5),
              QStringLiteral("05 - Outros Motivos"));
    // Two remittance types are written as 18 by this bank, as the protest test shows. Reading 18
    // back has to settle on one of them, and this is the one it gives.
    EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(18), toRemessaCancelarInstrucaoProtestoBaixa);
}

// Bic adds a second record of type 2 to the detail of both titles, so two titles make six lines:
// header, two pairs and trailer. The first title has a protest and a guarantor, the second has
// neither, which shows how the optional fields look when empty.
TEST(Bic, NumerosDigitosERemessa400)
{
    auto b = NovoBoleto(cobBicBanco);
    // The header carries this value whole, as 019 in positions 44 to 46, but the bank number takes
    // just its last two digits.
    b->Cedente.Modalidade = QStringLiteral("019");
    b->Cedente.CodigoCedente = QStringLiteral("305");
    // This code identifies the sender in the file: filled to ten digits, 0000007721, it stands in
    // the header and again in the first detail after the tax number.
    b->Cedente.CodigoTransmissao = QStringLiteral("7721");
    TZEDiTitulo& t1 =
        NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("152"), QStringLiteral("DOC1"));
    t1.SetCarteira(QStringLiteral("09"));
    // Five days after the due date. Unlike the SICOOB layout, which puts the days in positions 159
    // and 160, this one writes them as 05 in positions 392 and 393 and leaves 00 after the 07.
    t1.SetDataProtesto(QDate(2025, 4, 5));
    t1.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    // The number is 19, 305 and 000152, shown after the wallet. The digit covers wallet and number
    // together: 0919305000152 weighed 2 to 7 from the right sums to 159, remainder 5, digit 6.
    EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t1), QStringLiteral("09/19305000152-6"));
    // The 25 digits of the free field are branch 0123, wallet 09, the eleven digits of the number,
    // account 0012345 and a closing 0. The check digit 6 is left out, as with the other
    // correspondent.
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t1).mid(19), QStringLiteral("0123091930500015200123450"));
    // With no protest date, positions 392 and 393 of its detail stay blank. With no guarantor
    // number, its second record has two blanks and fifteen zeros where the first title has 02 and
    // the filled tax number.
    TZEDiTitulo& t2 = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("153"));
    t2.SetCarteira(QStringLiteral("09"));
    const QStringList l = LinhasCrLf(Remessa(*b, 3));
    ASSERT_EQ(l.size(), 6);
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 400);
        // The last six positions number the records from 1 without a gap, counting the type 2
        // records too. A record added or dropped in the middle shifts the number of those after
        // it.
        EXPECT_EQ(l[i].mid(394), ZerosEsquerda(i + 1, 6));
    }
    // Indexes 1 and 3 are the details, 2 and 4 their second records. The detail writes the title
    // number differently from the printed form: 152 filled to seven digits with the check digit
    // behind it, 00001526.
    ConferirCampos(
        l, {{0, 1, 46, QStringLiteral("01REMESSA02COBRANCA       0000007721       019")},
            {0, 77, 115, QStringLiteral("320BICBANCO       07032501600BPI0000003")},
            {1, 1, 28, QStringLiteral("1020112223330001810000007721")},
            {1, 63, 70, QStringLiteral("00001526")},
            {1, 108, 160,
             QStringLiteral("401SEUDOC1   3103250000000030000320009000") + QStringLiteral("1N0103250700")},
            {1, 353, 394,
             QStringLiteral("3010425") + QString(13, QLatin1Char('0')) + QString(19, QLatin1Char(' ')) +
                 QStringLiteral("059")},
            {2, 1, 1, QStringLiteral("2")},
            {2, 108, 164,
             QStringLiteral("JOSÉ DA SILVA") + QString(27, QLatin1Char(' ')) +
                 QStringLiteral("02011222333000181")},
            {4, 148, 164, QString(2, QLatin1Char(' ')) + QString(15, QLatin1Char('0'))},
            {3, 392, 393, QStringLiteral("  ")}});
}

// A wallet other than 09 has no one-position code in this layout: the remittance stops naming the
// bank, the title and the field, instead of writing a guess.
TEST(Bic, CarteiraSemCodigoERecusada)
{
    auto b = NovoBoleto(cobBicBanco);
    b->Cedente.Modalidade = QStringLiteral("019");
    b->Cedente.CodigoCedente = QStringLiteral("305");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("DOC-3"));
    // The other Bic test uses 09 and gets through. Branch, agreement and title data are otherwise
    // ordinary, so the wallet is what stops this remittance.
    t.SetCarteira(QStringLiteral("12"));
    // A plain check for a thrown exception could not look at the message, so the exception is
    // caught here. FAIL returns from the test when nothing is thrown; it is not an exception
    // itself and cannot land in the handler.
    try {
        Remessa(*b);
        FAIL();
    } catch (const BoletoError& e) {
        // The parts are searched one by one, so the wording around them may change. They are
        // converted from UTF-8 because the field name has an accent. The bank appears as 237,
        // while the file header of this correspondent says 320.
        for (const char* parte : {"Banco 237", "DOC-3", "Código da carteira"})
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(parte))) << qPrintable(e.Mensagem());
    }
}

TEST(Bic, TabelasDeCodigos)
{
    auto b = NovoBoleto(cobBicBanco);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // Occurrence 29 goes to a type and back to a text with the same number in front, so the two
    // tables agree on it.
    EXPECT_EQ(k.CodOcorrenciaToTipo(29), toRetornoOcorrenciasDoSacado);
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOcorrenciasDoSacado),
              QStringLiteral("29-Ocorrências do Sacado"));
    // For this type the code and the description part ways: it yields 01, yet its text is empty.
    // The SICOOB correspondent returns a text for the same type, so callers cannot rely on one
    // being present.
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("01"));
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QString());
    struct Motivo
    {
        TZEDiTipoOcorrencia tipo;
        int codigo;
        const char* texto;
    };
    // The rows cover the ways a motive is looked up. Motive 0 is a real entry and not an absent
    // value. Motive 7 is not listed for a paid title and gets the general wording, filled to 07.
    // Motive 116 is found with its three digits, while the unlisted 123 is shown with its first
    // two, 12.
    const Motivo motivos[] = {
        {toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
        {toRetornoLiquidado, 7, "07 - Outros Motivos"},
        {toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        {toRetornoLiquidado, 123, "12 - Outros Motivos"}};
    for (const Motivo& m : motivos)
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.texto));
}

// The orders to hold a protest and write the title off or keep it go under both members the engine
// has for them: Bic and the SICOOB correspondent write 18 and 19 in their CNAB 400 detail, Safra's
// CNAB 240 segment P writes 18 for the hold that keeps the title. Neither is sent as a new entry.
TEST(SustarProtesto, OsDoisMembrosEscrevemOComando)
{
    // A row joins bank, layout and command with the two digits expected in the file. The same
    // command may need different digits in another bank: holding the protest and keeping the title
    // is 19 at Bic and SICOOB but 18 in Safra's CNAB 240.
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        TZEDiLayoutRemessa layout;
        TZEDiTipoOcorrencia comando;
        const char* codigo;
    };
    const Caso casos[] = {
        {cobBicBanco, c400, toRemessaSustarProtestoEBaixar, "18"},
        {cobBicBanco, c400, toRemessaSustarProtestoEManterEmCarteira, "19"},
        {cobBicBanco, c400, toRemessaCancelarInstrucaoProtestoBaixa, "18"},
        {cobBicBanco, c400, toRemessaCancelarInstrucaoProtesto, "19"},
        {cobBradescoSICOOB, c400, toRemessaSustarProtestoEBaixar, "18"},
        {cobBradescoSICOOB, c400, toRemessaSustarProtestoEManterEmCarteira, "19"},
        {cobBradescoSICOOB, c400, toRemessaCancelarInstrucaoProtesto, "19"},
        {cobBancoSafra, c240, toRemessaSustarProtestoEManterEmCarteira, "18"},
        {cobBancoSafra, c240, toRemessaCancelarInstrucaoProtesto, "18"},
        // Safra's CNAB 400 has no protest hold of its own.
        {cobBancoSafra, c400, toRemessaSustarProtestoEManterEmCarteira, "01"},
    };
    for (const Caso& c : casos) {
        // The pointer is used after the loop has ended, so the list of profiles must outlive it.
        // If PerfisDosBancos returned a temporary list, the pointer would be left hanging.
        const PerfilBanco* perfil = nullptr;
        for (const PerfilBanco& p : PerfisDosBancos())
            if (p.tipo == c.tipo)
                perfil = &p;
        // The pointer is dereferenced on the next statement, so a bank with no profile has to end
        // the test here.
        ASSERT_NE(perfil, nullptr);
        auto b = BoletoDoPerfil(*perfil, c.layout, 1);
        TZEDiTitulo& t = *b->ListadeBoletos[0];
        // The trace adds the bank name and expected code to failures within this pass of the loop,
        // including the ASSERTs, whose own text would not tell the rows apart.
        SCOPED_TRACE(b->Banco.BancoClass().Nome.toStdString() + " " + c.codigo);
        t.EspecieDoc = QStringLiteral("DM");
        // Must be set before the remittance is rendered, since the command is taken from the title
        // at that point.
        t.OcorrenciaOriginal.Tipo = c.comando;
        const QStringList l = LinhasCrLf(Remessa(*b));
        if (c.layout == c400) {
            ASSERT_GE(l.size(), 3);
            // In CNAB 400 the first detail follows the header directly, and index 108 is position
            // 109, the same command field checked in the other tests.
            EXPECT_EQ(l[1].mid(108, 2), QString::fromLatin1(c.codigo));
        } else {
            ASSERT_GE(l.size(), 5);
            EXPECT_EQ(l[2].mid(13, 1), QStringLiteral("P"));
            EXPECT_EQ(l[2].mid(15, 2), QString::fromLatin1(c.codigo));
        }
    }
}

// Every motive text of both correspondents, each row by the return code that names its type.
struct MotivoDoRetorno
{
    // The code as it stands in the return file, not the engine's type. It is translated through
    // the bank's own table first, so a wrong translation fails the row just as a wrong text does.
    int ocorrencia;
    int motivo;
    // UTF-8 text compared whole, with number prefix, accents and spelling. Some entries have no
    // number in front, such as motive 7 of occurrence 3, and some have no accents; making them
    // uniform in the engine would break these rows.
    const char* texto;
};

// Runs one table against one correspondent. The object is kept for the whole loop because the
// reference to the bank class is obtained through it. EXPECT lets the loop go on after a mismatch,
// so a single run lists the differing rows, identified by occurrence and motive.
void conferirMotivos(TZEDiTipoCobranca cobranca, std::span<const MotivoDoRetorno> motivos)
{
    auto b = NovoBoleto(cobranca);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    for (const MotivoDoRetorno& m : motivos)
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(k.CodOcorrenciaToTipo(m.ocorrencia), m.motivo),
                  QString::fromUtf8(m.texto))
            << "ocorrência " << m.ocorrencia << ", motivo " << m.motivo;
}

// A motive number means nothing without its occurrence: 15 is a deleted title under occurrence 10,
// a payment by cheque under 6 and an incompatible charge under 30. When adding a row, give it the
// occurrence it belongs to even if the same number is already present elsewhere. Occurrence 28
// goes past two digits, up to 110, which needs the lookup to work on the whole number.
TEST(Bic, TodosOsTextosDeMotivo)
{
    // clang-format off
    const MotivoDoRetorno motivos[] = {
        {30, 1, "01-Código do Banco inválido"},
        {30, 4, "04-Código de ocorrência não permitido para a carteira"},
        {30, 5, "05-Código da ocorrência não numérico"},
        {30, 8, "08-Nosso número inválido"},
        {30, 15, "15-Característica da cobrança incompatível"},
        {30, 16, "16-Data de vencimento inválido"},
        {30, 17, "17-Data de vencimento anterior a data de emissão"},
        {30, 18, "18-Vencimento fora do prazo de operação"},
        {30, 24, "24-Data de emissão Inválida"},
        {30, 26, "26-Código de juros de mora inválido"},
        {30, 27, "27-Valor/taxa de juros de mora inválido"},
        {30, 28, "28-Código de desconto inválido"},
        {30, 29, "29-Valor do desconto maior/igual ao valor do Título"},
        {30, 30, "30-Desconto a conceder não confere"},
        {30, 31, "31-Concessão de desconto já existente ( Desconto anterior )"},
        {30, 32, "32-Valor do IOF inválido"},
        {30, 33, "33-Valor do abatimento inválido"},
        {30, 34, "34-Valor do abatimento maior/igual ao valor do Título"},
        {30, 38, "38-Prazo para protesto inválido"},
        {30, 39, "39-Pedido de protesto não permitido para o Título"},
        {30, 40, "40-Título com ordem de protesto emitido"},
        {30, 42, "42-Código para baixa/devolução inválido"},
        {30, 46, "46-Tipo/número de inscrição do sacado inválidos"},
        {30, 48, "48-Cep Inválido"},
        {30, 53, "53-Tipo/Número de inscrição do sacador/avalista inválidos"},
        {30, 54, "54-Sacador/avalista não informado"},
        {30, 57, "57-Código da multa inválido"},
        {30, 58, "58-Data da multa inválida"},
        {30, 60, "60-Movimento para Título não cadastrado"},
        {30, 79, "79-Data de Juros de mora Inválida"},
        {30, 80, "80-Data do desconto inválida"},
        {30, 85, "85-Título com Pagamento Vinculado."},
        {30, 88, "88-E-mail Sacado não lido no prazo 5 dias"},
        {30, 91, "91-E-mail sacado não recebido"},
        {10, 0, "00-Baixado conforme instrucoes na agencia"},
        {10, 14, "14-Titulo protestado"},
        {10, 15, "15-Titulo excluido"},
        {10, 16, "16-Titulo baixado pelo banco por decurso de prazo"},
        {10, 20, "20-Titulo baixado e transferido para desconto"},
        {9, 10, "10=Baixa comandada pelo cliente"},
        {27, 4, "04-Codigo de ocorrencia nao permitido para a carteira"},
        {27, 7, "07-Agencia\\Conta\\Digito invalidos"},
        {27, 8, "08-Nosso numero invalido"},
        {27, 10, "10-Carteira invalida"},
        {27, 15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
        {27, 40, "40-Titulo com ordem de protesto emitido"},
        {27, 42, "42-Codigo para baixa/devolucao via Telebradesco invalido"},
        {27, 60, "60-Movimento para titulo nao cadastrado"},
        {27, 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {27, 85, "85-Titulo com pagamento vinculado"},
        {32, 1, "01-Código do Banco inválido"},
        {32, 2, "02-Código do registro detalhe inválido"},
        {32, 4, "04-Código de ocorrência não permitido para a carteira"},
        {32, 5, "05-Código de ocorrência não numérico"},
        {32, 7, "07-Agência/Conta/dígito inválidos"},
        {32, 8, "08-Nosso número inválido"},
        {32, 10, "10-Carteira inválida"},
        {32, 15, "15-Características da cobrança incompatíveis"},
        {32, 16, "16-Data de vencimento inválida"},
        {32, 17, "17-Data de vencimento anterior a data de emissão"},
        {32, 18, "18-Vencimento fora do prazo de operação"},
        {32, 20, "20-Valor do título inválido"},
        {32, 21, "21-Espécie do Título inválida"},
        {32, 22, "22-Espécie não permitida para a carteira"},
        {32, 24, "24-Data de emissão inválida"},
        {32, 28, "28-Código de desconto via Telebradesco inválido"},
        {32, 29, "29-Valor do desconto maior/igual ao valor do Título"},
        {32, 30, "30-Desconto a conceder não confere"},
        {32, 31, "31-Concessão de desconto - Já existe desconto anterior"},
        {32, 33, "33-Valor do abatimento inválido"},
        {32, 34, "34-Valor do abatimento maior/igual ao valor do Título"},
        {32, 36, "36-Concessão abatimento - Já existe abatimento anterior"},
        {32, 38, "38-Prazo para protesto inválido"},
        {32, 39, "39-Pedido de protesto não permitido para o Título"},
        {32, 40, "40-Título com ordem de protesto emitido"},
        {32, 41, "41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
        {32, 42, "42-Código para baixa/devolução inválido"},
        {32, 45, "45-Nome do Sacado não informado"},
        {32, 46, "46-Tipo/número de inscrição do Sacado inválidos"},
        {32, 47, "47-Endereço do Sacado não informado"},
        {32, 48, "48-CEP Inválido"},
        {32, 50, "50-CEP referente a um Banco correspondente"},
        {32, 53, "53-Tipo de inscrição do sacador avalista inválidos"},
        {32, 60, "60-Movimento para Título não cadastrado"},
        {32, 85, "85-Título com pagamento vinculado"},
        {32, 86, "86-Seu número inválido"},
        {32, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
        {28, 2, "02-Tarifa de permanência título cadastrado"},
        {28, 3, "03-Tarifa de sustação"},
        {28, 4, "04-Tarifa de protesto"},
        {28, 5, "05-Tarifa de outras instrucoes"},
        {28, 6, "06-Tarifa de outras ocorrências"},
        {28, 8, "08-Custas de protesto"},
        {28, 12, "12-Tarifa de registro"},
        {28, 13, "13-Tarifa titulo pago no Bradesco"},
        {28, 14, "14-Tarifa titulo pago compensacao"},
        {28, 15, "15-Tarifa título baixado não pago"},
        {28, 16, "16-Tarifa alteracao de vencimento"},
        {28, 17, "17-Tarifa concessão abatimento"},
        {28, 18, "18-Tarifa cancelamento de abatimento"},
        {28, 19, "19-Tarifa concessão desconto"},
        {28, 20, "20-Tarifa cancelamento desconto"},
        {28, 21, "21-Tarifa título pago cics"},
        {28, 22, "22-Tarifa título pago Internet"},
        {28, 23, "23-Tarifa título pago term. gerencial serviços"},
        {28, 24, "24-Tarifa título pago Pág-Contas"},
        {28, 25, "25-Tarifa título pago Fone Fácil"},
        {28, 26, "26-Tarifa título Déb. Postagem"},
        {28, 27, "27-Tarifa impressão de títulos pendentes"},
        {28, 28, "28-Tarifa título pago BDN"},
        {28, 29, "29-Tarifa título pago Term. Multi Funcao"},
        {28, 30, "30-Impressão de títulos baixados"},
        {28, 31, "31-Impressão de títulos pagos"},
        {28, 32, "32-Tarifa título pago Pagfor"},
        {28, 33, "33-Tarifa reg/pgto – guichê caixa"},
        {28, 34, "34-Tarifa título pago retaguarda"},
        {28, 35, "35-Tarifa título pago Subcentro"},
        {28, 36, "36-Tarifa título pago Cartao de Credito"},
        {28, 37, "37-Tarifa título pago Comp Eletrônica"},
        {28, 38, "38-Tarifa título Baix. Pg. Cartorio"},
        {28, 39, "39-Tarifa título baixado acerto BCO"},
        {28, 40, "40-Baixa registro em duplicidade"},
        {28, 41, "41-Tarifa título baixado decurso prazo"},
        {28, 42, "42-Tarifa título baixado Judicialmente"},
        {28, 43, "43-Tarifa título baixado via remessa"},
        {28, 44, "44-Tarifa título baixado rastreamento"},
        {28, 45, "45-Tarifa título baixado conf. Pedido"},
        {28, 46, "46-Tarifa título baixado protestado"},
        {28, 47, "47-Tarifa título baixado p/ devolucao"},
        {28, 48, "48-Tarifa título baixado franco pagto"},
        {28, 49, "49-Tarifa título baixado SUST/RET/CARTÓRIO"},
        {28, 50, "50-Tarifa título baixado SUS/SEM/REM/CARTÓRIO"},
        {28, 51, "51-Tarifa título transferido desconto"},
        {28, 52, "52-Cobrado baixa manual"},
        {28, 53, "53-Baixa por acerto cliente"},
        {28, 54, "54-Tarifa baixa por contabilidade"},
        {28, 55, "55-BIFAX"},
        {28, 56, "56-Consulta informações via internet"},
        {28, 57, "57-Arquivo retorno via internet"},
        {28, 58, "58-Tarifa emissão Papeleta"},
        {28, 59, "59-Tarifa fornec papeleta semi preenchida"},
        {28, 60, "60-Acondicionador de papeletas (RPB)S"},
        {28, 61, "61-Acond. De papelatas (RPB)s PERSONAL"},
        {28, 62, "62-Papeleta formulário branco"},
        {28, 63, "63-Formulário A4 serrilhado"},
        {28, 64, "64-Fornecimento de softwares transmiss"},
        {28, 65, "65-Fornecimento de softwares consulta"},
        {28, 66, "66-Fornecimento Micro Completo"},
        {28, 67, "67-Fornecimento MODEN"},
        {28, 68, "68-Fornecimento de máquina FAX"},
        {28, 69, "69-Fornecimento de maquinas oticas"},
        {28, 70, "70-Fornecimento de Impressoras"},
        {28, 71, "71-Reativação de título"},
        {28, 72, "72-Alteração de produto negociado"},
        {28, 73, "73-Tarifa emissao de contra recibo"},
        {28, 74, "74-Tarifa emissao 2ª via papeleta"},
        {28, 75, "75-Tarifa regravação arquivo retorno"},
        {28, 76, "76-Arq. Títulos a vencer mensal"},
        {28, 77, "77-Listagem auxiliar de crédito"},
        {28, 78, "78-Tarifa cadastro cartela instrução permanente"},
        {28, 79, "79-Canalização de Crédito"},
        {28, 80, "80-Cadastro de Mensagem Fixa"},
        {28, 81, "81-Tarifa reapresentação automática título"},
        {28, 82, "82-Tarifa registro título déb. Automático"},
        {28, 83, "83-Tarifa Rateio de Crédito"},
        {28, 84, "84-Emissão papeleta sem valor"},
        {28, 85, "85-Sem uso"},
        {28, 86, "86-Cadastro de reembolso de diferença"},
        {28, 87, "87-Relatório fluxo de pagto"},
        {28, 88, "88-Emissão Extrato mov. Carteira"},
        {28, 89, "89-Mensagem campo local de pagto"},
        {28, 90, "90-Cadastro Concessionária serv. Publ."},
        {28, 91, "91-Classif. Extrato Conta Corrente"},
        {28, 92, "92-Contabilidade especial"},
        {28, 93, "93-Realimentação pagto"},
        {28, 94, "94-Repasse de Créditos"},
        {28, 95, "95-Tarifa reg. pagto Banco Postal"},
        {28, 96, "96-Tarifa reg. Pagto outras mídias"},
        {28, 97, "97-Tarifa Reg/Pagto – Net Empresa"},
        {28, 98, "98-Tarifa título pago vencido"},
        {28, 99, "99-TR Tít. Baixado por decurso prazo"},
        {28, 100, "100-Arquivo Retorno Antecipado"},
        {28, 101, "101-Arq retorno Hora/Hora"},
        {28, 102, "102-TR. Agendamento Déb Aut"},
        {28, 103, "103-TR. Tentativa cons Déb Aut"},
        {28, 104, "104-TR Crédito on-line"},
        {28, 105, "105-TR. Agendamento rat. Crédito"},
        {28, 106, "106-TR Emissão aviso rateio"},
        {28, 107, "107-Extrato de protesto"},
        {28, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
        {35, 81, "81-Tentativas esgotadas, baixado"},
        {35, 82, "82-Tentativas esgotadas, pendente"},
        {35, 83, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
        {35, 84, "84-Cancelado pelo sacado e baixado, conforme negociação"},
        {24, 48, "48-CEP invalido"},
        {6, 15, "15-Titulo pago com cheque"},
        {6, 42, "42-Rateio nao efetuado"},
        {17, 15, "15-Pago com cheque"},
        {15, 15, "15-Pago com cheque"},
        {29, 78, "78-Sacado alega que faturamento e indevido"},
        {29, 116, "116-Sacado aceita/reconhece o faturamento"},
        {2, 0, "00-Ocorrencia aceita"},
        {2, 1, "01-Codigo de banco inválido"},
        {2, 4, "04-Cod. movimentacao nao permitido p/ a carteira"},
        {2, 15, "15-Caracteristicas de Cobranca Imcompativeis"},
        {2, 17, "17-Data de vencimento anterior a data de emissão"},
        {2, 21, "21-Espécie do Título inválido"},
        {2, 24, "24-Data da emissão inválida"},
        {2, 38, "38-Prazo para protesto inválido"},
        {2, 39, "39-Pedido para protesto não permitido para título"},
        {2, 43, "43-Prazo para baixa e devolução inválido"},
        {2, 45, "45-Nome do Sacado inválido"},
        {2, 46, "46-Tipo/num. de inscrição do Sacado inválidos"},
        {2, 47, "47-Endereço do Sacado não informado"},
        {2, 48, "48-CEP invalido"},
        {2, 50, "50-CEP referente a Banco correspondente"},
        {2, 53, "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
        {2, 54, "54-Sacador/avalista não informado"},
        {2, 67, "67-Débito automático agendado"},
        {2, 68, "68-Débito não agendado - erro nos dados de remessa"},
        {2, 69, "69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
        {2, 70, "70-Débito não agendado - Cedente não autorizado pelo Sacado"},
        {2, 71, "71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
        {2, 72, "72-Débito não agendado - Código de moeda diferente de R$"},
        {2, 73, "73-Débito não agendado - Data de vencimento inválida"},
        {2, 75, "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
        {2, 86, "86-Seu número do documento inválido"},
        {2, 89, "89-Email sacado nao enviado - Titulo com debito automatico"},
        {2, 90, "90-Email sacado nao enviado - Titulo com cobranca sem registro"},
        {3, 2, "02-Codigo do registro detalhe invalido"},
        {3, 3, "03-Codigo da Ocorrencia Invalida"},
        {3, 4, "04-Codigo da Ocorrencia nao permitida para a carteira"},
        {3, 5, "05-Codigo de Ocorrencia nao numerico"},
        {3, 7, "Agencia\\Conta\\Digito invalido"},
        {3, 8, "Nosso numero invalido"},
        {3, 9, "Nosso numero duplicado"},
        {3, 10, "Carteira invalida"},
        {3, 13, "Idetificacao da emissao do boleto invalida"},
        {3, 16, "Data de vencimento invalida"},
        {3, 18, "Vencimento fora do prazo de operacao"},
        {3, 20, "Valor do titulo invalido"},
        {3, 21, "Especie do titulo invalida"},
        {3, 22, "Especie nao permitida para a carteira"},
        {3, 24, "Data de emissao invalida"},
        {3, 28, "Codigo de desconto invalido"},
        {3, 38, "Prazo para protesto invalido"},
        {3, 44, "Agencia cedente nao prevista"},
        {3, 45, "Nome cedente nao informado"},
        {3, 46, "Tipo/numero inscricao sacado invalido"},
        {3, 47, "Endereco sacado nao informado"},
        {3, 48, "CEP invalido"},
        {3, 50, "CEP irregular - Banco correspondente"},
        {3, 63, "Entrada para titulo ja cadastrado"},
        {3, 65, "Limite excedido"},
        {3, 66, "Numero autorizacao inexistente"},
        {3, 68, "Debito nao agendado - Erro nos dados da remessa"},
        {3, 69, "Debito nao agendado - Sacado nao consta no cadastro de autorizante"},
        {3, 70, "Debito nao agendado - Cedente nao autorizado pelo sacado"},
        {3, 71, "Debito nao agendado - Cedente nao participa de debito automatico"},
        {3, 72, "Debito nao agendado - Codigo de moeda diferente de R$"},
        {3, 73, "Debito nao agendado - Data de vencimento invalida"},
        {3, 74, "Debito nao agendado - Conforme seu pedido titulo nao registrado"},
        {3, 75, "Debito nao agendado - Tipo de numero de inscricao de debitado invalido"},
    };
    // clang-format on
    conferirMotivos(cobBicBanco, motivos);
}

// This table is shorter than Bic's and cannot be replaced by it. Motive 0 of occurrence 10 has
// another text here, and occurrence 28 lists just motives 3, 4 and 8. A text changed for one
// correspondent therefore has to be checked against both tables, since many rows are the same in
// the two.
TEST(BradescoSICOOB, TodosOsTextosDeMotivo)
{
    // clang-format off
    const MotivoDoRetorno motivos[] = {
        {30, 1, "01-Código do Banco inválido"},
        {30, 4, "04-Código de ocorrência não permitido para a carteira"},
        {30, 5, "05-Código da ocorrência não numérico"},
        {30, 8, "08-Nosso número inválido"},
        {30, 15, "15-Característica da cobrança incompatível"},
        {30, 16, "16-Data de vencimento inválido"},
        {30, 17, "17-Data de vencimento anterior a data de emissão"},
        {30, 18, "18-Vencimento fora do prazo de operação"},
        {30, 24, "24-Data de emissão Inválida"},
        {30, 29, "29-Valor do desconto maior/igual ao valor do Título"},
        {30, 30, "30-Desconto a conceder não confere"},
        {30, 31, "31-Concessão de desconto já existente ( Desconto anterior )"},
        {30, 33, "33-Valor do abatimento inválido"},
        {30, 34, "34-Valor do abatimento maior/igual ao valor do Título"},
        {30, 38, "38-Prazo para protesto inválido"},
        {30, 39, "39-Pedido de protesto não permitido para o Título"},
        {30, 40, "40-Título com ordem de protesto emitido"},
        {30, 42, "42-Código para baixa/devolução inválido"},
        {30, 60, "60-Movimento para Título não cadastrado"},
        {30, 85, "85-Título com Pagamento Vinculado."},
        {10, 0, "00-Baixa Comandada"},
        {10, 14, "14-Titulo protestado"},
        {10, 15, "15-Titulo excluido"},
        {9, 10, "10=Baixa comandada pelo cliente"},
        {27, 4, "04-Codigo de ocorrencia nao permitido para a carteira"},
        {27, 7, "07-Agencia\\Conta\\Digito invalidos"},
        {27, 8, "08-Nosso numero invalido"},
        {27, 10, "10-Carteira invalida"},
        {27, 15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
        {27, 40, "40-Titulo com ordem de protesto emitido"},
        {27, 42, "42-Codigo para baixa/devolucao via Telebradesco invalido"},
        {27, 60, "60-Movimento para titulo nao cadastrado"},
        {27, 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {27, 85, "85-Titulo com pagamento vinculado"},
        {32, 1, "01-Código do Banco inválido"},
        {32, 2, "02-Código do registro detalhe inválido"},
        {32, 4, "04-Código de ocorrência não permitido para a carteira"},
        {32, 5, "05-Código de ocorrência não numérico"},
        {32, 7, "07-Agência/Conta/dígito inválidos"},
        {32, 8, "08-Nosso número inválido"},
        {32, 10, "10-Carteira inválida"},
        {32, 15, "15-Características da cobrança incompatíveis"},
        {32, 16, "16-Data de vencimento inválida"},
        {32, 17, "17-Data de vencimento anterior a data de emissão"},
        {32, 18, "18-Vencimento fora do prazo de operação"},
        {32, 20, "20-Valor do título inválido"},
        {32, 21, "21-Espécie do Título inválida"},
        {32, 22, "22-Espécie não permitida para a carteira"},
        {32, 24, "24-Data de emissão inválida"},
        {32, 28, "28-Código de desconto via Telebradesco inválido"},
        {32, 29, "29-Valor do desconto maior/igual ao valor do Título"},
        {32, 30, "30-Desconto a conceder não confere"},
        {32, 31, "31-Concessão de desconto - Já existe desconto anterior"},
        {32, 33, "33-Valor do abatimento inválido"},
        {32, 34, "34-Valor do abatimento maior/igual ao valor do Título"},
        {32, 36, "36-Concessão abatimento - Já existe abatimento anterior"},
        {32, 38, "38-Prazo para protesto inválido"},
        {32, 39, "39-Pedido de protesto não permitido para o Título"},
        {32, 40, "40-Título com ordem de protesto emitido"},
        {32, 41, "41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
        {32, 42, "42-Código para baixa/devolução inválido"},
        {32, 45, "45-Nome do Sacado não informado"},
        {32, 46, "46-Tipo/número de inscrição do Sacado inválidos"},
        {32, 47, "47-Endereço do Sacado não informado"},
        {32, 48, "48-CEP Inválido"},
        {32, 50, "50-CEP referente a um Banco correspondente"},
        {32, 53, "53-Tipo de inscrição do sacador avalista inválidos"},
        {32, 60, "60-Movimento para Título não cadastrado"},
        {32, 85, "85-Título com pagamento vinculado"},
        {32, 86, "86-Seu número inválido"},
        {28, 3, "03-Tarifa de sustação"},
        {28, 4, "04-Tarifa de protesto"},
        {28, 8, "08-Custas de protesto"},
        {35, 81, "81-Tentativas esgotadas, baixado"},
        {35, 82, "82-Tentativas esgotadas, pendente"},
        {24, 48, "48-CEP invalido"},
        {2, 0, "00-Ocorrencia aceita"},
        {2, 17, "17-Data de vencimento anterior a data de emissão"},
        {2, 21, "21-Espécie do Título inválido"},
        {2, 24, "24-Data da emissão inválida"},
        {2, 38, "38-Prazo para protesto inválido"},
        {2, 39, "39-Pedido para protesto não permitido para título"},
        {2, 43, "43-Prazo para baixa e devolução inválido"},
        {2, 45, "45-Nome do Sacado inválido"},
        {2, 46, "46-Tipo/num. de inscrição do Sacado inválidos"},
        {2, 47, "47-Endereço do Sacado não informado"},
        {2, 48, "48-CEP invalido"},
        {2, 50, "50-CEP referente a Banco correspondente"},
        {2, 53, "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
        {2, 54, "54-Sacador/avalista não informado"},
        {2, 67, "67-Débito automático agendado"},
        {2, 68, "68-Débito não agendado - erro nos dados de remessa"},
        {2, 69, "69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
        {2, 70, "70-Débito não agendado - Cedente não autorizado pelo Sacado"},
        {2, 71, "71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
        {2, 72, "72-Débito não agendado - Código de moeda diferente de R$"},
        {2, 73, "73-Débito não agendado - Data de vencimento inválida"},
        {2, 75, "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
        {2, 86, "86-Seu número do documento inválido"},
        {3, 2, "02-Codigo do registro detalhe invalido"},
        {3, 3, "03-Codigo da Ocorrencia Invalida"},
        {3, 4, "04-Codigo da Ocorrencia nao permitida para a carteira"},
        {3, 5, "05-Codigo de Ocorrencia nao numerico"},
        {3, 7, "Agencia\\Conta\\Digito invalido"},
        {3, 8, "Nosso numero invalido"},
        {3, 9, "Nosso numero duplicado"},
        {3, 10, "Carteira invalida"},
        {3, 16, "Data de vencimento invalida"},
        {3, 18, "Vencimento fora do prazo de operacao"},
        {3, 20, "Valor do titulo invalido"},
        {3, 21, "Especie do titulo invalida"},
        {3, 22, "Especie nao permitida para a carteira"},
        {3, 24, "Data de emissao invalida"},
        {3, 38, "Prazo para protesto invalido"},
        {3, 44, "Agencia cedente nao prevista"},
        {3, 50, "CEP irregular - Banco correspondente"},
        {3, 63, "Entrada para titulo ja cadastrado"},
        {3, 68, "Debito nao agendado - Erro nos dados da remessa"},
        {3, 69, "Debito nao agendado - Sacado nao consta no cadastro de autorizante"},
        {3, 70, "Debito nao agendado - Cedente nao autorizado pelo sacado"},
        {3, 71, "Debito nao agendado - Cedente nao participa de debito automatico"},
        {3, 72, "Debito nao agendado - Codigo de moeda diferente de R$"},
        {3, 73, "Debito nao agendado - Data de vencimento invalida"},
        {3, 74, "Debito nao agendado - Conforme seu pedido titulo nao registrado"},
        {3, 75, "Debito nao agendado - Tipo de numero de inscricao de debitado invalido"},
    };
    // clang-format on
    conferirMotivos(cobBradescoSICOOB, motivos);
}

} // namespace
