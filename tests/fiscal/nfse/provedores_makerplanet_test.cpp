#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDate>
#include <functional>
#include <tuple>

// MakerPlanet driven through the proxy road and its own items against the provider stand-in: the
// TX2 as the provider's pipe-separated line (a golden text: the provider ships no schema), the
// login and the password filled into its first two places, the synchronous send taken only on
// "|1", the cancellation's and the print request's lines, the PDF link cut out of the print
// reply, the rest refused; neither the login nor the password in any log.

namespace {

const QString kLoginMakerPlanet = QStringLiteral("usuario-mp");
const QString kSenhaMakerPlanet = QStringLiteral("Se<n>ha&9");
const QString kInicioNomeMp = QStringLiteral("<Nome xsi:type=\"xsd:string\">");

// A route whose reply's return element is the provider's (`resultado`).
QJsonObject RotaMakerPlanet(const QString& resultado, const QString& corpo)
{
    QJsonObject r = RotaProvedor(corpo, QStringLiteral("xml"));
    r.insert("resultado", resultado);
    return r;
}

// The text of the request's `Nome`, its entities decoded.
QString LinhaDaRequisicaoMp(const QString& requisicao)
{
    const QString nome = ElementoDaRequisicao(requisicao, QStringLiteral("Nome"));
    const qsizetype i = nome.indexOf(QLatin1Char('>'));
    const qsizetype f = nome.lastIndexOf(QStringLiteral("</Nome>"));
    return i < 0 || f < 0 ? QString() : TznCustomNFSe::DecodificarXml(nome.mid(i + 1, f - i - 1));
}

} // namespace

class ProvedorMakerPlanetTest : public ProvedorTeste
{
protected:
    ProvedorMakerPlanetTest() : ProvedorTeste({{"IPIGUASP", "MakerPlanet", "Id"}}) {}
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"NFSeRecepcionarLoteRps", s.Url("/insere")},
                  {"NFSeCancelarNfse", s.Url("/cancela")},
                  {"ImprimirNFSe", s.Url("/imprime")}});
    }
};

TEST_F(ProvedorMakerPlanetTest, EmiteCancelaEImprimeNaLinhaDoProvedor)
{
    ServidorNFSe servidor(
        {{"/insere", RotaMakerPlanet("WsinserirnotaReturn", "00077|4512|1")},
         {"/cancela", RotaMakerPlanet("WscancelanotaReturn", "Nota cancelada|1")},
         {"/imprime",
          RotaMakerPlanet("WsimpnotaReturn", "Arquivo gerado: https://pdf.exemplo/n/4512.PDF?x=1")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("IPIGUASP"));
    const QString log = Caminho("Log") + QLatin1Char('/');
    c->setDiretorioLog(log);
    TznProxyNFSe proxy(c.get());
    const QString extras = "login=" + kLoginMakerPlanet + ";senha=" + kSenhaMakerPlanet;

    // The TX2's places in the order the layout describes them; accents kept until the send, "&"
    // escaped so the request stays XML.
    const QString linha = proxy.GerarXMLPorTX2(
        Tx2DaTela(QStringLiteral("99.888.777/0001-66"), QStringLiteral("Vacinação & banho")), QString());
    const QString lugares =
        "11222333000181|77|1|2026-12-14 10:20:30|99.888.777/0001-66|Cliente Teste Ltda|"
        "Rua A|10|Centro|4106902|PR|80000000||0502|Vacinação &amp; banho|150,00|0,00|2,00|"
        "3,00|2|4106902";
    EXPECT_EQ(linha, kInicioNomeMp + "||" + lugares + "</Nome>");
    // The screen's TX2 of a sale of two items joins their texts with the TX2's line break: on the
    // provider's line a blank, every place where it belongs.
    EXPECT_TRUE(proxy.GerarXMLPorTX2(Tx2DaTela(), QString()).contains("|0502|Banho Tosa|150,00|"));
    // Nothing is signed.
    EXPECT_EQ(proxy.AssinarXML(linha, QString()), linha);

    const QDate hoje = QDate::currentDate();
    // Table: the operation, the stand-in's path, the golden line it sends, what it answers.
    const std::vector<std::tuple<const char*, std::function<QString()>, QString, QString, QString>> casos{
        {"envio síncrono", [&] { return proxy.EnviarSincrono(linha, extras); }, "/insere",
         "usuario-mp|Se<n>ha&9|11222333000181|77|1|2026-12-14 10:20:30|99.888.777/0001-66|Cliente Teste Ltda|"
         "Rua A|10|Centro|4106902|PR|80000000||0502|Vacinacao & banho|150,00|0,00|2,00|3,00|2|4106902",
         "00077|4512|1</WsinserirnotaReturn>"},
        {"envio síncrono com cabeçalho",
         [&] { return proxy.EnviarSincrono(linha, extras + ";Cabecalho=true"); }, "/insere", QString(),
         "<TipoRetorno>LoteNotas</TipoRetorno>"},
        {"cancelamento pela chave, data de hoje", [&] { return proxy.CancelarNota("4512_A9", extras); },
         "/cancela", "usuario-mp|Se<n>ha&9|11222333000181|A9|4512|" + hoje.toString("dd/MM/yyyy"),
         "Nota cancelada|1"},
        {"cancelamento com a data dada",
         [&] { return proxy.CancelarNota("4512_A9", extras + ";DataCancelamento=01/12/2026"); }, "/cancela",
         "usuario-mp|Se<n>ha&9|11222333000181|A9|4512|01/12/2026", "Nota cancelada|1"},
        {"impressão",
         [&] {
             c->ObterItem("ImprimirNFSe").Parametros().SetParamValue("ChaveNota", "4512_A9");
             return c->ExecutarComando("ImprimirNFSe");
         },
         "/imprime", "11222333000181|A9|4512", "4512.PDF"},
    };
    for (const auto& [nome, operacao, caminho, esperada, resposta] : casos) {
        SCOPED_TRACE(nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = operacao();
        EXPECT_TRUE(r.contains(resposta)) << r.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_EQ(requisicao.count(QStringLiteral("Envelope ")), 1) << requisicao.toStdString();
        EXPECT_FALSE(requisicao.contains("Signature")) << requisicao.toStdString();
        if (!esperada.isEmpty()) {
            EXPECT_EQ(LinhaDaRequisicaoMp(requisicao), esperada) << requisicao.toStdString();
        }
    }

    // The PDF address: from the print server to ".PDF" (upper case only), in the reply's element
    // or in a text that is no XML.
    const std::vector<std::tuple<const char*, QString, QString>> links{
        {"resposta do provedor",
         servidor.Requisicoes().isEmpty() ? QString() : c->ObterItem("ImprimirNFSe").Response(),
         "https://pdf.exemplo/n/4512.PDF"},
        {"texto solto", "ver em https://pdf.exemplo/a.PDF e https://pdf.exemplo/b.PDF",
         "https://pdf.exemplo/a.PDF"},
        {"pdf minúsculo", "<WsimpnotaReturn>https://pdf.exemplo/a.pdf</WsimpnotaReturn>", QString()},
        {"sem o elemento", "<Outro>https://pdf.exemplo/a.PDF</Outro>", QString()},
    };
    for (const auto& [nome, xml, esperado] : links) {
        SCOPED_TRACE(nome);
        c->ObterItem("ObterLinkImpressaoNfse").Parametros().SetParamValue("XML", xml);
        if (esperado.isEmpty()) {
            EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("ObterLinkImpressaoNfse"); }),
                      "Erro ao obter o link da nfse. Verifique o parâmetro Xml.");
        } else {
            EXPECT_EQ(c->ExecutarComando("ObterLinkImpressaoNfse"), esperado);
        }
    }

    const QString logs = LogsDoComponente(log);
    ASSERT_TRUE(logs.contains("********|********|11222333000181")) << logs.toStdString();
    for (const QString& segredo :
         {kSenhaMakerPlanet, QStringLiteral("Se&lt;n&gt;ha&amp;9"), kLoginMakerPlanet})
        EXPECT_FALSE(logs.contains(segredo)) << segredo.toStdString() << "\n" << logs.toStdString();
}

// A reply without "|1" is a refusal: "-1;" and the reply's log; what the provider does not offer,
// a value that would shift the line's places and a missing login are refused before anything leaves.
TEST_F(ProvedorMakerPlanetTest, RecusasEFalhas)
{
    ServidorNFSe servidor({{"/insere", RotaMakerPlanet("WsinserirnotaReturn", "CNPJ invalido|0")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("IPIGUASP"));
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznProxyNFSe proxy(c.get());
    const QString linha = kInicioNomeMp + "||11222333000181|77</Nome>";
    const QString recusado = proxy.EnviarSincrono(linha, "login=u;senha=s");
    ASSERT_TRUE(recusado.startsWith("-1;")) << recusado.toStdString();
    EXPECT_TRUE(QFile::exists(recusado.mid(3))) << recusado.toStdString();
    ASSERT_EQ(servidor.Requisicoes().size(), 1);

    const std::vector<Recusa> recusas{
        {"envio assíncrono", [&] { proxy.Enviar(linha, "login=u;senha=s"); },
         "Envio Assíncrono não disponível.\rUse o serviço de Envio Síncrono."},
        {"registro de impressão", [&] { c->ExecutarComando("GerarRegisterXml"); },
         "Essa operação não é suportada para esta cidade. Para impressão, utilize o comando auxiliar "
         "ImprimirNFSe, após utilize o ObterLinkImpressaoNfse para extrair o link PDF do XML. Veja o exemplo "
         "na documentação."},
        {"síncrono sem senha", [&] { proxy.EnviarSincrono(linha, "login=u"); },
         "Parâmetro Extra \"senha\" não possui valor"},
        {"cancelamento sem login", [&] { proxy.CancelarNota("4512_A9", "senha=s"); },
         "Parâmetro Extra \"login\" não possui valor"},
        {"cancelamento sem os Extras", [&] { proxy.CancelarNota("4512_A9", QString()); },
         "Parâmetro Extra \"login\" não possui valor"},
        {"senha com o separador", [&] { proxy.EnviarSincrono(linha, "login=u;senha=a|b"); },
         "O valor de \"senha\" contém o caractere \"|\", que o provedor usa como separador."},
        {"TX2 de dois RPS", [&] { proxy.GerarXMLPorTX2(Tx2DeDoisRps(), QString()); },
         "O padrão MakerPlanet aceita um só RPS por envio."},
        {"impressão sem controle",
         [&] {
             c->ObterItem("ImprimirNFSe").Parametros().SetParamValue("ChaveNota", "4512");
             c->ExecutarComando("ImprimirNFSe");
         },
         "Erro ao obter valor da chave de impressão de NFSe"},
        // A fault building the print request is told as it is, not as a fault of the key.
        {"impressão com o separador no controle",
         [&] {
             c->ObterItem("ImprimirNFSe").Parametros().SetParamValue("ChaveNota", "4512_A|9");
             c->ExecutarComando("ImprimirNFSe");
         },
         "O valor de \"NumeroControle\" contém o caractere \"|\", que o provedor usa como separador."},
    };
    VerificarRecusas(recusas);
    EXPECT_EQ(servidor.Requisicoes().size(), 1);
}

// The provider's service answers as a web service does, its envelope after an XML declaration:
// the header's answer holds the reply without it and stays one XML document; without the header
// the reply comes as it was.
TEST_F(ProvedorMakerPlanetTest, CabecalhoDoEnvioSincronoSemADeclaracaoDaResposta)
{
    const QString resposta = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
        "<ns1:WsinserirnotaResponse xmlns:ns1=\"urn:wsnfse\"><WsinserirnotaReturn>00077|4512|1"
        "</WsinserirnotaReturn></ns1:WsinserirnotaResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>");
    ServidorNFSe servidor({{"/insere", RotaProvedor(resposta, QStringLiteral("bruto"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("IPIGUASP"));
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznProxyNFSe proxy(c.get());
    const QString linha = kInicioNomeMp + "||11222333000181|77</Nome>";

    const QString comCabecalho = proxy.EnviarSincrono(linha, "login=u;senha=s;Cabecalho=true");
    EXPECT_TRUE(XmlBemFormado(comCabecalho)) << comCabecalho.toStdString();
    EXPECT_FALSE(comCabecalho.contains("<?xml")) << comCabecalho.toStdString();
    EXPECT_TRUE(comCabecalho.startsWith("<EnviarLoteSincrono><Header><TipoRetorno>LoteNotas</TipoRetorno>"
                                        "</Header><EnvioLoteSincrono><SOAP-ENV:Envelope"))
        << comCabecalho.toStdString();
    EXPECT_TRUE(comCabecalho.contains("00077|4512|1</WsinserirnotaReturn>")) << comCabecalho.toStdString();

    EXPECT_EQ(proxy.EnviarSincrono(linha, "login=u;senha=s"), resposta);
    EXPECT_EQ(servidor.Requisicoes().size(), 2);
}
