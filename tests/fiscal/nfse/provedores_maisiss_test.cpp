#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

// MaisISS against the provider stand-in (golden texts: the provider ships no schema): the lote
// with the password and the homologation flag after its first registration, signed whole
// (xmlsec1); every query and the cancellation with the requester block, signed whole; the
// password and the access key in no log; the invoice's repeated XML emptied on the proxy road.

namespace {

// Unsigned and without a password. The registration occurs twice, in the lote's Prestador and in
// the RPS's, so a fill that touched both would show up as two passwords.
const QString kLoteMaisIss = QStringLiteral(
    "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps><NumeroLote>5</NumeroLote>"
    "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>67890</InscricaoMunicipal>"
    "</Prestador><QuantidadeRps>1</QuantidadeRps><ListaRps><Rps><InfDeclaracaoPrestacaoServico>"
    "<Prestador><InscricaoMunicipal>67890</InscricaoMunicipal></Prestador></InfDeclaracaoPrestacaoServico>"
    "</Rps></ListaRps></LoteRps></EnviarLoteRpsEnvio>");

// The password holds <, & and >, so it must appear escaped in the XML. The access key is used by
// the cancellation; the queries need only the password.
const QString kExtrasMaisIss = QStringLiteral("Senha=senha<&>MaisIss;ChaveAcesso=chave-de-acesso-77");

} // namespace

class ProvedorMaisIssTest : public ProvedorTeste
{
protected:
    ProvedorMaisIssTest() : ProvedorTeste({{"MANDAGUARIPR", "MaisIss", "Id"}}) {}
    void SetUp() override
    {
        // The base set-up goes first, so that the file written next is the one the tests find.
        // Without the added key the component refuses to sign, as the last row of the refusals
        // shows.
        ProvedorTeste::SetUp();
        // The provider takes the lote signed whole, never its RPS.
        Escrever(QStringLiteral("nfseLocais.ini"), LocaisDasCidades(cidades_) + "GerarAssinaturaRps=0\n");
    }
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"EnviarLoteRpsEnvio", s.Url("/lote")},
                  {"NFSeConsultarLoteRps", s.Url("/lote-consulta")},
                  {"NFSeConsultarNfsePorRps", s.Url("/rps")},
                  {"NFSeConsultarNfse", s.Url("/nfse")},
                  {"NFSeCancelarNfse", s.Url("/cancela")}});
    }
    // Gives the component the same registration as the sample lote; the requester block expected
    // in the queries and in the cancellation carries this number.
    std::unique_ptr<TznNFSe> ComponenteMaisIss()
    {
        auto c = Componente(QStringLiteral("MANDAGUARIPR"));
        // Not a value holding the test certificate's password, which every log masks.
        c->InscricaoMunicipal = QStringLiteral("67890");
        return c;
    }
};

TEST_F(ProvedorMaisIssTest, SenhaNoLoteENasConsultasAssinadas)
{
    // The Xml element holds an escaped second copy of the invoice. The word "repetida" occurs only
    // inside it, which makes it the marker for a copy that was not emptied.
    const QString nota =
        "<CompNfse><Nfse><InfNfse><Numero>15</Numero></InfNfse></Nfse><Xml>&lt;Nfse&gt;repetida"
        "&lt;/Nfse&gt;</Xml></CompNfse>";
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(QStringLiteral("<EnviarLoteRpsResposta><NumeroLote>5</NumeroLote>"
                                               "<Protocolo>MI-5</Protocolo></EnviarLoteRpsResposta>"))},
         {"/lote-consulta", RotaProvedor(QStringLiteral("<ConsultarLoteRpsResposta><ListaNfse>%1</ListaNfse>"
                                                        "</ConsultarLoteRpsResposta>")
                                             .arg(nota),
                                         "xml")},
         {"/rps", RotaProvedor(nota, "xml")},
         {"/nfse", RotaProvedor(nota, "xml")},
         {"/cancela", RotaProvedor(QStringLiteral("<CancelarNfseResposta><Sucesso>true</Sucesso>"
                                                  "</CancelarNfseResposta>"))}});
    Rotas(servidor);
    auto c = ComponenteMaisIss();
    const QString log = Caminho("Log") + QLatin1Char('/');
    c->setDiretorioLog(log);
    TznProxyNFSe proxy(c.get());

    const QString assinado = proxy.AssinarXML(kLoteMaisIss, kExtrasMaisIss);
    EXPECT_TRUE(
        assinado.contains("<InscricaoMunicipal>67890</InscricaoMunicipal><Senha>senha&lt;&amp;&gt;MaisIss"
                          "</Senha><Homologa>true</Homologa></Prestador>"))
        << assinado.toStdString();
    // One password for two registrations: only the lote's own Prestador was completed.
    EXPECT_EQ(assinado.count("<Senha>"), 1);
    VerificarAssinaturas(assinado, "Id", 1);
    // A lote that already holds a password gets none, but the Extras still need one.
    EXPECT_EQ(proxy.AssinarXML(assinado, kExtrasMaisIss).count("<Senha>"), 1);

    // The last two columns are the element cut out of the request and a fragment of the reply. The
    // row order matters, because requests are read by position after the loop.
    const std::vector<std::tuple<const char*, std::function<QString()>, QString, QString, QString>> casos{
        {"lote", [&] { return proxy.Enviar(assinado, kExtrasMaisIss); }, "/lote", "EnviarLoteRpsEnvio", "5"},
        {"consulta do lote", [&] { return proxy.ConsultarLote("MI-5", kExtrasMaisIss); }, "/lote-consulta",
         "ConsultarLoteRpsEnvio", "<Numero>15</Numero>"},
        {"consulta por RPS", [&] { return proxy.ConsultarNFSePorRPS("77", "1", "1", kExtrasMaisIss); },
         "/rps", "ConsultarNfseRpsEnvio", "<Xml/>"},
        {"consulta da nota", [&] { return proxy.ConsultarNota("15", kExtrasMaisIss); }, "/nfse",
         "ConsultarNfseFaixaEnvio", "<Xml/>"},
        {"cancelamento", [&] { return proxy.CancelarNota("15", kExtrasMaisIss); }, "/cancela",
         "CancelarNfseEnvio", "Sucesso"},
    };
    for (const auto& [nome, operacao, caminho, elemento, resposta] : casos) {
        SCOPED_TRACE(nome);
        // Taken before the call, it is the index of the request the operation will record.
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = operacao();
        EXPECT_TRUE(r.contains(resposta)) << r.toStdString();
        EXPECT_FALSE(r.contains("repetida")) << r.toStdString();
        // Stops the test here, since the reads below need that request to exist.
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        const QString pedido = ElementoDaRequisicao(servidor.Requisicoes().last(), elemento);
        // The lote is left out because its password sits in Prestador, not in a requester block.
        if (elemento != QLatin1String("EnviarLoteRpsEnvio")) {
            EXPECT_TRUE(
                pedido.contains("<IdentificacaoRequerente><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
                                "<InscricaoMunicipal>67890</InscricaoMunicipal><Senha>senha&lt;&amp;&gt;"
                                "MaisIss</Senha><Homologa>true</Homologa></IdentificacaoRequerente>"))
                << pedido.toStdString();
        }
        // Runs for the lote as well: it was signed before Enviar, so a second signature added by
        // the send would break the count of 1.
        VerificarAssinaturas(pedido, "Id", 1);
    }
    // Position 3 is the fourth row of the table and position 4 the fifth. Signing sends nothing,
    // so it does not shift them; a new row placed earlier would.
    const QString faixa = ElementoDaRequisicao(servidor.Requisicoes().at(3), "ConsultarNfseFaixaEnvio");
    // A single note is asked for as a range that starts and ends on it, 15 to 15, on page 1.
    EXPECT_TRUE(
        faixa.contains("<NumeroNfseInicial>15</NumeroNfseInicial><NumeroNfseFinal>15</NumeroNfseFinal>"
                       "</Faixa><Pagina>1</Pagina>"))
        << faixa.toStdString();
    const QString cancelamento = ElementoDaRequisicao(servidor.Requisicoes().at(4), "CancelarNfseEnvio");
    // The extras give no cancellation code, so the 2 here is the default. The access key belongs
    // to the note's identification, right after its number.
    EXPECT_TRUE(cancelamento.contains("<Numero>15</Numero><ChaveAcesso>chave-de-acesso-77</ChaveAcesso>"
                                      "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento>"))
        << cancelamento.toStdString();

    const QString logs = LogsDoComponente(log);
    // Makes sure that something was masked; an empty log would satisfy the searches below.
    ASSERT_TRUE(logs.contains("********")) << logs.toStdString();
    // The third text is the end of the password with its closing tag, which also catches a value
    // written unescaped or masked only in part. "MaisIss" alone would not do, as it is the
    // provider's name too.
    for (const QString& segredo : {QStringLiteral("senha&lt;&amp;&gt;MaisIss"),
                                   QStringLiteral("chave-de-acesso-77"), QStringLiteral("MaisIss</Senha>")})
        EXPECT_FALSE(logs.contains(segredo)) << segredo.toStdString() << "\n" << logs.toStdString();
}

// The proxy send puts no wrapper around the signed lote, but a city that asks for escaped requests
// ("EscapeXml") gets the lote as escaped text all the same; without it the lote goes as XML.
TEST_F(ProvedorMaisIssTest, EnvioEscapadoQuandoACidadePede)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(QStringLiteral("<EnviarLoteRpsResposta><NumeroLote>5</NumeroLote>"
                                               "<Protocolo>MI-5</Protocolo></EnviarLoteRpsResposta>"))}});
    Rotas(servidor);
    for (const bool escapar : {false, true}) {
        SCOPED_TRACE(escapar ? "EscapeXml=1" : "sem EscapeXml");
        // Rewritten on each turn before the component is built, and the component is new each
        // time, so no setting is carried over from the turn before.
        Escrever(QStringLiteral("nfseLocais.ini"),
                 LocaisDasCidades(cidades_) + "GerarAssinaturaRps=0\n" + (escapar ? "EscapeXml=1\n" : ""));
        auto c = ComponenteMaisIss();
        TznProxyNFSe proxy(c.get());
        const QString assinado = proxy.AssinarXML(kLoteMaisIss, kExtrasMaisIss);
        // The whole answer is the lote number, not the protocol "MI-5" that the same reply holds.
        EXPECT_EQ(proxy.Enviar(assinado, kExtrasMaisIss), "5");
        const QString corpo = ExtrairCorpoSoap(servidor.Requisicoes().last());
        // The two checks are opposites: with the setting on, the escaped opening tag must be there
        // and the plain one must not, and the reverse with it off. A lote sent in both forms would
        // fail.
        EXPECT_EQ(corpo.contains("&lt;EnviarLoteRpsEnvio"), escapar) << corpo.toStdString();
        EXPECT_EQ(corpo.contains("<EnviarLoteRpsEnvio"), !escapar) << corpo.toStdString();
        // Escaping must not disturb the signed content: the lote taken back out of the request
        // still has to verify, with one signature, on both turns.
        VerificarAssinaturas(ElementoDaRequisicao(servidor.Requisicoes().last(), "EnviarLoteRpsEnvio"), "Id",
                             1);
    }
}

// The proxy cancellation's reply loses the invoice's repeated XML as the queries' do: its SOAP body
// without the header, the cancellation inside the header with it.
TEST_F(ProvedorMaisIssTest, CancelamentoSemOXmlRepetidoDaNota)
{
    // The reply joins the confirmation of the cancellation and the invoice with its escaped copy,
    // so emptying the copy must leave the rest in place.
    ServidorNFSe servidor(
        {{"/cancela", RotaProvedor(QStringLiteral("<CancelarNfseResposta><RetCancelamento><NfseCancelamento>"
                                                  "<Confirmacao><Pedido><InfPedidoCancelamento/></Pedido>"
                                                  "</Confirmacao></NfseCancelamento></RetCancelamento>"
                                                  "<CompNfse><Nfse><InfNfse><Numero>15</Numero></InfNfse>"
                                                  "</Nfse><Xml>&lt;Nfse&gt;repetida&lt;/Nfse&gt;</Xml>"
                                                  "</CompNfse></CancelarNfseResposta>"),
                                   "xml")}});
    Rotas(servidor);
    auto c = ComponenteMaisIss();
    TznProxyNFSe proxy(c.get());
    struct Caso
    {
        const char* nome;
        QString extras;
        QStringList contem;
    };
    // The two cases send the same request data and differ only in the form of the answer. With the
    // header, the flag that tells the cancellation succeeded comes along with the provider's own
    // reply.
    const std::vector<Caso> casos{
        {"sem cabeçalho", kExtrasMaisIss, {"<CancelarNfseResposta>", "<Xml/>"}},
        {"com cabeçalho",
         kExtrasMaisIss + ";Cabecalho=true",
         {"<Cancelada>true</Cancelada>", "<CancelarNfseResposta>", "<Xml/>"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString r = proxy.CancelarNota("15", caso.extras);
        for (const QString& t : caso.contem)
            EXPECT_TRUE(r.contains(t)) << t.toStdString() << "\n" << r.toStdString();
        EXPECT_FALSE(r.contains("repetida")) << r.toStdString();
        // Even without the header the caller gets the content of the SOAP body, never the envelope
        // around it.
        EXPECT_FALSE(r.contains("Envelope")) << r.toStdString();
    }
    // One request per case, so the second answer came from a cancellation of its own.
    EXPECT_EQ(servidor.Requisicoes().size(), 2);
}

TEST_F(ProvedorMaisIssTest, RecusasAntesDeEnviar)
{
    // Without routes there is nothing to answer a request, and the check at the end demands that
    // none was made.
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = ComponenteMaisIss();
    TznProxyNFSe proxy(c.get());
    // The messages hold a carriage return with no line feed, and the comparison includes it.
    const QString semSenha =
        "Para cidades padrão MaisISS é necessário incluir no parâmetro Extras a Senha. Ex:\r"
        "Senha=Q7RS4TUV";
    // Each row lacks one thing: the query has an access key but no password, the cancellation a
    // password but no key. The cancellation's message names both even when only one is missing.
    const std::vector<Recusa> recusas{
        {"assinatura sem senha", [&] { proxy.AssinarXML(kLoteMaisIss, QString()); }, semSenha},
        {"consulta sem senha", [&] { proxy.ConsultarLote("MI-5", "ChaveAcesso=1"); }, semSenha},
        {"cancelamento sem chave", [&] { proxy.CancelarNota("15", "Senha=1"); },
         "Para o Cancelamento de NFS-e do padrão MaisISS é necessário incluir no parâmetro Extras a Chave de "
         "Acesso e a Senha. Ex:\rChaveAcesso=0d7e93b1a64f28c5e01b97d3a8c46f22;Senha=Q7RS4TUV"},
        {"assinatura dos RPS",
         [&] {
             // Writes the settings back without the key that turns off RPS signing. The outer
             // component was built under the earlier file, so the row makes its own. Keep it last,
             // because the changed file stays in place for whatever is built afterwards.
             Escrever(QStringLiteral("nfseLocais.ini"), LocaisDasCidades(cidades_));
             auto rps = ComponenteMaisIss();
             TznProxyNFSe(rps.get()).AssinarXML(kLoteMaisIss, kExtrasMaisIss);
         },
         "Tipo de assinatura não suportada por este padrão. Favor efetuar configurações para assinar somente "
         "o "
         "lote."},
    };
    VerificarRecusas(recusas);
    // Covers all the rows at once: whichever of them sent a request would leave the list
    // non-empty.
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}
