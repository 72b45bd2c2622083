/*
 * Checks the printed number, the 44-digit bar code and the digitable line of the cooperative and
 * regional banks, first against fixed texts and then with outside tools that recompute or read
 * them back. One constant table of cases feeds three of the tests. Each case carries a function
 * that fills in a fresh slip and title, so nothing a case sets reaches the next one. The tests
 * then ask the bank object for the number, code or line and compare. Other tests call the bank
 * class's check digit directly, or expect a BoletoError and look in its message for the field or
 * the reason.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <zint.h>

// The bar codes and printed numbers of the cooperative and regional banks: the layouts' own
// examples, the general digit and digitable line recomputed by python3, the codes drawn by zint and
// read back by zbarimg, and the numbers that are not digits or do not fit refused by name.
namespace {

using namespace boleto;

using Ajuste = std::function<void(TZEDiBoleto&, TZEDiTitulo&)>;

// One bank, one way of filling in the slip and title, and the two texts that must come out. Both
// texts are compared whole, with check digits and, in the printed number, its separators.
struct CasoCodigo
{
    const char* nome;
    TZEDiTipoCobranca tipo;
    // Sets the beneficiary and the title's wallet and number.
    Ajuste ajuste;
    const char* nossoNumeroImpresso;
    // The last 25 digits of the bar code, or null where the case checks the printed number alone.
    // With null the comparison is skipped, while the code's length, bank and value are still
    // checked.
    const char* campoLivre;
};

// Returns a step that sets wallet and number and leaves the slip untouched. The lambda keeps the
// two pointers and not the texts, so the strings passed in must live as long as the step; the
// literals used here do.
Ajuste carteiraENumero(const char* carteira, const char* nosso)
{
    return [carteira, nosso](TZEDiBoleto&, TZEDiTitulo& t) {
        t.SetCarteira(QString::fromLatin1(carteira));
        t.SetNossoNumero(QString::fromLatin1(nosso));
    };
}

// Sets branch, account and account digit, then runs the step given as last argument, so cases can
// be composed from small pieces. Because depois runs last, its value stands if both touch the same
// field. It must hold a callable function: an empty std::function would throw when the step runs.
Ajuste cedente(const char* agencia, const char* conta, const char* digitoConta, Ajuste depois)
{
    return [=](TZEDiBoleto& b, TZEDiTitulo& t) {
        b.Cedente.SetAgencia(QString::fromLatin1(agencia));
        b.Cedente.SetConta(QString::fromLatin1(conta));
        b.Cedente.ContaDigito = QString::fromLatin1(digitoConta);
        depois(b, t);
    };
}

const std::vector<CasoCodigo>& casosCodigo()
{
    // Built on the first call and then shared read-only by the tests that walk it. The last Banese
    // case shows the key's two digits depending on each other: the first digit comes out as 2, the
    // weighted sum is then 254 with remainder 1 by 11, which has no valid second digit. The first
    // digit is raised to 3, the sum becomes 256, remainder 3, and the key ends in 38.
    static const std::vector<CasoCodigo> casos = {
        {"Sicredi: ano, byte de geração e sequência", cobSicred,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             // The free field splits into 1, 1, 24200123, 5, 0730, 07, 54321, 1, 0 and 6. The
             // digit 5 weighs branch, 07, code, year, byte and sequence by 2 to 9 from the right:
             // the sum is 226, remainder 6 by 11, and 11 - 6 = 5. The year 24 is taken from the
             // document date.
             b.Cedente.SetAgencia(QStringLiteral("0730"));
             b.Cedente.AgenciaDigito = QStringLiteral("07");
             b.Cedente.CodigoCedente = QStringLiteral("54321");
             b.Cedente.Modalidade.clear();
             t.DataDocumento = QDate(2024, 5, 10);
             t.CodigoGeracao = QStringLiteral("2");
             t.SetNossoNumero(QStringLiteral("123"));
         },
         "24/200123-5", "1124200123507300754321106"},
        {"Sicredi: número dado pelo banco", cobSicred,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             // The document is dated 2024 but the number begins with 25: when the bank issues, the
             // three digits 253 give both the year 25 and the byte 3. Modality 3 also opens the
             // free field, where the case with an empty modality has 1. The weighted sum is 239,
             // remainder 8, digit 3.
             b.Cedente.SetAgencia(QStringLiteral("0730"));
             b.Cedente.AgenciaDigito = QStringLiteral("07");
             b.Cedente.CodigoCedente = QStringLiteral("54321");
             b.Cedente.Modalidade = QStringLiteral("3");
             b.Cedente.ResponEmissao = tbBancoEmite;
             t.DataDocumento = QDate(2024, 5, 10);
             t.CodigoGeracao = QStringLiteral("253");
             t.SetNossoNumero(QStringLiteral("7"));
         },
         "25/300007-3", "3125300007307300754321101"},
        {"Sicoob carteira 1", cobBancoob,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             // The free field is wallet 1, branch 0123, 01, code 0123456, number and digit
             // 00000018, then 001. The digit weighs branch, code in ten places and number in seven
             // by 3, 1, 9, 7 from the left: 124, remainder 3, 11 - 3 = 8.
             b.Cedente.CodigoCedente = QStringLiteral("123456");
             carteiraENumero("1", "1")(b, t);
         },
         "0000001-8", "1012301012345600000018001"},
        {"Banrisul: NC de duas passagens", cobBanrisul,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             // 9194 first gives the digit 2 by modulo 10. With that 2 the modulo 11 sum is 111,
             // remainder 1, which yields no single digit, so the first digit is raised to 3. The
             // sum becomes 113, remainder 3, second digit 8: 38.
             b.Cedente.CodigoCedente = QStringLiteral("1234567");
             carteiraENumero("1", "9194")(b, t);
         },
         "00009194.38", "2101231234567000091944092"},
        {"Banrisul: NC 83", cobBanrisul,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             // Here one pass is enough: 1 doubled is 2 and 10 - 2 = 8; then 8 x 2 + 1 x 3 = 19,
             // remainder 8, and 11 - 8 = 3.
             b.Cedente.CodigoCedente = QStringLiteral("1234567");
             carteiraENumero("1", "1")(b, t);
         },
         "00000001.83", nullptr},
        {"Banestes: chave ASBACE sem modalidade", cobBanestes,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             // The key is the number in eight places, the account in eleven, 4, the bank's 021 and
             // two digits. The modulo 10 sum of those 23 digits is 24, giving 6; with the 6
             // appended the modulo 11 sum is 118, remainder 8, giving 3. The printed 91 is a
             // different pair, worked out from the number alone.
             b.Cedente.Modalidade.clear();
             b.Cedente.SetConta(QStringLiteral("00000012345"));
             carteiraENumero("11", "1")(b, t);
         },
         "00000001-91", "0000000100000012345402163"},
        {"Nordeste", cobBancoDoNordeste, carteiraENumero("21", "123"), "0000123-6", nullptr},
        {"BRB: chave da modalidade 1", cobBRB,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             // The modulo 10 digit of the key is 9 at first, but then the modulo 11 sum is 166,
             // remainder 1. Raising 9 wraps to 0, the sum drops to 148, remainder 5, and the
             // second digit is 6, hence the final 06.
             b.Cedente.Modalidade = QStringLiteral("1");
             carteiraENumero("1", "1")(b, t);
         },
         "100000107006", "0001230123456100000107006"},
        {"Ailos: conta e número compostos", cobBancoAilos,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             // The account with its digit takes eight places and the number nine, 00043210 and
             // 000000098. The free field puts the agreement of six digits before them and wallet
             // 01 after them, 25 digits in all.
             b.Cedente.Convenio = QStringLiteral("123456");
             cedente("0101", "4321", "0", carteiraENumero("1", "98"))(b, t);
         },
         "00043210000000098", "1234560004321000000009801"},
        {"UNICRED RS: carteira 21", cobUnicredRS, carteiraENumero("21", "123"), "21/0000000123-8",
         "0123000012345600000001238"},
        {"UNICRED DO BRASIL", cobUnicredES, carteiraENumero("21", "123"), "0000000123-6",
         "0123000012345600000001236"},
        {"UNICRED SC sob o banco 237", cobUnicredSC, carteiraENumero("9", "123"), "09/00000000123-9",
         "0123090000000012300123450"},
        {"CrediSIS", cobCrediSIS,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             // The printed number joins 097, the check digit 2, branch 0301, agreement 020471 and
             // sequence 000125. The free field is the same twenty digits behind five zeros.
             b.Cedente.SetAgencia(QStringLiteral("0301"));
             b.Cedente.Convenio = QStringLiteral("20471");
             carteiraENumero("18", "125")(b, t);
         },
         "09720301020471000125", "0000009720301020471000125"},
        {"Banese", cobBanese, cedente("23", "3081927", "5", carteiraENumero("1", "17209")), "000172099",
         "2303081927500017209904790"},
        {"Banese: resto 1 sobe o primeiro dígito", cobBanese,
         cedente("23", "3081927", "5", carteiraENumero("1", "11")), "000000115", "2303081927500000011504738"},
    };
    return casos;
}

// Starts from a plain title numbered 1 and lets the case change both slip and title, so what the
// case sets replaces the defaults. The caller must keep b alive while it uses the returned
// reference.
TZEDiTitulo& tituloDoCaso(TZEDiBoleto& b, const CasoCodigo& c, const QDate& vencimento, qint64 centavos)
{
    TZEDiTitulo& t = NovoTitulo(b, vencimento, centavos, QStringLiteral("1"));
    c.ajuste(b, t);
    return t;
}

TEST(CooperativasCodigo, NossoNumeroImpressoECampoLivreComoOsLayoutsDao)
{
    for (const CasoCodigo& c : casosCodigo()) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(c.tipo);
        TZEDiTitulo& t = tituloDoCaso(*b, c, QDate(2025, 3, 31), 250075);
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t).toStdString(), c.nossoNumeroImpresso);
        const QString codigo = b->Banco.MontarCodigoBarras(t);
        // The length must hold before the slices below mean anything, so a failure here ends the
        // test instead of going on.
        ASSERT_EQ(codigo.size(), 44);
        EXPECT_EQ(codigo.left(3), ZerosEsquerda(b->Banco.Numero(), 3));
        // Counted from zero, 9 to 18 hold the value in cents, after bank (3), currency (1),
        // general digit (1) and due factor (4). The free field is what remains from 19 on.
        EXPECT_EQ(codigo.mid(9, 10), QStringLiteral("0000250075"));
        if (c.campoLivre) {
            EXPECT_EQ(codigo.mid(19).toStdString(), c.campoLivre);
        }
    }
}

// The general digit and the digitable line of every case at the edges of value and due date,
// recomputed by python3.
TEST(CooperativasCodigo, DigitoGeralELinhaDigitavelConferemComPython)
{
    QByteArray entrada;
    QStringList esperado;
    for (const CasoCodigo& c : casosCodigo()) {
        // One cent and the largest value that ten digits hold, with an ordinary value between
        // them.
        for (qint64 centavos : {1LL, 250075LL, 9999999999LL}) {
            // The due factor has four digits. It reaches 9999 on 21/02/2025 and starts again at
            // 1000 the next day, so the first two dates stand on both sides of that turn.
            for (const QDate& vencimento : {QDate(2025, 2, 21), QDate(2025, 2, 22), QDate(2031, 12, 31)}) {
                auto b = NovoBoleto(c.tipo);
                TZEDiTitulo& t = tituloDoCaso(*b, c, vencimento, centavos);
                const QString codigo = b->Banco.MontarCodigoBarras(t);
                // One line goes in per code and one expected line is kept in the same order,
                // because the answers are matched by position. Fifteen cases with three values and
                // three dates make 135 lines.
                entrada += (codigo + QStringLiteral(" padrao\n")).toLatin1();
                esperado << codigo.mid(4, 1) + QLatin1Char(' ') + b->Banco.MontarLinhaDigitavel(codigo, t);
            }
        }
    }
    const QString saida = Executar(QStringLiteral("python3"),
                                   {QStringLiteral(ZEFRA_BOLETO_TEST_DIR "/conferir_digitos.py")}, entrada);
    // The output is trimmed first: a final line break would otherwise add an empty last element
    // and make the lists differ.
    EXPECT_EQ(saida.trimmed().split(QLatin1Char('\n')), esperado);
}

TEST(CooperativasCodigo, DesenhadoPeloZintELidoPeloZbar)
{
    QTemporaryDir dir;
    int n = 0;
    for (const CasoCodigo& c : casosCodigo()) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(c.tipo);
        TZEDiTitulo& t = tituloDoCaso(*b, c, QDate(2025, 3, 31), 250075);
        const QString codigo = b->Banco.MontarCodigoBarras(t);
        // The counter gives each case its own image, so a drawing that failed could not be read
        // back as the picture of an earlier case.
        const QString png = dir.filePath(QStringLiteral("coop%1.png").arg(n++));
        // An empty result means the drawing succeeded. Interleaved 2 of 5 encodes digits in pairs,
        // which the even 44 satisfies. The test stops on failure because there would be no image
        // to read.
        ASSERT_EQ(DesenharCodigo(BARCODE_C25INTER, codigo.toLatin1(), png, 2), QString());
        EXPECT_EQ(LerComZbar(png), codigo);
    }
}

// The banks' own check digits at their edges, from the layouts' examples.
TEST(CooperativasCodigo, DigitosDosNumerosNasBordas)
{
    struct Caso
    {
        const char* nome;
        TZEDiTipoCobranca tipo;
        Ajuste ajuste;
        const char* digito;
    };
    // Several cases sit where 11 less the remainder is not a single digit. For CrediSIS, 14 weighs
    // 4 x 2 + 1 x 3 = 11, remainder 0, written 1, and 6 weighs 12, remainder 1, written 0.
    // Nordeste writes 0 for both: 93 sums 33 and 6 sums 12. Ailos uses the remainder itself: 194
    // leaves 7.
    const Caso casos[] = {
        {"CrediSIS: resto 9", cobCrediSIS, carteiraENumero("18", "125"), "2"},
        {"CrediSIS: resto 0 dá 1", cobCrediSIS, carteiraENumero("18", "14"), "1"},
        {"CrediSIS: resto 1 dá 0", cobCrediSIS, carteiraENumero("18", "6"), "0"},
        {"Ailos: pesos 9 a 2", cobBancoAilos, cedente("0101", "4321", "0", carteiraENumero("1", "98")), "7"},
        {"Nordeste: pesos 2 a 8", cobBancoDoNordeste, carteiraENumero("21", "123"), "6"},
        {"Nordeste: sete dígitos, resto 2", cobBancoDoNordeste, carteiraENumero("21", "1234567"), "9"},
        {"Nordeste: resto 0 dá 0", cobBancoDoNordeste, carteiraENumero("21", "93"), "0"},
        {"Nordeste: resto 1 dá 0", cobBancoDoNordeste, carteiraENumero("21", "6"), "0"},
        {"UNICRED DO BRASIL: número só", cobUnicredES, carteiraENumero("21", "123"), "6"},
        {"UNICRED SC: carteira 009 e onze dígitos", cobUnicredSC, carteiraENumero("9", "123"), "9"},
        {"Banese: agência e número", cobBanese, cedente("23", "3081927", "5", carteiraENumero("1", "17209")),
         "9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(c.tipo);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
        c.ajuste(*b, t);
        // Goes straight to the bank class, so the digit is checked without the printed number or
        // the free field around it.
        EXPECT_EQ(b->Banco.BancoClass().CalcularDigitoVerificador(t).toStdString(), c.digito);
    }
}

// The wallet's two digits of bank 091's number, and the same two digits on both sides.
TEST(CooperativasCodigo, Unicred091CarteiraEmDoisDigitos)
{
    struct Caso
    {
        const char* carteira;
        const char* prefixo;
    };
    // Wallet 109 loses its first digit and 1 gains a zero, so the prefix is two digits wide
    // whatever the length given.
    for (const Caso& c : {Caso{"1", "01/"}, Caso{"21", "21/"}, Caso{"109", "09/"}}) {
        auto b = NovoBoleto(cobUnicredRS);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("123"));
        t.SetCarteira(QString::fromLatin1(c.carteira));
        EXPECT_TRUE(b->Banco.MontarCampoNossoNumero(t).startsWith(QLatin1String(c.prefixo))) << c.carteira;
    }
    // The digit weighs the wallet's two digits before the number in ten places, 2 to 7 from the
    // right (11 less the remainder, 0 for 0 or 1): 01 0000000123 sums 22, remainder 0, digit 0;
    // 21 sums 36, remainder 3, digit 8; 09 sums 70, remainder 4, digit 7; no wallet is 00 (16,
    // remainder 5, digit 6); " 7 " is 07 (58, digit 8); 1234 keeps 123 and gives 23 (48, digit 7).
    const std::pair<const char*, const char*> digitos[] = {{"1", "0"}, {"21", "8"},  {"109", "7"},
                                                           {"", "6"},  {" 7 ", "8"}, {"1234", "7"}};
    for (const auto& [carteira, digito] : digitos) {
        auto b = NovoBoleto(cobUnicredRS);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("123"));
        t.SetCarteira(QString::fromLatin1(carteira));
        EXPECT_EQ(b->Banco.BancoClass().CalcularDigitoVerificador(t), QString::fromLatin1(digito))
            << carteira;
    }
}

// Bank 097's printed number needs its agreement in six places: an agreement of seven gives no bar
// code of another width, it is refused.
TEST(CooperativasCodigo, NumerosQueNaoCabemNoCodigoSaoRecusados)
{
    struct Caso
    {
        const char* nome;
        TZEDiTipoCobranca tipo;
        Ajuste ajuste;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"CrediSIS: convênio de sete posições", cobCrediSIS,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             b.Cedente.Convenio = QStringLiteral("2047119");
             carteiraENumero("18", "125")(b, t);
         },
         "não cabe em 6 posições"},
        {"BRB: número de sete dígitos", cobBRB,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             b.Cedente.Modalidade = QStringLiteral("1");
             carteiraENumero("1", "1234567")(b, t);
         },
         "Nosso número"},
        {"Ailos: número de dez dígitos", cobBancoAilos, carteiraENumero("1", "1234567890"), "não cabe"},
        {"Banese: número de nove dígitos sem zero à esquerda", cobBanese,
         cedente("23", "3081927", "5", carteiraENumero("1", "123456789")), "não cabe"},
        {"Banese: conta de nove dígitos", cobBanese,
         cedente("23", "123456789", "5", carteiraENumero("1", "1")), "não cabe em 8 posições"},
        {"Sicredi: título do banco ainda sem número", cobSicred,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             // With the bank issuing, a number made of zeros counts as not yet given, so no code
             // can be made from it.
             b.Cedente.ResponEmissao = tbBancoEmite;
             t.SetNossoNumero(QStringLiteral("00000"));
         },
         "ainda não deu o nosso número"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(c.tipo);
        // Set before the case's own step, so a case may still replace it. It keeps a modality at
        // hand for the banks that need one, and the refusal then concerns the value under test.
        b->Cedente.Modalidade = QStringLiteral("1");
        TZEDiTitulo& t =
            NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("NF-31"));
        try {
            c.ajuste(*b, t);
            b->Banco.MontarCodigoBarras(t);
            // Reached when nothing was thrown. It records the failure without ending the test, so
            // the remaining cases still run.
            ADD_FAILURE() << "a bar code was made";
        } catch (const BoletoError& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.mensagem))) << e.Mensagem().toStdString();
        }
    }
}

// A branch, code, account or number with a letter or a dash would be read as 0 and give another
// title's number: it is refused with the field's name, the bank and the title.
TEST(CooperativasCodigo, CampoQueNaoEDigitoERecusadoPeloNome)
{
    struct Caso
    {
        const char* nome;
        TZEDiTipoCobranca tipo;
        Ajuste ajuste;
        const char* campo;
        // A title whose number was never given.
        bool semNossoNumero = false;
    };
    const Caso casos[] = {
        {"Sicoob: código com traço", cobBancoob,
         [](TZEDiBoleto& b, TZEDiTitulo&) { b.Cedente.CodigoCedente = QStringLiteral("12345-6"); },
         "Código do cedente"},
        {"Sicoob: agência com letra", cobBancoob,
         [](TZEDiBoleto& b, TZEDiTitulo&) { b.Cedente.SetAgencia(QStringLiteral("12A4")); }, "Agência"},
        {"Banestes: conta com letra", cobBanestes,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             b.Cedente.SetConta(QStringLiteral("1234X"));
             t.SetCarteira(QStringLiteral("11"));
         },
         "Conta"},
        {"Banestes: modalidade com letra", cobBanestes,
         [](TZEDiBoleto& b, TZEDiTitulo&) { b.Cedente.Modalidade = QStringLiteral("A"); }, "Modalidade"},
        {"BRB: título sem número", cobBRB,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             b.Cedente.Modalidade = QStringLiteral("1");
             t.SetCarteira(QStringLiteral("1"));
         },
         "Nosso número", true},
        {"BRB: modalidade com letra", cobBRB,
         [](TZEDiBoleto& b, TZEDiTitulo&) { b.Cedente.Modalidade = QStringLiteral("X"); }, "Modalidade"},
        {"Ailos: conta com letra", cobBancoAilos,
         [](TZEDiBoleto& b, TZEDiTitulo&) { b.Cedente.SetConta(QStringLiteral("43X1")); }, "Conta"},
        {"Ailos: título sem número", cobBancoAilos,
         [](TZEDiBoleto&, TZEDiTitulo& t) { t.SetCarteira(QStringLiteral("1")); }, "Nosso número", true},
        {"Ailos: dígito da conta com letra", cobBancoAilos,
         [](TZEDiBoleto& b, TZEDiTitulo&) { b.Cedente.ContaDigito = QStringLiteral("X"); },
         "Dígito da conta"},
        {"Sicredi: agência com letra", cobSicred,
         [](TZEDiBoleto& b, TZEDiTitulo&) { b.Cedente.SetAgencia(QStringLiteral("07A0")); }, "Agência"},
        {"Banese: conta com letra", cobBanese, cedente("23", "30819A7", "5", carteiraENumero("1", "1")),
         "Conta"},
        {"CrediSIS: convênio com letra", cobCrediSIS,
         [](TZEDiBoleto& b, TZEDiTitulo&) { b.Cedente.Convenio = QStringLiteral("20A71"); }, "Convênio"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(c.tipo);
        // The agreement of six places the Ailos field takes.
        b->Cedente.Convenio = QStringLiteral("123456");
        // A title taken straight from the list has no number at all, which NovoTitulo would have
        // given it. The due date, value and document below are set for both kinds, so that a
        // missing number is the one thing wrong with the first.
        TZEDiTitulo& t = c.semNossoNumero ? *b->CriarTituloNaLista()
                                          : NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
        t.SetVencimento(QDate(2025, 3, 31));
        t.SetValorDocumento(Decimal::deCentavos(100));
        t.NumeroDocumento = QStringLiteral("NF-77");
        try {
            // Runs after the valid values above, so one bad field at a time reaches the bar code.
            // The CrediSIS case in fact replaces the agreement set earlier.
            c.ajuste(*b, t);
            b->Banco.MontarCodigoBarras(t);
            ADD_FAILURE() << "a bar code was made";
        } catch (const BoletoError& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.campo))) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("NF-77"))) << e.Mensagem().toStdString();
        }
    }
}

} // namespace
