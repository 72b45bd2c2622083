#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDir>

// Ponta Grossa against the provider stand-in: the TX2 onto the ABRASF 2.02 lote (valid against the
// official schema), every RPS and the lote signed as xmlsec1 verifies, each request with the
// provider's header and its document in "<xml>", the NFS-e asked as a range of one number, the
// signed cancellation with the city's municipality and code "2", the synchronous "GerarNfse", the
// print pointer files and the register read from the unwrapped send log.

namespace {

const QString kAbrasf202 = QStringLiteral("nfse-municipal/ABRASF/nfse_v2_02.xsd");
const QString kCabecalho = QStringLiteral(
    "<cabecalho><![CDATA[<cabecalho xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" versao=\"0100\"><versaoDados>0100</versaoDados></cabecalho>]]>"
    "</cabecalho>");

QString NotaPontaGrossa(const QString& numeroRps)
{
    return QStringLiteral("<ConsultarNfseRpsResposta><CompNfse><Nfse><InfNfse><Numero>15</Numero>"
                          "<CodigoVerificacao>XY</CodigoVerificacao><DeclaracaoPrestacaoServico>"
                          "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>%1</Numero><Serie>1</Serie>"
                          "<Tipo>1</Tipo></IdentificacaoRps></Rps><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj>"
                          "</CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal></Prestador>"
                          "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"
                          "</ConsultarNfseRpsResposta>")
        .arg(numeroRps);
}

} // namespace

class ProvedorPontaGrossaTest : public ProvedorTeste
{
protected:
    ProvedorPontaGrossaTest() : ProvedorTeste({{"PONTAGROSSA", "PontaGrossa", "Id"}}) {}
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                  {"NFSeConsultarLoteRps", s.Url("/consultalote")},
                  {"NFSeConsultarSituacaoLoteRps", s.Url("/consultalote")},
                  {"NFSeConsultarNfsePorRps", s.Url("/rps")},
                  {"NFSeConsultarNfse", s.Url("/faixa")},
                  {"NFSeCancelarNfse", s.Url("/cancela")},
                  {"NFSe", s.Url("/gerar")}});
    }
};

TEST_F(ProvedorPontaGrossaTest, LoteConsultasECancelamento)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor("<EnviarLoteRpsResposta><NumeroLote>1</NumeroLote><Protocolo>PG-778</Protocolo>"
                                "</EnviarLoteRpsResposta>")},
         {"/consultalote", RotaProvedor(NotaPontaGrossa("77"))},
         {"/rps", RotaProvedor(NotaPontaGrossa("77"))},
         {"/faixa", RotaProvedor(NotaPontaGrossa("77"))},
         {"/cancela", RotaProvedor("<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao>"
                                   "<Pedido><InfPedidoCancelamento Id=\"C1\"/></Pedido></Confirmacao>"
                                   "</NfseCancelamento></RetCancelamento></CancelarNfseResposta>")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("PONTAGROSSA"));
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());

    const QString xml = proxy.GerarXMLPorTX2(Tx2DeDoisRps(), QString());
    ValidarContraEsquemaOficial(xml, kAbrasf202);
    const QString assinado = proxy.AssinarXML(xml, QString());
    // Each RPS on its "Rps" identifier (made of its identification), then the lote.
    VerificarAssinaturas(assinado, "Id", 3);
    EXPECT_TRUE(assinado.contains("URI=\"#77_1_1\"")) << assinado.toStdString();
    EXPECT_TRUE(assinado.contains("</LoteRps><Signature")) << assinado.toStdString();

    EXPECT_EQ(proxy.Enviar(assinado, QString()), "PG-778");
    const QString envio = servidor.Requisicoes().last();
    EXPECT_TRUE(envio.contains("<RecepcionarLoteRps xmlns=\"http://nfse.pontagrossa.pr.gov.br/\">" + kCabecalho +
                               "<xml><![CDATA[<?xml version=\"1.0\" encoding=\"utf-8\"?> <EnviarLoteRpsEnvio"))
        << envio.toStdString();
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files),
              (QStringList{"11222333000181_77_1_1.txt", "11222333000181_78_1_1.txt"}));

    // The queries and the cancellation: the header first, the document inside "<xml>", each valid.
    const std::vector<std::tuple<const char*, std::function<QString()>, QString, QString, QString>> casos{
        {"lote", [&] { return proxy.ConsultarLote("PG-778", QString()); }, "/consultalote",
         "ConsultarLoteRpsEnvio", "<Protocolo>PG-778</Protocolo>"},
        {"situação do lote é a consulta do lote",
         [&] {
             c->ObterItem("ConsultarSituacaoLoteRPS").Parametros().SetParamValue("Protocolo", "PG-778");
             return c->ExecutarComando("ConsultarSituacaoLoteRPS");
         },
         "/consultalote", "ConsultarLoteRpsEnvio", "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj>"},
        {"nota pelo RPS", [&] { return proxy.ConsultarNFSePorRPS("77", "1", "1", QString()); }, "/rps",
         "ConsultarNfseRpsEnvio", "<Numero>77</Numero><Serie>1</Serie><Tipo>1</Tipo>"},
        {"nota como faixa de um número", [&] { return proxy.ConsultarNota("15", QString()); }, "/faixa",
         "ConsultarNfseFaixaEnvio",
         "<Faixa><NumeroNfseInicial>15</NumeroNfseInicial><NumeroNfseFinal>15</NumeroNfseFinal></Faixa>"
         "<Pagina>1</Pagina>"},
        {"cancelamento sem código", [&] { return proxy.CancelarNota("15", QString()); }, "/cancela",
         "CancelarNfseEnvio",
         "<CodigoMunicipio>4119905</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento>"},
        {"cancelamento com código", [&] { return proxy.CancelarNota("15", "CodigoCancelamento=1"); }, "/cancela",
         "CancelarNfseEnvio", "<CodigoCancelamento>1</CodigoCancelamento>"}};
    for (const auto& [nome, operacao, caminho, raiz, contem] : casos) {
        SCOPED_TRACE(nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = operacao();
        EXPECT_FALSE(r.isEmpty());
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_TRUE(requisicao.contains(kCabecalho + "<xml><![CDATA[<" + raiz)) << requisicao.toStdString();
        const QString documento = ElementoDaRequisicao(requisicao, raiz);
        EXPECT_TRUE(documento.contains(contem)) << documento.toStdString();
        ValidarContraEsquemaOficial(documento, kAbrasf202);
        if (raiz == QLatin1String("CancelarNfseEnvio"))
            VerificarAssinaturas(documento, "Id", 1);
    }

    // The print register: the invoice with its RPS, found through the pointer file in the send log
    // read without the provider's header and wrapper.
    c->ConfiguracoesImpressao.ModoImpressao = 3;
    c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", NotaPontaGrossa("78"));
    const QString impressao = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(impressao.contains("<Numero>78</Numero>")) << impressao.toStdString();
    EXPECT_TRUE(impressao.contains("<Registro><Rps><Rps><InfDeclaracaoPrestacaoServico><Rps Id=\"78_1_1\">"))
        << impressao.toStdString();
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "#13#10");
}

// The synchronous issue: "GerarNfse" to the general address, the document alone in "<xml>" (no
// header), the request signed on its RPS.
TEST_F(ProvedorPontaGrossaTest, EnvioSincrono)
{
    ServidorNFSe servidor({{"/gerar", RotaProvedor("<GerarNfseResposta><ListaNfse><CompNfse><Nfse><InfNfse>"
                                                   "<Numero>15</Numero></InfNfse></Nfse></CompNfse></ListaNfse>"
                                                   "</GerarNfseResposta>")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("PONTAGROSSA"));
    TznProxyNFSe proxy(c.get());
    TznXPath lote(proxy.GerarXMLPorTX2(Tx2DaTela(), QString()));
    const QString rps =
        XmlDoElemento(lote.Selecionar("//*[local-name()='ListaRps']/*[local-name()='Rps']").front());
    const QString pedido =
        "<GerarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">" +
        QString(rps).remove(" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"") + "</GerarNfseEnvio>";
    const QString assinado = proxy.AssinarXML(pedido, QString());
    VerificarAssinaturas(assinado, "Id", 1);
    const QString r = proxy.EnviarSincrono(assinado, QString());
    EXPECT_TRUE(r.contains("<Numero>15</Numero>")) << r.toStdString();
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    EXPECT_TRUE(servidor.Cabecalhos(0).value("soapaction").toString().remove('"').endsWith("/GerarNfse"))
        << servidor.Cabecalhos(0).value("soapaction").toString().toStdString();
    const QString requisicao = servidor.Requisicoes().last();
    EXPECT_TRUE(requisicao.contains("<GerarNfse xmlns=\"http://nfse.pontagrossa.pr.gov.br/\"><xml><![CDATA["
                                    "<GerarNfseEnvio"))
        << requisicao.toStdString();
    EXPECT_FALSE(requisicao.contains("cabecalho")) << requisicao.toStdString();
    VerificarAssinaturas(ElementoDaRequisicao(requisicao, "GerarNfseEnvio"), "Id", 1);
}

// The edges: the proxy road's delimiter around every RPS of the list, a CPF provider's block, a
// lote whose RPS carry no identifier signed only whole.
TEST_F(ProvedorPontaGrossaTest, DelimitadorCpfELoteSemIds)
{
    ServidorNFSe servidor({{"/rps", RotaProvedor(NotaPontaGrossa("77"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("PONTAGROSSA"));
    TznProxyNFSe proxy(c.get());
    const QString delimitado = proxy.GerarXMLPorTX2(Tx2DeDoisRps(), "Delimitador=@@");
    for (const char* trecho : {"<ListaRps>@@<Rps>", "</Rps>@@<Rps>", "</Rps>@@</ListaRps>"})
        EXPECT_TRUE(delimitado.contains(trecho)) << trecho << "\n" << delimitado.toStdString();
    EXPECT_EQ(proxy.GerarXMLPorTX2(Tx2DeDoisRps(), QString()),
              QString(delimitado).remove("@@"));

    c->CNPJ = QStringLiteral("12345678909");
    proxy.ConsultarNFSePorRPS("77", "1", "1", QString());
    EXPECT_TRUE(ElementoDaRequisicao(servidor.Requisicoes().last(), "ConsultarNfseRpsEnvio")
                    .contains("<CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj>"))
        << servidor.Requisicoes().last().toStdString();

    // A city that gives no RPS identifiers: only the lote is signed.
    Escrever(QStringLiteral("nfseLocais.ini"), LocaisDasCidades(cidades_) + QStringLiteral("IdRpsAutomatico=0\n"));
    auto semIdsAutomaticos = Componente(QStringLiteral("PONTAGROSSA"));
    TznProxyNFSe proxySemIds(semIdsAutomaticos.get());
    const QString semIds =
        proxySemIds.AssinarXML(proxySemIds.GerarXMLPorTX2(Tx2DeDoisRps(), QString()), QString());
    VerificarAssinaturas(semIds, "Id", 1);
    EXPECT_TRUE(semIds.contains("</LoteRps><Signature")) << semIds.toStdString();
}

// A city's own templates ("...Custom.xml") get the values in their order: the proxy send's wrapper
// the provider's header, then the lote; the provider's group its CpfCnpj, then its registration.
TEST_F(ProvedorPontaGrossaTest, ModelosDaCidadeRecebemOsValoresNaOrdem)
{
    ServidorNFSe servidor({{"/lote", RotaProvedor("<EnviarLoteRpsResposta><NumeroLote>1</NumeroLote>"
                                                  "<Protocolo>PG-779</Protocolo></EnviarLoteRpsResposta>")},
                           {"/consultalote", RotaProvedor(NotaPontaGrossa("77"))}});
    Rotas(servidor);
    Escrever(QStringLiteral("Templates/PontaGrossa/RecepcionarLoteRpsCustom.xml"),
             QStringLiteral("<RecepcionarLoteRps xmlns=\"http://nfse.pontagrossa.pr.gov.br/\"><Antes/>%s"
                            "<xml><![CDATA[<?xml version=\"1.0\" encoding=\"utf-8\"?> %s ]]></xml>"
                            "</RecepcionarLoteRps>"));
    Escrever(QStringLiteral("Templates/PontaGrossa/PrestadorCustom.xml"),
             QStringLiteral("<Prestador>%s%s</Prestador>"));
    auto c = Componente(QStringLiteral("PONTAGROSSA"));
    TznProxyNFSe proxy(c.get());
    const QString assinado = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DeDoisRps(), QString()), QString());
    EXPECT_EQ(proxy.Enviar(assinado, QString()), "PG-779");
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    const QString envio = servidor.Requisicoes().last();
    EXPECT_TRUE(
        envio.contains("<Antes/>" + kCabecalho +
                       "<xml><![CDATA[<?xml version=\"1.0\" encoding=\"utf-8\"?> <EnviarLoteRpsEnvio"))
        << envio.toStdString();
    EXPECT_EQ(envio.count("<cabecalho>"), 1) << envio.toStdString();

    proxy.ConsultarLote("PG-779", QString());
    ASSERT_EQ(servidor.Requisicoes().size(), 2);
    const QString consulta = ElementoDaRequisicao(servidor.Requisicoes().last(), "ConsultarLoteRpsEnvio");
    EXPECT_TRUE(consulta.contains("<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
                                  "<InscricaoMunicipal>12345</InscricaoMunicipal></Prestador>"))
        << consulta.toStdString();
    ValidarContraEsquemaOficial(consulta, kAbrasf202);
}

// The RPS get their automatic identifiers in the provider's lote and its synchronous issue only: a
// request of another root keeps its RPS without one, and only its lote is signed.
TEST_F(ProvedorPontaGrossaTest, IdsAutomaticosSoNoLoteENaEmissaoSincrona)
{
    auto c = Componente(QStringLiteral("PONTAGROSSA"));
    TznProxyNFSe proxy(c.get());
    const QString lote = proxy.GerarXMLPorTX2(Tx2DeDoisRps(), QString());
    const struct
    {
        const char* raiz;
        int assinaturas;
    } casos[] = {{"EnviarLoteRpsEnvio", 3}, {"EnviarLoteRpsSincronoEnvio", 1}, {"RecepcionarLoteRps", 1}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.raiz);
        const QString assinado = proxy.AssinarXML(
            QString(lote).replace("EnviarLoteRpsEnvio", QLatin1String(caso.raiz)), QString());
        VerificarAssinaturas(assinado, "Id", caso.assinaturas);
        EXPECT_EQ(assinado.contains("URI=\"#77_1_1\""), caso.assinaturas == 3) << assinado.toStdString();
        EXPECT_TRUE(assinado.contains("</LoteRps><Signature")) << assinado.toStdString();
    }
}
