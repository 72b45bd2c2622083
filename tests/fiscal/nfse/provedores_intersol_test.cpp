#include "fiscal/nfse/engine/proxy_nfse.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QDir>
#include <QDirIterator>
#include <algorithm>
#include <functional>

// INTERSOL driven through the proxy road and its own items against the provider stand-in: every
// request proper valid against the schema the provider ships (each message in its own namespace),
// nothing signed, the lote without accents, the cancellation with the city's municipality, "E221"
// a lote still being processed and the synchronous send refused before anything leaves.

namespace {

// Each case adds its own schema file name to this folder, so the trailing slash is needed.
const QString kPastaIntersol = QStringLiteral("nfse-municipal/INTERSOL/");
const QString kNsTiposIntersol = QStringLiteral("http://ws.speedgov.com.br/tipos_v1.xsd");

// Builds a lote reply holding one error message. The text is inserted as given, without escaping,
// so "Pet & Cia" leaves a bare "&" in the document, which the second test relies on. The three
// values are filled in by a single arg call, so a percent sign inside the message is not taken for
// a placeholder.
QString respostaErroIntersol(const QString& codigo, const QString& mensagem = QStringLiteral("Aguarde"))
{
    return QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"http://ws.speedgov.com.br/"
                          "consultar_lote_rps_resposta_v1.xsd\" xmlns:tipos=\"%1\"><ListaMensagemRetorno>"
                          "<tipos:MensagemRetorno><tipos:Codigo>%2</tipos:Codigo><tipos:Mensagem>%3"
                          "</tipos:Mensagem></tipos:MensagemRetorno></ListaMensagemRetorno>"
                          "</ConsultarLoteRpsResposta>")
        .arg(kNsTiposIntersol, codigo, mensagem);
}

} // namespace

// Supplies the city's settings and the server's addresses; the tests themselves create the
// component, with the same city name as in kCidades.
class ProvedorIntersolTest : public NFSeTeste
{
protected:
    inline static const std::vector<CidadeProvedor> kCidades{{"MARACANAUCE", "INTERSOL", "Id"}};

    void SetUp() override
    {
        NFSeTeste::SetUp();
        Escrever("nfseLocais.ini", LocaisDasCidades(kCidades));
    }
    void Rotas(const ServidorNFSe& s)
    {
        const QString t =
            ServidoresDasCidades(kCidades, {{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                                            {"NFSeConsultarLoteRps", s.Url("/lote-consulta")},
                                            {"NFSeConsultarNfsePorRps", s.Url("/por-rps")},
                                            {"NFSeConsultarNfse", s.Url("/notas")},
                                            {"NFSeCancelarNfse", s.Url("/cancela")},
                                            {"NFSeConsultarSituacaoLoteRps", s.Url("/situacao")}});
        Escrever("nfseServidoresHom.ini", t);
        Escrever("nfseServidoresProd.ini", t);
    }
};

// The cases share the server, the component and the log directory, so the checks after the loop
// see the files of the whole run.
TEST_F(ProvedorIntersolTest, EnviaConsultaECancelaNoEsquemaDoProvedor)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(QStringLiteral("<EnviarLoteRpsResposta xmlns:tipos=\"%1\"><tipos:NumeroLote>1"
                                               "</tipos:NumeroLote><tipos:Protocolo>IN-9</tipos:Protocolo>"
                                               "</EnviarLoteRpsResposta>")
                                    .arg(kNsTiposIntersol))},
         {"/lote-consulta", RotaProvedor(respostaErroIntersol("E221"))},
         {"/por-rps", RotaProvedor(QStringLiteral("<ConsultarNfseRpsResposta/>"))},
         {"/notas", RotaProvedor(QStringLiteral("<ConsultarNfseResposta/>"))},
         {"/cancela",
          RotaProvedor(QStringLiteral("<CancelarNfseResposta><Cancelamento><Confirmacao><Pedido>"
                                      "<InfPedidoCancelamento/></Pedido></Confirmacao></Cancelamento>"
                                      "</CancelarNfseResposta>"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("MARACANAUCE"));
    // Must be set before the first operation, because the log names are checked at the end of the
    // test.
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());
    // The 1.0 schema knows natures 1 to 6 only; the description's accents must not reach the provider.
    const QString tx2 = Tx2DaTela(QStringLiteral("99.888.777/0001-66"), QStringLiteral("Vacinação"))
                            .replace("NaturezaTributacao=51", "NaturezaTributacao=1");
    const QString xml = proxy.GerarXMLPorTX2(tx2, QString());
    // Nothing is signed: the document comes back byte for byte.
    const QString lote = proxy.AssinarXML(xml, QString());
    // Stops the test on a difference, since the first case sends this very text.
    ASSERT_EQ(lote, xml);
    // The expected municipality is taken from the component instead of being written out. It must
    // not be empty: the cancellation case would then look for an empty CodigoMunicipio element and
    // could pass on a request that lacks the code.
    const QString ibge = c->CodigoIBGEDaCidade().trimmed();
    ASSERT_FALSE(ibge.isEmpty());

    // Table: the operation, the stand-in's path, the request proper and its schema, what it
    // holds and lacks, what the operation answers.
    struct Caso
    {
        // The cases use designated initialisers, which must follow the order in which these
        // members are declared.
        const char* nome;
        std::function<QString()> operacao;
        QString caminho, elemento, esquema;
        // Defaults let a case leave a list out; an empty list simply checks nothing.
        QStringList contem{}, sem{};
        QString resposta{};
    };
    // The E221 reply still returns as ListaErros but with state 2, where another code gives 3. A
    // lone DataInicial produces no PeriodoEmissao at all, not a half-filled one. The taker's
    // document chooses its element: the 11 digits of 12345678909 go into Cpf, the 14 digits of
    // 99888777000166 into Cnpj.
    const Caso casos[]{
        {.nome = "lote",
         .operacao = [&] { return proxy.Enviar(lote, QString()); },
         .caminho = "/lote",
         .elemento = "EnviarLoteRpsEnvio",
         .esquema = "enviar_lote_rps_envio_v1.xsd",
         .contem = {"Vacinacao"},
         .sem = {"Vacinação", "Signature"},
         .resposta = "IN-9"},
        {.nome = "consulta do lote em processamento",
         .operacao = [&] { return proxy.ConsultarLote("IN-9", "Cabecalho=true"); },
         .caminho = "/lote-consulta",
         .elemento = "ConsultarLoteRpsEnvio",
         .esquema = "consultar_lote_rps_envio_v1.xsd",
         .contem = {"<tipos:Cnpj>11222333000181</tipos:Cnpj>", "<Protocolo>IN-9</Protocolo>"},
         .resposta = "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2</SituacaoLote>"},
        {.nome = "consulta por RPS",
         .operacao = [&] { return proxy.ConsultarNFSePorRPS("77", "A", "1", QString()); },
         .caminho = "/por-rps",
         .elemento = "ConsultarNfseRpsEnvio",
         .esquema = "consultar_nfse_rps_envio_v1.xsd",
         .contem = {"<tipos:Numero>77</tipos:Numero><tipos:Serie>A</tipos:Serie><tipos:Tipo>1</tipos:Tipo>"},
         .resposta = "ConsultarNfseRpsResposta"},
        {.nome = "consulta só pelo número",
         .operacao = [&] { return proxy.ConsultarNota("15", QString()); },
         .caminho = "/notas",
         .elemento = "ConsultarNfseEnvio",
         .esquema = "consultar_nfse_envio_v1.xsd",
         .contem = {"<NumeroNfse>15</NumeroNfse>"},
         .sem = {"PeriodoEmissao", "Tomador", "IntermediarioServico"},
         .resposta = "ConsultarNfseResposta"},
        {.nome = "consulta com uma data só e tomador de CPF",
         .operacao =
             [&] { return proxy.ConsultarNota("16", "DataInicial=2026-01-01;TomadorCPFCNPJ=12345678909"); },
         .caminho = "/notas",
         .elemento = "ConsultarNfseEnvio",
         .esquema = "consultar_nfse_envio_v1.xsd",
         .contem = {"<Tomador><tipos:CpfCnpj><tipos:Cpf>12345678909</tipos:Cpf></tipos:CpfCnpj></Tomador>"},
         .sem = {"PeriodoEmissao", "<tipos:Cnpj>12345678909"},
         .resposta = "ConsultarNfseResposta"},
        {.nome = "consulta por período, tomador e intermediário de CNPJ",
         .operacao =
             [&] {
                 // With both dates present the period is written. The extras are split at
                 // semicolons, so the "&" in the company name is passed raw and must come out as
                 // &amp; in the request.
                 return proxy.ConsultarNota(
                     "17",
                     "DataInicial=2026-01-01;DataFinal=2026-01-31;TomadorCPFCNPJ=99888777000166;"
                     "TomadorIM=55;IntermediarioRazaoSocial=Pet & Cia;IntermediarioCPFCNPJ=44555666000177");
             },
         .caminho = "/notas",
         .elemento = "ConsultarNfseEnvio",
         .esquema = "consultar_nfse_envio_v1.xsd",
         .contem = {"<PeriodoEmissao><DataInicial>2026-01-01</DataInicial><DataFinal>2026-01-31</DataFinal>",
                    "<tipos:Cnpj>99888777000166</tipos:Cnpj></tipos:CpfCnpj><tipos:InscricaoMunicipal>55",
                    "<tipos:RazaoSocial>Pet &amp; Cia</tipos:RazaoSocial><tipos:CpfCnpj><tipos:Cnpj>"
                    "44555666000177"},
         .resposta = "ConsultarNfseResposta"},
        {.nome = "cancelamento sem município: o da cidade",
         .operacao =
             [&] {
                 // Goes to the item directly so that the municipality can be set to an empty
                 // string. The city's own code must then fill the element; a 0 there is ruled out
                 // by the case's "sem" list.
                 TznParams& p = c->ObterItem("CancelarNFSe").Parametros();
                 p.SetParamValue("NumeroNFSe", "15");
                 p.SetParamValue("CodigoMunicipioIBGE", QString());
                 p.SetParamValue("CodigoCancelamento", "1");
                 return c->ExecutarComando("CancelarNFSe");
             },
         .caminho = "/cancela",
         .elemento = "CancelarNfseEnvio",
         .esquema = "cancelar_nfse_envio_v1.xsd",
         .contem = {"<tipos:Numero>15</tipos:Numero>",
                    "<tipos:CodigoMunicipio>" + ibge + "</tipos:CodigoMunicipio>",
                    "<tipos:CodigoCancelamento>1</tipos:CodigoCancelamento>"},
         .sem = {"Signature", "<tipos:CodigoMunicipio>0<"},
         .resposta = "CancelarNfseResposta"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Doubles as the index of the request about to be made, which is how its path is looked up
        // below.
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao();
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caso.caminho);
        const QString requisicao = servidor.Requisicoes().last();
        const QString pedido = ElementoDaRequisicao(requisicao, caso.elemento);
        // Has to stop the case: on an empty text the checks for absent pieces would all pass
        // without having looked at anything.
        ASSERT_FALSE(pedido.isEmpty()) << requisicao.toStdString();
        for (const QString& trecho : caso.contem)
            EXPECT_TRUE(pedido.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        for (const QString& trecho : caso.sem)
            EXPECT_FALSE(pedido.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        // Only the request proper is validated, without the wrapper around it. This catches wrong
        // order or missing elements that the text searches above would let through.
        ValidarContraEsquemaOficial(pedido, kPastaIntersol + caso.esquema);
    }
    // Counted after all the cases: the one lote sent leaves a single file, and the queries and the
    // cancellation add none.
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files).size(), 1);
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");
    // The logs are named by the lote's number, the RPS's number, series and type, the invoice's number.
    QStringList logs;
    // Searches the subdirectories as well, so the check does not depend on how the log folder is
    // divided.
    for (QDirIterator it(Caminho("Log"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        logs << it.next();
    // Only the end of each path is compared. 77-A-1 comes from the arguments of the RPS query and
    // 15 from the cancelled note; note 15 is also queried, so the operation's name in the ending
    // is what tells the two logs apart.
    for (const char* fim : {"_1_enviar_lote_rps_envio.xml", "_77-A-1_consultar_nfse_rps_envio.xml",
                            "_15_cancelar_nfse_envio.xml"}) {
        EXPECT_TRUE(
            std::any_of(logs.cbegin(), logs.cend(), [&](const QString& l) { return l.endsWith(fim); }))
            << fim << "\n"
            << logs.join('\n').toStdString();
    }
}

// The lote query's other codes are errors, read even when the provider's escaped message holds a
// bare "&"; the synchronous send is refused before anything leaves.
TEST_F(ProvedorIntersolTest, OutroCodigoEErroESincronoRecusado)
{
    // E10 takes the place of E221 in the same reply, so the difference in state comes from the
    // code alone.
    ServidorNFSe servidor({{"/lote-consulta", RotaProvedor(respostaErroIntersol("E10", "Pet & Cia"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("MARACANAUCE"));
    TznProxyNFSe proxy(c.get());
    const QString resposta = proxy.ConsultarLote("IN-9", "Cabecalho=true");
    // State 3 here, against 2 for E221: the caller can tell a failed lote from one that should be
    // asked about again.
    EXPECT_TRUE(resposta.contains("<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>"))
        << resposta.toStdString();
    // The bare "&" must neither stop the reading nor be passed on as it came: in the answer it is
    // escaped, so the caller receives well-formed text.
    EXPECT_TRUE(resposta.contains("Pet &amp; Cia")) << resposta.toStdString();
    // Taken after the lote query, which has already been recorded; the refused send must leave the
    // count where it is.
    const qsizetype antes = servidor.Requisicoes().size();
    EXPECT_EQ(MensagemDaFalha([&] { proxy.EnviarSincrono("<EnviarLoteRpsEnvio/>", QString()); }),
              "Envio Síncrono de NFS-e não disponível para este padrão");
    EXPECT_EQ(servidor.Requisicoes().size(), antes);
}
