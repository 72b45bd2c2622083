#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <thread>

// The signed lote's bytes, provider by provider: the signing road's canonical forms, the
// signatures' places and the text written back must not move by a byte. The signature values, the
// certificate and the digests (a lote's covers its RPS's signatures) come from the test
// certificate made for the run, so they are cut out of the pinned text and every signature is
// checked with xmlsec1 instead.

namespace {

QString semValoresDeAssinatura(QString xml)
{
    static const QRegularExpression valor(
        QStringLiteral("(<(?:\\w+:)?(?:SignatureValue|X509Certificate|DigestValue)(?:\\s[^>]*)?>)[^<]*"));
    return xml.replace(valor, QStringLiteral("\\1"));
}

std::string sha256(const QString& texto)
{
    return QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256).toHex().toStdString();
}

} // namespace

class LoteAssinadoTeste : public NFSeTeste
{
};

TEST_F(LoteAssinadoTeste, TheSignedLoteOfEachProviderKeepsItsBytes)
{
    Escrever("nfseLocais.ini", "[CURITIBA]\nCollectionName=TESTE10\nIdTag=id\n"
                               "[GUARULHOS]\nCollectionName=GINFES\nIdTag=Id\n"
                               "[MARINGA]\nCollectionName=BETHA\nIdTag=id\n"
                               "[MAUA]\nCollectionName=FIORILLI\nIdTag=Id\n"
                               "[TOLEDO]\nCollectionName=LEXSOM\nIdTag=id\n"
                               "[NATAL]\nCollectionName=NATAL\nIdTag=Id\n"
                               "[CUIABA]\nCollectionName=ISSNETONLINE\nIdTag=id\n"
                               "[ARACAJU]\nCollectionName=WebIss\nIdTag=Id\n"
                               "[BELOHORIZONTE]\nCollectionName=BeloHorizonte\nIdTag=Id\n");
    Servidores("https://127.0.0.1:9/nfse");
    {
        // The engine's own lote: every RPS signed, then the lote.
        auto c = Componente();
        c->ValidarEsquemaAntesEnvio = true;
        const QString assinado = c->Assinar(c->GerarXMLPorTX2(Tx2Abrasf10(3)), "1");
        EXPECT_EQ(sha256(semValoresDeAssinatura(assinado)),
                  "d9a45f4f5060b42a134a67a1672624d4968d74474270cd04d4cfaab9512161b3");
        VerificarAssinaturas(assinado, "id", 4);
    }
    const struct
    {
        const char* cidade;
        const char* natureza;
        const char* idTag;
        const char* sha256;
    } provedores[] = {
        {"GUARULHOS", "1", "Id", "218c929d5527eb3a4d8d7e61db6927bea2efa4a8dbb4df10ed2663625605b777"},
        {"MARINGA", "51", "id", "c29bc4f410d19dc5d36f1a74e673f242c15214474c58857c1ddf94efe046000f"},
        {"MAUA", "51", "Id", "4cdca1533ddaf56a914bad34e729439ab7643b863c6016baec21a0db33cd826a"},
        {"TOLEDO", "1", "id", "39a743f267e77731459981f52a8cafc94b62b762bc15a26e06536728d35ef207"},
        {"NATAL", "1", "Id", "cff32737d38a53a7f5e152c1f04fa7ac5232ae2594a187f0af5a2ec4f5c3a7de"},
        {"CUIABA", "51", "id", "a15c163dc017950cdab221f6ba4dcb7cfccbbef9539ca385d567453e221f4e13"},
        {"ARACAJU", "1", "Id", "8d10579d9b6ec5d2264a6b5cff2d9e12e5e24782cb58ecf4e771d2223c410d3c"},
        {"BELOHORIZONTE", "1", "Id", "bc4f4010aef640a8dcdae130f3271aefcb9d2e091f55797cd9577bdf859a847f"},
    };
    for (const auto& p : provedores) {
        SCOPED_TRACE(p.cidade);
        auto c = Componente(QLatin1String(p.cidade));
        TznProxyNFSe proxy(c.get());
        const QString assinado =
            proxy.AssinarXML(proxy.GerarXMLPorTX2(LoteDaTela(3, p.natureza), QString()), QString());
        EXPECT_EQ(sha256(semValoresDeAssinatura(assinado)), p.sha256);
        const int assinaturas = int(assinado.count(QStringLiteral("<Signature ")));
        EXPECT_GT(assinaturas, 0);
        VerificarAssinaturas(assinado, QLatin1String(p.idTag), assinaturas);
    }
}

// A signed lote the schema refuses is refused with libxml2's first message on the text as sent,
// whether the check reads the tree the signing left or the text itself.
TEST_F(LoteAssinadoTeste, ASignedLoteTheSchemaRefusesGivesTheMessageOfItsText)
{
    Servidores("https://127.0.0.1:9/nfse");
    auto c = Componente();
    // A nature of operation outside the schema's list.
    const QString xml = c->GerarXMLPorTX2(Tx2Abrasf10(2))
                            .replace(QStringLiteral("<NaturezaOperacao>51</NaturezaOperacao>"),
                                     QStringLiteral("<NaturezaOperacao>99</NaturezaOperacao>"));
    ASSERT_TRUE(xml.contains(QStringLiteral("<NaturezaOperacao>99<")));
    c->ValidarEsquemaAntesEnvio = false;
    // The lote as checked, inside the send's envelope.
    const QString envio = c->Assinar(xml, "1");
    const qsizetype inicio = envio.indexOf(QStringLiteral("<EnviarLoteRpsEnvio"));
    const QString fim = QStringLiteral("</EnviarLoteRpsEnvio>");
    const QString assinado = envio.mid(inicio, envio.indexOf(fim) + fim.size() - inicio);
    ASSERT_GE(inicio, 0);
    const QString esquema = QDir(PastaSchemasInstalados()).filePath("nfse-municipal/ABRASF/nfse.xsd");
    QStringList esperados;
    ASSERT_FALSE(ValidarComEsquema(assinado.toUtf8(), esquema, esperados));
    ASSERT_FALSE(esperados.isEmpty());
    c->ValidarEsquemaAntesEnvio = true;
    // Signed and checked at once (the signing's tree), then the same text checked on its own.
    for (const bool porTexto : {false, true}) {
        SCOPED_TRACE(porTexto);
        try {
            if (porTexto)
                c->ValidarEnvio(assinado);
            else
                c->Assinar(xml, "1");
            ADD_FAILURE() << "the schema took a nature of operation outside its list";
        } catch (const EznException& e) {
            EXPECT_EQ(e.Mensagem().toStdString(),
                      (QStringLiteral("O arquivo contém 1 ou mais erros na validação de esquema:\r\n") +
                       esperados.first())
                          .toStdString());
            EXPECT_EQ(c->ErrosValidador.join('\n').toStdString(), esperados.join('\n').toStdString());
        }
    }
}

// Each RPS of a list is signed as the text made of its element, in the RPS template beside its
// signature's template, reads and signs: whether the signing reads that text or builds its tree
// from the element itself. RSA signatures of the same bytes are the same, so the whole signed text
// is compared.
TEST_F(LoteAssinadoTeste, EachRpsOfAListIsSignedAsItsTextReads)
{
    Servidores("https://127.0.0.1:9/nfse");
    auto componente = Componente();
    auto* c = dynamic_cast<TznCustomNFSe*>(componente.get());
    ASSERT_TRUE(c);
    const QString abrasf = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
    const QString umRps = componente->GerarXMLPorTX2(Tx2Abrasf10(1));
    const QString discriminacao = QStringLiteral("<Discriminacao>Consulta veterinaria</Discriminacao>");
    ASSERT_TRUE(umRps.contains(discriminacao));
    const struct
    {
        const char* caso;
        QString de;
        QString para;
    } casos[] = {
        {"as generated", {}, {}},
        {"escaped and accented text", discriminacao,
         QStringLiteral(
             "<Discriminacao>Consulta &amp; exame &lt;rápido&gt; \"já\" 'ok' &#233;</Discriminacao>")},
        {"line feed in a value", discriminacao,
         QStringLiteral("<Discriminacao>Consulta\nexame</Discriminacao>")},
        {"carriage return as a reference", discriminacao,
         QStringLiteral("<Discriminacao>Consulta&#13;exame</Discriminacao>")},
        {"tab in a value", discriminacao, QStringLiteral("<Discriminacao>Consulta\texame</Discriminacao>")},
        {"CDATA section", discriminacao,
         QStringLiteral("<Discriminacao><![CDATA[Consulta <b>]]></Discriminacao>")},
        {"comment", discriminacao, QStringLiteral("<Discriminacao>Consulta<!-- nota --></Discriminacao>")},
        {"text naming a declaration", discriminacao,
         QStringLiteral("<Discriminacao> xmlns:default=\"%1\"</Discriminacao>").arg(abrasf)},
        {"attribute with quotes and a namespace-less name", discriminacao,
         QStringLiteral("<Discriminacao obs=\"a &quot;b&quot; &amp; c\">Consulta</Discriminacao>")},
        {"attribute in a namespace", discriminacao,
         QStringLiteral("<Discriminacao xmlns:q=\"urn:q\" q:obs=\"1\">Consulta</Discriminacao>")},
        {"prefix declared inside the element", discriminacao,
         QStringLiteral("<x:Extra xmlns:x=\"urn:x\"><x:Item>1</x:Item></x:Extra>") + discriminacao},
        {"prefix declared on the list and used inside", QStringLiteral("<ListaRps xmlns=\"%1\">").arg(abrasf),
         QStringLiteral("<ListaRps xmlns=\"%1\" xmlns:p=\"urn:p\" xmlns:u=\"urn:nao-usado\">").arg(abrasf)},
        {"identifier with an apostrophe", QStringLiteral("<Serie>1</Serie>"),
         QStringLiteral("<Serie>A'B</Serie>")},
        {"identifier beyond ASCII", QStringLiteral("<Serie>1</Serie>"), QStringLiteral("<Serie>Ç</Serie>")},
        {"list without a namespace", QStringLiteral("<ListaRps xmlns=\"%1\">").arg(abrasf),
         QStringLiteral("<ListaRps>")},
        {"list in a prefix", {}, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QString lista = umRps;
        if (!caso.de.isEmpty())
            lista.replace(caso.de, caso.para);
        if (QLatin1String(caso.caso) == QLatin1String("prefix declared on the list and used inside"))
            lista.replace(discriminacao, QStringLiteral("<p:Extra>1</p:Extra>") + discriminacao);
        if (QLatin1String(caso.caso) == QLatin1String("list in a prefix")) {
            lista.replace(QStringLiteral("<ListaRps xmlns="), QStringLiteral("<n:ListaRps xmlns:n="));
            lista.replace(QRegularExpression(QStringLiteral("<(/?)(?!n:)(\\w+)")),
                          QStringLiteral("<\\1n:\\2"));
        }
        // Two RPS, the second with its own number.
        const qsizetype inicio = lista.indexOf(QRegularExpression(QStringLiteral("<(\\w+:)?Rps>")));
        const qsizetype fim = lista.lastIndexOf(QRegularExpression(QStringLiteral("</(\\w+:)?Rps>")));
        ASSERT_GT(inicio, 0);
        ASSERT_GT(fim, inicio);
        QString segundo = lista.mid(inicio, fim - inicio);
        segundo.replace(QRegularExpression(QStringLiteral("<((\\w+:)?Numero)>101<")),
                        QStringLiteral("<\\1>102<"));
        lista.insert(inicio, segundo + lista.mid(fim, lista.indexOf(QLatin1Char('>'), fim) + 1 - fim));

        // The list's RPS signed one by one from their texts.
        TznXPath doc(lista);
        const auto infs = doc.Selecionar(QStringLiteral("//*[local-name()='InfRps']"));
        ASSERT_EQ(infs.size(), 2u);
        const QString prefixo = PrefixoNamespace(doc.Raiz());
        // The declaration cut out of each element's text names the list's prefix, or "default".
        const QString declaracao =
            QStringLiteral(" xmlns:%1=\"%2\"")
                .arg(prefixo.isEmpty() ? QStringLiteral("default") : prefixo, UriNamespace(doc.Raiz()));
        const auto cortarDeclaracao = [&](QString texto) {
            const qsizetype d = texto.indexOf(declaracao);
            return d < 0 ? texto : texto.remove(d, declaracao.size());
        };
        QString esperado;
        for (xmlNode* inf : infs) {
            const QString id = c->ObterIdentificacaoRps(inf);
            DefinirAtributoNo(inf, c->ConfiguracoesWebService.IdTag, id);
            QString rps = TznCustomNFSe::RemoverQuebrasDeLinha(c->FormatarTemplate(
                "Rps.xml", {cortarDeclaracao(XmlDoElemento(inf)),
                            c->FormatarTemplate("signature_info.xml", {"Ass_" + id, "#" + id})}));
            if (!prefixo.isEmpty())
                rps.insert(rps.indexOf(QLatin1Char('>')), declaracao);
            rps = c->AssinarXml(rps);
            esperado += prefixo.isEmpty() ? rps : cortarDeclaracao(rps);
        }
        esperado = prefixo.isEmpty() ? QStringLiteral("<ListaRps>") + esperado + QStringLiteral("</ListaRps>")
                                     : QStringLiteral("<%1:ListaRps>%2</%1:ListaRps>").arg(prefixo, esperado);
        EXPECT_EQ(c->PrepararListaRps(lista).toStdString(), esperado.toStdString());
    }
}

// A lote is signed and checked as its text, the lote template filled with the list's signed RPS,
// reads, signs and checks: whether the signing reads that text or builds its tree from the RPS's
// own trees. A lote the schema refuses is refused with the same message both ways.
TEST_F(LoteAssinadoTeste, ALoteIsSignedAndCheckedAsItsTextReads)
{
    Servidores("https://127.0.0.1:9/nfse");
    auto componente = Componente();
    auto* c = dynamic_cast<TznCustomNFSe*>(componente.get());
    ASSERT_TRUE(c);
    c->ValidarEsquemaAntesEnvio = true;
    const QString doisRps = componente->GerarXMLPorTX2(Tx2Abrasf10(2));
    const QString abrasf =
        QStringLiteral("<ListaRps xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\">");
    const QString discriminacao = QStringLiteral("<Discriminacao>Consulta veterinaria</Discriminacao>");
    ASSERT_TRUE(doisRps.contains(abrasf));
    const struct
    {
        const char* caso;
        QString de;
        QString para;
        bool aceito;
    } casos[] = {
        {"as generated", {}, {}, true},
        {"escaped text", discriminacao,
         QStringLiteral("<Discriminacao>A &amp; B &lt;C&gt; \"D\"</Discriminacao>"), true},
        // The second RPS only: the first is signed in a tree of its own.
        {"an RPS signed as its text", discriminacao,
         QStringLiteral("<Discriminacao>A<!-- b --></Discriminacao>"), true},
        {"list without a namespace", abrasf, QStringLiteral("<ListaRps>"), true},
        {"default namespace declared again inside", discriminacao,
         QStringLiteral("<Discriminacao xmlns=\"urn:outro\">A</Discriminacao>"), false},
        {"default namespace undeclared inside", discriminacao,
         QStringLiteral("<Discriminacao xmlns=\"\">A</Discriminacao>"), false},
    };
    const auto mensagem = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const EznException& e) {
            return e.Mensagem() + QLatin1Char('\n') + c->ErrosValidador.join(QLatin1Char('\n'));
        }
        return QString();
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QString lista = doisRps;
        if (QLatin1String(caso.caso) == QLatin1String("an RPS signed as its text"))
            lista.replace(lista.lastIndexOf(caso.de), caso.de.size(), caso.para);
        else if (!caso.de.isEmpty())
            lista.replace(caso.de, caso.para);
        QString envio;
        const QString recusa = mensagem([&] { envio = componente->Assinar(lista, "7"); });
        EXPECT_EQ(recusa.isEmpty(), caso.aceito) << recusa.toStdString();

        const QString preparada = c->CorrigirXml(
            TznXMLItem::TratarAcentos(TznCustomNFSe::RemoverQuebrasDeLinha(lista), c->RemoverAcentos));
        const QString texto = c->AssinarXml(
            c->FormatarTemplate("EnviarLoteRpsEnvio.xml",
                                {c->ConfiguracoesWebService.IdTag, "7", c->CNPJ, c->InscricaoMunicipal, "2",
                                 c->PrepararListaRps(preparada),
                                 c->FormatarTemplate("signature_info.xml", {"Ass_Lote_7", "#L1"})}),
            "Ass_Lote_7");
        EXPECT_EQ(recusa.toStdString(), mensagem([&] { c->ValidarEnvio(texto); }).toStdString());
        if (recusa.isEmpty()) {
            const QString fim = QStringLiteral("</EnviarLoteRpsEnvio>");
            const qsizetype inicio = envio.indexOf(QStringLiteral("<EnviarLoteRpsEnvio"));
            ASSERT_GE(inicio, 0);
            EXPECT_EQ(envio.mid(inicio, envio.indexOf(fim) + fim.size() - inicio).toStdString(),
                      texto.toStdString());
        }
    }
}

// A schema file changed between two checks is read again: rewritten with another size, replaced
// by another file of the same size, or rewritten in place with the same size and its times put
// back, which only its change time still tells.
TEST_F(LoteAssinadoTeste, AChangedSchemaFileIsReadAgain)
{
    const auto esquema = [](const char* tipo) {
        return QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                              "<xs:element name=\"V\" type=\"xs:%1\"/></xs:schema>")
            .arg(QLatin1String(tipo));
    };
    const QString arquivo = Caminho("troca.xsd");
    const QByteArray xml = "<V>abc</V>";
    const auto aceito = [&] {
        QStringList erros;
        return ValidarComEsquema(xml, arquivo, erros);
    };
    Escrever("troca.xsd", esquema("string"));
    EXPECT_TRUE(aceito());
    EXPECT_TRUE(aceito());
    // Another size.
    Escrever("troca.xsd", esquema("integer"));
    EXPECT_FALSE(aceito());
    // Same size ("integer" and "NMTOKEN"), another file moved over it.
    {
        QFile outro(Caminho("outro.xsd"));
        ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
        outro.write(esquema("NMTOKEN").toUtf8());
        outro.close();
        ASSERT_TRUE(QFile::remove(arquivo));
        ASSERT_TRUE(QFile::rename(Caminho("outro.xsd"), arquivo));
    }
    EXPECT_TRUE(aceito());
    // Same size, same file, its modification time put back. The file system's clock moves in
    // ticks of a few milliseconds: the rewrite waits for the next one.
    const QDateTime antes = QFileInfo(arquivo).lastModified();
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &st), 0);
    const timespec mudado = st.st_ctim;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(esquema("integer").toUtf8());
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(antes, QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(QFileInfo(arquivo).lastModified(), antes);
    ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &st), 0);
    ASSERT_TRUE(st.st_ctim.tv_sec != mudado.tv_sec || st.st_ctim.tv_nsec != mudado.tv_nsec);
    EXPECT_FALSE(aceito());
}
