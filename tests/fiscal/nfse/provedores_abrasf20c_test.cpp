/*
 * Drives several city layouts end to end against a local HTTPS server. A test writes INI files
 * that bind cities to layouts and operations to paths of that server, makes a component for one
 * city, then calls operations through the proxy or through the component's own command items. The
 * server keeps the requests it received, and the assertions read those, the returned text, the log
 * folder and the files left behind. Order matters: the server must exist before its addresses are
 * written, and the tests write the INI files before they make the component. Table rows often
 * share one component and one server, so requests are counted from a snapshot taken before the
 * operation.
 */
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <functional>
#include <utility>

// More members of the ABRASF 2.x family, each driven through the proxy road and its own
// operations against a stand-in of its provider over HTTPS: credentials in the request bodies
// (and never in a log), the providers' wrappers and codes, their refusals before anything is
// sent, the requests checked against the schema the provider ships (else the ABRASF 2.02 one)
// and the signatures by xmlsec1.

namespace {

// Fills the %1 of the canned replies. The replies thus declare the same default namespace that the
// requests of these layouts are expected to carry, as the GerarNfseEnvio fragment in the JATAIGO
// test shows.
const QString kNsAbrasf20c = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

// The blanks are part of the file name. The path is used both through the esquema field of a case
// and directly on a signed document that is not sent.
const QString kEsquemaModPublica = QStringLiteral("nfse-municipal/MODERNIZACAO_PUBLICA/nfse v2 02.xsd");
// Used for layouts that add elements of their own to the standard request. Such a request has to
// lose those elements first, which is the work of the proprio function of a case.
const QString kEsquemaAbrasf202 = QStringLiteral("nfse-municipal/ABRASF/nfse_v2_02.xsd");

} // namespace

// TEST_F derives a class from this fixture for each test, so protected members are within reach of
// the test bodies. The static helpers hold no state of their own: what one test leaves for the
// next step is in the INI files, the server and the component it made itself.
class ProvedoresAbrasf20cTest : public NFSeTeste
{
protected:
    // Each layout in a city of its own.
    inline static const std::vector<CidadeProvedor> kCidades{
        {"NOVAFRIBURGORJ", "ModPublica", "Id"}, {"JATAIGO", "ISSWEB", "Id"},
        {"CABOFRIORJ", "ISSDIGITAL", "Id"},     {"PATOSDEMINASMG", "Consist", "Id"},
        {"PORTAORS", "TecnoSistemas", "Id"},    {"VIANAES", "El", "Id"}};

    // GoogleTest calls this before each test body, so a test begins with the six cities of
    // kCidades in nfseLocais.ini. A test that needs other settings for its city overwrites that
    // file later, as the ones for VIANAES, PORTAORS and RECIFE do.
    void SetUp() override
    {
        // An override replaces the base version, so without this explicit call the preparation
        // done by NFSeTeste would be skipped.
        NFSeTeste::SetUp();
        EscreverLocais();
    }
    // Kept apart from SetUp so that a test can put the common table back. The PORTAORS signing
    // test does so between its signing cases, which write a section of their own, and the send
    // that follows them.
    void EscreverLocais() { Escrever("nfseLocais.ini", LocaisDasCidades(kCidades)); }
    // Takes a server that is already running, since its URLs go into the text. Several query
    // operations share "/consulta" and therefore one canned reply, so a test tells them apart by
    // the body of the request and not by the path. A layout may also use a key other than the one
    // its operation suggests: the synchronous send of JATAIGO is expected at "/lote".
    void Rotas(const ServidorNFSe& s)
    {
        const QString t =
            ServidoresDasCidades(kCidades, {{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                                            {"GerarNfse", s.Url("/sincrono")},
                                            {"ValidarNFSe", s.Url("/valida")},
                                            {"NFSeConsultarSituacaoLoteRps", s.Url("/consulta")},
                                            {"NFSeConsultarLoteRps", s.Url("/consulta")},
                                            {"NFSeCancelarNfse", s.Url("/cancela")},
                                            {"NFSeConsultarNfse", s.Url("/consulta")},
                                            {"NFSeConsultarNfsePorRps", s.Url("/consulta")},
                                            {"ConsultarNFSe", s.Url("/consulta")}});
        // The same text goes to both environment files. A test that switches Ambiente to
        // akProducao still reaches the local server, which the CABOFRIORJ and VIANAES tests depend
        // on.
        Escrever("nfseServidoresHom.ini", t);
        Escrever("nfseServidoresProd.ini", t);
    }
    // The screen's TX2 of one RPS (or two), converted and signed by the layout of the city.
    static QString Tx2(int quantidade = 1)
    {
        // Starts from the one-RPS text with RPS number 77 and lote number 1. The larger form is
        // built from it by text replacement, so the exact spellings "NumeroRps=77" and
        // "QuantidadeRps=1" must be present in what Tx2DaTela returns.
        QString tx2 = Tx2DaTela();
        // Any value above 1 gives exactly two RPS, numbered 77 and 78: the argument works as a
        // switch and not as a count.
        if (quantidade > 1) {
            // The copy runs from the first "INCLUIRRPS" to the end of the text, so the lote header
            // before it is not repeated. With the header H and the block R77, the text H+R77
            // becomes H+R77+R78.
            const qsizetype rps = tx2.indexOf(QStringLiteral("INCLUIRRPS"));
            tx2 += tx2.mid(rps).replace(QStringLiteral("NumeroRps=77"), QStringLiteral("NumeroRps=78"));
            // The declared quantity has to follow the number of blocks, otherwise the lote would
            // announce one RPS and hold two.
            tx2.replace(QStringLiteral("QuantidadeRps=1"), QStringLiteral("QuantidadeRps=2"));
        }
        return tx2;
    }
    static QString LoteAssinado(TznProxyNFSe& proxy, int quantidade = 1, const QString& extras = {})
    {
        // The extras reach the conversion alone; signing gets an empty list. For the layouts that
        // use this helper the result is ready for Enviar, and several rows may send the same
        // signed text again.
        return proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2(quantidade), extras), QString());
    }

    // One operation of a layout's table: what it answers, the one request it sends (its path and
    // action), what the request holds and lacks (its text and the request proper), the official
    // schema the request proper follows and its signatures, both checked on `proprio` of it (the
    // request proper without what the provider adds to the standard one) when given.
    struct CasoProvedor
    {
        // The name is what SCOPED_TRACE prints when a row fails. Some tables fill this struct by
        // position and not by member name, so a member inserted or moved here shifts their values;
        // the signed cancellation of PORTAORS, for one, gives eleven values in this order.
        const char* nome;
        // Run once per case by Executar. The lambdas in the tables capture the proxy, the
        // component and the documents by reference, so a table must not outlive the test body that
        // owns them.
        std::function<QString()> operacao;
        // caminho is compared for equality with the path the server saw. elemento names the
        // element that is taken out of the request and handed to the later checks.
        QString caminho, elemento;
        // The default initialisers let a row leave these lists out, and an empty list runs no
        // check.
        QStringList pedidoContem{}, pedidoSem{};
        // An empty resposta checks nothing, because a string contains the empty string. For the
        // same reason an empty respostaSem has to be skipped by its own test in Executar: a plain
        // "does not contain" on it would fail.
        QString resposta{}, respostaSem{};
        // Both are skipped when empty, so a row that names neither says nothing about its SOAP
        // action or its schema.
        QString acao{}, esquema{};
        int assinaturas = -1; // 0: none; -1: not checked
        // A default std::function converts to false, and then the extracted element is checked as
        // it is. When given, it gets that element and returns the text for the schema and for the
        // signature check.
        std::function<QString(const QString&)> proprio{};
    };
    // The ASSERT macros return from the enclosing function, so it must return void, and a failed
    // one ends this case while the caller's loop goes on to the next row.
    static void Executar(const ServidorNFSe& servidor, const CasoProvedor& caso)
    {
        SCOPED_TRACE(caso.nome);
        // The count taken before the call is also the index of the request the call adds. With two
        // requests already kept, antes is 2, the count must become 3, and request number 2 is the
        // new one. This is what lets many cases share a server.
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao();
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        // Guards the negative check against the empty string, which is contained in each reply and
        // would make the check fail.
        if (!caso.respostaSem.isEmpty()) {
            EXPECT_FALSE(resposta.contains(caso.respostaSem)) << resposta.toStdString();
        }
        // Must be fatal, since the lines after it index the new request. It also catches an
        // operation that sent nothing or that sent twice.
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caso.caminho);
        // The action is searched for inside the header and not compared whole, so quotes or a
        // prefix around it make no difference.
        if (!caso.acao.isEmpty()) {
            EXPECT_TRUE(servidor.Cabecalhos(int(antes)).value("soapaction").toString().contains(caso.acao));
        }
        // After the count check above, the last request is the one at index antes.
        const QString requisicao = servidor.Requisicoes().last();
        const QString pedido = ElementoDaRequisicao(requisicao, caso.elemento);
        // Stops the case here, because an empty element would pass the check for the absence of
        // "Signature" further down without showing anything.
        ASSERT_FALSE(pedido.isEmpty()) << requisicao.toStdString();
        // A fragment may stand in the envelope, such as the wrapper "<NfseDadosMsg>", or only
        // become readable in the extracted element when the document travels as escaped text.
        // Joining both covers the two cases, and the newline keeps a fragment from matching across
        // the seam. A forbidden fragment must be absent from both.
        const QString texto = requisicao + QLatin1Char('\n') + pedido;
        for (const QString& trecho : caso.pedidoContem)
            EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        for (const QString& trecho : caso.pedidoSem)
            EXPECT_FALSE(texto.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        // Only the schema check and the count of signatures use this reduced text. The fragments
        // above and the test for no signature look at the element as it was sent.
        const QString proprio = caso.proprio ? caso.proprio(pedido) : pedido;
        if (!caso.esquema.isEmpty())
            ValidarContraEsquemaOficial(proprio, caso.esquema);
        // A positive number is how many signatures must verify, 0 demands that none is there, and
        // -1 enters neither branch. A row that leaves the field out therefore makes no statement
        // about signatures.
        if (caso.assinaturas > 0) {
            VerificarAssinaturas(proprio, "Id", caso.assinaturas);
        } else if (caso.assinaturas == 0) {
            EXPECT_FALSE(pedido.contains("Signature")) << pedido.toStdString();
        }
    }
};

// ModPublica: the lote and the synchronous send in "NfseDadosMsg", the unsigned cancellation with
// its reason, the NFS-e asked as a range of one number; every request valid against the
// provider's own schema.
TEST_F(ProvedoresAbrasf20cTest, ModPublicaEnviaConsultaECancela)
{
    // The synchronous reply starts with an XML declaration of its own, which one row expects to be
    // gone from the result. The cancellation reply holds a Confirmacao, from which the row that
    // asks for "Cabecalho=true" expects "<Cancelada>true</Cancelada>".
    ServidorNFSe servidor(
        {{"/lote",
          RotaProvedor(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                      "<Protocolo>PM1</Protocolo></EnviarLoteRpsResposta>")
                           .arg(kNsAbrasf20c))},
         {"/sincrono",
          RotaProvedor(QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><GerarNfseResposta "
                                      "xmlns=\"%1\"><ListaNfse><CompNfse><Nfse><InfNfse><Numero>51</Numero>"
                                      "</InfNfse></Nfse></CompNfse></ListaNfse></GerarNfseResposta>")
                           .arg(kNsAbrasf20c))},
         {"/consulta",
          RotaProvedor(QStringLiteral("<ConsultarNfseFaixaResposta xmlns=\"%1\"/>").arg(kNsAbrasf20c))},
         {"/cancela",
          RotaProvedor(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><RetCancelamento><NfseCancelamento>"
                                      "<Confirmacao><Pedido><InfPedidoCancelamento/></Pedido></Confirmacao>"
                                      "</NfseCancelamento></RetCancelamento></CancelarNfseResposta>")
                           .arg(kNsAbrasf20c))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("NOVAFRIBURGORJ"));
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznProxyNFSe proxy(c.get());
    // The same signed text goes through both send operations, so both rows expect 2 signatures:
    // one on the single RPS declaration and one on the lote. The two-RPS document of this city
    // further down has 3 by the same rule.
    const QString lote = LoteAssinado(proxy);
    // The rows share one component and one server and run in this order. The two cancellations
    // show the defaults against the Extras: without a value the request takes code 2, a fixed
    // reason and municipality 3303401, while the next row replaces the three of them. The query
    // turns the single number 15 into a range whose start and end are both 15.
    const CasoProvedor casos[]{
        {.nome = "lote",
         .operacao = [&] { return proxy.Enviar(lote, QString()); },
         .caminho = "/lote",
         .elemento = "EnviarLoteRpsEnvio",
         .pedidoContem = {"<NfseDadosMsg>"},
         .resposta = "PM1",
         .assinaturas = 2},
        // The provider's declaration inside the reply goes; the NFS-e stays.
        {.nome = "síncrono",
         .operacao = [&] { return proxy.EnviarSincrono(lote, QString()); },
         .caminho = "/sincrono",
         .elemento = "EnviarLoteRpsEnvio",
         .pedidoContem = {"<GerarNfse ", "<NfseDadosMsg>"},
         .resposta = "<Numero>51</Numero>",
         .respostaSem = "<?xml",
         .assinaturas = 2},
        {.nome = "consulta de nota",
         .operacao = [&] { return proxy.ConsultarNota("15", QString()); },
         .caminho = "/consulta",
         .elemento = "ConsultarNfseFaixaEnvio",
         .pedidoContem = {"<NumeroNfseInicial>15</NumeroNfseInicial><NumeroNfseFinal>15</NumeroNfseFinal>",
                          "<InscricaoMunicipal>12345</InscricaoMunicipal>"},
         .resposta = "ConsultarNfseFaixaResposta",
         .assinaturas = 0},
        {.nome = "cancelamento sem motivo",
         .operacao = [&] { return proxy.CancelarNota("15", QStringLiteral("Cabecalho=true")); },
         .caminho = "/cancela",
         .elemento = "CancelarNfseEnvio",
         .pedidoContem = {"<MotivoCancelamento>NFSe cancelada a pedido do prestador.</MotivoCancelamento>",
                          "<CodigoCancelamento>2</CodigoCancelamento>",
                          "<CodigoMunicipio>3303401</CodigoMunicipio>"},
         .resposta = "<Cancelada>true</Cancelada>",
         .assinaturas = 0},
        {.nome = "cancelamento com motivo e município",
         .operacao =
             [&] {
                 // Extras are name=value pairs divided by ";". The ampersand in the reason is
                 // written plain here and has to arrive as "&amp;" in the request.
                 return proxy.CancelarNota(
                     "16", QStringLiteral("MotivoCancelamento=Erro & acerto;CodigoMunicipio=3300100;"
                                          "CodigoCancelamento=1"));
             },
         .caminho = "/cancela",
         .elemento = "CancelarNfseEnvio",
         .pedidoContem = {"<MotivoCancelamento>Erro &amp; acerto</MotivoCancelamento>",
                          "<CodigoCancelamento>1</CodigoCancelamento>",
                          "<CodigoMunicipio>3300100</CodigoMunicipio>", "<Numero>16</Numero>"},
         .resposta = "CancelarNfseResposta",
         .assinaturas = 0},
    };
    // The rows are const, so each is copied and the copy gets the schema. A row added to the table
    // is thus validated against the provider's schema without having to ask for it.
    for (CasoProvedor caso : casos) {
        caso.esquema = kEsquemaModPublica;
        Executar(servidor, caso);
    }
    // The C++ literal is four characters long: a backslash, "s", a backslash and "n". The command
    // answers with this written form and not with a real line break.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\\s\\n");
}

// ModPublica's replies: re-written by the parser before they are logged (one that does not parse
// stays as it came), and its lote states read from "ErroMensagem" and "Situacao".
TEST_F(ProvedoresAbrasf20cTest, ModPublicaNormalizaRespostasELeSituacaoDoLote)
{
    struct Caso
    {
        const char* nome;
        // corpo is the reply document and modo the way RotaProvedor delivers it. In the "escapado"
        // rows the result still holds the escaped text, hence an expected fragment such as
        // "Numero&gt;9&lt;".
        QString corpo, modo;
        QString resposta;    // what the lote query answers (the reply as logged)
        QString cabecalho{}; // what its header says, when one is asked for
    };
    // The first two rows differ in their ending only: the well-formed reply comes back with its
    // attribute in double quotes, the cut one keeps the single quotes. The others fix the lote
    // states: message "e178" gives ListaErros and 2, Situacao " 2 " with blanks gives ListaErros
    // and 3, a list of notes gives LoteNotas and 4. In the "E10" row a Situacao of 3 stands next
    // to the error and the outcome is undefined and 1, so the message decides there.
    const std::vector<Caso> casos{
        {"bem formada", "<ConsultarLoteRpsResposta a='1'><Situacao>4</Situacao></ConsultarLoteRpsResposta>",
         "xml", "<ConsultarLoteRpsResposta a=\"1\">"},
        {"mal formada", "<ConsultarLoteRpsResposta a='1'><Situacao>", "xml",
         "<ConsultarLoteRpsResposta a='1'><Situacao>"},
        {"e178 em minúsculas",
         "<ConsultarLoteRpsResposta><Erro><ErroMensagem>e178 - Lote em processamento</ErroMensagem></Erro>"
         "</ConsultarLoteRpsResposta>",
         "escapado", "e178", "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2</SituacaoLote>"},
        {"situação 2", "<ConsultarLoteRpsResposta><Situacao> 2 </Situacao></ConsultarLoteRpsResposta>",
         "escapado", "Situacao", "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>"},
        {"outro erro",
         "<ConsultarLoteRpsResposta><Erro><ErroMensagem>E10 - CNPJ</ErroMensagem></Erro>"
         "<Situacao>3</Situacao></ConsultarLoteRpsResposta>",
         "escapado", "E10", "<TipoRetorno>undefined</TipoRetorno><SituacaoLote>1</SituacaoLote>"},
        {"notas",
         "<ConsultarLoteRpsResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>9</Numero></InfNfse></Nfse>"
         "</CompNfse></ListaNfse></ConsultarLoteRpsResposta>",
         "escapado", "Numero&gt;9&lt;", "<TipoRetorno>LoteNotas</TipoRetorno><SituacaoLote>4</SituacaoLote>"},
    };
    // Server, component and log folder are made anew for each row, so neither a reply nor a log
    // entry of one row can satisfy the checks of another.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ServidorNFSe servidor({{"/consulta", RotaProvedor(caso.corpo, caso.modo)}});
        Rotas(servidor);
        auto c = Componente(QStringLiteral("NOVAFRIBURGORJ"));
        // The blanks of the case name are dropped for the folder name: "bem formada" becomes
        // "Logbemformada/".
        const QString log = Caminho(QStringLiteral("Log%1").arg(caso.nome).remove(' ')) + QLatin1Char('/');
        c->setDiretorioLog(log);
        // The component's own road: the parameter is put on the command item first, then the
        // command runs by its name. The proxy call further down asks for the same query with its
        // argument passed directly.
        c->ObterItem("ConsultarLoteRPS").Parametros().SetParamValue("Protocolo", "P1");
        const QString resposta = c->ExecutarComando("ConsultarLoteRPS");
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        // The logged reply and the returned one must hold the same fragment, which shows that the
        // rewriting happens before the logging and not just on the returned copy.
        const QString logs = LogsDoComponente(log);
        EXPECT_TRUE(logs.contains(caso.resposta)) << logs.toStdString();
        // The first two rows have no expected header, so the second query is not made for them.
        if (caso.cabecalho.isEmpty())
            continue;
        TznProxyNFSe proxy(c.get());
        // With "Cabecalho=true" the result carries the TipoRetorno and SituacaoLote worked out
        // from the reply, and that pair is what the rows compare.
        const QString situacao = proxy.ConsultarLote("P1", QStringLiteral("Cabecalho=true"));
        EXPECT_TRUE(situacao.contains(caso.cabecalho)) << situacao.toStdString();
    }
}

// ModPublica's TX2: an RPS without an identifier gets "R" and its number, one with an identifier
// keeps it; "DelimitadorRPS" marks the RPS when "Delimitador" is not given. The print register
// finds an RPS of a masked provider document in the send log.
TEST_F(ProvedoresAbrasf20cTest, ModPublicaIdentificaRpsEAchaNoLog)
{
    // Gives the city a SoapURI and no operation address. This test converts, signs and builds the
    // register, none of which it expects to reach a server.
    Escrever("nfseServidoresHom.ini", "[NOVAFRIBURGORJ]\nSoapURI=http://tempuri.org\n");
    auto c = Componente(QStringLiteral("NOVAFRIBURGORJ"));
    TznProxyNFSe proxy(c.get());
    // After the next replacement the two RPS are numbers 15 and 78: the block with 77 is
    // renumbered, while Tx2 had already given its copy 78.
    QString tx2 = Tx2(2);
    tx2.replace(QStringLiteral("NumeroRps=77"), QStringLiteral("NumeroRps=15"));
    // The last "IdRps=" belongs to the second RPS. The 6 is the length of that text, so the name
    // is replaced by itself plus a value and whatever followed it on the line is kept. The first
    // RPS keeps its line as it was.
    const qsizetype segundo = tx2.lastIndexOf(QStringLiteral("IdRps="));
    tx2.replace(segundo, 6, QStringLiteral("IdRps=RX78"));
    // Two RPS give three markers, one more than there are RPS, and the first stands directly after
    // "<ListaRps>". The identifiers come out as "R15", made from the number, and "RX78", taken
    // from the TX2.
    const QString xml = proxy.GerarXMLPorTX2(tx2, QStringLiteral("DelimitadorRPS=|D|"));
    EXPECT_TRUE(xml.contains("Id=\"R15\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("Id=\"RX78\"")) << xml.toStdString();
    EXPECT_EQ(xml.count("|D|"), 3) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<ListaRps>|D|<Rps>")) << xml.toStdString();
    // This unmarked conversion is the one that gets signed below, since the marker is text between
    // elements and not part of the document the schema describes.
    const QString semMarca = proxy.GerarXMLPorTX2(tx2, QString());
    EXPECT_FALSE(semMarca.contains("|D|"));
    // The identifiers stay through the signing (the city's automatic identifiers are on), and an
    // RPS without one gets the identifier of its values.
    ASSERT_TRUE(c->ConfiguracoesWebService.IdRpsAutomatico);
    // Two declarations and the lote make the 3 signatures.
    const QString assinado = proxy.AssinarXML(semMarca, QString());
    ValidarContraEsquemaOficial(assinado, kEsquemaModPublica);
    VerificarAssinaturas(assinado, "Id", 3);
    // Each identifier is looked for twice, as an attribute and as the target of a signature
    // reference. If signing replaced an identifier, one of the two forms would be absent.
    for (const char* id : {"Id=\"R15\"", "Id=\"RX78\"", "URI=\"#R15\"", "URI=\"#RX78\""})
        EXPECT_TRUE(assinado.contains(QLatin1String(id))) << id << "\n" << assinado.toStdString();
    // Emptying the attribute and signing again shows the fallback: the RPS with number 15 gets
    // "15_1_1" while its neighbour keeps "RX78", so the choice is made per RPS and not for the
    // whole document.
    const QString semId = proxy.AssinarXML(QString(semMarca).replace("Id=\"R15\"", "Id=\"\""), QString());
    EXPECT_TRUE(semId.contains("Id=\"15_1_1\"") && semId.contains("Id=\"RX78\"")) << semId.toStdString();

    // A query reply for note 40, issued from RPS 15 of series 1 and type 1. Its CNPJ carries dots,
    // slash and dash while the signed lote has plain digits, so the search below succeeds only if
    // the punctuation is disregarded.
    const QString consulta =
        QStringLiteral(
            "<ConsultarNfseFaixaResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse><InfNfse><Numero>40</Numero>"
            "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>15</"
            "Numero>"
            "<Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico>"
            "</"
            "DeclaracaoPrestacaoServico><PrestadorServico><IdentificacaoPrestador><CpfCnpj><Cnpj>11.222.333/"
            "0001-81"
            "</Cnpj></CpfCnpj></IdentificacaoPrestador></PrestadorServico></InfNfse>"
            "</Nfse></CompNfse></ListaNfse></ConsultarNfseFaixaResposta>")
            .arg(kNsAbrasf20c);
    // XML takes the provider's reply and RpsLogEnvio the document that was sent. The register
    // joins a note of the first with its RPS from the second.
    TznParams& p = c->ObterItem("GerarRegisterXml").Parametros();
    p.SetParamValue("XML", consulta);
    p.SetParamValue("RpsLogEnvio", assinado);
    const QString registro = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(registro.contains("<Registro><Rps><Rps><InfDeclaracaoPrestacaoServico "))
        << registro.toStdString();
}

// ISSWEB: the credentials in every request body (the user made of the CNPJ and the municipal
// registration), one RPS sent escaped with its declaration stripped of attributes, the unsigned
// cancellation with its verification code; the password and the key never in a log.
TEST_F(ProvedoresAbrasf20cTest, IssWebLevaCredenciaisNoCorpoSemMostrarNoLog)
{
    // The synchronous reply stands at "/lote", the path this layout uses for sending a single RPS,
    // so no "/sincrono" route is needed.
    ServidorNFSe servidor(
        {{"/lote",
          RotaProvedor(QStringLiteral("<GerarNfseResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse><InfNfse>"
                                      "<Numero>61</Numero></InfNfse></Nfse></CompNfse></ListaNfse>"
                                      "</GerarNfseResposta>")
                           .arg(kNsAbrasf20c))},
         {"/consulta",
          RotaProvedor(QStringLiteral("<ConsultarNfseRpsResposta xmlns=\"%1\"/>").arg(kNsAbrasf20c))},
         {"/cancela",
          RotaProvedor(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><RetCancelamento>"
                                      "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento/>"
                                      "</Pedido></Confirmacao></NfseCancelamento></RetCancelamento>"
                                      "</CancelarNfseResposta>")
                           .arg(kNsAbrasf20c))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("JATAIGO"));
    const QString log = Caminho("Log") + QLatin1Char('/');
    c->setDiretorioLog(log);
    TznProxyNFSe proxy(c.get());
    // The password holds "<", ">" and "&" on purpose for the checks: it must be escaped in the
    // bodies, and the masking has to recognise it in plain, escaped and doubly escaped text. It
    // holds no ";", which divides the Extras.
    const QString credenciais = QStringLiteral("Senha=Se<gre>do&1;ChavePrivada=ChaveK-777");
    // "EnvioSincrono=true" belongs to the conversion: it yields a GerarNfseEnvio for one RPS in
    // place of a lote. The send then takes that document with the credentials in its own Extras.
    const QString documento =
        proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2(), QStringLiteral("EnvioSincrono=true")), QString());
    // The provider's credentials aside, the synchronous request is the ABRASF 2.02 one.
    static const QRegularExpression credencial(QStringLiteral("<credenciais>.*</credenciais>"));
    // The user is the CNPJ and the municipal registration joined by a dash. In the first row
    // proprio cuts the credentials out before the 2.02 schema is applied, as that schema is the
    // standard one. The query by RPS is expected to write Numero directly followed by Tipo, with
    // no series between them. A cancellation without code or reason falls back to "EE" and a fixed
    // text, and carries no CodigoMunicipio.
    const CasoProvedor casos[]{
        {.nome = "síncrono",
         .operacao = [&] { return proxy.EnviarSincrono(documento, credenciais); },
         .caminho = "/lote",
         .elemento = "GerarNfseEnvio",
         .pedidoContem = {"<GerarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><credenciais><usuario>"
                          "11222333000181-12345</usuario><senha>Se&lt;gre&gt;do&amp;1</senha><chavePrivada>"
                          "ChaveK-777</chavePrivada></credenciais>",
                          "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>"},
         .pedidoSem = {"<InfDeclaracaoPrestacaoServico Id="},
         .resposta = "<Numero>61</Numero>",
         .esquema = kEsquemaAbrasf202,
         .proprio = [](const QString& pedido) { return QString(pedido).remove(credencial); }},
        {.nome = "consulta por RPS",
         .operacao = [&] { return proxy.ConsultarNFSePorRPS("77", "1", "1", credenciais); },
         .caminho = "/consulta",
         .elemento = "ConsultarNfseRpsEnvio",
         .pedidoContem =
             {"<usuario>11222333000181-12345</usuario>", "<chavePrivada>ChaveK-777</chavePrivada>",
              "<IdentificacaoRps><Numero>77</Numero><Tipo>1</Tipo></IdentificacaoRps>",
              "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345"},
         .resposta = "ConsultarNfseRpsResposta"},
        {.nome = "cancelamento sem código nem motivo",
         .operacao =
             [&] { return proxy.CancelarNota("15", credenciais + ";CodigoVerificacao=AB12;Cabecalho=true"); },
         .caminho = "/cancela",
         .elemento = "CancelarNfseEnvio",
         .pedidoContem = {"<CodigoCancelamento>EE</CodigoCancelamento>",
                          "<MotivoCancelamento>ERRO NA EMISSAO.</MotivoCancelamento>",
                          "<CodigoVerificacao>AB12</CodigoVerificacao>", "<Numero>15</Numero>",
                          "<senha>Se&lt;gre&gt;do&amp;1</senha>"},
         .pedidoSem = {"CodigoMunicipio"},
         .resposta = "<Cancelada>true</Cancelada>",
         .assinaturas = 0},
        {.nome = "cancelamento com motivo acentuado",
         .operacao =
             [&] {
                 // A given code and reason replace those defaults, and the accent of "Emissão" is
                 // gone in the request: "Emissao".
                 return proxy.CancelarNota("16", credenciais + ";CodigoVerificacao=AB12;CodigoCancelamento=2;"
                                                               "MotivoCancelamento=Emissão em duplicidade");
             },
         .caminho = "/cancela",
         .elemento = "CancelarNfseEnvio",
         .pedidoContem = {"<CodigoCancelamento>2</CodigoCancelamento>",
                          "<MotivoCancelamento>Emissao em duplicidade</MotivoCancelamento>"},
         .resposta = "CancelarNfseResposta"},
    };
    for (const CasoProvedor& caso : casos)
        Executar(servidor, caso);
    // A log line of every send: the requests went with the credentials, the logs carry none.
    const QString logs = LogsDoComponente(log);
    // The masked form has to be present, plain and escaped, before its absence checks mean
    // anything: an empty log would pass them too. That is why this one is fatal.
    ASSERT_TRUE(logs.contains("<senha>********</senha>") &&
                logs.contains("&lt;senha&gt;********&lt;/senha&gt;"))
        << logs.toStdString();
    // The password is searched for raw, escaped once and, by its beginning, escaped twice, since a
    // logged envelope may hold the document as text inside text.
    for (const QString& segredo : {QStringLiteral("Se<gre>do&1"), QStringLiteral("Se&lt;gre&gt;do&amp;1"),
                                   QStringLiteral("ChaveK-777"), QStringLiteral("Se&amp;lt;gre")})
        EXPECT_FALSE(logs.contains(segredo)) << segredo.toStdString() << "\n" << logs.toStdString();
    // The answer is the written character reference, five characters of text, and not the carriage
    // return it stands for in XML.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&#xd;");
}

// ISSWEB refuses the operations its provider does not offer, and those that lack their
// credentials, before anything is sent.
TEST_F(ProvedoresAbrasf20cTest, IssWebRecusaAntesDeEnviar)
{
    // The server offers a working "/lote", so an operation that got past its refusal would leave a
    // request behind for the final check to find.
    ServidorNFSe servidor({{"/lote", RotaProvedor("<x/>")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("JATAIGO"));
    TznProxyNFSe proxy(c.get());
    const QString indisponivel = "Essa operação não é suportada para esta cidade.";
    const QString semCredenciais =
        "Parâmetros Extras Senha e ChavePrivada são necessários para essa operação.";
    const QString semCodigo =
        "Parâmetros Extras Senha, ChavePrivada e CodigoVerificacao são necessários para essa operação.";
    // The first row converts and signs inside the lambda, so those two steps must succeed for the
    // expected message to be the one raised by the send. The last two rows show that the message
    // depends on the operation: a cancellation asks for the verification code as well as the two
    // credentials.
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> casos{
        {"lote", [&] { proxy.Enviar(LoteAssinado(proxy), QString()); }, indisponivel},
        {"consulta do lote", [&] { proxy.ConsultarLote("P1", QString()); }, indisponivel},
        {"consulta de nota", [&] { proxy.ConsultarNota("15", QString()); }, indisponivel},
        {"consulta por RPS sem chave", [&] { proxy.ConsultarNFSePorRPS("77", "1", "1", "Senha=x"); },
         semCredenciais},
        {"cancelamento sem código de verificação",
         [&] { proxy.CancelarNota("15", "Senha=x;ChavePrivada=y"); }, semCodigo},
    };
    // MensagemDaFalha runs the operation and gives back the text of its failure. The comparison is
    // exact, so a different refusal does not pass for the expected one.
    for (const auto& [nome, operacao, mensagem] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(MensagemDaFalha(operacao), mensagem);
    }
    // Checked once after the loop, which is enough because no row is supposed to send.
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

// ISSDIGITAL: the password and the phrase (or the login) inside every provider element of the lote
// and of its queries, "Producao" in every RPS declaration, the replies repaired; the unsigned
// cancellation with the test "T"; the credentials never in a log. Without what it adds, the lote
// is the signed ABRASF 2.02 one.
TEST_F(ProvedoresAbrasf20cTest, IssDigitalCredenciaisProducaoEReparoDasRespostas)
{
    // A UTF-8 reply read as Windows-1252: "SITUAÇÃO", "IMÓVÃO" and "ÁREA" as they then arrive.
    const QString estragado = QStringLiteral("SITUAÃ‡ÃƒO IMÃ“VÃƒO Ã\u0081REA Ação");
    // The damaged text is placed in two replies, but the query row is the one that compares the
    // repaired form. There "SITUAÇÃO" and "IMÓVÃO" come back with their accents, while the word
    // with U+0081 ends as plain "AREA" and the correctly written "Ação" ends as "Acao".
    ServidorNFSe servidor(
        {{"/lote",
          RotaProvedor(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                      "<Protocolo>PD1</Protocolo><Obs>%2</Obs></EnviarLoteRpsResposta>")
                           .arg(kNsAbrasf20c, estragado))},
         {"/sincrono",
          RotaProvedor(QStringLiteral("<GerarNfseResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse>"
                                      "<InfNfse><Numero>71</Numero></InfNfse></Nfse></CompNfse>"
                                      "</ListaNfse></GerarNfseResposta>")
                           .arg(kNsAbrasf20c))},
         {"/consulta",
          RotaProvedor(QStringLiteral(
                           "<ConsultarNfseRpsResposta xmlns=\"%1\"><Obs>%2</Obs></ConsultarNfseRpsResposta>")
                           .arg(kNsAbrasf20c, estragado))},
         {"/cancela",
          RotaProvedor(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"/>").arg(kNsAbrasf20c))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("CABOFRIORJ"));
    const QString log = Caminho("Log") + QLatin1Char('/');
    c->setDiretorioLog(log);
    TznProxyNFSe proxy(c.get());
    // Two RPS, so 3 signatures with that of the lote. The synchronous document below is converted
    // separately for a single RPS and has 1.
    const QString lote = LoteAssinado(proxy, 2);
    const QString sincrono =
        proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2(), QStringLiteral("EnvioSincrono=true")), QString());
    // The "<" and ">" in the password must reach the request as "&lt;" and "&gt;", which the
    // expected fragments spell out.
    const QString credenciais = QStringLiteral("Senha=S3nh@<1>;FraseSecreta=Frase Secreta 9");
    // Without what the provider adds, the lote is the signed ABRASF 2.02 one.
    static const QRegularExpression acrescimos(
        QStringLiteral("<Senha>[^<]*</Senha>|<FraseSecreta>[^<]*</FraseSecreta>|<Producao>[^<]*</Producao>"));
    // Credentials are given to the send, after the document was signed, so the signatures cover
    // the text without these elements and verify only once they are taken out. The patterns stop
    // at the next "<", which works because a "<" inside a value is escaped.
    const auto padrao = [](const QString& pedido) { return QString(pedido).remove(acrescimos); };
    // Sets the environment right before the operation, so a row does not inherit the one a
    // previous row left. ambiente and operacao are copied into the returned lambda because they
    // are parameters of em and are gone when it returns; the component is the test's own and is
    // taken by reference.
    const auto em = [&](TAmbienteKind ambiente, std::function<QString()> operacao) {
        return [&c, ambiente, operacao] {
            c->Ambiente = ambiente;
            return operacao();
        };
    };
    // In homologation "Producao" is 2 and in production 1. The number to cancel follows the same
    // switch: 15 becomes "T15" in homologation, "T16" stays as it is instead of getting a second
    // letter, and 17 in production is sent unchanged. A cancellation code of " 0 " is sent as 1.
    // Where the Extras name a login and no phrase, the login fills FraseSecreta.
    const CasoProvedor casos[]{
        {.nome = "lote de dois RPS",
         .operacao = em(akHomologacao, [&] { return proxy.Enviar(lote, credenciais); }),
         .caminho = "/lote",
         .elemento = "EnviarLoteRpsEnvio",
         .pedidoContem =
             {"<Senha>S3nh@&lt;1&gt;</Senha><FraseSecreta>Frase Secreta 9</FraseSecreta></Prestador>",
              "<Producao>2</Producao></InfDeclaracaoPrestacaoServico>"},
         .resposta = "PD1",
         .esquema = kEsquemaAbrasf202,
         .assinaturas = 3,
         .proprio = padrao},
        {.nome = "síncrono com o login",
         .operacao = em(akHomologacao,
                        [&] { return proxy.EnviarSincrono(sincrono, "Senha=S3nh@<1>;Login=loja.pet"); }),
         .caminho = "/sincrono",
         .elemento = "GerarNfseEnvio",
         .pedidoContem = {"<FraseSecreta>loja.pet</FraseSecreta></Prestador>", "<GerarNfse "},
         .resposta = "<Numero>71</Numero>",
         .acao = "urn:uWebServiceIssDigitalIntf-IuWebServiceIssDigital#GerarNfse",
         .esquema = kEsquemaAbrasf202,
         .assinaturas = 1,
         .proprio = padrao},
        {.nome = "consulta por RPS, reparada",
         .operacao =
             em(akHomologacao, [&] { return proxy.ConsultarNFSePorRPS("77", "1", "1", credenciais); }),
         .caminho = "/consulta",
         .elemento = "ConsultarNfseRpsEnvio",
         .pedidoContem = {"<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345"
                          "</InscricaoMunicipal><Senha>S3nh@&lt;1&gt;</Senha><FraseSecreta>Frase Secreta 9"
                          "</FraseSecreta></Prestador>"},
         .resposta = "SITUAÇÃO IMÓVÃO AREA Acao"},
        {.nome = "cancelamento em homologação",
         .operacao = em(akHomologacao, [&] { return proxy.CancelarNota("15", "CodigoCancelamento= 0 "); }),
         .caminho = "/cancela",
         .elemento = "CancelarNfseEnvio",
         .pedidoContem = {"<Numero>T15</Numero>", "<CodigoCancelamento>1</CodigoCancelamento>",
                          "<CodigoMunicipio>3300704</CodigoMunicipio>"},
         .resposta = "CancelarNfseResposta",
         .assinaturas = 0},
        {.nome = "cancelamento de número de teste",
         .operacao = em(akHomologacao, [&] { return proxy.CancelarNota("T16", QString()); }),
         .caminho = "/cancela",
         .elemento = "CancelarNfseEnvio",
         .pedidoContem = {"<Numero>T16</Numero>"},
         .resposta = "CancelarNfseResposta",
         .assinaturas = 0},
        {.nome = "cancelamento em produção",
         .operacao = em(akProducao, [&] { return proxy.CancelarNota("17", QString()); }),
         .caminho = "/cancela",
         .elemento = "CancelarNfseEnvio",
         .pedidoContem = {"<Numero>17</Numero>"},
         .resposta = "CancelarNfseResposta",
         .assinaturas = 0},
        {.nome = "lote em produção",
         .operacao = em(akProducao, [&] { return proxy.Enviar(lote, credenciais); }),
         .caminho = "/lote",
         .elemento = "EnviarLoteRpsEnvio",
         .pedidoContem = {"<Producao>1</Producao></InfDeclaracaoPrestacaoServico>"},
         .resposta = "PD1"},
        // The credentials a proxy call names win over those a direct call left on the item it
        // drives; a phrase left there gives way to the login of Extras without one.
        {.nome = "lote pelo proxy após senha direta",
         .operacao = em(akHomologacao,
                        [&] {
                            // Leaves an old password and an old phrase on the item itself, then
                            // sends through the proxy. The one fragment in pedidoSem occurs in
                            // both old values, so a trace of either makes the row fail.
                            TznParams& p = c->ObterItem("EnviarLoteRPS").Parametros();
                            p.SetParamValue("Senha", "Velha#7");
                            p.SetParamValue("FraseSecreta", "Frase Velha");
                            return proxy.Enviar(lote, "Senha=S3nh@<1>;Login=loja.pet");
                        }),
         .caminho = "/lote",
         .elemento = "EnviarLoteRpsEnvio",
         .pedidoContem = {"<Senha>S3nh@&lt;1&gt;</Senha><FraseSecreta>loja.pet</FraseSecreta></Prestador>"},
         .pedidoSem = {"Velha"},
         .resposta = "PD1"},
        {.nome = "consulta pelo proxy após senha direta",
         .operacao = em(akHomologacao,
                        [&] {
                            // The same order of precedence on the query's item, this time with a
                            // phrase in the Extras in place of a login.
                            TznParams& p = c->ObterItem("ConsultarNFSePorRPS").Parametros();
                            p.SetParamValue("Senha", "Velha#7");
                            p.SetParamValue("FraseSecreta", "Frase Velha");
                            return proxy.ConsultarNFSePorRPS("77", "1", "1", credenciais);
                        }),
         .caminho = "/consulta",
         .elemento = "ConsultarNfseRpsEnvio",
         .pedidoContem = {"<Senha>S3nh@&lt;1&gt;</Senha><FraseSecreta>Frase Secreta 9</FraseSecreta>"},
         .pedidoSem = {"Velha"},
         .resposta = "SITUAÇÃO"},
        // A company without a CNPJ sends no provider element.
        {.nome = "consulta por RPS sem CNPJ",
         .operacao =
             [&] {
                 // std::exchange empties the CNPJ and hands back the old value, which is restored
                 // before the lambda returns so that the component is complete again after this
                 // row. pedidoSem also names a piece of the password: with the provider element
                 // gone, the credentials inside it must go too.
                 const QString cnpj = std::exchange(c->CNPJ, QString());
                 const QString r = proxy.ConsultarNFSePorRPS("77", "1", "1", credenciais);
                 c->CNPJ = cnpj;
                 return r;
             },
         .caminho = "/consulta",
         .elemento = "ConsultarNfseRpsEnvio",
         .pedidoSem = {"Prestador", "S3nh@"},
         .resposta = "SITUAÇÃO"},
    };
    for (const CasoProvedor& caso : casos)
        Executar(servidor, caso);
    c->Ambiente = akHomologacao;
    // The log folder was set before the first row, so this text covers the sends, queries and
    // cancellations of the whole table.
    const QString logs = LogsDoComponente(log);
    // Proves that credential elements were logged in masked form, without which the search for the
    // values below could succeed on logs that lack them altogether.
    ASSERT_TRUE(logs.contains("<Senha>********</Senha>")) << logs.toStdString();
    for (const QString& segredo :
         {QStringLiteral("S3nh@"), QStringLiteral("Frase Secreta 9"), QStringLiteral("loja.pet"),
          QStringLiteral("Velha")})
        EXPECT_FALSE(logs.contains(segredo)) << segredo.toStdString();
    // This layout's marker is three ordinary characters, one more spelling next to the ones the
    // other cities answer with.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "|?|");
}

// ISSDIGITAL's lote query: "999" a lote in process, "888" and a reply without codes no verdict,
// any other code an error list; the NFS-e query and a send without the password are refused
// before anything is sent.
TEST_F(ProvedoresAbrasf20cTest, IssDigitalSituacaoDoLoteERecusas)
{
    // Has a Situacao and no Codigo. The outcome is undefined with state 3, so a reply without
    // codes yields a state even though it yields no type of return.
    const QString semCodigo = "<ConsultarLoteRpsResposta><Situacao>2</Situacao></ConsultarLoteRpsResposta>";
    // Builds a reply with a single message that carries the given code, so that the rows made with
    // it differ in nothing else.
    const auto codigo = [](const char* c) {
        return QStringLiteral("<ConsultarLoteRpsResposta><ListaMensagemRetorno><Codigo>%1</Codigo><Mensagem>M"
                              "</Mensagem></ListaMensagemRetorno></ConsultarLoteRpsResposta>")
            .arg(QLatin1String(c));
    };
    // The pairs to keep: 999 gives ListaErros and 2, 888 gives undefined and 1, another code such
    // as "E12" gives ListaErros and 3, and a reply with notes gives LoteNotas and 4. State 3 thus
    // occurs with two different types, so a caller has to read both fields.
    const std::vector<std::pair<QString, QString>> casos{
        {codigo("999"), "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2</SituacaoLote>"},
        {codigo("888"), "<TipoRetorno>undefined</TipoRetorno><SituacaoLote>1</SituacaoLote>"},
        {codigo("E12"), "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>"},
        {semCodigo, "<TipoRetorno>undefined</TipoRetorno><SituacaoLote>3</SituacaoLote>"},
        {"<ConsultarLoteRpsResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>5</Numero></InfNfse></Nfse>"
         "</CompNfse></ListaNfse></ConsultarLoteRpsResposta>",
         "<TipoRetorno>LoteNotas</TipoRetorno><SituacaoLote>4</SituacaoLote>"},
    };
    for (const auto& [corpo, cabecalho] : casos) {
        SCOPED_TRACE(corpo.toStdString());
        // The reply of a route is fixed when the server is built, hence a server for each row,
        // with the routes written again because its address is new.
        ServidorNFSe servidor({{"/consulta", RotaProvedor(corpo)}});
        Rotas(servidor);
        auto c = Componente(QStringLiteral("CABOFRIORJ"));
        TznProxyNFSe proxy(c.get());
        // The query needs both credentials even though the server does not look at them; without
        // the phrase or a login it would be refused before sending, as the last refusal below
        // shows.
        const QString situacao =
            proxy.ConsultarLote("P1", QStringLiteral("Senha=x;FraseSecreta=y;Cabecalho=true"));
        EXPECT_TRUE(situacao.contains(cabecalho)) << situacao.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), 1);
        EXPECT_TRUE(ElementoDaRequisicao(servidor.Requisicoes().at(0), "ConsultarLoteRpsEnvio")
                        .contains("<Protocolo>P1</Protocolo>"));
    }

    // A new server for the refusals, so the final check for no requests is not disturbed by the
    // queries answered above.
    ServidorNFSe servidor({{"/lote", RotaProvedor("<x/>")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("CABOFRIORJ"));
    TznProxyNFSe proxy(c.get());
    // Converted and signed outside the table, so a failure in the rows can come only from the send
    // or the query they call.
    const QString lote = LoteAssinado(proxy);
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> recusas{
        {"consulta de nota", [&] { proxy.ConsultarNota("15", "Senha=x;FraseSecreta=y"); },
         "Essa operação não é suportada para esta cidade."},
        {"lote sem senha", [&] { proxy.Enviar(lote, "FraseSecreta=y"); }, "Senha"},
        {"consulta do lote sem frase nem login", [&] { proxy.ConsultarLote("P1", "Senha=x"); }, "Login"},
    };
    // The messages are compared by a fragment here: for the credentials it is enough that the
    // refusal names the field that is lacking. The phrase refusal is recognised by "Login", the
    // alternative way to give it.
    for (const auto& [nome, operacao, mensagem] : recusas) {
        SCOPED_TRACE(nome);
        const QString recusa = MensagemDaFalha(operacao);
        EXPECT_TRUE(recusa.contains(mensagem)) << recusa.toStdString();
    }
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

namespace {

// A reply of the Consist provider with its return code (and the NFS-e's link when taken).
QString respostaConsist(const char* codigo)
{
    // The link is written whatever the code is, so a refused reply holds one too. The two prefixes
    // matter to the tests: "ax21:retorno" is searched for literally in results and logs.
    return QStringLiteral(
               "<ns:EmiteNFeResponse xmlns:ns=\"http://ws.consist.com.br\" "
               "xmlns:ax21=\"http://ws.consist.com.br/xsd\"><ns:return><ax21:retorno>%1</ax21:retorno>"
               "<ax21:urlNota>http://nfse.consist/nota?15</ax21:urlNota></ns:return></ns:EmiteNFeResponse>")
        .arg(QLatin1String(codigo));
}

// Holds no password and one accented word. The checks on the request can thus see both changes
// made on the way: the password placed after InsMunicipal and "veterinária" without its accent.
const QString kDocumentoConsist =
    QStringLiteral("<EmiteNFe xmlns=\"http://ws.consist.com.br\"><nfe><InsMunicipal>12345</InsMunicipal>"
                   "<numeroRps>77</numeroRps><descricao>Consulta veterinária</descricao></nfe></EmiteNFe>");

} // namespace

// Consist: the synchronous send with the password after the municipal registration and no
// accents; a send the provider refuses goes again to the validation service, whose reply log the
// result names; the query, the cancellation and the print link; the password never in a log.
TEST_F(ProvedoresAbrasf20cTest, ConsistEmiteValidaConsultaECancela)
{
    struct Caso
    {
        const char* nome;
        // The code the stub answers to the send. It also names the log folder, so it must differ
        // between the rows.
        QString codigoEnvio;
        // Its size is the expected number of requests, and its order the order in which they must
        // arrive.
        QStringList caminhos; // the requests, in order
        QString resposta;     // what the result holds
    };
    // Code "0" ends after one request and comes back under a header. Code "1" leads to a second
    // request at the validation service, and the result then starts with "-1;".
    const std::vector<Caso> casos{
        {"aceito", "0", {"/lote"}, "<TipoRetorno>LoteNotas</TipoRetorno></Header><EnvioLoteSincrono>"},
        {"recusado e validado", "1", {"/lote", "/valida"}, "-1;"},
    };
    // The blanks around the password are part of the input and must be gone from the request,
    // where the value stands directly between its tags with the ampersand escaped.
    const QString credenciais = QStringLiteral("Senha= S&nha-C1 ;Cabecalho=true");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // toLatin1 makes a temporary whose constData stays valid until the end of the full
        // expression. That is long enough here, because the reply is formatted into a QString
        // within it. The validation answers 7, a code neither send uses, so its log can be
        // recognised.
        ServidorNFSe servidor(
            {{"/lote", RotaProvedor(respostaConsist(caso.codigoEnvio.toLatin1().constData()), "xml")},
             {"/valida", RotaProvedor(respostaConsist("7"), "xml")}});
        Rotas(servidor);
        auto c = Componente(QStringLiteral("PATOSDEMINASMG"));
        const QString log = Caminho(QStringLiteral("Log%1").arg(caso.codigoEnvio)) + QLatin1Char('/');
        c->setDiretorioLog(log);
        TznProxyNFSe proxy(c.get());
        // This layout does not sign: the document must come back unchanged, character for
        // character.
        EXPECT_EQ(proxy.AssinarXML(kDocumentoConsist, QString()), kDocumentoConsist);
        const QString resultado = proxy.EnviarSincrono(kDocumentoConsist, credenciais);
        EXPECT_TRUE(resultado.contains(caso.resposta)) << resultado.toStdString();
        // Fatal, because the loop indexes the requests by the positions in caminhos.
        ASSERT_EQ(servidor.Requisicoes().size(), caso.caminhos.size());
        for (int i = 0; i < caso.caminhos.size(); ++i) {
            EXPECT_EQ(servidor.Cabecalhos(i).value("caminho").toString(), caso.caminhos.at(i));
            // The second request has to meet the same conditions as the first: the password in its
            // place, no accents, no signature. The resend therefore goes through the same
            // preparation.
            const QString pedido = servidor.Requisicoes().at(i);
            EXPECT_TRUE(pedido.contains("<InsMunicipal>12345</InsMunicipal><senha>S&amp;nha-C1</senha>"))
                << pedido.toStdString();
            EXPECT_TRUE(pedido.contains("Consulta veterinaria")) << pedido.toStdString();
            EXPECT_FALSE(pedido.contains("Signature"));
        }
        // Only the refused row has a second request, so these checks on the validation are left
        // out for the accepted one.
        if (caso.caminhos.size() > 1) {
            EXPECT_TRUE(servidor.Cabecalhos(1).value("soapaction").toString().contains("urn:ValidaNFe"));
            EXPECT_TRUE(servidor.Requisicoes().at(1).contains("<ValidaNFe "))
                << servidor.Requisicoes().at(1).toStdString();
            EXPECT_TRUE(resultado.contains("validar_nfse_")) << resultado.toStdString();
            // mid(3) drops the three characters "-1;" and leaves the path of the log file, which
            // is opened to confirm that it is the validation's reply, code 7, and not the reply to
            // the send.
            EXPECT_TRUE(Ler(resultado.mid(3)).contains("<ax21:retorno>7</ax21:retorno>"));
        }
        const QString logs = LogsDoComponente(log);
        ASSERT_TRUE(logs.contains("<senha>********</senha>")) << logs.toStdString();
        // Looks for the password both plain and escaped; the mask required above shows that the
        // element itself was logged.
        EXPECT_FALSE(logs.contains("S&amp;nha-C1") || logs.contains("S&nha-C1")) << logs.toStdString();
    }

    // The sends are over, so this server offers just the two routes that the query and the
    // cancellations use.
    ServidorNFSe servidor({{"/consulta", RotaProvedor(respostaConsist("0"), "xml")},
                           {"/cancela", RotaProvedor(respostaConsist("0"), "xml")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("PATOSDEMINASMG"));
    TznProxyNFSe proxy(c.get());
    // The number goes into the request as given: "15_1" stays "15_1". A reason loses its accents,
    // and without one the fixed sentence is sent.
    const std::vector<std::tuple<const char*, std::function<QString()>, QString, QStringList>> operacoes{
        {"consulta de nota",
         [&] { return proxy.ConsultarNota("15", "Senha=pw1"); },
         "/consulta",
         {"<InsMunicipal>12345</InsMunicipal><senha>pw1</senha><numeroNFSe>15</numeroNFSe>"}},
        {"cancelamento com motivo",
         [&] { return proxy.CancelarNota("15_1", "Senha=pw1;MotivoCancelamento=Emissão errada"); },
         "/cancela",
         {"<numeroNFSe>15_1</numeroNFSe><motivo>Emissao errada</motivo>"}},
        {"cancelamento sem motivo",
         [&] { return proxy.CancelarNota("16", "Senha=pw1"); },
         "/cancela",
         {"<motivo>NFSe cancelada a pedido do prestador.</motivo>"}},
    };
    for (const auto& [nome, operacao, caminho, contem] : operacoes) {
        SCOPED_TRACE(nome);
        // Same counting as in Executar, which is not used here because these operations are
        // compared with fragments of the raw request and a reply still in its envelope.
        const qsizetype antes = servidor.Requisicoes().size();
        // The reply as it came, its envelope kept.
        EXPECT_TRUE(operacao().contains("<ax21:retorno>0</ax21:retorno>"));
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        for (const QString& trecho : contem)
            EXPECT_TRUE(servidor.Requisicoes().last().contains(trecho))
                << servidor.Requisicoes().last().toStdString();
    }

    // The print link: from the reply's XML, or from the provider's tag in a text that does not parse.
    const std::vector<std::pair<QString, QString>> links{
        {respostaConsist("0"), "http://nfse.consist/nota?15"},
        {"<ax21:urlNota>http://nfse.consist/nota?16</ax21:urlNota><quebrado>", "http://nfse.consist/nota?16"},
        {"<resposta><retorno>3</retorno></resposta>", ""},
    };
    for (const auto& [xml, esperado] : links) {
        SCOPED_TRACE(xml.toStdString());
        // The parameter is set anew for each text, as the one component serves the three rows.
        c->ObterItem("ObterLinkImpressaoNfse").Parametros().SetParamValue("XML", xml);
        // The inner comparison runs only if the command returns. If it throws, control leaves
        // before the comparison and the message is caught, so the check below handles both
        // outcomes: an empty message for a link found, the error text otherwise.
        const QString mensagem =
            MensagemDaFalha([&] { EXPECT_EQ(c->ExecutarComando("ObterLinkImpressaoNfse"), esperado); });
        EXPECT_EQ(mensagem,
                  esperado.isEmpty() ? "Erro ao obter o link da nfse. Verifique o parâmetro Xml." : "");
    }
}

// Consist refuses what its provider does not offer, and a password of blanks, before anything is
// sent.
TEST_F(ProvedoresAbrasf20cTest, ConsistRecusaAntesDeEnviar)
{
    // The server would accept a send with code 0, so a row that was not refused would show up as a
    // request.
    ServidorNFSe servidor({{"/lote", RotaProvedor(respostaConsist("0"), "xml")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("PATOSDEMINASMG"));
    TznProxyNFSe proxy(c.get());
    const QString indisponivel = "Essa operação não é suportada para esta cidade.";
    // Not a single message for the unsupported operations: the lote send and the print register
    // have texts of their own, the register's naming the command to use instead. A password of
    // blanks is treated like one that was not given.
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> casos{
        {"lote", [&] { proxy.Enviar(kDocumentoConsist, "Senha=x"); },
         "Envio Assíncrono de NFS-e não disponível para este padrão."},
        {"consulta do lote", [&] { proxy.ConsultarLote("P1", "Senha=x"); }, indisponivel},
        {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("77", "1", "1", "Senha=x"); }, indisponivel},
        {"registro de impressão",
         [&] {
             // An XML is supplied, so the refusal expected is about the operation itself and not
             // about an empty parameter.
             c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", "<a/>");
             c->ExecutarComando("GerarRegisterXml");
         },
         "Impressão de RPS não suportada. Para impressão de NFSe utilize o comando auxiliar "
         "ObterLinkImpressaoNfse"},
        {"senha em branco", [&] { proxy.EnviarSincrono(kDocumentoConsist, "Senha=   "); },
         "Parâmetro Senha é obrigatório."},
        {"consulta sem senha", [&] { proxy.ConsultarNota("15", QString()); },
         "Parâmetro Senha é obrigatório."},
    };
    for (const auto& [nome, operacao, mensagem] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(MensagemDaFalha(operacao), mensagem);
    }
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

namespace {

// The provider's lote: every RPS declaration inside a "tcDeclaracaoPrestacaoServico".
QString loteTecnoSistemas(const QString& xml)
{
    // Meant for the unsigned conversion. The closing pattern needs
    // "</InfDeclaracaoPrestacaoServico>" directly before "</Rps>", so a signature between the two
    // would stop the match and leave the wrapper open.
    QString r = xml;
    // The pattern ends before the ">" of the start tag, so it also matches a declaration that has
    // attributes and keeps them.
    r.replace(QStringLiteral("<Rps><InfDeclaracaoPrestacaoServico"),
              QStringLiteral("<Rps><tcDeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico"));
    r.replace(QStringLiteral("</InfDeclaracaoPrestacaoServico></Rps>"),
              QStringLiteral("</InfDeclaracaoPrestacaoServico></tcDeclaracaoPrestacaoServico></Rps>"));
    // Removes the Id of the lote, so that the identifier seen after signing is the layout's.
    // "[^>]*?" keeps the match inside the start tag and group 1 puts back what stood before the
    // attribute: with a versao after the Id, the tag is left with versao alone.
    static const QRegularExpression idLote(QStringLiteral("(<LoteRps[^>]*?) Id=\"[^\"]*\""));
    return r.replace(idLote, QStringLiteral("\\1"));
}

} // namespace

// TecnoSistemas signs the RPS declarations of its wrapped lote, never the lote, each known by an
// identifier of the CNPJ and its number (the lote's of the issue year, the CNPJ and its number),
// and writes the print pointer files of a lote taken.
TEST_F(ProvedoresAbrasf20cTest, TecnoSistemasIdentificaEAssinaSoOsRps)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>15"
                                               "</NumeroLote><Protocolo>PT9</Protocolo>"
                                               "</EnviarLoteRpsResposta>")
                                    .arg(kNsAbrasf20c))}});
    Rotas(servidor);
    struct Caso
    {
        const char* nome;
        // Set on the component before converting. The short value in the first row shows the
        // padding of the identifiers.
        QString cnpj;
        // Written into the INI as GerarAssinaturaRps. When it is off, the document must hold no
        // signature, while the lote still gets its identifier.
        bool assinaRps;
        QString idLote;
        QStringList idsRps;
    };
    // An RPS identifier is "1", the CNPJ padded to 14 digits and the number padded to 16: CNPJ 123
    // and RPS 77 give 1 + 00000000000123 + 0000000000000077. The lote's puts the issue year after
    // the "1": 1 + 2020 + 00000000000123 + 0000000000000015. The last row leaves idsRps empty, so
    // no identifier is asked of its RPS.
    const std::vector<Caso> casos{
        {"CNPJ curto",
         "123",
         true,
         "12020000000000001230000000000000015",
         {"1000000000001230000000000000077", "1000000000001230000000000000078"}},
        {"CNPJ da empresa",
         "11222333000181",
         true,
         "12020112223330001810000000000000015",
         {"1112223330001810000000000000077", "1112223330001810000000000000078"}},
        {"sem assinar RPS", "11222333000181", false, "12020112223330001810000000000000015", {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Replaces the common table with a section for this city alone, written before the
        // component is made so that the setting of this row is the one in place.
        Escrever("nfseLocais.ini", QStringLiteral("[PORTAORS]\nCollectionName=TecnoSistemas\nIdTag=Id\n"
                                                  "GerarAssinaturaRps=%1\n")
                                       .arg(caso.assinaRps ? 1 : 0));
        auto c = Componente(QStringLiteral("PORTAORS"));
        c->CNPJ = caso.cnpj;
        TznProxyNFSe proxy(c.get());
        QString tx2 = Tx2(2);
        // The newline in the pattern keeps it from touching a longer number that merely begins
        // with 1. Lote number 15 and the year 2020 from the next line are the values found again
        // in idLote.
        tx2.replace(QStringLiteral("NumeroLote=1\n"), QStringLiteral("NumeroLote=15\n"));
        tx2.replace(QStringLiteral("DataEmissao=2026-12-14"), QStringLiteral("DataEmissao=2020-05-01"));
        // The wrapper is added between conversion and signing. The later order would not do, as
        // the signatures have to cover the wrapped form the provider receives.
        const QString lote = loteTecnoSistemas(proxy.GerarXMLPorTX2(tx2, QString()));
        const QString assinado = proxy.AssinarXML(lote, QString());
        // Accepts the identifier directly after the tag name or behind another attribute, so the
        // order of attributes is left open.
        EXPECT_TRUE(assinado.contains(QStringLiteral("<LoteRps Id=\"%1\"").arg(caso.idLote)) ||
                    assinado.contains(QStringLiteral(" Id=\"%1\"").arg(caso.idLote)))
            << assinado.toStdString();
        for (const QString& id : caso.idsRps)
            EXPECT_TRUE(assinado.contains(QStringLiteral("<InfDeclaracaoPrestacaoServico Id=\"%1\"").arg(id)))
                << assinado.toStdString();
        // Two signatures for two RPS: were the lote signed as well, there would be a third.
        if (caso.assinaRps)
            VerificarAssinaturas(assinado, "Id", 2);
        else
            EXPECT_FALSE(assinado.contains("Signature")) << assinado.toStdString();
        // An identifier the lote already has stays.
        EXPECT_TRUE(proxy.AssinarXML(QString(lote).replace("<LoteRps", "<LoteRps Id=\"L15\""), QString())
                        .contains("<LoteRps Id=\"L15\""));
    }

    // The lote taken: one pointer file per RPS, named by the CNPJ, number, series and type.
    EscreverLocais();
    const QString impressao = Caminho("Impressao");
    // Set through the class and not through an object, so the component made on the next line
    // needs no setting of its own for the folder.
    TznCustomNFSe::setDiretorioXmlImpressao(impressao);
    auto c = Componente(QStringLiteral("PORTAORS"));
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznProxyNFSe proxy(c.get());
    // A new component with the CNPJ that Componente gives it, and no longer the one of a signing
    // case. That CNPJ is the first part of the file names expected below.
    const QString assinado =
        proxy.AssinarXML(loteTecnoSistemas(proxy.GerarXMLPorTX2(Tx2(2), QString())), QString());
    // Without "Cabecalho=true" the send returns the bare protocol taken from the reply.
    EXPECT_EQ(proxy.Enviar(assinado, QString()), "PT9");
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    EXPECT_TRUE(ElementoDaRequisicao(servidor.Requisicoes().at(0), "tcDeclaracaoPrestacaoServico")
                    .contains("Signature"));
    // ObterItem gives a reference to the base type. Casting the address yields null for an item of
    // another type, where casting the reference would throw, and the fatal check then stops before
    // Classificacao is read.
    auto* envio = dynamic_cast<TznItemSoapDescrito*>(&c->ObterItem("EnviarLoteRPS"));
    ASSERT_NE(envio, nullptr);
    EXPECT_TRUE(envio->Classificacao().Aviso.isEmpty()) << envio->Classificacao().Aviso.toStdString();
    QStringList ponteiros = QDir(impressao).entryList(QDir::Files);
    // Sorted so that the comparison does not hang on the order of the listing. RPS 77 of series 1
    // and type 1 gives "11222333000181_77_1_1.txt".
    ponteiros.sort();
    EXPECT_EQ(ponteiros, (QStringList{"11222333000181_77_1_1.txt", "11222333000181_78_1_1.txt"}));

    // The lote's RPS to print: one record per wrapped declaration.
    c->ConfiguracoesImpressao.ModoImpressao = 2;
    // No reply and no send log here: with the print mode set above, the register is built straight
    // from the signed lote in XML.
    TznCollectionItem& registro = c->ObterItem("GerarRegisterXml");
    registro.Parametros().SetParamValue("XML", assinado);
    const QString impressos = c->ExecutarComando("GerarRegisterXml");
    // Two declarations were sent, so two records must start with the provider's wrapper, which has
    // to survive into the register.
    EXPECT_EQ(impressos.count("<Registro><Rps><tcDeclaracaoPrestacaoServico>"), 2) << impressos.toStdString();
    for (const char* numero : {"<Numero>77</Numero>", "<Numero>78</Numero>"})
        EXPECT_TRUE(impressos.contains(numero)) << impressos.toStdString();
}

// A document of another root (one RPS on its own, a ListaRps) gets no identifiers from the layout
// and still has every RPS declaration signed: by the identifier it carries, else by the empty
// reference (the document it stands in).
TEST_F(ProvedoresAbrasf20cTest, TecnoSistemasAssinaRpsDeOutraRaiz)
{
    // An empty server file is enough, since nothing is sent in this test.
    Escrever("nfseServidoresHom.ini", "");
    auto c = Componente(QStringLiteral("PORTAORS"));
    TznProxyNFSe proxy(c.get());
    // Strips the Id from the start tag of each declaration and keeps the rest of the tag through
    // group 1, giving a lote whose RPS have no identifiers at all.
    static const QRegularExpression idRps(
        QStringLiteral("(<InfDeclaracaoPrestacaoServico[^>]*?) Id=\"[^\"]*\""));
    const QString lote = loteTecnoSistemas(proxy.GerarXMLPorTX2(Tx2(2), QString())).replace(idRps, "\\1");
    QString lista = ElementoDaRequisicao(lote, "ListaRps");
    int n = 0;
    // First each declaration gets the same attribute, Id="A"; the loop below then makes them
    // different.
    lista.replace(QRegularExpression(QStringLiteral("<InfDeclaracaoPrestacaoServico")),
                  QStringLiteral("<InfDeclaracaoPrestacaoServico Id=\"A\""));
    // In Id="A" the closing quote is at offset 5, so the digit lands between it and the letter:
    // Id="A1", then Id="A2". A changed attribute no longer matches the pattern, and the search
    // goes on from the next character.
    for (qsizetype i = lista.indexOf("Id=\"A\""); i >= 0; i = lista.indexOf("Id=\"A\"", i + 1))
        lista.insert(i + 5, QString::number(++n));
    // Confirms that both declarations were found and numbered before the cases rely on "A1" and
    // "A2".
    ASSERT_EQ(n, 2) << lista.toStdString();
    struct Caso
    {
        const char* nome;
        QString xml;
        // The number of RPS in the document, as each must get a signature of its own.
        int assinaturas;
        QStringList trechos;
    };
    // A lone RPS without an identifier is signed with the empty URI, which in XML Signature refers
    // to the whole document that holds it. The list has two, so each reference has to name its
    // target.
    const std::vector<Caso> casos{
        {"um RPS sem identificador", ElementoDaRequisicao(lote, "Rps"), 1, {"<Reference URI=\"\">"}},
        {"ListaRps com identificadores",
         lista,
         2,
         {"<InfDeclaracaoPrestacaoServico Id=\"A1\"", "<InfDeclaracaoPrestacaoServico Id=\"A2\"",
          "<Reference URI=\"#A1\">", "<Reference URI=\"#A2\">"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A declaration holds an inner element that is also called Rps. Finding the wrapper in the
        // text makes sure the outer one was extracted.
        ASSERT_TRUE(caso.xml.contains("tcDeclaracaoPrestacaoServico")) << caso.xml.toStdString();
        const QString assinado = proxy.AssinarXML(caso.xml, QString());
        for (const QString& trecho : caso.trechos)
            EXPECT_TRUE(assinado.contains(trecho)) << trecho.toStdString() << "\n" << assinado.toStdString();
        // No identifier of the layout's own ("1" and the CNPJ) on any RPS.
        EXPECT_FALSE(assinado.contains("Id=\"111222333")) << assinado.toStdString();
        VerificarAssinaturas(assinado, "Id", caso.assinaturas);
    }
    // Two RPS without an identifier cannot both be signed by the whole document: refused.
    EXPECT_EQ(MensagemDaFalha([&] { proxy.AssinarXML(ElementoDaRequisicao(lote, "ListaRps"), QString()); }),
              "O documento tem 2 RPS sem o atributo \"Id\": cada um precisa do seu para ser assinado");
}

// TecnoSistemas' queries name the company of the Extras list (its ampersand written plain or as
// "&amp;"); the lote query refuses a list without it; the cancellation is signed, for the city's
// municipality, in the envelope of its own template; the synchronous send is refused.
TEST_F(ProvedoresAbrasf20cTest, TecnoSistemasConsultasECancelamento)
{
    // One reply serves the lote query and the NFS-e queries, which share "/consulta". Its root is
    // that of the lote query in either case, so the rows on notes look for the number 88 and not
    // for a root name.
    ServidorNFSe servidor(
        {{"/consulta",
          RotaProvedor(QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaNfse><CompNfse>"
                                      "<Nfse><InfNfse><Numero>88</Numero></InfNfse></Nfse></CompNfse>"
                                      "</ListaNfse></ConsultarLoteRpsResposta>")
                           .arg(kNsAbrasf20c))},
         {"/cancela",
          RotaProvedor(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><RetCancelamento>"
                                      "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento/>"
                                      "</Pedido></Confirmacao></NfseCancelamento></RetCancelamento>"
                                      "</CancelarNfseResposta>")
                           .arg(kNsAbrasf20c))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("PORTAORS"));
    TznProxyNFSe proxy(c.get());
    // Filled by position, in the member order of CasoProvedor. Both spellings of the company's
    // ampersand must give "&amp;" once, and not "&amp;amp;" for the one already written as an
    // entity. A note query without the name still sends an empty RazaoSocial, while the lote query
    // is refused without it. A cancellation code of " 0 " is sent as 1.
    const std::vector<CasoProvedor> casos{
        {"consulta do lote, & escrito como entidade",
         [&] { return proxy.ConsultarLote("P7", "RazaoSocial=Pet &amp; Cia <Ltda>;Cabecalho=true"); },
         "/consulta",
         "ConsultarLoteRpsEnvio",
         {"<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><RazaoSocial>Pet &amp; Cia &lt;Ltda&gt;"
          "</RazaoSocial><InscricaoMunicipal>12345</InscricaoMunicipal></Prestador><Protocolo>P7</"
          "Protocolo>"},
         {},
         "<TipoRetorno>LoteNotas</TipoRetorno><SituacaoLote>4</SituacaoLote>"},
        {"consulta do lote, & simples",
         [&] { return proxy.ConsultarLote("P7", "RazaoSocial=Pet & Cia"); },
         "/consulta",
         "ConsultarLoteRpsEnvio",
         {"<RazaoSocial>Pet &amp; Cia</RazaoSocial>"},
         {},
         "88"},
        {"consulta de nota",
         [&] { return proxy.ConsultarNota("15", QString()); },
         "/consulta",
         "ConsultarNfseServicoPrestadoEnvio",
         {"<RazaoSocial/>",
          "<Faixa><NumeroNfseInicial>15</NumeroNfseInicial><NumeroNfseFinal>15</NumeroNfseFinal></Faixa>"
          "<Pagina>0</Pagina>"},
         {},
         "88"},
        {"consulta de nota sem CNPJ",
         [&] {
             // Empties the CNPJ for this one query and puts it back. The whole provider element
             // has to go with it, including the company name passed in the Extras.
             const QString cnpj = std::exchange(c->CNPJ, QString());
             const QString r = proxy.ConsultarNota("15", "RazaoSocial=Pet");
             c->CNPJ = cnpj;
             return r;
         },
         "/consulta",
         "ConsultarNfseServicoPrestadoEnvio",
         {"<ConsultarNfseServicoPrestadoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Faixa>"},
         {"Prestador", "Pet"},
         "88"},
        {"consulta sem número",
         [&] {
             // The number is set to empty on the item itself. Then no Faixa may be written, and
             // the page follows the provider element directly.
             c->ObterItem("ConsultarNFSeServicoPrestado").Parametros().SetParamValue("NumeroNFSe", "");
             return c->ExecutarComando("ConsultarNFSeServicoPrestado");
         },
         "/consulta",
         "ConsultarNfseServicoPrestadoEnvio",
         {"</Prestador><Pagina>0</Pagina>"},
         {"Faixa"},
         "88"},
        {"cancelamento",
         [&] { return proxy.CancelarNota("15", "CodigoCancelamento= 0 ;Cabecalho=true"); },
         "/cancela",
         "CancelarNfseEnvio",
         {"<CodigoCancelamento>1</CodigoCancelamento>", "<CodigoMunicipio>4314803</CodigoMunicipio>"},
         {},
         "<Cancelada>true</Cancelada>",
         {},
         {},
         kEsquemaAbrasf202,
         1},
    };
    // The cancellation has to stay the last row, because the check after the loop reads the last
    // request and expects a single "<soap:Body>" in it: a template with an envelope of its own
    // must not be put into a second one.
    for (const CasoProvedor& caso : casos)
        Executar(servidor, caso);
    // The cancellation went in one envelope, its template's.
    EXPECT_EQ(servidor.Requisicoes().last().count("<soap:Body>"), 1)
        << servidor.Requisicoes().last().toStdString();
    // A RazaoSocial that is named but blank counts as not given. The refusal text shows the caller
    // the pair to add to the Extras.
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> recusas{
        {"consulta do lote sem razão social",
         [&] { proxy.ConsultarLote("P7", "Cabecalho=true;RazaoSocial= "); },
         "Parâmetros Extras para Consulta: RazaoSocial=Razao Social Prestador"},
        {"síncrono", [&] { proxy.EnviarSincrono("<GerarNfseEnvio/>", QString()); },
         "Envio Síncrono de NFS-e não disponível para este padrão"},
    };
    // This server already holds the requests of the rows above, so the refusals are checked
    // against the count and not against an empty list.
    const qsizetype antes = servidor.Requisicoes().size();
    for (const auto& [nome, operacao, mensagem] : recusas) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(MensagemDaFalha(operacao), mensagem);
    }
    EXPECT_EQ(servidor.Requisicoes().size(), antes);
}

namespace {

// An El lote of the provider's own schema: RPS of the numbers given.
QString loteEl(const QStringList& numeros)
{
    // The number fills %1 in two places, the Id and the Numero. The fixed part of the Id has ten
    // zeros, so a three-digit number gives the 13 digits of "RPS0000000000501"; a number of
    // another length would change the width.
    QString rps;
    for (const QString& numero : numeros)
        rps +=
            QStringLiteral(
                "<Rps><Id>RPS0000000000%1</Id><LocalPrestacao>1</LocalPrestacao><IssRetido>2</IssRetido>"
                "<DataEmissao>2026-12-14T10:20:30</DataEmissao><IdentificacaoRps><Numero>%1</Numero><Serie>1"
                "</Serie><Tipo>1</Tipo></IdentificacaoRps><DadosPrestador><IdentificacaoPrestador><CpfCnpj>"
                "11222333000181</CpfCnpj><IndicacaoCpfCnpj>2</IndicacaoCpfCnpj><InscricaoMunicipal>12345"
                "</InscricaoMunicipal></IdentificacaoPrestador><RazaoSocial>Pet Teste</RazaoSocial>"
                "<IncentivadorCultural>2</IncentivadorCultural><OptanteSimplesNacional>1</"
                "OptanteSimplesNacional>"
                "<NaturezaOperacao>1</NaturezaOperacao><RegimeEspecialTributacao>1</RegimeEspecialTributacao>"
                "<Contato><Email>pet@teste.com.br</Email></Contato></DadosPrestador><DadosTomador>"
                "<IdentificacaoTomador><CpfCnpj>99888777000166</CpfCnpj><IndicacaoCpfCnpj>2</"
                "IndicacaoCpfCnpj>"
                "</IdentificacaoTomador><RazaoSocial>Cliente Teste</RazaoSocial><Endereco><CodigoMunicipio>"
                "3205101</CodigoMunicipio><Municipio>Viana</Municipio><Uf>ES</Uf></Endereco><Contato><Email>"
                "cliente@teste.com.br</Email></Contato></DadosTomador><Servicos><Servico><CodigoServico116>"
                "0502</CodigoServico116><CodigoServicoMunicipal>0502</CodigoServicoMunicipal><Quantidade>1"
                "</Quantidade><Unidade>UN</Unidade><Descricao>Banho &amp; "
                "tosa</Descricao><Aliquota>2</Aliquota>"
                "<ValorServico>150</ValorServico><ValorIssqn>3</ValorIssqn></Servico></Servicos><Valores>"
                "<ValorServicos>150</ValorServicos></Valores><Status>1</Status></Rps>")
                .arg(numero);
    // The quantity is taken from the list, so it agrees with the RPS written. The RPS text goes in
    // last, which keeps a "%" and digit inside it from being read as a placeholder. The lote
    // number is 42 whatever the RPS are, and a log file name is checked for it later.
    return QStringLiteral(
               "<LoteRps xmlns=\"http://www.el.com.br/nfse/xsd/el-nfse.xsd\"><Id>LOTE0000000000042</Id>"
               "<NumeroLote>42</NumeroLote><QuantidadeRps>%1</QuantidadeRps><IdentificacaoPrestador>"
               "<CpfCnpj>11222333000181</CpfCnpj><IndicacaoCpfCnpj>2</IndicacaoCpfCnpj><InscricaoMunicipal>"
               "12345</InscricaoMunicipal></IdentificacaoPrestador><ListaRps>%2</ListaRps></LoteRps>")
        .arg(numeros.size())
        .arg(rps);
}

} // namespace

// El: the lote in its wrapper with the CNPJ and the password, escaped as the city asks, valid
// against the provider's own schema; refused in the test environment and without the password;
// one print pointer file per RPS named by the CNPJ and its number once a protocol comes back.
TEST_F(ProvedoresAbrasf20cTest, ElEnviaLoteSoEmProducao)
{
    // With EscapeXml=1 the lote travels as escaped text inside the element "xml" of the wrapper,
    // so the checks below have to undo the escaping before they validate it.
    Escrever("nfseLocais.ini", "[VIANAES]\nCollectionName=El\nIdTag=Id\nEscapeXml=1\n");
    const QString impressao = Caminho("Impressao");
    TznCustomNFSe::setDiretorioXmlImpressao(impressao);
    struct Caso
    {
        const char* nome;
        TAmbienteKind ambiente;
        QString extras, resposta;
        // Two kinds of expectation in one field: for a refusal the whole message, for a send the
        // beginning of the result. The flag enviado tells them apart.
        QString resultado; // the protocol, the start of "-1;" or the refusal
        QStringList ponteiros;
    };
    const QString homologacao = "Não existem servidores de Homologação para esse município.\r\nPara testar a "
                                "comunicação, utilize as seguintes configurações:\r\nComponente NFSe: "
                                "Ambiente=1 ou NFSe.Ambiente = akProducao";
    // The first two rows must end before anything is sent: homologation is refused outright, and
    // production without the password is refused next. The other two are sent; without a protocol
    // in the reply the result starts with "-1;" and no print file may be written, with one there
    // is a file for RPS 501 and one for 502.
    const std::vector<Caso> casos{
        {"homologação", akHomologacao, QString(), "<a/>", homologacao, {}},
        {"sem senha", akProducao, QString(), "<a/>", "Parâmetro Extra \"Senha\" não possui valor", {}},
        {"sem protocolo",
         akProducao,
         "Senha=Hash#El9",
         "<RecepcionarLoteRpsResposta><erro>E1</erro></RecepcionarLoteRpsResposta>",
         "-1;",
         {}},
        {"aceito",
         akProducao,
         "Senha=Hash#El9",
         "<RecepcionarLoteRpsResposta><numeroProtocolo>PE5</numeroProtocolo></RecepcionarLoteRpsResposta>",
         "PE5",
         {"11222333000181_501.txt", "11222333000181_502.txt"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The print folder is shared by the rows, so it is emptied first. Otherwise files of an
        // earlier row could be counted for this one.
        QDir(impressao).removeRecursively();
        ServidorNFSe servidor({{"/lote", RotaProvedor(caso.resposta)}});
        Rotas(servidor);
        auto c = Componente(QStringLiteral("VIANAES"));
        // The position of the row, worked out from its address in the vector, names the folder:
        // "Log0/", "Log1/" and so on. This needs the loop variable to be a reference, since a copy
        // would have another address.
        const QString log =
            Caminho(QStringLiteral("Log%1").arg(int(&caso - casos.data()))) + QLatin1Char('/');
        c->setDiretorioLog(log);
        c->Ambiente = caso.ambiente;
        TznProxyNFSe proxy(c.get());
        const QString lote = loteEl({"501", "502"});
        QString resultado;
        // If the send throws, resultado stays empty and recusa has the message; if it returns,
        // recusa is empty. One of the two is therefore always the text to compare.
        const QString recusa = MensagemDaFalha([&] { resultado = proxy.Enviar(lote, caso.extras); });
        // Derived from the expected value, so a new row that is meant to be sent with another
        // protocol has to be added here as well.
        const bool enviado = caso.resultado == "PE5" || caso.resultado == "-1;";
        // A result is cut to the length of the expectation: for "-1;" its first three characters
        // are compared and the rest is left open. A refusal is compared in full, line breaks
        // included.
        EXPECT_EQ(enviado ? resultado.left(caso.resultado.size()) : recusa, caso.resultado);
        ASSERT_EQ(servidor.Requisicoes().size(), enviado ? 1 : 0);
        QStringList ponteiros = QDir(impressao).entryList(QDir::Files);
        ponteiros.sort();
        EXPECT_EQ(ponteiros, caso.ponteiros);
        // A refused row has no request to read, so the checks on the body and the log end here for
        // it.
        if (!enviado)
            continue;
        const QString requisicao = servidor.Requisicoes().at(0);
        EXPECT_TRUE(requisicao.contains("<cnpj>11222333000181</cnpj><hashValidador>Hash#El9</hashValidador>"))
            << requisicao.toStdString();
        EXPECT_TRUE(requisicao.contains("<xml>&lt;LoteRps ")) << requisicao.toStdString();
        QString escapado;
        // The string value of the element is the unescaped document. Validating it shows that the
        // escaped text holds a complete lote and that it was escaped once.
        ASSERT_TRUE(ObterValorXPath(requisicao, "//*[local-name()=\"xml\"]", escapado));
        ValidarContraEsquemaOficial(escapado, "nfse-municipal/EL/el-nfse.xsd");
        const QString logs = LogsDoComponente(log);
        EXPECT_FALSE(logs.contains("Hash#El9")) << logs.toStdString();
        // The log is named by the lote's number, read from its escaped form.
        EXPECT_FALSE(QDir(log).entryList({"*42*"}, QDir::Files).isEmpty())
            << QDir(log).entryList().join(' ').toStdString();
    }
}

// El's TX2 conversion: the screen's TX2 onto the provider's own schema, on both roads, with what
// the screen does not write completed (identifiers, document kinds, the place of the service, one
// "UN", the taker's city name); the lote so built goes to the provider; a TX2 without an e-mail the
// provider requires is refused with the field to fill.
TEST_F(ProvedoresAbrasf20cTest, ElConverteOTx2DaTelaNoEsquemaProprio)
{
    // The same settings as in the sending test, as the converted lote is sent further down and
    // read out of the element "xml" again.
    Escrever("nfseLocais.ini", "[VIANAES]\nCollectionName=El\nIdTag=Id\nEscapeXml=1\n");
    Escrever("nfseServidoresHom.ini", "");
    const QString emails =
        QStringLiteral("EmailTomador=cliente@teste.com.br\nEmailPrestador=pet@teste.com.br\n");
    // The screen's text has an empty EmailTomador line and this replaces it with two filled lines,
    // one for the taker and one for the provider. Both are needed: the last loop removes one at a
    // time and expects a refusal.
    const QString cnpj = QString(Tx2DaTela()).replace("EmailTomador=\n", emails);
    // Differs from the first text in two ways: the taker has a formatted CPF, and the service
    // takes place in municipality 3205101 in place of 4106902.
    const QString cpfFora = QString(Tx2DaTela(QStringLiteral("123.456.789-09")))
                                .replace("EmailTomador=\n", emails)
                                .replace("CodigoCidadePrestacao=4106902", "CodigoCidadePrestacao=3205101");
    struct Caso
    {
        const char* nome;
        QString tx2;
        QStringList trechos;
    };
    // The taker's CNPJ gives IndicacaoCpfCnpj 2 and the CPF gives 1, both with the punctuation
    // removed. The place of service decides LocalPrestacao: 1 in the first row, 2 in the second,
    // which also has to name the municipality in CodigoMunicipioPrestacao. Lote 1 and RPS 77 are
    // padded to 13 digits in their identifiers.
    const std::vector<Caso> casos{
        {"CNPJ na cidade",
         cnpj,
         {"<Id>LOTE0000000000001</Id>", "<Id>RPS0000000000077</Id>", "<LocalPrestacao>1</LocalPrestacao>",
          "<CpfCnpj>99888777000166</CpfCnpj><IndicacaoCpfCnpj>2</IndicacaoCpfCnpj>",
          "<RazaoSocial>Pet Teste</RazaoSocial>", "<Email>pet@teste.com.br</Email>",
          "<Quantidade>1</Quantidade><Unidade>UN</Unidade>", "<Municipio>CURITIBA</Municipio>",
          "<DataEmissao>2026-12-14T10:20:30</DataEmissao>", "<ValorServico>150.00</ValorServico>"}},
        {"CPF e serviço fora",
         cpfFora,
         {"<CpfCnpj>12345678909</CpfCnpj><IndicacaoCpfCnpj>1</IndicacaoCpfCnpj>",
          "<LocalPrestacao>2</LocalPrestacao>",
          "<CodigoMunicipioPrestacao>3205101</CodigoMunicipioPrestacao>"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto c = Componente(QStringLiteral("VIANAES"));
        TznProxyNFSe proxy(c.get());
        TznParams& p = c->ObterItem("GerarXMLPorTX2").Parametros();
        // Set before the loop because the list in its header runs the command. The parameter takes
        // the TX2 text itself here.
        p.SetParamValue("ArquivoTX2", caso.tx2);
        // The two roads, the proxy and the component's command, are converted in turn and have to
        // pass the same schema and the same fragments.
        for (const QString& xml :
             {proxy.GerarXMLPorTX2(caso.tx2, QString()), c->ExecutarComando("GerarXMLPorTX2")}) {
            ValidarContraEsquemaOficial(xml, "nfse-municipal/EL/el-nfse.xsd");
            for (const QString& trecho : caso.trechos)
                EXPECT_TRUE(xml.contains(trecho)) << trecho.toStdString() << "\n" << xml.toStdString();
        }
    }

    // The lote converted goes to the provider as it is, in its wrapper.
    ServidorNFSe servidor({{"/lote", RotaProvedor("<RecepcionarLoteRpsResposta><numeroProtocolo>PE6"
                                                  "</numeroProtocolo></RecepcionarLoteRpsResposta>")}});
    // Also refills the homologation server file, which was emptied above while nothing had to be
    // sent.
    Rotas(servidor);
    auto c = Componente(QStringLiteral("VIANAES"));
    // This layout refuses a send in homologation, so the round trip has to run in production
    // against the local server.
    c->Ambiente = akProducao;
    TznProxyNFSe proxy(c.get());
    EXPECT_EQ(proxy.Enviar(proxy.GerarXMLPorTX2(cnpj, QString()), "Senha=Hash#El9"), "PE6");
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    QString escapado;
    // Read back from the request and validated once more, so the schema holds for what arrived and
    // not just for what the conversion returned.
    ASSERT_TRUE(ObterValorXPath(servidor.Requisicoes().at(0), "//*[local-name()=\"xml\"]", escapado));
    ValidarContraEsquemaOficial(escapado, "nfse-municipal/EL/el-nfse.xsd");

    for (const char* campo : {"EmailTomador", "EmailPrestador"}) {
        SCOPED_TRACE(campo);
        // Takes out the whole line with its newline, name included, while the other e-mail stays.
        // The message must therefore name exactly the field that was removed, together with RPS
        // number 77.
        const QString semEmail = QString(cnpj).replace(
            QRegularExpression(QStringLiteral("%1=[^\n]*\n").arg(QLatin1String(campo))), "");
        EXPECT_EQ(
            MensagemDaFalha([&] { proxy.GerarXMLPorTX2(semEmail, QString()); }),
            QStringLiteral("O RPS 77 não tem o e-mail %1 (%2), que o padrão El exige")
                .arg(QLatin1String(campo) == QLatin1String("EmailTomador") ? "do tomador" : "do prestador",
                     QLatin1String(campo)));
    }
    // Still the one request of the accepted lote: the refused conversions sent nothing.
    EXPECT_EQ(servidor.Requisicoes().size(), 1);
}

// El's queries and cancellation are the CNPJ with one value each, named in lower camel case; the
// print register pairs each "notasFiscais" with the RPS of its number in the send log; the
// synchronous send is refused.
TEST_F(ProvedoresAbrasf20cTest, ElConsultasCancelamentoERegistro)
{
    // The replies carry no data. The rows below throw the results away and look at the requests
    // alone.
    ServidorNFSe servidor(
        {{"/consulta", RotaProvedor("<Resposta/>")}, {"/cancela", RotaProvedor("<Resposta/>")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("VIANAES"));
    TznProxyNFSe proxy(c.get());
    // Runs a command item directly: its parameters are set first, then it is called by the same
    // name. Used for the queries whose parameters the proxy calls in this table do not cover. What
    // is set stays on the item afterwards.
    const auto executar = [&](const char* apelido,
                              const std::vector<std::pair<const char*, QString>>& parametros) {
        for (const auto& [nome, valor] : parametros)
            c->ObterItem(QLatin1String(apelido)).Parametros().SetParamValue(QLatin1String(nome), valor);
        return c->ExecutarComando(QLatin1String(apelido));
    };
    // With a note number given, the expected text closes ConsultarNfse right after numeroNfse, so
    // the DataInicial of the same call is not sent. The cancellation is matched from the opening
    // of the SOAP body to its end, which leaves no room for another element.
    const std::vector<std::tuple<const char*, std::function<void()>, QString, QStringList>> casos{
        {"consulta do lote",
         [&] { proxy.ConsultarLote("PE5", QString()); },
         "/consulta",
         {"<identificacaoPrestador>11222333000181</identificacaoPrestador><numeroProtocolo>PE5</"
          "numeroProtocolo>"}},
        {"situação do lote",
         [&] {
             executar("ConsultarSituacaoLoteRPS", {{"Protocolo", "PE5"}});
         },
         "/consulta",
         {"<ConsultarSituacaoLoteRps ", "<numeroProtocolo>PE5</numeroProtocolo>"}},
        {"consulta por RPS",
         [&] { proxy.ConsultarNFSePorRPS("501", "1", "1", QString()); },
         "/consulta",
         {"<identificacaoRps>501</identificacaoRps><identificacaoPrestador>11222333000181"}},
        {"consulta de nota",
         [&] { proxy.ConsultarNota("15", "DataInicial=2026-01-01"); },
         "/consulta",
         {"<identificacaoPrestador>11222333000181</identificacaoPrestador><numeroNfse>15</numeroNfse></"
          "ConsultarNfse>"}},
        {"consulta por período e tomador",
         [&] {
             // The number is set to empty so that the period and the taker decide the query. The
             // dates and the taker's document then follow the provider in this order.
             executar("ConsultarNFSeServicoPrestado", {{"NumeroNFSe", ""},
                                                       {"DataInicial", "2026-01-01"},
                                                       {"DataFinal", "2026-01-31"},
                                                       {"TomadorCPFCNPJ", "99888777000166"}});
         },
         "/consulta",
         {"11222333000181</identificacaoPrestador><dataInicial>2026-01-01</dataInicial><dataFinal>2026-01-31"
          "</dataFinal><identificacaoTomador>99888777000166</identificacaoTomador></ConsultarNfse>"}},
        {"cancelamento",
         [&] { proxy.CancelarNota("15", QString()); },
         "/cancela",
         {"<soap:Body><CancelarNfseEnvio xmlns=\"http://www.el.com.br/nfse/ws\"><identificacaoPrestador>"
          "11222333000181</identificacaoPrestador><numeroNfse>15</numeroNfse></CancelarNfseEnvio></"
          "soap:Body>"}},
    };
    for (const auto& [nome, operacao, caminho, contem] : casos) {
        SCOPED_TRACE(nome);
        const qsizetype antes = servidor.Requisicoes().size();
        operacao();
        // Fatal, as the path below is read at index antes.
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        for (const QString& trecho : contem)
            EXPECT_TRUE(servidor.Requisicoes().last().contains(trecho))
                << servidor.Requisicoes().last().toStdString();
    }
    EXPECT_EQ(MensagemDaFalha([&] { proxy.EnviarSincrono(loteEl({"501"}), "Senha=x"); }),
              "Envio Síncrono de NFS-e não disponível para este padrão");
    // One request per row and none for the synchronous send refused just above.
    EXPECT_EQ(servidor.Requisicoes().size(), qsizetype(casos.size()));

    // The register: the RPS found by its number alone (the first of two alike), a number the log
    // lacks refused.
    const QString consulta =
        "<ConsultarNfseResposta xmlns=\"urn:el\"><notasFiscais><numero>90</numero><rpsNumero>502</rpsNumero>"
        "</notasFiscais><nfeRpsNotaFiscal><numero>91</numero><rpsNumero>501</rpsNumero></nfeRpsNotaFiscal>"
        "</ConsultarNfseResposta>";
    // Number 502 occurs twice, so note 90 has two candidates for its RPS, while note 91 has the
    // single 501. The replacement below changes the description in the three RPS, so finding it
    // twice in the register means one RPS in each of the two records.
    QString log = loteEl({"501", "502", "502"});
    log.replace(QStringLiteral("<Descricao>Banho &amp; tosa</Descricao>"),
                QStringLiteral("<Descricao>Primeiro</Descricao>"));
    TznParams& p = c->ObterItem("GerarRegisterXml").Parametros();
    p.SetParamValue("XML", consulta);
    // The send log is handed over in escaped form, the way this city's lote travels, and the
    // register still has to find the RPS in it.
    p.SetParamValue("RpsLogEnvio", EscaparTextoXml(log));
    const QString registro = c->ExecutarComando("GerarRegisterXml");
    ASSERT_TRUE(XmlBemFormado(registro)) << registro.toStdString();
    EXPECT_EQ(registro.count("<Registro>"), 2) << registro.toStdString();
    // The contents of the source elements go into the Rps and Nfse of the record, not the elements
    // themselves, so neither a doubled Rps nor the provider's own names may appear directly
    // inside.
    EXPECT_FALSE(registro.contains("<Rps><Rps>") || registro.contains("<Nfse><notasFiscais>") ||
                 registro.contains("<Nfse><nfeRpsNotaFiscal>"))
        << registro.toStdString();
    EXPECT_TRUE(registro.contains("<Registro><Rps><Id>RPS0000000000502</Id>")) << registro.toStdString();
    // The record of note 90 holds the note's fields as they came, and the namespace that the reply
    // declared must not show up on the Nfse tag.
    EXPECT_TRUE(registro.contains("<Nfse><numero>90</numero><rpsNumero>502</rpsNumero></Nfse>"))
        << registro.toStdString();
    EXPECT_EQ(registro.count("<Descricao>Primeiro</Descricao>"), 2) << registro.toStdString();
    // XML keeps the reply set before and only the log is replaced. A lote with RPS 777 alone
    // matches neither 502 nor 501, so the whole command fails instead of giving a record without
    // an RPS.
    p.SetParamValue("RpsLogEnvio", loteEl({"777"}));
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("GerarRegisterXml"); }),
              "Não foi possível encontrar o RPS no arquivo de log");
}

// TIPLAN: Recife's synchronous RPS is converted by a mapping of its own, for that conversion only;
// a lote converted after it, and a synchronous conversion elsewhere, read the layout's mapping; a
// Recife file with more than one service item is no synchronous RPS.
TEST_F(ProvedoresAbrasf20cTest, RecifeConverteSincronoSoNaquelaConversao)
{
    // Two cities on the same layout, which is what makes the comparison possible: a difference
    // between them comes from the city and not from the layout's settings.
    Escrever("nfseLocais.ini",
             "[RECIFE]\nCollectionName=TIPLAN\nIdTag=id\n[MACAE]\nCollectionName=TIPLAN\nIdTag=id\n");
    Escrever("nfseServidoresHom.ini",
             "[RECIFE]\nSoapURI=http://tempuri.org\n[MACAE]\nSoapURI=http://tempuri.org\n");
    // Puts two more item blocks before "SALVARRPS" and stores the text as a file. The third case
    // passes the path of that file in place of the text.
    Escrever("lote.tx2", QString(Tx2()).replace(
                             "SALVARRPS", "INCLUIRITEM\nSALVARITEM\nINCLUIRITEM\nSALVARITEM\nSALVARRPS"));
    struct Caso
    {
        const char* nome;
        const char* cidade;
        QString tx2, extras;
        // Compared with the root if the conversion returns and with the message if it fails, so a
        // row states just one of the two outcomes.
        QString raiz; // the converted document's root, or the refusal
    };
    // The order is part of the test. The rows with a lote follow a synchronous conversion and a
    // refused one, to show that neither leaves its mapping behind. The last row asks for the
    // synchronous form in the other city and still gets a lote.
    const std::vector<Caso> casos{
        {"Recife síncrono", "RECIFE", Tx2(), "EnvioSincrono=true", "GerarNfseEnvio"},
        {"Recife, o lote depois", "RECIFE", Tx2(), QString(), "EnviarLoteRpsEnvio"},
        {"Recife, arquivo de dois itens", "RECIFE", Caminho("lote.tx2"), "EnvioSincrono=true",
         "Geração de XML Síncrono em lote não disponível para Recife."},
        {"Recife, o lote depois da recusa", "RECIFE", Tx2(), QString(), "EnviarLoteRpsEnvio"},
        {"Macaé não converte síncrono", "MACAE", Tx2(), "EnvioSincrono=true", "EnviarLoteRpsEnvio"},
    };
    // One component for the whole table, since a mapping left over from one conversion could only
    // show in the next if both use the same object.
    auto c = Componente(QStringLiteral("RECIFE"));
    TznProxyNFSe proxy(c.get());
    // Remembered before the first conversion, to be compared after each row.
    const QString mapping = c->MappingFileName;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Changes the city on the same component, so the choice of mapping has to follow the
        // current city and not the one it was made with.
        c->setCidade(QLatin1String(caso.cidade));
        QString xml;
        const QString recusa = MensagemDaFalha([&] { xml = proxy.GerarXMLPorTX2(caso.tx2, caso.extras); });
        // Placed before the branch, so it also covers the refused row: the mapping name must be
        // back even when the conversion ends with an exception.
        EXPECT_EQ(c->MappingFileName, mapping);
        // A non-empty message means the conversion failed, so there is no document to read. An
        // unexpected failure does not slip through either, as its text would differ from the root
        // name expected.
        if (!recusa.isEmpty()) {
            EXPECT_EQ(recusa, caso.raiz) << recusa.toStdString();
            continue;
        }
        TznXPath doc(xml);
        EXPECT_EQ(NomeLocal(doc.Raiz()), caso.raiz) << xml.toStdString();
        // Names are compared without their namespace, so the same path fits both roots. Exactly
        // one InfRps with Numero 77 must come out, which shows that the data was converted and not
        // just the outer element.
        EXPECT_EQ(doc.Selecionar("//*[local-name()=\"InfRps\"]/*[local-name()=\"IdentificacaoRps\"]"
                                 "/*[local-name()=\"Numero\" and .=\"77\"]")
                      .size(),
                  1u)
            << xml.toStdString();
    }
}
