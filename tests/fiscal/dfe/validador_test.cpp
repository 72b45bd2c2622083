/*
 * Checks document validation through its message: a valid document gives an empty one, and an
 * invalid one gives the exact text the user sees. Two value-parameterized suites run tables
 * through free functions, one for general documents and one for state registrations. The tests in
 * between drive the validator and digit calculator objects directly, whose settings stay in force
 * from one call to the next, so statement order matters there. The last test holds a second GTIN
 * check to the validator's answers. Since messages are compared whole, a change of wording, even
 * of punctuation, breaks rows here.
 */
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/validacoes.h"
#include "fiscal/dfe/validador.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// One row of the document table. The pointers refer to string literals, which live for the whole
// program, so gtest may copy rows freely.
struct CasoDoc
{
    TZEDiValTipoDocto tipo;
    const char* documento;
    // The state a CEP is checked against. Only CEP rows fill it in; with "" the CEP is judged
    // without regard to state.
    const char* complemento;
    const char* mensagem; // "" when valid
};

class ValidadorTest : public ::testing::TestWithParam<CasoDoc>
{
};

// The document is streamed on failure because CasoDoc has no printer here, and gtest would
// otherwise show the row only as bytes. Texts are read as UTF-8 since both messages and some
// inputs, such as the e-mail with "ã", hold accented letters.
TEST_P(ValidadorTest, MensagemDoDocumento)
{
    const CasoDoc& c = GetParam();
    EXPECT_EQ(ValidarDocumento(c.tipo, QString::fromUtf8(c.documento), QString::fromUtf8(c.complemento)),
              QString::fromUtf8(c.mensagem))
        << c.documento;
}

// Several rows fix which rule answers first. 111.111.111-11 satisfies the CPF arithmetic (the
// first nine digits weigh 54, remainder 10, digit 1), so it needs the repeated-digit rule, whose
// text ends in " !". The all-zero CNPJ also adds up and must still be refused. "78910A" is both
// too short and not numeric, and the complaint is about the letter. An unknown state is reported
// before the CEP's range. For CNS, weights 15 down to 1 must total a multiple of 11:
// 200000000000003 gives 30 + 3 = 33, while 300000000000003 gives 45 + 3 = 48.
INSTANTIATE_TEST_SUITE_P(
    Documentos, ValidadorTest,
    ::testing::Values(
        CasoDoc{docCPF, "529.982.247-25", "", ""}, CasoDoc{docCPF, "529.982.247-24", "", "CPF inválido."},
        CasoDoc{docCPF, "111.111.111-11", "", "CPF inválido !"},
        CasoDoc{docCPF, "5299822472", "", "CPF deve ter 11 dígitos. (Apenas números)"},
        CasoDoc{docCPF, "", "", "CPF não pode ser vazio."}, CasoDoc{docCNPJ, "11.222.333/0001-81", "", ""},
        CasoDoc{docCNPJ, "12.ABC.345/01DE-35", "", ""}, // letters weigh their code minus 48
        CasoDoc{docCNPJ, "00.000.000/0000-00", "", "CNPJ inválido."},
        CasoDoc{docCNPJ, "11.222.333/0001-80", "", "CNPJ inválido."},
        CasoDoc{docCNPJ, "1122233300018", "", "CNPJ deve ter 14 dígitos. (Apenas números)"},
        CasoDoc{docUF, "EX", "", ""}, CasoDoc{docUF, "XX", "", "UF inválido: XX"},
        CasoDoc{docCEP, "", "", "CEP não pode ser vazio."}, CasoDoc{docCEP, "01310-100", "", ""},
        CasoDoc{docCEP, "01310-100", "SP", ""}, CasoDoc{docCEP, "01310-100", "RJ", "CEP inválido para RJ !"},
        CasoDoc{docCEP, "01310-100", "ZZ", "UF inválido: ZZ"},
        CasoDoc{docCEP, "00000-000", "", "CEP inválido !"}, CasoDoc{docPIS, "120.56412.54-5", "", ""},
        CasoDoc{docPIS, "12056412546", "", "PIS inválido."}, CasoDoc{docGTIN, "7891000100103", "", ""},
        CasoDoc{docGTIN, "12345670", "", ""}, CasoDoc{docGTIN, "7891000100104", "", "Código GTIN inválido."},
        CasoDoc{docGTIN, "78910001001", "",
                "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres."},
        CasoDoc{docGTIN, "78910A", "", "Código GTIN inválido, o código GTIN deve conter somente números."},
        CasoDoc{docPrefixoGTIN, "7891000100103", "", ""},
        CasoDoc{docPrefixoGTIN, "1401000100100", "",
                "Prefixo \"140\" do GTIN \"1401000100100\" informado inválido"},
        CasoDoc{docRenavam, "63963827063", "", ""},
        CasoDoc{docRenavam, "63963827064", "", "RENAVAM inválido."}, CasoDoc{docCNH, "12345678900", "", ""},
        CasoDoc{docCNH, "98765432109", "", ""},
        CasoDoc{docCNH, "22222222222", "", "C.N.H. não deve conter números repetidos !"},
        CasoDoc{docCNH, "12345678901", "", "C.N.H. Inválida !!"}, CasoDoc{docCNS, "123456789010000", "", ""},
        CasoDoc{docCNS, "200000000000003", "", ""},
        CasoDoc{docCNS, "300000000000003", "", "O número do Cartão Nacional do SUS informado é inválido!"},
        // Fifteen places with a letter are a wrong number; fewer places, a short one.
        CasoDoc{docCNS, "12345678901000A", "", "O número do Cartão Nacional do SUS informado é inválido!"},
        CasoDoc{docCNS, "12345678901", "", "O número do Cartão Nacional do SUS deve ter 15 dígitos"},
        CasoDoc{docCAEPF, "123.456.789/012-42", "", ""},
        CasoDoc{docCAEPF, "12345678901243", "", "CAEPF inválido."},
        CasoDoc{docCartaoCredito, "4111111111111111", "", ""},
        CasoDoc{docCartaoCredito, "4111111111111112", "", "Numero do Cartão Inválido."},
        CasoDoc{docSuframa, "101010109", "", ""},
        CasoDoc{docSuframa, "10101010", "", "Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)"},
        CasoDoc{docNumCheque, "1234560", "", ""},
        CasoDoc{docNumCheque, "1234561", "", "Número de Cheque inválido."},
        CasoDoc{docPlacaMercosul, "BRA2E19", "", ""},
        CasoDoc{docPlacaMercosul, "BRA2E1", "", "Placa deve ter 7 dígitos. (Somente letras e números)"},
        CasoDoc{docEmail, "loja@farmacia.com.br", "", ""},
        CasoDoc{docEmail, "a@b.com", "", "e-mail não pode conter menos do que 8 caracteres!"},
        CasoDoc{docEmail, "loja@@farmacia.com", "", "e-mail inválido!"},
        CasoDoc{docEmail, "joão@farmacia.com", "", "e-mail inválido!"},
        CasoDoc{docEmail, "loja@.farmacia.com", "", "e-mail inválido!"}));

// The table above shows this same ten-digit CPF refused for its length. With the size adjusted
// that message must not appear, and two obtained digits show that the calculation was reached. The
// number is not claimed to be valid.
TEST(Validador, AjustarTamanhoPreencheComZeros)
{
    TZEDiValidador v;
    v.setTipoDocto(docCPF);
    v.setDocumento("5299822472"); // not a CPF of 10 digits, but 0529982247-2 is checked
    v.AjustarTamanho = true;
    v.Validar();
    EXPECT_NE(v.MensagemErro(), "CPF deve ter 11 dígitos. (Apenas números)");
    EXPECT_EQ(v.DigitoObtido().size(), 2);
}

// One validator goes through its states in order: not yet run, failed with a message, failed with
// an exception, and accepted while empty. Each step relies on the settings left by the ones before
// it.
TEST(Validador, ExibeDigitoCorretoERaiseExcept)
{
    TZEDiValidador v;
    v.setTipoDocto(docCNPJ);
    v.setDocumento("11.222.333/0001-80");
    // Setting the document does not validate it; until Validar runs, the message says so instead
    // of being empty, which would read as success.
    EXPECT_EQ(v.MensagemErro(), "Função Validar não foi chamada");
    // Replaces the plain "CNPJ inválido." of the table with a text that gives the calculated
    // digits: 81 here, against the 80 typed.
    v.ExibeDigitoCorreto = true;
    QString recebida;
    // The callback holds a reference to the local string, so that string has to outlive every call
    // to Validar that may report an error.
    v.OnMsgErro = [&](const QString& m) { recebida = m; };
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.MensagemErro(), "CNPJ inválido... Digito calculado: 81");
    EXPECT_EQ(recebida, v.MensagemErro());
    // The wrong CNPJ is still set, so the same failure that returned false above must now throw.
    v.RaiseExcept = true;
    EXPECT_THROW(v.Validar(), EZEDiException);
    // RaiseExcept is still on, so a refused empty document would not pass unnoticed; a true result
    // shows that PermiteVazio accepts it.
    v.setDocumento("");
    v.PermiteVazio = true;
    EXPECT_TRUE(v.Validar());
}

// The number of places picks the rule: eleven are read as a CPF, and twelve already get the CNPJ
// length message. The alphanumeric CNPJ has fourteen places but only nine digits, so counting
// digits alone would put it on the wrong side.
TEST(Validador, CNPJouCPFPeloTamanho)
{
    EXPECT_EQ(ValidarCNPJouCPF("123456789012"), "CNPJ deve ter 14 dígitos. (Apenas números)");
    EXPECT_EQ(ValidarCNPJouCPF("529.982.247-25"), "");
    // The letters of an alphanumeric CNPJ count as its places.
    EXPECT_EQ(ValidarCNPJouCPF("12.ABC.345/01DE-35"), "");
    // The check digits 35 are swapped to 53. Only the first 13 characters, exactly "CNPJ
    // inválido", are compared, which leaves the rest of the message open.
    EXPECT_EQ(ValidarCNPJouCPF("12.ABC.345/01DE-53").left(13), "CNPJ inválido");
}

// Traces both digit rules. From the right, 0063504142 gives 4 + 12 + 4 + 20 + 0 + 35 + 24 + 54 =
// 153; 153 leaves 10 when divided by 11, and 11 - 10 = 1. In modulo 10, 0123006789 gives 9 + 8 + 5
// + 6 + 0 + 0 + 6 + 2 + 2 + 0 = 38, which lacks 2 to reach 40.
TEST(CalcDigito, Regras)
{
    TZEDiCalcDigito c;
    c.TextoDigitos = "0063504142";
    c.CalculoPadrao();
    c.Calcular();
    EXPECT_EQ(c.SomaPonderada, 153); // weights 2..9 from the right, then again from 2
    EXPECT_EQ(c.DigitoResultado, 1);
    c.TextoDigitos = "0123006789";
    // The same object is reused, so the rule and both weights must be replaced, or the standard
    // ones set by CalculoPadrao would still apply.
    c.RegraDigito = rdModulo10;
    c.PesoInicial = 2;
    c.PesoFinal = 1;
    c.Calcular();
    EXPECT_EQ(c.SomaPonderada, 38); // weights 2, 1, 2, ...; products above 9 add their digits
    EXPECT_EQ(c.DigitoResultado, 2);
    // The sum is 77, an exact multiple of 11, so 11 - 0 would give 11; a result that does not fit
    // in one digit becomes "0".
    EXPECT_EQ(DigitoModulo11("123456"), "0");
}

// Besides placing separators, these cases fix what happens to input that does not fill its mask:
// some is padded with zeros, some comes back as typed and some becomes empty.
TEST(Formatacao, Mascaras)
{
    EXPECT_EQ(FormatarCPF("52998224725"), "529.982.247-25");
    EXPECT_EQ(FormatarCNPJ("11222333000181"), "11.222.333/0001-81");
    // Five digits are neither a CPF nor a CNPJ, so the text comes back without a mask or padding.
    EXPECT_EQ(FormatarCNPJouCPF("12345"), "12345");
    EXPECT_EQ(FormatarCAEPF("12345678901242"), "123.456.789/012-42");
    EXPECT_EQ(FormatarPlaca(" bra2e19"), "BRA-2E19");
    // Padded on the left to seven digits, 0000123, before the last one is split off as the check
    // digit.
    EXPECT_EQ(FormatarCheque("123"), "000012-3");
    EXPECT_EQ(FormatarPIS("12056412545"), "12.05641.254.5");
    EXPECT_EQ(FormatarCEP("01310"), "01310-000");
    // A short CEP is filled on both sides: the left zero completes the five-digit prefix, and then
    // the suffix becomes 000.
    EXPECT_EQ(FormatarCEP("1310"), "01310-000");
    // A number cannot carry its leading zero, so here the padding is on the left, up to eight
    // digits.
    EXPECT_EQ(FormatarCEP(1310100), "01310-100");
    EXPECT_EQ(FormatarFone("1133334444"), "(11)3333-4444");
    EXPECT_EQ(FormatarFone("33334444", "11"), "(11)3333-4444");
    EXPECT_EQ(FormatarFone("11933334444"), "(11)93333-4444");
    // This has eleven digits, like the mobile number above, so the 0800 prefix has to be
    // recognized before the length decides the layout.
    EXPECT_EQ(FormatarFone("08001234567"), "0800-123-4567");
    EXPECT_EQ(FormatarFone("0"), "");
    // The mask is filled from the right, and the places left over get zeros.
    EXPECT_EQ(AplicarMascara("123", "**.**"), "01.23");
    EXPECT_EQ(FormatarIE("110042490114", "SP"), "110.042.490.114");
    // The leading P selects another São Paulo layout, with its own separators.
    EXPECT_EQ(FormatarIE("P011004243002", "SP"), "P-01100424.3/002");
    EXPECT_EQ(FormatarIE("isento", "MG"), "isento");
}

// One row of the registration table: state, registration as typed, and the expected message, ""
// when valid.
struct CasoIE
{
    const char* uf;
    const char* ie;
    const char* mensagem;
};

class InscricaoEstadualTest : public ::testing::TestWithParam<CasoIE>
{
};

// A state may accept more than one layout: Pernambuco has rows of 9 and 14 digits, and Mato Grosso
// takes the same number with or without its leading zeros. "IsEnTo" is accepted whatever its case.
TEST_P(InscricaoEstadualTest, RegraDaUF)
{
    const CasoIE& c = GetParam();
    // The registration goes first and the state second, the reverse of the row's fields. Both are
    // QString, so swapping them would still compile.
    EXPECT_EQ(ValidarInscEstadual(QString::fromUtf8(c.ie), QString::fromUtf8(c.uf)),
              QString::fromUtf8(c.mensagem))
        << c.uf << " " << c.ie;
}

// Published examples of each state's registration layout.
INSTANTIATE_TEST_SUITE_P(
    PorUF, InscricaoEstadualTest,
    ::testing::Values(
        CasoIE{"AC", "01.004.823/001-12", ""}, CasoIE{"AL", "240000048", ""}, CasoIE{"AP", "030123459", ""},
        CasoIE{"AM", "999999990", ""}, CasoIE{"BA", "123456-63", ""}, CasoIE{"BA", "1000003-06", ""},
        CasoIE{"CE", "06000001-5", ""}, CasoIE{"DF", "07300001001-09", ""}, CasoIE{"ES", "999999990", ""},
        CasoIE{"GO", "10.987.654-7", ""}, CasoIE{"MA", "120000385", ""}, CasoIE{"MT", "0013000001-9", ""},
        CasoIE{"MT", "130000019", ""}, CasoIE{"MG", "062.307.904/0081", ""}, CasoIE{"PA", "15-999999-5", ""},
        CasoIE{"PB", "16000001-7", ""}, CasoIE{"PR", "123.45678-50", ""}, CasoIE{"PE", "0321418-40", ""},
        CasoIE{"PE", "18.1.001.0000004-9", ""}, CasoIE{"PI", "190000015", ""},
        CasoIE{"RJ", "99.999.99-3", ""}, CasoIE{"RN", "20.040.040-1", ""}, CasoIE{"RN", "20.0.040.040-0", ""},
        CasoIE{"RS", "224/3658792", ""}, CasoIE{"RO", "101.62521-3", ""}, CasoIE{"RO", "0000000062521-3", ""},
        CasoIE{"RR", "24006628-1", ""}, CasoIE{"SC", "251.040.852", ""}, CasoIE{"SP", "110.042.490.114", ""},
        CasoIE{"SP", "P-01100424.3/002", ""}, CasoIE{"SE", "27123456-3", ""},
        CasoIE{"TO", "29.01.022783-6", ""}, CasoIE{"MG", "IsEnTo", ""},
        CasoIE{"SP", "110.042.491.114", "Insc.Estadual inválida para SP Dígito verificador inválido."},
        CasoIE{"EX", "123",
               "Insc.Estadual inválida para EX Tamanho inválido: Esperado 0 caracteres, mas foram "
               "digitados somente 3 caracteres."},
        CasoIE{"GO", "129876540", "Insc.Estadual inválida para GO Prefixo IE Inválido 10 ou 11 / 20 a 29"},
        CasoIE{"AC", "110048230", "Insc.Estadual inválida para AC Dígito 1 deveria ser 0 "},
        CasoIE{"SP", "", "Inscrição Estadual não pode ser vazio."},
        CasoIE{"", "110042490114", "Informe a UF no campo Complemento"},
        CasoIE{"SP", "11A042490114", "Caracteres inválidos na Inscrição Estadual"}));

// Ids worked out with each state's published check-digit method (the ones ending in 0 or 1 are where
// a remainder turns into a special digit); each invalid one is a valid id with one check digit moved.
struct CasoIEGerado
{
    const char* uf;
    const char* ie;
    // A flag is enough because every invalid row fails for the same reason, and its message can be
    // built from the state.
    bool valida;
};

// Amazonas shows the special digits, with weights 9 down to 2. 142177431 sums to 142, remainder
// 10, digit 11 - 10 = 1. 104904950 sums to 144, remainder 1, and 11 - 1 = 10 becomes 0. 490267300
// sums to 187, remainder 0, and 11 also becomes 0.
TEST(InscricaoEstadual, ConfereCadaUFComIdsValidosEInvalidos)
{
    static const CasoIEGerado casos[] = {
        {"AC", "0109679290800", true},   {"AC", "0172837832601", true},  {"AC", "0161663049448", true},
        {"AC", "0161663049449", false},  {"AC", "011023740", true},      {"AC", "019290071", true},
        {"AC", "015400913", true},       {"AC", "015400914", false},     {"AL", "247145211", true},
        {"AL", "240790960", true},       {"AL", "246909110", true},      {"AL", "246909111", false},
        {"AP", "037031791", true},       {"AP", "037405420", true},      {"AP", "039382575", true},
        {"AP", "039382576", false},      {"AP", "030180301", true},      {"AP", "030172880", true},
        {"AP", "030172855", true},       {"AP", "030172856", false},     {"AP", "037108131", true},
        {"AP", "032327730", true},       {"AP", "039359956", true},      {"AP", "039359957", false},
        {"AM", "142177431", true},       {"AM", "104904950", true},      {"AM", "490267300", true},
        {"AM", "490267301", false},      {"CE", "020780230", true},      {"CE", "009513671", true},
        {"CE", "043081720", true},       {"CE", "043081721", false},     {"ES", "391096710", true},
        {"ES", "305821571", true},       {"ES", "267949650", true},      {"ES", "267949651", false},
        {"MA", "128242370", true},       {"MA", "120004461", true},      {"MA", "120901382", true},
        {"MA", "120901383", false},      {"MS", "289977401", true},      {"MS", "288403070", true},
        {"MS", "285736922", true},       {"MS", "285736923", false},     {"PA", "156252481", true},
        {"PA", "158403630", true},       {"PA", "151730865", true},      {"PA", "151730866", false},
        {"PA", "756184711", true},       {"PA", "759246840", true},      {"PA", "755681436", true},
        {"PA", "755681437", false},      {"PB", "162326750", true},      {"PB", "163547181", true},
        {"PB", "166385417", true},       {"PB", "166385418", false},     {"PI", "199383901", true},
        {"PI", "194539520", true},       {"PI", "192981706", true},      {"PI", "192981707", false},
        {"SC", "049669540", true},       {"SC", "772738661", true},      {"SC", "104549084", true},
        {"SC", "104549085", false},      {"SE", "046937030", true},      {"SE", "587335521", true},
        {"SE", "821114174", true},       {"SE", "821114175", false},     {"TO", "870296701", true},
        {"TO", "294223690", true},       {"TO", "432079246", true},      {"TO", "432079247", false},
        {"TO", "29996125040", true},     {"TO", "29910680611", true},    {"TO", "29920251915", true},
        {"TO", "29920251916", false},    {"BA", "416525881", true},      {"BA", "689117620", true},
        {"BA", "668369890", true},       {"BA", "668369891", false},     {"DF", "0777317081201", true},
        {"DF", "0755493322290", true},   {"DF", "0797024145944", true},  {"DF", "0797024145945", false},
        {"GO", "259141410", true},       {"GO", "103066381", true},      {"GO", "100176380", true},
        {"GO", "100176381", false},      {"GO", "101077890", true},      {"GO", "101058421", true},
        {"GO", "101032234", true},       {"GO", "101032235", false},     {"MT", "50156888110", true},
        {"MT", "39728172181", true},     {"MT", "22982699167", true},    {"MT", "22982699168", false},
        {"MG", "0321624890681", true},   {"MG", "5657104802830", true},  {"MG", "6856315055779", true},
        {"MG", "6856315055770", false},  {"PR", "1850134991", true},     {"PR", "1463369140", true},
        {"PR", "8268767194", true},      {"PR", "8268767195", false},    {"PE", "18928944065831", true},
        {"PE", "18899995218200", true},  {"PE", "18214406022980", true}, {"PE", "18214406022981", false},
        {"PE", "068255160", true},       {"PE", "889784191", true},      {"PE", "130148202", true},
        {"PE", "130148203", false},      {"RJ", "95977030", true},       {"RJ", "13896631", true},
        {"RJ", "80147350", true},        {"RJ", "80147351", false},      {"RN", "208202951", true},
        {"RN", "207887900", true},       {"RN", "204560101", true},      {"RN", "204560102", false},
        {"RN", "2056624931", true},      {"RN", "2001890150", true},     {"RN", "2009579860", true},
        {"RN", "2009579861", false},     {"RS", "3503444000", true},     {"RS", "4181659991", true},
        {"RS", "9437492463", true},      {"RS", "9437492464", false},    {"RO", "459634701", true},
        {"RO", "407747980", true},       {"RO", "384082597", true},      {"RO", "384082598", false},
        {"RO", "51106812729611", true},  {"RO", "79250608328880", true}, {"RO", "43288529435633", true},
        {"RO", "43288529435634", false}, {"RR", "242367750", true},      {"RR", "248996631", true},
        {"RR", "245651454", true},       {"RR", "245651455", false},     {"SP", "184731155730", true},
        {"SP", "128868993711", true},    {"SP", "202417276295", true},   {"SP", "202417276296", false},
        {"SP", "P725134850670", true},   {"SP", "P832315101804", true},  {"SP", "P027170254006", true},
        {"SP", "P027170255006", false}};
    for (const CasoIEGerado& c : casos) {
        const QString uf = QString::fromLatin1(c.uf);
        // Expecting the check-digit message, not just any error, shows that an invalid id got past
        // the size and prefix rules.
        const QString esperado =
            c.valida ? QString()
                     : QStringLiteral("Insc.Estadual inválida para ") + uf + " Dígito verificador inválido.";
        EXPECT_EQ(ValidarInscEstadual(QString::fromLatin1(c.ie), uf), esperado) << c.uf << " " << c.ie;
    }
}

} // namespace

// The writers' GTIN check answers every code as the validator does: the right codes of each size
// (their last digit from 0 to 9 takes in the right one and nine wrong), and those with other
// characters or sizes, which keep the validator's messages.
TEST(Validador, GTINDosEscritoresComoOValidador)
{
    // Counts the codes the validator accepts, so that two functions agreeing to refuse everything
    // could not pass.
    int certos = 0;
    for (const char* base : {"1234567", "7891000", "00000000000", "78910001001", "789100010010",
                             "614141007349", "1789100010010", "9999999999999", "0000000000000"}) {
        // The bases have 7, 11, 12 or 13 digits, so the tenth character completes each GTIN size:
        // 8, 12, 13 and 14. For 1234567 the weighted sum is 60, so only a final 0 is right.
        for (char ultimo = '0'; ultimo <= '9'; ++ultimo) {
            const std::string codigo = std::string(base) + ultimo;
            const std::string esperada = ValidarGTIN(QString::fromStdString(codigo)).toStdString();
            EXPECT_EQ(dfe::ValidarGTIN(codigo), esperada) << codigo;
            certos += esperada.empty();
        }
    }
    // One right digit for each of the nine bases. This includes the two all-zero bases, whose code
    // ending in 0 counts as valid.
    EXPECT_EQ(certos, 9);
    // The last code holds a superscript one, which is two bytes in the std::string but one
    // character in the QString: 14 against 13, so counting bytes could change the answer. Its
    // literal is split because the hex escape would otherwise take in the digits after it.
    for (const char* codigo :
         {"", " ", "7891000100103 ", " 7891000100103", "7891000-100103", "789.1000.100103", "78910A0100103",
          "789100010010a", "789100010", "789100010010345", "1234567",
          "7891000\xc2\xb9"
          "00103"})
        EXPECT_EQ(dfe::ValidarGTIN(codigo), ValidarGTIN(QString::fromUtf8(codigo)).toStdString()) << codigo;
}
