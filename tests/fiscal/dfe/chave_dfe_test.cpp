/*
 * Exercises the access key functions, the field validators and the text helpers for signed XML. A
 * key has 44 characters: state (2), year and month (4), issuer (14), model (2), series (3), number
 * (9), emission type (1), code (8) and check digit (1). Keys built by GerarChaveAcesso are passed
 * to ValidarChave and to the Extrair functions, which must give back what went in, also behind an
 * "NFe" prefix or when written in groups. The tests share no state and may run in any order.
 */
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/dfe_exception.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

TEST(ChaveAcesso, GeradaEValida)
{
    // A code of 0 asks for a drawn one: the code read back from the key passes ValidarCodigoDFe,
    // which refuses 0. The 1 passed to that check is the document's number, which the code may not
    // repeat.
    const QString chave = GerarChaveAcesso(35, QDate(2024, 3, 15), "11.222.333/0001-81", 1, 1, 1, 0, 55);
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(ValidarChave(chave));
    const int codigo = ExtrairCodigoChaveAcesso(chave);
    EXPECT_TRUE(ValidarCodigoDFe(codigo, 1, 8));
    // A negative code is not drawn: it is written as eight zeros, at offset 35 of the key.
    EXPECT_EQ(GerarChaveAcesso(35, QDate(2024, 3, 15), "11222333000181", 1, 1, 1, -5, 55).mid(35, 8),
              "00000000");
    // The last digit is modulo 11 with weights 2 to 9 repeating from the right: the sum is 457,
    // 457 mod 11 is 6, and 11 - 6 gives 5.
    EXPECT_EQ(GerarChaveAcesso(35, QDate(2024, 3, 15), "11222333000181", 1, 1, 1, 12345678, 55),
              "35240311222333000181550010000000011123456785");
    // With the last argument given, the first of the eight code places (offset 35) holds the site
    // digit 3, and 12345678 is cut to 1234567 to fit the seven places left.
    const QString site = GerarChaveAcesso(35, QDate(2024, 3, 15), "11222333000181", 1, 1, 1, 12345678, 62, 3);
    EXPECT_EQ(site.mid(35, 1), "3");
    EXPECT_EQ(ExtrairCodigoChaveAcesso(site), 1234567);
    // Beside a site digit the code takes seven places: a code of seven digits or fewer is written
    // whole, right-aligned; only an eighth digit is cut.
    for (const auto& [codigo, escrito] :
         {std::pair{1234567, "1234567"}, std::pair{42, "0000042"}, std::pair{98765432, "9876543"}}) {
        const QString k = GerarChaveAcesso(35, QDate(2024, 3, 15), "11222333000181", 1, 1, 1, codigo, 66, 2);
        EXPECT_EQ(k.mid(35, 1), "2") << codigo;
        EXPECT_EQ(k.mid(36, 7), QString::fromLatin1(escrito)) << codigo;
        EXPECT_TRUE(ValidarChave(k)) << codigo;
    }
}

TEST(ChaveAcesso, ChavesInvalidas)
{
    const QString boa = "35240311222333000181550010000000011123456785";
    EXPECT_TRUE(ValidarChave(FormatarChaveAcesso(boa)));
    // The correct check digit of this key is 5, so a 3 in its place must be refused.
    EXPECT_FALSE(ValidarChave(boa.left(43) + "3"));
    // Here the state becomes 00, and in the next check the month becomes 13.
    EXPECT_FALSE(ValidarChave("00" + boa.mid(2)));
    EXPECT_FALSE(ValidarChave(boa.left(4) + "13" + boa.mid(6)));
}

TEST(ChaveAcesso, FormatarEExtrair)
{
    const QString chave = "35240311222333000181550010000000011123456785";
    // Groups of four make eleven groups out of 44 characters, hence ten spaces. A 45th character
    // is not dropped but starts a group of its own, as the next check shows.
    EXPECT_EQ(FormatarChaveAcesso(chave).count(' '), 10);
    EXPECT_TRUE(FormatarChaveAcesso(chave + "9").endsWith(" 9"));
    EXPECT_EQ(FormatarNumeroDocumentoFiscal("1234"), "000.001.234");
    EXPECT_EQ(ExtrairCodigoChaveAcesso("NFe" + chave), 12345678);
    EXPECT_EQ(ExtrairUFChaveAcesso(chave), 35);
    EXPECT_EQ(ExtrairSerieChaveAcesso(chave), 1);
    EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(chave), 1);
    EXPECT_EQ(ExtrairDigitoChaveAcesso(chave), 5);
    EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(chave), "11222333000181");
    // The issuer field of this key, of model 55 and series 910, holds 00052998224725: an
    // eleven-digit CPF padded on the left with three zeros, which are removed from the result.
    EXPECT_EQ(ExtrairCNPJCPFChaveAcesso("35240300052998224725559100000000011123456787"), "52998224725");
    // The issuer comes out the same from an identifier or a key written in groups, for the models
    // that may carry a CPF as for the others.
    for (const QString& k : {chave, QStringLiteral("35240300052998224725559100000000011123456787")}) {
        EXPECT_EQ(ExtrairCNPJCPFChaveAcesso("NFe" + k), ExtrairCNPJCPFChaveAcesso(k)) << k.toStdString();
        EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(FormatarChaveAcesso(k)), ExtrairCNPJCPFChaveAcesso(k))
            << k.toStdString();
    }
    // Model 59 divides the places after the model differently: nine digits (000012345), six
    // (123456), then a code of six (123456) and the check digit 7. Reading eight digits here would
    // mix the code with the field before it.
    EXPECT_EQ(ExtrairCodigoChaveAcesso("35240311222333000181590000123451234561234567"), 123456);
    // A text too short to hold a code raises an error, so that it cannot be mistaken for a code of
    // 0.
    EXPECT_THROW(ExtrairCodigoChaveAcesso("3524031122"), EConvertError);
    // Starts at -1 so that the 0 checked below proves that GerarDigito writes its output even when
    // it returns false.
    int digito = -1;
    EXPECT_FALSE(GerarDigito(digito, "123"));
    EXPECT_EQ(digito, 0);
}

// Keys of numeric and alphanumeric CNPJs: the CNPJ's characters stay in positions 7 to 20 and the
// check digit counts each character as its code minus 48.
TEST(ChaveAcesso, CNPJNumericoEAlfanumerico)
{
    struct Caso
    {
        const char* cnpj;
        const char* chave;
    };
    // The last two cases are one CNPJ, masked in upper case and bare in lower case, and must give
    // the same key. Its letters count as A = 17 up to E = 21, which makes the weighted sum 797;
    // 797 mod 11 is 5, so the check digit is 6.
    const Caso casos[] = {
        {"11.222.333/0001-81", "35240311222333000181550010000000011123456785"},
        {"12.ABC.345/01DE-35", "35240312ABC34501DE35550010000000011123456786"},
        {"12abc34501de35", "35240312ABC34501DE35550010000000011123456786"},
    };
    for (const auto& c : casos) {
        const QString chave = GerarChaveAcesso(35, QDate(2024, 3, 15), c.cnpj, 1, 1, 1, 12345678, 55);
        EXPECT_EQ(chave, c.chave) << c.cnpj;
        EXPECT_TRUE(ValidarChave(chave)) << c.cnpj;
        EXPECT_TRUE(ValidarChave("NFe" + FormatarChaveAcesso(chave))) << c.cnpj;
        int digito = -1;
        // The digit is computed from the first 43 characters; the 44th is what it must reproduce.
        EXPECT_TRUE(GerarDigito(digito, chave.left(43)));
        EXPECT_EQ(digito, chave.right(1).toInt());
        EXPECT_EQ(FormatarChaveAcesso(chave).remove(' '), chave);
        EXPECT_EQ(FormatarChaveAcesso(chave).count(' '), 10);
        EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(chave), chave.mid(6, 14));
        EXPECT_EQ(ExtrairUFChaveAcesso("NFe" + chave), 35);
        EXPECT_EQ(ExtrairSerieChaveAcesso("NFe" + chave), 1);
        EXPECT_EQ(ExtrairCodigoChaveAcesso("NFe" + chave), 12345678);
        EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso("NFe" + chave), 1);
        EXPECT_EQ(ExtrairDigitoChaveAcesso("NFe" + chave), chave.right(1).toInt());
    }
    const QString alfa = "35240312ABC34501DE35550010000000011123456786";
    EXPECT_FALSE(ValidarChave(alfa.left(43) + "5")) << "wrong check digit";
    // Puts a letter in the month; the next check puts one in the model, just after the issuer's
    // fourteen places.
    EXPECT_FALSE(ValidarChave("3524A3" + alfa.mid(6))) << "letters only in the CNPJ's positions";
    EXPECT_FALSE(ValidarChave(alfa.left(20) + "5A" + alfa.mid(22))) << "letters only in the CNPJ's positions";
}

// The key of an Id, an event's Id or a key as replied: the prefix goes, an alphanumeric CNPJ's
// letters stay (in upper case), and digits come out as their digits always did.
TEST(ChaveAcesso, ChaveDoIdComOuSemLetras)
{
    struct Caso
    {
        const char *id, *chave;
    } const casos[] = {
        {"NFe35250311222333000181650010000015201123456787", "35250311222333000181650010000015201123456787"},
        {"NFe35250312ABC34501DE35650010000015201123456787", "35250312ABC34501DE35650010000015201123456787"},
        {"MDFe35250312abc34501de35580010000000421873645290", "35250312ABC34501DE35580010000000421873645290"},
        {"ID1101113525031122233300018165001000001520112345678701",
         "1101113525031122233300018165001000001520112345678701"},
        {"3525 0312 ABC3 4501 DE35", "35250312ABC34501DE35"},
        {"", ""},
    };
    // The result is not cut to a key's length: the event's Id keeps its type, key and sequence, 6
    // + 44 + 2 = 52 digits. A partial key in groups loses just its spaces, and an empty text stays
    // empty.
    for (const Caso& c : casos)
        EXPECT_EQ(ChaveDoId(c.id), c.chave) << c.id;
}

TEST(ChaveAcesso, CodigosTriviaisRecusados)
{
    // Codes are judged at their written width. Refused are one repeated digit and runs that count
    // upwards, also past nine (90123456) or from a leading zero (1234567 is written 01234567).
    for (int c : {0, 11111111, 99999999, 12345678, 23456789, 90123456, 1234567})
        EXPECT_FALSE(ValidarCodigoDFe(c, 5, 8)) << c;
    // Refused because the code equals the document's number.
    EXPECT_FALSE(ValidarCodigoDFe(5, 5, 8));
    // One digit away from the refused run 12345678, which shows that the whole run has to match.
    EXPECT_TRUE(ValidarCodigoDFe(12345679, 5, 8));
    EXPECT_FALSE(ValidarCodigoDFe(123456, 5, 7)); // 0123456 read as an integer
    EXPECT_FALSE(ValidarCodigoDFe(1234, 5, 6));
}

// A drawn code has rules only at seven and eight digits: a draw of another length is refused at
// once instead of drawing forever, and the two lengths draw codes their own check accepts.
TEST(ChaveAcesso, CodigoSorteadoSoDeSeteOuOitoDigitos)
{
    // EXPECT_THROW also bounds the call: a draw that kept looking for an acceptable code would
    // hang the test here.
    for (int digitos : {0, 1, 6, 9, 10})
        EXPECT_THROW(GerarCodigoDFe(5, digitos), EZEDiDFeException) << digitos;
    for (int digitos : {7, 8}) {
        // The code is random, so the test checks its properties and not a value. The bound is
        // strict because a code of nines alone is refused as a repeated digit.
        const int codigo = GerarCodigoDFe(5, digitos);
        EXPECT_TRUE(ValidarCodigoDFe(codigo, 5, digitos)) << digitos;
        EXPECT_LT(codigo, digitos == 7 ? 9999999 : 99999999);
    }
}

TEST(Validadores, CamposDosEscritores)
{
    EXPECT_TRUE(ValidarMunicipio(9999999));
    // Accepted although its last digit breaks the usual rule, by which 220191 would end in 1. The
    // next code follows the rule: 355030 gives 8, so 3550308 passes and 3550309 does not.
    EXPECT_TRUE(ValidarMunicipio(2201919));
    EXPECT_TRUE(ValidarMunicipio(3550308)); // São Paulo
    EXPECT_FALSE(ValidarMunicipio(3550309));
    EXPECT_FALSE(ValidarMunicipio(3500005));
    // The result is a number, not a bool: the -1 of an unknown country would count as true in a
    // plain condition.
    EXPECT_EQ(ValidarCodigoPais(1058), 1);
    EXPECT_EQ(ValidarCodigoPais(1), -1);
    // Empty is accepted here, unlike for the state below, where "EX" is valid but lower case is
    // not.
    EXPECT_TRUE(ValidarNRE(""));
    EXPECT_TRUE(ValidarUF("EX"));
    EXPECT_FALSE(ValidarUF(""));
    EXPECT_FALSE(ValidarUF("sp"));
    EXPECT_TRUE(ValidarAAMM("2412"));
    EXPECT_FALSE(ValidarAAMM("2400"));
    EXPECT_TRUE(ValidarISUF("101010109"));
    // The answer depends on the layout version: model 2 is accepted at 4.0 and refused at 3.1.
    EXPECT_TRUE(ValidarMod(2, 4.0));
    EXPECT_FALSE(ValidarMod(2, 3.1));
    EXPECT_TRUE(ValidarListaServicos(1401));
    EXPECT_FALSE(ValidarListaServicos(1707));
    EXPECT_TRUE(ValidarNVE("AB1234"));
    EXPECT_FALSE(ValidarNVE("A11234"));
    // With true, a numeric text is padded with zeros to three places and other text is left as it
    // is. With false, just the outer spaces go.
    EXPECT_EQ(ExecutarAjusteTagNro(true, "5"), "005");
    EXPECT_EQ(ExecutarAjusteTagNro(true, "12"), "012");
    EXPECT_EQ(ExecutarAjusteTagNro(true, "S/N"), "S/N");
    EXPECT_EQ(ExecutarAjusteTagNro(false, " 5 "), "5");
}

TEST(XmlUtilitarios, ModeloDeAssinaturaEURI)
{
    // The fourth argument is inserted as it stands right after the tag name, so its leading space
    // is part of it. The digest choice sets both the signature and the digest algorithm, and the
    // second argument decides whether X509Data is written.
    const QString s = SignatureAlgorithmURIs("NFe1", true, "", " Id=\"sv\"", dgstSHA256);
    EXPECT_TRUE(
        s.contains("<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\" />"));
    EXPECT_TRUE(s.contains("<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\" />"));
    EXPECT_TRUE(s.contains("<Reference URI=\"#NFe1\">"));
    EXPECT_TRUE(s.contains("<SignatureValue Id=\"sv\"></SignatureValue>"));
    EXPECT_FALSE(SignatureAlgorithmURIs("", false, "", "", dgstSHA1).contains("X509Data"));
    EXPECT_EQ(ExtraiURI("<NFe><infNFe versao=\"4.00\" Id=\"NFe123\">", "infNFe"), "NFe123");
    EXPECT_EQ(ExtraiURI("<a/>", "infNFe"), "");
    // Caught by hand because the message is checked too, which EXPECT_THROW cannot do. FAIL covers
    // a call that returns normally on the unclosed quote.
    try {
        ExtraiURI("<infNFe Id=\"NFe123", "infNFe");
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Não encontrei inicio do URI: aspas final");
    }
    // A signature in any case, anywhere in the text, is one; a prefixed one, or part of the name,
    // is none to this look.
    const struct
    {
        const char* xml;
        bool assinado;
    } casos[] = {
        {"<NFe><Signature/></NFe>", true},
        {"<Signature/><NFe/>", true},
        {"<NFe/><SIGNATURE", true},
        {"<a><signature xmlns=\"x\"></signature><b/><b/></a>", true},
        {"<a><sIgnature/><Signatur/></a>", true},
        {"<NFe/><Signatur", false},
        {"<NFe><ds:Signature/></NFe>", false},
        {"<NFe>Signature</NFe>", false},
        {"", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(XmlEstaAssinado(QString::fromUtf8(c.xml)), c.assinado) << c.xml;
}

TEST(XmlUtilitarios, ObterDFeXML)
{
    const QString ns = "http://www.portalfiscal.inf.br/nfe";
    // The element is lifted out of its wrapper. The XML declaration is kept when there is one, and
    // the namespace is added just when the element declares none: the next case keeps its own
    // xmlns="x". A missing element gives an empty text.
    EXPECT_EQ(ObterDFeXML("<?xml version=\"1.0\"?><env><NFe><infNFe/></NFe></env>", "NFe", ns),
              "<?xml version=\"1.0\"?><NFe xmlns=\"" + ns + "\"><infNFe/></NFe>");
    EXPECT_EQ(ObterDFeXML("<env><NFe xmlns=\"x\"><infNFe/></NFe></env>", "NFe", ns),
              "<NFe xmlns=\"x\"><infNFe/></NFe>");
    EXPECT_EQ(ObterDFeXML("<env/>", "NFe", ns), "");
    // Just the length is checked: a 20-byte SHA-1 digest takes 28 characters in Base64.
    EXPECT_EQ(CalcularHashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO",
                               "41180678393592000146558900000006041028190697")
                  .size(),
              28);
}

} // namespace
