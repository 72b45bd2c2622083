/*
 * Runs the NFS-e component from input to answer against a test server and checks both ends: the
 * request as the server received it and the files left in the program folder. A case starts the
 * server with its prepared answers, writes the server's address into the servers file, and then
 * calls the component. The signed documents are also checked against the installed schemas and
 * with xmlsec1. Log holds the requests and answers, and XmlImpressao the pointers to them.
 */
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"
#include "support/servidor_nfse.h"

#include <QDirIterator>
#include <QJsonObject>

namespace {

// Describes one prepared answer: the SOAP version, the way the body is delivered, and the body
// itself. The result element's name is added when given; without it the server uses its own, which
// is why the credentials case gets back ResultadoResponse.
QJsonObject rota(const QString& soap, const QString& modo, const QString& corpo,
                 const QString& resultado = {})
{
    QJsonObject r{{"soap", soap}, {"modo", modo}, {"corpo", corpo}};
    if (!resultado.isEmpty())
        r.insert(QStringLiteral("resultado"), resultado);
    return r;
}

// The lote inside the send wrapper.
QString loteDoEnvoltorio(const QString& envio, const QString& abre, const QString& fecha)
{
    // From the first opening tag to the last closing one, so a nested tag of the same name stays
    // in the result. For "<e>ab</e>" a is 0 and b is 5, and mid(3, 5 - 0 - 3) gives "ab". If
    // either tag is missing the result is empty, which makes the caller's checks fail.
    const qsizetype a = envio.indexOf(abre);
    const qsizetype b = envio.lastIndexOf(fecha);
    return a < 0 || b < 0 ? QString() : envio.mid(a + abre.size(), b - a - abre.size());
}

// Full paths of the files directly in the folder. They are sorted because the iterator promises no
// order and the tests index into the list; a folder that does not exist gives an empty list.
QStringList arquivosDe(const QString& pasta)
{
    QStringList r;
    QDirIterator it(pasta, QDir::Files);
    while (it.hasNext())
        r << it.next();
    r.sort();
    return r;
}

// The log whose name ends so: log names carry milliseconds without leading zeros, so their order
// by name is not the order they were written in.
QString logTerminadoEm(const QStringList& logs, const QString& fim)
{
    for (const QString& l : logs)
        if (l.endsWith(fim))
            return l;
    return {};
}

const QString kRespostaLote = QStringLiteral(
    "<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><NumeroLote>15"
    "</NumeroLote><DataRecebimento>2024-03-05T10:00:05</DataRecebimento><Protocolo>ABC123</Protocolo>"
    "</EnviarLoteRpsResposta>");

} // namespace

class PipelineNFSeTest : public NFSeTeste
{
};

TEST_F(PipelineNFSeTest, Tx2ViraLoteAbrasf10AssinadoValidoEnviadoComLogsEPonteiros)
{
    ServidorNFSe servidor({{"/nfse", rota("1.1", "escapado", kRespostaLote, "RecepcionarLoteRpsResult")}});
    Servidores(servidor.Url("/nfse"));
    auto c = Componente();
    c->ValidarEsquemaAntesEnvio = true;

    const QString lista = c->GerarXMLPorTX2(Tx2Abrasf10(3));
    ASSERT_TRUE(lista.startsWith("<ListaRps")) << lista.toStdString();
    const QString envio = c->Assinar(lista, "15");
    // Signing in TESTE10 also wraps the lote, so the wrapper is cut away before the schema check.
    const QString lote = loteDoEnvoltorio(envio, "<xmlEnvio>", "</xmlEnvio>");
    QStringList erros;
    EXPECT_TRUE(ValidarComEsquema(
        lote.toUtf8(), QDir(PastaSchemasInstalados()).filePath("nfse-municipal/ABRASF/nfse.xsd"), erros))
        << erros.join('\n').toStdString() << lote.toStdString();
    EXPECT_EQ(c->QuantidadeRPS(), 3);
    // One signature for each of the three RPS and one for the lote.
    VerificarAssinaturas(lote, "id", 4);

    const QString resposta = c->EnviarLoteRPS(envio);
    // This operation extracts nothing, so the inner answer is still escaped inside the envelope.
    EXPECT_TRUE(resposta.contains("&lt;Protocolo&gt;ABC123")) << resposta.toStdString();
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    EXPECT_EQ(servidor.Cabecalhos(0).value("soapaction").toString(),
              "\"http://tempuri.org/RecepcionarLoteRps\"");
    EXPECT_TRUE(servidor.Cabecalhos(0).value("tipo").toString().startsWith("text/xml"));
    EXPECT_TRUE(servidor.Requisicoes().first().contains("<soap:Envelope"));

    const QStringList logs = arquivosDe(Caminho("Log"));
    // One file for the request and one for the answer.
    ASSERT_EQ(logs.size(), 2) << logs.join(' ').toStdString();
    const QString envioLog = logTerminadoEm(logs, "_15_enviar_lote_rps_envio.xml");
    EXPECT_FALSE(envioLog.isEmpty()) << logs.join(' ').toStdString();
    EXPECT_FALSE(logTerminadoEm(logs, "_15_enviar_lote_rps_resposta.xml").isEmpty())
        << logs.join(' ').toStdString();
    const QStringList ponteiros = arquivosDe(Caminho("XmlImpressao"));
    ASSERT_EQ(ponteiros.size(), 3);
    // The name is made of the issuer's CNPJ and the RPS's number, series and type. Thanks to the
    // sorting, the first file is number 101, the first that Tx2Abrasf10 makes.
    EXPECT_TRUE(ponteiros[0].endsWith("/11222333000181_101_1_1.txt")) << ponteiros[0].toStdString();
    // A pointer's whole content is the path of the request's log.
    EXPECT_EQ(Ler(ponteiros[0]), envioLog);
}

TEST_F(PipelineNFSeTest, Tx2ViraLoteAbrasf2XAssinadoPeloAssinadorEEnviadoEmSoap12)
{
    ServidorNFSe servidor(
        {{"/nfse",
          rota("1.2", "cdata", "<EnviarLoteRpsResposta><Protocolo>P9</Protocolo></EnviarLoteRpsResposta>")}});
    Servidores(servidor.Url("/nfse"));
    auto c = Componente("RIODEJANEIRO");

    const QString lote = c->GerarXMLPorTX2(Tx2Abrasf2X(2));
    ASSERT_TRUE(lote.startsWith("<EnviarLoteRpsEnvio")) << lote.toStdString();
    // In TESTE2X the wrapper is added when sending, so this is the bare document and goes to the
    // schema check as it is.
    const QString assinado = c->Assinar(lote, "7");
    QStringList erros;
    EXPECT_TRUE(ValidarComEsquema(
        assinado.toUtf8(), QDir(PastaSchemasInstalados()).filePath("nfse-municipal/ABRASF/nfse_v2_02.xsd"),
        erros))
        << erros.join('\n').toStdString() << assinado.toStdString();
    // Two RPS and the lote make three signatures, here under the Id spelling because the city sets
    // no IdTag.
    VerificarAssinaturas(assinado, "Id", 3);

    // Runs the operation through its item and its command name, the general way, where the case
    // above used the EnviarLoteRPS method.
    c->ObterItem("EnviarLoteRPS").Parametros().SetParamValue("XML", assinado);
    const QString resposta = c->ExecutarComando("EnviarLoteRPS");
    EXPECT_TRUE(resposta.contains("<![CDATA[<EnviarLoteRpsResposta><Protocolo>P9")) << resposta.toStdString();
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    const QString tipo = servidor.Cabecalhos(0).value("tipo").toString();
    EXPECT_TRUE(tipo.startsWith("application/soap+xml")) << tipo.toStdString();
    // SOAP 1.2 carries the action as a parameter of the content type and has no SOAPAction header,
    // so the next check expects that header to be empty.
    EXPECT_TRUE(tipo.contains("action=\"http://tempuri.org/RecepcionarLoteRps\"")) << tipo.toStdString();
    EXPECT_EQ(servidor.Cabecalhos(0).value("soapaction").toString(), "");
    EXPECT_TRUE(servidor.Requisicoes().first().contains("<soap12:Envelope"));
    EXPECT_TRUE(servidor.Requisicoes().first().contains("<nfseDadosMsg><EnviarLoteRpsEnvio"));
    const QStringList logs = arquivosDe(Caminho("Log"));
    ASSERT_EQ(logs.size(), 2);
    // Passes when either form of the name is found, with a hyphen or an underscore before the
    // prefix.
    EXPECT_FALSE(logTerminadoEm(logs, "-enviar_lote_2x_envio.xml").isEmpty() &&
                 logTerminadoEm(logs, "_enviar_lote_2x_envio.xml").isEmpty())
        << logs.join(' ').toStdString();
}

TEST_F(PipelineNFSeTest, FalhasDoServidorChegamComOTextoDaFalhaEORetornoFicaNoLog)
{
    struct Caso
    {
        const char* caminho;
        QJsonObject rota;
        const char* mensagem;
        int logs;
    };
    // A SOAP fault arrives as an answer and is logged beside its request, which makes two files;
    // after the HTTP 500 just one file is expected.
    const Caso casos[] = {
        {"/falha11", rota("1.1", "falha", "Lote fora do ar"),
         "Ocorreu um erro durante a comunicação com o servidor: Lote fora do ar", 2},
        {"/falha12", rota("1.2", "falha", "Servico indisponivel"),
         "Ocorreu um erro durante a comunicação com o servidor: Servico indisponivel", 2},
        {"/http500", rota("1.1", "http500", "quebrou"),
         "Ocorreu um erro durante a comunicação com o servidor: HTTP 500", 1},
    };
    for (const Caso& caso : casos) {
        ServidorNFSe servidor({{caso.caminho, caso.rota}});
        Servidores(servidor.Url(caso.caminho));
        // The rounds share one program folder, so the logs of the round before must go or the
        // count would be wrong.
        QDir(Caminho("Log")).removeRecursively();
        auto c = Componente();
        try {
            c->ConsultarSituacaoLoteRPS("123");
            // Reached when no exception came. It records the failure without ending the test, so
            // the remaining rounds still run.
            ADD_FAILURE() << caso.caminho;
        } catch (const EznNFSeComunicationServerErrorException& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(caso.mensagem));
        }
        EXPECT_EQ(arquivosDe(Caminho("Log")).size(), caso.logs) << caso.caminho;
    }
}

// The request goes in the bytes its content type declares: the city's encoding, with character
// references for what ISO-8859-1 cannot hold; an encoding the program cannot write stops the send.
TEST_F(PipelineNFSeTest, RequisicaoVaiNosBytesDaCodificacaoDeclarada)
{
    // ISO-8859-1 holds the accented letters, but not the euro sign (U+20AC, 8364) or the emoji
    // (U+1F600, 128512). The emoji takes two UTF-16 units in a QString and must still become a
    // single reference, not one for each half.
    const QString texto = QStringLiteral("<a>Manutenção € \U0001F600</a>");
    struct Caso
    {
        const char* codificacao;
        const char* charset;
        QString recebido;
    };
    const Caso casos[] = {
        {"UTF-8", "utf-8", texto},
        {"ISO-8859-1", "iso-8859-1", QStringLiteral("<a>Manutenção &#8364; &#128512;</a>")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codificacao);
        ServidorNFSe servidor({{"/nfse", rota("1.1", "xml", "<ok/>", "ConsultarNfseResult")}});
        Servidores(servidor.Url("/nfse"));
        // Replaces the cities file of SetUp, so CURITIBA is the one city left and it has no IdTag.
        Escrever("nfseLocais.ini", QStringLiteral("[CURITIBA]\nCollectionName=TESTE10\nWebserviceEncoding=%1\n")
                                       .arg(QLatin1String(caso.codificacao)));
        auto c = Componente();
        c->CarregarCidade();
        // Sends the text directly, with no operation around it, which is why the city is loaded by
        // hand just before. Service 4 is the one ConsultarNFSe uses in TESTE10.
        c->EnviarSoap(4, texto, "", "");
        ASSERT_EQ(servidor.Requisicoes().size(), 1);
        EXPECT_EQ(servidor.Requisicoes().first(), caso.recebido);
        EXPECT_EQ(servidor.Cabecalhos(0).value("tipo").toString(),
                  QStringLiteral("text/xml; charset=\"%1\"").arg(QLatin1String(caso.charset)));
    }

    ServidorNFSe servidor({{"/nfse", rota("1.1", "xml", "<ok/>", "ConsultarNfseResult")}});
    Servidores(servidor.Url("/nfse"));
    Escrever("nfseLocais.ini", "[CURITIBA]\nCollectionName=TESTE10\nWebserviceEncoding=EBCDIC\n");
    auto c = Componente();
    // Outside the try on purpose: loading the city must accept the unknown encoding, and the
    // exception has to come from the send.
    c->CarregarCidade();
    try {
        c->EnviarSoap(4, texto, "", "");
        FAIL();
    } catch (const EznNFSeLocaisIniException& e) {
        EXPECT_TRUE(e.Mensagem().contains("chave WebserviceEncoding da seção [CURITIBA]")) << e.Mensagem().toStdString();
    }
    // The refusal has to happen before anything goes out on the network.
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

TEST_F(PipelineNFSeTest, ValoresEntramEscapadosERespostaEscapadaSaiDecodificadaUmaVez)
{
    // The server escapes this body once more to place it in the result element. The component must
    // undo that one level, so the text comes back with A &amp;amp; B exactly as written here; a
    // second decoding would leave A &amp; B.
    ServidorNFSe servidor(
        {{"/nfse", rota("1.1", "escapado",
                        "<ConsultarSituacaoLoteRpsResposta><NumeroLote>1</NumeroLote><Situacao>4"
                        "</Situacao><Obs>A &amp;amp; B</Obs></ConsultarSituacaoLoteRpsResposta>",
                        "ConsultarSituacaoLoteRpsResult")}});
    Servidores(servidor.Url("/nfse"));
    auto c = Componente();
    // Markup characters come in by both routes, a property of the component and a parameter of the
    // call, and neither may open or close an element in the request.
    c->InscricaoMunicipal = "1<2";
    const QString resposta = c->ConsultarSituacaoLoteRPS("9\"</Protocolo><x>");
    EXPECT_EQ(resposta,
              "<ConsultarSituacaoLoteRpsResposta><NumeroLote>1</NumeroLote><Situacao>4</Situacao><Obs>A "
              "&amp;amp; B</Obs></ConsultarSituacaoLoteRpsResposta>");
    const QString pedido = servidor.Requisicoes().value(0);
    EXPECT_TRUE(pedido.contains("<InscricaoMunicipal>1&lt;2</InscricaoMunicipal>")) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains("<Protocolo>9&quot;&lt;/Protocolo&gt;&lt;x&gt;</Protocolo>"))
        << pedido.toStdString();
    EXPECT_EQ(servidor.Cabecalhos(0).value("soapaction").toString(),
              "\"http://tempuri.org/ConsultarSituacaoLoteRps\"");
}

TEST_F(PipelineNFSeTest, CredenciaisVaoAoServidorMasNuncaAoLog)
{
    ServidorNFSe servidor({{"/nfse", rota("1.2", "xml", "<Lote>ok</Lote>")}});
    Servidores(servidor.Url("/nfse"));
    auto c = Componente("RIODEJANEIRO");
    TznCollectionItem& item = c->ObterItem("ConsultarLoteRPS");
    item.Parametros().SetParamValue("Usuario", "loja");
    // Has characters that need escaping, so the request can be checked for the escaped form. The
    // logs are searched for "s3cr", the part that reads the same escaped or not, so a leak in
    // either form is found.
    item.Parametros().SetParamValue("Senha", "s3cr&t<x>");
    item.Parametros().SetParamValue("Protocolo", "55");
    const QString resposta = c->ExecutarComando("ConsultarLoteRPS");
    EXPECT_TRUE(resposta.startsWith("<ResultadoResponse")) << resposta.toStdString();
    EXPECT_TRUE(servidor.Requisicoes().value(0).contains("<senha>s3cr&amp;t&lt;x&gt;</senha>"));
    for (const QString& log : arquivosDe(Caminho("Log"))) {
        const QString texto = Ler(log);
        EXPECT_FALSE(texto.contains("s3cr")) << texto.toStdString();
        // The password is an element of the request, so the mask is looked for there alone.
        if (log.endsWith("envio.xml")) {
            EXPECT_TRUE(texto.contains("<senha>********</senha>")) << texto.toStdString();
        }
    }
}

TEST_F(PipelineNFSeTest, CancelamentoAssinadoValidoEVerificado)
{
    ServidorNFSe servidor({{"/nfse", rota("1.1", "xml", "<CancelarNfseResposta/>")}});
    Servidores(servidor.Url("/nfse"));
    auto c = Componente();
    // The municipality code is left empty to exercise the layout's default, which puts 0 in the
    // request.
    c->CancelarNFSe("321", "", "1");
    const QString pedido = servidor.Requisicoes().value(0);
    const QString corpo = loteDoEnvoltorio(pedido, "<xmlEnvio>", "</xmlEnvio>");
    ASSERT_TRUE(corpo.startsWith("<CancelarNfseEnvio")) << pedido.toStdString();
    EXPECT_TRUE(corpo.contains("<CodigoMunicipio>0</CodigoMunicipio>"));
    // The identifier is built from the number passed in, and the signature refers to it; the check
    // with xmlsec1 below needs both to agree.
    EXPECT_TRUE(corpo.contains("id=\"Cancelamento_321\""));
    QStringList erros;
    EXPECT_TRUE(ValidarComEsquema(
        corpo.toUtf8(), QDir(PastaSchemasInstalados()).filePath("nfse-municipal/ABRASF/nfse.xsd"), erros))
        << erros.join('\n').toStdString();
    VerificarAssinaturas(corpo, "id", 1);
    EXPECT_FALSE(logTerminadoEm(arquivosDe(Caminho("Log")), "_321_cancelar_nfse_envio.xml").isEmpty())
        << arquivosDe(Caminho("Log")).join(" ").toStdString();
}

// A query by RPS names its logs by the RPS's number, series and type; the series and type may be
// missing inside the form.
TEST_F(PipelineNFSeTest, ConsultaPorRpsNomeiaOsLogsPeloNumeroSerieETipo)
{
    // Uses ABRASF, which is not one of the two layouts SetUp registers.
    Escrever("nfseLocais.ini", "[CURITIBA]\nCollectionName=ABRASF\nIdTag=id\n");
    ServidorNFSe servidor({{"/nfse", rota("1.1", "xml", "<ConsultarNfseRpsResposta/>")}});
    Servidores(servidor.Url("/nfse"));
    auto c = Componente();
    const struct
    {
        const char *numero, *serie, *tipo, *fim;
    } casos[] = {{"77", "A", "1", "_77-A-1_consultar_nfse_rps_envio.xml"},
                 {"78", "", "", "_78--_consultar_nfse_rps_envio.xml"}};
    // Both queries write to the same Log folder, so each is recognised by the end of its name.
    // With series and type empty the separators stay, giving 78--.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.fim);
        c->ConsultarNFSePorRPS(caso.numero, caso.serie, caso.tipo);
        EXPECT_FALSE(logTerminadoEm(arquivosDe(Caminho("Log")), caso.fim).isEmpty())
            << arquivosDe(Caminho("Log")).join(" ").toStdString();
    }
}

TEST_F(PipelineNFSeTest, LoteRecusadoNaoDeixaPonteirosENomesDePonteiroSaoSeguros)
{
    ServidorNFSe servidor(
        {{"/recusa",
          rota("1.1", "xml",
               "<EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>"
               "RPS ja "
               "informado</Mensagem></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>")},
         {"/aceito",
          rota("1.1", "xml", "<EnviarLoteRpsResposta><Protocolo>1</Protocolo></EnviarLoteRpsResposta>")}});
    auto c = Componente();
    Servidores(servidor.Url("/recusa"));
    const QString lote =
        "<EnviarLoteRpsEnvio><LoteRps><NumeroLote>3</NumeroLote><ListaRps><Rps><InfRps>"
        "<IdentificacaoRps><Numero>1</Numero><Serie>../../x</Serie><Tipo>1</Tipo></IdentificacaoRps>"
        "<Prestador><Cnpj>11222333000181</Cnpj></Prestador></InfRps></Rps></ListaRps></LoteRps>"
        "</EnviarLoteRpsEnvio>";
    // The first send is refused and the second, with the same component and the same lote, is
    // accepted.
    c->EnviarLoteRPS(lote);
    // The cast to a reference throws if the item is of another type, so a change of class fails
    // the test here.
    const auto& item = dynamic_cast<const TznItemSoapDescrito&>(c->ObterItem("EnviarLoteRPS"));
    EXPECT_FALSE(item.Classificacao().Aceito);
    // Each message is the code and the text joined by " - ".
    EXPECT_EQ(item.Classificacao().Mensagens, QStringList({"E10 - RPS ja informado"}));
    EXPECT_TRUE(arquivosDe(Caminho("XmlImpressao")).isEmpty());

    // Rewriting the servers file is enough to move the existing component to the other route.
    Servidores(servidor.Url("/aceito"));
    c->EnviarLoteRPS(lote);
    EXPECT_EQ(
        dynamic_cast<const TznItemSoapDescrito&>(c->ObterItem("EnviarLoteRPS")).Classificacao().Protocolo,
        "1");
    const QStringList ponteiros = arquivosDe(Caminho("XmlImpressao"));
    // Exactly one pointer: the accepted send wrote it and the refused one left nothing behind.
    ASSERT_EQ(ponteiros.size(), 1);
    // The series ../../x comes from the document, and used as it is would lead out of the folder.
    // The slashes become underscores and the dots stay, giving .._.._x as part of a plain file
    // name inside XmlImpressao.
    EXPECT_TRUE(ponteiros[0].endsWith("/XmlImpressao/11222333000181_1_.._.._x_1.txt"))
        << ponteiros[0].toStdString();
}
