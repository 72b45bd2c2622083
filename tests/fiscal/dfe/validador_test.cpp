#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/validacoes.h"
#include "fiscal/dfe/validador.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

struct CasoDoc
{
    TZEDiValTipoDocto tipo;
    const char* documento;
    const char* complemento;
    const char* mensagem; // "" when valid
};

class ValidadorTest : public ::testing::TestWithParam<CasoDoc>
{
};

TEST_P(ValidadorTest, MensagemDoDocumento)
{
    const CasoDoc& c = GetParam();
    EXPECT_EQ(ValidarDocumento(c.tipo, QString::fromUtf8(c.documento), QString::fromUtf8(c.complemento)),
              QString::fromUtf8(c.mensagem))
        << c.documento;
}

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

TEST(Validador, ExibeDigitoCorretoERaiseExcept)
{
    TZEDiValidador v;
    v.setTipoDocto(docCNPJ);
    v.setDocumento("11.222.333/0001-80");
    EXPECT_EQ(v.MensagemErro(), "Função Validar não foi chamada");
    v.ExibeDigitoCorreto = true;
    QString recebida;
    v.OnMsgErro = [&](const QString& m) { recebida = m; };
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.MensagemErro(), "CNPJ inválido... Digito calculado: 81");
    EXPECT_EQ(recebida, v.MensagemErro());
    v.RaiseExcept = true;
    EXPECT_THROW(v.Validar(), EZEDiException);
    v.setDocumento("");
    v.PermiteVazio = true;
    EXPECT_TRUE(v.Validar());
}

TEST(Validador, CNPJouCPFPeloTamanho)
{
    EXPECT_EQ(ValidarCNPJouCPF("123456789012"), "CNPJ deve ter 14 dígitos. (Apenas números)");
    EXPECT_EQ(ValidarCNPJouCPF("529.982.247-25"), "");
    // The letters of an alphanumeric CNPJ count as its places.
    EXPECT_EQ(ValidarCNPJouCPF("12.ABC.345/01DE-35"), "");
    EXPECT_EQ(ValidarCNPJouCPF("12.ABC.345/01DE-53").left(13), "CNPJ inválido");
}

TEST(CalcDigito, Regras)
{
    TZEDiCalcDigito c;
    c.TextoDigitos = "0063504142";
    c.CalculoPadrao();
    c.Calcular();
    EXPECT_EQ(c.SomaPonderada, 153); // weights 2..9 from the right, then again from 2
    EXPECT_EQ(c.DigitoResultado, 1);
    c.TextoDigitos = "0123006789";
    c.RegraDigito = rdModulo10;
    c.PesoInicial = 2;
    c.PesoFinal = 1;
    c.Calcular();
    EXPECT_EQ(c.SomaPonderada, 38); // weights 2, 1, 2, ...; products above 9 add their digits
    EXPECT_EQ(c.DigitoResultado, 2);
    EXPECT_EQ(DigitoModulo11("123456"), "0");
}

TEST(Formatacao, Mascaras)
{
    EXPECT_EQ(FormatarCPF("52998224725"), "529.982.247-25");
    EXPECT_EQ(FormatarCNPJ("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(FormatarCNPJouCPF("12345"), "12345");
    EXPECT_EQ(FormatarCAEPF("12345678901242"), "123.456.789/012-42");
    EXPECT_EQ(FormatarPlaca(" bra2e19"), "BRA-2E19");
    EXPECT_EQ(FormatarCheque("123"), "000012-3");
    EXPECT_EQ(FormatarPIS("12056412545"), "12.05641.254.5");
    EXPECT_EQ(FormatarCEP("01310"), "01310-000");
    EXPECT_EQ(FormatarCEP("1310"), "01310-000");
    EXPECT_EQ(FormatarCEP(1310100), "01310-100");
    EXPECT_EQ(FormatarFone("1133334444"), "(11)3333-4444");
    EXPECT_EQ(FormatarFone("33334444", "11"), "(11)3333-4444");
    EXPECT_EQ(FormatarFone("11933334444"), "(11)93333-4444");
    EXPECT_EQ(FormatarFone("08001234567"), "0800-123-4567");
    EXPECT_EQ(FormatarFone("0"), "");
    EXPECT_EQ(AplicarMascara("123", "**.**"), "01.23");
    EXPECT_EQ(FormatarIE("110042490114", "SP"), "110.042.490.114");
    EXPECT_EQ(FormatarIE("P011004243002", "SP"), "P-01100424.3/002");
    EXPECT_EQ(FormatarIE("isento", "MG"), "isento");
}

struct CasoIE
{
    const char* uf;
    const char* ie;
    const char* mensagem;
};

class InscricaoEstadualTest : public ::testing::TestWithParam<CasoIE>
{
};

TEST_P(InscricaoEstadualTest, RegraDaUF)
{
    const CasoIE& c = GetParam();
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

} // namespace

// The writers' GTIN check answers every code as the validator does: the right codes of each size
// (their last digit from 0 to 9 takes in the right one and nine wrong), and those with other
// characters or sizes, which keep the validator's messages.
TEST(Validador, GTINDosEscritoresComoOValidador)
{
    int certos = 0;
    for (const char* base : {"1234567", "7891000", "00000000000", "78910001001", "789100010010",
                             "614141007349", "1789100010010", "9999999999999", "0000000000000"}) {
        for (char ultimo = '0'; ultimo <= '9'; ++ultimo) {
            const std::string codigo = std::string(base) + ultimo;
            const std::string esperada = ValidarGTIN(QString::fromStdString(codigo)).toStdString();
            EXPECT_EQ(dfe::ValidarGTIN(codigo), esperada) << codigo;
            certos += esperada.empty();
        }
    }
    EXPECT_EQ(certos, 9);
    for (const char* codigo :
         {"", " ", "7891000100103 ", " 7891000100103", "7891000-100103", "789.1000.100103", "78910A0100103",
          "789100010010a", "789100010", "789100010010345", "1234567",
          "7891000\xc2\xb9"
          "00103"})
        EXPECT_EQ(dfe::ValidarGTIN(codigo), ValidarGTIN(QString::fromUtf8(codigo)).toStdString()) << codigo;
}
