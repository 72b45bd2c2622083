#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"
#include "support/servidor_nfse.h"

#include <QDate>
#include <QFileInfo>
#include <QJsonObject>
#include <functional>

// More members of the ABRASF family (1.0 and 2.x), driven through the proxy road and their own
// operations against a stand-in of each provider over HTTPS: the services and wrappers each one
// names, the requests checked against the schema the provider ships (else the ABRASF one of its
// version) and their signatures by xmlsec1, and what each refuses before anything is sent.

namespace {

const QString kNsAbrasf10b = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
const QString kNsAbrasf2xb = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

QJsonObject rotaAbrasf20b(const QString& corpo, const QString& modo = "escapado")
{
    return QJsonObject{{"soap", "1.1"}, {"modo", modo}, {"corpo", corpo}, {"resultado", "outputXML"}};
}

// The first element of the name in a request, read in the request as it is, in its escaped
// content, or with its entities decoded; as text.
QString elementoAbrasf20b(const QString& requisicao, const QString& nome)
{
    for (const QString& candidato :
         {requisicao, ExtrairConteudoEscapado(requisicao), TznCustomNFSe::DecodificarXml(requisicao)}) {
        try {
            TznXPath doc(candidato);
            const auto nos = doc.Selecionar(QStringLiteral("//*[local-name()=\"%1\"]").arg(nome));
            if (!nos.empty())
                return XmlDoElemento(nos.front());
        } catch (const std::exception&) {
        }
    }
    return {};
}

void validarEsquemaAbrasf20b(const QString& xml, const QString& esquema)
{
    QStringList erros;
    EXPECT_TRUE(ValidarComEsquema(xml.toUtf8(), QDir(PastaSchemasInstalados()).filePath(esquema), erros))
        << erros.join('\n').toStdString() << "\n"
        << xml.toStdString();
}

QString mensagemAbrasf20b(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

class ProvedoresAbrasf20bTest : public NFSeTeste
{
protected:
    // Each layout in a city of its own: the city key, the layout, the identifier attribute and
    // the city's other settings.
    static constexpr const char* kCidades[][4] = {
        {"CANOAS", "ABACO", "id", "EscapeXml=1\n"}, {"RONDONOPOLISMT", "ABACO", "id", "EscapeXml=1\n"},
        {"FREDERICOWESTPHALENRS", "SIM", "Id", ""}, {"SEMFAZ", "SEMFAZONLINE", "Id", ""},
        {"MORRINHOSGO", "Prodata", "Id", ""},       {"TRESLAGOASMS", "NEA", "Id", ""},
        {"GOVBR20X", "GovBR20", "Id", ""},          {"WEBISS20X", "WebIss20", "Id", ""},
        {"BETHA20X", "Betha20", "Id", ""},
    };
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
          rotaAbrasf20b(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                       "<Protocolo>PA1</Protocolo></EnviarLoteRpsResposta>")
                            .arg(kNsAbrasf10b))},
         {"/consulta", rotaAbrasf20b(nota)},
         {"/cancela", rotaAbrasf20b(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><Cancelamento>"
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
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caso.caminho);
        const QString requisicao = servidor.Requisicoes().last();
        // The request goes escaped inside the provider's message element.
        EXPECT_TRUE(requisicao.contains("<e:" + caso.operacaoProvedor + " ")) << requisicao.toStdString();
        const QString mensagem = elementoAbrasf20b(requisicao, "Nfsedadosmsg");
        EXPECT_TRUE(mensagem.contains("&lt;" + caso.elemento)) << mensagem.toStdString();
        const QString pedido = elementoAbrasf20b(requisicao, caso.elemento);
        ASSERT_FALSE(pedido.isEmpty()) << requisicao.toStdString();
        for (const QString& trecho : caso.pedidoContem)
            EXPECT_TRUE(pedido.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        validarEsquemaAbrasf20b(pedido, esquema);
        if (caso.assinaturas > 0)
            VerificarAssinaturas(pedido, "id", caso.assinaturas);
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
    EXPECT_EQ(mensagemAbrasf20b([&] { proxy.EnviarSincrono("<x/>", QString()); }),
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
        {{"/consulta", rotaAbrasf20b(situacao3)}, {"/cancela", rotaAbrasf20b("<CancelarNfseResposta/>")}});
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
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        const QString pedido = elementoAbrasf20b(servidor.Requisicoes().last(), caso.elemento);
        ASSERT_FALSE(pedido.isEmpty()) << servidor.Requisicoes().last().toStdString();
        for (const QString& trecho : caso.pedidoContem)
            EXPECT_TRUE(pedido.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        validarEsquemaAbrasf20b(pedido, "nfse-municipal/ABRASF/nfse_v2_02.xsd");
        if (caso.assinaturas > 0)
            VerificarAssinaturas(pedido, "Id", caso.assinaturas);
    }

    // The alias the layout lacks fails as a command no collection has, before anything is sent.
    const qsizetype antes = servidor.Requisicoes().size();
    EXPECT_EQ(mensagemAbrasf20b([&] { c->ExecutarComando("ConsultarNfseServicoTomado"); }),
              "Comando \"ConsultarNfseServicoTomado\" não foi encontrado");
    EXPECT_EQ(servidor.Requisicoes().size(), antes);

    // The RPS signed by the signer's way 3 (beside its declaration) and the lote.
    const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DeRps(1), QString()), QString());
    validarEsquemaAbrasf20b(lote, "nfse-municipal/ABRASF/nfse_v2_02.xsd");
    VerificarAssinaturas(lote, "Id", 2);
}
