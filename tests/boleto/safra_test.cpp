/*
 * Builds titles for bank 422 and for its arrangement through correspondent 237, then compares
 * slips, remittances and returns with literal texts. A test takes a component from NovoBoleto,
 * adds titles with NovoTitulo, sets the fields that matter and calls the bank methods, Remessa or
 * LerRetornoDasLinhas. Generated files come back as lines, which ConferirCampos checks by line
 * index, counted from 0, and by first and last position, counted from 1; return lines are composed
 * by Linha from pairs of position and text. Refusals arrive as BoletoError, and several tests also
 * require that nothing was written or read.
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

TEST(Safra, DigitoImpressosECampoLivre)
{
    auto b = NovoBoleto(cobBancoSafra);
    b->Cedente.SetAgencia(QStringLiteral("00310"));
    b->Cedente.SetConta(QStringLiteral("4071225"));
    b->Cedente.ContaDigito = QStringLiteral("3");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("123"));
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // The expected digits agree with modulus 11 and weights 2, 3, 4 from the right. For 123 the
    // sum is 6 + 6 + 4 = 16, remainder 5, digit 11 - 5 = 6. The other two reach the special
    // remainders: 14 sums to 11, remainder 0, digit 1; 6 sums to 12, remainder 1, digit 0.
    for (const auto& [nosso, digito] : {std::pair{"123", "6"}, std::pair{"14", "1"}, std::pair{"6", "0"}}) {
        t.SetNossoNumero(QString::fromLatin1(nosso));
        EXPECT_EQ(k.CalcularDigitoVerificador(t), QString::fromLatin1(digito)) << nosso;
    }
    // The loop leaves the title with number 6; the printed number and the bar code read the
    // title's current value, so 123 goes back first.
    t.SetNossoNumero(QStringLiteral("123"));
    EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QStringLiteral("000000123"));
    EXPECT_EQ(b->Banco.MontarCampoCodigoCedente(t), QStringLiteral("00310 / 040712253"));
    // Index 19 skips the first 19 of the 44 digits and leaves the 25 of the free field: 7, agency
    // 00310, account 04071225, account digit 3, number 000000123 and a final 2.
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(19), QStringLiteral("7003100407122530000001232"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 115),
              QStringLiteral("115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 100),
              QStringLiteral("100 - Outros Motivos"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 0),
              QStringLiteral("000 - Outros Motivos"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 7), QString());
    // Code to kind to text does not lead back to the code read: 99 becomes the kind for other
    // occurrences, and that kind is described with the text of code 02.
    EXPECT_EQ(k.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
              QStringLiteral("02-ENTRADA CONFIRMADA"));
}

TEST(Safra, Remessa400ComContagemDoArquivo)
{
    auto b = NovoBoleto(cobBancoSafra);
    b->Cedente.SetAgencia(QStringLiteral("3104"));
    // Amounts in cents, of different sizes, so a title left out of the total would show: 10000 +
    // 5050 + 10 = 15060.
    const qint64 valores[] = {10000, 5050, 10};
    for (qint64 v : valores) {
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), v, QStringLiteral("1"),
                                    QStringLiteral("D") + QString::number(v));
        // X has no code in this layout and is expected as typed, aligned to the right. The first
        // title switches to DM below, which becomes 01.
        t.EspecieDoc = QStringLiteral("X");
    }
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    t.EspecieDoc = QStringLiteral("DM");
    // The first title's command and instructions meet in 102-110, "000 05106": Instrucao3 as 05 in
    // 106-107, the wallet 1 in 108 and the change of due date as command 06 in 109-110.
    t.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento;
    t.Instrucao2 = QStringLiteral("07");
    t.Instrucao3 = QStringLiteral("5");
    t.DataLimitePagto = t.Vencimento().addDays(30);
    TZEDiTitulo& multa = *b->ListadeBoletos[1];
    multa.PercentualMulta = *Decimal::deTexto(QStringLiteral("2,5"));
    multa.Instrucao1 = QStringLiteral("16");
    // Date, rate and rebate share 206-218 of the second detail: 100124 for the date, 0250 for 2,5%
    // with two decimals, and 000 for a rebate not given.
    multa.DataMulta = QDate(2024, 1, 10);
    const QStringList l = LinhasCrLf(Remessa(*b, 7));
    ASSERT_EQ(l.size(), 5);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 400);
    ConferirCampos(
        l, {{0, 1, 46, QStringLiteral("01REMESSA01COBRANCA       03104000123456")},
            {0, 77, 100, QStringLiteral("422BANCO SAFRA    070325")},
            {0, 392, 400, QStringLiteral("007000001")},
            {1, 1, 31, QStringLiteral("10211222333000181031040001234") + QStringLiteral("56")},
            {1, 63, 71, QStringLiteral("000000001")},
            {1, 102, 110, QStringLiteral("000 05106")},
            {1, 140, 160, QStringLiteral("42200000") + QStringLiteral("01N010325") + QStringLiteral("0010")},
            {1, 382, 400, QStringLiteral("030   0422007000002")},
            {2, 148, 149, QStringLiteral(" X")},
            {2, 206, 218, QStringLiteral("1001240250000")},
            // Three titles of 100,00, 50,50 and 0,10, counted in the file's own trailer.
            {4, 369, 400, QStringLiteral("00000003000000000015060007000005")}});
    // The next file counts only its own titles.
    b->ListadeBoletos.pop_back();
    // The same component writes again with one title fewer; a counter carried over from the first
    // file would give 5 instead of 2. Index 368 is position 369.
    EXPECT_EQ(LinhasCrLf(Remessa(*b, 8)).last().mid(368, 8), QStringLiteral("00000002"));
}

TEST(Safra, Remessa400TrailerSoDosTitulosEscritos)
{
    // Safra and its bank 237 correspondent share the trailer.
    for (TZEDiTipoCobranca tipo : {cobBancoSafra, cobSafraBradesco}) {
        SCOPED_TRACE(int(tipo));
        auto b = NovoBoleto(tipo);
        for (qint64 v : {10000, 5050, 10})
            NovoTitulo(*b, QDate(2025, 3, 31), v, QStringLiteral("1"), QStringLiteral("D") + QString::number(v));
        // The third title refused while its record is written: Safra has no code for a wallet of two
        // positions, the correspondent none for a pledged title.
        const QString carteira = b->ListadeBoletos[2]->Carteira();
        const QString trailer = TrailerChamadaAChamada400(*b, [&carteira](TZEDiTitulo& t, bool estragar) {
            // Both fields are spoiled at once because one function serves both banks, each
            // refusing on a different one. With estragar false the wallet copied beforehand and
            // tcSimples go back, so the title can be written.
            t.SetCarteira(estragar ? QStringLiteral("AB") : carteira);
            t.CaracTitulo = estragar ? tcCaucionada : tcSimples;
        });
        // Two titles written, 100,00 and 50,50; the trailer is the fourth line.
        EXPECT_EQ(trailer.mid(368, 23), QStringLiteral("00000002") + QStringLiteral("000000000015050"));
        // Header, two details and trailer make four records: the refused title uses up no sequence
        // number.
        EXPECT_EQ(trailer.right(6), QStringLiteral("000004"));
    }
}

// The fine's rate has four digits within the rebate field (206-218): 99,99% is the most it holds;
// a rate of 100% (or an amount typed as the rate) would lose its last digit and go to the bank as
// a tenth of itself, so the title is refused, naming it and the field, and no file is written.
TEST(Safra, Remessa400MultaQueNaoCabeNoCampoRecusada)
{
    struct Caso
    {
        const char* multa;
        const char* campo; // 206-218 when written, nullptr when refused
    };
    // The rate is written with two decimals: 99,99 becomes 9999 and fits between the date 100124
    // and the rebate 000. A rate of 100,00 would be 10000, five digits for four positions.
    const Caso casos[] = {{"99,99", "1001249999000"}, {"100,00", nullptr}, {"150,00", nullptr}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.multa);
        auto b = NovoBoleto(cobBancoSafra);
        TZEDiTitulo& t =
            NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("1"), QStringLiteral("DOC-9"));
        t.PercentualMulta = *Decimal::deTexto(QString::fromLatin1(c.multa));
        t.Instrucao1 = QStringLiteral("16");
        t.DataMulta = QDate(2024, 1, 10);
        // A new directory for each case, so no file of an earlier rate is found below. Its
        // destructor removes it, so it has to stay in scope until that check.
        QTemporaryDir dir;
        b->DirArqRemessa = dir.path();
        if (c.campo) {
            ConferirCampos(LinhasCrLf(Remessa(*b)), {{1, 206, 218, QString::fromLatin1(c.campo)}});
            continue;
        }
        try {
            b->GerarRemessa(1);
            ADD_FAILURE() << "escrito";
        } catch (const BoletoError& e) {
            for (const char* parte : {"Banco 422", "DOC-9", "Abatimento ou multa", "multa"})
                EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(parte))) << qPrintable(e.Mensagem());
        }
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST(Safra, Remessa400RecusaCarteiraQueNaoCabeEmUmaPosicao)
{
    auto b = NovoBoleto(cobBancoSafra);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("DOC-8"));
    t.SetCarteira(QStringLiteral("AB"));
    QTemporaryDir dir;
    b->DirArqRemessa = dir.path();
    try {
        b->GerarRemessa(1);
        FAIL();
    } catch (const BoletoError& e) {
        for (const char* parte : {"Banco 422", "DOC-8", "Carteira"})
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(parte))) << qPrintable(e.Mensagem());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(Safra, Remessa240ComoOLayoutDiz)
{
    auto b = NovoBoleto(cobBancoSafra, c240);
    b->Cedente.SetAgencia(QStringLiteral("3104"));
    b->Cedente.CaracTitulo = tcCaucionada;
    for (int i = 0; i < 3; ++i)
        NovoTitulo(*b, QDate(2025, 3, 31), 1000 * (i + 1), QString::number(i + 1));
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    // Monday 31 March plus five working days is 7 April, so the date and the number of days agree.
    // With diUteis segment P has 205 in 221-223, code 2 and 05 days; the second title, without
    // protest, gets 300.
    t.SetDataProtesto(QDate(2025, 4, 7));
    t.DiasDeProtesto = 5;
    t.TipoDiasProtesto = diUteis;
    t.Instrucao1 = QStringLiteral("07");
    t.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("0,33"));
    // Each message has 50 characters and its place in the record has 40, so the last ten are cut.
    t.Mensagem = {QString(50, QLatin1Char('a')), QString(50, QLatin1Char('b'))};
    b->ListadeBoletos[2]->OcorrenciaOriginal.Tipo = toRemessaBaixar;
    const QStringList l = LinhasCrLf(Remessa(*b, 3));
    // Two file records, two batch records, three segments for each of the first two titles and one
    // for the write-off: 2 + 2 + 6 + 1 = 11.
    ASSERT_EQ(l.size(), 11);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);
    ConferirCampos(l, {{0, 33, 72, QString(20, QLatin1Char(' ')) + QStringLiteral("03104 0000000123456 ")},
                       {0, 103, 132, QStringLiteral("BANCO SAFRA S/A")},
                       {0, 164, 171, QStringLiteral("08701600")},
                       {1, 14, 16, QStringLiteral("045")},
                       {2, 18, 62,
                        QStringLiteral("031044000000012345") + QStringLiteral("6 000000001") +
                            QString(11, QLatin1Char(' ')) + QStringLiteral("1") + QStringLiteral("2132")},
                       {2, 118, 141, QStringLiteral("100000000000000000000033")},
                       {2, 221, 223, QStringLiteral("205")},
                       {3, 14, 14, QStringLiteral("Q")},
                       {3, 210, 232, QStringLiteral("422000000001")},
                       {4, 100, 179, QString(40, QLatin1Char('a')) + QString(40, QLatin1Char('b'))},
                       {5, 221, 223, QStringLiteral("300")},
                       // The write-off takes only its segment P.
                       {8, 9, 17, QStringLiteral("00007P 02")},
                       {9, 18, 115,
                        QStringLiteral("000009") + QString(46, QLatin1Char('0')) + QStringLiteral("000003") +
                            QStringLiteral("00000000000006000") + QString(23, QLatin1Char('0'))},
                       {10, 24, 29, QStringLiteral("000011")}});
    // Writing the file changes the title: the 07 given above is replaced by the code for working
    // days.
    EXPECT_EQ(t.Instrucao1, QStringLiteral("2")) << "the title keeps the protest instruction";
}

TEST(Safra, Remessa240RecusaEspecieECodigosSemValor)
{
    struct Caso
    {
        const char* especie;
        int tipoDesconto;
        TZEDiPessoa pessoa;
        const char* trecho;
    };
    // Each row breaks one thing and keeps the others acceptable, so the fragment identifies the
    // check that refused: kind ME has no code, discount 3 is unknown while kind 17 passes as a
    // code, and pNenhum has no code as a payer.
    const Caso casos[] = {{"ME", 0, pFisica, "Espécie de documento informada incorretamente!"},
                          {"17", 3, pFisica, "tipo de desconto 3"},
                          {"DM", 0, pNenhum, "tipo de pessoa do sacado"}};
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobBancoSafra, c240);
        TZEDiTitulo& t =
            NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("DOC-9"));
        t.EspecieDoc = QString::fromLatin1(c.especie);
        t.TipoDesconto = c.tipoDesconto;
        t.Sacado.Pessoa = c.pessoa;
        try {
            Remessa(*b);
            ADD_FAILURE() << c.trecho;
        } catch (const BoletoError& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.trecho))) << qPrintable(e.Mensagem());
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("DOC-9"))) << qPrintable(e.Mensagem());
        }
    }
}

TEST(Safra, RetornosDe400E240)
{
    auto b = NovoBoleto(cobBancoSafra);
    b->Cedente.CodigoCedente = QStringLiteral("1234");
    // In a detail, 105-107 is the motive, 108 the wallet and 109-110 the occurrence:
    // "0281030703250000" begins with motive 028, wallet 1 and occurrence 03. The company code at
    // 27 is the 1234 above, padded to 14 digits.
    const QStringList r400 = {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                                          {27, QStringLiteral("00000000001234")},
                                          {77, QStringLiteral("422")},
                                          {95, QStringLiteral("070325")},
                                          {392, QStringLiteral("007")}}),
                              Linha(400, {{1, QStringLiteral("10211222333000181")},
                                          {18, QStringLiteral("00123000123456")},
                                          {63, QStringLiteral("000000123")},
                                          {105, QStringLiteral("0281030703250000")}}),
                              Linha(400, {{1, QStringLiteral("10211222333000181")},
                                          {105, QStringLiteral("0281060703250000")},
                                          {147, QStringLiteral("000000")}}),
                              Linha(400, {{1, QStringLiteral("9")}})};
    LerRetornoDasLinhas(*b, r400);
    EXPECT_EQ(b->NumeroArquivo, 7);
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(b->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO")});
    // The second title carries the same motive 028 with occurrence 06, which is no refusal, so the
    // motive is not kept. Its due date of six zeros reads as an invalid date, not as an error.
    EXPECT_TRUE(b->ListadeBoletos[1]->MotivoRejeicaoComando.isEmpty());
    EXPECT_FALSE(b->ListadeBoletos[1]->Vencimento().isValid());

    // Segment T has motives from 214 in codes of two digits; 28 followed by blanks gives one
    // motive, looked up as 028. Segment U has the amount paid at 78 and the amount received at 93,
    // in cents: 1000 and 1100.
    const QStringList r240 = {Linha(240, {{1, QStringLiteral("42200000")},
                                          {18, QStringLiteral("211222333000181")},
                                          {144, QStringLiteral("07032025")},
                                          {158, QStringLiteral("000042")}}),
                              Linha(240, {{1, QStringLiteral("42200011")}}),
                              Linha(240, {{1, QStringLiteral("4220001300001T 03")},
                                          {38, QStringLiteral("000000123")},
                                          {214, QStringLiteral("28  ")}}),
                              Linha(240, {{1, QStringLiteral("4220001300002U 03")},
                                          {78, QStringLiteral("000000000001000000000000001100")}}),
                              Linha(240, {{1, QStringLiteral("42200015")}}),
                              Linha(240, {{1, QStringLiteral("42299999")}})};
    // The same component reads again: the two titles of the first file are gone and the T and U
    // pair makes one title.
    LerRetornoDasLinhas(*b, r240);
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringList{QStringLiteral("28")});
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO")});
    EXPECT_EQ(t.ValorPago, Decimal::deCentavos(1000));
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(1100));
    EXPECT_FALSE(t.DataCredito.isValid());
}

// A CNAB 400 return of another bank or of another company code is refused with its message: no
// title is taken from it and the file data stay as they were.
TEST(Safra, Retorno400Recusado)
{
    struct Caso
    {
        const char* banco;
        const char* codigoEmpresa;
        const char* mensagem;
    };
    const Caso casos[] = {{"341", "00000000001234", "Arquivo de retorno de banco diferente do Cedente"},
                          {"422", "00000000009999", "Código da Empresa do arquivo inválido"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto b = NovoBoleto(cobBancoSafra);
        b->NomeArqRetorno = QStringLiteral("RET.TXT");
        b->Cedente.CodigoCedente = QStringLiteral("1234");
        // A number different from the file's 007 shows whether the header was taken before the
        // refusal.
        b->NumeroArquivo = 5;
        const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                                                {27, QString::fromLatin1(c.codigoEmpresa)},
                                                {77, QString::fromLatin1(c.banco)},
                                                {392, QStringLiteral("007")}}),
                                    Linha(400, {{1, QStringLiteral("10211222333000181")},
                                                {18, QStringLiteral("00123000123456")},
                                                {63, QStringLiteral("000000123")}}),
                                    Linha(400, {{1, QStringLiteral("9")}})};
        try {
            LerRetornoDasLinhas(*b, linhas);
            ADD_FAILURE() << "lido";
        } catch (const BoletoError& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_TRUE(b->ListadeBoletos.empty());
        EXPECT_EQ(b->NumeroArquivo, 5);
        EXPECT_EQ(b->Banco.Numero(), 422);
    }
}

// The correspondent's rebate has three positions: an amount of more cents is refused rather than
// written as its first three digits, another amount.
TEST(SafraBradesco, AbatimentoQueNaoCabeERecusado)
{
    // 12,50 is 1250 cents and 1250,00 is 125000; both begin with 125, so a cut field would
    // announce a rebate of 1,25.
    for (const char* valor : {"12,50", "1250,00"}) {
        SCOPED_TRACE(valor);
        auto b = NovoBoleto(cobSafraBradesco);
        b->Cedente.CodigoCedente = QStringLiteral("1234");
        TZEDiTitulo& t =
            NovoTitulo(*b, QDate(2025, 3, 31), 200000, QStringLiteral("152"), QStringLiteral("DOC-3"));
        t.SetCarteira(QStringLiteral("02"));
        t.ValorAbatimento = *Decimal::deTexto(QString::fromLatin1(valor));
        try {
            Remessa(*b);
            ADD_FAILURE() << "escrito";
        } catch (const BoletoError& e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("DOC-3"))) << qPrintable(e.Mensagem());
        }
    }
}

TEST(SafraBradesco, SlipDoBanco237ERemessaDoArranjoSafra)
{
    auto b = NovoBoleto(cobSafraBradesco);
    b->Cedente.CodigoCedente = QStringLiteral("1234");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("152"), QStringLiteral("DOC1"));
    t.SetCarteira(QStringLiteral("02"));
    // The year of the document date is part of the number, so the date is set before the number
    // and the bar code are asked for.
    t.DataDocumento = QDate(2024, 6, 1);
    // The digit runs over wallet 02, year 24 and number 000000152 with weights 2 to 7 from the
    // right, repeating: the sum is 69, its remainder by 11 is 3, and 11 - 3 = 8.
    EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QStringLiteral("02/24 000000152-8"));
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(19), QStringLiteral("0123022400000015200123450"));
    t.EspecieDoc = QStringLiteral("dm");
    t.Instrucao2 = QStringLiteral("10");
    // No DiasDeProtesto is given: the 15 in 106-107 is the distance from the due date to the
    // protest date.
    t.SetDataProtesto(t.Vencimento().addDays(15));
    t.PercentualMulta = Decimal(2);
    t.DataMulta = QDate(2024, 1, 10);
    t.ValorAbatimento = *Decimal::deTexto(QStringLiteral("1,25"));
    t.Sacado.CEP = QStringLiteral("1310");
    const QStringList l = LinhasCrLf(Remessa(*b, 7));
    ASSERT_EQ(l.size(), 3);
    // The header speaks for 422 while the detail names 237 in 140-142. The company code 1234 fills
    // the places where plain Safra writes agency and account. In 206-218 come date 100124, rate
    // 0200 and rebate 125; the postal code 1310 is filled with zeros on the right.
    ConferirCampos(
        l, {{0, 27, 46, QStringLiteral("00000000001234")},
            {0, 77, 100, QStringLiteral("422BANCO SAFRA    070325")},
            {1, 18, 31, QStringLiteral("00000000001234")},
            {1, 102, 120, QStringLiteral("000 15101SEUDOC1")},
            {1, 140, 160, QStringLiteral("23701234") + QStringLiteral("01N010624") + QStringLiteral("0010")},
            {1, 193, 218, QString(13, QLatin1Char('0')) + QStringLiteral("1001240200125")},
            {1, 327, 334, QStringLiteral("13100000")},
            {1, 382, 400, QString(7, QLatin1Char(' ')) + QStringLiteral("422007000002")},
            {2, 369, 400, QStringLiteral("00000001000000000010000007000003")}});
    // A characteristic the layout has no code for is refused.
    t.CaracTitulo = tcCaucionada;
    EXPECT_THROW(Remessa(*b), BoletoError);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    EXPECT_EQ(k.CodOcorrenciaToTipo(43), toRetornoDespesasProtesto);
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoDespesasProtesto),
              QStringLiteral("43-Despesa de Cartorio"));
    // Reading and writing are not symmetric: the kind read from 17 is written as 02, and the
    // command 31 checked below is read back as a plain registration.
    EXPECT_EQ(k.TipoOcorrenciaToCod(k.CodOcorrenciaToTipo(17)), QStringLiteral("02"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 115),
              QStringLiteral("115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 100),
              QStringLiteral("100 - Outros Motivos"));
    EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(toRemessaAlterarValorTitulo), QStringLiteral("31"));
    EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(31), toRemessaRegistrar);
}

TEST(SafraBradesco, RetornoDoBanco422)
{
    auto b = NovoBoleto(cobSafraBradesco);
    b->Cedente.CodigoCedente = QStringLiteral("1234");
    const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                                            {27, QStringLiteral("0123 0012345600")},
                                            {77, QStringLiteral("422")},
                                            {392, QStringLiteral("009")}}),
                                Linha(400, {{1, QStringLiteral("10211222333000181")},
                                            {63, QStringLiteral("000000152")},
                                            {105, QStringLiteral("028206")}}),
                                Linha(400, {{1, QStringLiteral("9")}})};
    // The company code of the header is the agency and account here: it does not match the code.
    EXPECT_THROW(LerRetornoDasLinhas(*b, linhas), BoletoError);
    // With LeCedenteRetorno set, the company code is no longer a reason to refuse: the same
    // component and lines now give one title.
    b->LeCedenteRetorno = true;
    LerRetornoDasLinhas(*b, linhas);
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    // The motive 028 is kept although the occurrence at 109-110 is 06; plain Safra drops it in
    // that case.
    EXPECT_EQ(b->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("028-Nosso Numero Nao Numerico ou Zerado")});
    EXPECT_EQ(b->NumeroArquivo, 9);
}

} // namespace
