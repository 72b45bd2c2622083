/*
 * Drives the NFS-e layouts of six cities from the proxy call to the request on the wire and back
 * to the parsed answer. A test starts a local server with fixed answers per path, writes the
 * configuration that points the city's services at it, and only then creates the component and the
 * proxy. The server's list of received requests is the state the checks share: counts are taken
 * before a step and compared after it, and the newest entry is the one inspected. Operations a
 * layout refuses go through tables that compare the exact message and then confirm that the list
 * did not grow.
 */
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>
#include <tuple>

// The layouts whose provider knows the company by a login and a password in the SOAP envelope
// (SAATRI and those that borrow its envelope): each driven through the proxy road against a
// stand-in that refuses a request without the right login, the requests checked against the
// ABRASF 2.02 schema, nothing signed, and neither the login nor the password in any log.

namespace {

// Default namespace of the SAATRI answers below, and the one put back on the ISSSIMPLES lote
// before its schema check.
const QString kNsLogin = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
const QString kEsquemaLogin202 = QStringLiteral("nfse-municipal/ABRASF/nfse_v2_02.xsd");
// A password with markup: it goes escaped in the envelope and masked in the logs.
const QString kLoginSaatri = QStringLiteral("usuario-saatri");
// It holds no semicolon, because the Extras string uses that character to separate its pairs.
const QString kSenhaSaatri = QStringLiteral("Se<n>ha&9");
// The same login and password as one Extras string, unescaped. It repeats the two constants above,
// and Executar repeats the escaped form, so a change to one has to be made in all of these places.
const QString kCredenciaisSaatri = QStringLiteral("login=usuario-saatri;senha=Se<n>ha&9");

// A stand-in route of a provider that checks the envelope's login.
QJsonObject RotaComLogin(const QString& corpo)
{
    // The pair goes into the route as plain text, not in the escaped form that travels in the
    // envelope.
    QJsonObject r = RotaProvedor(corpo, QStringLiteral("xml"));
    r.insert("login", QJsonArray{kLoginSaatri, kSenhaSaatri});
    return r;
}

} // namespace

class ProvedoresLoginTest : public NFSeTeste
{
protected:
    // City key, layout and id attribute, the same three things that the Actcon test writes by hand
    // as section name, CollectionName and IdTag. The city key is what the tests pass to
    // Componente.
    inline static const std::vector<CidadeProvedor> kCidades{{"BARREIRASBA", "SAATRI", "Id"},
                                                             {"CAJAZEIRASPB", "ISSSIMPLES", "Id"},
                                                             {"CACERESMT", "Saturno", "Id"},
                                                             {"LAURODEFREITASBA", "METROPOLIS", "id"},
                                                             {"MATIASBARBOSAMG", "TECSYSTEM", "id"}};

    void SetUp() override
    {
        // The override hides the base set-up, so it is called explicitly, and before the first
        // file is written.
        NFSeTeste::SetUp();
        Escrever("nfseLocais.ini", LocaisDasCidades(kCidades));
    }
    // Gives the services separate paths, so that the path of a request tells which service the
    // layout chose: "/consulta" and "/notas" are two different note queries. Only the two
    // synchronous services share one path. The server must already exist, since the addresses come
    // from it, and the tests call this before they create the component.
    void Rotas(const ServidorNFSe& s, const std::vector<CidadeProvedor>& cidades = kCidades)
    {
        const QString t = ServidoresDasCidades(cidades, {{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                                                         {"GerarNfse", s.Url("/sincrono")},
                                                         {"NFSeConsultarLoteRps", s.Url("/lote-consulta")},
                                                         {"NFSeConsultarNfsePorRps", s.Url("/por-rps")},
                                                         {"ConsultarNFSe", s.Url("/consulta")},
                                                         {"NFSeCancelarNfse", s.Url("/cancela")},
                                                         {"NFSeConsultarNfse", s.Url("/notas")},
                                                         {"NFSeConsultarSituacaoLoteRps", s.Url("/situacao")},
                                                         {"RecepcionarLoteRpsSincrono", s.Url("/sincrono")}});
        Escrever("nfseServidoresHom.ini", t);
        Escrever("nfseServidoresProd.ini", t);
    }

    // One operation: what it answers, the one request it sends (path, action), what the request
    // holds and lacks, and the request proper (`elemento`) valid against the ABRASF 2.02 schema
    // and unsigned.
    struct Caso
    {
        // Cases are written with designated initializers, which must follow the order of these
        // declarations; moving a field breaks the tables that use them.
        const char* nome;
        // Called by Executar, not while the table is built. The lambdas capture by reference, so
        // the proxy and the lote must outlive the table.
        std::function<QString()> operacao;
        QString caminho, elemento;
        // The empty defaults let a case leave a field out: no snippets means no check, and an
        // empty "resposta" is contained in any answer.
        QStringList pedidoContem{}, pedidoSem{};
        // An empty "acao" skips the check of the SOAPAction header.
        QString resposta{}, acao{};
        // The request proper as the schema reads it, when the provider changes it.
        std::function<QString(const QString&)> proprio{};
    };
    // Runs the operation and then inspects the one request it added to the server's list. An
    // ASSERT that fails here leaves only this function, so a test that loops over cases still runs
    // the next one.
    static void Executar(const ServidorNFSe& servidor, const Caso& caso)
    {
        SCOPED_TRACE(caso.nome);
        // The count before the call is also the index of the new request: with 3 requests logged,
        // the new one is number 3 and the size must become 4.
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao();
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        // Fatal, because the lines below read the new entry; without it they would index past the
        // end or judge the request of an earlier case.
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        const QJsonObject cabecalhos = servidor.Cabecalhos(int(antes));
        EXPECT_EQ(cabecalhos.value("caminho").toString(), caso.caminho);
        // Checked by containment, so quotes or a longer address around the action name do not
        // matter.
        if (!caso.acao.isEmpty()) {
            EXPECT_TRUE(cabecalhos.value("soapaction").toString().contains(caso.acao))
                << cabecalhos.value("soapaction").toString().toStdString();
        }
        // The space after "Envelope" in the count matches opening tags with attributes and not the
        // closing tag, so a count of 1 rules out a second envelope nested in the first.
        const QString requisicao = servidor.Requisicoes().last();
        // One envelope, with the login and the password (escaped) in its header.
        EXPECT_EQ(requisicao.count(QStringLiteral("Envelope ")), 1) << requisicao.toStdString();
        EXPECT_TRUE(requisicao.contains("<Login>usuario-saatri</Login><Senha>Se&lt;n&gt;ha&amp;9</Senha>"))
            << requisicao.toStdString();
        // Searched in the whole request, header included, and not only in the element taken out
        // below.
        EXPECT_FALSE(requisicao.contains("Signature")) << requisicao.toStdString();
        const QString pedido = ElementoDaRequisicao(requisicao, caso.elemento);
        // Fatal, because in an empty text the snippets that must be absent would pass without
        // having been looked for.
        ASSERT_FALSE(pedido.isEmpty()) << requisicao.toStdString();
        for (const QString& trecho : caso.pedidoContem)
            EXPECT_TRUE(pedido.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        for (const QString& trecho : caso.pedidoSem)
            EXPECT_FALSE(pedido.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        // Only the copy given to the schema is adapted by "proprio"; the snippets above are
        // compared with what was really sent.
        ValidarContraEsquemaOficial(caso.proprio ? caso.proprio(pedido) : pedido, kEsquemaLogin202);
    }
    // To be called after the operations, since it reads what they left in the log folder.
    static void SemSegredosNosLogs(const QString& pasta)
    {
        const QString logs = LogsDoComponente(pasta);
        // Proves first that a masked password was logged. With an empty log the absence checks
        // below would pass and show nothing.
        ASSERT_TRUE(logs.contains("<Senha>********</Senha>")) << logs.toStdString();
        // The password is searched both as typed and as escaped in the envelope, since masking one
        // form could still leave the other.
        for (const QString& segredo : {kSenhaSaatri, QStringLiteral("Se&lt;n&gt;ha&amp;9"), kLoginSaatri})
            EXPECT_FALSE(logs.contains(segredo)) << segredo.toStdString() << "\n" << logs.toStdString();
    }
};

// SAATRI: the lote, the synchronous send, the queries and the cancellation in the login envelope,
// unsigned; the cancellation's code "0" as "2", its municipality from the Extras or the city's.
TEST_F(ProvedoresLoginTest, SaatriEnviaConsultaECancelaComLoginNoEnvelope)
{
    // The answers are only as full as the checks need: a protocol, a note number, the message of a
    // lote still in process, a cancellation confirmation. For the two note queries an empty root
    // element is enough, because the cases look only for its name.
    ServidorNFSe servidor(
        {{"/lote",
          RotaComLogin(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                      "<Protocolo>SA-77</Protocolo></EnviarLoteRpsResposta>")
                           .arg(kNsLogin))},
         {"/sincrono",
          RotaComLogin(QStringLiteral("<GerarNfseResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse><InfNfse>"
                                      "<Numero>81</Numero></InfNfse></Nfse></CompNfse></ListaNfse>"
                                      "</GerarNfseResposta>")
                           .arg(kNsLogin))},
         {"/lote-consulta",
          RotaComLogin(QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno>"
                                      "<MensagemRetorno><Codigo>E178</Codigo><Mensagem>Lote em processamento"
                                      "</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                      "</ConsultarLoteRpsResposta>")
                           .arg(kNsLogin))},
         {"/por-rps", RotaComLogin(QStringLiteral("<ConsultarNfseRpsResposta xmlns=\"%1\"/>").arg(kNsLogin))},
         {"/consulta",
          RotaComLogin(QStringLiteral("<ConsultarNfseServicoPrestadoResposta xmlns=\"%1\"/>").arg(kNsLogin))},
         {"/cancela",
          RotaComLogin(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><RetCancelamento><NfseCancelamento>"
                                      "<Confirmacao><Pedido><InfPedidoCancelamento/></Pedido></Confirmacao>"
                                      "</NfseCancelamento></RetCancelamento></CancelarNfseResposta>")
                           .arg(kNsLogin))}});
    // Has to follow the server, whose addresses it writes, and to come before the component.
    Rotas(servidor);
    auto c = Componente(QStringLiteral("BARREIRASBA"));
    const QString log = Caminho("Log") + QLatin1Char('/');
    // Set before the first operation, so that the log search at the end covers all the requests of
    // this test.
    c->setDiretorioLog(log);
    TznProxyNFSe proxy(c.get());
    // Generating the document takes no credentials; the empty Extras show it. They are first
    // needed by the operations that send.
    const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), QString());
    // Nothing is signed: the document comes back byte for byte.
    const QString lote = proxy.AssinarXML(xml, kCredenciaisSaatri);
    ASSERT_EQ(lote, xml);
    // A note query without a period asks from 2014-01-01 to the current day, so the expected final
    // date has to be computed.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // With "Cabecalho=true" the lote query returns a summary: the answer's code E178, lote in
    // process, becomes SituacaoLote 2 under ListaErros. Of the cancellations, the first gives no
    // code and gets 2, and its municipality " 4119905 " must arrive without the spaces. The second
    // keeps its code 1 and, naming no municipality, gets the city's 2903201.
    const Caso casos[]{
        {.nome = "lote",
         .operacao = [&] { return proxy.Enviar(lote, kCredenciaisSaatri); },
         .caminho = "/lote",
         .elemento = "EnviarLoteRpsEnvio",
         .resposta = "SA-77"},
        {.nome = "síncrono",
         .operacao = [&] { return proxy.EnviarSincrono(lote, kCredenciaisSaatri); },
         .caminho = "/sincrono",
         .elemento = "EnviarLoteRpsEnvio",
         .resposta = "<Numero>81</Numero>",
         .acao = "GerarNfse"},
        {.nome = "consulta do lote em processamento",
         .operacao = [&] { return proxy.ConsultarLote("SA-77", kCredenciaisSaatri + ";Cabecalho=true"); },
         .caminho = "/lote-consulta",
         .elemento = "ConsultarLoteRpsEnvio",
         .pedidoContem = {"<Protocolo>SA-77</Protocolo>",
                          "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"},
         .resposta = "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2</SituacaoLote>"},
        {.nome = "consulta por RPS",
         .operacao = [&] { return proxy.ConsultarNFSePorRPS("77", "1", "1", kCredenciaisSaatri); },
         .caminho = "/por-rps",
         .elemento = "ConsultarNfseRpsEnvio",
         .pedidoContem = {"<Numero>77</Numero><Serie>1</Serie><Tipo>1</Tipo>"},
         .resposta = "ConsultarNfseRpsResposta"},
        {.nome = "consulta de nota sem período",
         .operacao = [&] { return proxy.ConsultarNota("15", kCredenciaisSaatri); },
         .caminho = "/consulta",
         .elemento = "ConsultarNfseServicoPrestadoEnvio",
         .pedidoContem = {"<NumeroNfse>15</NumeroNfse>",
                          "<DataInicial>2014-01-01</DataInicial><DataFinal>" + hoje + "</DataFinal>",
                          "<Pagina>1</Pagina>"},
         .resposta = "ConsultarNfseServicoPrestadoResposta",
         .acao = "ConsultarNfseServicoPrestado"},
        {.nome = "consulta de nota por período e tomador",
         .operacao =
             [&] {
                 // Further Extras follow the credentials after a semicolon. The dates and page
                 // given here take the place of the defaults seen in the case before, 2014-01-01
                 // to today and page 1, and the tomador's 14 digits go out as a Cnpj.
                 return proxy.ConsultarNota("16", kCredenciaisSaatri + ";DataInicial=2026-01-01;"
                                                                       "DataFinal=2026-01-31;TomadorCPFCNPJ="
                                                                       "99888777000166;Pagina=2");
             },
         .caminho = "/consulta",
         .elemento = "ConsultarNfseServicoPrestadoEnvio",
         .pedidoContem = {"<DataInicial>2026-01-01</DataInicial><DataFinal>2026-01-31</DataFinal>",
                          "<Cnpj>99888777000166</Cnpj>", "<Pagina>2</Pagina>"},
         .resposta = "ConsultarNfseServicoPrestadoResposta"},
        {.nome = "cancelamento sem código, município dos Extras",
         .operacao =
             [&] { return proxy.CancelarNota("15", kCredenciaisSaatri + ";CodigoMunicipio= 4119905 "); },
         .caminho = "/cancela",
         .elemento = "CancelarNfseEnvio",
         .pedidoContem = {"<Numero>15</Numero>", "<CodigoCancelamento>2</CodigoCancelamento>",
                          "<CodigoMunicipio>4119905</CodigoMunicipio>"},
         .resposta = "CancelarNfseResposta"},
        {.nome = "cancelamento com código, município da cidade",
         .operacao = [&] { return proxy.CancelarNota("16", kCredenciaisSaatri + ";CodigoCancelamento=1"); },
         .caminho = "/cancela",
         .elemento = "CancelarNfseEnvio",
         .pedidoContem = {"<CodigoCancelamento>1</CodigoCancelamento>",
                          "<CodigoMunicipio>2903201</CodigoMunicipio>"},
         .resposta = "CancelarNfseResposta"},
    };
    for (const Caso& caso : casos)
        Executar(servidor, caso);
    // Runs after the loop, when sends, queries and cancellations have all been logged.
    SemSegredosNosLogs(log);
    // The layout's line break is the pair of character references for carriage return and line
    // feed.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&#xD;&#xA;");
}

// SAATRI without its credentials fails naming the missing one before anything is sent; with a
// wrong password the provider's refusal comes back without the password in it; the component's
// own signing is no operation of the layout.
TEST_F(ProvedoresLoginTest, SaatriRecusaSemCredenciais)
{
    // Only the two routes the test could reach; the send must fail before it gets to "/lote", and
    // the query reaches its route just once, further down.
    ServidorNFSe servidor({{"/lote", RotaComLogin("<EnviarLoteRpsResposta/>")},
                           {"/lote-consulta", RotaComLogin("<ConsultarLoteRpsResposta/>")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("BARREIRASBA"));
    TznProxyNFSe proxy(c.get());
    const QString lote = proxy.GerarXMLPorTX2(Tx2DaTela(), QString());
    // The password is reported missing only when the login is there; with neither given, as in the
    // last case, the login is the one named.
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> casos{
        {"lote sem senha", [&] { proxy.Enviar(lote, "login=usuario-saatri"); },
         "Parâmetro Extra \"senha\" não possui valor"},
        {"consulta do lote sem login", [&] { proxy.ConsultarLote("SA-1", "senha=x"); },
         "Parâmetro Extra \"login\" não possui valor"},
        {"cancelamento sem nada", [&] { proxy.CancelarNota("15", "CodigoCancelamento=1"); },
         "Parâmetro Extra \"login\" não possui valor"},
    };
    for (const auto& [nome, operacao, mensagem] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(MensagemDaFalha(operacao), mensagem);
    }
    // Has to stand before the query with the wrong password, which does send a request.
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());

    // Both credentials are present here, so the component's own check passes and the refusal comes
    // from the server.
    const QString recusa =
        MensagemDaFalha([&] { proxy.ConsultarLote("SA-1", "login=usuario-saatri;senha=Errada<1>"); });
    EXPECT_TRUE(recusa.contains("Login ou senha invalidos")) << recusa.toStdString();
    // Searches only the part of the password before its markup, which finds it whether it comes
    // back plain or escaped.
    EXPECT_FALSE(recusa.contains("Errada")) << recusa.toStdString();
    // The total of the whole test: the three calls without credentials added nothing, this query
    // added one.
    EXPECT_EQ(servidor.Requisicoes().size(), 1);

    // A message that is not empty stands for the failure; its wording is left open.
    EXPECT_FALSE(MensagemDaFalha([&] { c->ExecutarComando("AssinarXML"); }).isEmpty());
}

// ISSSIMPLES: one road, the synchronous send in the login envelope, always to the reception
// service; the TX2's lote without the ABRASF namespace on its root; the rest of the proxy road
// refused before anything is sent.
TEST_F(ProvedoresLoginTest, IssSimplesSoEnviaSincronoComLoginNoEnvelope)
{
    // Only "/lote" is served. Rotas points the synchronous services at "/sincrono", so a layout
    // that used one of them would show up in the path Executar compares.
    ServidorNFSe servidor(
        {{"/lote", RotaComLogin(QStringLiteral("<RecepcionarLoteRpsResposta><ListaNfse><CompNfse><Nfse>"
                                               "<InfNfse><Numero>91</Numero></InfNfse></Nfse></CompNfse>"
                                               "</ListaNfse></RecepcionarLoteRpsResposta>"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("CAJAZEIRASPB"));
    const QString log = Caminho("Log") + QLatin1Char('/');
    // The log folder is set before the send so that the masked password can be looked for
    // afterwards.
    c->setDiretorioLog(log);
    TznProxyNFSe proxy(c.get());
    const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), QString());
    // The tag is matched with its closing bracket right after the name, so a namespace declaration
    // on the root would make this fail.
    EXPECT_TRUE(xml.contains("<EnviarLoteRpsEnvio>")) << xml.toStdString();
    EXPECT_EQ(proxy.AssinarXML(xml, QString()), xml);
    // The lote declares no namespace, so the element taken from the request shows the one of the
    // wrapper around it. The ABRASF namespace must be absent from what was sent, and is put in
    // only for the schema check.
    Executar(servidor, {.nome = "síncrono",
                        .operacao = [&] { return proxy.EnviarSincrono(xml, kCredenciaisSaatri); },
                        .caminho = "/lote",
                        .elemento = "EnviarLoteRpsEnvio",
                        .pedidoSem = {"xmlns=\"http://www.abrasf.org.br/nfse.xsd\""},
                        .resposta = "<Numero>91</Numero>",
                        .acao = "RecepcionarLoteRps",
                        // Without a declaration of its own, the lote is in the wrapper's namespace.
                        .proprio =
                            [](const QString& pedido) {
                                // Works on a copy, as replace edits in place and the argument is
                                // const. The text must match the start tag exactly; otherwise
                                // nothing is replaced and the schema is given the wrapper's
                                // namespace.
                                return QString(pedido).replace(
                                    "<EnviarLoteRpsEnvio xmlns=\"http://nfse.abrasf.org.br\">",
                                    "<EnviarLoteRpsEnvio xmlns=\"" + kNsLogin + "\">");
                            }});
    // Reads the log while the successful send is the only one made.
    SemSegredosNosLogs(log);

    const QString indisponivel = "Essa operação não é suportada para esta cidade.";
    // The cancellation uses a key of the form "15_1", so that the refusal concerns the operation
    // and not the key. The last case is an operation the layout does have, and fails only for the
    // missing password. The carriage return inside the first message is part of the text compared.
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> casos{
        {"lote", [&] { proxy.Enviar(xml, kCredenciaisSaatri); },
         "Envio Assíncrono não disponível.\rUse o serviço de Envio Síncrono."},
        {"consulta do lote", [&] { proxy.ConsultarLote("P1", kCredenciaisSaatri); }, indisponivel},
        {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("77", "1", "1", kCredenciaisSaatri); },
         indisponivel},
        {"consulta de nota", [&] { proxy.ConsultarNota("15", kCredenciaisSaatri); }, indisponivel},
        {"cancelamento com chave válida", [&] { proxy.CancelarNota("15_1", kCredenciaisSaatri); },
         indisponivel},
        {"síncrono sem senha", [&] { proxy.EnviarSincrono(xml, "login=usuario-saatri"); },
         "Parâmetro Extra \"senha\" não possui valor"},
    };
    for (const auto& [nome, operacao, mensagem] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(MensagemDaFalha(operacao), mensagem);
    }
    // Still the one request made through Executar: none of the refused calls reached the server.
    EXPECT_EQ(servidor.Requisicoes().size(), 1);
}

// Saturno: the provider's own document with its password after every "inscricao", sent
// synchronously; the month's notes asked and the one of the number picked out (compared in
// code); the print link; the rest refused; the passwords never in a log.
TEST_F(ProvedoresLoginTest, SaturnoEnviaEConsultaONumeroNoMes)
{
    // Escaped by the stand-in: once unescaped, one whole entity and one the provider left without
    // its ";".
    const QString notas =
        QStringLiteral("<notas><nota><numero>41</numero><tomador>A &amp B</tomador></nota>"
                       "<nota><numero>42</numero><tomador>C &amp; D</tomador></nota></notas>");
    // The broken entity is in note 41, which comes before 42 in the list, so the reading has to
    // get past it to find the note asked for.
    ServidorNFSe servidor({{"/sincrono", RotaProvedor("<GerarNfseResposta><notas><nota><numero>42</numero>"
                                                      "</nota></notas></GerarNfseResposta>",
                                                      "xml")},
                           {"/notas", RotaProvedor(notas)}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("CACERESMT"));
    const QString log = Caminho("Log") + QLatin1Char('/');
    c->setDiretorioLog(log);
    TznProxyNFSe proxy(c.get());
    // The registration appears twice, so the password has to be inserted twice, once after each.
    const QString documento = "<notas><inscricao>12345</inscricao><nota><numero>1</numero></nota>"
                              "<inscricao>12345</inscricao><nota><numero>2</numero></nota></notas>";
    // Holds markup like the SAATRI password, to show that it is escaped in this layout's own key
    // element too.
    const QString senha = "Ch<a>ve&7";
    // Year and month of this date are what a query without "Ano" and "Mes" has to ask for.
    const QDate hoje = QDate::currentDate();

    // This layout takes a password alone; no login is given.
    const QString sincrono = proxy.EnviarSincrono(documento, "senha=" + senha);
    EXPECT_TRUE(sincrono.contains("<numero>42</numero>")) << sincrono.toStdString();
    // Fatal, because the checks below read request 0.
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    EXPECT_TRUE(servidor.Cabecalhos(0).value("soapaction").toString().contains("GerarNfse"));
    const QString enviado = servidor.Requisicoes().at(0);
    const QString chave = "<chave>Ch&lt;a&gt;ve&amp;7</chave>";
    // The escaped key must follow the closing "inscricao" tag directly, and both of the document's
    // registrations must have it.
    EXPECT_EQ(enviado.count("</inscricao>" + chave), 2) << enviado.toStdString();
    // The document goes as real elements under the operation, not as escaped text.
    EXPECT_TRUE(enviado.contains("<GerarNfse xmlns=\"http://nfse.abrasf.org.br\"><notas><inscricao>"))
        << enviado.toStdString();
    EXPECT_FALSE(enviado.contains("<nota>")) << enviado.toStdString();

    // Table: the number asked, the Extras, what the answer holds and lacks, the month asked.
    const std::vector<std::tuple<const char*, QString, QString, QString, QString, QString>> consultas{
        {"a nota do número, mês corrente", "42", "Senha=" + senha,
         "<numero>42</numero><tomador>C &amp; D</tomador></nota>", "<numero>41</numero>",
         "<ano>" + hoje.toString("yyyy") + "</ano><mes>" + hoje.toString("MM") + "</mes>"},
        {"número ausente, mês dado", "43", "Senha=" + senha + ";Ano=2025;Mes=03",
         "<mensagem>Nao foi possivel localizar a nota 43, verifique os dados.</mensagem>", "<numero>",
         "<ano>2025</ano><mes>03</mes>"},
    };
    // For 42 the server returns the month's two notes and the result must hold 42 without 41. For
    // 43 the same two notes come back, none matches, and the result is a message naming 43 with no
    // "numero" element at all.
    for (const auto& [nome, numero, extras, contem, sem, mes] : consultas) {
        SCOPED_TRACE(nome);
        const QString r = proxy.ConsultarNota(numero, extras);
        EXPECT_TRUE(r.contains(contem)) << r.toStdString();
        EXPECT_FALSE(r.contains(sem)) << r.toStdString();
        const QString pedido = servidor.Requisicoes().last();
        // The CNPJ and the registration are not arguments of the query, yet they must follow the
        // month in exactly this order.
        EXPECT_TRUE(pedido.contains(mes + "<cnpj>11222333000181</cnpj><inscricao>12345</inscricao>"))
            << pedido.toStdString();
        // The number asked never goes to the provider, as the choice is made on the answer. The
        // check searches the whole request, so the numbers in the table must not occur by chance
        // in the CNPJ, the registration or the dates.
        EXPECT_FALSE(pedido.contains(numero)) << pedido.toStdString();
    }
    // The password travels in the "chave" element here, so the mask is looked for there and not in
    // "Senha".
    const QString logs = LogsDoComponente(log);
    ASSERT_TRUE(logs.contains("<chave>********</chave>")) << logs.toStdString();
    EXPECT_FALSE(logs.contains("Ch&lt;a&gt;ve")) << logs.toStdString();

    // The parameter is set straight on the item. The address holds an ampersand entity followed by
    // one more semicolon, and both must shrink to a single plain ampersand in the link.
    c->ObterItem("ObterLinkImpressaoNfse")
        .Parametros()
        .SetParamValue("XML", "<nota><url>https://nfse.exemplo/ver?n=42&amp;;c=9</url></nota>");
    EXPECT_EQ(c->ExecutarComando("ObterLinkImpressaoNfse"), "https://nfse.exemplo/ver?n=42&c=9");
    // The break tag is escaped twice: one unescaping still leaves it as text, the second makes it
    // a tag.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&amp;lt;br /&amp;gt;");

    const QString indisponivel = "Essa operação não é suportada para esta cidade.";
    // The synchronous send is supported, so its case fails for the missing password and not for
    // the operation. The print command stands here with the print mode left as the component has
    // it.
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> recusas{
        {"lote", [&] { proxy.Enviar(documento, "senha=x"); },
         "Envio Assíncrono de NFS-e não disponível para este padrão."},
        {"consulta do lote", [&] { proxy.ConsultarLote("P1", QString()); }, indisponivel},
        {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("1", "1", "1", QString()); }, indisponivel},
        {"cancelamento", [&] { proxy.CancelarNota("42", QString()); }, indisponivel},
        {"síncrono sem senha", [&] { proxy.EnviarSincrono(documento, QString()); },
         "Parâmetro Extra \"senha\" não possui valor"},
        {"registro de impressão", [&] { c->ExecutarComando("GerarRegisterXml"); },
         "Para impressão, utilize o comando auxiliar ObterLinkImpressaoNfse"},
    };
    // Counted after the send and the two queries, so that it measures the refusals alone.
    const qsizetype antes = servidor.Requisicoes().size();
    for (const auto& [nome, operacao, mensagem] : recusas) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(MensagemDaFalha(operacao), mensagem);
    }
    EXPECT_EQ(servidor.Requisicoes().size(), antes);

    // Each print mode is refused in its own words; a mode the register does not know, as such.
    for (const auto& [modo, mensagem] : std::vector<std::pair<int, QString>>{
             {2, "Não existe Impressão de RPS implementada para este padrão."},
             {3, "Para impressão, utilize o comando auxiliar ObterLinkImpressaoNfse"},
             {0, "Modo não suportado para essa rotina"}}) {
        // Mode 3 gives the same words as the command in the table above, which ran with the mode
        // untouched.
        SCOPED_TRACE(modo);
        // The mode stays on the component after the loop, so a print step added below would run
        // with the last one, 0.
        c->ConfiguracoesImpressao.ModoImpressao = modo;
        EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("GerarRegisterXml"); }), mensagem);
    }
}

// METROPOLIS: the ABRASF 1.0 lote in the provider's "nfseDadosMsg" with one print pointer file per
// RPS, valid against the provider's schema; the unsigned cancellation named by the number without
// its year; the NFS-e query and the cancellation of the proxy road refused.
TEST_F(ProvedoresLoginTest, MetropolisEnviaECancelaSemAssinarOPedido)
{
    // The ABRASF 1.0 answers use this namespace, which differs from the one of the login layouts.
    const QString ns = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
    // Plain routes without a login, as the operations of this layout are called with empty Extras.
    ServidorNFSe servidor(
        {{"/lote",
          RotaProvedor(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                      "<Protocolo>MT-5</Protocolo></EnviarLoteRpsResposta>")
                           .arg(ns))},
         {"/cancela", RotaProvedor(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><Cancelamento>"
                                                  "<Confirmacao><Pedido><InfPedidoCancelamento/></Pedido>"
                                                  "</Confirmacao></Cancelamento></CancelarNfseResposta>")
                                       .arg(ns))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("LAURODEFREITASBA"));
    // The folder is set on the class and not on this component, and before the send whose pointer
    // files are counted there.
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());
    // The 1.0 schema knows natures 1 to 6 only.
    const QString tx2 = Tx2DaTela().replace("NaturezaTributacao=51", "NaturezaTributacao=1");
    const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, QString()), QString());
    const QString esquema = QStringLiteral("nfse-municipal/METROPOLIS/nfse.xsd");

    // An accepted lote comes back as its bare protocol, not as the answer's XML.
    EXPECT_EQ(proxy.Enviar(lote, QString()), "MT-5");
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    const QString enviado = servidor.Requisicoes().last();
    EXPECT_TRUE(enviado.contains("<nfseDadosMsg>")) << enviado.toStdString();
    // The lote is taken out of the provider's wrapper first, since the schema describes the lote
    // alone.
    ValidarContraEsquemaOficial(ElementoDaRequisicao(enviado, "EnviarLoteRpsEnvio"), esquema);
    // The screen's TX2 holds one RPS, hence one pointer file.
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files).size(), 1);

    // Table: the number and code asked, what the request proper holds.
    const std::vector<std::tuple<const char*, QString, QString, QStringList>> cancelamentos{
        {"número de quinze posições, código 0",
         "202600000000015",
         "0",
         {"id=\"IdPedidoCancelamento00000000015\"", "<Numero>202600000000015</Numero>",
          "<CodigoCancelamento>2</CodigoCancelamento>", "<CodigoMunicipio>2919207</CodigoMunicipio>"}},
        {"número curto, código 1",
         "15",
         "1",
         {"id=\"IdPedidoCancelamento\"", "<CodigoCancelamento>1</CodigoCancelamento>",
          "<Cnpj>11222333000181</Cnpj>"}},
    };
    // The id drops the four digits of the year: 202600000000015 gives 00000000015, while "Numero"
    // keeps all fifteen. The short number 15 leaves the id with no number at all. Code 0 goes out
    // as 2 and code 1 stays as it is.
    for (const auto& [nome, numero, codigo, contem] : cancelamentos) {
        SCOPED_TRACE(nome);
        // A reference to the item's own parameters. The three are written anew in both rounds, so
        // the second case does not rest on values left by the first.
        TznParams& p = c->ObterItem("CancelarNFSe").Parametros();
        p.SetParamValue("NumeroNFSe", numero);
        p.SetParamValue("CodigoCancelamento", codigo);
        // Left empty, so the 2919207 expected in the first case has to be filled in by the
        // component.
        p.SetParamValue("CodigoMunicipioIBGE", QString());
        EXPECT_TRUE(c->ExecutarComando("CancelarNFSe").contains("CancelarNfseResposta"));
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_TRUE(requisicao.contains("<nfseDadosMsg>")) << requisicao.toStdString();
        const QString pedido = ElementoDaRequisicao(requisicao, "CancelarNfseEnvio");
        for (const QString& trecho : contem)
            EXPECT_TRUE(pedido.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        // Only the request proper is searched, the part this layout leaves unsigned when it
        // cancels.
        EXPECT_FALSE(pedido.contains("Signature")) << pedido.toStdString();
        ValidarContraEsquemaOficial(pedido, esquema);
    }
    // The break is a single carriage return reference here, with no line feed.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&#xd;");

    // Counted after the two cancellations, which did send.
    const qsizetype antes = servidor.Requisicoes().size();
    // The cancellation refused here is the proxy's; the command run directly on the component
    // above was accepted.
    for (const auto& [nome, operacao] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"consulta de nota", [&] { proxy.ConsultarNota("15", QString()); }},
             {"cancelamento", [&] { proxy.CancelarNota("15", QString()); }}}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(MensagemDaFalha(operacao), "Essa operação não é suportada para esta cidade.");
    }
    EXPECT_EQ(servidor.Requisicoes().size(), antes);
}

// TECSYSTEM: the whole lote and the cancellation signed on their root elements (checked by
// xmlsec1), the cancellation in the provider's header template with code "0" as "1"; the lote
// query with the header asks the situation in a second request; the rest of the proxy road
// refused.
TEST_F(ProvedoresLoginTest, TecSystemAssinaORaizEConsultaASituacao)
{
    const QString ns = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
    // The lote query answers with an error and the situation service with 3. A result that holds
    // both must therefore have been put together from two answers.
    ServidorNFSe servidor(
        {{"/lote",
          RotaProvedor(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                      "<Protocolo>TS-9</Protocolo></EnviarLoteRpsResposta>")
                           .arg(ns))},
         {"/lote-consulta",
          RotaProvedor(QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno>"
                                      "<MensagemRetorno><Codigo>E4</Codigo><Mensagem>Valor invalido"
                                      "</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                      "</ConsultarLoteRpsResposta>")
                           .arg(ns))},
         {"/situacao",
          RotaProvedor(QStringLiteral("<ConsultarSituacaoLoteRpsResposta xmlns=\"%1\"><NumeroLote>1"
                                      "</NumeroLote><Situacao>3</Situacao>"
                                      "</ConsultarSituacaoLoteRpsResposta>")
                           .arg(ns))},
         {"/cancela", RotaProvedor(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><Cancelamento>"
                                                  "<Confirmacao><Pedido><InfPedidoCancelamento/></Pedido>"
                                                  "</Confirmacao></Cancelamento></CancelarNfseResposta>")
                                       .arg(ns))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("MATIASBARBOSAMG"));
    TznProxyNFSe proxy(c.get());
    // As with METROPOLIS, nature 51 is swapped for 1 before the lote is generated. If the screen's
    // TX2 no longer held that exact text, the replacement would silently do nothing.
    const QString tx2 = Tx2DaTela().replace("NaturezaTributacao=51", "NaturezaTributacao=1");
    const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, QString()), QString());
    // Exactly one signature is expected, and it must verify on the lote as generated, before it is
    // sent.
    VerificarAssinaturas(lote, "Id", 1);
    // The space after the name counts only opening tags, so the closing tag does not make it two.
    EXPECT_EQ(lote.count("<Signature "), 1) << lote.toStdString();
    // The signature has to be the last child of the root, which shows that it covers the lote and
    // not a single RPS.
    EXPECT_TRUE(lote.contains("</Signature></EnviarLoteRpsEnvio>")) << lote.toStdString();
    EXPECT_EQ(proxy.Enviar(lote, QString()), "TS-9");

    // Table: the Extras of the lote query, the requests it sends, what it answers.
    const std::vector<std::tuple<const char*, QString, QStringList, QStringList>> consultas{
        {"sem cabeçalho", QString(), {"/lote-consulta"}, {"Valor invalido"}},
        {"com cabeçalho",
         "Cabecalho=true",
         {"/lote-consulta", "/situacao"},
         {"<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>", "Valor invalido"}},
    };
    // Without the header one request is made and the provider's message comes back. With it, the
    // request at index "antes" is the lote query and the next one the situation query; the summary
    // takes 3 from the second and keeps the error text of the first.
    for (const auto& [nome, extras, caminhos, contem] : consultas) {
        SCOPED_TRACE(nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = proxy.ConsultarLote("TS-9", extras);
        for (const QString& trecho : contem)
            EXPECT_TRUE(r.contains(trecho)) << trecho.toStdString() << "\n" << r.toStdString();
        // Fatal, because the loop below indexes the new requests by this count.
        ASSERT_EQ(servidor.Requisicoes().size(), antes + caminhos.size());
        for (qsizetype i = 0; i < caminhos.size(); ++i) {
            EXPECT_EQ(servidor.Cabecalhos(int(antes + i)).value("caminho").toString(), caminhos.at(i));
            // Both requests must carry the protocol, the second one too.
            EXPECT_TRUE(servidor.Requisicoes().at(antes + i).contains("TS-9"));
        }
    }

    // The provider's answer has no "Cancelada" element: the summary asked for with
    // "Cabecalho=true" derives it from the confirmation.
    EXPECT_TRUE(proxy.CancelarNota("15", "Cabecalho=true").contains("<Cancelada>true</Cancelada>"));
    const QString requisicao = servidor.Requisicoes().last();
    // The request must be the first thing inside the wrapper, with nothing between the two.
    EXPECT_TRUE(requisicao.contains("<nfseDadosMsg><CancelarNfseEnvio")) << requisicao.toStdString();
    const QString pedido = ElementoDaRequisicao(requisicao, "CancelarNfseEnvio");
    // The call gives neither code nor municipality; 1 and 3140803 are filled in.
    EXPECT_TRUE(pedido.contains("<CodigoCancelamento>1</CodigoCancelamento>")) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains("<CodigoMunicipio>3140803</CodigoMunicipio>")) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains("</Signature></CancelarNfseEnvio>")) << pedido.toStdString();
    // Verified on the element taken out of the envelope, so the signature must still hold after
    // the wrapping.
    VerificarAssinaturas(pedido, "Id", 1);
    // The break tag is escaped once, in capitals.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&lt;BR&gt;");

    // Counted after the lote, its queries and the cancellation, so only the refused calls are
    // measured.
    const qsizetype antes = servidor.Requisicoes().size();
    for (const auto& [nome, operacao] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"síncrono", [&] { proxy.EnviarSincrono(lote, QString()); }},
             {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("77", "1", "1", QString()); }},
             {"consulta de nota", [&] { proxy.ConsultarNota("15", QString()); }}}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(MensagemDaFalha(operacao), "Essa operação não é suportada para esta cidade.");
    }
    EXPECT_EQ(servidor.Requisicoes().size(), antes);
}

// Actcon: the city's own namespace and WSDL address (of the environment, from the city's section
// of the locals file) in the lote, the synchronous wrapper of the city's version, the query by RPS
// and the signed cancellation; each request proper valid against the provider's 2.01 schema once
// the reference city's namespace is put back.
TEST_F(ProvedoresLoginTest, ActconLevaOsEnderecosDaCidade)
{
    const QString referencia =
        QStringLiteral("http://nfevaladares.portalfacil.com.br/homologacao/schema/nfse_v201.xsd");
    // The test city's address, which the documents carry as their default namespace.
    const QString wsdl = QStringLiteral("https://nfegv.exemplo.gov.br/homologacao/ws/nfse.wsdl");
    // A copy, because the shared list is constant. The longer list is used only for the server
    // addresses; in the locals file this city gets its own section, with keys the other cities do
    // not need.
    std::vector<CidadeProvedor> cidades = kCidades;
    cidades.push_back({"GOVERNADORVALADARESMG", "Actcon", "Id"});
    // The two markers take the WSDL address and the version, filled in for each round of the loop
    // below.
    const QString secao = QStringLiteral("[GOVERNADORVALADARESMG]\nCollectionName=Actcon\nIdTag=Id\n"
                                         "NameSpaceCidadeHomologacao=https://nfegv.exemplo.gov.br/ns\n"
                                         "WsdlCidadeHomologacao=%1\nNameSpaceCidade=valadares\n"
                                         "GerarAssinaturaXml=0\nVersao=%2\n");
    ServidorNFSe servidor(
        // The synchronous lote goes to the reception service: the send is not told it is synchronous.
        {{"/lote", RotaProvedor(QStringLiteral("<GerarNfseResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse>"
                                               "<InfNfse><Numero>33</Numero></InfNfse></Nfse></CompNfse>"
                                               "</ListaNfse></GerarNfseResposta>")
                                    .arg(referencia))},
         {"/por-rps",
          RotaProvedor(QStringLiteral("<ConsultarNfseRpsResposta xmlns=\"%1\"/>").arg(referencia))},
         {"/cancela", RotaProvedor(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"/>").arg(referencia))}});
    Rotas(servidor, cidades);
    // Swaps the city's address for the schema's namespace in a copy. It serves the schema check
    // only, never the signature check.
    const auto naReferencia = [&](const QString& pedido) {
        return QString(pedido).replace(wsdl, referencia);
    };
    const QString esquema = QStringLiteral("nfse-municipal/ACTCON/nfse_v201.xsd");

    // Table: the city's version, what the synchronous request holds and lacks.
    const std::vector<std::tuple<const char*, QString, QStringList, QStringList>> versoes{
        {"2.01", "2.01", {"<cabecalho versao=\"1.00\" xmlns=\"" + wsdl + "\">"}, {}},
        {"2.02", "2.02", {"<nfseDadosMsg>"}, {"nfseCabecMsg"}},
    };
    // The version is read from the locals file, so a round first writes the file and then creates
    // a component of its own.
    for (const auto& [nome, versao, contem, sem] : versoes) {
        SCOPED_TRACE(nome);
        Escrever("nfseLocais.ini", LocaisDasCidades(kCidades) + secao.arg(wsdl, versao));
        auto c = Componente(QStringLiteral("GOVERNADORVALADARESMG"));
        TznProxyNFSe proxy(c.get());
        // Without "EnvioSincrono=true" the generation itself is refused, before there is anything
        // to sign or send.
        EXPECT_EQ(MensagemDaFalha([&] { proxy.GerarXMLPorTX2(Tx2DaTela(), QString()); }),
                  "Geração de Xml Assíncrono não suportado pelo padrão Actcon.");
        const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), "EnvioSincrono=true");
        const QString assinado = proxy.AssinarXML(xml, QString());
        EXPECT_TRUE(assinado.contains("xmlns=\"" + wsdl + "\"")) << assinado.toStdString();
        const QString r = proxy.EnviarSincrono(assinado, QString());
        EXPECT_TRUE(r.contains("<Numero>33</Numero>")) << r.toStdString();
        // Fatal, because taking the last entry of an empty list is not allowed.
        ASSERT_FALSE(servidor.Requisicoes().isEmpty());
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_EQ(servidor.Cabecalhos(int(servidor.Requisicoes().size() - 1)).value("caminho").toString(),
                  "/lote");
        // Version 2.01 sends a header in the city's namespace; version 2.02 must have no header
        // element.
        for (const QString& trecho : contem)
            EXPECT_TRUE(requisicao.contains(trecho)) << trecho.toStdString() << "\n"
                                                     << requisicao.toStdString();
        for (const QString& trecho : sem)
            EXPECT_FALSE(requisicao.contains(trecho)) << trecho.toStdString() << "\n"
                                                      << requisicao.toStdString();
        // The two versions may name the request's root differently, so the second name is tried
        // when the first is not found.
        QString pedido = ElementoDaRequisicao(requisicao, "GerarNfseEnvio");
        if (pedido.isEmpty())
            pedido = ElementoDaRequisicao(requisicao, "EnviarLoteRpsEnvio");
        ASSERT_FALSE(pedido.isEmpty()) << requisicao.toStdString();
        ValidarContraEsquemaOficial(naReferencia(pedido), esquema);
        // Checked on the request as sent. The copy with the namespace swapped would fail, since
        // the change alters the signed content.
        VerificarAssinaturas(pedido, "Id", 1);
    }

    // This component reads the locals file as the last round left it, so the query and the
    // cancellation below run as version 2.02.
    auto c = Componente(QStringLiteral("GOVERNADORVALADARESMG"));
    TznProxyNFSe proxy(c.get());
    // The answer is not looked at; what matters is the request it leaves on the server.
    proxy.ConsultarNFSePorRPS("77", "1", "1", QString());
    const QString porRps = servidor.Requisicoes().last();
    // Namespace and "Cidade" come from the city's section, and the environment goes as a word of
    // its own, "homologacao".
    EXPECT_TRUE(
        porRps.contains("<nfse:ConsultarNfsePorRps xmlns:nfse=\"https://nfegv.exemplo.gov.br/ns\">"
                        "<nfse:Cidade>valadares</nfse:Cidade><nfse:Ambiente>homologacao</nfse:Ambiente>"))
        << porRps.toStdString();
    ValidarContraEsquemaOficial(naReferencia(ElementoDaRequisicao(porRps, "ConsultarNfseRpsEnvio")), esquema);

    // The municipality is given in the Extras and must go out unchanged; the code is left out and
    // becomes 1.
    proxy.CancelarNota("15", "CodigoMunicipio=3127701");
    const QString cancelamento = ElementoDaRequisicao(servidor.Requisicoes().last(), "CancelarNfseEnvio");
    EXPECT_TRUE(cancelamento.contains("<CodigoCancelamento>1</CodigoCancelamento>"))
        << cancelamento.toStdString();
    EXPECT_TRUE(cancelamento.contains("<CodigoMunicipio>3127701</CodigoMunicipio>"))
        << cancelamento.toStdString();
    // As in the loop, the schema sees the copy with the namespace swapped and the signature is
    // verified on the original.
    ValidarContraEsquemaOficial(naReferencia(cancelamento), esquema);
    VerificarAssinaturas(cancelamento, "Id", 1);

    // The document passed to the refused send is a mere placeholder, as the refusal has to come
    // before it is used.
    const qsizetype antes = servidor.Requisicoes().size();
    EXPECT_EQ(MensagemDaFalha([&] { proxy.Enviar("<x/>", QString()); }),
              "Envio Assíncrono de NFS-e não disponível para este padrão");
    EXPECT_EQ(MensagemDaFalha([&] { proxy.ConsultarLote("P1", QString()); }),
              "Essa operação não é suportada para esta cidade.");
    EXPECT_EQ(servidor.Requisicoes().size(), antes);
    // The same doubly escaped break tag as Saturno's.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&amp;lt;br /&amp;gt;");
}
