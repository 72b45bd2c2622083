/*
 * Puts the banks listed by BancosProprios() through what the engine does for them: printed number
 * and barcode, digitable line, remittance files and return files. Most tests build a filled boleto
 * with BoletoDoBancoProprio, then inspect the barcode or the lines that Remessa yields; the return
 * tests compose fixed-width lines and hand them to LerRetornoDasLinhas. Each test builds its own
 * objects, so the tests share no state and can run in any order. Positions given to Linha and in
 * the case tables count from 1, while mid() and at() count from 0, so column 109 of a record is
 * mid(108, ...).
 */
#include "support/bancos_proprios.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/tipos_cobranca.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace {

using namespace boleto;

// Every bank here prints its nosso número and builds the free field its layout gives.
TEST(BancosProprios, NossoNumeroECampoLivreDeCadaBanco)
{
    // The expected texts come from the bank's entry in the list, so a bank added there is checked
    // here without a change to this test.
    for (const BancoProprio& c : BancosProprios()) {
        auto b = BoletoDoBancoProprio(c, c400, 1);
        // The title belongs to the boleto's list, so this reference is good only while b lives,
        // which is until the end of this pass of the loop.
        TZEDiTitulo& t = *b->ListadeBoletos.front();
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.campoNossoNumero));
        const QString codigo = b->Banco.MontarCodigoBarras(t);
        // A wrong length ends the whole test, later banks included, because the checks below read
        // fixed positions and would only report shifted fields.
        ASSERT_EQ(codigo.size(), 44);
        // The bank number is padded to three digits, so bank 47 would give "0479". The general
        // digit at index 4 and the due-date factor at indexes 5 to 8 are not compared here; the
        // next test covers the digit.
        EXPECT_EQ(codigo.left(4), ZerosEsquerda(b->Banco.Numero(), 3) + QLatin1Char('9'));
        // Ten digits of value in centavos: 2500.75 is 250075, padded to 0000250075.
        EXPECT_EQ(codigo.mid(9, 10), QStringLiteral("0000250075"));
        // With 44 digits confirmed above, what is left from index 19 on is the free field of 25
        // digits, and it is compared whole.
        EXPECT_EQ(codigo.mid(19), QString::fromLatin1(c.campoLivre));
    }
}

// The general digit and the digitable line of every bank, recomputed by an independent script over
// amounts and due dates at the edges of the factor's cycle.
TEST(BancosProprios, DigitoGeralELinhaDigitavelConferemComOutroCalculo)
{
    // Both lists grow in step, one input line and one expected answer per case, so the script runs
    // once for all the banks instead of once per barcode.
    QByteArray entrada;
    QStringList esperado;
    for (const BancoProprio& c : BancosProprios()) {
        // The smallest value gives 0000000001 in the barcode and the largest, 99,999,999.99, fills
        // all ten digits of the field without overflowing it.
        for (qint64 centavos : {1LL, 250075LL, 9999999999LL}) {
            // The factor reaches 9999 on 21 February 2025 and starts again at 1000 on the next
            // day. The last date lies 2503 days after that restart, so its factor is 3503, well
            // inside the new cycle.
            for (const QDate& venc : {QDate(2025, 2, 21), QDate(2025, 2, 22), QDate(2031, 12, 31)}) {
                auto b = BoletoDoBancoProprio(c, c400, 1);
                TZEDiTitulo& t = *b->ListadeBoletos.front();
                // Due date and value have to be set before the barcode is built, since both are
                // encoded in it and the digits checked here depend on them.
                t.SetVencimento(venc);
                t.SetValorDocumento(Decimal::deCentavos(centavos));
                const QString codigo = b->Banco.MontarCodigoBarras(t);
                // The script takes one case per line: the 44 digits, a space and the word
                // "padrao".
                entrada += (codigo + QStringLiteral(" padrao\n")).toLatin1();
                // The expected answer has the same shape as a line of the script's output: the
                // general digit taken from index 4 of the barcode, a space, then the digitable
                // line built from that barcode.
                esperado << codigo.mid(4, 1) + QLatin1Char(' ') + b->Banco.MontarLinhaDigitavel(codigo, t);
            }
        }
    }
    // The collected cases go in as the input of a single run, and everything the script prints
    // comes back as one string.
    const QString saida = Executar(QStringLiteral("python3"),
                                   {QStringLiteral(ZEFRA_BOLETO_TEST_DIR "/conferir_digitos.py")}, entrada);
    // Trimming drops the final line break, which would otherwise add an empty element to the split
    // list. Order matters, and each bank takes nine places: a mismatch at index 13 is the second
    // bank (13 / 9 = 1, remainder 4), the second value and the second date.
    EXPECT_EQ(saida.trimmed().split(QLatin1Char('\n')), esperado);
}

// A round trip through two separate programs: the digits read from the drawing must equal the
// digits that were drawn, so a fault in the drawing shows even when the digits themselves are
// right.
TEST(BancosProprios, CodigoDesenhadoPeloZintELidoPeloZbar)
{
    // One directory serves the drawings of all the banks, and QTemporaryDir removes it with its
    // content when the test ends.
    QTemporaryDir pasta;
    for (const BancoProprio& c : BancosProprios()) {
        auto b = BoletoDoBancoProprio(c, c400, 1);
        const QString codigo = b->Banco.MontarCodigoBarras(*b->ListadeBoletos.front());
        EXPECT_EQ(LidoDoDesenhoIntercalado(codigo, pasta.path()), codigo) << c.nome;
    }
}

// Every record of every layout a bank writes has its width, the CNAB 400 sequences count up from
// the header and the CNAB 240 trailers count the batch and the file.
TEST(BancosProprios, CadaLayoutEscreveRegistrosInteirosEmSequencia)
{
    for (const BancoProprio& c : BancosProprios()) {
        for (TZEDiLayoutRemessa layout : {c400, c240}) {
            // A layout that the bank's entry does not flag is skipped here; several such refusals
            // have a test of their own below.
            if (!(layout == c400 ? c.cnab400 : c.cnab240))
                continue;
            SCOPED_TRACE(testing::Message() << c.nome << (layout == c400 ? " 400" : " 240"));
            auto b = BoletoDoBancoProprio(c, layout, 3);
            const QStringList l = LinhasCrLf(Remessa(*b, 5));
            // Three titles with a header and a trailer make at least five lines. The check also
            // guards the indexing below, which takes the first two and the last two lines as
            // given.
            ASSERT_GE(l.size(), 5);
            if (layout == c400) {
                EXPECT_TRUE(l.first().startsWith(QLatin1String("01REMESSA"))) << qPrintable(l.first());
                EXPECT_TRUE(l.last().startsWith(QLatin1Char('9')));
                for (int i = 0; i < l.size(); ++i) {
                    // For banks flagged detalhe710 only the records starting with "1" are 710
                    // wide; their header, trailer and other records stay at 400.
                    const bool largo = c.detalhe710 && l[i].startsWith(QLatin1Char('1'));
                    EXPECT_EQ(l[i].size(), largo ? 710 : 400) << i;
                    // The sequence sits in columns 395 to 400 even in a 710-wide record, where it
                    // is not at the end of the line. The header, at index 0, carries 000001.
                    EXPECT_EQ(l[i].mid(394, 6), ZerosEsquerda(i + 1, 6)) << i;
                }
                // The rest of the loop body reads CNAB 240 positions, so the CNAB 400 file is
                // finished here.
                continue;
            }
            const QString banco = ZerosEsquerda(b->Banco.Numero(), 3);
            for (int i = 0; i < l.size(); ++i) {
                EXPECT_EQ(l[i].size(), 240) << i;
                EXPECT_EQ(l[i].left(3), banco) << i;
            }
            // Column 8 is the record type: 0 for the file header, 1 for the batch header, 3 for
            // details and 5 for the batch trailer. The last line's 9 is checked further down as
            // part of "99999".
            EXPECT_EQ(l[0].mid(7, 1), QStringLiteral("0"));
            EXPECT_EQ(l[1].mid(7, 1), QStringLiteral("1"));
            // Details run from the third line to the third from the end, whatever their segment.
            // Their sequence in columns 9 to 13 starts at 1 within the batch, so the line at index
            // 2 must carry 00001.
            for (int i = 2; i < l.size() - 2; ++i) {
                EXPECT_EQ(l[i].mid(7, 1), QStringLiteral("3")) << i;
                EXPECT_EQ(l[i].mid(8, 5), ZerosEsquerda(i - 1, 5)) << i;
            }
            EXPECT_EQ(l[l.size() - 2].mid(7, 1), QStringLiteral("5"));
            // The batch count includes the batch's own header and trailer but not the two file
            // records. With six details the file has 10 lines and this field reads 000008.
            EXPECT_EQ(l[l.size() - 2].mid(17, 6), ZerosEsquerda(l.size() - 2, 6));
            EXPECT_EQ(l.last().mid(3, 5), QStringLiteral("99999"));
            // Columns 18 to 23 give the number of batches, here one, and columns 24 to 29 the
            // number of records with both file records counted: 000010 in the same example.
            EXPECT_EQ(l.last().mid(17, 12), QStringLiteral("000001") + ZerosEsquerda(l.size(), 6));
        }
    }
}

// A layout a bank lacks is refused with the bank's own words before any record: no file is left.
TEST(BancosProprios, LayoutQueOBancoNaoTemERecusadoSemArquivo)
{
    // A bank, the layout it refuses and the exact message expected.
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        TZEDiLayoutRemessa layout;
        const char* mensagem;
    };
    // The wording differs from bank to bank: some messages name the layout, some do not, and some
    // say it is not implemented. The whole text is compared, so a message shared between banks
    // cannot replace them.
    const Caso casos[] = {
        {cobCitiBank, c400, "Não permitido para o layout CNAB400 deste banco."},
        {cobBTGPactual, c400, "Não permitido para o layout CNAB400 deste banco."},
        {cobBancoAlfa, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobBancoRendimento, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobHSBC, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobUniprime, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobDaycoval, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobBancoOriginal, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobBancoIndustrialBrasil, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobBancoC6, c240, "Não permitido para o layout deste banco."},
        {cobBS2, c240, "Não permitido para o layout deste banco."},
        {cobBancoInter, c240, "Não permitido para o layout deste banco."},
        {cobBancoVotorantim, c240, "CNAB 240 não implementado."},
        {cobBancoPefisa, c240, "Não implementado CNAB240"},
        {cobBancoFibra, c240, "Não implementado CNAB240"},
        {cobBancoDaAmazonia, c400, "CNAB 400 não implementado."},
    };
    for (const Caso& c : casos) {
        auto b = BoletoDoBancoProprio(BancoProprioDoTipo(c.tipo), c.layout, 2);
        // A fresh directory for each case, so that a file left by one bank cannot be blamed on
        // another.
        QTemporaryDir pasta;
        b->DirArqRemessa = pasta.path();
        SCOPED_TRACE(c.tipo);
        try {
            b->GerarRemessa(1);
            // This records a failure without leaving the test, so the check of the directory below
            // still runs and shows whether a file was written.
            ADD_FAILURE() << "the layout was written";
        } catch (const BoletoError& e) {
            // The expected texts hold accented letters in UTF-8, so reading them as Latin-1, as is
            // done for the plain codes elsewhere, would never match.
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
        // Runs whether or not the exception came: throwing the right message after creating a file
        // would still fail.
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    }
}

// The bank numbers choose these banks, and the system's notice is gone from all of them.
TEST(BancosProprios, NumeroDoBancoEscolheOTipoDeCobranca)
{
    auto b = NovoBoleto(cobNenhum);
    for (const BancoProprio& c : BancosProprios()) {
        // The table entry of each bank must have a description of its own; a null pointer here is
        // what the test counts as a missing one.
        EXPECT_NE(BancoDoTipo(c.tipo).descricao, nullptr) << c.nome;
        // Number and kind must lead back to each other. If two banks of the list had the same
        // number, the lookup could give only one kind and the other bank would fail.
        EXPECT_EQ(b->GetTipoCobranca(BancoDoTipo(c.tipo).numero), c.tipo) << c.nome;
    }
}

// The commands "change the own number" and "change other data" written and read under the members
// each bank's layout names for them, also by the banks whose tables were written from another
// numbering of the same commands.
TEST(BancosProprios, ComandosDeAlterarSeuNumeroEOutrosDados)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        TZEDiTipoOcorrencia comando;
        const char* codigo;
    };
    // Several kinds of one bank can expect the same "01", so the way from kind to code cannot be
    // reversed for them. The reading direction is therefore checked apart, at the end of the test,
    // and only for codes 31 and 8.
    const Caso casos[] = {
        {cobBancoC6, toRemessaAlterarOutrosDados, "31"},
        {cobBancoC6, toRemessaOutrasOcorrencias, "01"},
        {cobCrediSIS, toRemessaAlterarSeuNumero, "08"},
        {cobCrediSIS, toRemessaAlterarOutrosDados, "31"},
        {cobCrediSIS, toRemessaAlterarNumeroControle, "01"},
        {cobCrediSIS, toRemessaOutrasOcorrencias, "01"},
        {cobMoneyPlus, toRemessaAlterarSeuNumero, "08"},
        {cobMoneyPlus, toRemessaAlterarOutrosDados, "31"},
        {cobBancoSisprime, toRemessaAlterarSeuNumero, "08"},
        {cobBancoCresol, toRemessaAlterarSeuNumero, "08"},
        {cobBancoCresolSCRS, toRemessaAlterarOutrosDados, "31"},
        {cobHSBC, toRemessaAlterarSeuNumero, "08"},
        {cobHSBC, toRemessaAlterarOutrosDados, "31"},
        {cobHSBC, toRemessaAlterarNumeroControle, "01"},
        {cobBancoDoNordeste, toRemessaAlterarSeuNumero, "08"},
        {cobBancoDoNordeste, toRemessaAlterarOutrosDados, "31"},
        {cobBancoDoNordeste, toRemessaSustarProtestoEBaixar, "18"},
        {cobBancoDoNordeste, toRemessaSustarProtestoEManterEmCarteira, "19"},
        {cobBancoDoNordeste, toRemessaCancelarInstrucaoProtesto, "01"},
        {cobBancoSafra, toRemessaAlterarSeuNumero, "08"},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(c.tipo, c400);
        // The bank object is reached through the boleto and held by reference, so b has to stay
        // alive for as long as k is used.
        TZEDiBancoClass& k = b->Banco.BancoClass();
        SCOPED_TRACE(k.Nome.toStdString() + " " + c.codigo);
        EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(c.comando), QString::fromLatin1(c.codigo));
    }
    // Bank 633's detail has a command table of its own.
    for (const auto& [comando, codigo] :
         {std::pair{toRemessaAlterarSeuNumero, "08"}, std::pair{toRemessaAlterarOutrosDados, "31"},
          std::pair{toRemessaAlterarNumeroControle, "01"}, std::pair{toRemessaOutrasOcorrencias, "01"}}) {
        // The code is read from a written file here, not from TipoOcorrenciaToCodRemessa, because
        // the detail does not go through the common table.
        SCOPED_TRACE(codigo);
        auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoRendimento), c400, 1);
        // The kind is set on the title before the remittance is written. Index 1 is the first line
        // after the header, and the command stands in its columns 109 and 110.
        b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo = comando;
        EXPECT_EQ(LinhasCrLf(Remessa(*b))[1].mid(108, 2), QString::fromLatin1(codigo));
    }
    // Read back, a code gives the member the bank names.
    EXPECT_EQ(NovoBoleto(cobBancoC6)->Banco.BancoClass().CodOcorrenciaToTipoRemessa(31),
              toRemessaAlterarOutrosDados);
    // The temporary boleto lives until the end of the full expression, so the bank object it gives
    // access to is still there while the code is converted.
    EXPECT_EQ(NovoBoleto(cobBancoRendimento)->Banco.BancoClass().CodOcorrenciaToTipoRemessa(8),
              toRemessaAlterarSeuNumero);
}

// A return is taken whole or not at all: a line the bank's reader cannot take names its number and
// leaves no title, the beneficiary and the file's number as they were.
TEST(BancosProprios, RetornoComLinhaRuimNaoDeixaNadaENomeiaALinha)
{
    // Each case is a complete file with one good title line, one bad title line just before the
    // trailer, and a piece of the message that the bad one must cause.
    struct Caso
    {
        const char* nome;
        TZEDiTipoCobranca tipo;
        // Null when the case needs no agreement number; the field is then left as NovoBoleto set
        // it.
        const char* convenio;
        QStringList linhas;
        const char* motivo;
    };
    // Builds a CNAB 400 header from the fields these banks share, then writes the bank's own
    // fields over it.
    const auto cabecalho400 = [](const char* banco, std::initializer_list<std::pair<int, QString>> outros) {
        QString l = Linha(400, {{1, QStringLiteral("02RETORNO")},
                                {77, QString::fromLatin1(banco)},
                                {95, QStringLiteral("070325")}});
        // Each text replaces exactly as many characters as it has, starting at a column counted
        // from 1, so the line stays 400 wide as long as the text ends within it.
        for (const auto& [pos, texto] : outros)
            l.replace(pos - 1, texto.size(), texto);
        return l;
    };
    // Fourteen digits of CNPJ followed by a six-digit code. The two banks that use it have the
    // beneficiary in each detail line from column 4 on, and their headers add no field for it.
    const QString cedenteNaLinha2 = QStringLiteral("11222333000181000123");
    // The good and the bad line of a case differ in the field under test: "106" against "X06" at
    // column 108 breaks the characteristic, "0A" at column 319 breaks a motive, "0X" at column 109
    // breaks the occurrence, and an eleven-digit number breaks the limit of the wallet. The other
    // fields stay readable, so the failure can be traced to that one field.
    const Caso casos[] = {
        {"C6: characteristic that is not a digit",
         cobBancoC6,
         nullptr,
         {cabecalho400("336", {{39, QStringLiteral("000000000123")}}),
          Linha(
              400,
              {{1, QStringLiteral("102")}, {63, QStringLiteral("0000000123")}, {108, QStringLiteral("106")}}),
          Linha(
              400,
              {{1, QStringLiteral("102")}, {63, QStringLiteral("0000000124")}, {108, QStringLiteral("X06")}}),
          Trailer400()},
         "característica"},
        {"Pefisa: motive that is not a number",
         cobBancoPefisa,
         nullptr,
         {cabecalho400("174", {{27, QStringLiteral("0012345    6")}}),
          Linha(
              400,
              {{1, QStringLiteral("102")}, {71, QStringLiteral("0000000127")}, {109, QStringLiteral("06")}}),
          Linha(400, {{1, QStringLiteral("102")},
                      {71, QStringLiteral("0000000128")},
                      {109, QStringLiteral("03")},
                      {319, QStringLiteral("0A")}}),
          Trailer400()},
         "não é um número"},
        {"Uniprime: occurrence that is not a number",
         cobUniprime,
         nullptr,
         {cabecalho400("099", {{27, QStringLiteral("00000000000000000123")}}),
          Linha(400, {{1, QStringLiteral("102")},
                      {22, QStringLiteral("009 012300123456")},
                      {71, QStringLiteral("00000000002")},
                      {109, QStringLiteral("06")}}),
          Linha(
              400,
              {{1, QStringLiteral("102")}, {71, QStringLiteral("00000000003")}, {109, QStringLiteral("0X")}}),
          Trailer400()},
         "não é um número"},
        {"HSBC: motive that is not a number",
         cobHSBC,
         nullptr,
         {cabecalho400("399",
                       {{28, QStringLiteral("0123      1234506")}, {109, QStringLiteral("00000000123")}}),
          Linha(400,
                {{1, QStringLiteral("102")}, {108, QStringLiteral("106")}, {127, QStringLiteral("00037")}}),
          Linha(400, {{1, QStringLiteral("102")},
                      {108, QStringLiteral("103")},
                      {127, QStringLiteral("00038")},
                      {319, QStringLiteral("XY")}}),
          Trailer400()},
         "não é um número"},
        {"ABC Brasil: characteristic that is not a digit",
         cobBancoABCBrasil,
         nullptr,
         {cabecalho400("246", {}),
          Linha(400, {{1, QStringLiteral("102")},
                      {4, cedenteNaLinha2},
                      {63, QStringLiteral("0000000123")},
                      {108, QStringLiteral("106")}}),
          Linha(400, {{1, QStringLiteral("102")},
                      {4, cedenteNaLinha2},
                      {63, QStringLiteral("0000000124")},
                      {108, QStringLiteral(" 06")}}),
          Trailer400()},
         "característica"},
        {"Original: characteristic that is not a digit",
         cobBancoOriginal,
         nullptr,
         {cabecalho400("212", {}),
          Linha(
              400,
              {{1, QStringLiteral("102")}, {63, QStringLiteral("0000000123")}, {108, QStringLiteral("106")}}),
          Linha(
              400,
              {{1, QStringLiteral("102")}, {63, QStringLiteral("0000000124")}, {108, QStringLiteral("?06")}}),
          Trailer400()},
         "característica"},
        {"Industrial do Brasil: characteristic that is not a digit",
         cobBancoIndustrialBrasil,
         nullptr,
         {cabecalho400("604", {}),
          Linha(400, {{1, QStringLiteral("102")},
                      {4, cedenteNaLinha2},
                      {63, QStringLiteral("0000000123")},
                      {108, QStringLiteral("106")}}),
          Linha(400, {{1, QStringLiteral("102")},
                      {4, cedenteNaLinha2},
                      {63, QStringLiteral("0000000124")},
                      {108, QStringLiteral("-06")}}),
          Trailer400()},
         "característica"},
        {"Banco da Amazônia 400: nosso número longer than the wallet takes",
         cobBancoDaAmazonia,
         "314159",
         {cabecalho400("003", {{27, QStringLiteral("01234 0012345")}, {41, QStringLiteral("314159")}}),
          Linha(
              400,
              {{1, QStringLiteral("1")}, {63, QStringLiteral(" 0000000123")}, {107, QStringLiteral("0306")}}),
          Linha(
              400,
              {{1, QStringLiteral("1")}, {63, QStringLiteral("12345678901")}, {107, QStringLiteral("0306")}}),
          Trailer400()},
         "Tamanho Máximo do Nosso Número"},
        {"Banco da Amazônia 240: nosso número longer than the wallet takes",
         cobBancoDaAmazonia,
         nullptr,
         {Linha(240, {{1, QStringLiteral("00300000")}, {18, QStringLiteral("211222333000181")}}),
          Linha(240, {{1, QStringLiteral("00300011")}}),
          Linha(240, {{1, QStringLiteral("0030001300001T 06")},
                      {38, QStringLiteral("123")},
                      {58, QStringLiteral("3")}}),
          Linha(240, {{1, QStringLiteral("0030001300002T 06")},
                      {38, QStringLiteral("12345678901")},
                      {58, QStringLiteral("3")}}),
          Linha(240, {{1, QStringLiteral("00399999")}})},
         "Tamanho Máximo do Nosso Número"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(c.tipo);
        b->Cedente.CodigoTransmissao = QStringLiteral("00123456");
        if (c.convenio)
            b->Cedente.Convenio = QString::fromLatin1(c.convenio);
        // An arbitrary mark, looked for again after the failed read.
        b->NumeroArquivo = 7;
        // A copy, not a reference, taken before both reads. The comparisons at the end therefore
        // also require that the good read left these beneficiary fields as they were.
        const TZEDiCedente antes = b->Cedente;
        // The file without its bad line is read.
        QStringList bom = c.linhas;
        // The bad line is the second from the end: index 2 in the four-line files and index 3 in
        // the five-line one. The list removed from is a copy, so the case keeps its bad line.
        bom.removeAt(bom.size() - 2);
        // Reading the good version first proves that header, good line and trailer are acceptable,
        // so the error below can only come from the added line.
        LerRetornoDasLinhas(*b, bom);
        EXPECT_EQ(b->ListadeBoletos.size(), 1u);
        // The good read may have changed the number, so the mark is set again before the read that
        // must fail.
        b->NumeroArquivo = 7;
        try {
            LerRetornoDasLinhas(*b, c.linhas);
            ADD_FAILURE() << "the bad line was read";
        } catch (const EZEDiBoleto& e) {
            // Lines are counted from 1 with the headers included. CNAB 240 has two header lines
            // before the good title, which puts the bad one at 4; CNAB 400 has one, which puts it
            // at 3.
            const int linha = c.linhas.first().size() == 240 ? 4 : 3;
            EXPECT_TRUE(
                e.Mensagem().startsWith(QStringLiteral("Linha %1 do arquivo de retorno: ").arg(linha)))
                << qPrintable(e.Mensagem());
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.motivo))) << qPrintable(e.Mensagem());
        }
        // The good read left one title in this list, so an empty list means that the failed read
        // drops earlier titles as well as its own; it does not bring the old list back.
        EXPECT_TRUE(b->ListadeBoletos.empty());
        EXPECT_EQ(b->NumeroArquivo, 7);
        EXPECT_EQ(b->Cedente.Nome, antes.Nome);
        EXPECT_EQ(b->Cedente.CodigoCedente, antes.CodigoCedente);
        EXPECT_EQ(b->Cedente.CNPJCPF(), antes.CNPJCPF());
    }
}

// A return built from the bank's own remittance: each detail's nosso número, due date and value are
// copied to the positions of the return, and reading it gives back the titles that were sent.
TEST(BancosProprios, RetornoFeitoDaRemessaDevolveOsTitulos)
{
    // Columns de to ate of the remittance line, both counted from 1 and both included, go to the
    // return line starting at column para. {121, 126, 147} moves six characters to columns 147 to
    // 152.
    struct Copia
    {
        int de, ate, para;
    };
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        TZEDiLayoutRemessa layout;
        QChar detalhe;     // first character (CNAB 400) or segment (CNAB 240) of the remittance's title line
        QString cabecalho; // the return's header lines, "\n" between them
        QString inicio;    // what the return's title line starts with
        std::vector<Copia> copias;
        // Empty by default, because the CNAB 240 cases already have the occurrence 06 at the end
        // of inicio.
        std::vector<std::pair<int, QString>> fixos = {}; // the occurrence (settled) where CNAB 400 has it
    };
    const QString cnpjECodigo = QStringLiteral("11222333000181000123");
    // The widths follow the layouts: CNAB 400 has a due date of 6 characters and a value of 13,
    // CNAB 240 has 8 and 15. A field may move between the two files, as where columns 64 to 73 of
    // the remittance go to column 63 of the return.
    const Caso casos[] = {
        {cobBTGPactual,
         c240,
         QLatin1Char('P'),
         Linha(240, {{1, QStringLiteral("20800000")}, {18, QStringLiteral("211222333000181")}}) +
             QLatin1Char('\n') + Linha(240, {{1, QStringLiteral("20800011")}}),
         QStringLiteral("2080001300001T 06"),
         {{38, 48, 38}, {78, 85, 74}, {86, 100, 82}}},
        {cobBancoABCBrasil,
         c240,
         QLatin1Char('P'),
         Linha(240, {{1, QStringLiteral("24600000")}, {18, QStringLiteral("211222333000181")}}) +
             QLatin1Char('\n') + Linha(240, {{1, QStringLiteral("24600011")}}),
         QStringLiteral("2460001300001T 06"),
         {{47, 56, 47}, {78, 85, 74}, {86, 100, 82}}},
        {cobBancoABCBrasil,
         c400,
         QLatin1Char('1'),
         Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("246")}}),
         QStringLiteral("102") + cnpjECodigo,
         {{63, 72, 63}, {121, 126, 147}, {127, 139, 153}},
         {{108, QStringLiteral("106")}}},
        {cobBancoVotorantim,
         c400,
         QLatin1Char('1'),
         Linha(400, {{1, QStringLiteral("02RETORNO")},
                     {27, QStringLiteral("0000000123")},
                     {77, QStringLiteral("655")}}),
         QStringLiteral("102"),
         {{63, 72, 63}, {88, 93, 147}, {94, 106, 153}},
         {{101, QStringLiteral("06")}}},
        {cobUniprime,
         c400,
         QLatin1Char('1'),
         Linha(400, {{1, QStringLiteral("02RETORNO")},
                     {27, QStringLiteral("00000000000000000123")},
                     {77, QStringLiteral("099")}}),
         QStringLiteral("102"),
         {{22, 37, 22}, {71, 81, 71}, {121, 126, 147}, {127, 139, 153}},
         {{109, QStringLiteral("06")}, {319, QStringLiteral("00")}}},
        {cobBancoC6,
         c400,
         QLatin1Char('1'),
         Linha(400, {{1, QStringLiteral("02RETORNO")},
                     {39, QStringLiteral("000000000123")},
                     {77, QStringLiteral("336")}}),
         QStringLiteral("102"),
         {{64, 73, 63}, {107, 108, 107}, {121, 126, 147}, {127, 139, 153}},
         {{109, QStringLiteral("06")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << (c.layout == c240 ? " 240" : " 400"));
        auto b = BoletoDoBancoProprio(BancoProprioDoTipo(c.tipo), c.layout, 3);
        // Different due dates, 1 to 3 April 2025, make the order visible: titles read back in
        // another order would not match.
        for (int i = 0; i < 3; ++i)
            b->ListadeBoletos[i]->SetVencimento(QDate(2025, 4, 1 + i));
        const QStringList remessa = LinhasCrLf(Remessa(*b));
        QStringList retorno = c.cabecalho.split(QLatin1Char('\n'));
        // The width comes from the header line, 240 or 400, so the title lines below are built to
        // the same size.
        const int largura = retorno.first().size();
        for (const QString& linha : remessa) {
            // In CNAB 240 a title line has "3" in column 8 and the wanted segment letter in column
            // 14; the size is tested first because at() must not go past the end. In CNAB 400 the
            // first character is enough.
            const bool titulo = c.layout == c240 ? linha.size() > 13 && linha.at(7) == QLatin1Char('3') &&
                                                       linha.at(13) == c.detalhe
                                                 : linha.startsWith(c.detalhe);
            if (!titulo)
                continue;
            QString r = Linha(largura, {{1, c.inicio}});
            // The replaced length equals the copied length, so each copy leaves the columns after
            // it where they were.
            for (const Copia& k : c.copias)
                r.replace(k.para - 1, k.ate - k.de + 1, linha.mid(k.de - 1, k.ate - k.de + 1));
            for (const auto& [pos, texto] : c.fixos)
                r.replace(pos - 1, texto.size(), texto);
            retorno << r;
        }
        // The CNAB 240 return closes with the file trailer alone, its bank number taken from the
        // first three characters of the header; no batch trailer is added.
        retorno << (c.layout == c240 ? Linha(240, {{1, retorno.first().left(3) + QStringLiteral("99999")}})
                                     : Trailer400());
        // A new boleto does the reading, so whatever it holds afterwards came from the return
        // lines and not from the titles that were sent.
        auto lido = NovoBoleto(c.tipo);
        LerRetornoDasLinhas(*lido, retorno);
        // Stops here on a wrong count, since the loop below indexes three titles in both lists.
        ASSERT_EQ(lido->ListadeBoletos.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const TZEDiTitulo& enviado = *b->ListadeBoletos[i];
            const TZEDiTitulo& voltou = *lido->ListadeBoletos[i];
            // Compared as numbers made of the digits alone, because the two sides may differ in
            // punctuation or leading zeros: 0000000123 and 123 are equal here.
            EXPECT_EQ(SomenteDigitos(voltou.NossoNumero()).toLongLong(),
                      SomenteDigitos(enviado.NossoNumero()).toLongLong())
                << i;
            EXPECT_EQ(voltou.Vencimento(), enviado.Vencimento()) << i;
            EXPECT_EQ(voltou.ValorDocumento(), enviado.ValorDocumento()) << i;
            // Every case writes 06 as the occurrence, through inicio or fixos, and it must be read
            // as settled.
            EXPECT_EQ(voltou.OcorrenciaOriginal.Tipo, toRetornoLiquidado) << i;
        }
    }
}

} // namespace
