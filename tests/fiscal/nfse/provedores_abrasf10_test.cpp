/*
 * Fixes what three cities of the ABRASF 1.0 family send and how their replies are read, by running
 * the real component and proxy against a local server. The fixture maps the cities to providers,
 * and Rotas points their services at that server, so a test creates its server first, then calls
 * Rotas, then builds the component. Most tests are tables of cases: an operation runs, the last
 * SOAP body the server recorded is unwrapped, and its XML is compared with literal fragments and
 * the provider's installed schema. Refusal tests use a server with no routes and end by checking
 * that it recorded no request. The print register and key tests exercise commands of the component
 * that need no reply.
 */
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QDirIterator>
#include <QJsonObject>
#include <QRegularExpression>
#include <functional>

// The providers of the ABRASF 1.0 family, each a description on the ABRASF base, driven through
// the proxy road the NFS-e screen uses against a stand-in of the provider over HTTPS: what each
// request holds (its wrapper for the environment, its signature, the provider's own schema) and
// how each reply is read.

namespace {

// The final slash matters: the replies below append a schema's file name straight to this text to
// form their namespaces. The SOAP wrapper uses other hosts, which depend on the environment.
const QString kGinfes = QStringLiteral("http://www.ginfes.com.br/");

QJsonObject rotaProvedor(const QString& corpo, const QString& resultado, const QString& modo = "escapado")
{
    return QJsonObject{{"soap", "1.1"}, {"modo", modo}, {"corpo", corpo}, {"resultado", resultado}};
}

// The schema path is relative to the installed schemas' folder, so these tests need the schemas in
// place. A failure is an EXPECT: it prints the schema errors and the whole document, and the
// calling test goes on.
void validarNoEsquemaProvedor(const QString& xml, const QString& esquema)
{
    QStringList erros;
    EXPECT_TRUE(ValidarComEsquema(xml.toUtf8(), QDir(PastaSchemasInstalados()).filePath(esquema), erros))
        << erros.join('\n').toStdString() << "\n"
        << xml.toStdString();
}

// The text between the first `abre` and the last `fecha`.
QString entre(const QString& texto, const QString& abre, const QString& fecha)
{
    // With "<a>x</a>" and the marks "<a>" and "</a>", a is 0 and b is 4, so the result is the 1
    // character from position 3, "x". Taking the last closing mark keeps nested elements of the
    // same name inside the result. A missing mark gives an empty string, which the BETHA test uses
    // to tell whether a wrapper is there.
    const qsizetype a = texto.indexOf(abre);
    const qsizetype b = texto.lastIndexOf(fecha);
    return a < 0 || b < 0 ? QString() : texto.mid(a + abre.size(), b - a - abre.size());
}

} // namespace

// Ties each city to the provider whose rules it exercises: Guarulhos to GINFES, Maringá to BETHA
// and Belo Horizonte to its own. A test picks a provider by the city name it gives to Componente.
class ProvedoresAbrasf10Test : public NFSeTeste
{
protected:
    void SetUp() override
    {
        NFSeTeste::SetUp();
        // IdTag differs in case between the cities, "Id" for two of them and "id" for BETHA. XML
        // names are case sensitive, so the two spellings are not interchangeable.
        Escrever("nfseLocais.ini", "[GUARULHOS]\nCollectionName=GINFES\nIdTag=Id\n"
                                   "[MARINGA]\nCollectionName=BETHA\nIdTag=id\n"
                                   "[BELOHORIZONTE]\nCollectionName=BeloHorizonte\nIdTag=Id\n");
    }
    // Every service of every city at the stand-in, in both environments' files.
    void Rotas(const ServidorNFSe& s)
    {
        // The services share three paths: sending goes to /lote, the four queries to /consulta and
        // the cancellation to /cancela. A test therefore sets one reply per path, and every query
        // in it reads the same one. The city is the fourth argument because the addresses fill the
        // first three marks.
        QString t;
        for (const char* cidade : {"GUARULHOS", "MARINGA", "BELOHORIZONTE"})
            t += QStringLiteral("[%4]\nSoapURI=http://tempuri.org\nNFSeRecepcionarLoteRps=%1\nGerarNfse=%1\n"
                                "NFSeConsultarSituacaoLoteRps=%2\nNFSeConsultarLoteRps=%2\n"
                                "NFSeConsultarNfsePorRps=%2\nNFSeConsultarNfse=%2\nNFSeCancelarNfse=%3\n")
                     .arg(s.Url("/lote"), s.Url("/consulta"), s.Url("/cancela"), QLatin1String(cidade));
        // Both files get the same text, so a test can switch a component to production and its
        // requests still reach the local server.
        Escrever("nfseServidoresHom.ini", t);
        Escrever("nfseServidoresProd.ini", t);
    }
};

// Runs six operations in both environments, twelve requests in all, over one server. The query
// reply is the same "A02" message for each query, so apart from the lote query and the
// cancellation just the request is checked.
TEST_F(ProvedoresAbrasf10Test, GinfesAssinaCadaPedidoInteiroNoEnvoltorioDoAmbiente)
{
    ServidorNFSe servidor(
        {{"/consulta",
          rotaProvedor(
              QStringLiteral(
                  "<ns3:ConsultarLoteRpsResposta xmlns:ns3=\"%1servico_consultar_lote_rps_resposta_v03.xsd\">"
                  "<ns3:ListaMensagemRetorno><ns4:MensagemRetorno xmlns:ns4=\"%1tipos_v03.xsd\">"
                  "<ns4:Codigo>A02</ns4:Codigo><ns4:Mensagem>Lote em processamento</ns4:Mensagem>"
                  "</ns4:MensagemRetorno></ns3:ListaMensagemRetorno></ns3:ConsultarLoteRpsResposta>")
                  .arg(kGinfes),
              "return")},
         {"/cancela",
          rotaProvedor(
              QStringLiteral("<ns2:CancelarNfseResposta xmlns:ns2=\"%1servico_cancelar_nfse_resposta\">"
                             "<ns2:Sucesso>true</ns2:Sucesso></ns2:CancelarNfseResposta>")
                  .arg(kGinfes),
              "return")}});
    Rotas(servidor);
    struct Caso
    {
        const char* nome;
        // The operation gets both the proxy and the component because the taker queries set a
        // parameter on the command and run it directly, while the others go through the proxy's
        // methods.
        std::function<QString(TznProxyNFSe&, TznNFSe&)> operacao;
        // What the request must show: the path it reached, the element that wraps it in the SOAP
        // body, the root of the inner XML and the schema it must pass. Wrapper and root differ, as
        // in "ConsultarNfsePorRpsV3" around "ConsultarNfseRpsEnvio".
        QString caminho, operacaoSoap, raiz, esquema;
    };
    const std::vector<Caso> casos{
        {"lote", [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarLote("P77", "Cabecalho=true"); },
         "/consulta", "ConsultarLoteRpsV3", "ConsultarLoteRpsEnvio",
         "nfse-municipal/GINFES/servico_consultar_lote_rps_envio_v03.xsd"},
        {"nota", [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarNota("15", QString()); }, "/consulta",
         "ConsultarNfseV3", "ConsultarNfseEnvio",
         "nfse-municipal/GINFES/servico_consultar_nfse_envio_v03.xsd"},
        // A taker with no municipal registration: the provider's schema refuses the element empty.
        {"nota por tomador",
         [](TznProxyNFSe&, TznNFSe& c) {
             c.ObterItem("ConsultarNFSe").Parametros().SetParamValue("TomadorCPFCNPJ", "11222333000181");
             return c.ExecutarComando("ConsultarNFSe");
         },
         "/consulta", "ConsultarNfseV3", "ConsultarNfseEnvio",
         "nfse-municipal/GINFES/servico_consultar_nfse_envio_v03.xsd"},
        // A taker with a CPF goes in the schema's "Cpf".
        {"nota por tomador com CPF",
         [](TznProxyNFSe&, TznNFSe& c) {
             c.ObterItem("ConsultarNFSe").Parametros().SetParamValue("TomadorCPFCNPJ", "123.456.789-09");
             return c.ExecutarComando("ConsultarNFSe");
         },
         "/consulta", "ConsultarNfseV3", "ConsultarNfseEnvio",
         "nfse-municipal/GINFES/servico_consultar_nfse_envio_v03.xsd"},
        {"rps", [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarNFSePorRPS("77", "1", "1", QString()); },
         "/consulta", "ConsultarNfsePorRpsV3", "ConsultarNfseRpsEnvio",
         "nfse-municipal/GINFES/servico_consultar_nfse_rps_envio_v03.xsd"},
        {"cancelamento",
         [](TznProxyNFSe& p, TznNFSe&) {
             // The code is passed on purpose: the check further down is that it does not reach the
             // request.
             return p.CancelarNota("15", "Cabecalho=true;CodigoCancelamento=2");
         },
         "/cancela", "CancelarNfse", "CancelarNfseEnvio",
         "nfse-municipal/GINFES/servico_cancelar_nfse_envio_v02.xsd"},
    };
    for (const TAmbienteKind ambiente : {akHomologacao, akProducao}) {
        auto c = Componente(QStringLiteral("GUARULHOS"));
        c->Ambiente = ambiente;
        TznProxyNFSe proxy(c.get());
        // The environment shows in the wrapper's namespace, not in the address, since both
        // environments are routed to the same local server here.
        const QString servidorDoAmbiente =
            ambiente == akProducao ? "http://producao.ginfes.com.br" : "http://homologacao.ginfes.com.br";
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + (ambiente == akProducao ? " produção" : " homologação"));
            // The server's list keeps growing over both environments, so the count before the call
            // is also the index of the request the call makes: with 3 recorded, the new one is
            // number 3 counting from 0, and the count must become 4.
            const qsizetype antes = servidor.Requisicoes().size();
            const QString resposta = caso.operacao(proxy, *c);
            ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
            EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caso.caminho);
            const QString corpo = ExtrairCorpoSoap(servidor.Requisicoes().last());
            EXPECT_TRUE(corpo.startsWith(
                QStringLiteral("<ns1:%1 xmlns:ns1=\"%2\">").arg(caso.operacaoSoap, servidorDoAmbiente)))
                << corpo.toStdString();
            // The queries carry the version header first; the cancellation has one argument.
            const bool comCabecalho = caso.operacaoSoap != QStringLiteral("CancelarNfse");
            // The header depends on the operation, not on the extras: the query by number passes
            // no extras and still carries it, while the cancellation passes "Cabecalho=true" and
            // goes without.
            EXPECT_EQ(corpo.contains("<arg0>&lt;ns2:cabecalho versao=\"3\""), comCabecalho)
                << corpo.toStdString();
            // With a header in arg0 the request moves to arg1; without one it is arg0 itself. The
            // argument holds the XML as escaped text, so it has to be unescaped before it can be
            // parsed, checked against the schema or have its signature verified.
            const QString pedido = DesescaparTextoXml(
                entre(corpo, comCabecalho ? QStringLiteral("<arg1>") : QStringLiteral("<arg0>"),
                      comCabecalho ? QStringLiteral("</arg1>") : QStringLiteral("</arg0>")));
            TznXPath doc(pedido);
            EXPECT_EQ(NomeLocal(doc.Raiz()), caso.raiz);
            // Signed whole: the signature is the root's last child and refers to the document.
            ASSERT_TRUE(pedido.contains("<Reference URI=\"\">")) << pedido.toStdString();
            // The root's closing tag is expected without a prefix, right after the signature's.
            // Anything placed between the two would fail here.
            EXPECT_TRUE(pedido.trimmed().endsWith(QStringLiteral("</Signature></%1>").arg(caso.raiz)))
                << pedido.toStdString();
            validarNoEsquemaProvedor(pedido, caso.esquema);
            VerificarAssinaturas(pedido, "Id", 1);
            if (std::string(caso.nome).ends_with("CPF")) {
                // The mask typed in the parameter must be gone: "123.456.789-09" goes out as
                // 12345678909.
                EXPECT_TRUE(
                    pedido.contains("<tipos:CpfCnpj><tipos:Cpf>12345678909</tipos:Cpf></tipos:CpfCnpj>"))
                    << pedido.toStdString();
            }
            if (caso.raiz == QStringLiteral("ConsultarLoteRpsEnvio")) {
                // A lote still being processed ("A02") is a lote state, not a failure.
                EXPECT_TRUE(resposta.contains("<SituacaoLote>2</SituacaoLote>")) << resposta.toStdString();
            }
            if (caso.raiz == QStringLiteral("CancelarNfseEnvio")) {
                EXPECT_FALSE(pedido.contains("CodigoCancelamento")) << "the provider takes no code";
                EXPECT_TRUE(resposta.contains("<Cancelada>true</Cancelada>")) << resposta.toStdString();
            }
        }
    }
}

// GINFES answers a query with bare "ns4:InfNfse" invoices: its print register completes each into
// the "CompNfse" it reads, in any letter case; the ABRASF base finds no invoice in such a reply.
TEST_F(ProvedoresAbrasf10Test, GinfesRegistroDeImpressaoCompletaNotasNs4)
{
    // Builds a reply with two invoices, 15 and 16. The opening and closing tags come apart so that
    // a case can give them different letter case; such a pair is not well-formed XML, so the
    // register must cope with it before any strict parsing.
    const auto resposta = [](const QString& abre, const QString& fecha) {
        return QStringLiteral(
                   "<ns3:ConsultarNfseResposta xmlns:ns3=\"%1servico_consultar_nfse_resposta_v03.xsd\" "
                   "xmlns:ns4=\"%1tipos_v03.xsd\"><ns3:ListaNfse>%2<ns4:Numero>15</ns4:Numero>%3"
                   "%2<ns4:Numero>16</ns4:Numero>%3</ns3:ListaNfse></ns3:ConsultarNfseResposta>")
            .arg(kGinfes, abre, fecha);
    };
    struct Caso
    {
        const char* nome;
        QString cidade, xml;
        // Otherwise the number of "Registro" elements expected, one for each invoice in the reply.
        int registros; // -1: refused, no invoice found
    };
    const std::vector<Caso> casos{
        {"ns4", "GUARULHOS", resposta("<ns4:InfNfse>", "</ns4:InfNfse>"), 2},
        {"caixa misturada", "GUARULHOS", resposta("<NS4:infNFSE>", "</Ns4:InfNfse>"), 2},
        {"já completa", "GUARULHOS",
         QStringLiteral(
             "<ConsultarNfseResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>15</Numero></InfNfse>"
             "</Nfse></CompNfse></ListaNfse></ConsultarNfseResposta>"),
         1},
        {"base ABRASF (BETHA)", "MARINGA", resposta("<ns4:InfNfse>", "</ns4:InfNfse>"), -1},
        // BETHA holds its invoices in "ComplNfse", or bare "InfNfse" elements.
        {"BETHA ComplNfse", "MARINGA",
         QStringLiteral(
             "<ConsultarNfseResposta><ListaNfse><ComplNfse><Nfse><InfNfse><Numero>15</Numero></InfNfse>"
             "</Nfse></ComplNfse><ComplNfse><Nfse><InfNfse><Numero>16</Numero></InfNfse></Nfse>"
             "</ComplNfse></ListaNfse></ConsultarNfseResposta>"),
         2},
        {"BETHA InfNfse", "MARINGA",
         QStringLiteral("<ConsultarNfseResposta><ListaNfse><InfNfse><Numero>15</Numero></InfNfse></ListaNfse>"
                        "</ConsultarNfseResposta>"),
         1},
    };
    // No request leaves: the cities only need their service addresses to build a component.
    ServidorNFSe servidor({});
    Rotas(servidor);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto c = Componente(caso.cidade);
        // The reply's XML is handed straight to the print command, so the query that would
        // normally bring it plays no part in the result.
        c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", caso.xml);
        // The refusal is an exception and leaves no register to look at, hence the jump to the
        // next case.
        if (caso.registros < 0) {
            EXPECT_THROW(c->ExecutarComando("GerarRegisterXml"), EznNFSeImpressaoException);
            continue;
        }
        const QString registro = c->ExecutarComando("GerarRegisterXml");
        EXPECT_EQ(registro.count("<Registro>"), caso.registros) << registro.toStdString();
        // Whatever wrapper and prefix the invoice came with, the register holds it in one shape,
        // without prefixes. This looks at invoice 15; a second invoice is covered by the count
        // above.
        EXPECT_TRUE(registro.contains("<Nfse><CompNfse><Nfse><InfNfse><Numero>15</Numero></InfNfse>"))
            << registro.toStdString();
    }
}

// The server has no routes and its record is checked once, after the loop, so a request from any
// of the four cases would fail the test.
TEST_F(ProvedoresAbrasf10Test, OperacaoRecusadaPeloProvedorFalhaAntesDeMontarOuEnviar)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    struct Caso
    {
        const char* cidade;
        std::function<void(TznProxyNFSe&)> operacao;
        // Compared as a part of the exception's message, so text around it does not matter.
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"GUARULHOS", [](TznProxyNFSe& p) { p.EnviarSincrono("<nada/>", QString()); },
         "Envio Síncrono de NFS-e não disponível para este padrão"},
        {"MARINGA", [](TznProxyNFSe& p) { p.EnviarSincrono("<nada/>", QString()); },
         "Envio Síncrono de NFS-e não disponível para este padrão"},
        // Belo Horizonte takes each document at its own service only.
        {"BELOHORIZONTE",
         [](TznProxyNFSe& p) {
             p.Enviar("<GerarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Rps/></GerarNfseEnvio>",
                      QString());
         },
         "Xml inválido para o Serviço EnviarLoteRpsEnvio.Para este xml, utilizar o envio Síncrono."},
        {"BELOHORIZONTE",
         [](TznProxyNFSe& p) {
             p.EnviarSincrono("<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps/>"
                              "</EnviarLoteRpsEnvio>",
                              QString());
         },
         "Xml inválido para o Serviço GerarNfseEnvio.Para este xml, utilizar o envio Assíncrono."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cidade);
        auto c = Componente(QLatin1String(caso.cidade));
        TznProxyNFSe proxy(c.get());
        // An EznException is the expected way out. Returning normally reaches ADD_FAILURE, and an
        // exception of another type leaves the try and fails the test.
        try {
            caso.operacao(proxy);
            ADD_FAILURE() << "the operation was not refused";
        } catch (const EznException& e) {
            EXPECT_TRUE(e.Mensagem().contains(caso.mensagem)) << e.Mensagem().toStdString();
        }
    }
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

// Follows a lote through the whole road: the screen's TX2 becomes XML, is signed, passes the
// schema, is sent, and the protocol is read from the reply.
TEST_F(ProvedoresAbrasf10Test, LoteDoTx2DaTelaNoEsquemaDoProvedorAssinadoEEnviado)
{
    ServidorNFSe servidor(
        {{"/lote",
          rotaProvedor(
              QStringLiteral(
                  "<ns3:EnviarLoteRpsResposta xmlns:ns3=\"%1servico_enviar_lote_rps_resposta_v03.xsd\">"
                  "<ns3:NumeroLote>1</ns3:NumeroLote><ns3:Protocolo>G123</ns3:Protocolo>"
                  "</ns3:EnviarLoteRpsResposta>")
                  .arg(kGinfes),
              "return")}});
    Rotas(servidor);
    struct Caso
    {
        const char* cidade;
        QString esquema, protocolo, envoltorio;
    };
    const std::vector<Caso> casos{
        {"GUARULHOS", "nfse-municipal/GINFES/servico_enviar_lote_rps_envio_v03.xsd", "G123",
         "<ns1:RecepcionarLoteRpsV3 xmlns:ns1=\"http://homologacao.ginfes.com.br\">"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cidade);
        auto c = Componente(QLatin1String(caso.cidade));
        c->ValidarEsquemaAntesEnvio = true;
        TznProxyNFSe proxy(c.get());
        // The 1.0 schemas take the natures 1 to 6 only.
        const QString tx2 = Tx2DaTela().replace("NaturezaTributacao=51", "NaturezaTributacao=1");
        // Signing comes last because a later change to the signed content would break the
        // signatures. The signed text is what goes to Enviar unchanged.
        const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, QString()), QString());
        validarNoEsquemaProvedor(lote, caso.esquema);
        // The RPS's signature and the lote's, as the city's settings ask for both.
        VerificarAssinaturas(lote, "Id", 2);
        // Enviar returns the protocol alone, "G123", taken from the prefixed element of the reply.
        EXPECT_EQ(proxy.Enviar(lote, QString()), caso.protocolo);
        const QString corpo = ExtrairCorpoSoap(servidor.Requisicoes().last());
        // No environment is set on this component, so the expected wrapper is the one for
        // homologação, the state in which Componente delivers it.
        EXPECT_TRUE(corpo.startsWith(caso.envoltorio)) << corpo.toStdString();
        // The schema is checked again on what the server received, which shows that the escaping
        // and the SOAP wrapper left the signed lote valid.
        validarNoEsquemaProvedor(DesescaparTextoXml(entre(corpo, "<arg1>", "</arg1>")), caso.esquema);
    }
}

// The same reply, with another code, must give state 2 (still processing) or 3 depending on the
// city. The codes are not shared: "A02" is a wait for GINFES and an error for BETHA, and "E92" the
// reverse.
TEST_F(ProvedoresAbrasf10Test, EstadoDoLoteEmProcessamentoPeloCodigoDeCadaProvedor)
{
    struct Caso
    {
        const char* cidade;
        const char* codigo;
        const char* situacao;
    };
    // Only the provider's own "still processing" code, exactly as it writes it, is a lote state.
    const Caso casos[] = {{"MARINGA", "E92", "2"},
                          {"MARINGA", "e92", "3"},
                          {"MARINGA", "A02", "3"},
                          {"GUARULHOS", "A02", "2"},
                          {"GUARULHOS", "E92", "3"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.cidade) + " " + caso.codigo);
        // The reply changes with the code, so each case has its own server. Its address is new
        // too, which is why Rotas runs again before the component is built.
        ServidorNFSe servidor(
            {{"/consulta",
              rotaProvedor(QStringLiteral("<ConsultarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno>"
                                          "<Codigo>%1</Codigo><Mensagem>Aguarde</Mensagem></MensagemRetorno>"
                                          "</ListaMensagemRetorno></ConsultarLoteRpsResposta>")
                               .arg(QLatin1String(caso.codigo)),
                           "return")}});
        Rotas(servidor);
        auto c = Componente(QLatin1String(caso.cidade));
        TznProxyNFSe proxy(c.get());
        const QString r = proxy.ConsultarLote("P1", "Cabecalho=true");
        // The return type is the list of errors in both outcomes, since the reply does carry a
        // message. SituacaoLote is what tells a wait from a failure.
        EXPECT_TRUE(
            r.contains(QStringLiteral("<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>%1</SituacaoLote>")
                           .arg(QLatin1String(caso.situacao))))
            << r.toStdString();
    }
}

TEST_F(ProvedoresAbrasf10Test, BethaCancelaComOMunicipioDaCidadeEQuebraDeLinhaCrLf)
{
    ServidorNFSe servidor(
        {{"/cancela",
          rotaProvedor("<CancelarNfseResposta><Cancelamento><Confirmacao><Pedido><InfPedidoCancelamento/>"
                       "</Pedido></Confirmacao></Cancelamento></CancelarNfseResposta>",
                       "CancelarNfseResult")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("MARINGA"));
    // With an empty code the check below would look for an empty element and could pass without
    // proving anything, so the test stops here.
    ASSERT_FALSE(c->CodigoIBGEDaCidade().isEmpty());
    TznProxyNFSe proxy(c.get());
    const QString r = proxy.CancelarNota("15", "Cabecalho=true;CodigoCancelamento=2");
    EXPECT_TRUE(r.contains("<Cancelada>true</Cancelada>")) << r.toStdString();
    const QString pedido = ExtrairConteudoEscapado(ExtrairCorpoSoap(servidor.Requisicoes().last()));
    EXPECT_TRUE(
        pedido.contains(QStringLiteral("<CodigoMunicipio>%1</CodigoMunicipio>").arg(c->CodigoIBGEDaCidade())))
        << pedido.toStdString();
    // The schema describes the request alone. If the content has an "xmlEnvio" wrapper, what is
    // inside it is validated; if not, entre returns empty and the whole content is.
    validarNoEsquemaProvedor(entre(pedido, "<xmlEnvio>", "</xmlEnvio>").isEmpty()
                                 ? pedido
                                 : entre(pedido, "<xmlEnvio>", "</xmlEnvio>"),
                             "nfse-municipal/ABRASF/nfse.xsd");
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");
}

// One component and one proxy serve all the cases. The checks after the loop depend on it: they
// read the logs those requests left and go on using the same component.
TEST_F(ProvedoresAbrasf10Test, BeloHorizonteEnviaCadaPedidoEscapadoNoElementoDoPedido)
{
    ServidorNFSe servidor(
        {{"/consulta",
          rotaProvedor("<ConsultarLoteRpsResposta><Situacao>2</Situacao></ConsultarLoteRpsResposta>",
                       "outputXML")},
         {"/cancela",
          rotaProvedor("<CancelarNfseResposta><Cancelamento><Confirmacao><Pedido><InfPedidoCancelamento/>"
                       "</Pedido></Confirmacao></Cancelamento></CancelarNfseResposta>",
                       "outputXML")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("BELOHORIZONTE"));
    // Set before the first operation, because the log names are inspected at the end.
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznProxyNFSe proxy(c.get());
    struct Caso
    {
        const char* nome;
        // The lambdas take no arguments and hold references to the component and the proxy, so
        // they are valid just while those locals live.
        std::function<void()> operacao;
        QString pedido, raiz;
        // Fragments that must all appear in the unescaped request, written exactly as they are
        // serialized, with no prefix and no space between elements.
        QStringList contem;
    };
    const std::vector<Caso> casos{
        {"situação",
         [&] {
             c->ObterItem("ConsultarSituacaoLoteRPS").Parametros().SetParamValue("Protocolo", "P9");
             c->ExecutarComando("ConsultarSituacaoLoteRPS");
         },
         "ConsultarSituacaoLoteRpsRequest",
         "ConsultarSituacaoLoteRpsEnvio",
         {"<Protocolo>P9</Protocolo>"}},
        {"lote",
         [&] { proxy.ConsultarLote("P77", QString()); },
         "ConsultarLoteRpsRequest",
         "ConsultarLoteRpsEnvio",
         {"<Protocolo>P77</Protocolo>"}},
        {"rps",
         [&] { proxy.ConsultarNFSePorRPS("77", "A", "1", QString()); },
         "ConsultarNfsePorRpsRequest",
         "ConsultarNfseRpsEnvio",
         {"<Numero>77</Numero><Serie>A</Serie>"}},
        // A masked CPF is a CPF: its digits decide, not the length of what was typed.
        {"nota por tomador",
         [&] {
             // Taker and intermediary are both given masked: the 11 digits of one must go out as
             // Cpf and the 14 of the other as Cnpj.
             TznParams& p = c->ObterItem("ConsultarNFSe").Parametros();
             p.SetParamValue("NumeroNFSe", "15");
             p.SetParamValue("TomadorCPFCNPJ", "123.456.789-09");
             p.SetParamValue("IntermediarioRazaoSocial", "Intermediaria Ltda");
             p.SetParamValue("IntermediarioCPFCNPJ", "11.222.333/0001-81");
             c->ExecutarComando("ConsultarNFSe");
         },
         "ConsultarNfseRequest",
         "ConsultarNfseEnvio",
         {"<Tomador><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj></Tomador>",
          "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj></IntermediarioServico>"}},
        // No code in the key or the extras: the provider's code "2"; the municipality is the city's.
        {"cancelamento",
         [&] { proxy.CancelarNota("15", QString()); },
         "CancelarNfseRequest",
         "CancelarNfseEnvio",
         {"<CodigoCancelamento>2</CodigoCancelamento>", "<CodigoMunicipio>3106200</CodigoMunicipio>"}},
        // A key without a code: the code of the Extras.
        {"cancelamento pelo código dos extras",
         [&] { proxy.CancelarNota("15", "CodigoCancelamento= 4 "); },
         "CancelarNfseRequest",
         "CancelarNfseEnvio",
         {"<CodigoCancelamento>4</CodigoCancelamento>", "<Numero>15</Numero>"}},
        // The key "Numero_Codigo" carries the code, over the Extras'.
        {"cancelamento pela chave",
         [&] { proxy.CancelarNota("15_4", "CodigoCancelamento=1"); },
         "CancelarNfseRequest",
         "CancelarNfseEnvio",
         {"<CodigoCancelamento>4</CodigoCancelamento>", "<Numero>15</Numero>"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qsizetype antes = servidor.Requisicoes().size();
        caso.operacao();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        const QString corpo = ExtrairCorpoSoap(servidor.Requisicoes().last());
        // The wrapper's namespace is the same for every request, and the header comes first as
        // escaped text in its own element, ahead of the data.
        EXPECT_TRUE(corpo.startsWith(QStringLiteral("<ns1:%1 xmlns:ns1=\"http://ws.bhiss.pbh.gov.br\">"
                                                    "<nfseCabecMsg>&lt;cabecalho")
                                         .arg(caso.pedido)))
            << corpo.toStdString();
        const QString dados = entre(corpo, "<nfseDadosMsg>", "</nfseDadosMsg>");
        ASSERT_TRUE(dados.startsWith("&lt;")) << "the request goes as escaped text: " << corpo.toStdString();
        const QString pedido = DesescaparTextoXml(dados);
        TznXPath doc(pedido);
        EXPECT_EQ(NomeLocal(doc.Raiz()), caso.raiz);
        for (const QString& trecho : caso.contem)
            EXPECT_TRUE(pedido.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        validarNoEsquemaProvedor(pedido, "nfse-municipal/BHISS/nfse.xsd");
        // The signature is checked on the cancellations, where one is expected; the queries are
        // held to the schema and their fragments.
        if (caso.raiz == QStringLiteral("CancelarNfseEnvio"))
            VerificarAssinaturas(pedido, "Id", 1);
    }
    // This provider's line break mark is a bar, where BETHA's is a carriage return and line feed.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "|");
    // The query by RPS names its logs after the RPS's number, series and type.
    bool logPorRps = false;
    QStringList nomes;
    for (QDirIterator it(Caminho("Log"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        nomes << QFileInfo(it.next()).fileName();
        // The loop does not stop at a match: it gathers the names so that a failure can list them.
        // "77-A-1" comes from the query by RPS made in the table above.
        logPorRps = logPorRps || nomes.last().contains("77-A-1");
    }
    EXPECT_TRUE(logPorRps) << nomes.join(' ').toStdString();
    // A reference to the command's own parameters, so the values set in the loop below replace
    // these.
    TznParams& chave = c->ObterItem("RetornaChave").Parametros();
    chave.SetParamValue("NumeroNFSe", "15");
    chave.SetParamValue("CodigoCancelamento", "3");
    // The key has the "Numero_Codigo" form that CancelarNota accepts in the table above.
    EXPECT_EQ(c->ExecutarComando("RetornaChave"), "15_3");
    // Either part missing is the missing parameter, named.
    const struct
    {
        // A value of one space counts as missing, the same as an empty one. Each row leaves the
        // other part filled, so the message can name just one parameter.
        const char *numero, *codigo, *falta;
    } faltas[] = {{"", "3", "NumeroNFSe"}, {"15", " ", "CodigoCancelamento"}};
    for (const auto& f : faltas) {
        SCOPED_TRACE(f.falta);
        chave.SetParamValue("NumeroNFSe", f.numero);
        chave.SetParamValue("CodigoCancelamento", f.codigo);
        EXPECT_EQ(
            MensagemDaFalha([&] { c->ExecutarComando("RetornaChave"); }).toStdString(),
            QStringLiteral("Parâmetro \"%1\" não possui valor").arg(QLatin1String(f.falta)).toStdString());
    }
}

// GINFES takes a provider with a CPF in its CNPJ fields, after "CPF" (the provider's and the
// lote's); a taker's CPF stays a CPF. The lote passes the provider's own schema.
TEST_F(ProvedoresAbrasf10Test, GinfesPrestadorComCpfNosCamposDeCnpj)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("GUARULHOS"));
    TznProxyNFSe proxy(c.get());
    // The provider's CPF is given masked and the sender's as bare digits; both must end up the
    // same. A replacement that finds no match changes nothing, so if the screen's TX2 changes its
    // values, the count below fails.
    const QString tx2 = Tx2DaTela(QStringLiteral("987.654.321-00"))
                            .replace("NaturezaTributacao=51", "NaturezaTributacao=1")
                            .replace("CpfCnpjPrestador=11222333000181", "CpfCnpjPrestador=123.456.789-09")
                            .replace("CpfCnpjRemetente=11222333000181", "CpfCnpjRemetente=12345678909");
    const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, QString()), QString());
    // "CPF" and 11 digits make 14 characters, the length of a CNPJ. The two matches are the
    // provider's field and the lote's, and the pattern accepts the element with or without a
    // prefix.
    EXPECT_EQ(lote.count(QRegularExpression(">CPF12345678909</(\\w+:)?Cnpj>")), 2) << lote.toStdString();
    EXPECT_TRUE(lote.contains(QRegularExpression(">98765432100</(\\w+:)?Cpf>"))) << lote.toStdString();
    validarNoEsquemaProvedor(lote, "nfse-municipal/GINFES/servico_enviar_lote_rps_envio_v03.xsd");
}

// BETHA checks a proxy lote against the provider's own schema (while the city checks before
// sending): a lote that fails it is refused with the first error and nothing leaves.
TEST_F(ProvedoresAbrasf10Test, BethaConfereOLoteNoEsquemaDoProvedorAntesDeEnviar)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("MARINGA"));
    c->ValidarEsquemaAntesEnvio = true;
    TznProxyNFSe proxy(c.get());
    try {
        // The root and namespace are the provider's, but LoteRps is empty, which is what the
        // schema rejects.
        proxy.Enviar("<EnviarLoteRpsEnvio xmlns=\"http://www.betha.com.br/e-nota-contribuinte-ws\"><LoteRps/>"
                     "</EnviarLoteRpsEnvio>",
                     QString());
        ADD_FAILURE() << "sent a lote its schema refuses";
    } catch (const EznException& e) {
        // The start of the message is fixed, line break included. The schema error that follows is
        // left out of the comparison.
        EXPECT_TRUE(e.Mensagem().startsWith("O arquivo contém 1 ou mais erros na validação de esquema:\r\n"))
            << e.Mensagem().toStdString();
    }
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}
