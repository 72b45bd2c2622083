/*
 * Runs the proxy's send, query, cancellation and TX2 generation for cities served by FGMAISS, and
 * checks both ends: the request a local server received and the text or failure handed back to the
 * caller. Each test starts its server first, writes that server's addresses into the tables, then
 * builds a component and a proxy over it. The proxy is given a bare pointer, so the component is
 * declared before it and destroyed after it. Credentials travel as semicolon-separated Extras
 * entries, to which single cases append their own.
 */
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QDirIterator>
#include <functional>
#include <tuple>

// FGMAISS against the provider stand-in, in production (the provider has no homologation
// servers): the caller's document and the query and cancellation templates compared with their
// golden texts (no schema of the provider ships), the login and the password escaped in the
// request and masked in every log, "okk" read as the verdict, the municipality's CNPJ from the
// caller or the city's table.

namespace {

// The "&" in the login and the angle brackets in the password would break the request's XML if
// they were inserted raw. Tests append further entries after a ";", so neither value may contain
// one.
const QString kCredenciaisFGMaiss = QStringLiteral("login=fg&user;senha=P<1>");

// The empty usuario, pass and prf elements are the slots the send has to fill. Both values go
// through one two-argument arg() call, so a "%2" inside usuario would not be replaced a second
// time.
QString documentoFGMaiss(const QString& usuario, const QString& numero)
{
    return QStringLiteral("<EnvNfe><usr>%1</usr><usuario></usuario><pass></pass><prf></prf><ctr>%2</ctr>"
                          "<servico>Banho</servico></EnvNfe>")
        .arg(usuario, numero);
}

} // namespace

// Both cities belong to the same provider but differ in the municipality's CNPJ: PENAPOLIS
// resolves to 49.576.416/0001-41 without help from the caller, while MARILIASP has none and serves
// the refusal case.
class ProvedorFGMaissTest : public NFSeTeste
{
protected:
    inline static const std::vector<CidadeProvedor> kCidades{{"PENAPOLIS", "FGMAISS", "Id"},
                                                             {"MARILIASP", "FGMAISS", "Id"}};

    // Runs before each test body, so the city list is on disk by the time a test builds its
    // component.
    void SetUp() override
    {
        NFSeTeste::SetUp();
        Escrever("nfseLocais.ini", LocaisDasCidades(kCidades));
    }
    // Called from the test body and not from SetUp, because the addresses come from a server the
    // test has already started. Homologation gets the same addresses as production: a request that
    // wrongly left in homologation would reach the local server and be counted, not fail for want
    // of an address.
    void Rotas(const ServidorNFSe& s)
    {
        const QString t = ServidoresDasCidades(kCidades, {{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                                                          {"NFSeConsultarNfse", s.Url("/notas")},
                                                          {"NFSeCancelarNfse", s.Url("/cancela")}});
        Escrever("nfseServidoresHom.ini", t);
        Escrever("nfseServidoresProd.ini", t);
    }
    // Starts in production; the homologation cases switch the component afterwards. The log
    // directory is set here so that the masking and the log file names can be checked on what was
    // written.
    std::unique_ptr<TznNFSe> ComponenteFGMaiss(const QString& cidade = QStringLiteral("PENAPOLIS"))
    {
        auto c = Componente(cidade);
        c->Ambiente = akProducao;
        c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
        return c;
    }
};

// The synchronous send, the query and the cancellation, each request proper against its golden
// text; the credentials never in a log.
TEST_F(ProvedorFGMaissTest, EnviaConsultaECancelaComAsCredenciais)
{
    // The cancellation answers with a link in "okk" where the other routes answer "OK"; the last
    // case expects that link to count as a confirmed cancellation.
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor("<retorno><okk>OK</okk></retorno>", "xml")},
         {"/notas", RotaProvedor("<retorno><okk>OK</okk><ctr>15</ctr></retorno>", "xml")},
         {"/cancela", RotaProvedor("<retorno><okk>http://fgmaiss.exemplo/n?15</okk></retorno>", "xml")}});
    Rotas(servidor);
    auto c = ComponenteFGMaiss();
    TznProxyNFSe proxy(c.get());
    // The escaped form of kCredenciaisFGMaiss, shared by the golden texts so that the three
    // operations are held to the same escaping.
    const QString credenciais = "<usuario>fg&amp;user</usuario><pass>P&lt;1&gt;</pass>";

    // One operation with the path it must reach, the element to cut out of the request, that
    // element's exact text, and a fragment the returned text must contain.
    struct Caso
    {
        const char* nome;
        std::function<QString()> operacao;
        QString caminho, elemento, dourado, resposta;
    };
    const Caso casos[]{
        {"síncrono: CNPJ do usuário mascarado, prefeitura da tabela",
         [&] {
             // The document starts with a blank, which must not stop the send from filling it.
             // With Cabecalho=true the answer carries a TipoRetorno element; the next case leaves
             // the entry out and looks for the provider's own "okk" instead.
             return proxy.EnviarSincrono(" " + documentoFGMaiss("11.222.333/0001-81", "15"),
                                         kCredenciaisFGMaiss + ";Cabecalho=true");
         },
         "/lote", "EnvNfe",
         "<EnvNfe><usr>11.222.333/0001-81</usr>" + credenciais +
             "<prf>49.576.416/0001-41</prf><ctr>15</ctr><servico>Banho</servico></EnvNfe>",
         "<TipoRetorno>LoteNotas</TipoRetorno>"},
        {"síncrono: CPF do usuário sem pontuação, prefeitura dada mascarada",
         [&] {
             // The two identifiers are formatted in opposite ways: the CPF 123.456.789-09 loses
             // its punctuation and arrives as 12345678909, while the bare municipality number
             // 44430783000119 gains it and arrives as 44.430.783/0001-19.
             return proxy.EnviarSincrono(documentoFGMaiss("123.456.789-09", "16"),
                                         kCredenciaisFGMaiss + ";cnpj_prefeitura=44430783000119");
         },
         "/lote", "EnvNfe",
         "<EnvNfe><usr>12345678909</usr>" + credenciais +
             "<prf>44.430.783/0001-19</prf><ctr>16</ctr><servico>Banho</servico></EnvNfe>",
         "<okk>OK</okk>"},
        {"consulta: prefeitura dada sem máscara",
         [&] {
             // The same municipality number given to the query stays as bare digits, unlike in the
             // send. No document is passed here, so the usr in the golden text does not come from
             // the call's arguments.
             return proxy.ConsultarNota("15", kCredenciaisFGMaiss + ";cnpj_prefeitura=44430783000119;tipo=1");
         },
         "/notas", "ConsultarNfse",
         "<ConsultarNfse xmlns=\"http://www.fgmaiss.com.br/nfse\">" + credenciais +
             "<prf>44430783000119</prf><usr>11222333000181</usr><ctr>15</ctr><tipo>1</tipo></ConsultarNfse>",
         "<ctr>15</ctr>"},
        {"cancelamento: o link é a confirmação",
         [&] {
             // Of "15_1" just the part before the underscore reaches ctr. No tipo is given, so its
             // element goes out empty, and the "&" of the reason is escaped like the credentials.
             return proxy.CancelarNota("15_1", kCredenciaisFGMaiss + ";observacao=Pet & Cia;Cabecalho=true");
         },
         "/cancela", "CancelarNfse",
         "<CancelarNfse xmlns=\"http://www.fgmaiss.com.br/nfse\">" + credenciais +
             "<prf>49.576.416/0001-41</prf><usr>11222333000181</usr><ctr>15</ctr><tipo/><obs>Pet &amp; "
             "Cia</obs>"
             "</CancelarNfse>",
         "<Cancelada>true</Cancelada>"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The count before the call is also the index of the request about to arrive, which is how
        // its path is read below. The fatal size check guards the calls to last() and the header
        // lookup, which need that new request to exist.
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao();
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caso.caminho);
        EXPECT_EQ(ElementoDaRequisicao(servidor.Requisicoes().last(), caso.elemento), caso.dourado)
            << servidor.Requisicoes().last().toStdString();
    }

    // Read after the loop, so the logs cover sends, query and cancellation together. The masked
    // pair is asserted first: with nothing logged, the checks for missing secrets would pass
    // without proving anything.
    const QString logs = LogsDoComponente(Caminho("Log"));
    ASSERT_TRUE(logs.contains("<usuario>********</usuario><pass>********</pass>")) << logs.toStdString();
    // The secrets are searched in their escaped form, since that is how they stand in the
    // request's XML.
    for (const char* segredo : {"fg&amp;user", "P&lt;1&gt;"})
        EXPECT_FALSE(logs.contains(segredo)) << segredo << "\n" << logs.toStdString();
    QStringList nomes;
    for (QDirIterator it(Caminho("Log"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        nomes << it.next();
    // The filter matches on part of the path. Number 15 was sent once, the other send having used
    // 16, so one file is expected; the cancellation of "15_1" is likewise filed under 15.
    EXPECT_EQ(nomes.filter("_15_enviar_lote_rps_envio.xml").size(), 1) << nomes.join('\n').toStdString();
    EXPECT_EQ(nomes.filter("_15_cancelar_nfse_envio.xml").size(), 1) << nomes.join('\n').toStdString();
    // Here the command returns a real carriage return and line feed.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");
    c->ObterItem("ObterLinkImpressaoNfse")
        .Parametros()
        .SetParamValue("XML", "<retorno><okk>http://fgmaiss.exemplo/n?15&amp;x=1</okk></retorno>");
    // The link is returned as decoded text: "15&amp;x=1" in the XML becomes "15&x=1".
    EXPECT_EQ(c->ExecutarComando("ObterLinkImpressaoNfse"), "http://fgmaiss.exemplo/n?15&x=1");
}

// A refusal of the provider, and what is refused before anything leaves: the homologation
// environment, a number beyond 32 bits, a city outside the table, a missing reason.
TEST_F(ProvedorFGMaissTest, RecusasDoProvedorEAntesDeEnviar)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor("<retorno><okk>Usuario invalido</okk></retorno>", "xml")},
         {"/cancela", RotaProvedor("<retorno><okk>Nota ja cancelada</okk></retorno>", "xml")}});
    Rotas(servidor);
    auto c = ComponenteFGMaiss();
    TznProxyNFSe proxy(c.get());
    // An "okk" text other than a confirmation makes the send fail by its return value, with the
    // "-1;" prefix, and not by an exception.
    const QString sincrono = proxy.EnviarSincrono(documentoFGMaiss("1", "17"), kCredenciaisFGMaiss);
    EXPECT_TRUE(sincrono.startsWith("-1;")) << sincrono.toStdString();
    const QString cancelamento =
        proxy.CancelarNota("15", kCredenciaisFGMaiss + ";observacao=x;Cabecalho=true");
    // A refused cancellation is also an ordinary return: Cancelada is false and the provider's
    // words are carried over into Obs.
    EXPECT_TRUE(cancelamento.contains("<Cancelada>false</Cancelada><Obs>Nota ja cancelada</Obs>"))
        << cancelamento.toStdString();

    auto fora = ComponenteFGMaiss(QStringLiteral("MARILIASP"));
    TznProxyNFSe proxyFora(fora.get());
    const QString homologacao = "Não existem servidores de Homologação para esse município.\r\nPara testar a "
                                "comunicação, utilize as seguintes configurações:\r\nComponente NFSe: "
                                "Ambiente=1 ou NFSe.Ambiente = akProducao";
    // Taken after the two refused operations above, which did reach the server, so the final
    // comparison counts just what the cases below let through.
    const qsizetype antes = servidor.Requisicoes().size();
    // The order matters: the cases that expect the homologation message stand last because the
    // first of them changes the shared component. The number 2147483648 is one more than
    // 2147483647, the largest signed 32-bit value.
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> casos{
        {"número além de 32 bits", [&] { proxy.ConsultarNota("2147483648", kCredenciaisFGMaiss); },
         "Valor inválido para o parâmetro NumeroNFSe"},
        {"cancelamento sem observação", [&] { proxy.CancelarNota("15", kCredenciaisFGMaiss); },
         "Parâmetro Extra \"observacao\" não possui valor"},
        {"síncrono sem login", [&] { proxy.EnviarSincrono(documentoFGMaiss("1", "1"), "senha=x"); },
         "Parâmetro Extra \"login\" não possui valor"},
        {"cidade fora da tabela", [&] { proxyFora.ConsultarNota("15", kCredenciaisFGMaiss); },
         "CNPJ da Prefeitura de MARILIASPnão encontrado."},
        {"lote assíncrono", [&] { proxy.Enviar(documentoFGMaiss("1", "1"), kCredenciaisFGMaiss); },
         "Envio Assíncrono de NFS-e não disponível para este padrão."},
        {"consulta do lote", [&] { proxy.ConsultarLote("P1", kCredenciaisFGMaiss); },
         "Essa operação não é suportada para esta cidade."},
        {"síncrono em homologação",
         [&] {
             // Not set back afterwards, and the query and cancellation cases that follow depend on
             // it. A case that needs production must stand above this one.
             c->Ambiente = akHomologacao;
             proxy.EnviarSincrono(documentoFGMaiss("1", "1"), kCredenciaisFGMaiss);
         },
         homologacao},
        {"consulta em homologação", [&] { proxy.ConsultarNota("15", kCredenciaisFGMaiss); }, homologacao},
        {"cancelamento em homologação",
         [&] { proxy.CancelarNota("15", kCredenciaisFGMaiss + ";observacao=x"); }, homologacao},
    };
    for (const auto& [nome, operacao, mensagem] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(MensagemDaFalha(operacao), mensagem);
    }
    EXPECT_EQ(servidor.Requisicoes().size(), antes);
}

// A credential or the reason missing from the Extras of the proxy road is a parameter failure,
// whether the synchronous send sets it on the lote item or the query and the cancellation pass it on.
TEST_F(ProvedorFGMaissTest, ExtraFaltandoEFalhaDeParametro)
{
    ServidorNFSe servidor({{"/lote", RotaProvedor("<retorno><okk>1</okk></retorno>", "xml")}});
    Rotas(servidor);
    auto c = ComponenteFGMaiss();
    TznProxyNFSe proxy(c.get());
    // The third field is the name of the missing entry, from which the expected message is built.
    // What these cases add to the refusals above is the type of the exception.
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> casos{
        {"síncrono sem senha", [&] { proxy.EnviarSincrono(documentoFGMaiss("1", "1"), "login=x"); }, "senha"},
        {"consulta sem login", [&] { proxy.ConsultarNota("15", "senha=x"); }, "login"},
        {"cancelamento sem observação", [&] { proxy.CancelarNota("15", kCredenciaisFGMaiss); }, "observacao"},
    };
    for (const auto& [nome, operacao, chave] : casos) {
        SCOPED_TRACE(nome);
        // Handlers are tried in order, so the parameter failure stands first. Another library
        // exception lands in the second handler and is reported with its class name, and the loop
        // goes on to the next case.
        try {
            operacao();
            ADD_FAILURE() << "ran without the Extras entry";
        } catch (const EznNFSeCheckParams& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Parâmetro Extra \"%1\" não possui valor").arg(chave));
        } catch (const EznException& e) {
            ADD_FAILURE() << e.NomeClasse() << ": " << e.Mensagem().toStdString();
        }
    }
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

// The TX2 onto the provider's "EnvNfe" through the shipped mapping (its golden text: no schema of
// the provider ships), with the empty login, password and municipality the send then fills.
TEST_F(ProvedorFGMaissTest, Tx2ViraODocumentoDoProvedor)
{
    ServidorNFSe servidor({{"/lote", RotaProvedor("<retorno><okk>OK</okk></retorno>", "xml")}});
    Rotas(servidor);
    auto c = ComponenteFGMaiss();
    TznProxyNFSe proxy(c.get());
    const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), QString());
    // The TX2's RPS number 77 becomes ctr, amounts use a decimal comma, and the service text keeps
    // a real line break between its two words.
    const QString dourado =
        "<EnvNfe><usr>11222333000181</usr><usuario></usuario><pass></pass><prf></prf><ctr>77"
        "</ctr><cnpj>99.888.777/0001-66</cnpj><nome>Cliente Teste Ltda</nome><end>Rua A</end>"
        "<bairro>Centro</bairro><cep>80000000</cep><cod>0502</cod><alq>2,00</alq><val>150,00"
        "</val><txt>Banho\nTosa</txt></EnvNfe>";
    EXPECT_EQ(xml, dourado);
    // The generated text goes straight into the send, with no signing or correction step between.
    EXPECT_TRUE(proxy.EnviarSincrono(xml, kCredenciaisFGMaiss).contains("OK"));
    // The expected request is the golden text with its opening run replaced, so a change the send
    // made anywhere after prf would show. The replacement works on a copy because replace() alters
    // the string it is called on.
    EXPECT_EQ(ElementoDaRequisicao(servidor.Requisicoes().last(), "EnvNfe"),
              QString(dourado).replace(
                  "<usr>11222333000181</usr><usuario></usuario><pass></pass><prf></prf>",
                  "<usr>11.222.333/0001-81</usr><usuario>fg&amp;user</usuario><pass>P&lt;1&gt;</pass>"
                  "<prf>49.576.416/0001-41</prf>"));
}
