#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QJsonObject>

// Osasco against the provider stand-in (golden texts: the provider ships no schema): the note
// from the screen's TX2 completed with the environment flag and the authentication key (masked in
// every log) and issued synchronously; the provider's error a failed send; the cancellation's
// verdict by "Erro"; the print link and the print register; what the city does not offer refused.

namespace {

const QString kNsOsasco = QStringLiteral("urn:prestador-osasco");

// A reply of the provider's: its SOAP envelope as it writes it.
QJsonObject RespostaOsasco(const QString& operacao, const QString& corpo)
{
    return QJsonObject{
        {"modo", "bruto"},
        {"corpo",
         QStringLiteral("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                        "<%1Response xmlns=\"http://tempuri.org/\"><%1Result xmlns:b=\"%2\">%3</%1Result>"
                        "</%1Response></soap:Body></soap:Envelope>")
             .arg(operacao, kNsOsasco, corpo)}};
}

const QString kNotaOsasco =
    QStringLiteral("<NotaFiscal><Aliquota>2.00</Aliquota><Atividade>0502</Atividade>"
                   "<InformacoesAdicionais>Banho</InformacoesAdicionais><Valor>150.00</Valor>"
                   "</NotaFiscal>");

} // namespace

class ProvedorOsascoTest : public ProvedorTeste
{
protected:
    ProvedorOsascoTest() : ProvedorTeste({{"OSASCO", "Osasco", "Id"}}) {}
    void SetUp() override
    {
        ProvedorTeste::SetUp();
        Escrever(QStringLiteral("nfseLocais.ini"),
                 LocaisDasCidades(cidades_) + QStringLiteral("NameSpaceCidade=%1\n").arg(kNsOsasco));
    }
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"NFSeRecepcionarLoteRps", s.Url("/emitir")}, {"NFSeCancelarNfse", s.Url("/cancela")}});
    }
};

TEST_F(ProvedorOsascoTest, EmiteComAChaveEOAmbiente)
{
    ServidorNFSe servidor(
        {{"/emitir", RespostaOsasco("Emitir", "<b:MensagemErro/><b:NotaFiscalGerada>"
                                              "<b:Numero>321</b:Numero></b:NotaFiscalGerada>")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("OSASCO"));
    const QString log = Caminho("Log") + QLatin1Char('/');
    c->setDiretorioLog(log);
    TznProxyNFSe proxy(c.get());

    const QString convertido = proxy.GerarXMLPorTX2(Tx2DaTela(), "Delimitador=@@");
    EXPECT_TRUE(convertido.contains("@@<NotaFiscal><Aliquota>2.00</Aliquota><Atividade>0502</Atividade>"
                                    "<DocumentoTomador>99888777000166</DocumentoTomador>"))
        << convertido.toStdString();
    const QString nota = convertido.section("@@", 1, 1);

    for (const auto& [ambiente, flag] : {std::pair{akHomologacao, "true"}, std::pair{akProducao, "false"}}) {
        SCOPED_TRACE(flag);
        c->Ambiente = ambiente;
        const QString r = proxy.EnviarSincrono(nota, "ChaveAutenticacao=chave-osasco-1;Cabecalho=true");
        EXPECT_TRUE(r.startsWith("<EnviarLoteSincrono><Header><TipoRetorno>LoteNotas</TipoRetorno>"))
            << r.toStdString();
        const QString pedido = ElementoDaRequisicao(servidor.Requisicoes().last(), "Emitir");
        EXPECT_TRUE(pedido.contains(
            QStringLiteral("<Atividade>0502</Atividade><CEPPrestacaoServico/><ChaveAutenticacao "
                           "xmlns=\"%1\">chave-osasco-1</ChaveAutenticacao>"
                           "<CidadePrestacaoServico/><EnderecoPrestacaoServico/>"
                           "<EstadoPrestacaoServico/><DocumentoTomador>")
                .arg(kNsOsasco)))
            << pedido.toStdString();
        EXPECT_TRUE(pedido.contains(
            QStringLiteral("<Homologacao xmlns=\"%1\">%2</Homologacao><InformacoesAdicionais>")
                .arg(kNsOsasco, QLatin1String(flag))))
            << pedido.toStdString();
    }
    const QString logs = LogsDoComponente(log);
    EXPECT_FALSE(logs.isEmpty());
    EXPECT_FALSE(logs.contains("chave-osasco-1")) << logs.toStdString();

    // The print register: the note of the reply with the note of the send log given.
    c->ConfiguracoesImpressao.ModoImpressao = 3;
    TznCollectionItem& registro = c->ObterItem("GerarRegisterXml");
    registro.Parametros().SetParamValue("XML", "<EmitirResult><NotaFiscalGerada><Numero>321</Numero>"
                                               "</NotaFiscalGerada></EmitirResult>");
    registro.Parametros().SetParamValue("RpsLogEnvio", "<Emitir>" + kNotaOsasco + "</Emitir>");
    const QString impressao = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(impressao.contains("<Rps><NotaFiscal><Aliquota>2.00</Aliquota>")) << impressao.toStdString();
    EXPECT_TRUE(impressao.contains("<Nfse><NotaFiscalGerada><Numero>321</Numero>"))
        << impressao.toStdString();
}

// A provider's error message is a failed send: "-1;" and the reply log.
TEST_F(ProvedorOsascoTest, MensagemDeErroEhFalha)
{
    ServidorNFSe servidor(
        {{"/emitir", RespostaOsasco("Emitir", "<b:MensagemErro>Atividade inválida</b:MensagemErro>")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("OSASCO"));
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznProxyNFSe proxy(c.get());
    const QString r = proxy.EnviarSincrono(kNotaOsasco, "ChaveAutenticacao=k");
    EXPECT_TRUE(r.startsWith("-1;")) << r.toStdString();
    EXPECT_TRUE(Ler(r.mid(3)).contains("Atividade inválida"));
}

TEST_F(ProvedorOsascoTest, VereditoDoCancelamento)
{
    const std::vector<std::tuple<const char*, QString, QString>> casos{
        {"cancelada", "<b:Erro>false</b:Erro><b:MensagemErro/>", "<Cancelada>true</Cancelada><Obs></Obs>"},
        {"recusada", "<b:Erro>true</b:Erro><b:MensagemErro>Nota já cancelada</b:MensagemErro>",
         "<Cancelada>false</Cancelada><Obs>Nota já cancelada</Obs>"},
        {"sem Erro", "<b:MensagemErro/>", "<Cancelada></Cancelada>"},
    };
    for (const auto& [nome, corpo, esperado] : casos) {
        SCOPED_TRACE(nome);
        ServidorNFSe servidor({{"/cancela", RespostaOsasco("CancelarNFSe", corpo)}});
        Rotas(servidor);
        auto c = Componente(QStringLiteral("OSASCO"));
        TznProxyNFSe proxy(c.get());
        const QString r = proxy.CancelarNota("321_x", "ChaveAutenticacao=chave-2;Cabecalho=true");
        EXPECT_TRUE(r.contains(esperado)) << r.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), 1);
        EXPECT_TRUE(
            ElementoDaRequisicao(servidor.Requisicoes().at(0), "CancelarNFSe")
                .contains("<ChaveAutenticacao>chave-2</ChaveAutenticacao><Homologacao>true</Homologacao>"
                          "<Numero>321</Numero>"))
            << servidor.Requisicoes().at(0).toStdString();
    }
}

TEST_F(ProvedorOsascoTest, RecusasELinkDeImpressao)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("OSASCO"));
    TznProxyNFSe proxy(c.get());
    auto link = [&](const QString& xml) {
        c->ObterItem("ObterLinkImpressaoNfse").Parametros().SetParamValue("XML", xml);
        return c->ExecutarComando("ObterLinkImpressaoNfse");
    };
    const QString indisponivel = "Essa operação não é suportada para esta cidade.";
    const std::vector<Recusa> recusas{
        {"envio assíncrono", [&] { proxy.Enviar(kNotaOsasco, QString()); }, indisponivel},
        {"consulta de lote", [&] { proxy.ConsultarLote("1", QString()); }, indisponivel},
        {"consulta de nota", [&] { proxy.ConsultarNota("321", QString()); }, indisponivel},
        {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("77", "1", "1", QString()); }, indisponivel},
        // The NFS-e query takes the ABRASF query's parameters, so a caller giving the taker hears
        // the refusal, not of an unknown parameter.
        {"consulta de NFS-e pelo tomador",
         [&] {
             c->ObterItem("ConsultarNFSe").Parametros().SetParamValue("TomadorCPFCNPJ", "99888777000166");
             c->ExecutarComando("ConsultarNFSe");
         },
         indisponivel},
        {"sem a chave", [&] { proxy.EnviarSincrono(kNotaOsasco, QString()); },
         "Chave de Autenticação vazia."},
        {"cancelamento sem a chave", [&] { proxy.CancelarNota("321", QString()); },
         "Chave de Autenticação vazia."},
        {"sem atividade",
         [&] { proxy.EnviarSincrono("<NotaFiscal><Valor>1</Valor></NotaFiscal>", "ChaveAutenticacao=k"); },
         "O campo atividade deve ser informado"},
        {"cancelamento sem o número", [&] { proxy.CancelarNota("", "ChaveAutenticacao=k"); },
         "Informar Número da NFSe."},
        {"link ausente", [&] { link("<Nota><Numero>1</Numero></Nota>"); },
         "Erro ao obter o link da nfse. Verifique o parâmetro Xml."},
    };
    VerificarRecusas(recusas);
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
    EXPECT_EQ(link("<a:Resultado xmlns:a=\"x\" "
                   "xmlns:b=\"y\"><b:Link>https://nfse.example/321</b:Link></a:Resultado>"),
              "https://nfse.example/321");
    EXPECT_EQ(link("lixo <b:Link>https://nfse.example/322</b:Link> <nao fechado"),
              "https://nfse.example/322");
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");
}
