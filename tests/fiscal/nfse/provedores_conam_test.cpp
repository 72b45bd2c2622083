#include "fiscal/nfse/engine/proxy_nfse.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDir>
#include <functional>
#include <tuple>

// CONAM driven through the proxy road against the provider stand-in: the TX2 of one RPS as the
// provider's "SDTRPS" (a golden text: the provider ships no schema), sent without accents in its
// operation with the login block before it, the print pointer file of the RPS; the lote query's
// state from the notes or the provider's description; the cancellation by its five-part key; the
// login codes in no log; what the provider does not offer refused before anything leaves.

namespace {

const QString kLoginConam =
    QStringLiteral("CodigoUsuario=usuario-conam-1;CodigoContribuinte=contribuinte-77");

QString RespostaLoteConam(const QString& interno)
{
    return QStringLiteral("<Sdt_consultaprotocoloout>%1</Sdt_consultaprotocoloout>").arg(interno);
}

} // namespace

class ProvedorConamTest : public ProvedorTeste
{
protected:
    ProvedorConamTest() : ProvedorTeste({{"JAUSP", "CONAM", "Id"}}) {}
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                  {"NFSeConsultarLoteRps", s.Url("/lote-consulta")},
                  {"NFSeCancelarNfse", s.Url("/cancela")}});
    }
};

TEST_F(ProvedorConamTest, EnviaConsultaECancelaComOBlocoDeLogin)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(QStringLiteral(
                       "<Sdt_processarpsout><Protocolo>CN-8</Protocolo></Sdt_processarpsout>"))},
         {"/lote-consulta",
          RotaProvedor(RespostaLoteConam("<XML_Notas><Reg20Item><NumNf>15</NumNf></Reg20Item>"
                                         "</XML_Notas>"),
                       "xml")},
         {"/cancela", RotaProvedor(QStringLiteral("<Sdt_retornocancelanfe><Retorno>True</Retorno>"
                                                  "</Sdt_retornocancelanfe>"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("JAUSP"));
    const QString log = Caminho("Log") + QLatin1Char('/');
    c->setDiretorioLog(log);
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());
    const QString lote = proxy.GerarXMLPorTX2(
        Tx2DaTela(QStringLiteral("99.888.777/0001-66"), QStringLiteral("Vacinação")), QString());
    EXPECT_EQ(lote,
              "<PROCESSARPS><SDTRPS><CPFCNPJ>11222333000181</CPFCNPJ><Reg20><Reg20Item><NumRps>77</NumRps>"
              "<SerRps>1</SerRps><DtEmi>2026-12-14 10:20:30</DtEmi><CodSrv>0502</CodSrv><DiscrSrv>Vacinação"
              "</DiscrSrv><VlNFS>150,00</VlNFS><VlDed>0,00</VlDed><AlqIss>2,00</AlqIss><CPFCNPJTom>"
              "99.888.777/0001-66</CPFCNPJTom><RazSocTom>Cliente Teste Ltda</RazSocTom></Reg20Item></Reg20>"
              "</SDTRPS></PROCESSARPS>");
    // Nothing is signed.
    EXPECT_EQ(proxy.AssinarXML(lote, QString()), lote);

    const QString login =
        "<Login><CodigoUsuario>usuario-conam-1</CodigoUsuario><CodigoContribuinte>contribuinte-77"
        "</CodigoContribuinte></Login>";
    const QString loginNfe =
        "<nfe:Login><nfe:CodigoUsuario>usuario-conam-1</nfe:CodigoUsuario><nfe:CodigoContribuinte>"
        "contribuinte-77</nfe:CodigoContribuinte></nfe:Login>";
    // Table: the operation, the stand-in's path, what the request holds (golden parts), what the
    // operation answers.
    const std::vector<std::tuple<const char*, std::function<QString()>, QString, QStringList, QString>> casos{
        {"lote sem acentos, o login antes do SDTRPS",
         [&] { return proxy.Enviar(lote, kLoginConam); },
         "/lote",
         {"<ws_nfe.PROCESSARPS>" + login + "<SDTRPS><CPFCNPJ>11222333000181</CPFCNPJ>",
          "<DiscrSrv>Vacinacao</DiscrSrv>", "</SDTRPS></ws_nfe.PROCESSARPS>"},
         "CN-8"},
        {"operação já nomeada não é nomeada de novo",
         [&] {
             return proxy.Enviar(QString(lote).replace("PROCESSARPS", "ws_nfe.PROCESSARPS"), kLoginConam);
         },
         "/lote",
         {"<ws_nfe.PROCESSARPS><Login>"},
         "CN-8"},
        {"consulta do lote com notas",
         [&] { return proxy.ConsultarLote("CN-8", kLoginConam + ";Cabecalho=true"); },
         "/lote-consulta",
         {"<nfe:Protocolo>CN-8</nfe:Protocolo>" + loginNfe},
         "<TipoRetorno>LoteNotas</TipoRetorno><SituacaoLote>4</SituacaoLote>"},
        {"cancelamento pela chave de cinco partes",
         [&] { return proxy.CancelarNota("15_A_1_77_150.00", kLoginConam + ";Cabecalho=true"); },
         "/cancela",
         {"<nfe:Sdt_cancelanfe>" + loginNfe +
          "<nfe:Nota><nfe:SerieNota>A</nfe:SerieNota><nfe:NumeroNota>15</nfe:NumeroNota><nfe:SerieRPS>1"
          "</nfe:SerieRPS><nfe:NumeroRps>77</nfe:NumeroRps><nfe:ValorNota>150.00</nfe:ValorNota>"
          "<nfe:MotivoCancelamento>NFSe cancelada a pedido do prestador.</nfe:MotivoCancelamento>"
          "<nfe:PodeCancelarGuia>N</nfe:PodeCancelarGuia></nfe:Nota>"},
         "<Cancelada>true</Cancelada>"},
        {"cancelamento com motivo e guia",
         [&] {
             return proxy.CancelarNota("15_A_1_77_150.00",
                                       kLoginConam + ";MotivoCancelamento=Erro & <dup>;PodeCancelarGuia=S");
         },
         "/cancela",
         {"<nfe:MotivoCancelamento>Erro &amp; &lt;dup&gt;</nfe:MotivoCancelamento><nfe:PodeCancelarGuia>S"},
         "Sdt_retornocancelanfe"},
    };
    for (const auto& [nome, operacao, caminho, contem, resposta] : casos) {
        SCOPED_TRACE(nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = operacao();
        EXPECT_TRUE(r.contains(resposta)) << r.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_FALSE(requisicao.contains("Signature")) << requisicao.toStdString();
        EXPECT_FALSE(requisicao.contains("ws_nfe.ws_nfe")) << requisicao.toStdString();
        for (const QString& trecho : contem)
            EXPECT_TRUE(requisicao.contains(trecho)) << trecho.toStdString() << "\n"
                                                     << requisicao.toStdString();
    }
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files),
              QStringList{"11222333000181_77_1.txt"});
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\\\\");

    // The print register: the lote's RPS; each note of "XML_Notas" with the RPS its pointer file
    // leads to.
    TznCollectionItem& registro = c->ObterItem("GerarRegisterXml");
    c->ConfiguracoesImpressao.ModoImpressao = 2;
    registro.Parametros().SetParamValue("XML", lote);
    EXPECT_EQ(c->ExecutarComando("GerarRegisterXml").count("<Registro><SDTRPS>"), 1);
    c->ConfiguracoesImpressao.ModoImpressao = 3;
    registro.Parametros().SetParamValue("XML",
                                        "<Sdt_consultaprotocoloout><XML_Notas><Nota><Reg20Item><NumRps>77"
                                        "</NumRps><SerRps>1</SerRps><NumNf>15</NumNf></Reg20Item></Nota>"
                                        "</XML_Notas></Sdt_consultaprotocoloout>");
    const QString impressao = c->ExecutarComando("GerarRegisterXml");
    // The RPS goes into the record as the provider wrote it, with no "Rps" around it.
    EXPECT_TRUE(impressao.contains("<Registro><SDTRPS><CPFCNPJ>11222333000181</CPFCNPJ>"))
        << impressao.toStdString();
    EXPECT_FALSE(impressao.contains("<Rps>")) << impressao.toStdString();
    EXPECT_TRUE(impressao.contains("<Nfse><Nota><Reg20Item><NumRps>77</NumRps>")) << impressao.toStdString();
    const QString logs = LogsDoComponente(log);
    ASSERT_TRUE(logs.contains("<CodigoUsuario>********</CodigoUsuario><CodigoContribuinte>********"))
        << logs.toStdString();
    for (const QString& segredo : {QStringLiteral("usuario-conam-1"), QStringLiteral("contribuinte-77")})
        EXPECT_FALSE(logs.contains(segredo)) << segredo.toStdString() << "\n" << logs.toStdString();
}

// The lote query's state by the provider's description: "processamento" in any letter case is a
// lote still in process, anything else an error.
TEST_F(ProvedorConamTest, SituacaoDoLotePelaDescricao)
{
    const std::vector<std::tuple<const char*, QString, QString>> casos{
        {"em processamento", "Lote em PROCESSAMENTO", "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2"},
        {"erro", "Protocolo inexistente", "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3"},
    };
    for (const auto& [nome, descricao, esperado] : casos) {
        SCOPED_TRACE(nome);
        ServidorNFSe servidor(
            {{"/lote-consulta",
              RotaProvedor(RespostaLoteConam("<Messages><Message><Description>" + descricao +
                                             "</Description></Message></Messages>"),
                           "xml")}});
        Rotas(servidor);
        auto c = Componente(QStringLiteral("JAUSP"));
        TznProxyNFSe proxy(c.get());
        const QString r = proxy.ConsultarLote("CN-8", kLoginConam + ";Cabecalho=true");
        EXPECT_TRUE(r.contains(esperado)) << r.toStdString();
        EXPECT_EQ(servidor.Requisicoes().size(), 1);
    }
}

// The header's body as the ABRASF one: the layout's two backslashes become the print settings'
// delimiter there, and only there (without the header the reply keeps them).
TEST_F(ProvedorConamTest, CabecalhoTrocaAQuebraDeLinhaPeloDelimitador)
{
    ServidorNFSe servidor(
        {{"/lote-consulta",
          RotaProvedor(RespostaLoteConam("<XML_Notas><Reg20Item><NumNf>15</NumNf><DiscrSrv>linha 1\\\\linha 2"
                                         "</DiscrSrv></Reg20Item></XML_Notas>"),
                       "xml")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("JAUSP"));
    c->ConfiguracoesImpressao.LineDelimiter = QStringLiteral("#");
    TznProxyNFSe proxy(c.get());
    const QString comCabecalho = proxy.ConsultarLote("CN-8", kLoginConam + ";Cabecalho=true");
    EXPECT_TRUE(comCabecalho.contains("<DiscrSrv>linha 1#linha 2</DiscrSrv>")) << comCabecalho.toStdString();
    EXPECT_TRUE(comCabecalho.contains("<SituacaoLote>4</SituacaoLote></Header>"))
        << comCabecalho.toStdString();
    const QString semCabecalho = proxy.ConsultarLote("CN-8", kLoginConam);
    EXPECT_TRUE(semCabecalho.contains("linha 1\\\\linha 2")) << semCabecalho.toStdString();
}

// Refused before anything leaves: the login codes, a TX2 of two RPS or for a synchronous send,
// a short cancellation key, what the provider does not offer.
TEST_F(ProvedorConamTest, RecusasAntesDeEnviar)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("JAUSP"));
    TznProxyNFSe proxy(c.get());
    const QString indisponivel = "Essa operação não é suportada para esta cidade.";
    const std::vector<Recusa> recusas{
        {"sem o contribuinte",
         [&] { proxy.Enviar("<PROCESSARPS><SDTRPS/></PROCESSARPS>", "CodigoUsuario=1"); },
         "Parâmetros CodigoUsuario e CodigoContribuinte são obrigatórios."},
        {"consulta sem login", [&] { proxy.ConsultarLote("CN-8", QString()); },
         "Parâmetros CodigoUsuario e CodigoContribuinte são obrigatórios."},
        {"dois RPS", [&] { proxy.GerarXMLPorTX2(Tx2DeDoisRps(), QString()); },
         "Padrão Conam não aceita inclusão em lote."},
        {"conversão síncrona", [&] { proxy.GerarXMLPorTX2(Tx2DaTela(), "EnvioSincrono= TRUE "); },
         "Geração de XML síncrono não disponível para o padrão CONAM."},
        {"chave curta", [&] { proxy.CancelarNota("15_A_1", kLoginConam); },
         "Erro ao obter valor da chave do Cancelamento de NFSe"},
        {"envio síncrono", [&] { proxy.EnviarSincrono("<PROCESSARPS/>", kLoginConam); },
         "Envio Síncrono não disponível.\rUse o serviço de Envio Assíncrono."},
        {"consulta de NFS-e", [&] { proxy.ConsultarNota("15", kLoginConam); }, indisponivel},
        {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("77", "1", "1", kLoginConam); }, indisponivel},
    };
    VerificarRecusas(recusas);
    // No schema ships for the provider's lote: the check before sending is refused, nothing sent.
    c->ValidarEsquemaAntesEnvio = true;
    EXPECT_EQ(
        MensagemDaFalha([&] { proxy.Enviar(proxy.GerarXMLPorTX2(Tx2DaTela(), QString()), kLoginConam); }),
        "Operação não suportada para o padrão atual");
    c->ValidarEsquemaAntesEnvio = false;
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

// A provider of a CPF: its lote may carry the document as the provider's field holds it (14
// digits, three zeros before the CPF) while the component knows the CPF alone. Table: the document
// of the lote, which names the pointer file the send leaves; the print register finds that file
// and pairs the note with its RPS.
TEST_F(ProvedorConamTest, PrestadorDeCpfNoRegistroDeImpressao)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(QStringLiteral(
                       "<Sdt_processarpsout><Protocolo>CN-9</Protocolo></Sdt_processarpsout>"))}});
    Rotas(servidor);
    const QString nota =
        "<Sdt_consultaprotocoloout><XML_Notas><Nota><Reg20Item><NumRps>77</NumRps><SerRps>1"
        "</SerRps><NumNf>15</NumNf></Reg20Item></Nota></XML_Notas></Sdt_consultaprotocoloout>";
    const std::vector<std::pair<const char*, QString>> casos{
        {"CPF com os zeros do campo", "00052998224725"},
        {"CPF como o componente", "52998224725"},
    };
    for (const auto& [nome, documento] : casos) {
        SCOPED_TRACE(nome);
        const QString impressao = Caminho(QStringLiteral("Impressao-%1").arg(documento));
        TznCustomNFSe::setDiretorioXmlImpressao(impressao);
        auto c = Componente(QStringLiteral("JAUSP"));
        c->CNPJ = QStringLiteral("52998224725");
        c->setDiretorioLog(Caminho(QStringLiteral("Log-%1").arg(documento)) + QLatin1Char('/'));
        TznProxyNFSe proxy(c.get());
        const QString lote = "<PROCESSARPS><SDTRPS><CPFCNPJ>" + documento +
                             "</CPFCNPJ><Reg20><Reg20Item><NumRps>77</NumRps><SerRps>1</SerRps><VlNFS>150,00"
                             "</VlNFS></Reg20Item></Reg20></SDTRPS></PROCESSARPS>";
        EXPECT_EQ(proxy.Enviar(lote, kLoginConam), "CN-9");
        EXPECT_EQ(QDir(impressao).entryList({"*.txt"}, QDir::Files), QStringList{documento + "_77_1.txt"});
        TznCollectionItem& registro = c->ObterItem("GerarRegisterXml");
        c->ConfiguracoesImpressao.ModoImpressao = 3;
        registro.Parametros().SetParamValue("XML", nota);
        const QString r = c->ExecutarComando("GerarRegisterXml");
        EXPECT_TRUE(r.contains("<Registro><SDTRPS><CPFCNPJ>" + documento + "</CPFCNPJ>")) << r.toStdString();
    }
}
