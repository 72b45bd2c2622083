// The authorities' messages the NF-e, CT-e and MDF-e share: what each request writes and what each
// answer reader takes from the texts the authorities send.
#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/messages/cadastro.h"
#include "fiscal/dfe/messages/distribuicao.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/messages/proc_dfe.h"
#include "fiscal/dfe/messages/recibo.h"
#include "fiscal/dfe/messages/retorno_envio.h"
#include "fiscal/dfe/messages/status_servico.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Covers the status request and its answer for two models: the constructor's arguments, not
// subclasses, decide the root's name, its namespace and whether the state is written.
TEST(MensagensDFe, StatusDoServicoPorModelo)
{
    // An empty suffix leaves the root as consStatServ, and the final true puts cUF between tpAmb
    // and xServ. GerarXML returns the text here, while TConsReciDFe and TDistDFeInt return a
    // success flag and keep the text in Gerador.
    TConsStatServ nfe(QStringLiteral("4.00"), AtributoNamespace(kNamespaceNFe), {}, true);
    nfe.tpAmb = taHomologacao;
    nfe.cUF = 35;
    EXPECT_EQ(nfe.GerarXML(), "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                              "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
    // The suffix is glued to the root's name, giving consStatServMDFe, and with the final false no
    // cUF element appears, not even one holding zero.
    TConsStatServ mdfe(QStringLiteral("3.00"), AtributoNamespace(kNamespaceMDFe), QStringLiteral("MDFe"),
                       false);
    mdfe.tpAmb = taProducao;
    EXPECT_EQ(mdfe.GerarXML(),
              "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
              "<tpAmb>1</tpAmb><xServ>STATUS</xServ></consStatServMDFe>");

    TRetConsStatServ r(QStringLiteral("NFe"));
    r.XmlRetorno =
        "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<verAplic>SP_NFE</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF>"
        "<dhRecbto>2025-03-10T10:00:00-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 107);
    EXPECT_EQ(r.tpAmb, taHomologacao);
    // The expected moment has no offset: the reader keeps the clock time as written, 10:00, and
    // drops the -03:00. Converting it to the machine's zone would make this check depend on where
    // the test runs.
    EXPECT_EQ(r.dhRecbto, QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
    // The answer has no dhRetorno element, and a missing date reads as an invalid QDateTime, so
    // callers have to test isValid() before using it.
    EXPECT_FALSE(r.dhRetorno.isValid());
    // Empty and malformed answers give false; none raises.
    for (const char* texto : {"", "<retConsStatServ><cStat>107</retConsStatServ>"}) {
        // A new reader for each text, so a result left by one text cannot hide how the next is
        // read.
        TRetConsStatServ vazio;
        vazio.XmlRetorno = texto;
        EXPECT_FALSE(vazio.LerXml()) << texto;
    }
}

// A letter in a number of an answer makes the answer unreadable: its digits alone would read as
// another status ("1X7" as 17) or another number. Separators between digits stay as they were read.
TEST(MensagensDFe, UmaLetraNumNumeroTornaARespostaIlegivel)
{
    // Blanks around the number are accepted and an empty cStat is a readable zero, so LerXml
    // giving true does not prove that a status came. "IO7" stands for letters that look like the
    // digits of 107.
    const struct
    {
        const char* cStat;
        bool lido;
        int valor;
    } casos[] = {{"107", true, 107}, {" 107 ", true, 107}, {"", true, 0},
                 {"1X7", false, 0},  {"IO7", false, 0},    {"107a", false, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cStat);
        TRetConsStatServ r(QStringLiteral("NFe"));
        r.XmlRetorno =
            QStringLiteral("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                           "<tpAmb>2</tpAmb><cStat>%1</cStat><cUF>35</cUF></retConsStatServ>")
                .arg(QLatin1String(c.cStat));
        EXPECT_EQ(r.LerXml(), c.lido);
        // After a refused answer the value of cStat is not checked: the table's 0 in those rows is
        // a filler, not a promise about what the field holds.
        if (c.lido) {
            EXPECT_EQ(r.cStat, c.valor);
        }
    }
}

TEST(MensagensDFe, ReciboDoLoteEProtocolos)
{
    // The same reader serves every layout below; it takes no model in its constructor and still
    // accepts the root retEnviNFe.
    TretEnvDFe env;
    env.XmlRetorno =
        "<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>103</cStat><infRec><nRec>351000000000123"
        "</nRec><tMed>2</tMed></infRec></retEnviNFe>";
    ASSERT_TRUE(env.LerXml());
    EXPECT_EQ(env.infRec.nRec, "351000000000123");
    EXPECT_EQ(env.infRec.tMed, 2);
    // The moment the batch was received: inside the receipt in the oldest layout, at the root
    // beside it from 3.10 on (the receipt's own wins when both are there).
    const struct
    {
        const char* nome;
        const char* texto;
        // The clock time expected from the text, with or without an offset in it: 10:00:07 is read
        // the same from the 2.00 layout, which has none, and from the row that writes -03:00. With
        // no dhRecbto in either place the moment is invalid, and the answer is still read.
        QDateTime recebido;
    } recebimentos[] = {
        {"na raiz (3.10 e 4.00)",
         "<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>103</cStat><cUF>35</cUF>"
         "<dhRecbto>2025-03-10T10:00:05-03:00</dhRecbto><infRec><nRec>351000000000123</nRec>"
         "<tMed>1</tMed></infRec></retEnviNFe>",
         QDateTime(QDate(2025, 3, 10), QTime(10, 0, 5))},
        {"no recibo (2.00)",
         "<retEnviNFe versao=\"2.00\"><tpAmb>2</tpAmb><cStat>103</cStat><cUF>35</cUF><infRec>"
         "<nRec>351000000000123</nRec><dhRecbto>2025-03-10T10:00:07</dhRecbto><tMed>1</tMed></infRec>"
         "</retEnviNFe>",
         QDateTime(QDate(2025, 3, 10), QTime(10, 0, 7))},
        {"nos dois",
         "<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>103</cStat>"
         "<dhRecbto>2025-03-10T10:00:05-03:00</dhRecbto><infRec><nRec>351000000000123</nRec>"
         "<dhRecbto>2025-03-10T10:00:07-03:00</dhRecbto></infRec></retEnviNFe>",
         QDateTime(QDate(2025, 3, 10), QTime(10, 0, 7))},
        {"em nenhum",
         "<retEnviNFe versao=\"4.00\"><cStat>103</cStat><infRec><nRec>1</nRec></infRec></retEnviNFe>",
         QDateTime()},
    };
    for (const auto& c : recebimentos) {
        SCOPED_TRACE(c.nome);
        // A fresh reader for each row matters most for the last one: a moment kept from the row
        // before would pass for one that was read.
        TretEnvDFe lido;
        lido.XmlRetorno = c.texto;
        ASSERT_TRUE(lido.LerXml());
        EXPECT_EQ(lido.infRec.dhRecbto, c.recebido);
    }

    // tpAmb is not set here, so the 2 in the expected text is the request's default environment.
    TConsReciDFe cons(QStringLiteral("4.00"), AtributoNamespace(kNamespaceNFe), QStringLiteral("NFe"));
    cons.nRec = "351000000000123";
    // The flag tells whether the request was written without alerts; the text itself is taken from
    // Gerador.ArquivoFormatoXML.
    EXPECT_TRUE(cons.GerarXML());
    EXPECT_EQ(cons.Gerador.ArquivoFormatoXML,
              "<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
              "<nRec>351000000000123</nRec></consReciNFe>");
    // A receipt number that is short and has a letter is refused without an exception: GerarXML
    // gives false and the reason goes to ListaDeAlertas, so a caller that ignores the flag would
    // miss it.
    cons.nRec = "35100A";
    EXPECT_FALSE(cons.GerarXML());
    EXPECT_FALSE(cons.Gerador.ListaDeAlertas.isEmpty());

    // Placeholders are the key, the protocol's number and its status. The three are given to one
    // arg() call, which replaces them in a single pass, so a value is never searched for further
    // placeholders.
    const QString prot = "<protNFe versao=\"4.00\"><infProt Id=\"ID1\"><tpAmb>2</tpAmb><chNFe>%1</chNFe>"
                         "<nProt>%2</nProt><digVal>abc=</digVal><cStat>%3</cStat><xMotivo>M &amp; N</xMotivo>"
                         "</infProt></protNFe>";
    // Builds the same answer with a chosen batch status. arg(cStat) applies to the head alone,
    // since the call binds before the +; the two protocols are appended after it and keep their
    // own statuses, 100 and 539.
    const auto resposta = [&](int cStat) {
        return QStringLiteral(
                   "<retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb><nRec>1</nRec><cStat>%1</cStat>"
                   "<xMotivo>x</xMotivo><cUF>35</cUF>")
                   .arg(cStat) +
               prot.arg("35111", "135000000000001", "100") + prot.arg("35222", "135000000000002", "539") +
               QStringLiteral("</retConsReciNFe>");
    };
    TRetConsReciDFe emProcesso(QStringLiteral("NFe"));
    // This reader takes its text through Leitor.Arquivo, unlike the readers above, which take it
    // through XmlRetorno.
    emProcesso.Leitor.Arquivo = resposta(105);
    ASSERT_TRUE(emProcesso.LerXml());
    // Groups carried by an answer still in process are not protocols.
    EXPECT_EQ(emProcesso.ProtDFe.Count(), 0u);
    // Same text as before except for the batch status: 104 instead of 105 is what turns the two
    // groups into protocols.
    TRetConsReciDFe processado(QStringLiteral("NFe"));
    processado.Leitor.Arquivo = resposta(104);
    ASSERT_TRUE(processado.LerXml());
    // ASSERT, not EXPECT, because the lines below index the list and must not run if it is
    // shorter.
    ASSERT_EQ(processado.ProtDFe.Count(), 2u);
    // The key lands in chDFe whatever the model; in the text its element is chNFe. Protocols keep
    // the order of the answer, so index 1 is the second group.
    EXPECT_EQ(processado.ProtDFe[1].chDFe, "35222");
    EXPECT_EQ(processado.ProtDFe[1].cStat, 539);
    EXPECT_EQ(processado.ProtDFe[0].xMotivo, "M & N");
    // The protocol is also kept as text, from its opening tag with the version on. TProcDFe takes
    // a protocol in that form to join it to the document.
    EXPECT_TRUE(processado.ProtDFe[0].XmlProtocolo.startsWith("<protNFe versao=\"4.00\">"));
    // A reader made for another model looks for its own root, so retConsReciNFe is not its group
    // and LerXml gives false, although the batch is processed.
    TRetConsReciDFe semGrupo(QStringLiteral("CTe"));
    semGrupo.Leitor.Arquivo = resposta(104);
    EXPECT_FALSE(semGrupo.LerXml());
}

TEST(MensagensDFe, ConsultaCadastro)
{
    // One identifier goes into the request. The empty IE is passed over, and with both CNPJ and
    // CPF filled the CNPJ is written and the CPF left out.
    TConsCad cons;
    cons.UF = "SP";
    cons.IE = "";
    cons.CNPJ = "11222333000181";
    cons.CPF = "12345678909";
    cons.versao = "2.00";
    EXPECT_EQ(cons.GerarXML(),
              "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
              "<xServ>CONS-CAD</xServ><UF>SP</UF><CNPJ>11222333000181</CNPJ></infCons></ConsCad>");

    // The numbers arrive one digit short: a CNPJ of 13 digits instead of 14 and a CPF of 10
    // instead of 11. The text also has a second infCad that is nearly empty, to show how absent
    // data reads.
    TRetConsCad r;
    r.XmlRetorno =
        "<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat><UF>SP</UF><CNPJ>1222333000181</CNPJ>"
        "<dhCons>2025-03-10T10:00:00-03:00</dhCons><infCad><IE>1</IE><CNPJ>1222333000181</CNPJ>"
        "<CPF>2345678909</CPF><cSit>1</cSit><xNome>A &amp; B</xNome><dIniAtiv>2010-05-03</dIniAtiv>"
        "<ender><xLgr>RUA</xLgr><cMun>3550308</cMun></ender></infCad><infCad><IE>2</IE><CPF></CPF>"
        "</infCad></infCons></retConsCad>";
    ASSERT_TRUE(r.LerXml());
    // The authority drops leading zeros: the register's numbers get them back.
    EXPECT_EQ(r.CNPJ, "01222333000181");
    ASSERT_EQ(r.InfCad.Count(), 2u);
    EXPECT_EQ(r.InfCad[0].CPF, "02345678909");
    EXPECT_EQ(r.InfCad[0].xNome, "A & B");
    EXPECT_EQ(r.InfCad[0].dIniAtiv, QDate(2010, 5, 3));
    // cMun sits inside the ender group, yet it is read into the register's item itself.
    EXPECT_EQ(r.InfCad[0].cMun, 3550308);
    // An empty number stays empty. Padding it like the others would give eleven zeros, which a
    // caller could take for a CPF that was informed.
    EXPECT_EQ(r.InfCad[1].CPF, "");
}

// Shared ground for the tests that join a document with its protocol. The framework builds a new
// object for each test, so proc starts blank and the folder starts empty every time.
class DocumentoProcessado : public ::testing::Test
{
protected:
    // Writes the text as UTF-8 and returns the path. The QFile closes when it leaves scope, so the
    // content is on disk before the caller opens the path. A second call with the same name
    // replaces the file's content.
    QString arquivo(const char* nome, const QString& texto)
    {
        QFile f(pasta.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(texto.toUtf8());
        return f.fileName();
    }
    // The arguments are the version, the namespace, the root of the processed document and the
    // name of the document it wraps.
    TProcDFe proc{QStringLiteral("4.00"), AtributoNamespace(kNamespaceNFe), QStringLiteral("nfeProc"),
                  QStringLiteral("NFe")};
    QTemporaryDir pasta;
    // The declaration and the line breaks around the root are there on purpose: the joined text
    // must contain neither. The Id holds the prefix NFe followed by the 44-digit key, which is
    // where the tests expect the key to be taken from.
    const QString nota =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<NFe xmlns=\"http://www.portalfiscal.inf.br/"
        "nfe\"><infNFe Id=\"NFe35250311222333000181550010000015201123456787\"/></NFe>\r\n";
};

TEST_F(DocumentoProcessado, JuntaDocumentoEProtocoloPeloTexto)
{
    // With a document but no protocol, the result is an empty text rather than a half-built
    // nfeProc.
    proc.XmlDocumento = nota;
    EXPECT_EQ(proc.GerarXML(), "");
    proc.XmlProtocolo = "<protNFe versao=\"4.00\"><infProt/></protNFe>";
    // The whole text is compared: the declaration and the outer line breaks are gone, while the
    // document's own xmlns stays even though the new root repeats it. Changing the inside of the
    // document would break its signature.
    EXPECT_EQ(
        proc.GerarXML(),
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe xmlns=\"http://www."
        "portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe35250311222333000181550010000015201123456787\"/></NFe>"
        "<protNFe versao=\"4.00\"><infProt/></protNFe></nfeProc>");
}

TEST_F(DocumentoProcessado, ProtocoloDaConsultaDeNotaCancelada)
{
    proc.ArquivoDocumento = arquivo("nota.xml", nota);
    // The answer gives two protocols: the authorization (A, 111) and the cancellation (B, 222).
    // Status 101 is that of a cancelled note, so the second pair is the one expected in the
    // result.
    proc.ArquivoRetornoConsulta = arquivo(
        "sit.xml", "<retConsSitNFe><tpAmb>1</tpAmb><verAplic>SP</verAplic><cStat>101</cStat>"
                   "<xMotivo>Cancelada</xMotivo><chNFe>3525</chNFe><protNFe><infProt><dhRecbto>A</dhRecbto>"
                   "<nProt>111</nProt></infProt></protNFe><retCancNFe><infCanc><dhRecbto>B</dhRecbto>"
                   "<nProt>222</nProt></infCanc></retCancNFe></retConsSitNFe>");
    const QString r = proc.GerarXML();
    // The key comes from the document's Id, not from the answer, whose chNFe is just 3525.
    EXPECT_EQ(proc.chDFe, "35250311222333000181550010000015201123456787");
    // The protocol is rebuilt, not copied: tpAmb, verAplic and chNFe come from the answer's root,
    // the date and number from the cancellation, the Id is "ID" plus 222, and the version is the
    // one given to the constructor, as the answer's protNFe has none.
    EXPECT_TRUE(
        r.contains("<protNFe versao=\"4.00\"><infProt Id=\"ID222\"><tpAmb>1</tpAmb><verAplic>SP</verAplic>"
                   "<chNFe>3525</chNFe><dhRecbto>B</dhRecbto><nProt>222</nProt>"))
        << r.toStdString();
    EXPECT_FALSE(r.contains("<?xml"));
}

// A receipt answer of a batch holds one protocol per note: the document is joined only with the
// protocol that carries its own key, wherever it stands in the answer, and never with another note's.
TEST_F(DocumentoProcessado, ProtocoloDoReciboSoDaPropriaChave)
{
    // This is the key in the Id of nota; the other one belongs to a different note of the same
    // batch.
    const QString propria = "35250311222333000181550010000015201123456787";
    const QString outra = "35250311222333000181550010000015211123456780";
    const auto prot = [](const QString& chave, const QString& numero) {
        return "<protNFe versao=\"4.00\"><infProt><chNFe>" + chave + "</chNFe><nProt>" + numero +
               "</nProt><cStat>100</cStat></infProt></protNFe>";
    };
    const struct
    {
        const char* caso;
        QString recibo;
        // A protocol number set before the call. The row with "999" proves that having a number
        // already does not open the way for another note's protocol.
        QString nProtAntes;
        QString protocoloEsperado; // empty: no processed document
    } casos[] = {
        {"a propria primeiro", prot(propria, "111") + prot(outra, "222"), "", prot(propria, "111")},
        {"a propria depois de outra", prot(outra, "222") + prot(propria, "111"), "", prot(propria, "111")},
        {"numero ja dado e so outra nota", prot(outra, "222"), "999", ""},
        {"nenhuma da nota", prot(outra, "222"), "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new object for each row, since a key or protocol kept from the row before would decide
        // the next one. The two files are rewritten under the same names.
        TProcDFe p(QStringLiteral("4.00"), AtributoNamespace(kNamespaceNFe), QStringLiteral("nfeProc"),
                   QStringLiteral("NFe"));
        p.ArquivoDocumento = arquivo("nota.xml", nota);
        p.ArquivoRetornoRecibo = arquivo("rec.xml", "<retConsReciNFe>" + c.recibo + "</retConsReciNFe>");
        p.nProt = c.nProtAntes;
        const QString r = p.GerarXML();
        // XmlProtocolo holds the matching group exactly as it stands in the answer, or stays empty
        // when no group carries the key.
        EXPECT_EQ(p.XmlProtocolo, c.protocoloEsperado);
        if (c.protocoloEsperado.isEmpty()) {
            EXPECT_EQ(r, "");
        } else {
            // The protocol goes right after the document and just before the root closes, with
            // nothing between them.
            EXPECT_TRUE(r.endsWith("</NFe>" + c.protocoloEsperado + "</nfeProc>")) << r.toStdString();
        }
        EXPECT_FALSE(r.contains(outra));
    }
}

TEST_F(DocumentoProcessado, ProtocoloDosValoresNoFusoDoEstadoDaChave)
{
    // Neither a protocol text nor an answer file is given here, so the protocol has to be built
    // from the fields set below.
    proc.ArquivoDocumento = arquivo("nota.xml", nota);
    proc.verAplic = "SVRS202401";
    // Punctuation is dropped when the Id is made: "1.350-00" becomes 135000, hence ID135000.
    proc.nProt = "1.350-00";
    proc.dhRecbto = QDateTime(QDate(2025, 3, 10), QTime(10, 20, 30));
    proc.cStat = 100;
    // The offset is added to the clock time without shifting it: 10:20:30 is written as
    // 10:20:30-03:00. No state is set on proc; the key in nota opens with 35.
    proc.TimeZoneConf.ModoDeteccao = tzPCN;
    const QString r = proc.GerarXML();
    EXPECT_TRUE(r.contains("<infProt Id=\"ID135000\">")) << r.toStdString();
    EXPECT_TRUE(r.contains("<dhRecbto>2025-03-10T10:20:30-03:00</dhRecbto>"));
    EXPECT_TRUE(r.contains("<chNFe>35250311222333000181550010000015201123456787</chNFe>"));

    TProcDFe semArquivo(QStringLiteral("4.00"), AtributoNamespace(kNamespaceNFe), QStringLiteral("nfeProc"),
                        QStringLiteral("NFe"));
    // A path that does not exist raises an exception instead of giving the empty text that a
    // missing protocol gives. FAIL() returns from the test, so reaching it cannot be mistaken for
    // the expected exception.
    semArquivo.ArquivoDocumento = pasta.filePath("nenhum.xml");
    try {
        semArquivo.GerarXML();
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Arquivo não encontrado");
    }
}

TEST(MensagensDFe, PedidoDeDistribuicaoPorModelo)
{
    struct Caso
    {
        const char* ultNSU;
        const char* nsu;
        const char* chave;
        const char* consulta;
    };
    // The rows fix which query wins. A filled nsu beats the key (fourth row), the key beats ultNSU
    // (fifth row, where "5" is ignored), and otherwise ultNSU is used, padded to 15 digits: "123"
    // becomes 000000000000123 and an empty one becomes fifteen zeros.
    const Caso casos[] = {
        {"123", "", "", "<distNSU><ultNSU>000000000000123</ultNSU></distNSU>"},
        {"", "", "", "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"},
        // 15-digit numbers: never cut at 32 bits.
        {"2147483650", "", "", "<distNSU><ultNSU>000002147483650</ultNSU></distNSU>"},
        {"", "999999999999999", "35250311222333000181550010000015201123456787",
         "<consNSU><NSU>999999999999999</NSU></consNSU>"},
        {"5", "", "35250311222333000181550010000015201123456787",
         "<consChNFe><chNFe>35250311222333000181550010000015201123456787</chNFe></consChNFe>"},
    };
    for (const Caso& c : casos) {
        // After the namespace come the element that wraps the request, the group and the tag of a
        // query by key, and whether cUFAutor is written.
        TDistDFeInt d(QStringLiteral("1.01"), AtributoNamespace(kNamespaceNFe), QStringLiteral("nfeDadosMsg"),
                      QStringLiteral("consChNFe"), QStringLiteral("chNFe"), true);
        d.cUFAutor = 35;
        d.CNPJCPF = "11222333000181";
        d.ultNSU = c.ultNSU;
        d.NSU = c.nsu;
        d.chDFe = c.chave;
        d.GerarXML();
        EXPECT_EQ(d.Gerador.ArquivoFormatoXML,
                  QStringLiteral(
                      "<nfeDadosMsg><distDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                      "versao=\"1.01\"><tpAmb>2</tpAmb><cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ>") +
                      QString::fromLatin1(c.consulta) + QStringLiteral("</distDFeInt></nfeDadosMsg>"))
            << c.ultNSU;
    }
    // With no wrapper the text starts at distDFeInt itself, and the final false leaves cUFAutor
    // out although it is set below.
    TDistDFeInt mdfe(QStringLiteral("1.00"), AtributoNamespace(kNamespaceMDFe), {},
                     QStringLiteral("consChMDFe"), QStringLiteral("chMDFe"), false);
    mdfe.cUFAutor = 35;
    mdfe.CNPJCPF = "11222333000181";
    // Far shorter than a key of 44 digits, so the request is refused with an alert. The text is
    // generated all the same, which is what allows the checks on it below.
    mdfe.chDFe = "3525";
    EXPECT_FALSE(mdfe.GerarXML());
    EXPECT_TRUE(mdfe.Gerador.ArquivoFormatoXML.startsWith("<distDFeInt "));
    EXPECT_FALSE(mdfe.Gerador.ArquivoFormatoXML.contains("cUFAutor"));
    EXPECT_TRUE(mdfe.Gerador.ListaDeAlertas.join('\n').contains("Chave do DFe inválida"));
}

// Builds one document of a distribution answer the way the reader expects it: gzip bytes in
// Base64, with the NSU and the schema's file name as attributes. Base64 is plain ASCII, so the
// Latin-1 conversion loses nothing.
QString docZip(const char* nsu, const char* schema, const QByteArray& conteudo)
{
    return QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">%3</docZip>")
        .arg(QLatin1String(nsu), QLatin1String(schema), QString::fromLatin1(conteudo.toBase64()));
}

TEST(MensagensDFe, RespostaDaDistribuicaoClassificaEResume)
{
    // A summary with a CPF in place of a CNPJ, no vNF, and situation 3, to test what fills the
    // common fields in those cases.
    const QByteArray resNFe =
        CompactarGzip("<resNFe versao=\"1.01\"><chNFe>3525</chNFe><CPF>12345678909</CPF>"
                      "<xNome>Loja &amp; Cia</xNome><cSitNFe>3</cSitNFe></resNFe>");
    // A full note in an old form: dEmi with a date and no time, and a protocol with status 110.
    // The reader has to derive from it the same summary that a resNFe brings ready.
    const QByteArray procNFe = CompactarGzip(
        "<?xml version=\"1.0\"?><nfeProc><NFe><infNFe Id=\"NFe35250311222333000181550010000015201123456787\">"
        "<ide><dEmi>2009-05-04</dEmi><tpNF>1</tpNF></ide><emit><CNPJ>11222333000181</CNPJ><xNome>E</xNome></"
        "emit>"
        "<total><ICMSTot><vNF>12.50</vNF></ICMSTot></total></infNFe></NFe><protNFe><infProt><nProt>1</nProt>"
        "<cStat>110</cStat></infProt></protNFe></nfeProc>");
    const QByteArray cte =
        CompactarGzip("<cteProc><CTe><infCte Id=\"CTe35250311222333000181570010000015201123456787\">"
                      "<vPrest><vTPrest>99.90</vTPrest></vPrest></infCte></CTe></cteProc>");
    TRetDistDFeInt r(QStringLiteral("NFe"));
    r.Leitor.Arquivo = "<retDistDFeInt versao=\"1.01\"><cStat>138</cStat><ultNSU>000002147483650</ultNSU>"
                       "<loteDistDFeInt>" +
                       docZip("000002147483649", "resNFe_v1.01.xsd", resNFe) +
                       docZip("000002147483650", "procNFe_v4.00.xsd", procNFe) +
                       "</loteDistDFeInt></retDistDFeInt>";
    ASSERT_TRUE(r.LerXml());
    // One of the first values past the signed 32-bit maximum, 2147483647, so an NSU narrowed to an
    // int would show here.
    EXPECT_EQ(NumeroNSU(r.ultNSU), 2147483650LL);
    ASSERT_EQ(r.docZip.Count(), 2u);
    const TdocZipCollectionItem& resumo = r.docZip[0];
    // The schema comes from the file name: the part before "_v" with "sch" in front, so
    // resNFe_v1.01.xsd becomes schresNFe.
    EXPECT_EQ(resumo.schema, schresNFe);
    // A single field holds either identifier; this document brings a CPF.
    EXPECT_EQ(resumo.resDFe.CNPJCPF, "12345678909");
    EXPECT_EQ(resumo.resDFe.xNome, "Loja & Cia");
    EXPECT_TRUE(resumo.resDFe.vNF.zero());
    EXPECT_EQ(resumo.resDFe.cSitDFe, snCancelado);
    // The compressed text had no declaration, so the reader puts one in front of the XML it keeps.
    EXPECT_TRUE(resumo.XML.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><resNFe"));
    const TdocZipCollectionItem& nota = r.docZip[1];
    EXPECT_EQ(nota.schema, schprocNFe);
    // In a full document the key is the infNFe Id without its NFe prefix; the protocol here
    // carries no chNFe to take it from.
    EXPECT_EQ(nota.resDFe.chDFe, "35250311222333000181550010000015201123456787");
    EXPECT_EQ(nota.resDFe.dhEmi.date(), QDate(2009, 5, 4));
    EXPECT_EQ(nota.resDFe.vNF, dfe::Decimal("12.50"));
    // The situation follows from the protocol's status: 110 reads as denied.
    EXPECT_EQ(nota.resDFe.cSitDFe, snDenegado);

    TRetDistDFeInt rCTe(QStringLiteral("CTe"));
    rCTe.Leitor.Arquivo = "<retDistDFeInt>" + docZip("1", "procCTe_v4.00.xsd", cte) + "</retDistDFeInt>";
    ASSERT_TRUE(rCTe.LerXml());
    // A CT-e has no vNF element; its total is taken from vTPrest and stored in the same field.
    EXPECT_EQ(rCTe.docZip[0].resDFe.vNF, dfe::Decimal("99.90"));
    EXPECT_EQ(rCTe.docZip[0].resDFe.chDFe, "35250311222333000181570010000015201123456787");

    // The total is money: held exactly as written, to the last cent of a 13-digit value.
    TRetDistDFeInt grande(QStringLiteral("NFe"));
    grande.Leitor.Arquivo =
        "<retDistDFeInt>" +
        docZip("3", "resNFe_v1.01.xsd",
               CompactarGzip(
                   "<resNFe versao=\"1.01\"><chNFe>3525</chNFe><vNF>9876543210987.65</vNF></resNFe>")) +
        "</retDistDFeInt>";
    ASSERT_TRUE(grande.LerXml());
    EXPECT_EQ(grande.docZip[0].resDFe.vNF, dfe::Decimal("9876543210987.65"));
    // Four decimals expose a binary floating-point value: near this size a double moves in steps
    // of about 0.002, so .65 would be held as .650390625 and print as .6504.
    EXPECT_EQ(grande.docZip[0].resDFe.vNF.formatar(4), "9876543210987.6500");

    // A schema outside the list stops the reading with its name; what came before stays.
    TRetDistDFeInt desconhecido(QStringLiteral("NFe"));
    // The second document has a valid content and an unknown file name, so the name alone causes
    // the refusal.
    desconhecido.Leitor.Arquivo = "<retDistDFeInt>" + docZip("1", "resNFe_v1.01.xsd", resNFe) +
                                  docZip("2", "outroDoc_v1.00.xsd", resNFe) + "</retDistDFeInt>";
    try {
        desconhecido.LerXml();
        FAIL();
    } catch (const EZEDiException& e) {
        EXPECT_EQ(e.Mensagem(), "\"schoutroDoc\" não é um valor TSchemaDFe válido.");
    }
    // The item enters the list before its schema is resolved, so the refused document counts too:
    // after the exception the last item is incomplete.
    EXPECT_EQ(desconhecido.docZip.Count(), 2u);
    TRetDistDFeInt semGrupo(QStringLiteral("NFe"));
    semGrupo.Leitor.Arquivo = "<outro/>";
    EXPECT_FALSE(semGrupo.LerXml());
}

// An export registration event carries up to 990 items, each one its own group in the event.
TEST(MensagensDFe, DistribuicaoLeTodosOsItensDeUmEventoGrande)
{
    // arg(i) replaces each %1 of the item, so item 990 has nItem 990, nItemDue 990 and qItem
    // 990.5. The position in the list can then be checked against the content.
    QByteArray itens;
    for (int i = 1; i <= 990; ++i)
        itens += QStringLiteral(
                     "<itensAverbados><dhEmbarque>2025-03-10T10:00:00-03:00</dhEmbarque><dhAverbacao>"
                     "2025-03-11T09:30:00-03:00</dhAverbacao><nDue>25BR0000000001</nDue><nItem>%1</nItem>"
                     "<nItemDue>%1</nItemDue><qItem>%1.5</qItem><motAlteracao>1</motAlteracao>"
                     "</itensAverbados>")
                     .arg(i)
                     .toUtf8();
    const QByteArray evento = CompactarGzip(
        "<procEventoNFe versao=\"1.00\"><evento><infEvento Id=\"ID7907003525\"><cOrgao>91</cOrgao>"
        "<chNFe>3525</chNFe><tpEvento>790700</tpEvento><detEvento versao=\"1.00\"><descEvento>Averbação para "
        "Exportação</descEvento><tpAutor>1</tpAutor>" +
        itens + "</detEvento></infEvento></evento></procEventoNFe>");
    TRetDistDFeInt r(QStringLiteral("NFe"));
    r.Leitor.Arquivo = "<retDistDFeInt><cStat>138</cStat>" + docZip("1", "procEventoNFe_v1.00.xsd", evento) +
                       "</retDistDFeInt>";
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.docZip.Count(), 1u);
    const auto& itensLidos = r.docZip[0].procEvento.detEvento.itensAverbados;
    // The exact count guards against a fixed limit on repeated groups that would cut the list
    // without an error.
    ASSERT_EQ(itensLidos.Count(), 990u);
    EXPECT_EQ(itensLidos[0].nItem, 1);
    EXPECT_EQ(itensLidos[989].nItem, 990);
    EXPECT_EQ(itensLidos[989].nItemDue, 990);
    // Exact comparison is sound here because a half has an exact binary form.
    EXPECT_EQ(itensLidos[989].qItem, 990.5);
    EXPECT_EQ(itensLidos[989].dhAverbacao, QDateTime(QDate(2025, 3, 11), QTime(9, 30)));
}

TEST(MensagensDFe, ConteudoCompactado)
{
    EXPECT_EQ(Descompactar(CompactarGzip("<a>ç</a>")), "<a>ç</a>");
    // A member that inflates past the limit is refused at the limit, not inflated whole: a few
    // kilobytes can stand for gigabytes.
    const QByteArray bomba = CompactarGzip(QByteArray(kLimiteDocumentoDescompactado + 1, '\0'));
    // Confirms the premise: the input is small, so its compressed size could not have warned of
    // the content.
    ASSERT_LT(bomba.size(), 64 * 1024);
    try {
        Descompactar(bomba);
        FAIL() << "inflado além do limite";
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Documento compactado com mais de 16 MB ao descompactar");
    }
    // The limit itself is accepted; refusal starts at the next byte.
    EXPECT_EQ(Descompactar(CompactarGzip(QByteArray(kLimiteDocumentoDescompactado, 'a'))).size(),
              kLimiteDocumentoDescompactado);
    // A raw member whose start lies past the data is not inflated.
    QByteArray saida;
    const QByteArray cru = CompactarGzip("<a/>");
    // The start is 100 bytes past the end of the data. The call has to report false and leave the
    // output empty, with no exception and no read outside the buffer.
    EXPECT_FALSE(Inflar(cru, 16 + 15, cru.size() + 100, kLimiteDocumentoDescompactado, saida));
    EXPECT_TRUE(saida.isEmpty());
    // A zip archive is not a member the authorities send.
    for (const QByteArray& dados : {QByteArray("PK\x03\x04zzzz", 8), QByteArray("texto"), QByteArray()}) {
        // The zip signature, a plain text and an empty input get the same message, so callers
        // cannot tell from it which of them arrived.
        try {
            Descompactar(dados);
            FAIL();
        } catch (const EZEDiDFeException& e) {
            EXPECT_EQ(e.Mensagem(), "O seu compilador não tem suporte nativo a ZipFile.");
        }
    }
}

TEST(MensagensDFe, ConteudoDoElementoDaRespostaSoap)
{
    const QString soap = "<s:Envelope><s:Body><nfeResultMsg xmlns=\"x\"><retConsStatServ versao=\"4.00\"/>"
                         "</nfeResultMsg></s:Body></s:Envelope>";
    // The element is found by its name and its attributes are skipped; markup inside it comes back
    // as written.
    EXPECT_EQ(mensagem::ConteudoDoElemento(soap, "nfeResultMsg"), "<retConsStatServ versao=\"4.00\"/>");
    // The prefix is ignored, so "res" finds r:res, and an answer sent as escaped text comes back
    // as XML. The CDATA form below gives the same kind of result.
    EXPECT_EQ(mensagem::ConteudoDoElemento("<r:res>&lt;a&gt;1&lt;/a&gt;</r:res>", "res"), "<a>1</a>");
    EXPECT_EQ(mensagem::ConteudoDoElemento("<res><![CDATA[<a/>]]></res>", "res"), "<a/>");
    // An empty element gives the same empty text as an absent one, so the result does not tell the
    // two apart.
    EXPECT_EQ(mensagem::ConteudoDoElemento("<res/>", "res"), "");
    EXPECT_EQ(mensagem::ConteudoDoElemento(soap, "outro"), "");
}

} // namespace
