/*
 * Checks due-date factors, check digits, bar codes, digitable lines and Pix codes against fixed
 * expected values, and the fields a title takes from a web-service return. Most tests walk a local
 * table of cases: each row configures a new boleto, adds a title and compares what the bank object
 * builds from both. One table of banks is shared by three tests, which check the pieces of the
 * code, recompute its digits in a Python script, and draw it and read the picture back. Setup
 * order matters, because the agreement and the wallet can decide how wide a title's number is.
 * Refusals are tested as well, usually with the text of the exception.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/br_code.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/regra_digito.h"
#include "boleto/engine/texto_cnab.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zint.h>

namespace {

using namespace boleto;

// The factor is the number of days since 1997-10-07, so 2000-07-03 is day 1000 and 2025-02-21 is
// day 9999. The next day would need five digits and goes back to 1000, which makes each cycle 9000
// days long. Dates before day 1000 keep their own count, such as 0999 for 2000-07-02.
TEST(FatorVencimento, ContaOsDiasEmCiclosDeNoveMil)
{
    const auto b = NovoBoleto(cobNenhum);
    struct Caso
    {
        QDate data;
        const char* fator;
    };
    // The two 1975 dates pin the behaviour far before the base date: 1975-11-13 lies 7999 days
    // before it and gives 0000, while one day earlier, a full 9000 days before day 1000, gives
    // 1000. An invalid QDate also gives 0000.
    const Caso casos[] = {{QDate(2000, 7, 3), "1000"},   {QDate(2025, 2, 21), "9999"},
                          {QDate(2025, 2, 22), "1000"},  {QDate(2000, 7, 2), "0999"},
                          {QDate(1975, 11, 13), "0000"}, {QDate(1997, 10, 7), "0000"},
                          {QDate(1975, 11, 12), "1000"}, {QDate(), "0000"}};
    for (const Caso& c : casos)
        EXPECT_EQ(b->Banco.BancoClass().CalcularFatorVencimento(c.data), QString::fromLatin1(c.fator))
            << qPrintable(c.data.toString());
}

// Weights are applied from the rightmost digit, and the remainder of the sum, or the modulus minus
// it, becomes the digit unless the substitution table replaces it. A rule that leaves its fields
// out uses modulus 11 and weights 2 to 9, and subtracts the remainder from the modulus.
TEST(RegraDigito, CalculaOsDigitosDosBancos)
{
    // Weights alternate 2, 1 from the right, and a two-digit product counts as the sum of its
    // digits. For 01231210000000007 the 7 gives 14 -> 5 and the whole sum is 19, so the digit is
    // 10 - 9 = 1.
    const RegraDigito sofisa{.modulo = 10,
                             .pesoInicial = 2,
                             .pesoFinal = 1,
                             .somarAlgarismos = true,
                             .substituicoes = {{0, "0"}},
                             .naoDigitoSoOcupaPeso = true};
    // Weights fall from 9 to 2 and the remainder itself is the digit. For 0000000011 the sum is 9
    // + 8 = 17, remainder 6. For 0000000045 it is 5 × 9 + 4 × 8 = 77, remainder 0, which the table
    // turns into 1.
    const RegraDigito vortx{.pesoInicial = 9,
                            .pesoFinal = 2,
                            .resultado = RegraDigito::Resto,
                            .substituicoes = {{0, "1"}, {10, "1"}}};
    // Substitutions are keyed by the remainder, not by the finished digit. With weights 2 to 7,
    // 0900000000002 sums to 2 × 2 + 9 × 7 = 67, remainder 1, where 11 - 1 would take two
    // characters and P stands instead. 0900000000001 sums to 65, remainder 10, and gives a plain
    // 1.
    const RegraDigito bradesco{.pesoFinal = 7, .substituicoes = {{0, "0"}, {1, "P"}}};
    const RegraDigito semSubstituicao{};
    const RegraDigito restoSemSubstituicao{
        .resultado = RegraDigito::Resto, .substituicoes = {}, .naoDigitoSoOcupaPeso = false};
    struct Caso
    {
        const RegraDigito* regra;
        const char* digitos;
        const char* digito;
    };
    const Caso casos[] = {
        {&regras::Modulo10(), "3141592900000000027", "4"}, // bank 322's nosso número
        {&regras::Modulo11RestoX(), "0000010", "8"},       // bank 089: remainder itself
        {&regras::Modulo11RestoX(), "0000006", "X"},       // 6 × 9 = 54, remainder 10
        {&sofisa, "01231210000000007", "1"},
        {&vortx, "0000000005", "1"},
        {&vortx, "0000000011", "6"},
        {&vortx, "0000000045", "1"}, // remainder 0
        {&bradesco, "0900000000002", "P"},
        {&bradesco, "0900000000001", "1"},
        {&bradesco, "0900000000010", "0"},
        {&regras::DigitoCodigoBarras(), "0019373700000001000500940144816060680935031", "3"},
        // With no substitution a digit may take two characters.
        {&semSubstituicao, "6", "10"}, // 6 × 2 = 12, remainder 1
        {&semSubstituicao, "0", "11"},
        {&semSubstituicao, "5", "1"},
        {&restoSemSubstituicao, "5", "10"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CalcularDigito(*c.regra, QString::fromLatin1(c.digitos)).texto,
                  QString::fromLatin1(c.digito))
            << c.digitos;
    // Weights given in place of the rule's own work as the rule that has them.
    const RegraDigito bradescoAte9{.substituicoes = {{0, "0"}, {1, "P"}}};
    // The weight in pesoAtual goes to the rightmost digit, and the run continues from there: 5, 6,
    // 7, then 2 again.
    const RegraDigito bradescoAtual5{.pesoFinal = 7, .pesoAtual = 5, .substituicoes = {{0, "0"}, {1, "P"}}};
    // The inputs cover each outcome of the rule (P, a plain digit and a substituted 0), a longer
    // number that runs through the weights more than once, and a single digit.
    for (const char* digitos : {"0900000000002", "0900000000001", "0900000000010", "1234567890123", "9"}) {
        const QString d = QString::fromLatin1(digitos);
        // The trailing arguments are the initial, final and current weight. They replace only the
        // weights: modulus and substitutions still come from the rule passed in. A current weight
        // of 0 means that the run starts at the initial weight.
        EXPECT_EQ(CalcularDigito(bradesco, d, 2, 9, 0).texto, CalcularDigito(bradescoAte9, d).texto)
            << digitos;
        EXPECT_EQ(CalcularDigito(bradesco, d, 2, 7, 5).texto, CalcularDigito(bradescoAtual5, d).texto)
            << digitos;
        EXPECT_EQ(CalcularDigito(bradesco, d, 2, 7, 0).soma, CalcularDigito(bradesco, d).soma) << digitos;
    }
}

// The weighted sum in each direction of the weights, with and without the sum of a product's
// digits, from a weight in the middle of the run, and with characters that are no digits (each
// counting as its code minus 48, below zero too).
TEST(CodigoBarras, SomaPonderadaEmCadaSentido)
{
    const RegraDigito sobeSomando{
        .modulo = 10, .pesoInicial = 1, .pesoFinal = 2, .somarAlgarismos = true, .substituicoes = {}};
    // Starting at 4 in a run that falls from 9 to 2, seven digits take the weights 4, 3, 2, 9, 8,
    // 7, 6. After the final weight the run restarts at pesoInicial, not at pesoAtual.
    const RegraDigito desceDoMeio{.pesoInicial = 9, .pesoFinal = 2, .pesoAtual = 4, .substituicoes = {}};
    struct CasoSoma
    {
        const RegraDigito* regra;
        const char* digitos;
        int soma;
    };
    // The character A has code 65 and counts as 17, and the slash has code 47 and counts as -1.
    // The inputs of nine and eleven characters are longer than the eight weights of their rules,
    // so they also check the wrap: the ninth digit from the right gets the first weight again.
    const CasoSoma casos[] = {
        {&sobeSomando, "5678", 20}, // 8, 14 -> 5, 6, 10 -> 1
        {&sobeSomando, "", 0},
        {&desceDoMeio, "1111111", 39},         // 4 3 2 9 8 7 6
        {&regras::Modulo11Padrao(), "A1", 53}, // 1 x 2, 17 x 3
        {&regras::Modulo11Padrao(), "999999999", 9 * (2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 2)},
        {&regras::Modulo10(), "A", 7},  // 17 x 2 = 34 -> 7
        {&regras::Modulo10(), "/5", 0}, // 5 x 2 -> 1, -1 x 1
        {&regras::Modulo11RestoX(), "12345678901",
         1 * 9 + 0 * 8 + 9 * 7 + 8 * 6 + 7 * 5 + 6 * 4 + 5 * 3 + 4 * 2 + 3 * 9 + 2 * 8 + 1 * 7},
    };
    for (const CasoSoma& c : casos) {
        const DigitoCalculado d = CalcularDigito(*c.regra, QString::fromLatin1(c.digitos));
        EXPECT_EQ(d.soma, c.soma) << c.digitos;
        // The remainder is checked apart from the digit's text, since a substitution can hide a
        // wrong remainder behind the right character.
        EXPECT_EQ(d.resto, c.soma % c.regra->modulo) << c.digitos;
    }
}

// A row is one title and its expected result. The same bank type may appear in several rows with
// other agreements or wallets, so the type alone does not identify a row.
struct CasoBanco
{
    TZEDiTipoCobranca tipo;
    const char* nossoNumero;
    const char* campoNossoNumero;
    // These are the last 25 digits of the bar code. For bank 001 with the four-digit agreement
    // 1234 and number 55 they are 12340000055 (agreement and seven digits), branch 0123, account
    // 00012345 and wallet 18. A seven-digit agreement gives six zeros, the 17-digit number and the
    // wallet instead.
    const char* campoLivre;
    // The beneficiary's agreement and the title's wallet when the bank's rule depends on them.
    const char* convenio = nullptr;
    // A null agreement keeps the one NovoBoleto set up, and a null wallet takes the fallback
    // chosen in tituloDoCaso.
    const char* carteira = nullptr;
};

// One title per bank: the printed nosso número and the free field the bank's rules give.
const CasoBanco kBancos[] = {
    {cobBancoSulcredi, "27", "3141592900000000027-4", "0100031415929000000000274"},
    {cobBancoCredisan, "10", "01 / 0000010-8", "1012301001234500000010000"},
    {cobBancoSofisa, "7", "01234/121/0000000007-1", "0123121000007700000000071"},
    {cobBancoVortx, "45", "00000000045-1", "1234000000012300000000451"},
    {cobBancoCora, "42", "112223330000000042", "0000011222333000000004201"},
    // Bank 001: the agreement's width decides the composition and the free field.
    {cobBancoDoBrasil, "55", "12340000055-0", "1234000005501230001234518", "1234", "18"},
    {cobBancoDoBrasil, "42", "31415920000000042", "0000003141592000000004217", "3141592", "17"},
    {cobBancoDoBrasil, "12345678901234567", "12345678901234567", "1234561234567890123456721", "123456", "16"},
    {cobBancoDoBrasilWS, "55", "12340000055-0", "1234000005501230001234518", "1234", "18"},
    {cobBancoDoBrasilAPI, "42", "00031415920000000042", "0000003141592000000004217", "3141592", "17"},
    {cobPenseBankAPI, "55", "00012340000055-0", "1234000005501230001234518", "1234", "18"},
    {cobBancoDoBrasilSICOOB, "42", "00024680130000042", "0000000002468013000004201", "0002468013"},
    // Bank 341: the DAC over branch, account, wallet and number, or over wallet and number alone.
    {cobItau, "42", "109/00000042-0", "1090000004200123123456000", nullptr, "109"},
    {cobItau, "8", "104/00000008-3", "1040000000830123123456000", nullptr, "104"},
    {cobBancoSofisaItau, "42", "109/00000042-0", "1090000004200123123456000", nullptr, "109"},
    // Bank 104: modality and fifteen digits; SICOB's prefixed number.
    {cobCaixaEconomica, "123", "14000000000000123-1", "0001236000100040000001237", nullptr, "RG"},
    {cobCaixaSicob, "24681357", "8224681357-6", "8224681357012300000000123", nullptr, "SR"},
    // Bank 033 and Banco Sofisa under it.
    {cobSantander, "123", "000000000123 6", "9000012300000000012360001", nullptr, "101"},
    {cobBancoSofisaSantander, "1", "000000000001 9", "9000012300000000000190001", nullptr, "101"},
    // Bank 237 and the banks of its layout.
    {cobBradesco, "123", "01/00000000123-P", "0123010000000012300123450"},
    {cobBancoAthenaBradesco, "2", "01/00000000002-0", "0123010000000000200123450"},
    {cobBancoQITechSCD, "123", "01/00000000123-P", "0123010000000012300123450"},
    {cobBancoUY3, "123", "01/00000000123-P", "0123010000000012300123450"},
    {cobMoneyPlus, "123", "01/00000000123-P", "0123010000000012300123450"},
    {cobBancoBocomBBM, "123", "01/00000000123-P", "0123010000000012300123450"},
    {cobBancoCresolSCRS, "123", "01/00000000123-P", "0123010000000012300123450"},
    {cobBancoCresol, "123", "00000000123-P", "0123010000000012300123450"},
    {cobBancoSisprime, "123", "01/00000000123-P", "0123010000000012300123450"},
    {cobBancoPine, "123", "0000000123-0", "0123001000007700000001230"},
    {cobBancoPineBradesco, "123", "01/00000000123-P", "0123010000000012300123450"},
    {cobBradescoSICOOB, "123", "253140001234", "0123012531400012300123450"},
    {cobBancoSafra, "123", "000000123", "7001230001234560000001232"},
    {cobSafraBradesco, "123", "01/25 000000123-6", "0123012500000012300123450"},
};

// Creates the row's title inside the boleto and returns a reference to it. Each caller keeps the
// boleto in scope for as long as it uses that reference.
TZEDiTitulo& tituloDoCaso(TZEDiBoleto& b, const CasoBanco& c, const QDate& vencimento, qint64 centavos)
{
    // The agreement has to be in place before the number is set: bank 001 refuses SetNossoNumero
    // without one, because the agreement's width decides the number's width.
    if (c.convenio)
        b.Cedente.Convenio = QString::fromLatin1(c.convenio);
    TZEDiTitulo& t = *b.CriarTituloNaLista();
    t.SetVencimento(vencimento);
    t.SetValorDocumento(Decimal::deCentavos(centavos));
    t.NumeroDocumento = QStringLiteral("1001");
    // The issue year goes into the numbers of some banks of bank 237's layout.
    t.DataDocumento = QDate(2025, 3, 1);
    // The wallet comes before the number for the same reason. Rows without a wallet use 1, except
    // Sofisa, whose expected number and free field contain the three-digit wallet 121.
    t.SetCarteira(QString::fromLatin1(c.carteira ? c.carteira : c.tipo == cobBancoSofisa ? "121" : "1"));
    t.SetNossoNumero(QString::fromLatin1(c.nossoNumero));
    return t;
}

// The expected numbers include their check digits. For bank 341, wallet 109 and number 42, the
// modulus 10 sum over 0123 12345 109 00000042 is 50, so the digit is 0. Wallet 104 leaves out
// branch and account: 104 00000008 sums to 17 and gives 3.
TEST(CodigoBarras, CadaBancoMontaNossoNumeroECampoLivre)
{
    for (const CasoBanco& c : kBancos) {
        auto b = NovoBoleto(c.tipo);
        TZEDiTitulo& t = tituloDoCaso(*b, c, QDate(2025, 3, 31), 250075);
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.campoNossoNumero)) << c.tipo;
        const QString codigo = b->Banco.MontarCodigoBarras(t);
        // The slices below rely on fixed positions, so a code of another length ends the test
        // here. Counting from 0, the bank is at 0 to 2, the currency at 3, the general digit at 4,
        // the factor at 5 to 8, the amount in cents at 9 to 18 and the free field from 19.
        ASSERT_EQ(codigo.size(), 44) << c.tipo;
        EXPECT_EQ(codigo.mid(19), QString::fromLatin1(c.campoLivre)) << c.tipo;
        EXPECT_EQ(codigo.mid(9, 10), QStringLiteral("0000250075"));
        EXPECT_EQ(codigo.left(3), ZerosEsquerda(b->Banco.Numero(), 3));
    }
}

// The general digit and the digitable line of every bank, recomputed by an independent script.
TEST(CodigoBarras, DigitoELinhaConferemComOutroCalculo)
{
    QByteArray entrada;
    QStringList esperado;
    for (const CasoBanco& c : kBancos) {
        // The amounts are the smallest one, an ordinary one and the largest that fits the
        // ten-digit field. The dates below add the last day of one factor cycle, the first day of
        // the next and a later date, so each bank row is checked with nine codes.
        for (qint64 centavos : {1LL, 250075LL, 9999999999LL}) {
            for (const QDate& venc : {QDate(2025, 2, 21), QDate(2025, 2, 22), QDate(2031, 12, 31)}) {
                auto b = NovoBoleto(c.tipo);
                TZEDiTitulo& t = tituloDoCaso(*b, c, venc, centavos);
                const QString codigo = b->Banco.MontarCodigoBarras(t);
                // The second word selects the rule in the script. Vortx has its own word, and the
                // other banks share one.
                entrada += (codigo + (c.tipo == cobBancoVortx ? QStringLiteral(" vortx\n")
                                                              : QStringLiteral(" padrao\n")))
                               .toLatin1();
                esperado << codigo.mid(4, 1) + QLatin1Char(' ') + b->Banco.MontarLinhaDigitavel(codigo, t);
            }
        }
    }
    // All codes go to the script in a single run, and its answers are matched by position. Input
    // lines and expected lines must therefore be added in the same order, one of each per case.
    const QString saida = Executar(QStringLiteral("python3"),
                                   {QStringLiteral(ZEFRA_BOLETO_TEST_DIR "/conferir_digitos.py")}, entrada);
    // Without the trim, a final line break would add an empty last element to the split and the
    // lists would differ in length.
    EXPECT_EQ(saida.trimmed().split(QLatin1Char('\n')), esperado);
}

// The whole codes the banks publish for their layouts, and the digits their examples give.
TEST(CodigoBarras, CodigosPublicadosDosBancos)
{
    // A null codigoBarras means that no whole code is compared for that row. The number is still
    // checked, and for the electronic portfolio the free field as well.
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        const char* agencia;
        const char* codigoCedente;
        const char* convenio;
        TZEDiTipoCarteira tipoCarteira;
        const char* carteira;
        const char* nossoNumero;
        const char* campoNossoNumero;
        const char* codigoBarras;
    };
    // In the first code, 9957 is the factor of 2025-01-10, 42 days before 9999. Its free field
    // splits into 205713 and digit 1, then 000, 1, 000, 4, 000000123 and a final digit 4: the
    // fifteen digits of the number are cut into 3, 3 and 9, with the modality's 1 and 4 placed
    // between them.
    const Caso casos[] = {
        {cobCaixaEconomica, "123", "205713", "", tctSimples, "RG", "123", "14000000000000123-1",
         "10494995700000150002057131000100040000001234"},
        {cobCaixaEconomica, "123", "8", "", tctSimples, "SR", "8", "24000000000000008-0", nullptr},
        {cobCaixaSicob, "03721", "87000005813", "", tctSimples, "SR", "24681357", "8224681357-6",
         "10492995700000150008224681357372187000005813"},
        {cobCaixaSicob, "03721", "87000005813", "870123", tctEletronica, "SR", "24681357913579",
         "824681357913579-1", nullptr},
        // The other wallets: a "9" and nine digits, or ten digits, padded with zeros; a longer
        // number keeps its last digits.
        {cobCaixaSicob, "03721", "87000005813", "", tctSimples, "CR", "24681357", "9024681357-7", nullptr},
        {cobCaixaSicob, "03721", "87000005813", "", tctSimples, "CS", "24681357", "0024681357-1", nullptr},
        {cobCaixaSicob, "03721", "87000005813", "", tctSimples, "DE", "1123456789", "9123456789-2", nullptr},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(c.tipo);
        b->Cedente.SetAgencia(QString::fromLatin1(c.agencia));
        b->Cedente.CodigoCedente = QString::fromLatin1(c.codigoCedente);
        b->Cedente.Convenio = QString::fromLatin1(c.convenio);
        b->Cedente.TipoCarteira = c.tipoCarteira;
        TZEDiTitulo& t = *b->CriarTituloNaLista();
        t.SetVencimento(QDate(2025, 1, 10));
        t.SetValorDocumento(Decimal::deCentavos(15000));
        t.SetCarteira(QString::fromLatin1(c.carteira));
        t.SetNossoNumero(QString::fromLatin1(c.nossoNumero));
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.campoNossoNumero));
        if (c.codigoBarras) {
            EXPECT_EQ(b->Banco.MontarCodigoBarras(t), QString::fromLatin1(c.codigoBarras));
        } else if (c.tipoCarteira == tctEletronica) {
            EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(19), QStringLiteral("0581337218724681357913579"));
        }
    }
    auto sicob = NovoBoleto(cobCaixaSicob);
    sicob->Cedente.SetAgencia(QStringLiteral("03721"));
    sicob->Cedente.CodigoCedente = QStringLiteral("87000005813");
    // The digit covers branch, operation and code together. With weights 2 to 9 from the right,
    // 3721 870 00005813 sums to 209, a multiple of 11, and gives 0. Branch 4321 brings the sum to
    // 189, remainder 2, and gives 9.
    EXPECT_EQ(sicob->Banco.MontarCampoCodigoCedente(*sicob->CriarTituloNaLista()),
              QStringLiteral("3721.870.00005813-0"));
    // A new branch or code gives its own code and digit, in the same boleto and in another one.
    sicob->Cedente.SetAgencia(QStringLiteral("04321"));
    EXPECT_EQ(sicob->Banco.MontarCampoCodigoCedente(*sicob->ListadeBoletos.front()),
              QStringLiteral("4321.870.00005813-9"));
    auto outro = NovoBoleto(cobCaixaSicob);
    outro->Cedente.SetAgencia(QStringLiteral("03721"));
    outro->Cedente.CodigoCedente = QStringLiteral("87000009999");
    EXPECT_EQ(outro->Banco.MontarCampoCodigoCedente(*outro->CriarTituloNaLista()),
              QStringLiteral("3721.870.00009999-6"));
    // Asking the first boleto again after the second was computed shows that neither one's result
    // leaks into the other.
    EXPECT_EQ(sicob->Banco.MontarCampoCodigoCedente(*sicob->ListadeBoletos.front()),
              QStringLiteral("4321.870.00005813-9"));
}

// An agreement or code of a width the bank's rule does not know gives no bar code: it is refused
// naming the bank and the title, never cut or padded to 44 digits.
TEST(CodigoBarras, CodigoForaDos44DigitosERecusado)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        const char* convenio;
        const char* carteira;
        const char* banco;
    };
    const Caso casos[] = {{cobBancoDoBrasil, "12345678", "17", "Banco 001 - Banco do Brasil"},
                          {cobBancoDoBrasilAPI, "123456", "17", "Banco 001 - Banco do Brasil"},
                          {cobBancoDoBrasilSICOOB, "12345678901", "1", "Banco 001 - Banco do Brasil"}};
    for (const Caso& c : casos) {
        auto b = NovoBoleto(c.tipo);
        b->Cedente.Convenio = QString::fromLatin1(c.convenio);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("NF-9"));
        t.SetCarteira(QString::fromLatin1(c.carteira));
        // The number is set again because the wallet has just changed. The call stays outside the
        // try block, so the refusal this test accepts can only come from MontarCodigoBarras.
        t.SetNossoNumero(QStringLiteral("1"));
        try {
            b->Banco.MontarCodigoBarras(t);
            ADD_FAILURE() << c.convenio;
        } catch (const BoletoError& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromLatin1(c.banco))) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Título NF-9"))) << e.Mensagem().toStdString();
        }
    }
    // Without an agreement or a wallet bank 001 cannot size the nosso número.
    auto b = NovoBoleto(cobBancoDoBrasil);
    b->Cedente.Convenio.clear();
    // The title is created bare because NovoTitulo would already set a number, and the exception
    // would then be thrown outside the try block below.
    TZEDiTitulo& t = *b->CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("17"));
    try {
        t.SetNossoNumero(QStringLiteral("1"));
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Banco do Brasil requer que o Convênio do Cedente seja informado."));
    }
}

// The amount field has ten digits, so 9999999999 cents is the largest value that fits. This title
// has 10000000000 cents, eleven digits. The message must name the document and the limit.
TEST(CodigoBarras, ValorAcimaDoQueOCodigoCarregaERecusado)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    TZEDiTitulo& t =
        NovoTitulo(*b, QDate(2025, 3, 31), 10000000000LL, QStringLiteral("27"), QStringLiteral("NF-77"));
    try {
        b->Banco.MontarCodigoBarras(t);
        FAIL() << "an amount of 100.000.000,00 went into a bar code";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("NF-77"))) << qPrintable(e.Mensagem());
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("99.999.999,99"))) << qPrintable(e.Mensagem());
    }
}

// A free field whose number does not fit is refused, never cut.
TEST(CodigoBarras, NumeroMaiorQueOCampoLivreERecusado)
{
    auto b = NovoBoleto(cobBancoVortx);
    // The number 45 is one this bank accepts in the table above, so what overflows the free field
    // here is the eleven-digit beneficiary code.
    b->Cedente.CodigoCedente = QStringLiteral("12345678901");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("45"));
    EXPECT_THROW(b->Banco.MontarCodigoBarras(t), BoletoError);
    // Bank 403's free field is built for a two-digit wallet: one in letters would move its fields.
    auto cora = NovoBoleto(cobBancoCora);
    TZEDiTitulo& tc = NovoTitulo(*cora, QDate(2025, 3, 31), 100, QStringLiteral("42"));
    // SR has the right width of two characters, so a check of the length alone would let it
    // through.
    tc.SetCarteira(QStringLiteral("SR"));
    EXPECT_THROW(cora->Banco.MontarCodigoBarras(tc), BoletoError);
}

// Bank 403's free field carries the first eight digits of the beneficiary's CNPJ or CPF, with the
// nosso número and the wallet; the general digit is 1 where the remainder is 0, 1 or 10 (the
// codes and lines recomputed apart from the program).
TEST(CodigoBarras, BancoCoraRaizDoDocumentoNoCodigo)
{
    struct Caso
    {
        TZEDiPessoaCedente pessoa;
        const char* documento;
        const char* nossoNumero;
        const char* carteira;
        QDate vencimento;
        qint64 centavos;
        const char* campoNossoNumero;
        const char* codigoBarras;
        const char* linha;
    };
    // The amounts pick the remainders. With 100 cents the weighted sum is 419, remainder 1. With
    // 107 it is 440, remainder 0, and with 103 it is 428, remainder 10: all three give 1. With 104
    // it is 431, remainder 2, and the digit is 11 - 2 = 9. The rows also show that a masked and a
    // bare document, a short and a padded number, and wallets 1 and 01 give the same fields.
    const Caso casos[] = {
        {pJuridica, "98.765.432/0001-98", "42", "01", QDate(2025, 3, 31), 100, "987654320000000042",
         "40391103700000001000000098765432000000004201",
         "40390.00007 98765.432004 00000.042010 1 10370000000100"},
        {pJuridica, "98765432000198", "42", "01", QDate(2025, 3, 31), 107, "987654320000000042",
         "40391103700000001070000098765432000000004201",
         "40390.00007 98765.432004 00000.042010 1 10370000000107"},
        {pJuridica, "98.765.432/0001-98", "0000000042", "1", QDate(2025, 3, 31), 103, "987654320000000042",
         "40391103700000001030000098765432000000004201",
         "40390.00007 98765.432004 00000.042010 1 10370000000103"},
        {pJuridica, "98.765.432/0001-98", "42", "01", QDate(2025, 3, 31), 104, "987654320000000042",
         "40399103700000001040000098765432000000004201",
         "40390.00007 98765.432004 00000.042010 9 10370000000104"},
        {pJuridica, "98.765.432/0001-98", "42", "01", QDate(2025, 2, 21), 9999999999LL, "987654320000000042",
         "40391999999999999990000098765432000000004201",
         "40390.00007 98765.432004 00000.042010 1 99999999999999"},
        // A CPF gives its own first eight digits, after the factor's rollover.
        {pFisica, "123.456.789-09", "7", "09", QDate(2025, 2, 22), 250075, "123456780000000007",
         "40392100000002500750000012345678000000000709",
         "40390.00007 12345.678002 00000.007096 2 10000000250075"},
    };
    for (const Caso& c : casos) {
        // Several rows share a document, so the trace adds the amount to tell them apart.
        SCOPED_TRACE(std::string(c.documento) + " " + std::to_string(c.centavos));
        auto b = NovoBoleto(cobBancoCora);
        b->Cedente.SetTipoInscricao(c.pessoa);
        b->Cedente.SetCNPJCPF(QString::fromLatin1(c.documento));
        b->Cedente.SetAgencia(QStringLiteral("0001"));
        TZEDiTitulo& t = *b->CriarTituloNaLista();
        t.SetVencimento(c.vencimento);
        t.SetValorDocumento(Decimal::deCentavos(c.centavos));
        t.SetCarteira(QString::fromLatin1(c.carteira));
        t.SetNossoNumero(QString::fromLatin1(c.nossoNumero));
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.campoNossoNumero));
        EXPECT_EQ(b->Banco.MontarCampoCodigoCedente(t), QStringLiteral("0001"));
        const QString codigo = b->Banco.MontarCodigoBarras(t);
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigoBarras));
        EXPECT_EQ(b->Banco.MontarLinhaDigitavel(codigo, t), QString::fromLatin1(c.linha));
    }
}

// The published example of the layout: its general digit and its digitable line.
TEST(CodigoBarras, LinhaDoExemploPublicado)
{
    auto b = NovoBoleto(cobNenhum);
    const QString codigo = QStringLiteral("00193373700000001000500940144816060680935031");
    // The general digit is computed over the other 43 digits, so position 4 is dropped first.
    EXPECT_EQ(b->Banco.BancoClass().CalcularDigitoCodigoBarras(codigo.left(4) + codigo.mid(5)),
              QStringLiteral("3"));
    // The line regroups the code into three fields, each with its own modulus 10 digit, followed
    // by the general digit, the factor and the amount. The first field is 0019 plus the first five
    // free digits 05009: the sum is 25, so its digit is 5.
    EXPECT_EQ(b->Banco.BancoClass().MontarLinhaDigitavelPadrao(codigo),
              QStringLiteral("00190.50095 40144.816069 06809.350314 3 37370000000100"));
}

TEST(CodigoBarras, DesenhadoComoIntercalado2de5ELidoDeVolta)
{
    QTemporaryDir dir;
    for (const CasoBanco& c : kBancos) {
        auto b = NovoBoleto(c.tipo);
        TZEDiTitulo& t = tituloDoCaso(*b, c, QDate(2025, 3, 31), 250075);
        const QString codigo = b->Banco.MontarCodigoBarras(t);
        // The file name uses the row's index in the table, because bank types repeat and would
        // overwrite each other's pictures.
        const QString png = dir.filePath(QStringLiteral("codigo%1.png").arg(&c - kBancos));
        // An empty text means that the drawing succeeded. Interleaved 2 of 5 encodes digits in
        // pairs, which the 44 digits satisfy.
        ASSERT_EQ(DesenharCodigo(BARCODE_C25INTER, codigo.toLatin1(), png, 2), QString());
        EXPECT_EQ(LerComZbar(png), codigo);
    }
}

TEST(PixBrCode, CrcDoValorDeReferencia)
{
    // The digits 1 to 9 are the usual check input for CRC algorithms, and 29B1 is the known result
    // for polynomial 1021 with initial value FFFF.
    EXPECT_EQ(CalcularCRC16(QStringLiteral("123456789")), QStringLiteral("29B1"));
}

TEST(PixBrCode, CodigoDinamicoDoTituloDesenhadoComoQrELidoDeVolta)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    // The postal code has nine digits on purpose: field 61 must come out with the first eight,
    // 01310100.
    b->Cedente.CEP = QStringLiteral("013101000");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
    t.QrCode().PIXQRCodeDinamico(QStringLiteral("https://pix.exemplo.com.br/qr/v2/abc123"),
                                 QStringLiteral("TX0123456789012345678901234"), t);
    const QString emv = t.QrCode().Emv;
    // Each field is a two-digit ID, a two-digit length and a value. Here 00 holds 01, and 01 holds
    // 12, the mark of a dynamic code, where the static one has 11.
    EXPECT_TRUE(emv.startsWith(QLatin1String("000201010212"))) << qPrintable(emv);
    EXPECT_TRUE(emv.contains(QLatin1String("0014br.gov.bcb.pix2531pix.exemplo.com.br/qr/v2/abc123")));
    EXPECT_TRUE(emv.contains(QLatin1String("5913Farmacia Zefra6009Sao Paulo610801310100")) ||
                emv.contains(QLatin1String("5919Farmacia Zefra Ltda6009Sao Paulo610801310100")))
        << qPrintable(emv);
    // The dynamic code writes *** in place of the transaction id it was given.
    EXPECT_TRUE(emv.contains(QLatin1String("62070503***6304")));
    // The check value covers everything before its four characters, including its own ID and
    // length, 6304.
    EXPECT_EQ(emv.right(4), CalcularCRC16(emv.left(emv.size() - 4)));
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("pix.png"));
    ASSERT_EQ(DesenharCodigo(BARCODE_QRCODE, emv.toUtf8(), png, 4), QString());
    EXPECT_EQ(LerComZbar(png), emv);
}

TEST(PixBrCode, ValidaTxIdEProtegeOsCampos)
{
    TZEDiPIXQRCodeDinamico codigo;
    // A dynamic transaction id has 26 to 35 characters, so 25 and 36 are the nearest lengths
    // outside the range.
    EXPECT_THROW(codigo.SetTxId(QString(25, QLatin1Char('A'))), EZEDiPixException);
    EXPECT_THROW(codigo.SetTxId(QString(36, QLatin1Char('A'))), EZEDiPixException);
    // The flag lets the 36-character id through, but the category code below is still refused with
    // the flag on.
    codigo.IgnoreErrors = true;
    codigo.SetTxId(QString(36, QLatin1Char('A')));
    EXPECT_EQ(codigo.TxId().size(), 36);
    EXPECT_THROW(codigo.SetMerchantCategoryCode(99), EZEDiPixException);
    EXPECT_THROW(TZEDiEMVList().SetAsString(QStringLiteral("0000")), EZEDiPixException);
    codigo.SetURL(QStringLiteral("HTTPS://x"));
    EXPECT_EQ(codigo.URL(), QStringLiteral("HTTPS://x"));
    // A parsed code keeps its templates in their own IDs.
    TZEDiBRCode lido;
    codigo.SetMerchantName(QStringLiteral("Nome"));
    codigo.SetMerchantCity(QStringLiteral("Cidade"));
    lido.SetAsString(codigo.GetAsString());
    EXPECT_EQ(lido.MerchantAccountInformation.GetValueByID(25), QStringLiteral("HTTPS://x"));
    EXPECT_EQ(lido.GetAsString(), codigo.GetAsString());
}

// A code the payer's bank would refuse is refused here: no receiver's name or city, no location,
// a transaction id out of the payment rules; the title keeps the code it had.
TEST(PixBrCode, CodigoSemDadosObrigatoriosERecusado)
{
    struct Caso
    {
        const char* nome;
        const char* cidade;
        const char* url;
        const char* txId;
        const char* mensagem;
    };
    const QString txId = QStringLiteral("TX0123456789012345678901234");
    // Each row breaks one thing only. A value made of blanks counts as missing, and the last id
    // has an allowed length of 28, so its hyphen is the sole reason for refusal.
    const Caso casos[] = {
        {"", "São Paulo", "https://pix.exemplo.com.br/qr/1", "TX0123456789012345678901234", "MerchantName"},
        {"Farmácia", "   ", "https://pix.exemplo.com.br/qr/1", "TX0123456789012345678901234", "MerchantCity"},
        {"Farmácia", "São Paulo", " ", "TX0123456789012345678901234", "URL"},
        {"Farmácia", "São Paulo", "https://pix.exemplo.com.br/qr/1", "CURTO", "inferior a 26"},
        {"Farmácia", "São Paulo", "https://pix.exemplo.com.br/qr/1", "TX0123456789012345678901234-",
         "Caracteres inválidos"},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobItau);
        b->Cedente.Nome = QString::fromUtf8(c.nome);
        b->Cedente.Cidade = QString::fromUtf8(c.cidade);
        TZEDiTitulo& t =
            NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("DOC-1"));
        // A marker placed in the title beforehand shows that a failed call leaves the old code
        // untouched instead of clearing or half writing it.
        t.QrCode().Emv = QStringLiteral("anterior");
        try {
            t.QrCode().PIXQRCodeDinamico(QString::fromUtf8(c.url), QString::fromLatin1(c.txId), t);
            ADD_FAILURE() << c.mensagem;
        } catch (const EZEDiPixException& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.mensagem))) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("DOC-1"))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(t.QrCode().Emv, QStringLiteral("anterior"));
    }
    EXPECT_THROW(BrCodeEstatico(QStringLiteral("Nome"), QStringLiteral("Cidade"), {}, QString(), 100),
                 EZEDiPixException);
    // The length rule differs from the dynamic code's: 26 characters is the minimum there, but too
    // long for a static code.
    EXPECT_THROW(BrCodeEstatico(QStringLiteral("Nome"), QStringLiteral("Cidade"), {}, QStringLiteral("chave"),
                                100, QString(26, QLatin1Char('A'))),
                 EZEDiPixException);
}

// The static code of a key and an amount, drawn as a QR code and read back; its check value is the
// CRC of what precedes it, and a parse gives back its fields.
TEST(PixBrCode, CodigoEstaticoDesenhadoELidoDeVolta)
{
    const QString emv = BrCodeEstatico(QStringLiteral("Farmácia Zefra Ltda"), QStringLiteral("São Paulo"),
                                       QStringLiteral("01310-100"), QStringLiteral("11222333000181"), 250075,
                                       QStringLiteral("PEDIDO42"));
    EXPECT_TRUE(emv.startsWith(QLatin1String("000201010211"))) << emv.toStdString();
    // Lengths nest. The ID and key fields take 4 + 14 characters each, which makes the 36 of
    // template 26.
    EXPECT_TRUE(emv.contains(QLatin1String("26360014br.gov.bcb.pix011411222333000181"))) << emv.toStdString();
    // The amount is passed in cents and written with a decimal point: 250075 becomes 2500.75,
    // seven characters long.
    EXPECT_TRUE(emv.contains(QLatin1String("5407") + QStringLiteral("2500.75"))) << emv.toStdString();
    EXPECT_TRUE(emv.contains(QLatin1String("62120508PEDIDO42"))) << emv.toStdString();
    EXPECT_EQ(emv.right(4), CalcularCRC16(emv.left(emv.size() - 4)));
    TZEDiBRCode lido;
    lido.SetAsString(emv);
    EXPECT_EQ(lido.MerchantAccountInformation.GetValueByID(1), QStringLiteral("11222333000181"));
    EXPECT_EQ(lido.GetValueByID(54), QStringLiteral("2500.75"));
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("estatico.png"));
    ASSERT_EQ(DesenharCodigo(BARCODE_QRCODE, emv.toUtf8(), png, 4), QString());
    const QString lidoDoQr = LerComZbar(png);
    EXPECT_EQ(lidoDoQr, emv);
    // The check value is recomputed from the text read off the picture, as a reader of the code
    // would do.
    EXPECT_EQ(lidoDoQr.right(4), CalcularCRC16(lidoDoQr.left(lidoDoQr.size() - 4)));
}

// The web-service return a title falls back on: a zero nosso número takes the return's, a copy
// appends the rejections and keeps the header's branch and account the other return lacks.
TEST(RetornoWeb, NossoNumeroECopiaDoRetorno)
{
    auto b = NovoBoleto(cobItau);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("0"));
    t.RetornoWeb.DadosRet.TituloRet.NossoNumero = QStringLiteral("12345678");
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("12345678"));
    t.RetornoWeb.DadosRet.TituloRet.NossoNumero = QStringLiteral("99");
    // The first read stored the return's number in the title, so a later change in the return has
    // no effect.
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("12345678")) << "the title keeps the number it took";
    // Zeros of another width than the bank's present one (the width changed after the number was
    // set, as it does while a return is read) are still no number; a real number stays.
    struct Caso
    {
        const char* proprio;
        int larguraDepois;
        const char* esperado;
    };
    for (const Caso& caso : {Caso{"0", 10, "777"}, Caso{"0", 5, "777"}, Caso{"120", 5, "00000120"}}) {
        auto outro = NovoBoleto(cobItau);
        TZEDiTitulo& u = NovoTitulo(*outro, QDate(2025, 3, 31), 100, QString::fromLatin1(caso.proprio));
        // The width changes after the title has its number, so a title created with 0 holds eight
        // zeros while the bank expects 10 or 5 digits. Comparing with zeros of the present width
        // would miss that.
        outro->Banco.SetTamanhoMaximoNossoNum(caso.larguraDepois);
        u.RetornoWeb.DadosRet.TituloRet.NossoNumero = QStringLiteral("777");
        EXPECT_EQ(u.NossoNumero(), QString::fromLatin1(caso.esperado))
            << caso.proprio << " " << caso.larguraDepois;
    }
    TZEDiBoletoRetornoWS a, c;
    a.Header.SetAgencia(QStringLiteral("0123"));
    a.Header.SetConta(QStringLiteral("45678"));
    a.CriarRejeicaoNaLista().Codigo = QStringLiteral("1");
    c.CriarRejeicaoNaLista().Codigo = QStringLiteral("2");
    c.CriarRejeicaoNaLista().Codigo = QStringLiteral("3");
    c.Header.SetConta(QStringLiteral("99999"));
    c.DadosRet.TituloRet.EMV = QStringLiteral("emv");
    // The amounts a bank returns stay exact to the cent through the copy.
    c.DadosRet.TituloRet.ValorDocumento = Decimal::deCentavos(123456789012345);
    // Ten plus twenty cents must equal exactly thirty, which binary floating point would not give
    // for 0.1 + 0.2.
    c.DadosRet.TituloRet.ValorPago = Decimal::deCentavos(10) + Decimal::deCentavos(20);
    a.Assign(c);
    // The target's own rejection stays first and the two copied ones follow. The size is asserted
    // because the next line indexes the third element.
    ASSERT_EQ(a.ListaRejeicao.size(), 3u);
    EXPECT_EQ(a.ListaRejeicao[2].Codigo, QStringLiteral("3"));
    EXPECT_EQ(a.Header.Agencia(), QStringLiteral("0123"));
    // The source has an account, so it replaces 45678, while its empty branch leaves 0123 in
    // place.
    EXPECT_EQ(a.Header.Conta(), QStringLiteral("99999"));
    EXPECT_EQ(a.DadosRet.TituloRet.EMV, QStringLiteral("emv"));
    EXPECT_EQ(a.DadosRet.TituloRet.ValorDocumento.centavos(), 123456789012345);
    EXPECT_EQ(a.DadosRet.TituloRet.ValorPago, Decimal::deCentavos(30));
}

} // namespace
