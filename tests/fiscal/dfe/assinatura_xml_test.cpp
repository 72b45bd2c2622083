#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "support/certificados_teste.h"
#include "support/pkcs12_teste.h"
#include "support/qt_printers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>

namespace {

const QString kInut =
    "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut "
    "Id=\"ID35241122233300018155001000000001000000010\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ>"
    "<cUF>35</cUF><ano>24</ano><CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>1"
    "</nNFIni><nNFFin>10</nNFFin><xJust>Numeracao pulada por falha no sistema</xJust></infInut>"
    "</inutNFe>";

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void configurar(TDFeSSL& ssl, const QString& pfx = CertificadosTeste::Obter().clientePfx)
{
    ssl.setSSLCryptLib(cryOpenSSL);
    ssl.setSSLXmlSignLib(xsLibXml2);
    ssl.setDadosPFX(lerArquivo(pfx));
    ssl.setSenha(CertificadosTeste::Obter().senha);
}

QString schema(const char* nome)
{
    return QDir(PastaSchemasInstalados())
        .filePath(QStringLiteral("nfe-PL_009_V4/") + QString::fromLatin1(nome));
}

TEST(Certificado, DadosDoPFX)
{
    TDFeSSL ssl;
    configurar(ssl);
    EXPECT_EQ(ssl.GetCertCNPJ(), "11222333000181");
    EXPECT_EQ(ssl.GetCertRazaoSocial(), "FARMACIA TESTE LTDA");
    EXPECT_EQ(ssl.GetDadosCertificado().Certificadora, "AC TESTE");
    EXPECT_GT(ssl.GetCertDataVenc(), QDateTime::currentDateTime());
    EXPECT_EQ(ssl.GetDadosCertificado().Tipo, tpcA1);
    EXPECT_EQ(ssl.GetDadosCertificado().Thumbprint.size(), 40);
    EXPECT_NO_THROW(ssl.ValidarCNPJCertificado("11.222.333/0002-62")); // a branch of the same company
    EXPECT_THROW(ssl.ValidarCNPJCertificado("11444777000161"), EZEDiDFeException);
    EXPECT_NO_THROW(ssl.ValidarCNPJCertificado("1122233300018")); // not 14 digits: nothing to check

    TDFeSSL outro;
    configurar(outro, CertificadosTeste::Obter().semCnpjPfx);
    EXPECT_EQ(outro.GetCertCNPJ(), "11222333000181"); // from the ICP-Brasil other-name
}

// The document's CNPJ is held against the certificate's by its root, letters and all: a CNPJ with
// letters (upper or lower case, masked or not) is checked, never let through unchecked.
TEST(Certificado, CnpjDoDocumentoContraODoCertificado)
{
    const QString numerico = CertificadosTeste::Obter().clientePfx;
    const QString alfanumerico = CertificadosTeste::Obter().alfanumericoPfx;
    const QString diferente =
        QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
    const struct
    {
        const QString& certificado;
        const char* documento;
        QString erro; // empty: none
    } casos[] = {
        {numerico, "11.222.333/0002-62", {}},
        {numerico, "11444777000161", diferente},
        {numerico, "12.ABC.345/01DE-35", diferente},
        {numerico, "12abc34501de35", diferente},
        {numerico, "12ABC34501DE36", QStringLiteral("Erro CNPJ Documento: CNPJ inválido.")},
        {numerico, "1122233300018", {}}, // not 14 places: nothing to check
        {alfanumerico, "12.abc.345/01de-35", {}},
        {alfanumerico, "12ABC345000269", {}}, // a branch of the same company
        {alfanumerico, "11222333000181", diferente},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documento);
        TDFeSSL ssl;
        configurar(ssl, c.certificado);
        QString erro;
        try {
            ssl.ValidarCNPJCertificado(QString::fromLatin1(c.documento));
        } catch (const EZEDiDFeException& e) {
            erro = e.Mensagem();
        }
        EXPECT_EQ(erro.toStdString(), c.erro.toStdString());
    }
}

// The company name, the holder's document and the certifying authority follow the subject and
// issuer texts (most specific part first, ", " between parts, as the providers print them).
TEST(Certificado, NomeDocumentoEEmissoraPeloTitularEPeloEmissor)
{
    struct Caso
    {
        const char* subject;
        const char* razao;
        const char* documento;
    };
    const Caso casos[] = {
        {"CN=FARMACIA TESTE LTDA:11222333000181, OU=AR TESTE, O=ICP-Brasil, C=BR", "FARMACIA TESTE LTDA",
         "11222333000181"},
        // An e-CPF: the eleven digits after the colon, the next part's letters left out.
        {"CN=MARIA DA SILVA:52998224725, OU=AR TESTE, O=ICP-Brasil, C=BR", "MARIA DA SILVA", "52998224725"},
        {"CN=MARIA DA SILVA:52998224725", "MARIA DA SILVA", "52998224725"},
        // A CNPJ with letters keeps them.
        {"CN=FARMACIA NOVA LTDA:12ABC34501DE35, OU=AR TESTE", "FARMACIA NOVA LTDA", "12ABC34501DE35"},
        {"CN=FARMACIA TESTE LTDA:11222333000182, O=ICP-Brasil", "FARMACIA TESTE LTDA", ""},
        {"CN=FARMACIA SEM DOCUMENTO, O=ICP-Brasil", "FARMACIA SEM DOCUMENTO", ""},
        {"CN=FARMACIA SO O NOME", "FARMACIA SO O NOME", ""},
    };
    for (const Caso& c : casos) {
        TDadosCertificado d;
        d.setSubjectName(QString::fromUtf8(c.subject));
        EXPECT_EQ(d.RazaoSocial.toStdString(), c.razao) << c.subject;
        EXPECT_EQ(d.CNPJ.toStdString(), c.documento) << c.subject;
    }
    TDadosCertificado d;
    d.setIssuerName("CN=AC TESTE RFB v5, OU=Secretaria, O=ICP-Brasil");
    EXPECT_EQ(d.Certificadora, "AC TESTE");
    d.setIssuerName("CN= AC SEM SIGLA , O=ICP-Brasil");
    EXPECT_EQ(d.Certificadora, "AC SEM SIGLA");
}

TEST(Certificado, SenhaErradaEFontesQueSeExcluem)
{
    TDFeSSL ssl;
    configurar(ssl);
    ssl.setSenha("errada");
    try {
        ssl.CarregarCertificado();
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(
            "Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada"));
    }
    ssl.setNumeroSerie(" ab 12 cd ");
    EXPECT_EQ(ssl.NumeroSerie(), "AB12CD");
    EXPECT_TRUE(ssl.DadosPFX().isEmpty());
    ssl.setArquivoPFX("/nao/existe.pfx");
    EXPECT_TRUE(ssl.NumeroSerie().isEmpty());
    EXPECT_THROW(ssl.CarregarCertificado(), EZEDiDFeException);
    TDFeSSL vazio;
    vazio.setSSLCryptLib(cryOpenSSL);
    try {
        vazio.CarregarCertificado();
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
    }
    // The system's store is the set of smart cards and tokens, reached through PKCS#11.
    vazio.setSSLCryptLib(cryWinCrypt);
    EXPECT_EQ(vazio.SSLCryptLib(), cryWinCrypt);
    EXPECT_EQ(vazio.SSLCryptClass().NomeClasse(), "TDFePKCS11");
}

// Clear gives back the facade as it was created: no-op providers, the default settings and no
// signing hook left from before.
TEST(Certificado, ClearVoltaAoEstadoDeCriacao)
{
    TDFeSSL ssl;
    configurar(ssl);
    ssl.SSLType = LT_TLSv1_3;
    ssl.TimeOut = 1234;
    ssl.UseCertificateHTTP = false;
    ssl.AntesDeAssinar = [](QString& xml, const QString&, const QString&, const QString&, const QString&,
                            const QString&) { xml += "<!-- assinado fora -->"; };
    ssl.CarregarCertificado();
    ssl.Clear();
    EXPECT_EQ(ssl.SSLCryptLib(), cryNone);
    EXPECT_EQ(ssl.SSLCryptClass().NomeClasse(), "TDFeSSLCryptClass");
    EXPECT_EQ(ssl.SSLType, LT_TLSv1_2);
    EXPECT_EQ(ssl.TimeOut, 5000);
    EXPECT_TRUE(ssl.UseCertificateHTTP);
    EXPECT_TRUE(ssl.DadosPFX().isEmpty());
    EXPECT_TRUE(ssl.Senha().isEmpty());
    EXPECT_FALSE(ssl.AntesDeAssinar);
}

TEST(Certificado, UmMacDeIteracoesSemFimERecusadoSemSerAberto)
{
    QFile f(CertificadosTeste::Obter().clientePfx);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TDFeSSL ssl;
    ssl.setSSLCryptLib(cryOpenSSL);
    ssl.setDadosPFX(ComIteracoesMac(f.readAll(), 0x7fffffffL));
    ssl.setSenha(CertificadosTeste::Obter().senha);
    try {
        ssl.CarregarCertificado();
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_TRUE(e.Mensagem().contains("2147483647 iterações")) << e.Mensagem().toStdString();
    }
}

TEST(Certificado, HashesEAssinaturaRSA)
{
    TDFeSSL ssl;
    configurar(ssl);
    EXPECT_EQ(ssl.CalcHash("abc", dgstSHA1, outHexa), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(ssl.CalcHash("abc", dgstSHA256, outBase64), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    const QByteArray assinatura =
        QByteArray::fromBase64(ssl.CalcHash("abc", dgstSHA256, outBase64, true).toLatin1());
    EXPECT_EQ(assinatura.size(), 256);
    EXPECT_TRUE(ssl.ValidarHash("abc", dgstSHA256, assinatura, true));
    EXPECT_FALSE(ssl.ValidarHash("abd", dgstSHA256, assinatura, true));
    EXPECT_THROW(ssl.CalcHash("", dgstSHA1), EZEDiDFeException);
    EXPECT_THROW(ssl.CalcHash("abc", dgstSHA), EZEDiDFeException); // SHA-0 is gone from OpenSSL 3
}

class AssinaturaXml : public ::testing::Test
{
protected:
    void SetUp() override { configurar(ssl); }
    TDFeSSL ssl;
};

TEST_F(AssinaturaXml, AssinaVerificaEValidaContraOSchema)
{
    const QString assinado = ssl.Assinar(kInut, "inutNFe", "infInut", "", "", "", "Id");
    EXPECT_FALSE(assinado.contains('\n'));
    EXPECT_FALSE(assinado.startsWith("<?xml")); // none was given
    EXPECT_TRUE(assinado.contains("<Reference URI=\"#ID35241122233300018155001000000001000000010\">"));
    EXPECT_TRUE(assinado.endsWith("</Signature></inutNFe>"));
    QString msg;
    EXPECT_TRUE(ssl.Validar(assinado, schema("inutNFe_v4.00.xsd"), msg)) << msg.toStdString();
    configurar(ssl);
    EXPECT_TRUE(ssl.ValidarAssinatura(assinado, msg, "infInut")) << msg.toStdString();

    // The same content signed twice gives the same digest; a signed document is re-signed in place.
    configurar(ssl);
    const QString deNovo = ssl.Assinar(assinado, "inutNFe", "infInut", "", "", "", "Id");
    EXPECT_EQ(deNovo.count("<Signature xmlns"), 1);
    const auto digest = [](const QString& s) {
        return s.section("<DigestValue>", 1).section("</DigestValue>", 0, 0);
    };
    EXPECT_EQ(digest(deNovo), digest(assinado));
}

TEST_F(AssinaturaXml, OutraOpiniaoDoXmlsec1)
{
    const QString assinado = ssl.Assinar("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kInut, "inutNFe",
                                         "infInut", "", "", "", "Id");
    EXPECT_TRUE(assinado.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("assinado.xml");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(assinado.toUtf8());
    f.close();
    QString saida;
    const int rc = Executar("xmlsec1",
                            {"--verify", "--enabled-reference-uris", "same-doc", "--id-attr:Id", "infInut",
                             "--trusted-pem", CertificadosTeste::Obter().ca, arquivo},
                            &saida);
    EXPECT_EQ(rc, 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("OK")) << saida.toStdString();

    QString alterado = assinado;
    alterado.replace("<nNFFin>10</nNFFin>", "<nNFFin>11</nNFFin>");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(alterado.toUtf8());
    f.close();
    EXPECT_NE(Executar("xmlsec1", {"--verify", "--enabled-reference-uris", "same-doc", "--id-attr:Id",
                                   "infInut", "--trusted-pem", CertificadosTeste::Obter().ca, arquivo}),
              0);
}

TEST_F(AssinaturaXml, ConteudoAlteradoDepoisDeAssinar)
{
    QString assinado = ssl.Assinar(kInut, "inutNFe", "infInut", "", "", "", "Id");
    assinado.replace("<serie>1</serie>", "<serie>2</serie>");
    QString msg;
    EXPECT_FALSE(ssl.ValidarAssinatura(assinado, msg, "infInut"));
    EXPECT_EQ(msg, "DigestValue não confere. Conteúdo de \"infInut\" foi alterado");
    EXPECT_FALSE(ssl.ValidarAssinatura(kInut, msg, "infInut"));
    EXPECT_EQ(msg, "Erro: Falha ao localizar o nó de Assinatura");
}

TEST_F(AssinaturaXml, SHA256NoModeloEQuebrasDeLinha)
{
    ssl.SSLDgst = dgstSHA256;
    QString comQuebras = kInut;
    comQuebras.replace("<tpAmb>", "\r\n  <tpAmb>");
    const QString assinado = ssl.Assinar(comQuebras, "inutNFe", "infInut", "", "", "", "Id");
    EXPECT_TRUE(assinado.contains("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"));
    EXPECT_TRUE(assinado.contains("http://www.w3.org/2001/04/xmlenc#sha256"));
    QString msg;
    configurar(ssl);
    EXPECT_TRUE(ssl.ValidarAssinatura(assinado, msg, "infInut")) << msg.toStdString();
}

TEST_F(AssinaturaXml, ValidacaoDeSchema)
{
    QString msg;
    QString invalido = kInut;
    invalido.replace("<xServ>INUTILIZAR</xServ>", "<xServ>CANCELAR</xServ>");
    EXPECT_FALSE(ssl.Validar(ssl.Assinar(invalido, "inutNFe", "infInut"), schema("inutNFe_v4.00.xsd"), msg));
    EXPECT_TRUE(msg.startsWith(" --> ")) << msg.toStdString();
    EXPECT_TRUE(msg.contains("xServ")) << msg.toStdString();
    EXPECT_THROW(ssl.Validar(kInut, schema("naoexiste.xsd"), msg), EZEDiDFeException);
    EXPECT_THROW(ssl.Validar(kInut, "", msg), EZEDiDFeException);
    EXPECT_FALSE(ValidarXmlComSchema(kInut.toUtf8(), schema("naoexiste.xsd"), msg));
    EXPECT_TRUE(msg.startsWith("Error: não foi possivel criar um contexto de validação para o Schema --> "));
    EXPECT_FALSE(ssl.Validar("<inutNFe", schema("inutNFe_v4.00.xsd"), msg));
    EXPECT_TRUE(msg.startsWith("Erro: Falha ao interpretar o XML \"xmlParseDoc\""));
}

// Each thread keeps its validation context from one document to the next: a refusal leaves
// nothing behind for the next document, and a schema changed on disk is read again, in this
// thread and in another one that validated with the old one.
TEST(ValidacaoDeSchema, ContextoGuardadoEEsquemaAlteradoNoDisco)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("nota.xsd");
    const auto gravarEsquema = [&](const char* padrao, const QDateTime& quando) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">)"
                           R"(<xs:element name="nota"><xs:simpleType><xs:restriction base="xs:string">)"
                           R"(<xs:pattern value=")") +
                padrao + R"("/></xs:restriction></xs:simpleType></xs:element></xs:schema>)");
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    };
    const QDateTime agora = QDateTime::currentDateTime();
    gravarEsquema("[0-9]{3}", agora.addSecs(-60));
    QString msg;
    const auto validar = [&](const char* xml) { return ValidarXmlComSchema(QByteArray(xml), arquivo, msg); };
    struct Caso
    {
        const char* xml;
        bool valido;
    };
    for (const Caso& c :
         {Caso{"<nota>123</nota>", true}, Caso{"<nota>12a</nota>", false}, Caso{"<nota>456</nota>", true},
          Caso{"<outra>1</outra>", false}, Caso{"<nota>789</nota>", true}}) {
        msg.clear();
        EXPECT_EQ(validar(c.xml), c.valido) << c.xml << " " << msg.toStdString();
        EXPECT_EQ(msg.isEmpty(), c.valido) << c.xml << " " << msg.toStdString();
    }
    // Another thread validates with the first schema and keeps its context.
    bool outraThread = false;
    std::thread([&] {
        QString m;
        outraThread = ValidarXmlComSchema(QByteArray("<nota>123</nota>"), arquivo, m);
    }).join();
    EXPECT_TRUE(outraThread);

    gravarEsquema("[a-z]{3}", agora);
    EXPECT_FALSE(validar("<nota>123</nota>"));
    EXPECT_TRUE(msg.contains("nota")) << msg.toStdString();
    EXPECT_TRUE(validar("<nota>abc</nota>")) << msg.toStdString();
    std::thread([&] {
        QString m;
        outraThread = ValidarXmlComSchema(QByteArray("<nota>abc</nota>"), arquivo, m);
    }).join();
    EXPECT_TRUE(outraThread);
}

// The check answers for the element it is asked about: a signature whose reference names another
// element of the document, or whose reference runs a transform no fiscal signature uses, is refused.
TEST_F(AssinaturaXml, VerificacaoDoElementoPedidoEDasTransformacoesDaNota)
{
    // A second element with an identifier of its own comes before the one the note reads.
    QString comOutro = kInut;
    comOutro.replace("<infInut ", "<outro Id=\"OUTRO1\"><x>1</x></outro><infInut ");
    const QString sobreOutro = ssl.Assinar(comOutro, "inutNFe", "outro", "", "", "", "Id");
    ASSERT_TRUE(sobreOutro.contains("<Reference URI=\"#OUTRO1\">"));
    QString sobreOutroAlterado = sobreOutro;
    sobreOutroAlterado.replace("<nNFFin>10</nNFFin>", "<nNFFin>99</nNFFin>");

    // The same note signed by xmlsec1 itself, once with the note's transforms and once with an
    // XPath filter among them.
    QTemporaryDir dir;
    const auto assinadoPeloXmlsec1 = [&](const QString& transformacaoExtra) {
        QString modelo = kInut;
        modelo.replace(
            "</inutNFe>",
            "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
            "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
            "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference "
            "URI=\"#ID35241122233300018155001000000001000000010\"><Transforms><Transform "
            "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>" +
                transformacaoExtra +
                "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
                "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue/>"
                "</Reference></SignedInfo><SignatureValue/><KeyInfo><X509Data><X509Certificate/>"
                "</X509Data></KeyInfo></Signature></inutNFe>");
        const QString entrada = dir.filePath("modelo.xml"), saida = dir.filePath("assinado.xml");
        QFile f(entrada);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(modelo.toUtf8());
        f.close();
        QString log;
        EXPECT_EQ(Executar("xmlsec1",
                           {"--sign", "--pkcs12", CertificadosTeste::Obter().clientePfx, "--pwd",
                            CertificadosTeste::Obter().senha, "--id-attr:Id", "infInut", "--output", saida,
                            entrada},
                           &log),
                  0)
            << log.toStdString();
        return QString::fromUtf8(lerArquivo(saida));
    };
    const QString xmlsec1Simples = assinadoPeloXmlsec1({});
    const QString xmlsec1ComXPath = assinadoPeloXmlsec1(
        "<Transform Algorithm=\"http://www.w3.org/TR/1999/REC-xpath-19991116\"><XPath>true()</XPath>"
        "</Transform>");

    const QString proprio = ssl.Assinar(kInut, "inutNFe", "infInut", "", "", "", "Id");
    const QString alterado = QStringLiteral("DigestValue não confere. Conteúdo de \"infInut\" foi alterado");
    const struct
    {
        const char* caso;
        const QString& xml;
        const char* elemento;
        bool valida;
        QString mensagem; // empty: not checked
    } casos[] = {
        {"signed over the element asked", proprio, "infInut", true, {}},
        {"signed over another element", sobreOutro, "infInut", false, alterado},
        {"the other element, unchanged", sobreOutro, "outro", true, {}},
        {"the element asked changed, another signed", sobreOutroAlterado, "infInut", false, alterado},
        {"xmlsec1, the note's transforms", xmlsec1Simples, "infInut", true, {}},
        {"xmlsec1, an XPath filter", xmlsec1ComXPath, "infInut", false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        configurar(ssl);
        QString msg;
        EXPECT_EQ(ssl.ValidarAssinatura(c.xml, msg, QString::fromLatin1(c.elemento)), c.valida)
            << msg.toStdString();
        EXPECT_EQ(msg.isEmpty(), c.valida) << msg.toStdString();
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(msg.toStdString(), c.mensagem.toStdString());
        }
    }
}

// A text the program holds is read by its characters, whatever encoding its declaration names
// (the one of the file it once came from): accents keep their signature and their length.
TEST_F(AssinaturaXml, TextoComDeclaracaoLatin1LidoPelosSeusCaracteres)
{
    const QString latin1 = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    QString acentuado = kInut;
    acentuado.replace("Numeracao pulada", QStringLiteral("Numeração pulada à força"));
    const QString assinado = latin1 + ssl.Assinar(acentuado, "inutNFe", "infInut", "", "", "", "Id");
    QString alterado = assinado;
    alterado.replace(QStringLiteral("à força"), QStringLiteral("a força"));

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("nota.xsd");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="nota">)"
            R"(<xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="3"/>)"
            R"(</xs:restriction></xs:simpleType></xs:element></xs:schema>)");
    f.close();

    const struct
    {
        const char* caso;
        QString xml;
        bool assinatura; // checks the signature, otherwise the schema
        bool valido;
    } casos[] = {
        {"signed accents", assinado, true, true},
        {"an accent changed", alterado, true, false},
        {"three accented letters", latin1 + QStringLiteral("<nota>ééé</nota>"), false, true},
        {"four accented letters", latin1 + QStringLiteral("<nota>éééé</nota>"), false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        configurar(ssl);
        QString msg;
        const bool valido =
            c.assinatura ? ssl.ValidarAssinatura(c.xml, msg, "infInut") : ssl.Validar(c.xml, arquivo, msg);
        EXPECT_EQ(valido, c.valido) << msg.toStdString();
    }
}

TEST_F(AssinaturaXml, AntesDeAssinarQueAssinaPorSiMesmo)
{
    ssl.AntesDeAssinar = [](QString& xml, const QString&, const QString&, const QString&, const QString&,
                            const QString&) { xml += "<!-- assinado fora -->"; };
    EXPECT_TRUE(ssl.Assinar(kInut, "inutNFe", "infInut").endsWith("<!-- assinado fora -->"));
    ssl.AntesDeAssinar = [](QString&, const QString&, const QString&, const QString&, const QString&,
                            const QString&) {};
    EXPECT_TRUE(ssl.Assinar(kInut, "inutNFe", "infInut").contains("<SignatureValue>"));
}

} // namespace

// Signed in the writer's tree, a document's text is written once and the signed element's digest
// is taken from that text when everything inside the element reads as its canonical form: the
// signed text is the one of signing the tree and writing it apart, and the signature holds, in
// the shapes that read alike and in each one that does not.
TEST_F(AssinaturaXml, TextoEscritoUmaVezComoAssinarEEscreverApart)
{
    const struct
    {
        const char* caso;
        const char* xml;
        const char* docElement;
        // The signature checker finds a signature after the signed element, and reads a namespace
        // URI with '>' otherwise than it was signed: those two are compared only.
        bool verificavel = true;
    } casos[] = {
        {"simples", "<doc xmlns=\"urn:d\"><inf Id=\"i1\"><a>1</a><b x=\"1\">t</b></inf></doc>", "doc"},
        {"sem namespace", "<doc><inf Id=\"i1\"><a>1</a></inf></doc>", "doc"},
        {"namespace no assinado", "<doc><inf xmlns=\"urn:i\" Id=\"i1\"><a>1</a></inf></doc>", "doc"},
        {"atributos do assinado fora de ordem",
         "<doc xmlns=\"urn:d\"><inf versao=\"1\" Id=\"i1\"><a>1</a></inf></doc>", "doc"},
        {"escapes iguais",
         "<doc xmlns=\"urn:d\"><inf Id=\"i1\"><a>x&gt;y &amp; z&lt;w \"q\"</a><b "
         "a=\"&amp;&lt;&quot;\">t</b></inf></doc>",
         "doc"},
        {"prefixo declarado acima",
         "<doc xmlns=\"urn:d\" xmlns:q=\"urn:q\"><inf Id=\"i1\"><q:b q:a=\"1\">t</q:b></inf></doc>", "doc"},
        {"elemento vazio", "<doc xmlns=\"urn:d\"><inf Id=\"i1\"><a/><b>1</b></inf></doc>", "doc"},
        {"namespace declarado dentro",
         "<doc xmlns=\"urn:d\"><inf Id=\"i1\"><b xmlns:p=\"urn:p\"><p:c>1</p:c></b></inf></doc>", "doc"},
        {"atributos fora de ordem",
         "<doc xmlns=\"urn:d\"><inf Id=\"i1\"><b z=\"1\" a=\"2\">t</b></inf></doc>", "doc"},
        {"atributo com >", "<doc xmlns=\"urn:d\"><inf Id=\"i1\"><b a=\"x&gt;y\">t</b></inf></doc>", "doc"},
        {"atributo com > tab e quebra",
         "<doc xmlns=\"urn:d\"><inf Id=\"i1\"><b a=\"x&gt;y&#9;z&#10;w&#13;\">t</b></inf></doc>", "doc"},
        {"texto com retorno", "<doc xmlns=\"urn:d\"><inf Id=\"i1\"><a>x&#13;y</a></inf></doc>", "doc"},
        {"CDATA", "<doc xmlns=\"urn:d\"><inf Id=\"i1\"><a><![CDATA[x<y]]></a></inf></doc>", "doc"},
        {"assinado vazio", "<doc xmlns=\"urn:d\"><inf Id=\"i1\"/></doc>", "doc"},
        {"namespace do assinado com >", "<doc><inf xmlns=\"urn:a>b\" Id=\"i1\"><a>1</a></inf></doc>", "doc",
         false},
        {"assinatura dentro do assinado", "<doc xmlns=\"urn:d\"><inf Id=\"i1\"><a>1</a></inf></doc>", "inf",
         false},
    };
    for (const auto& c : casos) {
        QString erro;
        const XmlDocPtr apart = LerXmlSeguro(c.xml, erro);
        const XmlDocPtr umaVez = LerXmlSeguro(c.xml, erro);
        ASSERT_TRUE(apart && umaVez) << c.caso;
        ssl.SSLXmlSignClass().AssinarDocumento(apart.get(), c.docElement, "inf");
        const QString esperado = QString::fromUtf8(XmlDoNo(apart.get(), xmlDocGetRootElement(apart.get())));
        const QString assinado = ssl.AssinarDocumento(umaVez.get(), c.docElement, "inf");
        EXPECT_EQ(assinado, esperado) << c.caso;
        QString msg;
        if (c.verificavel) {
            EXPECT_TRUE(ssl.ValidarAssinatura(assinado, msg, "inf")) << c.caso << ": " << msg.toStdString();
        }
    }
}

namespace {

// A tree as the writers build one: elements in no namespace under declarations of the default
// one (each with its own URI), some prefixed declarations and elements put in them, texts and
// comments; random in shape, with chains deeper than a walk keeps at hand.
void MontarArvoreSemNamespaces(xmlDoc* doc, std::mt19937& sorteio, int profundidadeMaxima)
{
    int uri = 0;
    const auto novoUri = [&uri] { return "urn:n" + std::to_string(++uri); };
    // The first child of each element goes on to the full depth; the others stop a few levels down.
    std::function<void(xmlNode*, int, int, xmlNs*)> filhos = [&](xmlNode* pai, int profundidade, int ate,
                                                                 xmlNs* prefixado) {
        if (profundidade >= ate)
            return;
        const int quantos = 1 + int(sorteio() % 3);
        for (int i = 0; i < quantos; ++i) {
            xmlNode* e = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>("e"), nullptr);
            xmlAddChild(pai, e);
            const unsigned r = sorteio() % 20;
            xmlNs* deste = prefixado;
            if (r < 3)
                xmlNewNs(e, reinterpret_cast<const xmlChar*>(novoUri().c_str()), nullptr);
            if (r == 3)
                xmlNewNs(e, reinterpret_cast<const xmlChar*>(novoUri().c_str()), nullptr),
                    xmlNewNs(e, reinterpret_cast<const xmlChar*>(novoUri().c_str()), nullptr);
            if (r == 4 || r == 5)
                deste = xmlNewNs(e, reinterpret_cast<const xmlChar*>(novoUri().c_str()),
                                 reinterpret_cast<const xmlChar*>(r == 4 ? "p" : "q"));
            if ((r == 6 || r == 5) && deste)
                xmlSetNs(e, deste);
            if (r == 7 && e->nsDef == nullptr)
                xmlSetNs(e, xmlNewNs(e, reinterpret_cast<const xmlChar*>(novoUri().c_str()), nullptr));
            if (r == 8)
                xmlAddChild(e, xmlNewDocText(doc, reinterpret_cast<const xmlChar*>("t")));
            if (r == 9)
                xmlAddChild(pai, xmlNewDocComment(doc, reinterpret_cast<const xmlChar*>("c")));
            filhos(e, profundidade + 1, i == 0 ? ate : std::min(ate, profundidade + 3), deste);
        }
    };
    xmlNode* raiz = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>("raiz"), nullptr);
    xmlDocSetRootElement(doc, raiz);
    xmlNewNs(raiz, reinterpret_cast<const xmlChar*>(novoUri().c_str()), nullptr);
    filhos(raiz, 0, profundidadeMaxima, nullptr);
}

// The namespace the definition gives each element of a tree not yet walked, asked from the element
// upwards: its own when it has one, else the default declared nearest it; what an element hands
// down is its own namespace when that has no prefix, else the default in its scope.
struct NamespacesDefinidos
{
    std::map<const xmlNode*, xmlNs*> doEscopo;

    xmlNs* doElemento(const xmlNode* n) { return n->ns ? n->ns : padraoNoEscopo(n); }
    xmlNs* padraoNoEscopo(const xmlNode* n)
    {
        if (const auto i = doEscopo.find(n); i != doEscopo.end())
            return i->second;
        xmlNs* declarado = nullptr;
        for (xmlNs* d = n->nsDef; d; d = d->next)
            if (!d->prefix)
                declarado = d;
        xmlNs* r = declarado ? declarado : herdado(n);
        doEscopo[n] = r;
        return r;
    }
    xmlNs* herdado(const xmlNode* n)
    {
        const xmlNode* pai = n->parent;
        if (!pai || pai->type != XML_ELEMENT_NODE)
            return nullptr;
        xmlNs* doPai = doElemento(pai);
        return doPai && !doPai->prefix ? doPai : padraoNoEscopo(pai);
    }
};

// Each element's namespace (URI and prefix) in document order, as `ns` gives it.
std::string NamespacesDosElementos(const xmlNode* n, const std::function<xmlNs*(const xmlNode*)>& ns)
{
    std::string r;
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        const xmlNs* e = ns(n);
        r += e ? std::string(reinterpret_cast<const char*>(e->href)) + "|" +
                     (e->prefix ? reinterpret_cast<const char*>(e->prefix) : "")
               : std::string("-");
        r += "(" + NamespacesDosElementos(n->children, ns) + ")";
    }
    return r;
}

} // namespace

// Every element of a written tree gets the namespace the definition gives it (asked from each
// element upwards in the tree as it was built): in trees of every shape, deeper ones included.
TEST(HerdarNamespaces, ComoADefinicaoEmArvoresDeTodoFormato)
{
    for (int caso = 0; caso < 60; ++caso) {
        const int profundidade = caso < 50 ? 1 + caso % 12 : 60 + (caso - 50) * 4;
        std::mt19937 a(static_cast<unsigned>(caso)), b(static_cast<unsigned>(caso));
        XmlDocPtr pelaRotina(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
        XmlDocPtr antes(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
        MontarArvoreSemNamespaces(pelaRotina.get(), a, profundidade);
        MontarArvoreSemNamespaces(antes.get(), b, profundidade);
        HerdarNamespaces(pelaRotina.get());
        NamespacesDefinidos definidos;
        const std::string esperado = NamespacesDosElementos(
            xmlDocGetRootElement(antes.get()), [&](const xmlNode* n) { return definidos.doElemento(n); });
        EXPECT_EQ(NamespacesDosElementos(xmlDocGetRootElement(pelaRotina.get()),
                                         [](const xmlNode* n) { return n->ns; }),
                  esperado)
            << caso;
        EXPECT_GT(std::count(esperado.begin(), esperado.end(), '('), profundidade) << caso;
    }
}
