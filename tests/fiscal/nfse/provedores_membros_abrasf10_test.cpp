#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/soap_item.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <functional>

// More members of the ABRASF 1.0 family, driven through the proxy road against a stand-in of each
// provider over HTTPS: the credentials some of them carry in the request body (never in a log),
// the provider's own schema, and each member's rules for the cancellation, queries and replies.

namespace {

QJsonObject rotaMembro(const QString& corpo, const QString& modo = "escapado")
{
    return QJsonObject{{"soap", "1.1"}, {"modo", modo}, {"corpo", corpo}, {"resultado", "outputXML"}};
}

// The first element of the name in a document, as text (its namespace declarations kept).
QString elementoMembro(const QString& xml, const QString& nome)
{
    // A text that is not loadable XML gives the same empty string as a document without the
    // element. Callers that go on to check the content therefore assert that the result is not
    // empty first, otherwise a broken request would only show up as a confusing schema or
    // signature error.
    try {
        TznXPath doc(xml);
        // Matching on local-name() ignores prefix and namespace, so one lookup finds the request
        // element whatever namespace the member puts it in, and it works on a whole SOAP envelope
        // as well as on a bare document. The name is pasted between double quotes in the
        // expression, so it must not contain one itself. With several matches the first in
        // document order is taken.
        const auto nos = doc.Selecionar(QStringLiteral("//*[local-name()=\"%1\"]").arg(nome));
        return nos.empty() ? QString() : XmlDoElemento(nos.front());
    } catch (const std::exception&) {
        return {};
    }
}

// The schemas describe the member's own document and not the envelope or operation element around
// it, so callers pass the element they have already cut out with elementoMembro or unescaped from
// its argument. The schema is named by a relative path that starts with "nfse-municipal/".
void validarEsquemaMembro(const QString& xml, const QString& esquema)
{
    ValidarContraEsquemaOficial(xml, esquema);
}

// The operation fails with the schema check's message before anything reaches the provider.
void recusadoPeloEsquemaMembro(const ServidorNFSe& servidor, const std::function<void()>& operacao)
{
    const qsizetype antes = servidor.Requisicoes().size();
    try {
        operacao();
        // ADD_FAILURE records the failure and by default throws nothing, so the handler below
        // cannot swallow it. An exception that is not an EznException is not caught here either:
        // it leaves the helper and fails the test.
        ADD_FAILURE() << "sent a lote the schema refuses";
    } catch (const EznException& e) {
        // Only the beginning is compared because the members word the rest differently: WebIss and
        // Fiorilli put the first error after a blank, without the colon. Tests that care about the
        // exact wording look at it themselves after calling this helper.
        EXPECT_TRUE(e.Mensagem().startsWith("O arquivo contém 1 ou mais erros na validação de esquema"))
            << e.Mensagem().toStdString();
    }
    EXPECT_EQ(servidor.Requisicoes().size(), antes);
}

// Every log file the component wrote, read whole.
QString logsDoComponente(const QString& pasta)
{
    return LogsDoComponente(pasta);
}

} // namespace

// Fixture with one city for each member under test. The city name does more than pick the member:
// the municipality code expected in a request belongs to it, such as 4127700 for TOLEDO or 3170107
// for UBERABA, so moving a member to another city changes those expectations too.
class ProvedoresMembrosAbrasf10Test : public NFSeTeste
{
protected:
    void SetUp() override
    {
        NFSeTeste::SetUp();
        // Escrever replaces the whole file. A test that needs other cities writes nfseLocais.ini
        // again and loses these sections, which is how CASCAVEL is FissLex in one test and
        // ISSNETONLINE in another. A test that wants to keep them reads the file and appends, as
        // the one with SOROCABA does.
        Escrever("nfseLocais.ini", "[LAGES]\nCollectionName=CSM\nIdTag=id\n"
                                   "[CASCAVEL]\nCollectionName=FissLex\nIdTag=id\n"
                                   "[TOLEDO]\nCollectionName=LEXSOM\nIdTag=id\n"
                                   "[PIRACICABA]\nCollectionName=Simpliss\nIdTag=id\n"
                                   "[UBERABA]\nCollectionName=ISSINTEL\nIdTag=id\n"
                                   "[FRANCA]\nCollectionName=Tinus\nIdTag=id\n"
                                   "[MAUA]\nCollectionName=FIORILLI\nIdTag=Id\n"
                                   "[JUNDIAI]\nCollectionName=DEVEL\nIdTag=Id\n"
                                   "[ARACAJU]\nCollectionName=WebIss\nIdTag=Id\n"
                                   "[SERRA]\nCollectionName=GOVBR\nIdTag=Id\n"
                                   "[ITAJAI]\nCollectionName=Publica\nIdTag=id\n"
                                   "[NATAL]\nCollectionName=NATAL\nIdTag=Id\n");
    }
    void Rotas(const ServidorNFSe& s)
    {
        QString t;
        // The five values go in with one call of arg, which fills all the places in a single pass,
        // so a percent sign in a URL cannot be taken for another place. %1 is the send path, %2
        // the queries, %3 the cancellation, %4 the city and %5 the lote query, which differs from
        // %2 for FRANCA only.
        for (const char* cidade : {"LAGES", "CASCAVEL", "TOLEDO", "PIRACICABA", "UBERABA", "FRANCA", "MAUA",
                                   "JUNDIAI", "ARACAJU", "SERRA", "ITAJAI", "NATAL"})
            t += QStringLiteral(
                     "[%4]\nSoapURI=http://tempuri.org\nNFSeRecepcionarLoteRps=%1\nGerarNfse=%1\n"
                     "NFSeConsultarSituacaoLoteRps=%2\nNFSeConsultarLoteRps=%5\n"
                     "NFSeConsultarNfsePorRps=%2\nNFSeConsultarNfse=%2\nNFSeCancelarNfse=%3\nNFSe=%1\n")
                     .arg(s.Url("/lote"), s.Url("/consulta"), s.Url("/cancela"), QLatin1String(cidade),
                          // Tinus answers its lote queries in CDATA sections.
                          s.Url(QLatin1String(cidade) == QLatin1String("FRANCA") ? "/cdata" : "/consulta"));
        Escrever("nfseServidoresHom.ini", t);
        Escrever("nfseServidoresProd.ini", t);
    }
    // Gives a component that writes its logs under the test's own folder, where the test reads
    // them back through Caminho("Log"). Several components created this way in one test write to
    // the same folder, so a later search covers what all of them logged.
    std::unique_ptr<TznNFSe> ComLog(const QString& cidade)
    {
        auto c = Componente(cidade);
        c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
        return c;
    }
};

// A login and a password the provider reads in the request body reach the provider, never a log:
// each request carries them, each log file has them masked, and a request without one of them
// fails before anything is built or sent.
TEST_F(ProvedoresMembrosAbrasf10Test, CredenciaisNoCorpoDoPedidoChegamAoProvedorENuncaAoLog)
{
    ServidorNFSe servidor(
        {{"/lote", rotaMembro("<EnviarLoteRpsResposta><Protocolo>C55</Protocolo></EnviarLoteRpsResposta>")},
         {"/consulta",
          rotaMembro("<ConsultarLoteRpsResposta><Situacao>2</Situacao></ConsultarLoteRpsResposta>")},
         {"/cancela", rotaMembro("<CancelarNfseResposta><Cancelamento><Confirmacao><Pedido>"
                                 "<InfPedidoCancelamento/></Pedido></Confirmacao></Cancelamento>"
                                 "</CancelarNfseResposta>")}});
    Rotas(servidor);
    const QString login = QStringLiteral("98765432000155");
    const QString senha = QStringLiteral("Se&nha<9>");
    // The login stands between blanks here, while the request is expected to hold it without them,
    // so this also covers the trimming of an Extras value. The password holds characters that XML
    // has to escape, which makes its form in the request differ from the one typed; the log search
    // below therefore looks for both.
    const QString extras = QStringLiteral("Login= %1 ;Senha=%2;Cabecalho=true").arg(login, senha);
    // A lote with no RPS at all, enough for a send that passes the caller's text on unchanged.
    // Despite its name the row that uses it runs for CSM and for SIMPLISS alike.
    const QString loteCsm =
        QStringLiteral("<EnviarLoteRpsEnvio xmlns=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\">"
                       "<LoteRps id=\"L1\"><NumeroLote>1</NumeroLote><Cnpj>11222333000181</Cnpj>"
                       "<InscricaoMunicipal>12345</InscricaoMunicipal><QuantidadeRps>0</QuantidadeRps>"
                       "<ListaRps/></LoteRps></EnviarLoteRpsEnvio>");
    struct Caso
    {
        const char* nome;
        std::function<QString(TznProxyNFSe&, TznNFSe&, const QString& extras)> operacao;
        QString caminho, envio, esquema;
        QString resposta;      // what the answer holds
        bool sincrono = false; // the synchronous issue (SIMPLISS only)
    };
    // One table serves both members, so each row has to hold for CSM and for SIMPLISS, down to the
    // schema file, which is taken from the SIMPLISS folder for both. Each row receives its Extras
    // as an argument, which lets the second half of the test repeat the same operations without a
    // password.
    const std::vector<Caso> casos{
        {"situação",
         [](TznProxyNFSe&, TznNFSe& c, const QString& e) {
             // The status query is run as the component's own item, so the protocol and the Extras
             // are set as parameters instead of being passed to a proxy method. The credentials
             // must reach the request by this road just as they do by the proxy's.
             TznParams& p = c.ObterItem("ConsultarSituacaoLoteRPS").Parametros();
             p.SetParamValue("Protocolo", "P9");
             p.SetParamValue("Extras", e);
             return c.ExecutarComando("ConsultarSituacaoLoteRPS");
         },
         "/consulta", "ConsultarSituacaoLoteRpsEnvio", "nfse-municipal/SIMPLISS/nfse_3.xsd", "Situacao2"},
        {"lote", [](TznProxyNFSe& p, TznNFSe&, const QString& e) { return p.ConsultarLote("P77", e); },
         "/consulta", "ConsultarLoteRpsEnvio", "nfse-municipal/SIMPLISS/nfse_3.xsd", "<SituacaoLote>"},
        {"rps",
         [](TznProxyNFSe& p, TznNFSe&, const QString& e) { return p.ConsultarNFSePorRPS("77", "A", "1", e); },
         "/consulta", "ConsultarNfseRpsEnvio", "nfse-municipal/SIMPLISS/nfse_3.xsd", "Situacao2"},
        {"nota", [](TznProxyNFSe& p, TznNFSe&, const QString& e) { return p.ConsultarNota("15", e); },
         "/consulta", "ConsultarNfseEnvio", "nfse-municipal/SIMPLISS/nfse_3.xsd", "Situacao2"},
        // Keyed by the first part of the key; not signed.
        {"cancelamento",
         [](TznProxyNFSe& p, TznNFSe&, const QString& e) { return p.CancelarNota("15_2", e); }, "/cancela",
         "CancelarNfseEnvio", "nfse-municipal/SIMPLISS/nfse_3.xsd", "<Cancelada>true</Cancelada>"},
        // The caller's lote goes as it is: no schema check, no escaping, no wrapper of the road.
        {"envio", [&](TznProxyNFSe& p, TznNFSe&, const QString& e) { return p.Enviar(loteCsm, e); }, "/lote",
         "EnviarLoteRpsEnvio", QString(), "C55"},
        // The document goes in the provider's wrapper beside the login, its namespaces corrected.
        {"envio síncrono",
         [](TznProxyNFSe& p, TznNFSe&, const QString& e) {
             // The root and its children start out in one default namespace, which the root
             // declares. The wrapper expected below shows what becomes of that, so both a child
             // with content and an empty one with an attribute are present.
             return p.EnviarSincrono(
                 "<GerarNovaNfseEnvio "
                 "xmlns=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\"><Prestador>"
                 "<Cnpj>11222333000181</Cnpj></Prestador><InformacaoNfse id=\"N1\"/></GerarNovaNfseEnvio>",
                 e);
         },
         "/lote", "GerarNovaNfseEnvio", QString(), "C55", true},
    };
    // `cidade` selects the component through the ini file, while `nome` is the spelling the member
    // uses for itself in its refusal message. The two spellings are not the same thing: the ini
    // file has "Simpliss" where the message has "SIMPLISS".
    struct Padrao
    {
        const char* cidade;
        const char* nome;
    };
    for (const Padrao padrao : {Padrao{"LAGES", "CSM"}, Padrao{"PIRACICABA", "SIMPLISS"}}) {
        auto c = ComLog(QLatin1String(padrao.cidade));
        TznProxyNFSe proxy(c.get());
        for (const Caso& caso : casos) {
            // CSM has no synchronous issue. Its refusal is covered by
            // OperacoesRecusadasEQuebraDeLinhaDeCadaMembro, so running the row here would only
            // fail on that message.
            if (caso.sincrono && QLatin1String(padrao.nome) == QLatin1String("CSM"))
                continue;
            SCOPED_TRACE(std::string(padrao.nome) + " " + caso.nome);
            // The count before the call is also the index of the request the call adds. With three
            // requests already served, `antes` is 3 and the new request's headers are at index 3.
            // The assertion after the call makes sure that entry exists before it is read.
            const qsizetype antes = servidor.Requisicoes().size();
            const QString resposta = caso.operacao(proxy, *c, extras);
            ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
            EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caso.caminho);
            EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
            const QString corpo = ExtrairCorpoSoap(servidor.Requisicoes().last());
            // The password is compared in its escaped form, once escaped and no more. That shows
            // the Autenticacao block stands in the body as real elements and that the value was
            // escaped when it was put there, not pasted raw, which would break the XML.
            EXPECT_TRUE(corpo.contains(
                QStringLiteral("<Autenticacao><Login>%1</Login><Senha>%2</Senha></Autenticacao>")
                    .arg(login, EscaparTextoXml(senha))))
                << corpo.toStdString();
            // The credentials sit beside the member's document and not inside it. Cutting the
            // document out first is what allows the schema check, since the Autenticacao element
            // is not part of what is validated here.
            const QString envio = elementoMembro(corpo, caso.envio);
            ASSERT_FALSE(envio.isEmpty()) << corpo.toStdString();
            if (!caso.esquema.isEmpty())
                validarEsquemaMembro(envio, caso.esquema);
            EXPECT_FALSE(envio.contains("Signature"));
            if (caso.sincrono) {
                // The root moves to the prefix `sis` in the service's namespace, so its children
                // can no longer inherit the document's namespace from it. Prestador and
                // InformacaoNfse must each declare that namespace themselves, or they would end up
                // in the one GerarNfse declares. The expression tolerates white space only where
                // the wrapper may have some.
                static const QRegularExpression sincrono(
                    "<GerarNfse "
                    "xmlns=\"http://www.sistema.com.br/Sistema.Ws.Nfse\">\\s*<sis:GerarNovaNfseEnvio\\s+"
                    "xmlns:sis=\"http://www.sistema.com.br/Sistema.Ws.Nfse\"><Prestador "
                    "xmlns=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\">");
                EXPECT_TRUE(corpo.contains(sincrono)) << corpo.toStdString();
                EXPECT_TRUE(corpo.contains(
                    "<InformacaoNfse xmlns=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\" "
                    "id=\"N1\"/>"))
                    << corpo.toStdString();
                // The quoted header value must end in the operation's name. The row shares its
                // path with the ordinary send, so the path alone would not tell the two services
                // apart.
                EXPECT_TRUE(
                    servidor.Cabecalhos(int(antes)).value("soapaction").toString().endsWith("/GerarNfse\""));
            }
        }
    }
    // The search for a known protocol comes first for a reason: if no log had been written, or the
    // folder were wrong, the text would be empty and the searches for the login and the password
    // below would pass without proving anything.
    const QString logs = logsDoComponente(Caminho("Log"));
    EXPECT_TRUE(logs.contains("<Protocolo>P77</Protocolo>")) << "the requests are logged";
    for (const QString& segredo : {login, EscaparTextoXml(senha), senha})
        EXPECT_FALSE(logs.contains(segredo)) << segredo.toStdString() << "\n" << logs.toStdString();

    // Without the password: the provider's message, nothing sent.
    const qsizetype enviadas = servidor.Requisicoes().size();
    // The same rows run again with a password made of blanks only, which has to count as no
    // password. The login is present, so the refusal is owed to the password alone.
    for (const Padrao padrao : {Padrao{"LAGES", "CSM"}, Padrao{"PIRACICABA", "SIMPLISS"}})
        for (const Caso& caso : casos) {
            if (caso.sincrono && QLatin1String(padrao.nome) == QLatin1String("CSM"))
                continue;
            SCOPED_TRACE(std::string(padrao.nome) + " " + caso.nome + " sem senha");
            // A fresh component for each row keeps the credentials of an earlier run out of the
            // picture: nothing set on an item in the first half of the test can fill in for the
            // missing password.
            auto semSenha = ComLog(QLatin1String(padrao.cidade));
            TznProxyNFSe p(semSenha.get());
            try {
                caso.operacao(p, *semSenha, QStringLiteral("Login=%1;Senha=  ").arg(login));
                ADD_FAILURE() << "sent without the password";
            } catch (const EznNFSeProxyException& e) {
                // Only the start is compared, up to the carriage return before the example. The
                // member's name in the message must match the city's member, and the exception
                // type is the proxy's even for the row that runs the component's own item.
                EXPECT_TRUE(e.Mensagem().startsWith(
                    QStringLiteral(
                        "Para cidades padrão %1 é necessário incluir no parâmetro Extras o Login e "
                        "Senha. Ex:\r")
                        .arg(QLatin1String(padrao.nome))))
                    << e.Mensagem().toStdString();
            }
        }
    // Checked once for all rows. The count was taken before the loop, so a single request sent by
    // any row without the password would show here.
    EXPECT_EQ(servidor.Requisicoes().size(), enviadas);
}

// Each member's own rules, one row per rule: what the request holds and how the reply is read.
TEST_F(ProvedoresMembrosAbrasf10Test, RegrasDeCadaMembroNoPedidoENaResposta)
{
    // One reply serves three members that read it differently. FissLex finds its error under
    // tcMensagemRetorno and ISSIntel under the lower-case codigo, so both report an error list
    // with state 3. LEXSOM recognises neither and reports "undefined" with state 1. Changing this
    // payload therefore affects the rows of all three.
    ServidorNFSe servidor(
        {{"/consulta",
          // The error code as FissLex ("tcMensagemRetorno") and as ISSIntel (a lower-case "codigo")
          // write it; neither is the ABRASF "MensagemRetorno/Codigo".
          rotaMembro(
              "<ConsultarLoteRpsResposta><ListaMensagemRetorno><tcMensagemRetorno><Codigo>E4</Codigo>"
              "<Mensagem>Lote inexistente</Mensagem></tcMensagemRetorno><MensagemRetorno><codigo>E4</codigo>"
              "</MensagemRetorno></ListaMensagemRetorno></ConsultarLoteRpsResposta>")},
         {"/cdata", rotaMembro("<ConsultarLoteRpsResposta><Situacao>2</Situacao><Obs>a<b</Obs>"
                               "</ConsultarLoteRpsResposta>",
                               "cdata")},
         {"/cancela", rotaMembro("<CancelarNfseResposta><Cancelamento><Confirmacao><Pedido>"
                                 "<InfPedidoCancelamento/></Pedido></Confirmacao></Cancelamento>"
                                 "</CancelarNfseResposta>")}});
    Rotas(servidor);
    struct Caso
    {
        const char* nome;
        const char* cidade;
        std::function<QString(TznProxyNFSe&, TznNFSe&)> operacao;
        // The request as the provider reads it (the escaped cancellation of FissLex unescaped).
        std::function<QString(const QString& corpo)> pedido;
        // Both lists are searched in what `pedido` returns, that is in the request as the provider
        // would read it after unescaping, and not in the raw SOAP body. A text written with
        // escaped marks would not be found there.
        QStringList contem, naoContem;
        QString resposta, esquema;
        // Zero skips the signature check; it does not assert that the request is unsigned. A row
        // that has to prove the absence of a signature needs a text in `naoContem`.
        int assinaturas = 0;
        // The element the signatures are checked in (the request is signed whole when it is
        // the wrapper).
        QString assinado = QStringLiteral("CancelarNfseEnvio");
    };
    // The usual way to the request, shared by the rows whose document needs no special treatment.
    // Only the FissLex cancellation brings a function of its own, because there the escaping
    // itself is under test.
    const auto conteudo = [](const QString& corpo) { return ExtrairConteudoEscapado(corpo); };
    // The cancellation rows show who decides the municipality. LEXSOM in TOLEDO sends the city's
    // 4127700, unless the Extras name another, here 4106902. ISSIntel in UBERABA gets the same
    // Extras and still sends the city's 3170107. Tinus sends 0.
    const std::vector<Caso> casos{
        {"Lexsom cancela com o município da cidade",
         "TOLEDO",
         [](TznProxyNFSe& p, TznNFSe&) { return p.CancelarNota("15", "Cabecalho=true"); },
         conteudo,
         {"<CodigoMunicipio>4127700</CodigoMunicipio>"},
         {},
         "<Cancelada>true</Cancelada>",
         "nfse-municipal/LEXSOM/NFSE.xsd",
         1},
        {"Lexsom cancela com o município dos extras",
         "TOLEDO",
         [](TznProxyNFSe& p, TznNFSe&) { return p.CancelarNota("15", "CodigoMunicipioIBGE=4106902"); },
         conteudo,
         {"<CodigoMunicipio>4106902</CodigoMunicipio>"},
         {},
         "InfPedidoCancelamento",
         "nfse-municipal/LEXSOM/NFSE.xsd",
         1},
        // The signed request goes escaped inside the envelope: its signature is over the request.
        {"FissLex cancela com o pedido escapado",
         "CASCAVEL",
         [](TznProxyNFSe& p, TznNFSe&) {
             return p.CancelarNota("15", "Cabecalho=true;CodigoCancelamento=1");
         },
         [](const QString& corpo) {
             // The opening tag "<xmlEnvio>" is ten characters long, so the request starts at a +
             // 10 and is b - a - 10 long. With the tag at 100 and its end at 600, that is 490
             // characters from position 110. The text is first checked to be escaped, because the
             // unescaping that follows would hide a request sent as plain elements.
             const qsizetype a = corpo.indexOf("<xmlEnvio>"), b = corpo.indexOf("</xmlEnvio>");
             EXPECT_TRUE(corpo.mid(a, b - a).contains("&lt;CancelarNfseEnvio")) << corpo.toStdString();
             return DesescaparTextoXml(corpo.mid(a + 10, b - a - 10));
         },
         {"<CodigoCancelamento>1</CodigoCancelamento>"},
         {},
         "<Cancelada>true</Cancelada>",
         "nfse-municipal/FISSLEX/nfse.xsd",
         1},
        // The taker's empty registration stays; the CNPJ is the company's as it is.
        {"FissLex consulta nota pelo tomador dos extras",
         "CASCAVEL",
         [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarNota("15", "TomadorCPFCNPJ=99888777000166"); },
         conteudo,
         {"<Tomador><CpfCnpj><Cnpj>99888777000166</Cnpj></CpfCnpj><InscricaoMunicipal/></Tomador>",
          "<NumeroNfse>15</NumeroNfse>"},
         {},
         "tcMensagemRetorno",
         QString(),
         0},
        // Its lote errors stand in "tcMensagemRetorno".
        {"FissLex lê os erros do lote",
         "CASCAVEL",
         [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarLote("P1", "Cabecalho=true"); },
         conteudo,
         {"<Protocolo>P1</Protocolo>"},
         {},
         "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>",
         "nfse-municipal/FISSLEX/nfse.xsd",
         0},
        {"ISSIntel lê os erros do lote em codigo",
         "UBERABA",
         [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarLote("P1", "Cabecalho=true"); },
         conteudo,
         {"<Protocolo>P1</Protocolo>"},
         {},
         "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>",
         "nfse-municipal/ABRASF/nfse.xsd",
         0},
        // The proxy cancellation names the company's city whatever the Extras say.
        {"ISSIntel cancela sempre com o município da cidade",
         "UBERABA",
         [](TznProxyNFSe& p, TznNFSe&) { return p.CancelarNota("15", "CodigoMunicipioIBGE=4106902"); },
         conteudo,
         {"<CodigoMunicipio>3170107</CodigoMunicipio>"},
         {},
         "InfPedidoCancelamento",
         "nfse-municipal/ABRASF/nfse.xsd",
         1},
        // The wrapped request signed whole: the signature in the pedido, over the document.
        {"Tinus cancela assinando o pedido inteiro",
         "FRANCA",
         [](TznProxyNFSe& p, TznNFSe&) { return p.CancelarNota("15", "CodigoCancelamento=1"); },
         conteudo,
         {"<CancelarNfse xmlns=\"http://www.tinus.com.br/\"><Arg><CancelarNfseEnvio",
          "<CodigoMunicipio>0</CodigoMunicipio>", "</InfPedidoCancelamento><Signature"},
         {"Id=\"Cancelamento_"},
         "InfPedidoCancelamento",
         "nfse-municipal/TINUS/nfsetempuri.xsd",
         1,
         "CancelarNfse"},
        {"Tinus escapa as seções CDATA da consulta",
         "FRANCA",
         [](TznProxyNFSe&, TznNFSe& c) {
             // The query runs as the component's item so that the reply is seen as the item
             // returns it, without the proxy's reading. FRANCA's lote query is routed to the path
             // that answers in CDATA. The payload holds a bare "<" in "a<b", legal inside CDATA
             // but not outside it, so dropping the section without escaping its content would
             // leave broken XML.
             c.ObterItem("ConsultarLoteRPS").Parametros().SetParamValue("Protocolo", "P1");
             return c.ExecutarComando("ConsultarLoteRPS");
         },
         conteudo,
         {"<Protocolo>P1</Protocolo>"},
         {},
         "<outputXML>&lt;ConsultarLoteRpsResposta&gt;&lt;Situacao&gt;2&lt;/Situacao&gt;&lt;Obs&gt;a&lt;b&lt;/"
         "Obs&gt;",
         QString(),
         0},
        {"Lexsom não lê erros fora de MensagemRetorno",
         "TOLEDO",
         [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarLote("P1", "Cabecalho=true"); },
         conteudo,
         {"<Protocolo>P1</Protocolo>"},
         {},
         "<TipoRetorno>undefined</TipoRetorno><SituacaoLote>1</SituacaoLote>",
         "nfse-municipal/LEXSOM/NFSE.xsd",
         0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto c = Componente(QLatin1String(caso.cidade));
        TznProxyNFSe proxy(c.get());
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao(proxy, *c);
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        const QString pedido = caso.pedido(ExtrairCorpoSoap(servidor.Requisicoes().last()));
        for (const QString& t : caso.contem)
            EXPECT_TRUE(pedido.contains(t)) << t.toStdString() << "\n" << pedido.toStdString();
        for (const QString& t : caso.naoContem)
            EXPECT_FALSE(pedido.contains(t)) << t.toStdString() << "\n" << pedido.toStdString();
        // The schema knows the cancellation by its own element, and Tinus puts that element inside
        // CancelarNfse and Arg. When a cancellation is present it is cut out for the check; any
        // other request is checked as it stands.
        const QString envio =
            pedido.contains("<CancelarNfseEnvio") ? elementoMembro(pedido, "CancelarNfseEnvio") : pedido;
        if (!caso.esquema.isEmpty())
            validarEsquemaMembro(envio, caso.esquema);
        // The element handed over must be the one that was signed. For Tinus that is the outer
        // CancelarNfse, since its signature covers the whole document: taking only the inner
        // element out would change the content the digest was computed over.
        if (caso.assinaturas > 0)
            VerificarAssinaturas(elementoMembro(pedido, caso.assinado), "id", caso.assinaturas);
        // Applied to every row, though only the FRANCA query is answered in CDATA. The section
        // marks must not reach the caller in any member's reply.
        EXPECT_FALSE(resposta.contains("<![CDATA[")) << resposta.toStdString();
    }
}

// What a member refuses fails with its own message before anything is built or sent; the line
// break each member writes.
TEST_F(ProvedoresMembrosAbrasf10Test, OperacoesRecusadasEQuebraDeLinhaDeCadaMembro)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    struct Caso
    {
        const char* cidade;
        std::function<void(TznProxyNFSe&)> operacao;
        // `mensagem` is a part of the refusal's text, and `quebra` is the line break the member
        // reports through RetornaStringQuebraDeLinha. The two have nothing to do with each other;
        // they share a row only because both are fixed for a member.
        QString mensagem, quebra;
    };
    const QString sincrono = QStringLiteral("Envio Síncrono de NFS-e não disponível para este padrão");
    const auto enviarSincrono = [](TznProxyNFSe& p) {
        // The Extras carry a login and a password because CSM demands them for its operations.
        // Without them its refusal could be the one about the credentials instead of the one about
        // the synchronous send.
        p.EnviarSincrono("<GerarNfseEnvio/>", "Login=1;Senha=2");
    };
    // FissLex is also refused an invoice query whose Extras name no taker. The counterpart that
    // succeeds, with TomadorCPFCNPJ given, is in RegrasDeCadaMembroNoPedidoENaResposta.
    const std::vector<Caso> casos{
        {"LAGES", enviarSincrono, sincrono, "|"},
        {"CASCAVEL", enviarSincrono, sincrono, "\r\n"},
        {"TOLEDO", enviarSincrono, sincrono, "\r\n"},
        {"CASCAVEL", [](TznProxyNFSe& p) { p.ConsultarNota("15", QString()); },
         "Para realizar Consulta de NFSe no padrão FIssLex é obrigatório o CNPJ do tomador.", "\r\n"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cidade);
        auto c = Componente(QLatin1String(caso.cidade));
        TznProxyNFSe proxy(c.get());
        try {
            caso.operacao(proxy);
            ADD_FAILURE() << "the operation was not refused";
        } catch (const EznException& e) {
            EXPECT_TRUE(e.Mensagem().contains(caso.mensagem)) << e.Mensagem().toStdString();
        }
        // Asked on the same component after the refusal, so this also shows that a refused
        // operation leaves the component usable.
        EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), caso.quebra);
    }
    // Checked after all the rows: a single request from any of them would show here, including one
    // whose message happened to match.
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

// The TX2 of the screen in each member's own shape: Tinus's lote inside the provider's operation
// element with "Id" attributes, CSM's and SIMPLISS's lote in the provider's schema namespace.
TEST_F(ProvedoresMembrosAbrasf10Test, LoteDoTx2NaFormaDeCadaMembro)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    struct Caso
    {
        const char* cidade;
        QStringList contem, naoContem;
    };
    // The text forbidden for Tinus begins with a blank so that it matches a whole attribute name.
    // Comparison is case-sensitive, so Id="L1" does not count as id="L1". For CSM and SIMPLISS the
    // lower-case attribute is the right one, and the lote declares the member's namespace itself.
    const std::vector<Caso> casos{
        {"FRANCA",
         {"<RecepcionarLoteRps><Arg><LoteRps Id=\"L1\"", "</Arg></RecepcionarLoteRps>"},
         {" id=\""}},
        {"LAGES", {"<LoteRps xmlns=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\" id=\"L1\""}, {}},
        {"PIRACICABA",
         {"<LoteRps xmlns=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\" id=\"L1\""},
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cidade);
        auto c = Componente(QLatin1String(caso.cidade));
        TznProxyNFSe proxy(c.get());
        // The conversion runs with empty Extras even for the two members that demand a login when
        // they send. The login belongs to the request and is not needed to build the lote.
        const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), QString());
        for (const QString& t : caso.contem)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        for (const QString& t : caso.naoContem)
            EXPECT_FALSE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
    }
}

// Tinus's correction, which every request passes through: only the lower-case "id" attribute
// becomes "Id", the mapping's misspelt construction block is named right, and an empty text comes
// back empty (the ABRASF correction asks for one).
TEST_F(ProvedoresMembrosAbrasf10Test, TinusCorrigeTextoVazioESoOIdMinusculo)
{
    auto c = Componente(QStringLiteral("FRANCA"));
    // The second row keeps "ID" and changes "id" on the same element, so a replacement that
    // ignored letter case would be caught. The misspelt block has to be renamed in its start tag
    // and its end tag alike, or the fragment would no longer be well formed.
    const std::vector<std::pair<QString, QString>> casos{
        {QString(), QString()},
        {"<Rps ID=\"a\" id=\"b\"><ContrucaoCivil><Art>1</Art></ContrucaoCivil></Rps>",
         "<Rps ID=\"a\" Id=\"b\"><ConstrucaoCivil><Art>1</Art></ConstrucaoCivil></Rps>"},
        {"<EnviarLoteRpsEnvio xmlns=\"http://outro\"><LoteRps/></EnviarLoteRpsEnvio>",
         "<EnviarLoteRpsEnvio xmlns=\"http://outro\"><LoteRps/></Arg></RecepcionarLoteRps>"},
    };
    for (const auto& [entrada, esperado] : casos) {
        SCOPED_TRACE(entrada.toStdString());
        c->ObterItem("CorrigirXml").Parametros().SetParamValue("XML", entrada);
        EXPECT_EQ(c->ExecutarComando("CorrigirXml"), esperado);
    }
}

// Fiorilli speaks the 2.01 documents with a login and a password in every request: each request
// holds them and its document passes the provider's schema, the cancellation is signed on "C1"
// with the municipality of the Extras or the city, the logs never show the password, and a
// request without it (or a lote of the other kind of send) fails before anything is sent.
TEST_F(ProvedoresMembrosAbrasf10Test, FiorilliLevaOLoginEmCadaPedidoENuncaAoLog)
{
    ServidorNFSe servidor(
        {{"/lote",
          rotaMembro("<EnviarLoteRpsResposta><Protocolo>F9</Protocolo></EnviarLoteRpsResposta>", "xml")},
         {"/consulta",
          rotaMembro("<ConsultarLoteRpsResposta><Situacao>2</Situacao></ConsultarLoteRpsResposta>", "xml")},
         {"/cancela", rotaMembro("<CancelarNfseResposta><RetCancelamento/></CancelarNfseResposta>", "xml")}});
    Rotas(servidor);
    // The characters that need escaping are there on purpose: the request must hold the escaped
    // form, and the log search below looks for that same form.
    const QString senha = QStringLiteral("Fi<o>&rilli");
    const QString extras = QStringLiteral("Login=55555555555555;Senha=%1").arg(senha);
    const QString esquema = QStringLiteral("nfse-municipal/FIORILLI/nfse_v201.xsd");
    struct Caso
    {
        const char* nome;
        std::function<QString(TznProxyNFSe&, const QString& extras)> operacao;
        // `envio` does double duty. It names the element cut out of the body, and the loop
        // compares it with "CancelarNfseEnvio" to decide how many signatures to expect and whether
        // to look for the identifier "C1".
        QString envio, mensagem; // the document sent; the message without the password
        QStringList contem;
        bool assinado = false;
    };
    // Each row takes the Extras as an argument and passes them to every step it runs. The same
    // table can therefore run twice, first with the password and then without it, and each
    // operation must answer the second time with the message for its own kind: query, cancellation
    // or send.
    const std::vector<Caso> casos{
        {"lote",
         [](TznProxyNFSe& p, const QString& e) { return p.ConsultarLote("P77", e); },
         "ConsultarLoteRpsEnvio",
         "Parâmetros Extras para Consulta: Login=55555555555555;Senha=",
         {"<Protocolo>P77</Protocolo>"}},
        {"rps",
         [](TznProxyNFSe& p, const QString& e) { return p.ConsultarNFSePorRPS("77", "A", "1", e); },
         "ConsultarNfseRpsEnvio",
         "Parâmetros Extras para Consulta: Login=55555555555555;Senha=",
         {"<Numero>77</Numero>"}},
        {"nota",
         [](TznProxyNFSe& p, const QString& e) { return p.ConsultarNota("15", e); },
         "ConsultarNfseServicoPrestadoEnvio",
         "Parâmetros Extras para Consulta: Login=55555555555555;Senha=",
         {"<NumeroNfse>15</NumeroNfse><Pagina>1</Pagina>"}},
        {"cancelamento",
         [](TznProxyNFSe& p, const QString& e) {
             // The municipality is appended to whatever Extras the row was given, so the login
             // stays in front. No cancellation code is given, and the request is expected to hold
             // the default "2".
             return p.CancelarNota("15", e + ";CodigoMunicipio=4106902");
         },
         "CancelarNfseEnvio",
         "Parâmetros Extras para Cancelamento: Login=55555555555555;Senha=",
         {"<CodigoMunicipio>4106902</CodigoMunicipio><", "<CodigoCancelamento>2</CodigoCancelamento>"},
         true},
        // The screen's TX2 as the provider's lote, signed (every RPS, then the lote).
        {"envio",
         [](TznProxyNFSe& p, const QString& e) {
             // Conversion, signature and send in the order they depend on each other: the
             // signature covers the converted lote, so nothing may change the document after
             // AssinarXML, and Enviar has to pass it on intact.
             return p.Enviar(p.AssinarXML(p.GerarXMLPorTX2(Tx2DaTela(), e), e), e);
         },
         "EnviarLoteRpsEnvio",
         "Parâmetros Extras para Envio: Login=55555555555555;Senha=",
         {},
         true},
        {"envio síncrono",
         [](TznProxyNFSe& p, const QString& e) {
             // The switch for the synchronous lote goes only to the conversion, because that is
             // where the root element is chosen. Signature and send get the plain Extras and go by
             // the document they are handed. The value is written in upper case, so the letter
             // case of "TRUE" is covered too.
             const QString sincrono = e + QStringLiteral(";EnvioSincrono=TRUE");
             return p.EnviarSincrono(p.AssinarXML(p.GerarXMLPorTX2(Tx2DaTela(), sincrono), e), e);
         },
         "EnviarLoteRpsSincronoEnvio",
         "Parâmetros Extras para Envio: Login=55555555555555;Senha=",
         {},
         true},
    };
    auto c = ComLog(QStringLiteral("MAUA"));
    TznProxyNFSe proxy(c.get());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qsizetype antes = servidor.Requisicoes().size();
        caso.operacao(proxy, extras);
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        const QString corpo = ExtrairCorpoSoap(servidor.Requisicoes().last());
        // The credentials follow the document's own rules for escaping: the password is compared
        // as it must look inside XML text. Both elements are expected side by side with nothing
        // between them.
        EXPECT_TRUE(
            corpo.contains(QStringLiteral("<username>55555555555555</username><password>%1</password>")
                               .arg(EscaparTextoXml(senha))))
            << corpo.toStdString();
        const QString envio = elementoMembro(corpo, caso.envio);
        ASSERT_FALSE(envio.isEmpty()) << corpo.toStdString();
        validarEsquemaMembro(envio, esquema);
        for (const QString& t : caso.contem)
            EXPECT_TRUE(envio.contains(t)) << t.toStdString() << "\n" << envio.toStdString();
        if (caso.assinado) {
            // The screen's TX2 used here becomes a lote of one RPS, so a signed lote holds two
            // signatures, the RPS's and the lote's. A cancellation holds one.
            VerificarAssinaturas(envio, "Id", caso.envio == QLatin1String("CancelarNfseEnvio") ? 1 : 2);
        }
        if (caso.envio == QLatin1String("CancelarNfseEnvio")) {
            EXPECT_TRUE(envio.contains("<InfPedidoCancelamento Id=\"C1\">")) << envio.toStdString();
        }
    }
    const QString logs = logsDoComponente(Caminho("Log"));
    // A protocol that must be in the logs is looked for before the password that must not be. An
    // empty folder would otherwise satisfy the second check on its own.
    EXPECT_TRUE(logs.contains("<Protocolo>P77</Protocolo>"));
    EXPECT_FALSE(logs.contains(EscaparTextoXml(senha))) << logs.toStdString();
    // The expected value is a text of four characters, a backslash, "s", a backslash and "n". It
    // is a marker for a line break and not an actual one.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\\s\\n");

    const qsizetype enviadas = servidor.Requisicoes().size();
    // The component and the proxy are the ones that have just completed every operation with a
    // password. The refusals therefore also show that a password from an earlier call is not
    // remembered and used again.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.nome) + " sem senha");
        try {
            caso.operacao(proxy, QStringLiteral("Login=55555555555555"));
            ADD_FAILURE() << "sent without the password";
        } catch (const EznNFSeCollectionException& e) {
            EXPECT_TRUE(e.Mensagem().startsWith(caso.mensagem)) << e.Mensagem().toStdString();
        }
    }
    // Each proxy send takes its own kind of lote only.
    EXPECT_THROW(proxy.Enviar("<EnviarLoteRpsSincronoEnvio/>", extras), EznNFSeCollectionException);
    // Together with the line above it this covers both wrong pairings: a synchronous lote given to
    // Enviar and an ordinary one given to EnviarSincrono. The Extras are complete, so the refusal
    // can only be about the kind of lote.
    EXPECT_THROW(proxy.EnviarSincrono("<EnviarLoteRpsEnvio/>", extras), EznNFSeCollectionException);
    EXPECT_EQ(servidor.Requisicoes().size(), enviadas);

    // The direct sends check the lote (not the request around it) against the provider's schema
    // first, when the settings ask: a lote the schema refuses goes nowhere, the screen's goes.
    c->ValidarEsquemaAntesEnvio = true;
    // The rows use the component's items, not the proxy. The first two lotes have the right root
    // and namespace but an empty LoteRps, so it is the content that the schema refuses. The third
    // is converted and signed while the array is being built, with the schema check already
    // switched on.
    const struct
    {
        const char* apelido;
        QString lote;
        bool aceito;
    } diretos[] = {
        {"EnviarLoteRPS",
         "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps/></EnviarLoteRpsEnvio>",
         false},
        {"EnviarLoteRPSSincrono",
         "<EnviarLoteRpsSincronoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps/>"
         "</EnviarLoteRpsSincronoEnvio>",
         false},
        {"EnviarLoteRPS", proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DaTela(), extras), extras), true},
    };
    for (const auto& caso : diretos) {
        SCOPED_TRACE(caso.apelido);
        const qsizetype antes = servidor.Requisicoes().size();
        TznParams& p = c->ObterItem(caso.apelido).Parametros();
        p.SetParamValue("XML", caso.lote);
        p.SetParamValue("Extras", extras);
        // The accepted lote is judged only by the fact that one more request arrived. Its content
        // has already been checked in the table above.
        if (caso.aceito) {
            c->ExecutarComando(caso.apelido);
            EXPECT_EQ(servidor.Requisicoes().size(), antes + 1);
        } else {
            // The helper proves that the operation is refused and that nothing is sent. The
            // operation then runs a second time so that the test can look at the exception's full
            // text, which the helper does not hand out.
            recusadoPeloEsquemaMembro(servidor, [&] { c->ExecutarComando(caso.apelido); });
            // In the provider's own wording: the first error after a blank, no colon, no line break.
            try {
                c->ExecutarComando(caso.apelido);
            } catch (const EznException& e) {
                // ErrosValidador holds what the failed check found. It is asserted to be filled
                // before first() is used, since the expected message is built from its first entry
                // and taking that from an empty list is not allowed.
                ASSERT_FALSE(c->ErrosValidador.isEmpty());
                EXPECT_EQ(e.Mensagem().toStdString(),
                          QStringLiteral("O arquivo contém 1 ou mais erros na validação de esquema %1")
                              .arg(c->ErrosValidador.first())
                              .toStdString());
            }
        }
    }

    // The RPS get their automatic identifiers in the provider's two lotes only: a request of
    // another root keeps its RPS without one, and only its lote is signed.
    c->ValidarEsquemaAntesEnvio = false;
    // The lote is converted once and left unsigned. Each row below signs its own copy, so a
    // signature made for one root cannot leak into the next.
    const QString lote = proxy.GerarXMLPorTX2(Tx2DaTela(), extras);
    const struct
    {
        const char* raiz;
        int assinaturas;
    } raizes[] = {{"EnviarLoteRpsEnvio", 2}, {"EnviarLoteRpsSincronoEnvio", 2}, {"RecepcionarLoteRps", 1}};
    for (const auto& caso : raizes) {
        SCOPED_TRACE(caso.raiz);
        // The replacement changes the root's start tag and end tag together, since the name occurs
        // in both. It works on a copy because replace alters the string it is called on. With
        // either of the two lote roots the RPS gets its Id and two signatures result; with
        // RecepcionarLoteRps the RPS has none and only the lote is signed.
        const QString assinado =
            proxy.AssinarXML(QString(lote).replace("EnviarLoteRpsEnvio", QLatin1String(caso.raiz)), extras);
        VerificarAssinaturas(assinado, "Id", caso.assinaturas);
        // The two sides must agree: the identifier has to be present exactly where two signatures
        // are expected. This catches an RPS that is given an Id under the foreign root, which the
        // signature count alone would report less clearly.
        EXPECT_EQ(assinado.contains("<InfDeclaracaoPrestacaoServico Id="), caso.assinaturas == 2)
            << assinado.toStdString();
    }
}

// DEVEL keeps GINFES's wrapper for each environment and its signed cancellation, but its queries go
// out unsigned: each still passes the provider's own schema.
TEST_F(ProvedoresMembrosAbrasf10Test, DevelConsultaSemAssinaturaNoEnvoltorioDoAmbiente)
{
    ServidorNFSe servidor(
        {{"/consulta",
          rotaMembro("<ConsultarLoteRpsResposta><Situacao>2</Situacao></ConsultarLoteRpsResposta>")},
         {"/cancela", rotaMembro("<CancelarNfseResposta><Sucesso>true</Sucesso></CancelarNfseResposta>")}});
    Rotas(servidor);
    struct Caso
    {
        const char* nome;
        std::function<void(TznProxyNFSe&)> operacao;
        QString operacaoSoap, esquema;
        bool assinado;
    };
    // The cancellation uses a v02 schema and an operation name without the "V3" that the queries
    // carry. It is the only row that expects a signature.
    const std::vector<Caso> casos{
        {"lote", [](TznProxyNFSe& p) { p.ConsultarLote("P77", QString()); }, "ConsultarLoteRpsV3",
         "nfse-municipal/GINFES/servico_consultar_lote_rps_envio_v03.xsd", false},
        {"rps", [](TznProxyNFSe& p) { p.ConsultarNFSePorRPS("77", "1", "1", QString()); },
         "ConsultarNfsePorRpsV3", "nfse-municipal/GINFES/servico_consultar_nfse_rps_envio_v03.xsd", false},
        {"nota", [](TznProxyNFSe& p) { p.ConsultarNota("15", QString()); }, "ConsultarNfseV3",
         "nfse-municipal/GINFES/servico_consultar_nfse_envio_v03.xsd", false},
        {"cancelamento", [](TznProxyNFSe& p) { p.CancelarNota("15", QString()); }, "CancelarNfse",
         "nfse-municipal/GINFES/servico_cancelar_nfse_envio_v02.xsd", true},
    };
    for (const TAmbienteKind ambiente : {akHomologacao, akProducao}) {
        auto c = ComLog(QStringLiteral("JUNDIAI"));
        c->Ambiente = ambiente;
        TznProxyNFSe proxy(c.get());
        const QString servidorDoAmbiente =
            ambiente == akProducao ? "http://producao.ginfes.com.br" : "http://homologacao.ginfes.com.br";
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + (ambiente == akProducao ? " produção" : " homologação"));
            caso.operacao(proxy);
            const QString corpo = ExtrairCorpoSoap(servidor.Requisicoes().last());
            EXPECT_TRUE(corpo.startsWith(
                QStringLiteral("<ns1:%1 xmlns:ns1=\"%2\">").arg(caso.operacaoSoap, servidorDoAmbiente)))
                << corpo.toStdString();
            // The queries have a header in arg0 and the message in arg1. The cancellation has no
            // such header, so its message is the first argument.
            const QString argumento = caso.operacaoSoap == QLatin1String("CancelarNfse") ? "arg0" : "arg1";
            const qsizetype a = corpo.indexOf("<" + argumento + ">"),
                            b = corpo.indexOf("</" + argumento + ">");
            // The tags "<arg0>" and "<arg1>" are both six characters long, so the same offsets
            // serve either: the message begins at a + 6 and is b - a - 6 long. It travels as
            // escaped text and has to be unescaped before it can be checked as a document.
            const QString pedido = DesescaparTextoXml(corpo.mid(a + 6, b - a - 6));
            validarEsquemaMembro(pedido, caso.esquema);
            // Compared as an equality so that it works in both directions: a query that comes out
            // signed fails just as a cancellation without its signature does.
            EXPECT_EQ(pedido.contains("<Signature"), caso.assinado) << pedido.toStdString();
            if (caso.assinado)
                VerificarAssinaturas(pedido, "Id", 1);
        }
    }
    // The by-RPS query's logs are named from the message inside "arg1" (its header is in "arg0").
    QStringList nomes;
    QDirIterator it(Caminho("Log"), QDir::Files, QDirIterator::Subdirectories);
    // Only the last part of each path is kept, so a folder name that happened to contain the
    // searched text could not make the check pass.
    while (it.hasNext())
        nomes << it.next().section(QLatin1Char('/'), -1);
    // "77-1-1" is the number, the series and the type passed to ConsultarNFSePorRPS in the table.
    // They can only have come from the escaped message, since the header in arg0 does not hold
    // them.
    EXPECT_FALSE(nomes.filter(QStringLiteral("77-1-1")).isEmpty()) << nomes.join('\n').toStdString();

    // A message in "arg1" the XML loader refuses ends the send before anything is logged or sent.
    const qsizetype enviadas = servidor.Requisicoes().size();
    auto c = ComLog(QStringLiteral("JUNDIAI"));
    QStringList logs;
    // OnLog is told about each log, so an empty list afterwards shows that the failure came before
    // the request was recorded. Looking in the folder would not do, because the earlier components
    // of this test have already written there.
    c->OnLog = [&](const QString& nome, const QString&, const QString&) { logs << nome; };
    // Neither element is closed, so the text cannot be loaded as XML. The schema check is not
    // asked for here; the refusal has to come from reading the message itself.
    c->ObterItem("EnviarLoteRPS").Parametros().SetParamValue("XML", "<EnviarLoteRpsEnvio><LoteRps>");
    try {
        c->ExecutarComando("EnviarLoteRPS");
        ADD_FAILURE() << "sent an unreadable lote";
    } catch (const std::exception& e) {
        // Caught as std::exception because the loader's error need not be one of the component's
        // own types. MensagemDe brings either kind to a text that can be compared.
        EXPECT_TRUE(MensagemDe(e).contains("could not load xml")) << MensagemDe(e).toStdString();
    }
    EXPECT_EQ(servidor.Requisicoes().size(), enviadas);
    EXPECT_TRUE(logs.isEmpty()) << logs.join(' ').toStdString();
}

// DEVEL names a by-RPS query's logs by the number, series and type of the message inside "arg1"
// in the provider's types namespace, each empty where the message lacks it.
TEST_F(ProvedoresMembrosAbrasf10Test, DevelNomeiaOLogDaConsultaPorRpsPelaMensagemDoArg1)
{
    auto c = Componente(QStringLiteral("JUNDIAI"));
    // The cast is to a reference, so an item of another type throws std::bad_cast and fails the
    // test at this line instead of leading to a null pointer later.
    auto& item = dynamic_cast<TznSOAPItem&>(c->ObterItem("ConsultarNFSePorRPS"));
    const auto pedido = [](const QString& namespaceTipos) {
        return QStringLiteral("<ns1:ConsultarNfsePorRpsV3><arg0>cabecalho</arg0><arg1>%1</arg1>"
                              "</ns1:ConsultarNfsePorRpsV3>")
            .arg(
                EscaparTextoXml(QStringLiteral("<ConsultarNfseRpsEnvio xmlns:t=\"%1\"><t:IdentificacaoRps>"
                                               "<t:Numero>10</t:Numero><t:Serie>A</t:Serie><t:Tipo>1</t:Tipo>"
                                               "</t:IdentificacaoRps></ConsultarNfseRpsEnvio>")
                                    .arg(namespaceTipos)));
    };
    EXPECT_EQ(item.ObterIdentificadorEnvio(pedido("http://www.ginfes.com.br/tipos_v03.xsd")), "10-A-1");
    // The message is the same but its types are in another namespace, so number, series and type
    // are all read as empty. What remains of "10-A-1" is its two separators, "--".
    EXPECT_EQ(item.ObterIdentificadorEnvio(pedido("http://outro/tipos.xsd")), "--");
}

// WebIss checks a proxy lote against its lote schema (while the city checks before sending) and
// words the refusal its own way: the first error after a blank, no colon, no line break.
TEST_F(ProvedoresMembrosAbrasf10Test, WebIssRecusaOLoteForaDoEsquemaComSuaMensagem)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("ARACAJU"));
    c->ValidarEsquemaAntesEnvio = true;
    TznProxyNFSe proxy(c.get());
    try {
        // The lote is in the namespace WebIss expects, so the refusal is about its empty LoteRps.
        // A lote refused for its namespace is covered at the end of
        // LoteDaTelaAssinadoEEnviadoPorCadaMembro.
        proxy.Enviar(
            "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse\"><LoteRps/></EnviarLoteRpsEnvio>",
            QString());
        ADD_FAILURE() << "sent a lote its schema refuses";
    } catch (const EznException& e) {
        // The prefix ends in the blank that separates it from the first error. Everything after it
        // must hold some text, so a message that stops at the fixed part fails, and "esquema:"
        // must not occur, since this member writes no colon there.
        const QString prefixo = QStringLiteral("O arquivo contém 1 ou mais erros na validação de esquema ");
        EXPECT_TRUE(e.Mensagem().startsWith(prefixo)) << e.Mensagem().toStdString();
        EXPECT_FALSE(e.Mensagem().mid(prefixo.size()).trimmed().isEmpty()) << e.Mensagem().toStdString();
        EXPECT_FALSE(e.Mensagem().contains(QStringLiteral("esquema:"))) << e.Mensagem().toStdString();
    }
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

// WebIss: the unsigned cancellation with the city's municipality and the code of the cancellation
// item's own Extras list (the proxy fills the item's parameters, not its Extras: "0" until a caller
// sets them on the item), carriage-return entities dropped from the queries, and the lote states
// its provider gives only as texts, an invalid protocol told in a fault as well.
TEST_F(ProvedoresMembrosAbrasf10Test, WebIssCancelaSemAssinaturaELeSituacoesDoLotePorTexto)
{
    struct Caso
    {
        const char* nome;
        QJsonObject rota;
        std::function<QString(TznProxyNFSe&, TznNFSe&)> operacao;
        QString resposta;
    };
    const QString lote = QStringLiteral("<ConsultarLoteRpsResposta><ListaNfse/></ConsultarLoteRpsResposta>");
    const auto consultarLote = [](TznProxyNFSe& p, TznNFSe&) {
        return p.ConsultarLote("P1", "Cabecalho=true");
    };
    // The same words count differently depending on where they stand. An invalid protocol gives
    // state 3 both in an ordinary reply and in a fault, in either letter case. A lote not yet
    // processed gives state 2 only in a fault; in an ordinary reply the result stays "undefined"
    // with state 1.
    const std::vector<Caso> casos{
        {"protocolo inválido", rotaMembro("<Erro>protocolo inválido</Erro>"), consultarLote,
         "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>"},
        {"protocolo inválido numa falha",
         QJsonObject{{"soap", "1.1"}, {"modo", "falha"}, {"corpo", "Protocolo Inválido"}}, consultarLote,
         "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>"},
        {"lote em processamento numa falha",
         QJsonObject{{"soap", "1.1"}, {"modo", "falha"}, {"corpo", "Lote de RPS ainda não processado"}},
         consultarLote, "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2</SituacaoLote>"},
        {"o mesmo texto fora de uma falha", rotaMembro("<Obs>Lote de RPS ainda não processado</Obs>"),
         consultarLote, "<TipoRetorno>undefined</TipoRetorno><SituacaoLote>1</SituacaoLote>"},
        {"consulta sem retornos de carro", rotaMembro(lote.left(26) + "&#xD;" + lote.mid(26), "xml"),
         [](TznProxyNFSe&, TznNFSe& c) {
             // The carriage-return entity was inserted after the first 26 characters of the reply,
             // which is the length of "<ConsultarLoteRpsResposta>", so it stands right before
             // <ListaNfse/>. The expected text is the reply without it, in one unbroken piece. The
             // query runs as the item, so the whole reply is returned.
             c.ObterItem("ConsultarLoteRPS").Parametros().SetParamValue("Protocolo", "P1");
             return c.ExecutarComando("ConsultarLoteRPS");
         },
         lote},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ServidorNFSe servidor({{"/consulta", caso.rota}});
        Rotas(servidor);
        auto c = Componente(QStringLiteral("ARACAJU"));
        TznProxyNFSe proxy(c.get());
        const QString r = caso.operacao(proxy, *c);
        EXPECT_TRUE(r.contains(caso.resposta)) << r.toStdString();
        // Checked for every row, although only the last one has the entity in its reply.
        EXPECT_FALSE(r.contains("&#xD;")) << r.toStdString();
    }

    ServidorNFSe servidor(
        {{"/cancela", rotaMembro("<CancelarNfseResposta><Cancelamento/></CancelarNfseResposta>")},
         {"/consulta", rotaMembro(lote)}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("ARACAJU"));
    TznProxyNFSe proxy(c.get());
    // Each query in the provider's namespace, as its schema has it.
    const struct
    {
        // The functions hold `proxy` and `c` by reference, so the rows all run on the one
        // component above, one after the other. Each of them sends one request, which is why the
        // loop can read the last one received.
        std::function<void()> operacao;
        QString envio, esquema;
    } consultas[] = {
        {[&] { proxy.ConsultarLote("P1", QString()); }, "ConsultarLoteRpsEnvio",
         "nfse-municipal/WEBISS/servico_consultar_lote_rps_envio.xsd"},
        {[&] { proxy.ConsultarNFSePorRPS("77", "A", "1", QString()); }, "ConsultarNfseRpsEnvio",
         "nfse-municipal/WEBISS/servico_consultar_nfse_rps_envio.xsd"},
        {[&] { proxy.ConsultarNota("15", QString()); }, "ConsultarNfseEnvio",
         "nfse-municipal/WEBISS/servico_consultar_nfse_envio.xsd"},
        {[&] {
             c->ObterItem("ConsultarSituacaoLoteRPS").Parametros().SetParamValue("Protocolo", "P9");
             c->ExecutarComando("ConsultarSituacaoLoteRPS");
         },
         "ConsultarSituacaoLoteRpsEnvio",
         "nfse-municipal/WEBISS/servico_consultar_situacao_lote_rps_envio.xsd"},
    };
    for (const auto& consulta : consultas) {
        SCOPED_TRACE(consulta.envio.toStdString());
        consulta.operacao();
        validarEsquemaMembro(elementoMembro(ExtrairCorpoSoap(servidor.Requisicoes().last()), consulta.envio),
                             consulta.esquema);
    }

    // Cancels and returns the request that went out, cut down to its own element. It is used twice
    // with identical Extras, so any difference between the two results comes from what was set on
    // the item in between.
    const auto pedidoCancelado = [&](const QString& extras) {
        proxy.CancelarNota("15", extras);
        return elementoMembro(ExtrairCorpoSoap(servidor.Requisicoes().last()), "CancelarNfseEnvio");
    };
    const QString pedido = pedidoCancelado("CodigoCancelamento=1");
    validarEsquemaMembro(pedido, "nfse-municipal/WEBISS/servico_cancelar_nfse_envio.xsd");
    EXPECT_TRUE(pedido.contains("<CodigoMunicipio>2800308</CodigoMunicipio>")) << pedido.toStdString();
    // The call passed code 1 in the proxy's Extras and the request still holds 0. The proxy's
    // Extras do not reach the cancellation item here, so the code falls back to its default.
    EXPECT_TRUE(pedido.contains("<CodigoCancelamento>0</CodigoCancelamento>")) << pedido.toStdString();
    EXPECT_FALSE(pedido.contains("Signature")) << pedido.toStdString();
    // The code set on the cancellation item's own Extras is the one the proxy's cancellation sends.
    c->ObterItem("CancelarNFSe").Parametros().SetParamValue("Extras", "CodigoCancelamento=2");
    // The same call with the same code 1 now sends 2, the value set on the item. It also shows
    // that a parameter stays on an item between calls: the proxy's cancellation did not clear it.
    const QString doItem = pedidoCancelado("CodigoCancelamento=1");
    EXPECT_TRUE(doItem.contains("<CodigoCancelamento>2</CodigoCancelamento>")) << doItem.toStdString();
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");
}

// GOVBR: its documents lose the provider's split-schema namespaces (the lote's first only) and
// get the misspelt element repaired; an empty invoice list is a lote in process; a proxy send
// asked to check the schema first is refused before anything leaves.
TEST_F(ProvedoresMembrosAbrasf10Test, GovBRCorrigeDocumentosELeListaVaziaComoLoteEmProcessamento)
{
    const QString lote = QStringLiteral("http://www.govbr.com.br/servico_enviar_lote_rps_envio.xsd");
    const QString tipos = QStringLiteral("http://www.govbr.com.br/tipos_complexos.xsd");
    // In the first row the lote's namespace stands on the root and on A, and the types namespace
    // on B and C. The root loses its declaration and A keeps the same one, because only the first
    // is removed; B and C both lose theirs. The misspelt word is repaired as an element's name but
    // left alone as its content. The second row, in a namespace that is neither of the two, must
    // come back untouched.
    const struct
    {
        QString entrada, saida;
    } correcoes[] = {
        {QStringLiteral("<EnviarLoteRpsEnvio xmlns=\"%1\"><A xmlns=\"%1\"/><B xmlns=\"%2\"/><C xmlns=\"%2\"/>"
                        "<ContrucaoCivil>ContrucaoCivil</ContrucaoCivil></EnviarLoteRpsEnvio>")
             .arg(lote, tipos),
         QStringLiteral("<EnviarLoteRpsEnvio><A xmlns=\"%1\"/><B/><C/><ConstrucaoCivil>ContrucaoCivil"
                        "</ConstrucaoCivil></EnviarLoteRpsEnvio>")
             .arg(lote)},
        {"<Outro xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/>",
         "<Outro xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/>"},
    };
    ServidorNFSe vazio({});
    Rotas(vazio);
    auto c = Componente(QStringLiteral("SERRA"));
    for (const auto& caso : correcoes)
        EXPECT_EQ(c->CorrigirXml(caso.entrada), caso.saida);

    // The option is switched on only after the corrections have been checked. From here on this
    // component refuses to send, so the later parts of the test create their own components.
    c->ValidarEsquemaAntesEnvio = true;
    TznProxyNFSe proxy(c.get());
    try {
        proxy.Enviar("<EnviarLoteRpsEnvio/>", QString());
        ADD_FAILURE() << "sent with the schema check asked";
    } catch (const EznException& e) {
        // The whole message is compared. It is about the option itself and not about the lote,
        // which is never looked at as far as the answer shows.
        EXPECT_EQ(e.Mensagem(),
                  "A opção de validar esquema antes do envio não está disponível para esta cidade.");
    }
    EXPECT_TRUE(vazio.Requisicoes().isEmpty());

    // The first list holds a blank and still counts as empty: the lote is reported in process,
    // with state 2. A list with an invoice gives LoteNotas and state 4. A reply without any list
    // gives "undefined" and state 1, so it is the presence of an empty list that signals the wait.
    const struct
    {
        QString resposta, cabecalho;
    } lotes[] = {
        {"<ConsultarLoteRpsResposta><ListaNfse> </ListaNfse></ConsultarLoteRpsResposta>",
         "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2</SituacaoLote>"},
        {"<ConsultarLoteRpsResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>7</Numero></InfNfse></Nfse></"
         "CompNfse>"
         "</ListaNfse></ConsultarLoteRpsResposta>",
         "<TipoRetorno>LoteNotas</TipoRetorno><SituacaoLote>4</SituacaoLote>"},
        {"<ConsultarLoteRpsResposta><Situacao>1</Situacao></ConsultarLoteRpsResposta>",
         "<TipoRetorno>undefined</TipoRetorno><SituacaoLote>1</SituacaoLote>"},
    };
    for (const auto& caso : lotes) {
        SCOPED_TRACE(caso.resposta.toStdString());
        ServidorNFSe servidor({{"/consulta", rotaMembro(caso.resposta)}});
        Rotas(servidor);
        auto componente = Componente(QStringLiteral("SERRA"));
        TznProxyNFSe p(componente.get());
        const QString r = p.ConsultarLote("P1", "Cabecalho=true");
        EXPECT_TRUE(r.contains(caso.cabecalho)) << r.toStdString();
    }

    // In homologation without the city's homologation servers ("NFSe"), every proxy operation that
    // reaches the provider is refused first.
    ServidorNFSe semHomologacao({});
    // The section names working services for the queries, the cancellation and the send, and
    // leaves out only the "NFSe" entry. The refusal is therefore owed to that missing entry and
    // not to a service without an address.
    Escrever(
        "nfseServidoresHom.ini",
        QStringLiteral("[SERRA]\nNFSeConsultarLoteRps=%1\nNFSeCancelarNfse=%1\nNFSeRecepcionarLoteRps=%1\n")
            .arg(semHomologacao.Url("/consulta")));
    auto homologacao = Componente(QStringLiteral("SERRA"));
    TznProxyNFSe p(homologacao.get());
    const std::vector<std::function<void()>> operacoes{
        [&] { p.ConsultarLote("P1", QString()); }, [&] { p.ConsultarNota("15", QString()); },
        [&] { p.ConsultarNFSePorRPS("7", "1", "1", QString()); }, [&] { p.CancelarNota("15", QString()); },
        [&] { p.Enviar("<EnviarLoteRpsEnvio/>", QString()); }};
    for (const auto& operacao : operacoes) {
        try {
            operacao();
            ADD_FAILURE() << "reached the provider without homologation servers";
        } catch (const EznNFSeProxyException& e) {
            EXPECT_TRUE(e.Mensagem().startsWith("Não existem servidores de Homologação para esse município."))
                << e.Mensagem().toStdString();
        }
    }
    EXPECT_TRUE(semHomologacao.Requisicoes().isEmpty());
}

// PUBLICA signs every query on its provider ("P1") and the cancellation on "C1", each request then
// in the operation's element; every one passes the provider's schema and its signature checks.
TEST_F(ProvedoresMembrosAbrasf10Test, PublicaAssinaCadaConsultaECancelamento)
{
    ServidorNFSe servidor(
        {{"/consulta",
          rotaMembro("<ConsultarLoteRpsResposta><Situacao>2</Situacao></ConsultarLoteRpsResposta>", "cdata")},
         {"/cancela", rotaMembro("<CancelarNfseResposta><Cancelamento/></CancelarNfseResposta>")}});
    Rotas(servidor);
    struct Caso
    {
        const char* nome;
        std::function<QString(TznProxyNFSe&, TznNFSe&)> operacao;
        // `operacaoSoap` is the element that wraps the request and `envio` the signed document
        // inside it. They are listed separately because one does not follow from the other:
        // ConsultarNfsePorRps carries ConsultarNfseRpsEnvio.
        QString operacaoSoap, envio;
        QStringList contem;
        QString resposta;
    };
    // A query for one invoice goes out as a range whose first and last number are the same,
    // 202600000000015 in both places. The queries are signed like the cancellation, so the loop
    // expects one signature in every row.
    const std::vector<Caso> casos{
        {"situação",
         [](TznProxyNFSe&, TznNFSe& c) {
             c.ObterItem("ConsultarSituacaoLoteRPS").Parametros().SetParamValue("Protocolo", "P9");
             return c.ExecutarComando("ConsultarSituacaoLoteRPS");
         },
         "ConsultarSituacaoLoteRps",
         "ConsultarSituacaoLoteRpsEnvio",
         {"<Protocolo>P9</Protocolo>"},
         // The answer in a CDATA section comes out as its content.
         "<ConsultarLoteRpsResposta><Situacao>2</Situacao></ConsultarLoteRpsResposta>"},
        {"lote",
         [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarLote("P77", QString()); },
         "ConsultarLoteRps",
         "ConsultarLoteRpsEnvio",
         {"<Protocolo>P77</Protocolo>"},
         "Situacao"},
        {"rps",
         [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarNFSePorRPS("77", "A", "1", QString()); },
         "ConsultarNfsePorRps",
         "ConsultarNfseRpsEnvio",
         {"<Numero>77</Numero>"},
         "Situacao"},
        {"nota",
         [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarNota("202600000000015", QString()); },
         "ConsultarNfseFaixa",
         "ConsultarNfseFaixaEnvio",
         {"<NumeroNfseInicial>202600000000015</NumeroNfseInicial><NumeroNfseFinal>202600000000015</"
          "NumeroNfseFinal>"},
         "Situacao"},
        // Without a code the provider's "C001"; the city's municipality; the reason as given.
        {"cancelamento",
         [](TznProxyNFSe& p, TznNFSe&) {
             // The Extras hold nothing but the reason. The code and the municipality expected in
             // the request, "C001" and 4208203, are therefore the ones filled in without the
             // caller's help.
             return p.CancelarNota("202600000000015", "MotivoCancelamento=Erro de digitação");
         },
         "CancelarNfse",
         "CancelarNfseEnvio",
         {"<CodigoMunicipio>4208203</CodigoMunicipio>", "<CodigoCancelamento>C001</CodigoCancelamento>",
          "<MotivoCancelamento>Erro de digitação</MotivoCancelamento>"},
         "Cancelamento"},
    };
    auto c = Componente(QStringLiteral("ITAJAI"));
    TznProxyNFSe proxy(c.get());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString resposta = caso.operacao(proxy, *c);
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        const QString corpo = ExtrairCorpoSoap(servidor.Requisicoes().last());
        EXPECT_TRUE(
            corpo.startsWith(QStringLiteral("<%1 xmlns=\"http://service.nfse.integracao.ws.publica/\"><XML>")
                                 .arg(caso.operacaoSoap)))
            << corpo.toStdString();
        // elementoMembro keeps the namespace declarations of the element it cuts out. The document
        // can then be validated and its signature verified on its own, away from the wrapper and
        // the envelope.
        const QString envio = elementoMembro(corpo, caso.envio);
        validarEsquemaMembro(envio, "nfse-municipal/PUBLICA/schema_nfse_v03.xsd");
        VerificarAssinaturas(envio, "id", 1);
        for (const QString& t : caso.contem)
            EXPECT_TRUE(envio.contains(t)) << t.toStdString() << "\n" << envio.toStdString();
    }
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");

    // A reason of blanks only is no reason; a given one goes as it was typed.
    const struct
    {
        QString motivo, elemento;
    } motivos[] = {{"   ", QString()}, {" x ", "<MotivoCancelamento> x </MotivoCancelamento>"}};
    for (const auto& m : motivos) {
        SCOPED_TRACE(m.motivo.toStdString());
        // Here the cancellation item is run directly, with the reason set as a parameter exactly
        // as typed. Passing it through the proxy's Extras would bring their own reading of the
        // value into the check, and the blanks are what is being tested.
        TznCollectionItem& cancelar = c->ObterItem("CancelarNFSe");
        cancelar.Parametros().SetParamValue("NumeroNFSe", "202600000000016");
        cancelar.Parametros().SetParamValue("CodigoCancelamento", "C001");
        cancelar.Parametros().SetParamValue("MotivoCancelamento", m.motivo);
        c->ExecutarComando("CancelarNFSe");
        const QString envio =
            elementoMembro(ExtrairCorpoSoap(servidor.Requisicoes().last()), "CancelarNfseEnvio");
        validarEsquemaMembro(envio, "nfse-municipal/PUBLICA/schema_nfse_v03.xsd");
        // With blanks only, the element must be missing altogether, not merely empty. With " x "
        // the blanks around the letter have to survive, so the reason is judged by its trimmed
        // text but written untrimmed.
        if (m.elemento.isEmpty())
            EXPECT_FALSE(envio.contains("MotivoCancelamento")) << envio.toStdString();
        else
            EXPECT_TRUE(envio.contains(m.elemento)) << envio.toStdString();
    }
}

// ISSNETONLINE: the cancellation key names the municipality ("999" in homologation) and the proxy
// cancellation reads it from there; Cascavel's city hall takes no cancellation by web service;
// the caller's lote goes inside the request element as it is, signed on the lote only.
TEST_F(ProvedoresMembrosAbrasf10Test, IssNetOnlineChaveComMunicipioELoteComoVeio)
{
    // Replaces the fixture's cities, so CASCAVEL is an ISSNETONLINE city in this test and not the
    // FissLex one. The server files are written by hand below as well, since Rotas does not know
    // CUIABA.
    Escrever("nfseLocais.ini", "[CUIABA]\nCollectionName=ISSNETONLINE\nIdTag=id\n"
                               "[CASCAVEL]\nCollectionName=ISSNETONLINE\nIdTag=id\n");
    ServidorNFSe servidor(
        {{"/lote", rotaMembro("<EnviarLoteRpsResposta><Protocolo>N5</Protocolo></EnviarLoteRpsResposta>")},
         {"/cancela", rotaMembro("<CancelarNfseResposta><Cancelamento/></CancelarNfseResposta>")},
         {"/falha", QJsonObject{{"soap", "1.1"}, {"modo", "falha"}, {"corpo", "Erro interno do servidor"}}}});
    QString t;
    // The lote query of both cities is pointed at the path that answers with a fault. That is what
    // the reading of a refused lote further down relies on.
    for (const char* cidade : {"CUIABA", "CASCAVEL"})
        t += QStringLiteral("[%1]\nNFSeRecepcionarLoteRps=%2\nNFSeCancelarNfse=%3\nNFSeConsultarLoteRps=%4\n")
                 .arg(QLatin1String(cidade), servidor.Url("/lote"), servidor.Url("/cancela"),
                      servidor.Url("/falha"));
    Escrever("nfseServidoresHom.ini", t);
    Escrever("nfseServidoresProd.ini", t);

    for (const TAmbienteKind ambiente : {akHomologacao, akProducao}) {
        auto c = Componente(QStringLiteral("CUIABA"));
        c->Ambiente = ambiente;
        c->ObterItem("RetornaChave").Parametros().SetParamValue("NumeroNFSe", "123");
        // For invoice 123 the key is "123_5103403" in production, with the city's municipality
        // after the underscore, and "123_999" in homologation. The proxy's cancellation takes such
        // a key apart again.
        EXPECT_EQ(c->ExecutarComando("RetornaChave"), ambiente == akProducao ? "123_5103403" : "123_999");
    }

    auto c = Componente(QStringLiteral("CUIABA"));
    TznProxyNFSe proxy(c.get());
    // The key's second part is used as it stands: "123_999" sends municipality 999. The number and
    // the municipality travel together, so the caller needs no Extras for it.
    proxy.CancelarNota("123_999", QString());
    const QString pedido = ExtrairConteudoEscapado(ExtrairCorpoSoap(servidor.Requisicoes().last()));
    EXPECT_TRUE(pedido.contains("<CodigoMunicipio>999</CodigoMunicipio>")) << pedido.toStdString();
    // A fault answering a lote query is the provider refusing the lote.
    EXPECT_TRUE(proxy.ConsultarLote("P1", "Cabecalho=true")
                    .contains("<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>"));
    // The key "123" has no second part, so there is no municipality to send. CASCAVEL gets a
    // complete key and is refused all the same, which shows that its refusal depends on the city
    // and not on the key.
    const struct
    {
        const char* cidade;
        QString chave, mensagem;
    } recusas[] = {
        {"CUIABA", "123", "Não foi encontrado o código IBGE do município na chave."},
        {"CASCAVEL", "123_4104808",
         "Cancelamento indisponível pois a Prefeitura não aceita cancelamento via WebService."},
    };
    const qsizetype enviadas = servidor.Requisicoes().size();
    for (const auto& recusa : recusas) {
        SCOPED_TRACE(recusa.cidade);
        auto componente = Componente(QLatin1String(recusa.cidade));
        TznProxyNFSe p(componente.get());
        try {
            p.CancelarNota(recusa.chave, QString());
            ADD_FAILURE() << "cancelled";
        } catch (const EznException& e) {
            EXPECT_TRUE(e.Mensagem().startsWith(recusa.mensagem)) << e.Mensagem().toStdString();
        }
    }
    EXPECT_EQ(servidor.Requisicoes().size(), enviadas);

    // The lote as the caller built it, its lote signed and no RPS.
    const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DaTela(), QString()), QString());
    // One signature for a lote that holds an RPS: only the lote is signed for this member. Others
    // in this file sign the RPS too and would show two here.
    VerificarAssinaturas(lote, "id", 1);
    EXPECT_EQ(proxy.Enviar(lote, QString()), "N5");
    const QString corpo = ExtrairCorpoSoap(servidor.Requisicoes().last());
    // Without the header the send returns just the protocol, and the lote stands as real elements
    // directly under <xml>. The comparison stops at the root's name, since the rest is the
    // caller's own text.
    EXPECT_TRUE(
        corpo.startsWith("<RecepcionarLoteRps xmlns=\"http://www.issnetonline.com.br/webservice/nfd\"><xml>"
                         "<EnviarLoteRpsEnvio"))
        << corpo.toStdString();
}

// NATAL: every request inside the provider's request element of the environment, each passing the
// provider's schema; the cancellation signed on "Canc" with code "1" by default; "E180" in a lote
// query is a lote in process.
TEST_F(ProvedoresMembrosAbrasf10Test, NatalEnvolveCadaPedidoParaOAmbiente)
{
    ServidorNFSe servidor(
        {{"/consulta",
          rotaMembro("<ConsultarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E180</Codigo>"
                     "<Mensagem>Lote em processamento</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                     "</ConsultarLoteRpsResposta>")},
         {"/cancela", rotaMembro("<CancelarNfseResposta><Cancelamento/></CancelarNfseResposta>")}});
    Rotas(servidor);
    struct Caso
    {
        const char* nome;
        std::function<QString(TznProxyNFSe&, TznNFSe&)> operacao;
        // `pedido` is the wrapper's name without its ending "Request", which the loop adds.
        // `envio` is the document inside it, and `resposta` a text expected in what the caller
        // gets.
        QString pedido, envio, resposta;
        QStringList contem;
    };
    const std::vector<Caso> casos{
        {"situação",
         [](TznProxyNFSe&, TznNFSe& c) {
             c.ObterItem("ConsultarSituacaoLoteRPS").Parametros().SetParamValue("Protocolo", "P9");
             return c.ExecutarComando("ConsultarSituacaoLoteRPS");
         },
         "ConsultarSituacaoLoteRps",
         "ConsultarSituacaoLoteRpsEnvio",
         "E180",
         {"<Protocolo>P9</Protocolo>"}},
        {"lote",
         [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarLote("P77", "Cabecalho=true"); },
         "ConsultarLoteRps",
         "ConsultarLoteRpsEnvio",
         "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2</SituacaoLote>",
         {"<Protocolo>P77</Protocolo>"}},
        {"rps",
         [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarNFSePorRPS("77", "A", "1", QString()); },
         "ConsultarNfsePorRps",
         "ConsultarNfseRpsEnvio",
         "E180",
         {"<Numero>77</Numero>"}},
        {"nota",
         [](TznProxyNFSe& p, TznNFSe&) { return p.ConsultarNota("15", QString()); },
         "ConsultarNfse",
         "ConsultarNfseEnvio",
         "E180",
         {"<NumeroNfse>15</NumeroNfse>", "<PeriodoEmissao>"}},
        {"cancelamento",
         [](TznProxyNFSe& p, TznNFSe&) { return p.CancelarNota("15", QString()); },
         "CancelarNfse",
         "CancelarNfseEnvio",
         "Cancelamento",
         {"<InfPedidoCancelamento Id=\"Canc\">", "<CodigoMunicipio>2408102</CodigoMunicipio>",
          "<CodigoCancelamento>1</CodigoCancelamento>"}},
    };
    for (const TAmbienteKind ambiente : {akHomologacao, akProducao}) {
        auto c = Componente(QStringLiteral("NATAL"));
        c->Ambiente = ambiente;
        TznProxyNFSe proxy(c.get());
        const QString endereco = ambiente == akProducao ? "https://wsnfsev1.natal.rn.gov.br:8444"
                                                        : "https://wsnfsev1homologacao.natal.rn.gov.br:8443";
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + (ambiente == akProducao ? " produção" : " homologação"));
            const QString resposta = caso.operacao(proxy, *c);
            EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
            const QString corpo = ExtrairCorpoSoap(servidor.Requisicoes().last());
            EXPECT_TRUE(corpo.startsWith(
                QStringLiteral("<ns1:%1Request xmlns:ns1=\"%2\">").arg(caso.pedido, endereco)))
                << corpo.toStdString();
            const QString envio = elementoMembro(corpo, caso.envio);
            validarEsquemaMembro(envio, "nfse-municipal/NATALENSE/nfse.xsd");
            for (const QString& t : caso.contem)
                EXPECT_TRUE(envio.contains(t)) << t.toStdString() << "\n" << envio.toStdString();
            if (caso.envio == QLatin1String("CancelarNfseEnvio"))
                VerificarAssinaturas(envio, "Id", 1);
        }
    }
    // The lote send checks the lote against the provider's schema first, when the city checks
    // before sending: a lote it refuses goes nowhere.
    auto c = Componente(QStringLiteral("NATAL"));
    c->ValidarEsquemaAntesEnvio = true;
    c->ObterItem("EnviarLoteRPS")
        .Parametros()
        .SetParamValue("XML",
                       "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\">"
                       "<LoteRps/></EnviarLoteRpsEnvio>");
    recusadoPeloEsquemaMembro(servidor, [&] { c->ExecutarComando("EnviarLoteRPS"); });
    // The screen's lote, of a nature of operation the provider knows, passes the check (and goes on
    // to the send, which this stand-in does not serve).
    TznProxyNFSe proxy(c.get());
    const QString lote = proxy.AssinarXML(
        proxy.GerarXMLPorTX2(Tx2DaTela(), QString())
            .replace("<NaturezaOperacao>51</NaturezaOperacao>", "<NaturezaOperacao>1</NaturezaOperacao>"),
        QString());
    // The replacement does nothing when the text it looks for is absent, so this assertion makes
    // sure it took effect. It was made on the converted lote before the signature; changing the
    // value afterwards would leave a signature that no longer matches the content.
    ASSERT_TRUE(lote.contains("<NaturezaOperacao>1</NaturezaOperacao>")) << lote.toStdString();
    c->ObterItem("EnviarLoteRPS").Parametros().SetParamValue("XML", lote);
    const QString falha = MensagemDaFalha([&] { c->ExecutarComando("EnviarLoteRPS"); });
    // The send is expected to fail, because nothing answers on that path. All that matters is that
    // the failure is not the schema's, which means the lote got past the check and on to the send.
    EXPECT_FALSE(falha.startsWith("O arquivo contém 1 ou mais erros na validação de esquema"))
        << falha.toStdString();
}

// DBSeller: the envelope declares the environment's prefix with the city's namespace and the
// operation element takes it; the 15-character cancellation key, signed whole; what it refuses
// fails before anything is sent.
TEST_F(ProvedoresMembrosAbrasf10Test, DBSellerPrefixaCadaPedidoPeloAmbiente)
{
    // CURITIBA has a namespace for each environment and MARINGA has none. MARINGA exists only for
    // the refusal about the missing entry in the table at the end.
    Escrever("nfseLocais.ini", "[CURITIBA]\nCollectionName=DBSeller\nIdTag=id\n"
                               "NamespaceCidadeHomologacao=http://hom.dbseller.com.br/\n"
                               "NamespaceCidadeProducao=http://prod.dbseller.com.br/\n"
                               "[MARINGA]\nCollectionName=DBSeller\nIdTag=id\n");
    ServidorNFSe servidor(
        {{"/lote", rotaMembro("<EnviarLoteRpsResposta><Protocolo>D3</Protocolo></EnviarLoteRpsResposta>")},
         {"/consulta",
          rotaMembro("<ConsultarLoteRpsResposta><Situacao>2</Situacao></ConsultarLoteRpsResposta>")},
         {"/cancela", rotaMembro("<CancelarNfseResposta><Cancelamento/></CancelarNfseResposta>")}});
    QString t;
    for (const char* cidade : {"CURITIBA", "MARINGA"})
        t += QStringLiteral("[%1]\nSoapURI=http://"
                            "tempuri.org\nNFSeRecepcionarLoteRps=%2\nNFSeConsultarSituacaoLoteRps=%3\n"
                            "NFSeConsultarLoteRps=%3\nNFSeConsultarNfsePorRps=%3\nNFSeCancelarNfse=%4\n")
                 .arg(QLatin1String(cidade), servidor.Url("/lote"), servidor.Url("/consulta"),
                      servidor.Url("/cancela"));
    Escrever("nfseServidoresHom.ini", t);
    Escrever("nfseServidoresProd.ini", t);
    struct Caso
    {
        const char* nome;
        // The function returns nothing because the first row uses ASSERT_NE inside it, and the
        // fatal assertions of the test library can only be used in a function that returns void.
        // Such an assertion ends the row's function and not the test.
        std::function<void(TznProxyNFSe&, TznNFSe&)> operacao;
        QString elemento;
    };
    const std::vector<Caso> casos{
        // Its RPS carry no series: the pointer file names the RPS by CNPJ, number and type.
        {"envio",
         [](TznProxyNFSe& p, TznNFSe& c) {
             EXPECT_EQ(
                 p.Enviar("<EnviarLoteRpsEnvio><LoteRps><ListaRps><Rps><InfRps><IdentificacaoRps><Numero>77"
                          "</Numero><Tipo>1</Tipo></IdentificacaoRps><Prestador><Cnpj>11222333000181</Cnpj>"
                          "</Prestador></InfRps></Rps></ListaRps></LoteRps></EnviarLoteRpsEnvio>",
                          QString()),
                 "D3");
             // The classification of the reply is kept on the item, so it can be read after the
             // proxy call has returned. The cast gives a null pointer for an item of another type,
             // which is checked before use. Accepted with an empty notice means that the send went
             // through with nothing to report.
             auto* item = dynamic_cast<TznItemSoapDescrito*>(&c.ObterItem("EnviarLoteRPS"));
             ASSERT_NE(item, nullptr);
             EXPECT_TRUE(item->Classificacao().Aceito);
             EXPECT_EQ(item->Classificacao().Aviso, QString());
         },
         "RecepcionarLoteRps"},
        {"situação",
         [](TznProxyNFSe&, TznNFSe& c) {
             c.ObterItem("ConsultarSituacaoLoteRPS").Parametros().SetParamValue("Protocolo", "P9");
             c.ExecutarComando("ConsultarSituacaoLoteRPS");
         },
         "ConsultarSituacaoLoteRps"},
        {"lote", [](TznProxyNFSe& p, TznNFSe&) { p.ConsultarLote("P77", QString()); }, "ConsultarLoteRps"},
        {"rps", [](TznProxyNFSe& p, TznNFSe&) { p.ConsultarNFSePorRPS("77", "A", "1", QString()); },
         "ConsultarNfsePorRps"},
        {"cancelamento", [](TznProxyNFSe& p, TznNFSe&) { p.CancelarNota("202600000000015", QString()); },
         "CancelarNfse"},
    };
    // The folder is set on the class and not on one component, so it holds for the components
    // created in the loop. It has to be in place before the first send, which is when the pointer
    // file is written.
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("XmlImpressao"));
    for (const TAmbienteKind ambiente : {akHomologacao, akProducao}) {
        auto c = Componente(QStringLiteral("CURITIBA"));
        c->Ambiente = ambiente;
        TznProxyNFSe proxy(c.get());
        // The same word is used twice: as the prefix of the elements and as the beginning of the
        // host in the namespace, as the ini file above sets it. That is why the expected
        // declaration fills both places with %1.
        const QString prefixo = ambiente == akProducao ? "prod" : "hom";
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + " " + prefixo.toStdString());
            caso.operacao(proxy, *c);
            const QString requisicao = servidor.Requisicoes().last();
            EXPECT_TRUE(
                requisicao.contains(QStringLiteral("xmlns:%1=\"http://%1.dbseller.com.br/\"").arg(prefixo)))
                << requisicao.toStdString();
            // The prefix has to be on the start tag and on the end tag. A replacement that changed
            // only one of them would give XML that cannot be read.
            EXPECT_TRUE(requisicao.contains(QStringLiteral("<%1:%2>").arg(prefixo, caso.elemento)) &&
                        requisicao.contains(QStringLiteral("</%1:%2>").arg(prefixo, caso.elemento)))
                << requisicao.toStdString();
            // The key 202600000000015 is the year followed by the number filled up to fifteen
            // characters, and the request carries it whole. No code is given, so the default "2"
            // is expected.
            if (caso.elemento == QLatin1String("CancelarNfse")) {
                const QString pedido = elementoMembro(requisicao, "CancelarNfseEnvio");
                EXPECT_TRUE(pedido.contains("<Numero>202600000000015</Numero>")) << pedido.toStdString();
                EXPECT_TRUE(pedido.contains("<CodigoCancelamento>2</CodigoCancelamento>"))
                    << pedido.toStdString();
                validarEsquemaMembro(pedido, "nfse-municipal/ABRASF/nfse.xsd");
                VerificarAssinaturas(pedido, "id", 1);
            }
        }
    }
    EXPECT_TRUE(QFile::exists(Caminho("XmlImpressao/11222333000181_77_1.txt")));
    // The lote was sent once in each environment and both sends wrote to the same name, CNPJ,
    // number and type: 11222333000181_77_1. The list must hold that one file only, so a second
    // file under a name with an empty series would be noticed.
    EXPECT_EQ(QDir(Caminho("XmlImpressao")).entryList(QDir::Files), QStringList{"11222333000181_77_1.txt"});

    const qsizetype enviadas = servidor.Requisicoes().size();
    struct Recusa
    {
        const char* cidade;
        std::function<void(TznProxyNFSe&)> operacao;
        QString mensagem;
    };
    // MARINGA is refused for the namespace of the environment it runs in, even for a plain lote
    // query. The two conversions are refused for "EnvioSincrono" alone, and the second writes it
    // as "TRUE " with a trailing blank, which has to count as true. The remaining rows are an
    // invalid key and two services this member does not offer.
    const std::vector<Recusa> recusas{
        {"CURITIBA", [](TznProxyNFSe& p) { p.CancelarNota("15", QString()); },
         "Chave de cancelamento deve conter 15 caracteres no formato:\rAno + Número da nota"},
        {"MARINGA", [](TznProxyNFSe& p) { p.ConsultarLote("P1", QString()); },
         "Namespace de Homologação não informado no arquivo nfseLocais.ini"},
        {"CURITIBA", [](TznProxyNFSe& p) { p.EnviarSincrono("<GerarNfseEnvio/>", QString()); },
         "Envio Síncrono de NFS-e não disponível para o padrão DBSeller"},
        {"CURITIBA", [](TznProxyNFSe& p) { p.ConsultarNota("15", QString()); },
         "Essa operação não é suportada para esta cidade."},
        {"CURITIBA", [](TznProxyNFSe& p) { p.GerarXMLPorTX2(Tx2DaTela(), "EnvioSincrono=true"); },
         "Geração de XML Síncrono não disponível para o padrão DBSeller."},
        // Refused before the TX2 is read: a text that is no TX2 gets the same answer.
        {"CURITIBA", [](TznProxyNFSe& p) { p.GerarXMLPorTX2("nada", "EnvioSincrono=TRUE "); },
         "Geração de XML Síncrono não disponível para o padrão DBSeller."},
    };
    for (const Recusa& recusa : recusas) {
        SCOPED_TRACE(recusa.mensagem.toStdString());
        auto c = Componente(QLatin1String(recusa.cidade));
        TznProxyNFSe p(c.get());
        try {
            recusa.operacao(p);
            ADD_FAILURE() << "not refused";
        } catch (const EznException& e) {
            EXPECT_TRUE(e.Mensagem().contains(recusa.mensagem)) << e.Mensagem().toStdString();
        }
    }
    EXPECT_EQ(servidor.Requisicoes().size(), enviadas);
}

// DBSeller: a cancellation key that is not of 15 characters is refused before any template is
// loaded (a folder without the cancellation's templates still gets that answer), and nothing is
// sent.
TEST_F(ProvedoresMembrosAbrasf10Test, DBSellerRecusaAChaveAntesDosTemplates)
{
    Escrever("nfseLocais.ini", "[CURITIBA]\nCollectionName=DBSeller\nIdTag=id\n"
                               "NamespaceCidadeHomologacao=http://hom.dbseller.com.br/\n");
    ServidorNFSe servidor({{"/cancela", rotaMembro("<CancelarNfseResposta/>")}});
    Escrever("nfseServidoresHom.ini",
             QStringLiteral("[CURITIBA]\nNFSeCancelarNfse=%1\n").arg(servidor.Url("/cancela")));
    // The template is removed from the member's own folder and from ABRASF's, so it cannot be
    // found in either. The removal is asserted: had the file not been there under that name, the
    // test would pass without showing anything about the order.
    for (const char* pasta : {"DBSeller", "ABRASF"})
        ASSERT_TRUE(QFile::remove(Caminho(QStringLiteral("Templates/%1/PedidoCancelamento.xml").arg(pasta))));
    auto c = Componente(QStringLiteral("CURITIBA"));
    TznParams& p = c->ObterItem("CancelarNFSe").Parametros();
    // This key has fourteen characters, one fewer than required. It looks complete at first sight,
    // so only a check of the exact length refuses it.
    p.SetParamValue("NumeroNFSe", "20260000000015");
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("CancelarNFSe"); }),
              "Chave de cancelamento deve conter 15 caracteres no formato:\rAno + Número da nota preenchido "
              "com 0's à esquerda\rEx: 201700000000001");
    // An empty number gets the message about a missing parameter and not the one about the key's
    // length. The parameter is therefore checked for a value before its length is looked at.
    p.SetParamValue("NumeroNFSe", QString());
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("CancelarNFSe"); }),
              "Parâmetro \"NumeroNFSe\" não possui valor");
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

// THEMA: the invoice query always names its period and a taker, the document's digits deciding
// its element (a count that is neither a CPF's nor a CNPJ's is refused); the cancellation carries
// the city's municipality and "E506" by default, signed on its identifier; a send reply holding an
// error code gives no protocol.
TEST_F(ProvedoresMembrosAbrasf10Test, ThemaConsultaComPeriodoETomadorECancelaComE506)
{
    Escrever("nfseLocais.ini", "[NOVOHAMBURGO]\nCollectionName=THEMA\nIdTag=id\n");
    // The send's reply holds a protocol and an error code together, so the test can show that the
    // code wins. The other two replies are plain ones, because only the requests are of interest
    // there.
    ServidorNFSe servidor(
        {{"/lote",
          rotaMembro(
              "<EnviarLoteRpsResposta><Protocolo>T1</Protocolo><ListaMensagemRetorno><MensagemRetorno>"
              "<Codigo>E10</Codigo></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>")},
         {"/consulta", rotaMembro("<ConsultarNfseResposta><ListaNfse/></ConsultarNfseResposta>")},
         {"/cancela", rotaMembro("<CancelarNfseResposta><Cancelamento/></CancelarNfseResposta>")}});
    const QString t =
        QStringLiteral(
            "[NOVOHAMBURGO]\nNFSeRecepcionarLoteRps=%1\nNFSeConsultarNfse=%2\nNFSeCancelarNfse=%3\n")
            .arg(servidor.Url("/lote"), servidor.Url("/consulta"), servidor.Url("/cancela"));
    Escrever("nfseServidoresHom.ini", t);
    auto c = Componente(QStringLiteral("NOVOHAMBURGO"));
    TznProxyNFSe proxy(c.get());

    // The taker's document is given with its punctuation. Stripped of it, eleven digits remain, so
    // it goes into a Cpf element. The query names no period, and the request still has to hold
    // one, starting on 2012-01-01.
    proxy.ConsultarNota("15", "TomadorCPFCNPJ=123.456.789-09");
    QString pedido = elementoMembro(servidor.Requisicoes().last(), "ConsultarNfseEnvio");
    validarEsquemaMembro(pedido, "nfse-municipal/ABRASF/nfse.xsd");
    for (const char* t : {"<NumeroNfse>15</NumeroNfse>", "<DataInicial>2012-01-01</DataInicial>",
                          "<Tomador><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj></Tomador>"})
        EXPECT_TRUE(pedido.contains(QLatin1String(t))) << t << "\n" << pedido.toStdString();

    proxy.CancelarNota("15", QString());
    pedido = elementoMembro(servidor.Requisicoes().last(), "CancelarNfseEnvio");
    EXPECT_TRUE(pedido.contains("<CodigoMunicipio>4313409</CodigoMunicipio>")) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains("<CodigoCancelamento>E506</CodigoCancelamento>")) << pedido.toStdString();
    VerificarAssinaturas(pedido, "id", 1);

    // The reply does contain the protocol "T1", but it comes with the code "E10". The result
    // therefore begins with "-1;" and the protocol is not returned as if the lote had been taken.
    EXPECT_TRUE(proxy.Enviar("<EnviarLoteRpsEnvio/>", QString()).startsWith("-1;"));

    const qsizetype enviadas = servidor.Requisicoes().size();
    try {
        // Twelve digits are one too many for a CPF and two too few for a CNPJ. The count is what
        // is checked, before the request is sent.
        proxy.ConsultarNota("15", "TomadorCPFCNPJ=123456789012");
        ADD_FAILURE() << "sent a twelve-digit document";
    } catch (const EznException& e) {
        EXPECT_EQ(e.Mensagem(),
                  "Tamanho do parâmetro TomadorCPFCNPJ não é válido. Informe um CPF, CNPJ ou vazio.");
    }
    EXPECT_EQ(servidor.Requisicoes().size(), enviadas);
}

// THEMA: a send reply naming an error code in any letter case, or in an element whose name begins
// with "Codigo", gives no protocol even beside one; a plain protocol is the result.
TEST_F(ProvedoresMembrosAbrasf10Test, ThemaEnvioComCodigoEmQualquerCaixaNaoDaProtocolo)
{
    Escrever("nfseLocais.ini", "[NOVOHAMBURGO]\nCollectionName=THEMA\nIdTag=id\n");
    struct Caso
    {
        const char* nome;
        QString resposta;
        QString protocolo; // empty: "-1;" and the reply log
    };
    // The first row shows that a protocol alone is returned as it is. The other two have a
    // protocol as well, so a reading that stopped at the first protocol found would return "T8"
    // and "T9" instead of the refusal.
    const std::vector<Caso> casos{
        {"só o protocolo", "<EnviarLoteRpsResposta><Protocolo>T7</Protocolo></EnviarLoteRpsResposta>", "T7"},
        {"código minúsculo",
         "<EnviarLoteRpsResposta><Protocolo>T8</Protocolo><ListaMensagemRetorno><MensagemRetorno>"
         "<codigo>E10</codigo></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>",
         QString()},
        {"código com sufixo",
         "<EnviarLoteRpsResposta><Protocolo>T9</Protocolo><Erro><CodigoErro>E11</CodigoErro></Erro>"
         "</EnviarLoteRpsResposta>",
         QString()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ServidorNFSe servidor({{"/lote", rotaMembro(caso.resposta)}});
        Escrever("nfseServidoresHom.ini",
                 QStringLiteral("[NOVOHAMBURGO]\nNFSeRecepcionarLoteRps=%1\n").arg(servidor.Url("/lote")));
        auto c = Componente(QStringLiteral("NOVOHAMBURGO"));
        TznProxyNFSe proxy(c.get());
        const QString resultado = proxy.Enviar("<EnviarLoteRpsEnvio/>", QString());
        // The lote did go out in every row. The "-1;" is a reading of the provider's answer,
        // unlike the refusals elsewhere in this file that come before the send.
        ASSERT_EQ(servidor.Requisicoes().size(), 1);
        if (caso.protocolo.isEmpty())
            EXPECT_TRUE(resultado.startsWith("-1;")) << resultado.toStdString();
        else
            EXPECT_EQ(resultado, caso.protocolo);
    }
}

// Each member's print register of invoices: ISSIntel's invoice with its cancellation and the
// substitution record right after it, GOVBR without escaped carriage returns, BETHA's free text
// in a CDATA section that reads back as the provider wrote it, and DBSeller's RPS found without
// the series, from the sent request given or through the pointer file the send left.
TEST_F(ProvedoresMembrosAbrasf10Test, RegistroDeImpressaoNaFormaDeCadaMembro)
{
    Escrever("nfseLocais.ini", "[UBERABA]\nCollectionName=ISSINTEL\nIdTag=id\n"
                               "[SERRA]\nCollectionName=GOVBR\nIdTag=Id\n"
                               "[MARINGA]\nCollectionName=BETHA\nIdTag=id\n"
                               "[CURITIBA]\nCollectionName=DBSeller\nIdTag=id\n"
                               "[PIRACICABA]\nCollectionName=Simpliss\nIdTag=id\n"
                               "[CUIABA]\nCollectionName=ISSNETONLINE\nIdTag=id\n"
                               "[MAUA]\nCollectionName=FIORILLI\nIdTag=Id\n");
    ServidorNFSe servidor({});
    QString t;
    for (const char* cidade : {"UBERABA", "SERRA", "MARINGA", "CURITIBA", "PIRACICABA", "CUIABA", "MAUA"})
        t += QStringLiteral("[%1]\nSoapURI=http://tempuri.org\nNFSeRecepcionarLoteRps=%2\n")
                 .arg(QLatin1String(cidade), servidor.Url("/lote"));
    Escrever("nfseServidoresHom.ini", t);
    Escrever("nfseServidoresProd.ini", t);

    // `resto` goes inside InfNfse after the number, which lets a row add the RPS, the provider or
    // a description to the same skeleton. Left out, it gives an invoice that holds only its
    // number.
    const auto nota = [](const QString& numero, const QString& resto = QString()) {
        return QStringLiteral("<Nfse><InfNfse><Numero>%1</Numero>%2</InfNfse></Nfse>").arg(numero, resto);
    };
    // The cancellation names the invoice it belongs to by its number, so it can stand anywhere in
    // the reply and still be matched. The substitution below names only the invoice that replaces
    // another, and is tied to its invoice by position.
    const auto cancelamento = [](const QString& numero) {
        return QStringLiteral(
                   "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse>"
                   "<Numero>%1</Numero></IdentificacaoNfse></InfPedidoCancelamento></Pedido>"
                   "</Confirmacao></NfseCancelamento>")
            .arg(numero);
    };
    const QString substituicao =
        QStringLiteral("<NfseSubstituicao><SubstituicaoNfse><NfseSubstituidora>20</NfseSubstituidora>"
                       "</SubstituicaoNfse></NfseSubstituicao>");
    const auto lista = [](const QString& notas) {
        return QStringLiteral("<ConsultarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse\"><ListaNfse>%1"
                              "</ListaNfse></ConsultarNfseResposta>")
            .arg(notas);
    };
    // An invoice issued from RPS n (type 1, series A in the reply) of the provider's CNPJ.
    const auto notaDoRps = [&](const QString& numero, const QString& rps) {
        return QStringLiteral("<CompNfse>") +
               nota(numero,
                    QStringLiteral("<IdentificacaoRps><Numero>%1</Numero><Serie>A</Serie><Tipo>1</Tipo>"
                                   "</IdentificacaoRps><PrestadorServico><IdentificacaoPrestador>"
                                   "<Cnpj>11222333000181</Cnpj></IdentificacaoPrestador>"
                                   "</PrestadorServico>")
                        .arg(rps)) +
               QStringLiteral("</CompNfse>");
    };
    // The request as DBSeller's send logged it: its RPS carry no series.
    const auto loteSemSerie = [](const QString& rps, const QString& discriminacao) {
        // Without the series this request can be matched only by a member that looks for an RPS by
        // CNPJ, number and type. The same text is used once for DBSeller, which finds it, and once
        // for ISSIntel, which asks for the series and does not.
        return QStringLiteral(
                   "<EnviarLoteRpsEnvio><LoteRps><ListaRps><Rps><InfRps><IdentificacaoRps><Numero>%1"
                   "</Numero><Tipo>1</Tipo></IdentificacaoRps><Servico><Discriminacao>%2"
                   "</Discriminacao></Servico><Prestador><Cnpj>11222333000181</Cnpj></Prestador>"
                   "</InfRps></Rps></ListaRps></LoteRps></EnviarLoteRpsEnvio>")
            .arg(rps, discriminacao);
    };
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("XmlImpressao"));
    // A logged request and the pointer file for it. The pointer's name is made of the CNPJ, the
    // number and the type, 11222333000181_78_1, and its content is the path of the log. The
    // look-up goes from the invoice to the name, from the file to the path and from there to the
    // RPS.
    Escrever("Log/lote_78.xml", loteSemSerie("78", "Pelo ponteiro"));
    Escrever("XmlImpressao/11222333000181_78_1.txt", Caminho("Log/lote_78.xml"));
    // A provider whose CNPJ begins with 0, which its invoices write without it.
    Escrever(
        "Log/lote_79.xml",
        "<EnviarLoteRpsEnvio><LoteRps><ListaRps><Rps><InfRps><IdentificacaoRps><Numero>79</Numero>"
        "<Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><Servico><Discriminacao>Do zero</Discriminacao>"
        "</Servico><Prestador><Cnpj>01222333000181</Cnpj></Prestador></InfRps></Rps></ListaRps>"
        "</LoteRps></EnviarLoteRpsEnvio>");
    // This pointer has the series in its name and the CNPJ in its full fourteen digits. The
    // invoice that needs it writes 1222333000181, without the leading zero, so the number has to
    // be filled up to fourteen digits before the name can match.
    Escrever("XmlImpressao/01222333000181_79_A_1.txt", Caminho("Log/lote_79.xml"));

    struct Caso
    {
        const char* nome;
        const char* cidade;
        QString xml;
        // The sent request as the caller gives it. Left empty, the RPS is looked for through the
        // pointer file; an invoice without one is still registered, as the rows without any
        // pointer show. When a request is given and does not hold the RPS, the register is
        // refused.
        QString rpsLog;
        // The number of <Registro> elements expected. A negative value stands for a refusal: the
        // command must then throw EznNFSeImpressaoException, and the lists of texts are not looked
        // at.
        int registros;
        QStringList contem, naoContem;
        int modo = 3; // 2 the RPS of a request, 3 the invoices of a reply
    };
    // Used twice with opposite results. SIMPLISS reads the synchronous request as one RPS, while
    // the ABRASF base, run as UBERABA, finds nothing to print in it.
    const QString novaNfseEnvio =
        QStringLiteral("<GerarNovaNfseEnvio xmlns=\"urn:simpliss\"><Prestador><Cnpj>11222333000181</Cnpj>"
                       "</Prestador><InformacaoNfse id=\"n1\"><Numero>9</Numero></InformacaoNfse>"
                       "</GerarNovaNfseEnvio>");
    // In the first row invoice 15 finds its cancellation in the separate Cancelamentos list by
    // number. Invoice 16 takes the substitution that follows it directly. Invoice 17 is followed
    // by a cancellation and then a substitution, and its register ends after the cancellation. The
    // rows' order matters: the check after the loop picks the BETHA row by its index.
    const std::vector<Caso> casos{
        {"ISSIntel: cancelamento, substituição logo após e substituição depois do cancelamento",
         "UBERABA",
         lista(QStringLiteral("<CompNfse>") + nota("15") + QStringLiteral("</CompNfse><CompNfse>") +
               nota("16") + substituicao + QStringLiteral("</CompNfse><CompNfse>") + nota("17") +
               cancelamento("17") + substituicao + QStringLiteral("</CompNfse><Cancelamentos>") +
               cancelamento("15") + QStringLiteral("</Cancelamentos>")),
         QString(),
         3,
         {QStringLiteral("<Nfse>") + nota("15") + cancelamento("15") + QStringLiteral("</Nfse>"),
          QStringLiteral("<Nfse>") + nota("16") + substituicao + QStringLiteral("</Nfse>"),
          QStringLiteral("<Nfse>") + nota("17") + cancelamento("17") + QStringLiteral("</Nfse>")},
         {}},
        {"ISSIntel: nota sem InfNfse não é nota",
         "UBERABA",
         lista(QStringLiteral("<CompNfse><Nfse><Numero>15</Numero></Nfse></CompNfse>")),
         QString(),
         -1,
         {},
         {}},
        {"GOVBR: retornos de carro escapados saem",
         "SERRA",
         lista(QStringLiteral("<CompNfse>") +
               nota("15", "<Discriminacao>Linha1&amp;#xD;Linha2&amp;amp;#xD;Linha3&#xD;</Discriminacao>") +
               QStringLiteral("</CompNfse>")),
         QString(),
         1,
         {QStringLiteral("<Discriminacao>Linha1Linha2Linha3&#13;</Discriminacao>")},
         {QStringLiteral("#xD;")}},
        {"BETHA: só a primeira OutrasInformacoes em CDATA",
         "MARINGA",
         lista(QStringLiteral("<ComplNfse>") +
               nota("15", "<OutrasInformacoes>A &amp; B ]]&gt; C</OutrasInformacoes>"
                          "<OutrasInformacoes>segunda</OutrasInformacoes>") +
               QStringLiteral("</ComplNfse><ComplNfse>") + nota("16", "<Discriminacao>x</Discriminacao>") +
               QStringLiteral("</ComplNfse>")),
         QString(),
         2,
         {QStringLiteral("<OutrasInformacoes><![CDATA[A & B ]]]]><![CDATA[> C]]></OutrasInformacoes>"
                         "<OutrasInformacoes>segunda</OutrasInformacoes>"),
          QStringLiteral("<Nfse><CompNfse>") + nota("16", "<Discriminacao>x</Discriminacao>")},
         {}},
        {"DBSeller: RPS do pedido dado, sem a série",
         "CURITIBA",
         lista(notaDoRps("15", "77")),
         loteSemSerie("77", "Pelo pedido"),
         1,
         {QStringLiteral("<Discriminacao>Pelo pedido</Discriminacao>")},
         {}},
        {"DBSeller: RPS pelo ponteiro CNPJ_Numero_Tipo",
         "CURITIBA",
         lista(notaDoRps("16", "78")),
         QString(),
         1,
         {QStringLiteral("<Discriminacao>Pelo ponteiro</Discriminacao>")},
         {}},
        {"SIMPLISS: resposta do envio síncrono",
         "PIRACICABA",
         QStringLiteral("<GerarNfseResponse><GerarNfseResult><NovaNfse><IdentificacaoNfse><Numero>15</Numero>"
                        "</IdentificacaoNfse><Nfse><InfNfse><Numero>15</Numero></InfNfse></Nfse></NovaNfse>"
                        "</GerarNfseResult></GerarNfseResponse>"),
         QString(),
         1,
         {QStringLiteral("<Nfse><NovaNfse><IdentificacaoNfse><Numero>15</Numero>")},
         {}},
        {"SIMPLISS: lote assíncrono segue em CompNfse",
         "PIRACICABA",
         lista(notaDoRps("15", "77")),
         QString(),
         1,
         {QStringLiteral("<Nfse><CompNfse>")},
         {}},
        {"SIMPLISS: RPS do pedido síncrono",
         "PIRACICABA",
         novaNfseEnvio,
         QString(),
         1,
         {QStringLiteral("<Registro><GerarNovaNfseEnvio><Prestador>")},
         {},
         2},
        // Its invoices as "tc:InfNfse"; the provider's CNPJ one level deeper, under "CpfCnpj".
        {"ISSNETONLINE: tc:InfNfse e o prestador em CpfCnpj",
         "CUIABA",
         QStringLiteral(
             "<ConsultarNfseResposta xmlns:tc=\"urn:issnet\"><ListaNfse><tc:InfNfse><tc:Numero>15"
             "</tc:Numero><tc:IdentificacaoRps><tc:Numero>77</tc:Numero><tc:Serie>A</tc:Serie>"
             "<tc:Tipo>1</tc:Tipo></tc:IdentificacaoRps><tc:PrestadorServico>"
             "<tc:IdentificacaoPrestador><tc:CpfCnpj><tc:Cnpj>11222333000181</tc:Cnpj></tc:CpfCnpj>"
             "</tc:IdentificacaoPrestador></tc:PrestadorServico></tc:InfNfse></ListaNfse>"
             "</ConsultarNfseResposta>"),
         QStringLiteral(
             "<EnviarLoteRpsEnvio><LoteRps><ListaRps><Rps><InfRps><IdentificacaoRps><Numero>77"
             "</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><Servico><Discriminacao>Do "
             "lote</Discriminacao></Servico><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj>"
             "</CpfCnpj></Prestador></InfRps></Rps></ListaRps></LoteRps></EnviarLoteRpsEnvio>"),
         1,
         {QStringLiteral("<Nfse><CompNfse><Nfse><InfNfse>"),
          QStringLiteral("<Discriminacao>Do lote</Discriminacao>")},
         {}},
        // The 2.01 documents: each RPS's declaration, each "Nfse" with the RPS of the sent lote.
        {"Fiorilli: declarações do pedido",
         "MAUA",
         QStringLiteral(
             "<EnviarLoteRpsEnvio><LoteRps><ListaRps><Rps><InfDeclaracaoPrestacaoServico Id=\"r1\">"
             "<Rps><IdentificacaoRps><Numero>77</Numero></IdentificacaoRps></Rps>"
             "</InfDeclaracaoPrestacaoServico></Rps></ListaRps></LoteRps></EnviarLoteRpsEnvio>"),
         QString(),
         1,
         {QStringLiteral("<Registro><InfDeclaracaoPrestacaoServico")},
         {},
         2},
        {"Fiorilli: Nfse com o RPS do lote",
         "MAUA",
         QStringLiteral(
             "<ConsultarLoteRpsResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>15</Numero>"
             "<PrestadorServico><IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
             "</IdentificacaoPrestador></PrestadorServico><DeclaracaoPrestacaoServico>"
             "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>77</Numero><Serie>A</Serie>"
             "<Tipo>1</Tipo></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico>"
             "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse></ListaNfse>"
             "</ConsultarLoteRpsResposta>"),
         QStringLiteral(
             "<EnviarLoteRpsEnvio><LoteRps><ListaRps><Rps><InfDeclaracaoPrestacaoServico><Rps>"
             "<IdentificacaoRps><Numero>77</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
             "</Rps><Servico><Discriminacao>Do lote 2.01</Discriminacao></Servico><Prestador><CpfCnpj>"
             "<Cnpj>11222333000181</Cnpj></CpfCnpj></Prestador></InfDeclaracaoPrestacaoServico></Rps>"
             "</ListaRps></LoteRps></EnviarLoteRpsEnvio>"),
         1,
         {QStringLiteral("<Nfse><Nfse><InfNfse><Numero>15</Numero>"),
          QStringLiteral("<Discriminacao>Do lote 2.01</Discriminacao>")},
         {QStringLiteral("<CompNfse>")}},
        {"base ABRASF não lê o pedido síncrono do SIMPLISS",
         "UBERABA",
         novaNfseEnvio,
         QString(),
         -1,
         {},
         {},
         2},
        {"base ABRASF: o CNPJ da nota completado com zeros à esquerda acha o ponteiro",
         "UBERABA",
         lista(QStringLiteral("<CompNfse>") +
               nota("17", "<IdentificacaoRps><Numero>79</Numero><Serie>A</Serie><Tipo>1</Tipo>"
                          "</IdentificacaoRps><PrestadorServico><IdentificacaoPrestador>"
                          "<Cnpj>1222333000181</Cnpj></IdentificacaoPrestador></PrestadorServico>") +
               QStringLiteral("</CompNfse>")),
         QString(),
         1,
         {QStringLiteral("<Discriminacao>Do zero</Discriminacao>")},
         {}},
        // The request given for the invoice holds no such RPS: nothing to print it with.
        {"base ABRASF pede a série: o mesmo pedido não dá o RPS",
         "UBERABA",
         lista(notaDoRps("15", "77")),
         loteSemSerie("77", "Pelo pedido"),
         -1,
         {},
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto c = Componente(caso.cidade);
        // The mode decides what the given XML is taken for, the RPS of a request or the invoices
        // of a reply, so it is set before the command runs. A new component for each row keeps one
        // row's mode and parameters out of the next.
        c->ConfiguracoesImpressao.ModoImpressao = caso.modo;
        c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", caso.xml);
        c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("RpsLogEnvio", caso.rpsLog);
        // A refused row has no register to look at, so the loop goes on to the next one. Only the
        // print exception counts; an error of another type fails the test.
        if (caso.registros < 0) {
            EXPECT_THROW(c->ExecutarComando("GerarRegisterXml"), EznNFSeImpressaoException);
            continue;
        }
        const QString registro = c->ExecutarComando("GerarRegisterXml");
        // Asserted before the texts are searched. Several rows paste fragments of different origin
        // together, and a register that is not well formed could still contain every expected
        // text.
        ASSERT_TRUE(XmlBemFormado(registro)) << registro.toStdString();
        EXPECT_EQ(registro.count("<Registro>"), caso.registros) << registro.toStdString();
        for (const QString& texto : caso.contem)
            EXPECT_TRUE(registro.contains(texto)) << texto.toStdString() << "\n" << registro.toStdString();
        // For GOVBR the forbidden text is "#xD;". The reply has it escaped once after Linha1 and
        // twice after Linha2, and both go. The true entity after Linha3 is a real carriage return
        // and stays, written as &#13;, which is why the expected text has exactly one left.
        for (const QString& texto : caso.naoContem)
            EXPECT_FALSE(registro.contains(texto)) << texto.toStdString() << "\n" << registro.toStdString();
    }

    // The free text reads back from the CDATA sections as the provider wrote it.
    auto betha = Componente("MARINGA");
    // The index picks the BETHA row of the table above, so a row inserted before it would silently
    // change what is tested here. The component is a new one and only its XML parameter is set.
    betha->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", casos[3].xml);
    TznXPath registro(betha->ExecutarComando("GerarRegisterXml"));
    const auto outras = registro.Selecionar("//*[local-name()=\"OutrasInformacoes\"]");
    ASSERT_FALSE(outras.empty());
    // A CDATA section cannot contain "]]>", so the register splits the text there: the first
    // section ends after "]]" and the second begins with ">". Reading the element joins the two
    // again and must give "A & B ]]> C", with no trace of the split.
    EXPECT_EQ(ValorDoNo(outras.front()), "A & B ]]> C");
}

// The screen's road for each member: the TX2 the screen writes becomes the member's lote, signed
// (every RPS, then the lote) and sent; what reaches the provider still passes its schema and every
// signature checks there.
TEST_F(ProvedoresMembrosAbrasf10Test, LoteDaTelaAssinadoEEnviadoPorCadaMembro)
{
    ServidorNFSe servidor(
        {{"/lote", rotaMembro("<EnviarLoteRpsResposta><Protocolo>M7</Protocolo></EnviarLoteRpsResposta>")}});
    // A Tinus city that escapes the documents it wraps.
    Escrever("nfseLocais.ini",
             Ler(Caminho("nfseLocais.ini")) + "[SOROCABA]\nCollectionName=Tinus\nIdTag=id\nEscapeXml=1\n");
    Rotas(servidor);
    // Rotas writes the server file anew and does not know SOROCABA, so its section is appended
    // afterwards. Done the other way round, it would be overwritten. Only the homologation file
    // gets it.
    Escrever("nfseServidoresHom.ini",
             Ler(Caminho("nfseServidoresHom.ini")) +
                 QStringLiteral("[SOROCABA]\nNFSeRecepcionarLoteRps=%1\n").arg(servidor.Url("/lote")));
    struct Caso
    {
        const char* cidade;
        QString corpo;   // how the SOAP body starts
        QString envio;   // the document sent, checked in the body
        QString esquema; // its schema, where the provider's own takes it
        QString atributoId;
        int assinaturas;
        QString extras;
    };
    const std::vector<Caso> casos{
        // The RPS got "id" identifiers from the city's setting while the signer sought "Id": the
        // signer found no RPS; then the base's wrapper moved the signed lote into its namespace.
        {"FRANCA", "<RecepcionarLoteRps><Arg><LoteRps Id=\"L1\">", "RecepcionarLoteRps", QString(), "Id", 2,
         QString()},
        // Nothing wraps it, so nothing escapes it either.
        {"SOROCABA", "<RecepcionarLoteRps><Arg><LoteRps Id=\"L1\">", "RecepcionarLoteRps", QString(), "Id", 2,
         QString()},
        // The lote in WebIss's own namespace, checked against its lote schema before it goes.
        {"ARACAJU",
         "<RecepcionarLoteRps "
         "xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/\"><xmlEnvio><EnviarLoteRpsEnvio "
         "xmlns=\"http://www.abrasf.org.br/nfse\">",
         "EnviarLoteRpsEnvio", "nfse-municipal/WEBISS/servico_enviar_lote_rps_envio.xsd", "Id", 2, QString()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cidade);
        auto c = Componente(QLatin1String(caso.cidade));
        // The schema check is on only for rows that name a schema, which is ARACAJU. The two Tinus
        // cities send a lote in the provider's operation element, for which the table gives none.
        c->ValidarEsquemaAntesEnvio = !caso.esquema.isEmpty();
        TznProxyNFSe proxy(c.get());
        // The 1.0 schemas take the natures 1 to 6 only.
        const QString tx2 = Tx2DaTela().replace("NaturezaTributacao=51", "NaturezaTributacao=1");
        const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, caso.extras), caso.extras);
        VerificarAssinaturas(lote, caso.atributoId, caso.assinaturas);
        // Each city gets a pointer folder of its own. All the rows send the same RPS and therefore
        // write the same file name, so in a shared folder the file left by the first row would
        // satisfy the check for the others.
        const QString ponteiros = Caminho(QStringLiteral("XmlImpressao/") + caso.cidade);
        TznCustomNFSe::setDiretorioXmlImpressao(ponteiros);
        EXPECT_EQ(proxy.Enviar(lote, caso.extras), "M7");
        // The taken lote leaves the pointer file its printout finds the RPS by.
        EXPECT_TRUE(QFile::exists(ponteiros + "/11222333000181_77_1_1.txt"))
            << QDir(ponteiros).entryList().join(' ').toStdString();
        const QString corpo = ExtrairCorpoSoap(servidor.Requisicoes().last());
        EXPECT_TRUE(corpo.startsWith(caso.corpo)) << corpo.toStdString();
        const QString envio = elementoMembro(ExtrairConteudoEscapado(corpo), caso.envio);
        ASSERT_FALSE(envio.isEmpty()) << corpo.toStdString();
        // The signatures were verified once before the send and are verified again on what
        // arrived. The send wraps the lote, and a change of namespace or of content on the way
        // would break the digests even though the local document was correct.
        VerificarAssinaturas(envio, caso.atributoId, caso.assinaturas);
        if (!caso.esquema.isEmpty())
            validarEsquemaMembro(envio, caso.esquema);
    }

    // A lote WebIss's schema refuses (the ABRASF template's namespace) goes nowhere.
    auto c = Componente(QStringLiteral("ARACAJU"));
    c->ValidarEsquemaAntesEnvio = true;
    TznProxyNFSe proxy(c.get());
    recusadoPeloEsquemaMembro(servidor, [&] {
        proxy.Enviar(
            "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><LoteRps/>"
            "</EnviarLoteRpsEnvio>",
            QString());
    });
}

// What names each member's request and reply logs: the request's own identifier, read where the
// member puts it (FissLex's cancellation escaped inside the envelope, WebIss's requests).
TEST_F(ProvedoresMembrosAbrasf10Test, IdentificadorDosLogsDeCadaMembro)
{
    ServidorNFSe servidor(
        {{"/consulta",
          rotaMembro("<ConsultarLoteRpsResposta><Situacao>2</Situacao></ConsultarLoteRpsResposta>")},
         {"/cdata",
          rotaMembro("<ConsultarLoteRpsResposta><Situacao>2</Situacao></ConsultarLoteRpsResposta>")},
         {"/cancela", rotaMembro("<CancelarNfseResposta><Cancelamento><Confirmacao><Pedido>"
                                 "<InfPedidoCancelamento/></Pedido></Confirmacao></Cancelamento>"
                                 "</CancelarNfseResposta>")}});
    Rotas(servidor);
    struct Caso
    {
        const char* nome;
        const char* cidade;
        std::function<void(TznProxyNFSe&, TznNFSe&)> operacao;
        QString identificador;
    };
    // The operations are written once and shared by the rows, since the identifier expected
    // depends on the kind of request and not on the member. Only the status query has to go
    // through the component's item.
    const auto situacao = [](TznProxyNFSe&, TznNFSe& c) {
        c.ObterItem("ConsultarSituacaoLoteRPS").Parametros().SetParamValue("Protocolo", "P9");
        c.ExecutarComando("ConsultarSituacaoLoteRPS");
    };
    const auto cancelamento = [](TznProxyNFSe& p, TznNFSe&) { p.CancelarNota("15", "CodigoCancelamento=1"); };
    const auto lote = [](TznProxyNFSe& p, TznNFSe&) { p.ConsultarLote("P1", QString()); };
    const auto nota = [](TznProxyNFSe& p, TznNFSe&) {
        p.ConsultarNota("15", "TomadorCPFCNPJ=99888777000166");
    };
    const auto rps = [](TznProxyNFSe& p, TznNFSe&) { p.ConsultarNFSePorRPS("77", "A", "1", QString()); };
    // What is expected is the value the caller asked with: the invoice's number, the protocol, or
    // the number, series and type joined by hyphens as in "77-A-1". FissLex's cancellation is the
    // hard one, because its number sits in an escaped document inside the envelope.
    const std::vector<Caso> casos{
        {"FissLex cancelamento", "CASCAVEL", cancelamento, "15"},
        {"FissLex lote", "CASCAVEL", lote, "P1"},
        {"WebIss cancelamento", "ARACAJU", cancelamento, "15"},
        {"WebIss lote", "ARACAJU", lote, "P1"},
        {"WebIss nota", "ARACAJU", nota, "15"},
        {"WebIss rps", "ARACAJU", rps, "77-A-1"},
        {"WebIss situação", "ARACAJU", situacao, "P9"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto c = ComLog(QLatin1String(caso.cidade));
        QStringList ids;
        // The second argument of the callback is the identifier. Each operation must report two
        // logs, the request's and the reply's, and both must carry the same one so that the pair
        // can be found together.
        c->OnLog = [&](const QString&, const QString& id, const QString&) { ids << id; };
        TznProxyNFSe proxy(c.get());
        caso.operacao(proxy, *c);
        ASSERT_EQ(ids.size(), 2);
        EXPECT_EQ(ids, (QStringList{caso.identificador, caso.identificador}));
    }
}

// ISSNETONLINE's lote query drops the line breaks its reply carries doubly escaped inside values,
// and its common field reads the provider's document as CPF or CNPJ under "CpfCnpj".
TEST_F(ProvedoresMembrosAbrasf10Test, IssNetOnlineQuebrasDaConsultaECampoComumDoPrestador)
{
    Escrever("nfseLocais.ini", "[CUIABA]\nCollectionName=ISSNETONLINE\nIdTag=id\n"
                               "[UBERABA]\nCollectionName=ISSINTEL\nIdTag=id\n");
    ServidorNFSe servidor(
        {{"/consulta",
          rotaMembro("<ConsultarLoteRpsResposta><ListaNfse><CompNfse><tc:Nfse xmlns:tc=\"urn:issnet\">"
                     "<tc:InfNfse><tc:Numero>7</tc:Numero><tc:Discriminacao>Banho&lt;BR&gt;Tosa &amp; cia"
                     "</tc:Discriminacao></tc:InfNfse></tc:Nfse></CompNfse></ListaNfse>"
                     "</ConsultarLoteRpsResposta>")}});
    Escrever("nfseServidoresHom.ini",
             QStringLiteral("[CUIABA]\nNFSeConsultarLoteRps=%1\n").arg(servidor.Url("/consulta")));
    auto c = Componente(QStringLiteral("CUIABA"));
    TznProxyNFSe proxy(c.get());
    const QString r = proxy.ConsultarLote("P1", "Cabecalho=true");
    EXPECT_TRUE(r.contains("<TipoRetorno>LoteNotas</TipoRetorno><SituacaoLote>4</SituacaoLote>"))
        << r.toStdString();
    // "Banho<BR>Tosa" loses its break and becomes "BanhoTosa", while the "&amp;" next to it must
    // stay escaped. Unescaping the value to remove the break and not escaping it again would leave
    // a bare "&", which the check for well-formed XML below would catch.
    EXPECT_TRUE(r.contains("<tc:Discriminacao>BanhoTosa &amp; cia</tc:Discriminacao>")) << r.toStdString();
    EXPECT_TRUE(XmlBemFormado(r)) << r.toStdString();

    // The same document is put under Prestador for two members. CUIABA finds a CPF as well as a
    // CNPJ below CpfCnpj. UBERABA does not look that deep and answers with the literal text
    // "<NULL>", so a field that is not found is a value here and not an exception.
    const struct
    {
        const char* cidade;
        QString documento, esperado;
    } casos[] = {
        {"CUIABA", "<CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj>", "12345678909"},
        {"CUIABA", "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>", "11222333000181"},
        // The base reads a CNPJ right under the provider only.
        {"UBERABA", "<CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj>", "<NULL>"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.documento.toStdString());
        auto componente = Componente(QLatin1String(caso.cidade));
        TznParams& p = componente->ObterItem("RetornaCampoComum").Parametros();
        p.SetParamValue(
            "XML", QStringLiteral("<EnviarLoteRpsEnvio><LoteRps><ListaRps><Rps><InfRps><Prestador>%1"
                                  "</Prestador></InfRps></Rps></ListaRps></LoteRps></EnviarLoteRpsEnvio>")
                       .arg(caso.documento));
        p.SetParamValue("CampoComum", "4");
        EXPECT_EQ(componente->ExecutarComando("RetornaCampoComum"), caso.esperado);
    }
}

// THEMA: Montenegro answers an invoice query given a lote's protocol from that lote; a proxy
// cancellation is taken by what the city's provider confirms it with; a lote query without the
// header answers the reply as it came (ISSNETONLINE likewise).
TEST_F(ProvedoresMembrosAbrasf10Test, ThemaMontenegroPeloLoteECancelamentoPorCidade)
{
    Escrever("nfseLocais.ini", "[MONTENEGRO]\nCollectionName=THEMA\nIdTag=id\n"
                               "[NOVOHAMBURGO]\nCollectionName=THEMA\nIdTag=id\n"
                               "[LAJEADORS]\nCollectionName=THEMA\nIdTag=id\n"
                               "[CUIABA]\nCollectionName=ISSNETONLINE\nIdTag=id\n");
    // Invoice 15 comes from RPS 76 and invoice 16 from RPS 77. The numbers are kept apart so that
    // a query by RPS 77 must give invoice 16; a look-up that mixed up the two numbers would find
    // nothing or the wrong one.
    const auto compNfse = [](const QString& numero, const QString& rps) {
        return QStringLiteral(
                   "<CompNfse><Nfse><InfNfse><Numero>%1</Numero><IdentificacaoRps><Numero>%2</Numero>"
                   "<Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></InfNfse></Nfse></CompNfse>")
            .arg(numero, rps);
    };
    // A cancellation with its date, and beside it an empty message list. The reply below has no
    // date but a message "OK". Which of the two counts as a confirmation depends on the city, as
    // the table of cancellations shows.
    const QString confirmadoComData = QStringLiteral(
        "<CancelarNfseResposta><ListaMensagemRetorno><MensagemRetorno/></ListaMensagemRetorno>"
        "<Cancelamento><DataHoraCancelamento>2026-12-15T10:00:00</DataHoraCancelamento></Cancelamento>"
        "</CancelarNfseResposta>");
    const QString confirmadoComOk = QStringLiteral(
        "<CancelarNfseResposta><Cancelamento><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse>"
        "<Numero>15</Numero></IdentificacaoNfse></InfPedidoCancelamento></Pedido><Mensagem>OK</Mensagem>"
        "</Confirmacao></Cancelamento></CancelarNfseResposta>");
    ServidorNFSe servidor(
        {{"/lote",
          rotaMembro(QStringLiteral("<ConsultarLoteRpsResposta><ListaNfse>") + compNfse("15", "76") +
                     compNfse("16", "77") + QStringLiteral("</ListaNfse></ConsultarLoteRpsResposta>"))},
         {"/consulta", rotaMembro("<ConsultarNfseResposta><ListaNfse/></ConsultarNfseResposta>")},
         {"/data", rotaMembro(confirmadoComData)},
         {"/ok", rotaMembro(confirmadoComOk)}});
    const auto servidores = [&](const QString& cancela) {
        QString t;
        for (const char* cidade : {"MONTENEGRO", "NOVOHAMBURGO", "LAJEADORS", "CUIABA"})
            t += QStringLiteral(
                     "[%1]\nNFSeConsultarLoteRps=%2\nNFSeConsultarNfse=%3\nNFSeConsultarNfsePorRps=%3\n"
                     "NFSeCancelarNfse=%4\n")
                     .arg(QLatin1String(cidade), servidor.Url("/lote"), servidor.Url("/consulta"),
                          servidor.Url(cancela));
        Escrever("nfseServidoresHom.ini", t);
    };
    servidores("/ok");

    struct Consulta
    {
        const char* nome;
        const char* cidade;
        std::function<QString(TznProxyNFSe&)> operacao;
        QString caminho; // the service asked
        QStringList contem, naoContem;
    };
    // In the first rows an invoice query is expected on the lote's path and not on its own. The
    // answer is then put together from the lote's reply: it has the root of an invoice query but
    // holds only the invoice asked for. Without a protocol, or in another city, the ordinary query
    // service is asked.
    const std::vector<Consulta> consultas{
        {"nota pelo lote",
         "MONTENEGRO",
         [](TznProxyNFSe& p) { return p.ConsultarNota("15", "Protocolo=P5"); },
         "/lote",
         {"<ConsultarNfseResposta", "<ListaNfse><CompNfse><Nfse><InfNfse><Numero>15</Numero>"},
         {"<Numero>16</Numero>"}},
        {"rps pelo lote",
         "MONTENEGRO",
         [](TznProxyNFSe& p) { return p.ConsultarNFSePorRPS("77", "A", "1", "Protocolo=P5"); },
         "/lote",
         {"<ConsultarNfseRpsResposta", "<CompNfse><Nfse><InfNfse><Numero>16</Numero>"},
         {"<Numero>15</Numero>"}},
        // A value that would break an expression is compared as text: nothing matches.
        {"nota que não está no lote",
         "MONTENEGRO",
         [](TznProxyNFSe& p) { return p.ConsultarNota("15\"]|//*[\"", "Protocolo=P5"); },
         "/lote",
         {"<ListaNfse></ListaNfse>"},
         {"<CompNfse>"}},
        {"sem protocolo, a consulta",
         "MONTENEGRO",
         [](TznProxyNFSe& p) { return p.ConsultarNota("15", QString()); },
         "/consulta",
         {"<ListaNfse/>"},
         {}},
        {"outra cidade, a consulta",
         "NOVOHAMBURGO",
         [](TznProxyNFSe& p) { return p.ConsultarNota("15", "Protocolo=P5"); },
         "/consulta",
         {"<ListaNfse/>"},
         {}},
    };
    for (const Consulta& caso : consultas) {
        SCOPED_TRACE(caso.nome);
        auto c = Componente(QLatin1String(caso.cidade));
        TznProxyNFSe proxy(c.get());
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = caso.operacao(proxy);
        // Exactly one request in every row. The query answered from the lote replaces the ordinary
        // one; it does not come on top of it.
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caso.caminho);
        for (const QString& t : caso.contem)
            EXPECT_TRUE(r.contains(t)) << t.toStdString() << "\n" << r.toStdString();
        for (const QString& t : caso.naoContem)
            EXPECT_FALSE(r.contains(t)) << t.toStdString() << "\n" << r.toStdString();
    }

    // LAJEADORS takes the date as the confirmation and does not know what to make of the "OK", so
    // the result is "undefined". NOVOHAMBURGO is the reverse: "OK" confirms, and the reply with
    // the date is a refusal because of the message list it contains.
    const struct
    {
        const char* cidade;
        const char* caminho;
        const char* cancelada;
    } cancelamentos[] = {
        {"LAJEADORS", "/data", "true"},
        {"LAJEADORS", "/ok", "undefined"},
        {"NOVOHAMBURGO", "/ok", "true"},
        // Elsewhere a message list is the provider's refusal.
        {"NOVOHAMBURGO", "/data", "false"},
    };
    for (const auto& caso : cancelamentos) {
        SCOPED_TRACE(std::string(caso.cidade) + caso.caminho);
        // The path is switched before the component is created, so each row is answered with the
        // reply it names.
        servidores(QLatin1String(caso.caminho));
        auto c = Componente(QLatin1String(caso.cidade));
        TznProxyNFSe proxy(c.get());
        const QString r = proxy.CancelarNota("15", "Cabecalho=true");
        EXPECT_TRUE(
            r.contains(QStringLiteral("<Cancelada>%1</Cancelada>").arg(QLatin1String(caso.cancelada))))
            << r.toStdString();
    }

    for (const char* cidade : {"NOVOHAMBURGO", "CUIABA"}) {
        SCOPED_TRACE(cidade);
        auto c = Componente(QLatin1String(cidade));
        for (const bool cabecalho : {false, true}) {
            TznCollectionItem& item = c->ObterItem("ConsultarLote_ViaProxy");
            item.Parametros().SetParamValue("Protocolo", "P5");
            // The two rounds share one item, so the Extras are set in both, to an empty text in
            // the first. The reply without the header must still be the whole envelope, and the
            // one with it must begin with the header; each check is an equality, so it covers both
            // rounds.
            item.Parametros().SetParamValue("Extras", cabecalho ? "Cabecalho=true" : "");
            const QString r = c->ExecutarComando("ConsultarLote_ViaProxy");
            EXPECT_EQ(r.contains("Envelope"), !cabecalho) << r.toStdString();
            EXPECT_EQ(r.startsWith("<ConsultarLote><Header><TipoRetorno>LoteNotas</TipoRetorno>"), cabecalho)
                << r.toStdString();
        }
    }
}

// THEMA: with the header, the lote query's reply keeps its entities as the provider wrote them (a
// carriage return, an escaped "<" in a description): read back, the description is the
// provider's, not the entity's text.
TEST_F(ProvedoresMembrosAbrasf10Test, ThemaCabecalhoDoLoteMantemAsEntidadesDoProvedor)
{
    Escrever("nfseLocais.ini", "[NOVOHAMBURGO]\nCollectionName=THEMA\nIdTag=id\n");
    ServidorNFSe servidor({{"/lote", rotaMembro(QStringLiteral(
                                         "<ConsultarLoteRpsResposta><ListaNfse><CompNfse><Nfse><InfNfse>"
                                         "<Numero>15</Numero><Discriminacao>Linha 1&#xD;Linha 2 &lt;b&gt; "
                                         "&amp; c</Discriminacao></InfNfse></Nfse></CompNfse></ListaNfse>"
                                         "</ConsultarLoteRpsResposta>"))}});
    Escrever("nfseServidoresHom.ini",
             QStringLiteral("[NOVOHAMBURGO]\nNFSeConsultarLoteRps=%1\n").arg(servidor.Url("/lote")));
    auto c = Componente(QStringLiteral("NOVOHAMBURGO"));
    TznCollectionItem& item = c->ObterItem("ConsultarLote_ViaProxy");
    item.Parametros().SetParamValue("Protocolo", "P5");
    item.Parametros().SetParamValue("Extras", "Cabecalho=true");
    const QString r = c->ExecutarComando("ConsultarLote_ViaProxy");
    ASSERT_TRUE(r.startsWith("<ConsultarLote><Header><TipoRetorno>LoteNotas</TipoRetorno>"))
        << r.toStdString();
    QString discriminacao;
    // The description is read back through an XML parser, as a caller would do it. A parser turns
    // a bare carriage return into a line feed but keeps one written as an entity, so finding "\r"
    // here shows that the entity survived. The escaped "<b>" and "&" must come back as plain
    // characters, once unescaped and not twice.
    ObterValorXPath(r, "//*[local-name()=\"Discriminacao\"]", discriminacao);
    EXPECT_EQ(discriminacao.toStdString(), "Linha 1\rLinha 2 <b> & c") << r.toStdString();
}

// SIMPLISS's synchronous issue from the screen's TX2: its own mapping gives the provider's
// "GerarNovaNfseEnvio" (valid against its schema, the service's item made from the description
// and value), signed and sent through "GerarNfse" beside the login; the next lote is converted
// as before.
TEST_F(ProvedoresMembrosAbrasf10Test, SimplissEmiteSincronoPeloTx2DaTela)
{
    ServidorNFSe servidor(
        {{"/lote", rotaMembro("<GerarNovaNfseResposta><NovaNfse><IdentificacaoNfse><Numero>15</Numero>"
                              "</IdentificacaoNfse></NovaNfse></GerarNovaNfseResposta>")}});
    Rotas(servidor);
    const QString extras = QStringLiteral("Login=98765432000155;Senha=S3nha");
    auto c = ComLog(QStringLiteral("PIRACICABA"));
    TznProxyNFSe proxy(c.get());
    // The 1.0 documents take the nature of the operation in 1 to 6.
    const QString tx2 = Tx2DaTela().replace("NaturezaTributacao=51", "NaturezaTributacao=1");
    // "EnvioSincrono" is added for the conversion only, where it chooses the member's own mapping.
    // The signature and the send below get the plain Extras and handle the document by what it is.
    const QString documento = proxy.GerarXMLPorTX2(tx2, extras + ";EnvioSincrono=TRUE");
    validarEsquemaMembro(documento, "nfse-municipal/SIMPLISS/nfse_3.xsd");
    // The decimal comma of the TX2 becomes a point, and the date of issue a full date and time at
    // midnight. The service's item is made up from the totals: the two descriptions joined with
    // this member's line break "|", a quantity of 1 and a unit value equal to the total of 150.00.
    for (const char* t :
         {"<Prestador><Cnpj>11222333000181</Cnpj>", "<Competencia>2026-12-14T00:00:00</Competencia>",
          "<ValorServicos>150.00</ValorServicos>",
          "<ItensServico><Descricao>Banho|Tosa</Descricao><Quantidade>1</Quantidade>"
          "<ValorUnitario>150.00</ValorUnitario></ItensServico>"})
        EXPECT_TRUE(documento.contains(QLatin1String(t))) << t << "\n" << documento.toStdString();

    const QString resposta = proxy.EnviarSincrono(proxy.AssinarXML(documento, extras), extras);
    EXPECT_TRUE(resposta.contains("<Numero>15</Numero>")) << resposta.toStdString();
    // The SOAP body is kept because it is used again below: it is a complete synchronous request,
    // with the operation element and the login, which the lote item can send as the caller's own.
    const QString corpo = ExtrairCorpoSoap(servidor.Requisicoes().last());
    EXPECT_TRUE(corpo.contains("<sis:GerarNovaNfseEnvio")) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("<Autenticacao><Login>98765432000155</Login>")) << corpo.toStdString();
    EXPECT_TRUE(servidor.Cabecalhos(int(servidor.Requisicoes().size() - 1))
                    .value("soapaction")
                    .toString()
                    .endsWith("/GerarNfse\""));

    // The lote item itself: "EnvioSincrono" sends the caller's request to the synchronous service,
    // else the lote goes in the lote's request.
    for (const bool envioSincrono : {true, false}) {
        SCOPED_TRACE(envioSincrono ? "EnvioSincrono" : "lote");
        TznParams& p = c->ObterItem("EnviarLoteRPS").Parametros();
        // With "EnvioSincrono" the item expects a request that is already complete, so it is given
        // the body captured above. Without it the item is given a bare lote and has to build the
        // request around it.
        p.SetParamValue("XML", envioSincrono ? corpo : QStringLiteral("<EnviarLoteRpsEnvio/>"));
        p.SetParamValue("Extras", extras);
        // Set in both rounds because a parameter stays on the item: in the second one the empty
        // text replaces the "true" left by the first, which would otherwise send the lote to the
        // synchronous service.
        p.SetParamValue("EnvioSincrono", envioSincrono ? "true" : "");
        c->ExecutarComando("EnviarLoteRPS");
        const qsizetype ultima = servidor.Requisicoes().size() - 1;
        EXPECT_EQ(servidor.Cabecalhos(int(ultima)).value("soapaction").toString().endsWith("/GerarNfse\""),
                  envioSincrono);
        EXPECT_EQ(ExtrairCorpoSoap(servidor.Requisicoes().last()).contains("GerarNovaNfseEnvio"),
                  envioSincrono);
    }

    // The direct conversion gives the issue as the provider reads it.
    TznParams& direto = c->ObterItem("GerarXMLPorTX2").Parametros();
    direto.SetParamValue("ArquivoTX2", tx2);
    direto.SetParamValue("Extras", "EnvioSincrono=true");
    // The result of the direct conversion already has the `sis` prefix on its root, the form the
    // provider reads. The proxy's conversion above returned a document that passes the schema and
    // left that change to the send.
    const QString corrigido = c->ExecutarComando("GerarXMLPorTX2");
    EXPECT_TRUE(corrigido.startsWith("<sis:GerarNovaNfseEnvio")) << corrigido.toStdString();

    // The caller's delimiter goes around the whole issue; a lote after it is a lote again.
    EXPECT_TRUE(proxy.GerarXMLPorTX2(Tx2DaTela(), "EnvioSincrono=true;Delimitador=@@").startsWith("@@<"));
    const QString lote = proxy.GerarXMLPorTX2(Tx2DaTela(), extras);
    // The same component has just made synchronous issues on both roads. The blank after the
    // element's name ensures that LoteRps itself is matched, with its attributes, and not another
    // name that begins the same way.
    EXPECT_TRUE(lote.contains("<LoteRps ")) << lote.toStdString();
    EXPECT_FALSE(lote.contains("GerarNovaNfseEnvio")) << lote.toStdString();
}

// Belo Horizonte's lote goes escaped in "nfseDadosMsg" beside its escaped header: the print
// pointer files the send leaves and the print register's look-up in the logged request read the
// lote there, not the header. The synchronous issue of its own request leaves them just the same
// when the provider answers it with a protocol.
TEST_F(ProvedoresMembrosAbrasf10Test, BeloHorizonteImprimePeloLoteEmNfseDadosMsg)
{
    Escrever("nfseLocais.ini", "[BELOHORIZONTE]\nCollectionName=BeloHorizonte\nIdTag=Id\n");
    // Both replies hold a protocol, which is what lets either send leave its pointer file. The
    // synchronous one also has the invoice, as the provider's answer to that service does.
    ServidorNFSe servidor(
        {{"/lote", rotaMembro("<EnviarLoteRpsResposta><Protocolo>B7</Protocolo></EnviarLoteRpsResposta>")},
         {"/gerar", rotaMembro("<GerarNfseResposta><NumeroLote>1</NumeroLote><Protocolo>B8</Protocolo>"
                               "<ListaNfse><CompNfse><Nfse><InfNfse><Numero>15</Numero></InfNfse></Nfse>"
                               "</CompNfse></ListaNfse></GerarNfseResposta>")}});
    Escrever("nfseServidoresHom.ini",
             QStringLiteral("[BELOHORIZONTE]\nNFSeRecepcionarLoteRps=%1\nGerarNfse=%2\n")
                 .arg(servidor.Url("/lote"), servidor.Url("/gerar")));
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("XmlImpressao"));
    const struct
    {
        const char* nome;
        QString extras, resposta;
        std::function<QString(TznProxyNFSe&, const QString&)> enviar;
    } casos[] = {
        {"lote", QString(), "B7",
         [](TznProxyNFSe& p, const QString& xml) { return p.Enviar(xml, QString()); }},
        {"síncrono", "NomeServico=GerarNfseEnvio", "<Protocolo>B8</Protocolo>",
         [](TznProxyNFSe& p, const QString& xml) { return p.EnviarSincrono(xml, QString()); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The folder is emptied before each row. Both rows send the same RPS and write the same
        // file name, so the file left by the first would hide a synchronous send that writes none.
        QDir(Caminho("XmlImpressao")).removeRecursively();
        auto c = ComLog(QStringLiteral("BELOHORIZONTE"));
        TznProxyNFSe proxy(c.get());
        // The description is a marker. It is not in the reply given to the print register below,
        // so finding it there proves that it was read from the logged lote.
        const QString tx2 = Tx2DaTela(QStringLiteral("99.888.777/0001-66"), QStringLiteral("Pelo lote de BH"))
                                .replace("NaturezaTributacao=51", "NaturezaTributacao=1");
        EXPECT_TRUE(caso.enviar(proxy, proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, caso.extras), QString()))
                        .contains(caso.resposta));
        const QString ponteiro = Caminho("XmlImpressao/11222333000181_77_1_1.txt");
        ASSERT_TRUE(QFile::exists(ponteiro))
            << QDir(Caminho("XmlImpressao")).entryList().join(' ').toStdString();

        c->ConfiguracoesImpressao.ModoImpressao = 3;
        TznParams& p = c->ObterItem("GerarRegisterXml").Parametros();
        // The invoice names its RPS by number, series, type and CNPJ and has no description of its
        // own. Those four values lead to 11222333000181_77_1_1.txt, the file just checked;
        // RpsLogEnvio is left empty so that this road has to be taken.
        p.SetParamValue(
            "XML", "<ConsultarLoteRpsResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>15</Numero>"
                   "<IdentificacaoRps><Numero>77</Numero><Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps>"
                   "<PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181</Cnpj>"
                   "</IdentificacaoPrestador></PrestadorServico></InfNfse></Nfse></CompNfse></ListaNfse>"
                   "</ConsultarLoteRpsResposta>");
        p.SetParamValue("RpsLogEnvio", QString());
        const QString registro = c->ExecutarComando("GerarRegisterXml");
        EXPECT_TRUE(registro.contains("<Discriminacao>Pelo lote de BH</Discriminacao>"))
            << registro.toStdString();
    }
}

// Belo Horizonte's TX2 becomes the request "NomeServico" names (any letter case): on the proxy road
// a value of the Extras, on the direct conversion a parameter of its own. Either way it is in the
// provider's namespace and valid against its schema; a name it does not know is refused.
TEST_F(ProvedoresMembrosAbrasf10Test, BeloHorizonteMontaOPedidoDoServicoEscolhido)
{
    Escrever("nfseLocais.ini", "[BELOHORIZONTE]\nCollectionName=BeloHorizonte\nIdTag=Id\n");
    ServidorNFSe vazio({});
    Escrever(
        "nfseServidoresHom.ini",
        QStringLiteral("[BELOHORIZONTE]\nNFSeRecepcionarLoteRps=%1\nGerarNfse=%1\n").arg(vazio.Url("/lote")));
    auto c = Componente(QStringLiteral("BELOHORIZONTE"));
    TznProxyNFSe proxy(c.get());
    const QString tx2 = Tx2DaTela().replace("NaturezaTributacao=51", "NaturezaTributacao=1");
    // The direct conversion with its parameter "NomeServico" set to `extras`, signed by the direct
    // signer; the proxy's with `extras` as its Extras, signed by the proxy's.
    const auto converter = [&](bool direto, const QString& extras) {
        // The two roads take the service's name in different places. For the proxy `extras` is a
        // whole Extras text such as "NomeServico=gerarnfseenvio"; for the direct conversion it is
        // the bare name, set as the item's own parameter. The parameter is written on every call,
        // so a name from an earlier row does not linger.
        if (!direto)
            return proxy.GerarXMLPorTX2(tx2, extras);
        TznParams& p = c->ObterItem("GerarXMLPorTX2").Parametros();
        p.SetParamValue("ArquivoTX2", tx2);
        p.SetParamValue("NomeServico", extras);
        return c->ExecutarComando("GerarXMLPorTX2");
    };
    const auto assinar = [&](bool direto, const QString& xml) {
        if (!direto)
            return proxy.AssinarXML(xml, QString());
        c->ObterItem("AssinarXML").Parametros().SetParamValue("XML", xml);
        return c->ExecutarComando("AssinarXML");
    };
    // A name given in the Extras outweighs "EnvioSincrono=true", as the row with both shows. With
    // neither, the ordinary lote is built, and on the direct road a name made of blanks counts as
    // none. An unknown name is refused on both roads with the same message, so those rows have an
    // empty `raiz`.
    const struct
    {
        bool direto;
        QString extras, raiz, mensagem;
    } casos[] = {
        {false, QString(), "EnviarLoteRpsEnvio", QString()},
        {false, "NomeServico=enviarloterpsenvio", "EnviarLoteRpsEnvio", QString()},
        {false, "NomeServico=gerarnfseenvio", "GerarNfseEnvio", QString()},
        // The screen's synchronous issue names no service: it is the one "GerarNfse" takes.
        {false, "EnvioSincrono=true", "GerarNfseEnvio", QString()},
        {false, "EnvioSincrono=false", "EnviarLoteRpsEnvio", QString()},
        {false, "EnvioSincrono=true;NomeServico=EnviarLoteRpsEnvio", "EnviarLoteRpsEnvio", QString()},
        {false, "NomeServico=ConsultarNfseEnvio", QString(), "NomeServico \"ConsultarNfseEnvio é inválido."},
        {true, QString(), "EnviarLoteRpsEnvio", QString()},
        {true, "  ", "EnviarLoteRpsEnvio", QString()},
        {true, "enviarloterpsenvio", "EnviarLoteRpsEnvio", QString()},
        {true, "gerarnfseenvio", "GerarNfseEnvio", QString()},
        {true, "GerarNfseEnvio", "GerarNfseEnvio", QString()},
        {true, "ConsultarNfseEnvio", QString(), "NomeServico \"ConsultarNfseEnvio é inválido."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE((caso.direto ? "direta: " : "proxy: ") + caso.extras.toStdString());
        if (!caso.mensagem.isEmpty()) {
            try {
                converter(caso.direto, caso.extras);
                ADD_FAILURE() << "built a request of an unknown service";
            } catch (const EznException& e) {
                EXPECT_EQ(e.Mensagem(), caso.mensagem);
            }
            continue;
        }
        // Conversion and signature use the same road, direct or proxy. The two are not mixed, so
        // each road is shown to give a valid document by itself.
        const QString documento = assinar(caso.direto, converter(caso.direto, caso.extras));
        EXPECT_TRUE(documento.startsWith(
            QStringLiteral("<%1 xmlns=\"http://www.abrasf.org.br/nfse.xsd\">").arg(caso.raiz)))
            << documento.toStdString();
        validarEsquemaMembro(documento, "nfse-municipal/BHISS/nfse.xsd");
    }
    // The test only converts and signs. The empty list shows that neither step contacts the
    // provider, not even when the service's name is refused.
    EXPECT_TRUE(vazio.Requisicoes().isEmpty());
}

// With the city checking before sending, Belo Horizonte's lote and its synchronous request are
// checked against the provider's own schema, in whose namespace they are written: valid, they
// reach the provider's service (the synchronous one answering its NFS-e); one the schema refuses
// never leaves.
TEST_F(ProvedoresMembrosAbrasf10Test, BeloHorizonteConfereOsEnviosNoEsquemaDoProvedor)
{
    Escrever("nfseLocais.ini", "[BELOHORIZONTE]\nCollectionName=BeloHorizonte\nIdTag=Id\n");
    ServidorNFSe servidor(
        {{"/gerar", rotaMembro("<GerarNfseResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>61</Numero>"
                               "</InfNfse></Nfse></CompNfse></ListaNfse></GerarNfseResposta>")},
         {"/lote", rotaMembro("<EnviarLoteRpsResposta><Protocolo>B7</Protocolo></EnviarLoteRpsResposta>")}});
    Escrever("nfseServidoresHom.ini",
             QStringLiteral("[BELOHORIZONTE]\nNFSeRecepcionarLoteRps=%1\nGerarNfse=%2\n")
                 .arg(servidor.Url("/lote"), servidor.Url("/gerar")));
    auto c = Componente(QStringLiteral("BELOHORIZONTE"));
    c->ValidarEsquemaAntesEnvio = true;
    TznProxyNFSe proxy(c.get());
    const QString tx2 = Tx2DaTela().replace("NaturezaTributacao=51", "NaturezaTributacao=1");
    // `pedido` is the element that must open the SOAP body and tells the two services apart.
    // `resposta` differs in kind: the lote's send gives the protocol, while the synchronous one
    // gives the reply with the invoice in it.
    const struct
    {
        const char* nome;
        QString extras, pedido, resposta;
        std::function<QString(const QString&)> enviar;
    } casos[] = {
        {"lote", QString(), "RecepcionarLoteRpsRequest", "B7",
         [&](const QString& xml) { return proxy.Enviar(xml, QString()); }},
        {"síncrono", "NomeServico=GerarNfseEnvio", "GerarNfseRequest", "<Numero>61</Numero>",
         [&](const QString& xml) { return proxy.EnviarSincrono(xml, QString()); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString documento = proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, caso.extras), QString());
        EXPECT_TRUE(caso.enviar(documento).contains(caso.resposta));
        ASSERT_FALSE(servidor.Requisicoes().isEmpty());
        EXPECT_TRUE(ExtrairCorpoSoap(servidor.Requisicoes().last()).startsWith("<ns1:" + caso.pedido));
        QString recusado = documento;
        // An element the schema does not know is put right after the first ">", which ends the
        // root's start tag, since the document begins with its root. Apart from that it is the
        // document the provider has just taken, so the refusal is owed to this element and to the
        // schema check that comes before the send.
        recusado.insert(recusado.indexOf(QLatin1Char('>')) + 1, QStringLiteral("<Desconhecido/>"));
        recusadoPeloEsquemaMembro(servidor, [&] { caso.enviar(recusado); });
    }
}
