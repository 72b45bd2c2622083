/*
 * Drives the Agili route of the NFS-e proxy against a local HTTP server and compares complete
 * request bodies, not fragments. The fixture registers two cities, writes the service addresses
 * once a server is running, and builds components that log to a known folder. Two small helpers
 * produce a declaration and the form it should have once the municipality and the key are in, so
 * expected bodies derive from the same text that is sent. One test covers the accepted operations,
 * one the refusals and an HTTP failure, and one the path from TX2 to the posted lote.
 */
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <functional>
#include <tuple>

// Agili against the provider stand-in, which takes plain HTTPS posts: each body compared whole
// with its golden text (no schema of the provider ships), no SOAP envelope or action, the
// municipality's CNPJ and the access key put in, the key masked in every log while the post
// carries it.

namespace {

const QString kNsAgili = QStringLiteral("http://www.agili.com.br/nfse_v_1.00.xsd");

// Builds a declaration as the caller would supply it, without UnidadeGestora or ChaveDigital;
// comChaveAgili adds those to form the expected body.
QString declaracaoAgili(const QString& numero)
{
    return QStringLiteral(
               "<DeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>%1</Numero></IdentificacaoRps>"
               "</Rps><IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
               "</IdentificacaoPrestador></DeclaracaoPrestacaoServico>")
        .arg(numero);
}

// Works on its own copy and changes every occurrence, so a lote with declarations 31 and 32 comes
// back with two UnidadeGestora and two ChaveDigital elements. Closing tags do not match, since
// they begin with "</". The key is written as K&amp;1 because K&1 has to be escaped inside XML.
QString comChaveAgili(QString texto)
{
    return texto
        .replace("<DeclaracaoPrestacaoServico>",
                 "<UnidadeGestora>04104816000116</UnidadeGestora><DeclaracaoPrestacaoServico>")
        .replace("<IdentificacaoPrestador>", "<IdentificacaoPrestador><ChaveDigital>K&amp;1</ChaveDigital>");
}

} // namespace

class ProvedorAgiliTest : public NFSeTeste
{
protected:
    // ARIQUEMESRO has a municipality CNPJ known to the proxy, while MARILIASP is configured in the
    // same way but has none, which lets the refusal test reach that error.
    inline static const std::vector<CidadeProvedor> kCidades{{"ARIQUEMESRO", "Agili", "Id"},
                                                             {"MARILIASP", "Agili", "Id"}};

    void SetUp() override
    {
        NFSeTeste::SetUp();
        Escrever("nfseLocais.ini", LocaisDasCidades(kCidades));
    }
    // Needs a running server for its addresses. All three services are written whether or not the
    // server has a route for them, and the refusal test relies on this to get a 404 from /notas.
    void Rotas(const ServidorNFSe& s)
    {
        const QString t = ServidoresDasCidades(kCidades, {{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                                                          {"NFSeConsultarNfse", s.Url("/notas")},
                                                          {"NFSeCancelarNfse", s.Url("/cancela")}});
        Escrever("nfseServidoresHom.ini", t);
        Escrever("nfseServidoresProd.ini", t);
    }
    // Production is the default because this provider refuses homologation. The caller owns the
    // component, and the proxies take its raw pointer, so it has to be declared before the proxy
    // in order to be destroyed after it.
    std::unique_ptr<TznNFSe> ComponenteAgili(const QString& cidade = QStringLiteral("ARIQUEMESRO"))
    {
        auto c = Componente(cidade);
        c->Ambiente = akProducao;
        c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
        return c;
    }
};

// The synchronous lote, the query and the cancellation: each post whole against its golden text.
TEST_F(ProvedorAgiliTest, PostaOsDocumentosComAChaveEAUnidadeGestora)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor("<GerarNfseResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>81</Numero>"
                                "</InfNfse></Nfse></CompNfse></ListaNfse></GerarNfseResposta>",
                                "bruto")},
         {"/notas", RotaProvedor("<ConsultarNfseFaixaResposta/>", "bruto")},
         {"/cancela",
          RotaProvedor("<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao>"
                       "<Pedido><InfPedidoCancelamento/></Pedido></Confirmacao></NfseCancelamento>"
                       "</RetCancelamento></CancelarNfseResposta>",
                       "bruto")}});
    Rotas(servidor);
    auto c = ComponenteAgili();
    TznProxyNFSe proxy(c.get());
    const QString lote = "<GerarNfseEnvio xmlns=\"" + kNsAgili + "\">" + declaracaoAgili("31") +
                         declaracaoAgili("32") + "</GerarNfseEnvio>";
    // Signing must hand the lote back unchanged; the expected body below is built from this same
    // text.
    ASSERT_EQ(proxy.AssinarXML(lote, QString()), lote);
    // Shared by the query and the cancellation. Unlike the provider block in declaracaoAgili, it
    // includes InscricaoMunicipal.
    const QString prestador = "<IdentificacaoPrestador><ChaveDigital>K&amp;1</ChaveDigital><CpfCnpj><Cnpj>"
                              "11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal>"
                              "</IdentificacaoPrestador>";

    // The operations are stored as lambdas and run inside the loop, so each post falls between its
    // own count and check. "Senha= K&1 " shows that blanks around the key are dropped, giving
    // K&amp;1 in the body. The number 81 becomes both ends of the range, while "81_9" goes into
    // the cancellation uncut.
    const std::vector<std::tuple<const char*, std::function<QString()>, QString, QString, QString>> casos{
        {"síncrono: cada declaração com a unidade, cada prestador com a chave",
         [&] { return proxy.EnviarSincrono(lote, "Senha= K&1 "); }, "/lote", comChaveAgili(lote),
         "<Numero>81</Numero>"},
        {"consulta da faixa de um número", [&] { return proxy.ConsultarNota("81", "Senha=K&1"); }, "/notas",
         "<ConsultarNfseFaixaEnvio xmlns=\"" + kNsAgili +
             "\"><UnidadeGestora>04104816000116</UnidadeGestora>" + prestador +
             "<Faixa><NumeroNfseInicial>81</NumeroNfseInicial><NumeroNfseFinal>81</NumeroNfseFinal></Faixa>"
             "</ConsultarNfseFaixaEnvio>",
         "ConsultarNfseFaixaResposta"},
        {"cancelamento: a chave inteira, código e motivo padrão",
         [&] { return proxy.CancelarNota("81_9", "Senha=K&1;Cabecalho=true"); }, "/cancela",
         "<CancelarNfseEnvio xmlns=\"" + kNsAgili +
             "\"><UnidadeGestora>04104816000116</UnidadeGestora>"
             "<PedidoCancelamento><IdentificacaoNfse><Numero>81_9</Numero>" +
             prestador +
             "</IdentificacaoNfse><CodigoCancelamento>27</CodigoCancelamento><JustificativaCancelamento>NFSe "
             "cancelada à pedido do prestador.</JustificativaCancelamento></PedidoCancelamento>"
             "</CancelarNfseEnvio>",
         "<Cancelada>true</Cancelada>"},
    };
    for (const auto& [nome, operacao, caminho, dourado, resposta] : casos) {
        SCOPED_TRACE(nome);
        // The count before the call is also the zero-based index of the request about to arrive:
        // with none recorded yet, the first one is at index 0, which Cabecalhos uses below.
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = operacao();
        EXPECT_TRUE(r.contains(resposta)) << r.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        const QJsonObject cabecalhos = servidor.Cabecalhos(int(antes));
        EXPECT_EQ(cabecalhos.value("caminho").toString(), caminho);
        // Qt treats null and empty strings as equal, so this holds both when the header is absent
        // and when it is present but blank.
        EXPECT_EQ(cabecalhos.value("soapaction").toString(), QString());
        EXPECT_EQ(cabecalhos.value("tipo").toString(), "text/xml; charset=utf-8");
        // The post carries the key itself, never the log's masked copy.
        EXPECT_EQ(servidor.Requisicoes().last(), dourado);
    }
    const QString logs = LogsDoComponente(Caminho("Log"));
    // The masked element is required first; otherwise an empty log would satisfy the check that
    // the key is absent.
    ASSERT_TRUE(logs.contains("<ChaveDigital>********</ChaveDigital>")) << logs.toStdString();
    EXPECT_FALSE(logs.contains("K&amp;1")) << logs.toStdString();
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&#xD;&#xA;");
}

// Refused before anything leaves: a missing key, a city outside the table, the homologation
// environment, what the provider does not offer; a failed post names the HTTP status.
TEST_F(ProvedorAgiliTest, RecusasEFalhaDaPostagem)
{
    // Only /lote is served, which leaves the query address configured but unanswered for the last
    // check of this test.
    ServidorNFSe servidor({{"/lote", RotaProvedor("<GerarNfseResposta/>", "bruto")}});
    Rotas(servidor);
    auto c = ComponenteAgili();
    TznProxyNFSe proxy(c.get());
    auto fora = ComponenteAgili(QStringLiteral("MARILIASP"));
    TznProxyNFSe proxyFora(fora.get());
    const QString lote = "<GerarNfseEnvio>" + declaracaoAgili("31") + "</GerarNfseEnvio>";
    // Order matters here: the last row switches fora to homologation and does not switch it back,
    // so the row expecting the missing CNPJ has to run earlier. That last row also shows
    // precedence, since MARILIASP has no CNPJ either and yet the environment message is the one
    // raised. "Senha= " counts as missing because only a blank follows the sign.
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> casos{
        {"lote sem chave", [&] { proxy.EnviarSincrono(lote, "Senha= "); }, "Parâmetro Senha é obrigatório."},
        {"consulta sem chave", [&] { proxy.ConsultarNota("81", QString()); },
         "Parâmetro Senha é obrigatório."},
        {"cidade fora da tabela", [&] { proxyFora.CancelarNota("81", "Senha=K"); },
         "CNPJ da Prefeitura de MARILIASP não encontrado."},
        {"lote assíncrono", [&] { proxy.Enviar(lote, "Senha=K"); },
         "Envio Assíncrono de NFS-e não disponível para este padrão."},
        {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("1", "1", "1", "Senha=K"); },
         "Essa operação não é suportada para esta cidade."},
        {"síncrono em homologação",
         [&] {
             fora->Ambiente = akHomologacao;
             proxyFora.EnviarSincrono(lote, "Senha=K");
         },
         "Não existem servidores de Homologação para esse município.\r\nPara testar a comunicação, utilize "
         "as "
         "seguintes configurações:\r\nComponente NFSe: Ambiente=1 ou NFSe.Ambiente = akProducao"},
    };
    for (const auto& [nome, operacao, mensagem] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(MensagemDaFalha(operacao), mensagem);
    }
    // Covers all the rows at once and has to stay ahead of the next call, which does reach the
    // server.
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
    // The same query that was refused above without a key now passes the checks, is posted to
    // /notas, finds no route and comes back as 404.
    EXPECT_EQ(MensagemDaFalha([&] { proxy.ConsultarNota("81", "Senha=K"); }),
              "Ocorreu um problema durante a comunicação com o Webservice: HTTP 404");
}

// The TX2 onto the provider's lote through the shipped mapping (its golden text: no schema of the
// provider ships), then posted with the municipality and the key put in.
TEST_F(ProvedorAgiliTest, Tx2ViraOLoteDoProvedor)
{
    ServidorNFSe servidor({{"/lote", RotaProvedor("<GerarNfseResposta/>", "bruto")}});
    Rotas(servidor);
    auto c = ComponenteAgili();
    TznProxyNFSe proxy(c.get());
    const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), QString());
    // The carriage return in Discriminacao is expected as &#13; because an XML parser turns a
    // literal CR LF into a single LF, which would lose it. The generated text has neither the key
    // nor the municipality yet.
    EXPECT_EQ(
        xml,
        "<GerarNfseEnvio xmlns=\"" + kNsAgili +
            "\"><DeclaracaoPrestacaoServico><IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181"
            "</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal></IdentificacaoPrestador><Rps>"
            "<IdentificacaoRps><Numero>77</Numero><Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps>"
            "<DataEmissao>2026-12-14T10:20:30</DataEmissao></Rps><Tomador><IdentificacaoTomador><CpfCnpj>"
            "<Cnpj>99888777000166</Cnpj></CpfCnpj></IdentificacaoTomador><RazaoSocial>Cliente Teste Ltda"
            "</RazaoSocial></Tomador><Servico><ItemLeiComplementar>0502</ItemLeiComplementar>"
            "<Discriminacao>Banho&#13;\nTosa</Discriminacao><ValorServicos>150.00</ValorServicos>"
            "<Aliquota>2.00</Aliquota></Servico></DeclaracaoPrestacaoServico></GerarNfseEnvio>");
    // Sends the generated XML as it is, so comChaveAgili(xml) describes the whole body: one
    // UnidadeGestora and one ChaveDigital added, and nothing else altered.
    proxy.EnviarSincrono(xml, "Senha=K&1");
    EXPECT_EQ(servidor.Requisicoes().last().toStdString(), comChaveAgili(xml).toStdString());
}
