#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>
#include <functional>

// More members of the ABRASF family (1.0 and 2.x), driven through the proxy road and their own
// operations against a stand-in of each provider over HTTPS: the services and wrappers each one
// names, the requests checked against the schema the provider ships (else the ABRASF one of its
// version) and their signatures by xmlsec1, and what each refuses before anything is sent.

namespace {

const QString kNsAbrasf10b = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
const QString kNsAbrasf2xb = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

} // namespace

class ProvedoresAbrasf20bTest : public NFSeTeste
{
protected:
    // Each layout in a city of its own: the city key, the layout, the identifier attribute and
    // the city's other settings.
    static constexpr const char* kCidades[][4] = {
        {"CANOAS", "ABACO", "id", "EscapeXml=1\n"},
        {"RONDONOPOLISMT", "ABACO", "id", "EscapeXml=1\n"},
        {"MARINGA", "Maringa", "Id", "EscapeXml=1\n"},
        {"RECIFE", "TIPLAN", "Id", ""},
        {"FREDERICOWESTPHALENRS", "SIM", "Id", ""},
        {"MONTESCLAROS", "EReceita", "Id", ""},
        {"NITEROI", "SEMFAZONLINE", "Id", ""},
        {"MORRINHOSGO", "Prodata", "Id", ""},
        {"TRESLAGOASMS", "NEA", "Id", ""},
        {"SERRA", "GovBR20", "Id", ""},
        {"CAMPINAS", "WebIss20", "Id", ""},
        {"CRICIUMA", "Betha20", "Id", ""},
    };
    // A case's request to the stand-in: one more than `antes`, on `caminho` (when given); its
    // element `elemento` holds every text of `contem`, is valid against `esquema` and carries
    // `assinaturas` signatures (none checked for 0). Answers that element (empty, and reported,
    // when the request was not made or lacks it).
    static QString ConferirPedido(const ServidorNFSe& s, qsizetype antes, const QString& caminho,
                                  const QString& elemento, const QStringList& contem, const QString& esquema,
                                  int assinaturas, const QString& atributoId = QStringLiteral("Id"))
    {
        EXPECT_EQ(s.Requisicoes().size(), antes + 1);
        if (s.Requisicoes().size() != antes + 1)
            return {};
        if (!caminho.isEmpty()) {
            EXPECT_EQ(s.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        }
        const QString pedido = ElementoDaRequisicao(s.Requisicoes().last(), elemento);
        EXPECT_FALSE(pedido.isEmpty()) << s.Requisicoes().last().toStdString();
        if (pedido.isEmpty())
            return {};
        for (const QString& trecho : contem)
            EXPECT_TRUE(pedido.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        ValidarContraEsquemaOficial(pedido, esquema);
        if (assinaturas > 0)
            VerificarAssinaturas(pedido, atributoId, assinaturas);
        return pedido;
    }
    // The screen's TX2 of `quantidade` RPS (numbered from 77).
    static QString Tx2DeRps(int quantidade)
    {
        const QString um = Tx2DaTela();
        const qsizetype inicio = um.indexOf(QStringLiteral("INCLUIRRPS"));
        QString tx2 = um.left(inicio).replace(QStringLiteral("QuantidadeRps=1"),
                                              QStringLiteral("QuantidadeRps=%1").arg(quantidade));
        for (int i = 0; i < quantidade; ++i)
            tx2 += QString(um.mid(inicio))
                       .replace(QStringLiteral("NumeroRps=77"), QStringLiteral("NumeroRps=%1").arg(77 + i)) +
                   QLatin1Char('\n');
        return tx2;
    }

    void SetUp() override
    {
        NFSeTeste::SetUp();
        QString locais;
        for (const auto& cidade : kCidades)
            locais += QStringLiteral("[%1]\nCollectionName=%2\nIdTag=%3\n%4")
                          .arg(QLatin1String(cidade[0]), QLatin1String(cidade[1]), QLatin1String(cidade[2]),
                               QLatin1String(cidade[3]));
        Escrever("nfseLocais.ini", locais);
        TznCustomNFSe::setDiretorioXmlImpressao(Caminho("XmlImpressao"));
    }
    void Rotas(const ServidorNFSe& s)
    {
        QString t;
        for (const auto& cidade : kCidades)
            t += QStringLiteral("[%1]\nSoapURI=http://tempuri.org\nNFSeRecepcionarLoteRps=%2\n"
                                "RecepcionarLoteRpsSincrono=%3\nGerarNfse=%3\nSubstituirNfse=%4\n"
                                "NFSeConsultarLoteRps=%5\nNFSeConsultarSituacaoLoteRps=%5\n"
                                "NFSeCancelarNfse=%6\nNFSeConsultarNfse=%5\nNFSeConsultarNfsePorRps=%5\n"
                                "ConsultarNFSe=%5\nConsultarNfseFaixa=%5\nConsultarLoteRps=%5\n")
                     .arg(QLatin1String(cidade[0]), s.Url("/lote"), s.Url("/sincrono"), s.Url("/substituir"),
                          s.Url("/consulta"), s.Url("/cancela"));
        Escrever("nfseServidoresHom.ini", t);
        Escrever("nfseServidoresProd.ini", t);
    }
};

// ABACO takes every request as the message element of an operation of its own, escaped, and
// answers escaped: the lote goes as the caller signed it (valid against the provider's schema,
// its pointer file written), the cancellation is signed on its number with "MC01" for no code,
// Canoas is told the provider's own municipality code, a cancelled NFS-e is read from its note.
TEST_F(ProvedoresAbrasf20bTest, AbacoEnviaConsultaECancelaPeloProprioEnvoltorio)
{
    const QString nota =
        QStringLiteral(
            "<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse><InfNfse><Numero>51</Numero>"
            "<OutrasInformacoes>NOTA CANCELADA EM: 14/12/2026</OutrasInformacoes></InfNfse></Nfse></CompNfse>"
            "</ListaNfse></ConsultarLoteRpsResposta>")
            .arg(kNsAbrasf10b);
    ServidorNFSe servidor(
        {{"/lote",
          RotaProvedor(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                      "<Protocolo>PA1</Protocolo></EnviarLoteRpsResposta>")
                           .arg(kNsAbrasf10b))},
         {"/consulta", RotaProvedor(nota)},
         {"/cancela", RotaProvedor(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><Cancelamento>"
                                                  "<Confirmacao><Pedido><InfPedidoCancelamento/></Pedido>"
                                                  "</Confirmacao></Cancelamento></CancelarNfseResposta>")
                                       .arg(kNsAbrasf10b))}});
    Rotas(servidor);
    const QString esquema = QStringLiteral("nfse-municipal/ABACO/nfse_v2010.xsd");
    struct Caso
    {
        const char* nome;
        const char* cidade;
        std::function<QString(TznProxyNFSe&, TznNFSe&)> operacao;
        QString caminho, operacaoProvedor, elemento; // where it went, the provider's operation, the request
        int assinaturas;
        QStringList pedidoContem;
        QString resposta;
    };
    const std::vector<Caso> casos{
        {"lote",
         "CANOAS",
         [](TznProxyNFSe& p, TznNFSe&) {
             return p.Enviar(p.AssinarXML(p.GerarXMLPorTX2(Tx2DaTela(), QString()), QString()), QString());
         },
         "/lote",
         "RecepcionarLoteRps.Execute",
         "EnviarLoteRpsEnvio",
         2,
         {},
         "PA1"},
        {"consulta do lote com nota cancelada",
         "CANOAS",
         [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarLote("PA1", QStringLiteral("Cabecalho=true")); },
         "/consulta",
         "ConsultarLoteRps.Execute",
         "ConsultarLoteRpsEnvio",
         0,
         {"<Protocolo>PA1</Protocolo>"},
         "<NotasCanceladas><NumeroNfse>51</NumeroNfse></NotasCanceladas>"},
        {"cancelamento sem código, direto",
         "RONDONOPOLISMT",
         [](TznProxyNFSe&, TznNFSe& c) {
             TznParams& p = c.ObterItem("CancelarNFSe").Parametros();
             p.SetParamValue("NumeroNFSe", "51");
             p.SetParamValue("CodigoMunicipioIBGE", "");
             p.SetParamValue("CodigoCancelamento", " 0 ");
             return c.ExecutarComando("CancelarNFSe");
         },
         "/cancela",
         "CancelarNfse.Execute",
         "CancelarNfseEnvio",
         1,
         {"<CodigoCancelamento>MC01</CodigoCancelamento>", "<CodigoMunicipio>0</CodigoMunicipio>",
          "<InfPedidoCancelamento id=\"51\">"},
         // The reply decoded.
         "<InfPedidoCancelamento/>"},
        {"cancelamento em Canoas",
         "CANOAS",
         [](TznProxyNFSe& p, TznNFSe&) {
             return p.CancelarNota("52", QStringLiteral("Cabecalho=true;CodigoCancelamento=2"));
         },
         "/cancela",
         "CancelarNfse.Execute",
         "CancelarNfseEnvio",
         1,
         {"<CodigoMunicipio>4304606</CodigoMunicipio>", "<CodigoCancelamento>2</CodigoCancelamento>"},
         "<Cancelada>true</Cancelada>"},
        {"cancelamento em outra cidade",
         "RONDONOPOLISMT",
         [](TznProxyNFSe& p, TznNFSe&) { return p.CancelarNota("53", QString()); },
         "/cancela",
         "CancelarNfse.Execute",
         "CancelarNfseEnvio",
         1,
         {"<CodigoMunicipio>5107602</CodigoMunicipio>", "<CodigoCancelamento>MC01</CodigoCancelamento>"},
         "<InfPedidoCancelamento/>"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto c = Componente(QLatin1String(caso.cidade));
        TznProxyNFSe proxy(c.get());
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao(proxy, *c);
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        const QString pedido = ConferirPedido(servidor, antes, caso.caminho, caso.elemento, caso.pedidoContem,
                                              esquema, caso.assinaturas, "id");
        // The request goes escaped inside the provider's message element.
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_TRUE(requisicao.contains("<e:" + caso.operacaoProvedor + " ")) << requisicao.toStdString();
        EXPECT_TRUE(ElementoDaRequisicao(requisicao, "Nfsedadosmsg").contains("&lt;" + caso.elemento));
    }
    // The lote's pointer file names its RPS, which the print register finds in the provider's
    // message element of the request log.
    EXPECT_TRUE(QFileInfo::exists(Caminho("XmlImpressao/11222333000181_77_1_1.txt")));
    auto c = Componente(QStringLiteral("CANOAS"));
    c->ObterItem("GerarRegisterXml")
        .Parametros()
        .SetParamValue("XML",
                       QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse>"
                                      "<InfNfse><Numero>51</Numero><IdentificacaoRps><Numero>77</Numero>"
                                      "<Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps><PrestadorServico>"
                                      "<IdentificacaoPrestador><Cnpj>11222333000181</Cnpj>"
                                      "</IdentificacaoPrestador></PrestadorServico></InfNfse></Nfse>"
                                      "</CompNfse></ListaNfse></ConsultarLoteRpsResposta>")
                           .arg(kNsAbrasf10b));
    const QString registro = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(registro.contains("<ValorServicos>150.00</ValorServicos>")) << registro.toStdString();

    TznProxyNFSe proxy(c.get());
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "#BR#");
    EXPECT_EQ(MensagemDaFalha([&] { proxy.EnviarSincrono("<x/>", QString()); }),
              "Envio Síncrono de NFS-e não disponível para este padrão");
    EXPECT_EQ(servidor.Requisicoes().size(), 5);
}

// SIM: the 1.0 lote query on 2.x documents with the state as the provider writes it, the NFS-e
// query of the last eleven months, the cancellation code "2" for none, the taken-services query
// only under the provider's alias, the RPS signed by the signer's way 3.
TEST_F(ProvedoresAbrasf20bTest, SimConsultasCancelamentoESituacaoDoProvedor)
{
    const QString situacao3 =
        QStringLiteral(
            "<ConsultarLoteRpsResposta xmlns=\"%1\"><Situacao>3</Situacao></ConsultarLoteRpsResposta>")
            .arg(kNsAbrasf2xb);
    ServidorNFSe servidor(
        {{"/consulta", RotaProvedor(situacao3)}, {"/cancela", RotaProvedor("<CancelarNfseResposta/>")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("FREDERICOWESTPHALENRS"));
    TznProxyNFSe proxy(c.get());
    const QString hoje = QDate::currentDate().toString("yyyy-MM-dd");
    const QString onzeMeses = QDate::currentDate().addMonths(-11).toString("yyyy-MM-dd");
    struct Caso
    {
        const char* nome;
        std::function<QString()> operacao;
        QString elemento; // the request, valid against the ABRASF 2.02 schema
        QStringList pedidoContem;
        QString resposta;
        int assinaturas = 0;
    };
    const std::vector<Caso> casos{
        {"consulta do lote: a situação do provedor",
         [&] { return proxy.ConsultarLote("PS1", QStringLiteral("Cabecalho=true")); },
         "ConsultarLoteRpsEnvio",
         {"<Cnpj>11222333000181</Cnpj>", "<Protocolo>PS1</Protocolo>"},
         "<TipoRetorno>undefined</TipoRetorno><SituacaoLote>3</SituacaoLote>"},
        {"consulta de notas sem datas",
         [&] {
             TznParams& p = c->ObterItem("ConsultarNFSeServicoPrestado").Parametros();
             p.SetParamValue("NumeroNFSe", "15");
             return c->ExecutarComando("ConsultarNFSeServicoPrestado");
         },
         "ConsultarNfseServicoPrestadoEnvio",
         {"<DataInicial>" + onzeMeses + "</DataInicial><DataFinal>" + hoje + "</DataFinal>"},
         "Situacao"},
        // The taker by a CPF, the intermediary by a CNPJ: each in its own CPF-or-CNPJ element.
        {"consulta de notas com tomador e intermediário",
         [&] {
             return proxy.ConsultarNota(
                 "15", "TomadorCPFCNPJ=12345678909;IntermediarioCPFCNPJ=11222333000181;IntermediarioIM=99");
         },
         "ConsultarNfseServicoPrestadoEnvio",
         {"<Cpf>12345678909</Cpf>", "<Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>99"},
         "Situacao"},
        {"serviços tomados pelo apelido do provedor",
         [&] { return c->ExecutarComando("ConsultarNnfseServicoTomado"); },
         "ConsultarNfseServicoTomadoEnvio",
         {"<Consulente>"},
         "Situacao"},
        {"consulta por RPS",
         [&] { return proxy.ConsultarNFSePorRPS("77", "1", "1", QString()); },
         "ConsultarNfseRpsEnvio",
         {"<Numero>77</Numero>"},
         "Situacao"},
        {"cancelamento com código zero",
         [&] { return proxy.CancelarNota("15", QStringLiteral("CodigoCancelamento= 0 ")); },
         "CancelarNfseEnvio",
         {"<CodigoCancelamento>2</CodigoCancelamento>", "<CodigoMunicipio>4308508</CodigoMunicipio>"},
         "CancelarNfseResposta",
         1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao();
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        ConferirPedido(servidor, antes, QString(), caso.elemento, caso.pedidoContem,
                       "nfse-municipal/ABRASF/nfse_v2_02.xsd", caso.assinaturas);
    }

    // The alias the layout lacks fails as a command no collection has, before anything is sent.
    const qsizetype antes = servidor.Requisicoes().size();
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("ConsultarNfseServicoTomado"); }),
              "Comando \"ConsultarNfseServicoTomado\" não foi encontrado");
    EXPECT_EQ(servidor.Requisicoes().size(), antes);

    // The RPS signed by the signer's way 3 (beside its declaration) and the lote.
    const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DeRps(1), QString()), QString());
    ValidarContraEsquemaOficial(lote, "nfse-municipal/ABRASF/nfse_v2_02.xsd");
    VerificarAssinaturas(lote, "Id", 2);
}

// SEMFAZONLINE: the 2.x lote (its synchronous form to "RecepcionarLoteRpsSincrono") and 2.x
// queries beside the 1.0 NFS-e query, and no cancellation through the proxy road.
TEST_F(ProvedoresAbrasf20bTest, SemfazOnlineLote2xConsulta10ESemCancelamento)
{
    ServidorNFSe servidor(
        {{"/lote",
          RotaProvedor(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><Protocolo>PF1</Protocolo>"
                                      "</EnviarLoteRpsResposta>")
                           .arg(kNsAbrasf2xb))},
         {"/sincrono", RotaProvedor(QStringLiteral("<EnviarLoteRpsSincronoResposta xmlns=\"%1\"><ListaNfse>"
                                                   "<CompNfse><Nfse><InfNfse><Numero>81</Numero></InfNfse>"
                                                   "</Nfse></CompNfse></ListaNfse>"
                                                   "</EnviarLoteRpsSincronoResposta>")
                                        .arg(kNsAbrasf2xb))},
         {"/consulta", RotaProvedor("<ConsultarNfseResposta/>")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("NITEROI"));
    TznProxyNFSe proxy(c.get());
    const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DeRps(1), QString()), QString());
    VerificarAssinaturas(lote, "Id", 2);
    struct Caso
    {
        const char* nome;
        std::function<QString()> operacao;
        QString caminho, acao, elemento, esquema;
        QString resposta;
    };
    const QString esquema2x = "nfse-municipal/ABRASF/nfse_v2_02.xsd",
                  esquema10 = "nfse-municipal/ABRASF/nfse.xsd";
    const std::vector<Caso> casos{
        {"lote", [&] { return proxy.Enviar(lote, QString()); }, "/lote", "", "EnviarLoteRpsEnvio", esquema2x,
         "PF1"},
        {"lote síncrono", [&] { return proxy.EnviarSincrono(lote, QString()); }, "/sincrono",
         "/RecepcionarLoteRpsSincrono", "EnviarLoteRpsEnvio", esquema2x, "<Numero>81</Numero>"},
        {"consulta de nota 1.0",
         [&] {
             c->ObterItem("ConsultarNFSe").Parametros().SetParamValue("NumeroNFSe", "15");
             return c->ExecutarComando("ConsultarNFSe");
         },
         "/consulta", "", "ConsultarNfseEnvio", esquema10, "ConsultarNfseResposta"},
        {"consulta de serviços prestados 2.x", [&] { return proxy.ConsultarNota("15", QString()); },
         "/consulta", "", "ConsultarNfseServicoPrestadoEnvio", esquema2x, "ConsultarNfseResposta"},
        // The taker by a CPF, the intermediary by a CNPJ: each in its own CPF-or-CNPJ element.
        {"consulta de serviços prestados com tomador e intermediário",
         [&] {
             return proxy.ConsultarNota(
                 "15", "TomadorCPFCNPJ=12345678909;IntermediarioCPFCNPJ=11222333000181;IntermediarioIM=99");
         },
         "/consulta", "", "ConsultarNfseServicoPrestadoEnvio", esquema2x, "ConsultarNfseResposta"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao();
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        ConferirPedido(servidor, antes, caso.caminho, caso.elemento, {}, caso.esquema, 0);
        EXPECT_TRUE(servidor.Cabecalhos(int(antes)).value("soapaction").toString().contains(caso.acao));
    }
    EXPECT_EQ(MensagemDaFalha([&] { proxy.CancelarNota("15", QString()); }),
              "Cancelamento se NFSe não disponível via WEBSERVICE.\rUse o serviço de cancelamento de NFSe "
              "disponível no portal.");
    EXPECT_EQ(servidor.Requisicoes().size(), 5);
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");
}

// NEA works asynchronously only; its NFS-e query carries the municipal registration; a lote's
// "Situacao" "2" is a lote in process, any other state a refusal.
TEST_F(ProvedoresAbrasf20bTest, NeaSoAssincronoConsultaESituacao)
{
    ServidorNFSe servidor({{"/consulta", RotaProvedor(QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\">"
                                                                     "<Situacao> 2 </Situacao>"
                                                                     "</ConsultarLoteRpsResposta>")
                                                          .arg(kNsAbrasf2xb))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("TRESLAGOASMS"));
    TznProxyNFSe proxy(c.get());
    EXPECT_TRUE(proxy.ConsultarLote("PN1", QStringLiteral("Cabecalho=true"))
                    .contains("<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2</SituacaoLote>"));
    proxy.ConsultarNota("15", QString());
    ASSERT_EQ(servidor.Requisicoes().size(), 2);
    const QString faixa = ElementoDaRequisicao(servidor.Requisicoes().last(), "ConsultarNfseFaixaEnvio");
    ValidarContraEsquemaOficial(faixa, "nfse-municipal/ABRASF/nfse_v2_02.xsd");
    EXPECT_TRUE(faixa.contains("<InscricaoMunicipal>12345</InscricaoMunicipal>")) << faixa.toStdString();
    EXPECT_TRUE(
        faixa.contains("<NumeroNfseInicial>15</NumeroNfseInicial><NumeroNfseFinal>15</NumeroNfseFinal>"))
        << faixa.toStdString();

    const std::vector<std::pair<const char*, std::function<void()>>> recusas{
        {"Envio Síncrono não disponível.\rUtilize o serviço de Envio Assíncrono.",
         [&] { proxy.EnviarSincrono("<x/>", QString()); }},
        {"Geração de XML Síncrono não disponível para o padrão NEA.",
         [&] { proxy.GerarXMLPorTX2(Tx2DeRps(1), QStringLiteral("EnvioSincrono= TRUE ")); }},
        // Refused before the TX2 is read: a text that is no TX2 gets the same answer.
        {"Geração de XML Síncrono não disponível para o padrão NEA.",
         [&] { proxy.GerarXMLPorTX2(QStringLiteral("nada"), QStringLiteral("EnvioSincrono=true")); }},
    };
    for (const auto& [mensagem, operacao] : recusas)
        EXPECT_EQ(MensagemDaFalha(operacao), QString::fromUtf8(mensagem));
    EXPECT_EQ(servidor.Requisicoes().size(), 2);
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&#xd;");
}

// A lote query whose reply holds no "Situacao" and no NFS-e is, for NEA, a refused lote.
TEST_F(ProvedoresAbrasf20bTest, NeaSemSituacaoELoteRecusado)
{
    ServidorNFSe servidor({{"/consulta", RotaProvedor("<ConsultarLoteRpsResposta/>")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("TRESLAGOASMS"));
    TznProxyNFSe proxy(c.get());
    const QString r = proxy.ConsultarLote("PN1", QStringLiteral("Cabecalho=true"));
    EXPECT_TRUE(r.contains("<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>"))
        << r.toStdString();
}

// The RPS delimiter of the 2.x members goes by the list's text: before the first RPS, between two
// and after the last, never before the "Rps" an RPS holds; NEA also reads it from
// "DelimitadorRPS", "Delimitador" winning.
TEST_F(ProvedoresAbrasf20bTest, DelimitadorDoLoteNosMembros2x)
{
    Escrever("nfseServidoresHom.ini", "");
    struct Caso
    {
        const char* cidade;
        QString extras, delimitador;
    };
    const std::vector<Caso> casos{
        {"SERRA", "Delimitador=#D#", "#D#"},
        {"CAMPINAS", "Delimitador=#D#", "#D#"},
        {"CRICIUMA", "Delimitador=#D#", "#D#"},
        {"TRESLAGOASMS", "DelimitadorRPS=#R#", "#R#"},
        {"TRESLAGOASMS", "DelimitadorRPS=#R#;Delimitador=#D#", "#D#"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.cidade) + " " + caso.extras.toStdString());
        auto c = Componente(QLatin1String(caso.cidade));
        TznProxyNFSe proxy(c.get());
        const QString xml = proxy.GerarXMLPorTX2(Tx2DeRps(3), caso.extras);
        EXPECT_EQ(xml.count(caso.delimitador), 4) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<ListaRps>" + caso.delimitador + "<Rps>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains("</Rps>" + caso.delimitador + "</ListaRps>")) << xml.toStdString();
        EXPECT_FALSE(xml.contains(caso.delimitador + "<Rps><IdentificacaoRps>")) << xml.toStdString();
        // Cut at the delimiter, each RPS is whole.
        const QStringList partes = xml.split(caso.delimitador);
        for (int i = 1; i + 1 < partes.size(); ++i)
            EXPECT_TRUE(XmlBemFormado(partes[i])) << partes[i].toStdString();
    }
}

// Prodata answers the 2.x layout's, with its line break written twice escaped unless the city
// writes one of its own; the screen's item separator becomes it in the generated XML.
TEST_F(ProvedoresAbrasf20bTest, ProdataQuebraDeLinha)
{
    Escrever("nfseServidoresHom.ini", "");
    auto c = Componente(QStringLiteral("MORRINHOSGO"));
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&amp;lt;br /&amp;gt;");
    TznProxyNFSe proxy(c.get());
    const QString xml = proxy.GerarXMLPorTX2(Tx2DeRps(1), QString());
    TznXPath doc(xml);
    const auto discriminacao = doc.Selecionar("//*[local-name()=\"Discriminacao\"]");
    ASSERT_EQ(discriminacao.size(), 1u);
    EXPECT_EQ(ValorDoNo(discriminacao.front()), "Banho&lt;br /&gt;Tosa") << xml.toStdString();
}

// EReceita: the lote and the synchronous send of the 2.x road (its twice-escaped markup repaired),
// a lote naming the NFS-e it replaces sent as that NFS-e's substitution (signed three times, valid
// against the provider's schema) and refused by the lote send, no NFS-e query, "E92" (exactly) a
// lote in process.
// A substitution whose template left out the RPS has no declaration to sign: the signing says so
// instead of reading past the end of what it found.
TEST_F(ProvedoresAbrasf20bTest, SubstituicaoSemDeclaracaoDoRpsRecusadaNaAssinatura)
{
    auto c = Componente(QStringLiteral("MARINGA"));
    TznItemDescrito item(TznDescricaoOperacao{});
    try {
        AssinarSubstituicaoPorRps(*c, item,
                                  QStringLiteral("<SubstituirNfseEnvio><SubstituicaoNfse Id=\"S1\"><Pedido/>"
                                                 "</SubstituicaoNfse></SubstituirNfseEnvio>"));
        ADD_FAILURE() << "signed without the RPS";
    } catch (const EznNFSeSignatureException& e) {
        EXPECT_TRUE(e.Mensagem().contains("InfDeclaracaoPrestacaoServico")) << e.Mensagem().toStdString();
    }
}

TEST_F(ProvedoresAbrasf20bTest, EReceitaSubstituiPeloSincronoERecusaConsultaDeNota)
{
    ServidorNFSe servidor(
        {{"/lote",
          RotaProvedor(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><Protocolo>PE1</Protocolo>"
                                      "</EnviarLoteRpsResposta>")
                           .arg(kNsAbrasf2xb))},
         {"/sincrono",
          RotaProvedor(QStringLiteral("<GerarNfseResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse><InfNfse>"
                                      "<Numero>91</Numero><OutrasInformacoes>A &amp;lt;b&amp;gt; B"
                                      "</OutrasInformacoes></InfNfse></Nfse></CompNfse></ListaNfse>"
                                      "</GerarNfseResposta>")
                           .arg(kNsAbrasf2xb))},
         {"/substituir", RotaProvedor(QStringLiteral("<SubstituirNfseResposta xmlns=\"%1\"><RetSubstituicao>"
                                                     "</RetSubstituicao></SubstituirNfseResposta>")
                                          .arg(kNsAbrasf2xb))},
         {"/consulta",
          RotaProvedor(QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno>"
                                      "<MensagemRetorno><Codigo>E92</Codigo><Mensagem>Aguarde"
                                      "</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                      "</ConsultarLoteRpsResposta>")
                           .arg(kNsAbrasf2xb))}});
    Rotas(servidor);
    const QString esquema = QStringLiteral("nfse-municipal/E_RECEITA/nfse v2 02.xsd");
    auto c = Componente(QStringLiteral("MONTESCLAROS"));
    TznProxyNFSe proxy(c.get());
    const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DeRps(1), QString()), QString());
    QString substituicao = proxy.GerarXMLPorTX2(Tx2DeRps(1), QString());
    substituicao.insert(substituicao.indexOf("</Rps>"), "<NumeroNfseSubstituida>123</NumeroNfseSubstituida>");
    struct Caso
    {
        const char* nome;
        std::function<QString()> operacao;
        QString caminho, elemento;
        int assinaturas;
        QStringList pedidoContem;
        QString resposta;
    };
    const std::vector<Caso> casos{
        {"lote", [&] { return proxy.Enviar(lote, QString()); }, "/lote", "EnviarLoteRpsEnvio", 2, {}, "PE1"},
        {"síncrono com a marcação reparada",
         [&] { return proxy.EnviarSincrono(lote, QString()); },
         "/sincrono",
         "EnviarLoteRpsEnvio",
         2,
         {},
         "<OutrasInformacoes>A &lt;b&gt; B</OutrasInformacoes>"},
        {"substituição pelo síncrono",
         [&] { return proxy.EnviarSincrono(substituicao, QString()); },
         "/substituir",
         "SubstituirNfseEnvio",
         3,
         {"<Numero>123</Numero>", "<CodigoCancelamento>2</CodigoCancelamento>",
          "<CodigoMunicipio>3143302</CodigoMunicipio>", " Id=\"77_1_1\""},
         "RetSubstituicao"},
        {"consulta do lote em processamento",
         [&] { return proxy.ConsultarLote("PE1", QStringLiteral("Cabecalho=true")); },
         "/consulta",
         "ConsultarLoteRpsEnvio",
         0,
         {"<Protocolo>PE1</Protocolo>"},
         "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2</SituacaoLote>"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao();
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        const QString pedido = ConferirPedido(servidor, antes, caso.caminho, caso.elemento, caso.pedidoContem,
                                              esquema, caso.assinaturas);
        EXPECT_FALSE(pedido.contains("NumeroNfseSubstituida")) << pedido.toStdString();
    }

    const qsizetype antes = servidor.Requisicoes().size();
    const std::vector<std::pair<const char*, std::function<void()>>> recusas{
        {"Substituição de NFSe disponível apenas pelo método de envio síncrono.",
         [&] { proxy.Enviar(substituicao, QString()); }},
        {"Consulta de NFS-e não disponível para este padrão", [&] { proxy.ConsultarNota("15", QString()); }},
    };
    for (const auto& [mensagem, operacao] : recusas)
        EXPECT_EQ(MensagemDaFalha(operacao), QString::fromUtf8(mensagem));
    EXPECT_EQ(servidor.Requisicoes().size(), antes);
}

// An EReceita synchronous reply whose content is no XML until repaired (a bare "&" once unescaped)
// is read repaired: its NFS-e answered and its RPS given the print pointer file, its error codes
// a failed send.
TEST_F(ProvedoresAbrasf20bTest, EReceitaSincronoComEComercialLidoReparado)
{
    const QString ponteiro = Caminho("XmlImpressao/11222333000181_77_1_1.txt");
    struct Caso
    {
        const char* nome;
        QString resposta; // inside GerarNfseResposta
        QString contem;   // in the answer of the send
        bool comPonteiro;
    };
    const std::vector<Caso> casos{
        {"nota",
         "<ListaNfse><CompNfse><Nfse><InfNfse><Numero>92</Numero><OutrasInformacoes>Silva & Filhos "
         "&amp;lt;b&amp;gt;</OutrasInformacoes></InfNfse></Nfse></CompNfse></ListaNfse>",
         "<OutrasInformacoes>Silva &amp; Filhos &lt;b&gt;</OutrasInformacoes>", true},
        {"erros",
         "<ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>Silva & Filhos"
         "</Mensagem></MensagemRetorno></ListaMensagemRetorno>",
         "-1;", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ServidorNFSe servidor({{"/sincrono", RotaProvedor(QStringLiteral("<GerarNfseResposta xmlns=\"%1\">%2"
                                                                         "</GerarNfseResposta>")
                                                              .arg(kNsAbrasf2xb, caso.resposta))}});
        Rotas(servidor);
        auto c = Componente(QStringLiteral("MONTESCLAROS"));
        TznProxyNFSe proxy(c.get());
        const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DeRps(1), QString()), QString());
        QFile::remove(ponteiro);
        const QString resposta = proxy.EnviarSincrono(lote, QString());
        EXPECT_TRUE(resposta.contains(caso.contem)) << resposta.toStdString();
        EXPECT_EQ(QFileInfo::exists(ponteiro), caso.comPonteiro);
    }
}

// EReceita reads only "E92", exactly as written, as a lote in process: "e92" is a refusal.
TEST_F(ProvedoresAbrasf20bTest, EReceitaE92MinusculoELoteRecusado)
{
    ServidorNFSe servidor({{"/consulta", RotaProvedor(QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\">"
                                                                     "<ListaMensagemRetorno><MensagemRetorno>"
                                                                     "<Codigo>e92</Codigo></MensagemRetorno>"
                                                                     "</ListaMensagemRetorno>"
                                                                     "</ConsultarLoteRpsResposta>")
                                                          .arg(kNsAbrasf2xb))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("MONTESCLAROS"));
    TznProxyNFSe proxy(c.get());
    EXPECT_TRUE(proxy.ConsultarLote("PE1", QStringLiteral("Cabecalho=true"))
                    .contains("<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>"));
}

// Maringa takes the 2.01 documents: the lote signed as the synchronous one and sent only through
// the synchronous road, the queries and the cancellation (the city's code, signed on "C1") built
// from the provider's fragments and escaped into its operations, each in the envelope of the
// environment, a lote naming a replaced NFS-e sent as its substitution, signed whole.
TEST_F(ProvedoresAbrasf20bTest, MaringaDocumentos201PeloSincronoEEnvelopesDoAmbiente)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(QStringLiteral(
                                    "<EnviarLoteRpsSincronoResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse>"
                                    "<InfNfse><Numero>95</Numero></InfNfse></Nfse></CompNfse></ListaNfse>"
                                    "</EnviarLoteRpsSincronoResposta>")
                                    .arg(kNsAbrasf2xb))},
         {"/consulta",
          RotaProvedor(QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><Situacao>2</Situacao>"
                                      "</ConsultarLoteRpsResposta>")
                           .arg(kNsAbrasf2xb))},
         {"/cancela",
          RotaProvedor(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><RetCancelamento>"
                                      "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento/>"
                                      "</Pedido></Confirmacao></NfseCancelamento></RetCancelamento>"
                                      "</CancelarNfseResposta>")
                           .arg(kNsAbrasf2xb))},
         {"/substituir", RotaProvedor(QStringLiteral("<SubstituirNfseResposta xmlns=\"%1\"><RetSubstituicao/>"
                                                     "</SubstituirNfseResposta>")
                                          .arg(kNsAbrasf2xb))}});
    Rotas(servidor);
    const QString esquema = QStringLiteral("nfse-municipal/ABRASF/nfse_v2_01.xsd");
    auto c = Componente(QStringLiteral("MARINGA"));
    TznProxyNFSe proxy(c.get());
    const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DeRps(1), QString()), QString());
    EXPECT_TRUE(lote.contains("<EnviarLoteRpsSincronoEnvio xmlns=\"" + kNsAbrasf2xb +
                              "\" xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\""))
        << lote.toStdString();
    QString substituicao = proxy.GerarXMLPorTX2(Tx2DeRps(1), QString());
    substituicao.insert(substituicao.indexOf("</Rps>"), "<NumeroNfseSubstituida>123</NumeroNfseSubstituida>");
    struct Caso
    {
        const char* nome;
        TAmbienteKind ambiente;
        std::function<QString()> operacao;
        QString caminho, operacaoProvedor, elemento;
        int assinaturas;
        QStringList pedidoContem;
        QString resposta;
    };
    const std::vector<Caso> casos{
        {"lote síncrono",
         akHomologacao,
         [&] { return proxy.EnviarSincrono(lote, QString()); },
         "/lote",
         "<ws:RecepcionarLoteRpsSincrono>",
         "EnviarLoteRpsSincronoEnvio",
         2,
         {},
         "<Numero>95</Numero>"},
        {"consulta do lote em produção",
         akProducao,
         [&] { return proxy.ConsultarLote("PM1", QString()); },
         "/consulta",
         "<ws:ConsultarLoteRps>",
         "ConsultarLoteRpsEnvio",
         0,
         {"<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal>",
          "<Protocolo>PM1</Protocolo>"},
         "<Situacao>2</Situacao>"},
        {"consulta por RPS",
         akHomologacao,
         [&] { return proxy.ConsultarNFSePorRPS("77", "1", "1", QString()); },
         "/consulta",
         "<ws:ConsultarNfsePorRps>",
         "ConsultarNfseRpsEnvio",
         0,
         {"<Numero>77</Numero>"},
         "Situacao"},
        {"consulta de nota",
         akHomologacao,
         [&] { return proxy.ConsultarNota("15", QString()); },
         "/consulta",
         "<ws:ConsultarNfseFaixa>",
         "ConsultarNfseFaixaEnvio",
         0,
         {"<NumeroNfseInicial>15</NumeroNfseInicial><NumeroNfseFinal>15</NumeroNfseFinal>",
          "<Pagina>1</Pagina>"},
         "Situacao"},
        {"cancelamento com código",
         akHomologacao,
         [&] { return proxy.CancelarNota("15", QStringLiteral("Cabecalho=true;CodigoCancelamento=2")); },
         "/cancela",
         "<ws:CancelarNfse>",
         "CancelarNfseEnvio",
         1,
         {"<CodigoMunicipio>4115200</CodigoMunicipio>", "<CodigoCancelamento>2</CodigoCancelamento>",
          "<InfPedidoCancelamento Id=\"C1\">"},
         "<Cancelada>true</Cancelada>"},
        {"cancelamento sem código",
         akProducao,
         [&] { return proxy.CancelarNota("16", QString()); },
         "/cancela",
         "<ws:CancelarNfse>",
         "CancelarNfseEnvio",
         1,
         {"<CodigoCancelamento>1</CodigoCancelamento>"},
         "InfPedidoCancelamento"},
        {"substituição pelo síncrono",
         akHomologacao,
         [&] { return proxy.EnviarSincrono(substituicao, QString()); },
         "/substituir",
         "<ws:SubstituirNfse>",
         "SubstituirNfseEnvio",
         1,
         {"<SubstituicaoNfse Id=\"pedidoCancelamento_1122233300018112345123\">", "<Numero>123</Numero>",
          "<CodigoMunicipio>4115200</CodigoMunicipio>", "<CodigoCancelamento>1</CodigoCancelamento>"},
         "RetSubstituicao"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        c->Ambiente = caso.ambiente;
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao();
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        const QString pedido = ConferirPedido(servidor, antes, caso.caminho, caso.elemento, caso.pedidoContem,
                                              esquema, caso.assinaturas);
        EXPECT_FALSE(pedido.contains("NumeroNfseSubstituida")) << pedido.toStdString();
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_TRUE(requisicao.contains(caso.operacaoProvedor)) << requisicao.toStdString();
        // The envelope of the environment, for the provider's requests.
        if (caso.elemento != QLatin1String("SubstituirNfseEnvio")) {
            EXPECT_TRUE(requisicao.contains(caso.ambiente == akProducao ? "ws.producao" : "ws.homologacao"))
                << requisicao.toStdString();
        }
    }

    c->Ambiente = akHomologacao;
    QString duasNotas = proxy.GerarXMLPorTX2(Tx2DeRps(2), QString());
    duasNotas.insert(duasNotas.indexOf("</Rps>"), "<NumeroNfseSubstituida>123</NumeroNfseSubstituida>");
    const qsizetype antes = servidor.Requisicoes().size();
    const std::vector<std::pair<const char*, std::function<void()>>> recusas{
        {"Envio Assíncrono de NFS-e não disponível para este padrão.",
         [&] { proxy.Enviar(lote, QString()); }},
        {"Não é permitido mais de um RPS no XML de substituição",
         [&] { proxy.EnviarSincrono(duasNotas, QString()); }},
    };
    for (const auto& [mensagem, operacao] : recusas)
        EXPECT_EQ(MensagemDaFalha(operacao), QString::fromUtf8(mensagem));
    EXPECT_EQ(servidor.Requisicoes().size(), antes);
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");
}

// TIPLAN in Recife: the synchronous request signed in Recife's namespace, its RPS in the ABRASF one
// (valid against the provider's shipped schema), and sent; the print register finds an RPS in a
// CDATA section of the log, a bare "&" in its text.
TEST_F(ProvedoresAbrasf20bTest, TiplanRecifeNamespaceERegistro)
{
    ServidorNFSe servidor(
        {{"/sincrono", RotaProvedor("<GerarNfseResposta><ListaNfse><CompNfse><Nfse><InfNfse>"
                                    "<Numero>71</Numero></InfNfse></Nfse></CompNfse></ListaNfse>"
                                    "</GerarNfseResposta>")}});
    Rotas(servidor);
    // The provider's schema imports its types by a name in lower case.
    const QString esquemas = Caminho("esquemasTiplan");
    QDir().mkpath(esquemas);
    const QDir tiplan(QDir(PastaSchemasInstalados()).filePath("nfse-municipal/TIPLAN"));
    for (const QString& arquivo : tiplan.entryList(QDir::Files))
        QFile::copy(tiplan.filePath(arquivo), QDir(esquemas).filePath(arquivo));
    QFile::copy(tiplan.filePath("Tipos_NFSe_v01.xsd"), QDir(esquemas).filePath("tipos_nfse_v01.xsd"));

    auto c = Componente(QStringLiteral("RECIFE"));
    c->Ambiente = akProducao;
    TznProxyNFSe proxy(c.get());
    // The provider's types take the natures of operation 1 to 6.
    const QString xml =
        proxy.GerarXMLPorTX2(Tx2DeRps(1).replace("NaturezaTributacao=51", "NaturezaTributacao=1"),
                             QStringLiteral("EnvioSincrono=true"));
    EXPECT_TRUE(xml.startsWith("<GerarNfseEnvio xmlns=\"" + kNsAbrasf10b + "\"><Rps><InfRps"))
        << xml.toStdString();
    const QString assinado = proxy.AssinarXML(xml, QString());
    EXPECT_TRUE(assinado.contains(
        "<GerarNfseEnvio xmlns=\"http://nfse.recife.pe.gov.br/WSNacional/XSD/1/nfse_recife_v01.xsd\"><Rps>"
        "<InfRps xmlns=\"" +
        kNsAbrasf10b + "\" Id="))
        << assinado.toStdString();
    VerificarAssinaturas(assinado, "Id", 1);
    // Recife's namespace is the provider's published one; the shipped schema names it otherwise.
    QStringList erros;
    EXPECT_TRUE(
        ValidarComEsquema(QString(assinado)
                              .replace("http://nfse.recife.pe.gov.br/WSNacional/XSD/1/nfse_recife_v01.xsd",
                                       "http://www.nfe.com.br/WSNacional/XSD/1/nfse_municipal_v01.xsd")
                              .toUtf8(),
                          QDir(esquemas).filePath("nfse_municipal_v01.xsd"), erros))
        << erros.join('\n').toStdString() << assinado.toStdString();
    EXPECT_TRUE(proxy.EnviarSincrono(assinado, QString()).contains("<Numero>71</Numero>"));
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    EXPECT_TRUE(
        ElementoDaRequisicao(servidor.Requisicoes().at(0), "GerarNfseEnvio").contains("nfse_recife_v01"));

    // The print register and a log holding the RPS in a CDATA section.
    const QString log =
        "<GerarNfse><xmlEnvio><![CDATA[<GerarNfseEnvio xmlns=\"" + kNsAbrasf10b +
        "\"><Rps><InfRps id=\"r1\"><IdentificacaoRps><Numero>77</Numero><Serie>1</Serie><Tipo>1</Tipo>"
        "</IdentificacaoRps><Servico><Discriminacao>Banho & Tosa</Discriminacao></Servico><Prestador><Cnpj>"
        "11222333000181</Cnpj></Prestador></InfRps></Rps></GerarNfseEnvio>]]></xmlEnvio></GerarNfse>";
    TznParams& p = c->ObterItem("GerarRegisterXml").Parametros();
    p.SetParamValue("XML",
                    "<ConsultarNfseRpsResposta><CompNfse><Nfse><InfNfse><Numero>71</Numero>"
                    "<IdentificacaoRps><Numero>77</Numero><Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps>"
                    "<PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181</Cnpj>"
                    "</IdentificacaoPrestador></PrestadorServico></InfNfse></Nfse></CompNfse>"
                    "</ConsultarNfseRpsResposta>");
    p.SetParamValue("RpsLogEnvio", log);
    const QString registro = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(registro.contains("<Discriminacao>Banho &amp; Tosa</Discriminacao>"))
        << registro.toStdString();
}

// TIPLAN in Recife with the schema checked before sending: the signed synchronous request is
// checked against the provider's types (read in the ABRASF namespace it was converted in, not the
// lote's schema nor Recife's namespace, which would refuse every one) and sent; one that is not
// valid is refused before anything goes out.
TEST_F(ProvedoresAbrasf20bTest, TiplanRecifeSincronoConfereOEsquemaDoSincrono)
{
    ServidorNFSe servidor(
        {{"/sincrono", RotaProvedor("<GerarNfseResposta><ListaNfse><CompNfse><Nfse><InfNfse>"
                                    "<Numero>72</Numero></InfNfse></Nfse></CompNfse></ListaNfse>"
                                    "</GerarNfseResposta>")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("RECIFE"));
    c->Ambiente = akProducao;
    c->ValidarEsquemaAntesEnvio = true;
    TznProxyNFSe proxy(c.get());
    const QString tx2 = Tx2DeRps(1).replace("NaturezaTributacao=51", "NaturezaTributacao=1");
    const QString assinado =
        proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, QStringLiteral("EnvioSincrono=true")), QString());
    EXPECT_TRUE(proxy.EnviarSincrono(assinado, QString()).contains("<Numero>72</Numero>"));
    ASSERT_EQ(servidor.Requisicoes().size(), 1);

    const QString semIdentificacao = QString(assinado).replace(
        QRegularExpression(QStringLiteral("<IdentificacaoRps>.*</IdentificacaoRps>")), QString());
    EXPECT_TRUE(MensagemDaFalha([&] {
                    proxy.EnviarSincrono(semIdentificacao, QString());
                }).startsWith("O arquivo contém 1 ou mais erros na validação de esquema"));
    EXPECT_EQ(servidor.Requisicoes().size(), 1);
}

// Figures, not checks: run with --gtest_also_run_disabled_tests
// --gtest_filter='*DISABLED_BenchmarkMembros2x*' on one core (taskset -c N). Each member's lote of
// 50 RPS (and the 2.x synchronous GerarNfse of one RPS) from the screen's TX2 to the signed
// document checked against the schema its provider takes, beside the bare signature of the same
// document in the same run.
TEST_F(ProvedoresAbrasf20bTest, DISABLED_BenchmarkMembros2x)
{
    Escrever("nfseServidoresHom.ini", "");
    struct Linha
    {
        const char* nome;
        const char* cidade;
        int rps;
        QString extras, esquema;
    };
    const QString v202 = "nfse-municipal/ABRASF/nfse_v2_02.xsd";
    for (const Linha& l :
         {Linha{"SIM, lote de 50 RPS", "FREDERICOWESTPHALENRS", 50, QString(), v202},
          Linha{"EReceita, lote de 50 RPS", "MONTESCLAROS", 50, QString(),
                "nfse-municipal/E_RECEITA/nfse v2 02.xsd"},
          Linha{"NEA, lote de 50 RPS", "TRESLAGOASMS", 50, QString(), v202},
          Linha{"Maringa, lote síncrono de 50 RPS", "MARINGA", 50, QString(),
                "nfse-municipal/ABRASF/nfse_v2_01.xsd"},
          Linha{"SEMFAZONLINE, GerarNfse síncrono de 1 RPS", "NITEROI", 1, "EnvioSincrono=true", v202}}) {
        auto c = Componente(QLatin1String(l.cidade));
        TznProxyNFSe proxy(c.get());
        const QString tx2 = Tx2DeRps(l.rps);
        const QString esquema = QDir(PastaSchemasInstalados()).filePath(l.esquema);
        const QString xml = proxy.GerarXMLPorTX2(tx2, l.extras);
        QStringList erros;
        ASSERT_TRUE(ValidarComEsquema(proxy.AssinarXML(xml, QString()).toUtf8(), esquema, erros))
            << l.nome << ": " << erros.join('\n').toStdString();
        const int rodadas = l.rps == 1 ? 90 : 9;
        const double assinaturaMs = MedianaMs(rodadas, [&] { proxy.AssinarXML(xml, QString()); });
        const double totalMs = MedianaMs(rodadas, [&] {
            QStringList e;
            ValidarComEsquema(proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, l.extras), QString()).toUtf8(),
                              esquema, e);
        });
        std::printf("%s: do TX2 da tela ao documento assinado e validado (mediana) %.3f ms (%.0f RPS por "
                    "segundo; meta 1000); só a assinatura %.3f ms; razão %.2f\n",
                    l.nome, totalMs, l.rps * 1000.0 / totalMs, assinaturaMs, totalMs / assinaturaMs);
    }
}
