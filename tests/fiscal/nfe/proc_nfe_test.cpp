/*
 * Exercises TProcNFe, which joins a note and its authorisation protocol into one nfeProc document.
 * A test sets the builder's fields, either texts (TextoNFe, TextoProtocolo) or a note file with an
 * answer file or the protocol's own fields, then calls GerarXML and reads the result in
 * Gerador.ArquivoFormatoXML and the complaints in Gerador.ListaDeAlertas. Most notes are the
 * medicine example passed through TNFeXmlWriter. One test signs that note with the test
 * certificate and lets xmlsec1 judge whether the copy still verifies. Files live in a
 * QTemporaryDir local to the test, so the builder has to run while that object exists.
 */
#include "esquema.h"
#include "notas_exemplo.h"

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"
#include "support/certificados_teste.h"

#include <QFile>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfe;

namespace {

// Nothing is signed here: the text carries whatever signature data the example note holds. A test
// that needs a signature which verifies uses notaComAssinatura instead.
std::string notaAssinada()
{
    TNFe nota;
    exemplo::Medicamento(nota);
    TNFeXmlWriter w(nota);
    w.GerarXml();
    return w.SaveToString();
}

// The key in chNFe has to stay that of the medicine example, since the receipt test expects the
// builder to find this protocol by the note's key. There is no white space between elements
// because the tests compare the copied protocol character by character.
const std::string protocolo =
    "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
    "<chNFe>35250311222333000181550010000015201123456784</chNFe>"
    "<dhRecbto>2025-03-10T10:21:00-03:00</dhRecbto><nProt>135250000000001</nProt>"
    "<digVal>YmFzZTY0ZGlnZXN0dmFsdWUxMjM0NTY=</digVal><cStat>100</cStat>"
    "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";

} // namespace

// The expected document is a plain concatenation of the two inputs, so reindenting, reordering or
// escaping either one again makes the comparison fail.
TEST(DistribuicaoNFe, ModoTextoJuntaNotaEProtocoloSemMudarNada)
{
    const std::string nota = notaAssinada();
    TProcNFe proc;
    proc.versao = "4.00";
    proc.TextoNFe = nota;
    proc.TextoProtocolo = protocolo;
    EXPECT_TRUE(proc.GerarXML());
    const std::string xml = proc.Gerador.ArquivoFormatoXML.toStdString();
    // Drops whatever the writer puts before the root element. The built document starts with its
    // own XML declaration, and a second one in the middle would not be well-formed.
    const std::string elementoNFe = nota.substr(nota.find("<NFe xmlns"));
    EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                   "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
                       elementoNFe + protocolo + "</nfeProc>");
    // Validar answers with an empty text when the schema has no complaint.
    EXPECT_EQ(esquema::Validar(xml, esquema::Pacote::Leiaute400), "");

    // A note with no protocol text and no file named is not an error: GerarXML returns true but
    // leaves the document empty. A true result alone therefore does not prove that a document was
    // built.
    TProcNFe soUm;
    soUm.TextoNFe = nota;
    EXPECT_TRUE(soUm.GerarXML());
    EXPECT_TRUE(soUm.Gerador.ArquivoFormatoXML.isEmpty());
}

// No answer file is given, so the builder writes the protocol from its own fields and takes the
// key from the note's file.
TEST(DistribuicaoNFe, ModoArquivoComProtocoloDosCampos)
{
    QTemporaryDir pasta;
    const std::string arquivo = (pasta.path() + "/nota.xml").toStdString();
    esquema::GravarArquivo(arquivo, notaAssinada());
    TProcNFe proc;
    proc.versao = "4.00";
    proc.ArquivoNFe = arquivo;
    proc.verAplic = "SVRS202501";
    proc.nProt = "135250000000001";
    // The receipt time is set without an offset; the -03:00 expected below is added by the
    // builder.
    proc.dhRecbto = {2025, 3, 10, 10, 21, 0};
    // The authoriser of the state answers on its official time.
    proc.Gerador.Opcoes.TimeZoneConf = {tzPCN, {}};
    proc.cStat = 100;
    // The ampersand checks that field values are escaped: it has to come out as &amp; in xMotivo.
    proc.xMotivo = "Autorizado o uso da NF-e & conferido";
    EXPECT_TRUE(proc.GerarXML());
    // chNFe was never set by the test, so this value can only come from the note that was read.
    EXPECT_EQ(proc.chNFe, "35250311222333000181550010000015201123456784");
    const std::string xml = proc.Gerador.ArquivoFormatoXML.toStdString();
    // The Id attribute is the protocol number with "ID" put before it.
    EXPECT_NE(xml.find("<infProt Id=\"ID135250000000001\">"), std::string::npos);
    EXPECT_NE(xml.find("<dhRecbto>2025-03-10T10:21:00-03:00</dhRecbto>"), std::string::npos);
    // cMsg and xMsg were not set and are still written, as 0 and as an empty element.
    EXPECT_NE(
        xml.find("<xMotivo>Autorizado o uso da NF-e &amp; conferido</xMotivo><cMsg>0</cMsg><xMsg></xMsg>"),
        std::string::npos);

    // An older layout, with the time zone options left at their defaults: the receipt time is
    // written without an offset. The number already starts with "ID", and the Id has to come out
    // as ID135, not IDID135.
    TProcNFe antiga;
    antiga.versao = "2.00";
    antiga.ArquivoNFe = arquivo;
    antiga.nProt = "ID135";
    antiga.dhRecbto = {2025, 3, 10, 10, 21, 0};
    EXPECT_TRUE(antiga.GerarXML());
    const std::string xml2 = antiga.Gerador.ArquivoFormatoXML.toStdString();
    EXPECT_NE(xml2.find("<infProt Id=\"ID135\">"), std::string::npos);
    EXPECT_NE(xml2.find("<dhRecbto>2025-03-10T10:21:00</dhRecbto>"), std::string::npos);
}

// The offset after the receipt time is that of the state the application version names, or of
// the key's state when the version is a shared authoriser's ("SV..."), never the other's.
TEST(DistribuicaoNFe, FusoDoRecebimentoPelaVersaoDoAplicativoOuPelaChave)
{
    QTemporaryDir pasta;
    struct Caso
    {
        const char* chave;
        const char* verAplic;
        const char* recebimento;
    };
    // A key starts with its state's code, 13 for Amazonas and 35 for São Paulo. In the first row
    // SVRS is a shared authoriser, so key 13 decides and gives -04:00. In the third the key says
    // 35 but the version starts with AM, so the version decides and gives -04:00 again.
    const Caso casos[] = {
        {"13250311222333000181550010000015201123456784", "SVRS202501", "2025-03-10T10:21:00-04:00"},
        {"35250311222333000181550010000015201123456784", "SVAN202501", "2025-03-10T10:21:00-03:00"},
        {"35250311222333000181550010000015201123456784", "AM_NFE_4.00", "2025-03-10T10:21:00-04:00"},
        {"13250311222333000181550010000015201123456784", "SP_NFE_PL009_V4", "2025-03-10T10:21:00-03:00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.verAplic);
        // Each pass writes to the same path, so the file has to be replaced. A leftover from the
        // previous pass would show up in the chNFe check wherever the key changes.
        const std::string arquivo = (pasta.path() + "/nota.xml").toStdString();
        // The smallest note the builder accepts here: a root and an infNFe whose Id holds the key
        // after the prefix "NFe".
        esquema::GravarArquivo(
            arquivo, std::string("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe") +
                         c.chave + "\" versao=\"4.00\"/></NFe>");
        TProcNFe proc;
        proc.versao = "4.00";
        proc.ArquivoNFe = arquivo;
        proc.verAplic = c.verAplic;
        proc.nProt = "135250000000001";
        proc.dhRecbto = {2025, 3, 10, 10, 21, 0};
        proc.Gerador.Opcoes.TimeZoneConf = {tzPCN, {}};
        EXPECT_TRUE(proc.GerarXML());
        EXPECT_EQ(proc.chNFe, c.chave);
        const std::string xml = proc.Gerador.ArquivoFormatoXML.toStdString();
        EXPECT_NE(xml.find(std::string("<dhRecbto>") + c.recebimento + "</dhRecbto>"), std::string::npos)
            << xml;
    }
}

// The protocol comes from the answer to a batch receipt, which may hold protocols of several
// notes; the one to use is found by the note's key.
TEST(DistribuicaoNFe, ModoArquivoComRetornoDoRecibo)
{
    QTemporaryDir pasta;
    const std::string nota = (pasta.path() + "/nota.xml").toStdString();
    const std::string recibo = (pasta.path() + "/recibo.xml").toStdString();
    esquema::GravarArquivo(nota, notaAssinada());
    // The first protocol belongs to another key and has an empty number. A builder that took the
    // first one it met would fail both checks on the number and on the text.
    esquema::GravarArquivo(
        recibo, "<retConsReciNFe><protNFe versao=\"4.00\"><infProt><chNFe>35000000000000000000550010000000011"
                "000000011</chNFe><nProt></nProt></infProt></protNFe>" +
                    protocolo + "</retConsReciNFe>");
    TProcNFe proc;
    proc.versao = "4.00";
    proc.ArquivoNFe = nota;
    proc.ArquivoRetornoRecibo = recibo;
    EXPECT_TRUE(proc.GerarXML());
    // The number is filled in from the chosen protocol, and the protocol itself is copied without
    // any change.
    EXPECT_EQ(proc.nProt, "135250000000001");
    EXPECT_EQ(proc.TextoProtocolo, protocolo);

    // A protocol number set beforehand never joins the note with another note's protocol.
    const std::string soOutra = (pasta.path() + "/outra.xml").toStdString();
    esquema::GravarArquivo(soOutra, "<retConsReciNFe><protNFe versao=\"4.00\"><infProt><chNFe>35250311222333"
                                    "000181550010000015211123456780</chNFe><nProt>222</nProt></infProt>"
                                    "</protNFe></retConsReciNFe>");
    TProcNFe outra;
    outra.versao = "4.00";
    outra.ArquivoNFe = nota;
    outra.ArquivoRetornoRecibo = soOutra;
    outra.nProt = "999";
    EXPECT_FALSE(outra.GerarXML());
    EXPECT_EQ(outra.TextoProtocolo, "");
    // The note's own key also contains 222 (35250311222333...), so this check shows that neither
    // the foreign protocol nor the note reached the output.
    EXPECT_EQ(outra.Gerador.ArquivoFormatoXML.toStdString().find("222"), std::string::npos);

    // The note's file does not exist. The builder goes on collecting alerts after the first
    // failure, which is why three are expected.
    TProcNFe semArquivo;
    semArquivo.ArquivoNFe = (pasta.path() + "/falta.xml").toStdString();
    EXPECT_FALSE(semArquivo.GerarXML());
    EXPECT_EQ(semArquivo.Gerador.ListaDeAlertas.size(), 3);
}

// A situation answer of a cancelled note gives the protocol of the cancellation; the builder's own
// version and the copied number are escaped where they stand in attributes.
TEST(DistribuicaoNFe, ModoArquivoComRetornoDaSituacao)
{
    QTemporaryDir pasta;
    const std::string nota = (pasta.path() + "/nota.xml").toStdString();
    const std::string situacao = (pasta.path() + "/situacao.xml").toStdString();
    esquema::GravarArquivo(nota, notaAssinada());
    // The answer holds two numbers and two times. Those of infCanc, dated 11 March, have to win
    // over 111 and 10 March of infProt. The quote inside 2"2 is there to test escaping.
    esquema::GravarArquivo(
        situacao, "<retConsSitNFe><tpAmb>1</tpAmb><verAplic>SP_NFE</verAplic><cStat>101</cStat>"
                  "<xMotivo>Cancelamento homologado</xMotivo>"
                  "<chNFe>35250311222333000181550010000015201123456784</chNFe>"
                  "<infProt><dhRecbto>2025-03-10T10:21:00-03:00</dhRecbto><nProt>111</nProt></infProt>"
                  "<infCanc><dhRecbto>2025-03-11T09:00:00-03:00</dhRecbto><nProt>2\"2</nProt>"
                  "</infCanc></retConsSitNFe>");
    TProcNFe proc;
    // A quote and angle brackets would end the attribute early or break the tag if they were
    // written as they are.
    proc.versao = "4.00\"<x>";
    proc.ArquivoNFe = nota;
    proc.ArquivoRetornoSituacao = situacao;
    EXPECT_TRUE(proc.GerarXML());
    // The same number appears in two forms: &quot; inside the Id attribute, where a bare quote
    // would close it, and unchanged as element text, where a quote is legal. digVal, cMsg and xMsg
    // are missing from the answer and are written empty.
    EXPECT_EQ(proc.TextoProtocolo,
              "<protNFe versao=\"4.00&quot;&lt;x&gt;\"><infProt Id=\"ID2&quot;2\"><tpAmb>1</tpAmb>"
              "<verAplic>SP_NFE</verAplic><chNFe>35250311222333000181550010000015201123456784</chNFe>"
              "<dhRecbto>2025-03-11T09:00:00-03:00</dhRecbto><nProt>2\"2</nProt><digVal></digVal>"
              "<cStat>101</cStat><xMotivo>Cancelamento homologado</xMotivo><cMsg></cMsg><xMsg></xMsg>"
              "</infProt></protNFe>");
    EXPECT_NE(proc.Gerador.ArquivoFormatoXML.toStdString().find("<nfeProc versao=\"4.00&quot;&lt;x&gt;\""),
              std::string::npos);
}

// An answer whose elements the builder cannot find (here prefixed) gives no empty protocol: the
// failure is reported and no document is built.
TEST(DistribuicaoNFe, RetornoDaSituacaoSemProtocoloEAvisado)
{
    QTemporaryDir pasta;
    const std::string nota = (pasta.path() + "/nota.xml").toStdString();
    const std::string situacao = (pasta.path() + "/situacao.xml").toStdString();
    esquema::GravarArquivo(nota, notaAssinada());
    // The prefixed names are valid XML for the same namespace, but the builder looks for the names
    // without a prefix, so it finds no protocol number.
    esquema::GravarArquivo(situacao, "<n:retConsSitNFe xmlns:n=\"http://www.portalfiscal.inf.br/nfe\">"
                                     "<n:cStat>100</n:cStat><n:protNFe><n:infProt><n:nProt>135</n:nProt>"
                                     "</n:infProt></n:protNFe></n:retConsSitNFe>");
    TProcNFe proc;
    proc.versao = "4.00";
    proc.ArquivoNFe = nota;
    proc.ArquivoRetornoSituacao = situacao;
    EXPECT_FALSE(proc.GerarXML());
    EXPECT_TRUE(proc.TextoProtocolo.empty());
    EXPECT_TRUE(proc.Gerador.ArquivoFormatoXML.isEmpty());
    // ASSERT rather than EXPECT, because the next check reads element 0 of the list.
    ASSERT_EQ(proc.Gerador.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(
        proc.Gerador.ListaDeAlertas[0].contains("ID:XR01/PROTOCOLO/NFe(Numero do protocolo) - Nenhum valor "
                                                "informado"))
        << proc.Gerador.ListaDeAlertas[0].toStdString();
}

namespace {

// Signs the medicine note with the test client certificate. Returns an empty text when the
// certificate file cannot be opened, which the calling test catches by looking for <Signature.
std::string notaComAssinatura()
{
    TDFeSSL ssl;
    ssl.setSSLCryptLib(cryOpenSSL);
    ssl.setSSLXmlSignLib(xsLibXml2);
    QFile f(CertificadosTeste::Obter().clientePfx);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    ssl.setDadosPFX(f.readAll());
    ssl.setSenha(CertificadosTeste::Obter().senha);
    TNFe nota;
    exemplo::Medicamento(nota);
    // The example's own signature data is emptied first, so that the signature in the text is the
    // one Assinar makes.
    nota.Signature.Clear();
    TNFeXmlWriter w(nota);
    w.GerarXml();
    return ssl.Assinar(QString::fromStdString(w.SaveToString()), "NFe", "infNFe", "", "", "", "Id")
        .toStdString();
}

// Returns the exit code of xmlsec1, 0 when the signature verifies, or -1 when the file cannot be
// written. There is no DTD to say that Id is an identifier, so --id-attr names it for infNFe;
// without that the signature's reference could not be resolved. The test CA is passed so that the
// signer's certificate chain can be checked.
int verificar(const QString& arquivo, const std::string& xml, QString* saida)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    f.write(QByteArray::fromStdString(xml));
    // Closing flushes the text to disk before another process reads it.
    f.close();
    return Executar("xmlsec1",
                    {"--verify", "--enabled-reference-uris", "same-doc", "--id-attr:Id",
                     "http://www.portalfiscal.inf.br/nfe:infNFe", "--trusted-pem",
                     CertificadosTeste::Obter().ca, arquivo},
                    saida);
}

} // namespace

// Both ways of handing over the note, as text and as file, have to copy it without touching what
// the signature covers.
TEST(DistribuicaoNFe, AssinaturaDaNotaCopiadaAindaConfereNoXmlsec1)
{
    const std::string nota = notaComAssinatura();
    // Stops here if signing failed, since the checks below would mean nothing without a signature.
    ASSERT_NE(nota.find("<Signature"), std::string::npos);
    QTemporaryDir pasta;
    const std::string arquivoNota = (pasta.path() + "/nota.xml").toStdString();
    esquema::GravarArquivo(arquivoNota, nota);

    TProcNFe texto;
    texto.versao = "4.00";
    texto.TextoNFe = nota;
    texto.TextoProtocolo = protocolo;
    TProcNFe arquivo;
    arquivo.versao = "4.00";
    arquivo.ArquivoNFe = arquivoNota;
    arquivo.nProt = "135250000000001";
    arquivo.dhRecbto = {2025, 3, 10, 10, 21, 0};
    arquivo.cStat = 100;
    for (TProcNFe* proc : {&texto, &arquivo}) {
        ASSERT_TRUE(proc->GerarXML());
        const std::string xml = proc->Gerador.ArquivoFormatoXML.toStdString();
        QString saida;
        EXPECT_EQ(verificar(pasta.filePath("proc.xml"), xml, &saida), 0) << saida.toStdString();

        // The counter-check: a change of one character in the signed part has to make verification
        // fail, which shows that the success above was not empty.
        std::string alterado = xml;
        const auto p = alterado.find("<xProd>");
        ASSERT_NE(p, std::string::npos);
        // "<xProd>" has 7 characters, so the X lands at the start of the first product's name.
        alterado.insert(p + 7, "X");
        EXPECT_NE(verificar(pasta.filePath("alterado.xml"), alterado, nullptr), 0);
    }
}

// The root is found with a namespace prefix, with a line break after its name and with another
// attribute before xmlns. A longer name that merely starts with NFe, or a root that is never
// closed, has to be refused with one alert.
TEST(DistribuicaoNFe, RaizComPrefixoOuOutraOrdemAindaEncontradaOuFalhaAvisada)
{
    const std::string corpo = "<infNFe Id=\"NFe1\" versao=\"4.00\"><ide/></infNFe>";
    const struct
    {
        std::string nota;
        std::string esperado; // empty: the note is not found and that is reported
    } casos[] = {
        {"<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + corpo + "</NFe>",
         "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + corpo + "</NFe>"},
        {"<?xml version=\"1.0\"?><nfe:NFe xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\">" + corpo +
             "</nfe:NFe>",
         "<nfe:NFe xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\">" + corpo + "</nfe:NFe>"},
        {"<NFe\n  Id=\"x\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + corpo + "</NFe>",
         "<NFe\n  Id=\"x\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + corpo + "</NFe>"},
        {"<NFeX>" + corpo + "</NFeX>", ""},
        {"<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + corpo, ""},
    };
    for (const auto& c : casos) {
        TProcNFe proc;
        proc.versao = "4.00\"&";
        proc.TextoNFe = c.nota;
        proc.TextoProtocolo = protocolo;
        const bool ok = proc.GerarXML();
        const QString xml = proc.Gerador.ArquivoFormatoXML;
        if (c.esperado.empty()) {
            EXPECT_FALSE(ok) << c.nota;
            EXPECT_EQ(proc.Gerador.ListaDeAlertas.size(), 1) << c.nota;
            EXPECT_TRUE(xml.isEmpty()) << c.nota;
        } else {
            EXPECT_TRUE(ok) << c.nota;
            // The note is followed directly by the protocol. For the case with an XML declaration
            // this also shows that the declaration was dropped.
            EXPECT_TRUE(xml.contains(QString::fromStdString(c.esperado) + QString::fromStdString(protocolo)))
                << xml.toStdString();
            EXPECT_TRUE(xml.contains("<nfeProc versao=\"4.00&quot;&amp;\"")) << xml.toStdString();
        }
    }
}
