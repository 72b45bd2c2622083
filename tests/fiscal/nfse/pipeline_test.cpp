#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"
#include "support/servidor_nfse.h"

#include <QDirIterator>
#include <QJsonObject>

namespace {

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
    const qsizetype a = envio.indexOf(abre);
    const qsizetype b = envio.lastIndexOf(fecha);
    return a < 0 || b < 0 ? QString() : envio.mid(a + abre.size(), b - a - abre.size());
}

QStringList arquivosDe(const QString& pasta)
{
    QStringList r;
    QDirIterator it(pasta, QDir::Files);
    while (it.hasNext())
        r << it.next();
    r.sort();
    return r;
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
    const QString lote = loteDoEnvoltorio(envio, "<xmlEnvio>", "</xmlEnvio>");
    QStringList erros;
    EXPECT_TRUE(ValidarComEsquema(
        lote.toUtf8(), QDir(PastaSchemasInstalados()).filePath("nfse-municipal/ABRASF/nfse.xsd"), erros))
        << erros.join('\n').toStdString() << lote.toStdString();
    EXPECT_EQ(c->QuantidadeRPS(), 3);
    VerificarAssinaturas(lote, "id", 4);

    const QString resposta = c->EnviarLoteRPS(envio);
    EXPECT_TRUE(resposta.contains("&lt;Protocolo&gt;ABC123")) << resposta.toStdString();
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    EXPECT_EQ(servidor.Cabecalhos(0).value("soapaction").toString(),
              "\"http://tempuri.org/RecepcionarLoteRps\"");
    EXPECT_TRUE(servidor.Cabecalhos(0).value("tipo").toString().startsWith("text/xml"));
    EXPECT_TRUE(servidor.Requisicoes().first().contains("<soap:Envelope"));

    const QStringList logs = arquivosDe(Caminho("Log"));
    ASSERT_EQ(logs.size(), 2) << logs.join(' ').toStdString();
    EXPECT_TRUE(logs[0].endsWith("_15_enviar_lote_rps_envio.xml")) << logs[0].toStdString();
    EXPECT_TRUE(logs[1].endsWith("_15_enviar_lote_rps_resposta.xml")) << logs[1].toStdString();
    const QStringList ponteiros = arquivosDe(Caminho("XmlImpressao"));
    ASSERT_EQ(ponteiros.size(), 3);
    EXPECT_TRUE(ponteiros[0].endsWith("/11222333000181_101_1_1.txt")) << ponteiros[0].toStdString();
    EXPECT_EQ(Ler(ponteiros[0]), logs[0]);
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
    const QString assinado = c->Assinar(lote, "7");
    QStringList erros;
    EXPECT_TRUE(ValidarComEsquema(
        assinado.toUtf8(), QDir(PastaSchemasInstalados()).filePath("nfse-municipal/ABRASF/nfse_v2_02.xsd"),
        erros))
        << erros.join('\n').toStdString() << assinado.toStdString();
    VerificarAssinaturas(assinado, "Id", 3);

    c->ObterItem("EnviarLoteRPS").Parametros().SetParamValue("XML", assinado);
    const QString resposta = c->ExecutarComando("EnviarLoteRPS");
    EXPECT_TRUE(resposta.contains("<![CDATA[<EnviarLoteRpsResposta><Protocolo>P9")) << resposta.toStdString();
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    const QString tipo = servidor.Cabecalhos(0).value("tipo").toString();
    EXPECT_TRUE(tipo.startsWith("application/soap+xml")) << tipo.toStdString();
    EXPECT_TRUE(tipo.contains("action=\"http://tempuri.org/RecepcionarLoteRps\"")) << tipo.toStdString();
    EXPECT_EQ(servidor.Cabecalhos(0).value("soapaction").toString(), "");
    EXPECT_TRUE(servidor.Requisicoes().first().contains("<soap12:Envelope"));
    EXPECT_TRUE(servidor.Requisicoes().first().contains("<nfseDadosMsg><EnviarLoteRpsEnvio"));
    const QStringList logs = arquivosDe(Caminho("Log"));
    ASSERT_EQ(logs.size(), 2);
    EXPECT_TRUE(logs[0].endsWith("enviar_lote_2x_envio.xml")) << logs[0].toStdString();
}
