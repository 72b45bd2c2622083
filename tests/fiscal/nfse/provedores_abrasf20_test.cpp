/*
 * These tests drive NFS-e components configured for different cities, checking both the request
 * that leaves and the answer that comes back. A test writes the ini files first and creates the
 * component afterwards; the city it names picks the layout. Where a document is needed, the
 * screen's TX2 is converted to XML, signed, and sent through the proxy or through a named command.
 * A local server answers by path with a canned reply and records the request, which is then taken
 * out of its envelope, validated against a schema and has its signatures verified. Refusals are
 * checked by their message and by the server's request count staying still.
 */
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <functional>

// The members of the ABRASF 2.x family, driven through the proxy road and their own operations
// against a stand-in of each provider over HTTPS: the services each one names, its wrappers, the
// substitution of an NFS-e, the requests checked against the schema the provider ships (else the
// ABRASF one of its version) and their signatures by xmlsec1.

namespace {

// Namespace of the 2.x replies and documents. The ABRASF 1.0 replies below use a different one,
// written out in the test that needs it, so the two must not be swapped.
const QString kNsAbrasf2x = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

// The mode says how the body travels inside the provider's reply: "escapado" for escaped text, or
// "cdata", which some tests pass so that both ways of unwrapping are exercised.
QJsonObject rotaAbrasf2x(const QString& corpo, const QString& modo = "escapado")
{
    return RotaProvedor(corpo, modo);
}

// Takes the named request element out of the recorded envelope, so that the schema and the
// signatures are checked on the document itself and not on its SOAP wrapper.
QString elementoAbrasf2x(const QString& requisicao, const QString& nome)
{
    return ElementoDaRequisicao(requisicao, nome);
}

// The schema is a path relative to the schemas folder: "nfse-municipal/ABRASF/nfse_v2_02.xsd" for
// the 2.x documents, "nfse-municipal/ABRASF/nfse.xsd" for the 1.0 ones, or the file of a provider
// that has its own.
void validarEsquemaAbrasf2x(const QString& xml, const QString& esquema)
{
    ValidarContraEsquemaOficial(xml, esquema);
}

// Runs the operation and hands back the text of its failure, so a refusal can be compared as a
// string. The type of the exception is lost here; a test that cares about it has to run the
// operation again.
QString mensagemDe(const std::function<void()>& f)
{
    return MensagemDaFalha(f);
}

} // namespace

// The fixture keeps one table of cities and turns it into the ini files the component reads. A row
// gives the city, its CollectionName and its IdTag: "RECIFE", "TIPLAN", "id" makes a component for
// RECIFE use the TIPLAN layout with lower-case identifiers. Choosing a city in a test is therefore
// choosing a layout.
class ProvedoresAbrasf20Test : public NFSeTeste
{
protected:
    // Each layout in a city of its own; SEMCODIGO, added to a component's municipality list
    // without an IBGE code, is a city the provider cannot be told the code of.
    inline static const std::vector<CidadeProvedor> kCidades{{"VARGINHAMG", "Abrasf21", "Id"},
                                                             {"SEMCODIGO", "Abrasf21", "Id"},
                                                             {"RIODEJANEIRO", "RioDeJaneiro", "id"},
                                                             {"CURITIBA", "Curitiba", "Id"},
                                                             {"NITEROI", "GovDigital", "Id"},
                                                             {"RECIFE", "TIPLAN", "id"},
                                                             {"MACAE", "TIPLAN", "id"},
                                                             {"CAMPINAS", "WebIss20", "Id"},
                                                             {"SERRA", "GovBR20", "Id"},
                                                             {"CRICIUMA", "Betha20", "Id"},
                                                             {"RIODEJANEIRO22", "ABRASF22", "Id"}};

    // The base prepares the test's folder and must run first; the city table is then written over
    // whatever nfseLocais.ini it left. A test that needs another setting rewrites the file before
    // creating its component.
    void SetUp() override
    {
        NFSeTeste::SetUp();
        Escrever("nfseLocais.ini", LocaisDasCidades(kCidades));
    }
    // Has to run before the component is created, as the tests here do, so that its addresses are
    // in the ini files by then.
    void Rotas(const ServidorNFSe& s)
    {
        // Layouts look for their service under different names, so several names lead to one path:
        // the synchronous lote and GerarNfse both arrive at "/sincrono", and the three queries at
        // "/consulta". The path alone does not tell them apart, which is why tests also look at
        // the SOAP action or at the request element.
        const QString t = ServidoresDasCidades(kCidades, {{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                                                          {"RecepcionarLoteRpsSincrono", s.Url("/sincrono")},
                                                          {"EnviarLoteRpsSincrono", s.Url("/sincrono")},
                                                          {"GerarNfse", s.Url("/sincrono")},
                                                          {"SubstituirNfse", s.Url("/substituir")},
                                                          {"SubstituirNfseEnvio", s.Url("/substituir")},
                                                          {"NFSeConsultarLoteRps", s.Url("/consulta")},
                                                          {"NFSeCancelarNfse", s.Url("/cancela")},
                                                          {"NFSeConsultarNfse", s.Url("/consulta")},
                                                          {"NFSeConsultarNfsePorRps", s.Url("/consulta")},
                                                          {"ConsultarNFSe", s.Url("/consulta")}});
        // Homologation and production get the same addresses, so a test can change the component's
        // Ambiente and still reach this server. A refusal by environment then comes from the
        // layout and not from a missing address.
        Escrever("nfseServidoresHom.ini", t);
        Escrever("nfseServidoresProd.ini", t);
    }
    // The screen's lote of one RPS (or two), converted and signed by the layout of the city.
    static QString LoteAssinado(TznProxyNFSe& proxy, int quantidade = 1)
    {
        // The text has a header part followed by the RPS part, which starts at "INCLUIRRPS". One
        // RPS needs no change, since the screen's text already says QuantidadeRps=1 and
        // NumeroRps=77.
        QString tx2 = Tx2DaTela();
        if (quantidade > 1) {
            // With two RPS, the tail from "INCLUIRRPS" onwards is copied, renumbered from 77 to 78
            // and appended, and the header's count becomes 2 to agree with it. Any quantidade
            // above 1 gives exactly two RPS, not that many.
            const qsizetype rps = tx2.indexOf(QStringLiteral("INCLUIRRPS"));
            tx2 += tx2.mid(rps).replace(QStringLiteral("NumeroRps=77"), QStringLiteral("NumeroRps=78"));
            tx2.replace(QStringLiteral("QuantidadeRps=1"), QStringLiteral("QuantidadeRps=2"));
        }
        // Signing works on the generated XML, so the order is fixed: TX2 to XML, then XML to
        // signed XML. The empty Extras ask for the ordinary lote rather than the synchronous
        // single-RPS document.
        return proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, QString()), QString());
    }
};

// Abrasf21 sends its lotes as the 2.x layout does, the synchronous one to its own service, and
// substitutes an NFS-e by a new RPS: the cancellation request and the RPS each signed, the request
// valid against the ABRASF 2.x schema, the code "1" when none is given.
TEST_F(ProvedoresAbrasf20Test, Abrasf21EnviaLotesESubstituiNota)
{
    // The number or protocol differs by path (P21, 31, 32), so finding the right one in an answer
    // also shows which service replied. The synchronous reply comes as CDATA and the other two as
    // escaped text.
    ServidorNFSe servidor(
        {{"/lote",
          rotaAbrasf2x(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                      "<Protocolo>P21</Protocolo></EnviarLoteRpsResposta>")
                           .arg(kNsAbrasf2x))},
         {"/sincrono",
          rotaAbrasf2x(
              QStringLiteral("<EnviarLoteRpsSincronoResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse>"
                             "<InfNfse><Numero>31</Numero></InfNfse></Nfse></CompNfse></ListaNfse>"
                             "</EnviarLoteRpsSincronoResposta>")
                  .arg(kNsAbrasf2x),
              "cdata")},
         {"/substituir",
          rotaAbrasf2x(
              QStringLiteral("<SubstituirNfseResposta xmlns=\"%1\"><RetSubstituicao><NfseSubstituida>"
                             "<CompNfse><Nfse><InfNfse><Numero>32</Numero></InfNfse></Nfse></CompNfse>"
                             "</NfseSubstituida></RetSubstituicao></SubstituirNfseResposta>")
                  .arg(kNsAbrasf2x))}});
    Rotas(servidor);
    // One row per operation, so the same checks run on three quite different calls. The operation
    // receives the proxy and the component because the first two go through the proxy and the
    // substitution is a command of the component.
    struct Caso
    {
        const char* nome;
        std::function<QString(TznProxyNFSe&, TznNFSe&, const QString& lote)> operacao;
        QString caminho, acao; // the path and the SOAP action the provider is reached by
        QString elemento;      // the request proper, checked against the schema
        // The exact number of signatures expected in the request element. It is 2 for the lote of
        // one RPS and also 2 for the substitution, where the RPS and the cancellation are signed.
        int assinaturas;
        QStringList pedidoContem;
        QString resposta;
    };
    // The space closing "<RecepcionarLoteRps " matters: without it the text would also be found in
    // "<RecepcionarLoteRpsSincrono " and the first case could not tell the two services apart.
    const std::vector<Caso> casos{
        {"lote",
         [](TznProxyNFSe& p, TznNFSe&, const QString& lote) { return p.Enviar(lote, QString()); },
         "/lote",
         "",
         "EnviarLoteRpsEnvio",
         2,
         {"<RecepcionarLoteRps "},
         "P21"},
        {"lote síncrono",
         [](TznProxyNFSe& p, TznNFSe&, const QString& lote) { return p.EnviarSincrono(lote, QString()); },
         "/sincrono",
         "RecepcionarLoteRpsSincrono",
         "EnviarLoteRpsEnvio",
         2,
         {"<RecepcionarLoteRpsSincrono "},
         "<Numero>31</Numero>"},
        {"substituição",
         [](TznProxyNFSe&, TznNFSe& c, const QString& lote) {
             // The parameters are held by the component's item, so what is set through this
             // reference is what ExecutarComando reads when the same name is run.
             TznParams& p = c.ObterItem("SubstituirNFSe").Parametros();
             p.SetParamValue("XML", lote);
             p.SetParamValue("NumeroNFSe", "2026000015");
             // Both codes are left empty on purpose to exercise their defaults: the request must
             // then carry cancellation code 1 and the city's own municipality code, 3170701.
             p.SetParamValue("CodigoCancelamento", "");
             p.SetParamValue("CodigoMunicipioIBGE", "");
             return c.ExecutarComando("SubstituirNFSe");
         },
         "/substituir",
         "SubstituirNfse",
         "SubstituirNfseEnvio",
         2,
         {"<SubstituirNfse ", "<CodigoCancelamento>1</CodigoCancelamento>",
          "<CodigoMunicipio>3170701</CodigoMunicipio>", "<Numero>2026000015</Numero>"},
         // The provider's reply as it came, its escaped content kept.
         "&lt;Numero&gt;32&lt;/Numero&gt;"},
    };
    auto c = Componente(QStringLiteral("VARGINHAMG"));
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    // The proxy works on this component, so it must not outlive it. One pair serves the three
    // cases, and the server's list of requests grows across them.
    TznProxyNFSe proxy(c.get());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString lote = LoteAssinado(proxy);
        // The count before the call is also the index of the request about to arrive. In the third
        // case two requests are already recorded, so antes is 2 and the new one is number 2,
        // counting from zero.
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao(proxy, *c, lote);
        // This must be fatal: with no new request, reading headers at index antes would go past
        // the end, and last() would show the previous case's request. Being an ASSERT, it ends the
        // whole test and not just this case.
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        const QJsonObject cabecalhos = servidor.Cabecalhos(int(antes));
        EXPECT_EQ(cabecalhos.value("caminho").toString(), caso.caminho);
        // An empty action means the case makes no claim about it; the plain lote is recognised by
        // its path and wrapper instead.
        if (!caso.acao.isEmpty()) {
            // The leading slash ties the match to the start of the operation's name within the
            // action, while contains leaves room for the address before it and for quotes around
            // it.
            EXPECT_TRUE(cabecalhos.value("soapaction").toString().contains("/" + caso.acao))
                << cabecalhos.value("soapaction").toString().toStdString();
        }
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        const QString requisicao = servidor.Requisicoes().last();
        const QString pedido = elementoAbrasf2x(requisicao, caso.elemento);
        // Stops here when the element is missing, since validating an empty text below would only
        // hide the real cause.
        ASSERT_FALSE(pedido.isEmpty()) << requisicao.toStdString();
        // The wrapper is found in the raw envelope, while the inner fields are found as plain tags
        // in the extracted element. Searching the two texts joined lets one list name snippets of
        // both kinds.
        for (const QString& trecho : caso.pedidoContem)
            EXPECT_TRUE((requisicao + pedido).contains(trecho)) << trecho.toStdString() << "\n"
                                                                << pedido.toStdString();
        validarEsquemaAbrasf2x(pedido, "nfse-municipal/ABRASF/nfse_v2_02.xsd");
        // Verified on the element as it was sent, so wrapping it into the envelope must not have
        // disturbed what was signed.
        VerificarAssinaturas(pedido, "Id", caso.assinaturas);
    }
}

// A substitution the provider could not take fails before anything is sent: a document without an
// RPS or with more than one, no NFS-e number, no municipality code where the city has none.
TEST_F(ProvedoresAbrasf20Test, Abrasf21RecusaSubstituicaoSemUmRpsOuSemCodigos)
{
    // The route exists although no request should use it: if a check were skipped, the
    // substitution would succeed and be recorded, which the count at the end would show.
    ServidorNFSe servidor({{"/substituir", rotaAbrasf2x("<SubstituirNfseResposta/>")}});
    Rotas(servidor);
    struct Caso
    {
        const char* nome;
        const char* cidade;
        int rps; // the RPS in the document (0: a document without one)
        QString numero, municipio, mensagem;
    };
    const std::vector<Caso> casos{
        {"sem RPS", "VARGINHAMG", 0, "15", "", "Não foi encontrado RPS no XML de substituição"},
        {"dois RPS", "VARGINHAMG", 2, "15", "", "Não é permitido mais de um RPS no XML de substituição"},
        {"sem número", "VARGINHAMG", 1, "", "", "Parâmetro \"NumeroNFSe\" não possui valor"},
        {"cidade sem código", "SEMCODIGO", 1, "15", "", "Parâmetro \"CodigoMunicipioIBGE\" não possui valor"},
    };
    // The component is created anew for each case, so no parameter or city of one case is still
    // there for the next.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto c = Componente(QStringLiteral("VARGINHAMG"));
        // An entry of the list is name=code; here the code is left empty. It is added before
        // setCidade names the city, in the cases that stay with VARGINHAMG too, where it has no
        // effect.
        c->ListaMunicipios << QStringLiteral("SEMCODIGO=");
        c->setCidade(QLatin1String(caso.cidade));
        TznProxyNFSe proxy(c.get());
        // Zero RPS cannot be made from the screen's text, so a query request that holds none
        // stands in its place. One and two RPS come from LoteAssinado, which is exact for those
        // two counts.
        const QString documento =
            caso.rps == 0 ? QStringLiteral("<ConsultarNfseRpsEnvio xmlns=\"%1\"/>").arg(kNsAbrasf2x)
                          : LoteAssinado(proxy, caso.rps);
        TznParams& p = c->ObterItem("SubstituirNFSe").Parametros();
        p.SetParamValue("XML", documento);
        p.SetParamValue("NumeroNFSe", caso.numero);
        // The municipality is empty in all four cases, yet only SEMCODIGO is refused for it:
        // VARGINHAMG has a code to fall back on, so its cases fail for the reason they name.
        p.SetParamValue("CodigoMunicipioIBGE", caso.municipio);
        const QString mensagem = mensagemDe([&] { c->ExecutarComando("SubstituirNFSe"); });
        EXPECT_TRUE(mensagem.contains(caso.mensagem)) << mensagem.toStdString();
    }
    // The server is shared by the loop, so one check at the end covers the four refusals together.
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

// Abrasf21's print register names the cancellation elements as its print files read them, and its
// line break is an escaped HTML break unless the city writes one of its own.
TEST_F(ProvedoresAbrasf20Test, Abrasf21RegistroDeImpressaoEQuebraDeLinha)
{
    // No service address is given, as the register and the line break are worked out by the
    // component alone and nothing is sent.
    Escrever("nfseServidoresHom.ini", "[VARGINHAMG]\nSoapURI=http://tempuri.org\n");
    auto c = Componente(QStringLiteral("VARGINHAMG"));
    TznParams& p = c->ObterItem("GerarRegisterXml").Parametros();
    p.SetParamValue(
        "XML",
        QStringLiteral(
            "<ConsultarNfseServicoPrestadoResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse><InfNfse>"
            "<Numero>40</Numero></InfNfse></Nfse><NfseCancelamento><ConfirmacaoCancelamento>"
            "<PedidoCancelamento><InfPedidoCancelamento Id=\"C1\"/></PedidoCancelamento>"
            "<DataHora>2026-12-14T10:00:00</DataHora></ConfirmacaoCancelamento></NfseCancelamento></CompNfse>"
            "</ListaNfse></ConsultarNfseServicoPrestadoResposta>")
            .arg(kNsAbrasf2x));
    // The reply holds a cancelled note, with the confirmation and its request under their long
    // names. The register must shorten those two and leave InfPedidoCancelamento, with its Id, as
    // it is.
    const QString registro = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(registro.contains("<Confirmacao><Pedido><InfPedidoCancelamento Id=\"C1\"/></Pedido>"))
        << registro.toStdString();
    EXPECT_TRUE(registro.contains("</Confirmacao>")) << registro.toStdString();
    // The bare word covers the opening and the closing tag at once, and no other element kept in
    // the register contains it.
    EXPECT_FALSE(registro.contains("ConfirmacaoCancelamento")) << registro.toStdString();
    // Here the full tags are needed: the bare word "PedidoCancelamento" is part of
    // "InfPedidoCancelamento", which has to remain, so searching for it would make the test fail
    // on a correct register.
    EXPECT_FALSE(registro.contains("<PedidoCancelamento>") || registro.contains("</PedidoCancelamento>"))
        << registro.toStdString();

    // The break is escaped twice: undone once it reads "&lt;br /&gt;", undone again it is the "<br
    // />" tag. WebIss20 and Betha20 below expect it escaped once, so the values are not
    // interchangeable.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&amp;lt;br /&amp;gt;");
    // The city table is replaced by a single city with its own LineBreak. A second component is
    // created after the write, so that it is the one to show the new value.
    Escrever("nfseLocais.ini", "[VARGINHAMG]\nCollectionName=Abrasf21\nIdTag=Id\nLineBreak=|\n");
    auto daCidade = Componente(QStringLiteral("VARGINHAMG"));
    EXPECT_EQ(daCidade->ExecutarComando("RetornaStringQuebraDeLinha"), "|");
}

// The ABRASF 1.0 members with small changes send the screen's lote as the base does, each with its
// own line break, and refuse the synchronous send before anything is built; Curitiba's identifiers
// leave the conversion as "Id" whatever the city writes.
TEST_F(ProvedoresAbrasf20Test, MembrosAbrasf10EnviamLoteERecusamSincrono)
{
    // The reply is in the ABRASF 1.0 namespace, unlike the 2.x ones above. There is no "/sincrono"
    // route because the synchronous send has to be refused before it looks for a service.
    ServidorNFSe servidor({{"/lote", rotaAbrasf2x("<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/"
                                                  "ABRASF/arquivos/nfse.xsd\"><Protocolo>P10</Protocolo>"
                                                  "</EnviarLoteRpsResposta>")}});
    Rotas(servidor);
    struct Caso
    {
        const char* cidade;
        const char* atributoId; // the identifier attribute the signed lote carries
        int assinaturas;
        QString quebra;
    };
    // Both members are run through the same steps and differ in the spelling of the identifier
    // attribute: "id" for RIODEJANEIRO, "Id" for CURITIBA.
    for (const Caso& caso : {Caso{"RIODEJANEIRO", "id", 2, "\r\n"}, Caso{"CURITIBA", "Id", 2, "\r\n"}}) {
        SCOPED_TRACE(caso.cidade);
        auto c = Componente(QLatin1String(caso.cidade));
        TznProxyNFSe proxy(c.get());
        const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), QString());
        // The space before the name and the quote after it make this match a whole attribute, not
        // the tail of a longer attribute name.
        EXPECT_TRUE(xml.contains(QStringLiteral(" %1=\"").arg(QLatin1String(caso.atributoId))))
            << xml.toStdString();
        // Bites for Curitiba alone: with atributoId "id" the second half is false and the check
        // passes whatever the XML holds. It proves that no lower-case identifier is left beside
        // the converted ones.
        EXPECT_FALSE(xml.contains(QStringLiteral(" id=\"")) &&
                     QLatin1String(caso.atributoId) == QLatin1String("Id"))
            << xml.toStdString();
        const QString lote = proxy.AssinarXML(xml, QString());
        // Curitiba's provider names the identifier "Id" where the ABRASF 1.0 schema says "id"; the
        // rest is that schema's.
        validarEsquemaAbrasf2x(QString(lote).replace(QStringLiteral(" Id=\""), QStringLiteral(" id=\"")),
                               "nfse-municipal/ABRASF/nfse.xsd");
        // The signatures are verified on the lote itself, not on the copy renamed for the schema:
        // the identifier is part of the signed content and is what the signature refers to, so the
        // renamed copy would not verify.
        VerificarAssinaturas(lote, QLatin1String(caso.atributoId), caso.assinaturas);
        const qsizetype antes = servidor.Requisicoes().size();
        // Without "Cabecalho=true" the answer to a lote is the bare protocol, so equality is asked
        // for and not mere containment.
        EXPECT_EQ(proxy.Enviar(lote, QString()), "P10");
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), caso.quebra);
        // The same signed lote that was just accepted is used again, so the refusal can only be
        // about the synchronous way of sending it.
        const QString recusa = mensagemDe([&] { proxy.EnviarSincrono(lote, QString()); });
        EXPECT_EQ(recusa, "Envio Síncrono de NFS-e não disponível para este padrão");
        // Still one request for this case: the refused call added none to the one made by Enviar.
        EXPECT_EQ(servidor.Requisicoes().size(), antes + 1);
    }
}

// Curitiba answers its invoices as "tcCompNfse" (and a query by RPS inside its result): the print
// register and the common fields read them as the ABRASF ones.
TEST_F(ProvedoresAbrasf20Test, CuritibaLeNotasTcCompNfse)
{
    Escrever("nfseServidoresHom.ini", "[CURITIBA]\nSoapURI=http://tempuri.org\n");
    auto c = Componente(QStringLiteral("CURITIBA"));
    // The note holds two Numero elements on purpose: the invoice's, filled in by each case, and
    // the RPS's, fixed at 77. Reading the wrong one gives a visibly different value.
    const QString nota = QStringLiteral(
        "<Nfse><InfNfse><Numero>%1</Numero><DataEmissao>2026-12-14T10:00:00</DataEmissao>"
        "<IdentificacaoRps><Numero>77</Numero><Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps>"
        "<PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181</Cnpj>"
        "</IdentificacaoPrestador></PrestadorServico></InfNfse></Nfse>");
    struct Caso
    {
        const char* nome;
        QString resposta;
        QString numero;
    };
    // Three shapes of the same note: inside tcCompNfse, inside a prefixed tcCompNfse whose content
    // has no prefix, and directly under the result with no wrapper at all. The numbers 41, 42 and
    // 43 differ so that a value left over from an earlier case cannot pass.
    const std::vector<Caso> casos{
        {"consulta de notas",
         "<ConsultarNfseResposta><ListaNfse><tcCompNfse>" + nota.arg("41") +
             "</tcCompNfse></ListaNfse>"
             "</ConsultarNfseResposta>",
         "41"},
        {"prefixo",
         "<n:ConsultarNfseResposta xmlns:n=\"urn:x\"><n:tcCompNfse>" + nota.arg("42") +
             "</n:tcCompNfse></n:ConsultarNfseResposta>",
         "42"},
        {"consulta por RPS", "<ConsultarNfsePorRpsResult>" + nota.arg("43") + "</ConsultarNfsePorRpsResult>",
         "43"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The component is shared by the three cases, so the XML must be set again for each of the
        // two commands; they keep separate parameters.
        c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", caso.resposta);
        const QString registro = c->ExecutarComando("GerarRegisterXml");
        EXPECT_TRUE(registro.contains("<Numero>" + caso.numero + "</Numero>")) << registro.toStdString();
        TznParams& p = c->ObterItem("RetornaCampoComum").Parametros();
        p.SetParamValue("XML", caso.resposta);
        p.SetParamValue("CampoComum", "3"); // the NFS-e number
        // The reply holds one note and it is asked for as index 1.
        p.SetParamValue("Indice", "1");
        EXPECT_EQ(c->ExecutarComando("RetornaCampoComum"), caso.numero);
        // Only the field changes; XML and Indice stay set from the first reading. For the first
        // case the answers are therefore 41 and then 77, from the same text.
        p.SetParamValue("CampoComum", "0"); // the RPS number
        EXPECT_EQ(c->ExecutarComando("RetornaCampoComum"), "77");
    }
}
// Curitiba's lote query: a reply without invoices or codes says nothing of the lote, so its state
// is asked of the provider's situation query with the same protocol; a reply with invoices or
// codes is read as it is and nothing more is asked.
TEST_F(ProvedoresAbrasf20Test, CuritibaPerguntaASituacaoDoLote)
{
    // A root element with nothing in it: neither notes nor codes, which is the case that has to
    // lead to the second query.
    const QString semNada = QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"/>").arg(kNsAbrasf2x);
    const QString comNota =
        QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse><InfNfse><Numero>40"
                       "</Numero></InfNfse></Nfse></CompNfse></ListaNfse></ConsultarLoteRpsResposta>")
            .arg(kNsAbrasf2x);
    const QString comErro =
        QStringLiteral(
            "<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno><MensagemRetorno><Codigo>"
            "E10</Codigo><Mensagem>RPS repetido</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
            "</ConsultarLoteRpsResposta>")
            .arg(kNsAbrasf2x);
    // Wraps the state in the result element of the situation service. The empty text gives a
    // result without any Situacao, for the case where the second answer decides nothing either.
    auto situacao = [](const char* valor) {
        return QStringLiteral("<ConsultarSituacaoLoteRpsResponse><ConsultarSituacaoLoteRpsResult>%1"
                              "</ConsultarSituacaoLoteRpsResult></ConsultarSituacaoLoteRpsResponse>")
            .arg(QLatin1String(valor));
    };
    // The number of requests is part of the expectation: 2 when the situation had to be asked, 1
    // when the first reply was enough.
    struct Caso
    {
        const char* nome;
        QString lote, situacao;
        const char* cabecalho;
        int requisicoes;
    };
    // Without notes or codes the state is the one the situation query gives, 2 or 3, and 1 when it
    // gives none. The last two rows also offer a situation of 2, which must not be used: their
    // states have to be 4 and 3, so an unwanted second query would show in the state as well as in
    // the count.
    const std::vector<Caso> casos{
        {"em processamento", semNada, situacao("<Situacao>2</Situacao>"),
         "<TipoRetorno>undefined</TipoRetorno><SituacaoLote>2</SituacaoLote>", 2},
        {"processado com erro", semNada, situacao("<Situacao>3</Situacao>"),
         "<TipoRetorno>undefined</TipoRetorno><SituacaoLote>3</SituacaoLote>", 2},
        {"situação sem estado", semNada, situacao(""),
         "<TipoRetorno>undefined</TipoRetorno><SituacaoLote>1</SituacaoLote>", 2},
        {"com nota", comNota, situacao("<Situacao>2</Situacao>"),
         "<TipoRetorno>LoteNotas</TipoRetorno><SituacaoLote>4</SituacaoLote>", 1},
        {"com erro", comErro, situacao("<Situacao>2</Situacao>"),
         "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>", 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A server per case, because the replies differ and because the count of requests then
        // starts from zero, which lets the checks use the indexes 0 and 1 directly.
        ServidorNFSe servidor(
            {{"/consulta", rotaAbrasf2x(caso.lote)}, {"/situacao", rotaAbrasf2x(caso.situacao)}});
        // Written here instead of by Rotas, which has no entry for the situation service. The
        // addresses are those of this case's server, so the file must be rewritten before the
        // component is made.
        Escrever(
            "nfseServidoresHom.ini",
            ServidoresDasCidades(kCidades, {{"NFSeConsultarLoteRps", servidor.Url("/consulta")},
                                            {"NFSeConsultarSituacaoLoteRps", servidor.Url("/situacao")}}));
        auto c = Componente(QStringLiteral("CURITIBA"));
        TznProxyNFSe proxy(c.get());
        // "Cabecalho=true" asks for the answer with the fields TipoRetorno and SituacaoLote, on
        // which the expectations rest.
        const QString resposta = proxy.ConsultarLote("P77", QStringLiteral("Cabecalho=true"));
        EXPECT_TRUE(resposta.contains(QLatin1String(caso.cabecalho))) << resposta.toStdString();
        // Fatal because the block below reads request 1, which exists only when two were made.
        ASSERT_EQ(servidor.Requisicoes().size(), caso.requisicoes);
        if (caso.requisicoes == 2) {
            EXPECT_EQ(servidor.Cabecalhos(1).value("caminho").toString(), "/situacao");
            const QString pedido =
                elementoAbrasf2x(servidor.Requisicoes().at(1), "ConsultarSituacaoLoteRpsEnvio");
            // The second query must carry the protocol the caller gave for the first, P77, as no
            // other value links the two.
            EXPECT_TRUE(pedido.contains("<Protocolo>P77</Protocolo>")) << pedido.toStdString();
            validarEsquemaAbrasf2x(pedido, "nfse-municipal/ABRASF/nfse.xsd");
        }
    }
}

// GovDigital's provider takes the synchronous issue only: the document goes to "GerarNfse", valid
// against the provider's own schema; the lote send, its query, the query by RPS and the
// cancellation are refused before anything is sent.
TEST_F(ProvedoresAbrasf20Test, GovDigitalEmiteSincronoERecusaOResto)
{
    ServidorNFSe servidor(
        {{"/sincrono",
          rotaAbrasf2x(QStringLiteral("<GerarNfseResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse>"
                                      "<InfNfse><Numero>61</Numero></InfNfse></Nfse></CompNfse>"
                                      "</ListaNfse></GerarNfseResposta>")
                           .arg(kNsAbrasf2x),
                       "cdata")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("NITEROI"));
    TznProxyNFSe proxy(c.get());
    // "EnvioSincrono=true" goes into the conversion, not the sending: it makes the single-RPS
    // GerarNfse document in place of a lote, so the choice has to be made before signing.
    const QString documento =
        proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DaTela(), QStringLiteral("EnvioSincrono=true")), QString());
    validarEsquemaAbrasf2x(documento, "nfse-municipal/GOVDIGITAL/nfse.xsd");
    // One signature, against the two of a lote of one RPS elsewhere in these tests.
    VerificarAssinaturas(documento, "Id", 1);
    EXPECT_TRUE(proxy.EnviarSincrono(documento, QString()).contains("<Numero>61</Numero>"));
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    EXPECT_EQ(servidor.Cabecalhos(0).value("caminho").toString(), "/sincrono");
    // The same schema check as before sending, now on what the server received, so that a change
    // made while wrapping the document would be noticed.
    validarEsquemaAbrasf2x(elementoAbrasf2x(servidor.Requisicoes().at(0), "GerarNfseEnvio"),
                           "nfse-municipal/GOVDIGITAL/nfse.xsd");

    // The operations hold the proxy and the document by reference and run later in the loop, so
    // both must stay alive until then. They are typed as returning nothing because only the
    // failure matters.
    const std::vector<std::pair<const char*, std::function<void()>>> recusas{
        {"lote", [&] { proxy.Enviar(documento, QString()); }},
        {"consulta do lote", [&] { proxy.ConsultarLote("P1", QString()); }},
        {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("77", "1", "1", QString()); }},
        {"cancelamento", [&] { proxy.CancelarNota("61", QString()); }},
    };
    for (const auto& [nome, operacao] : recusas) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(mensagemDe(operacao), "Essa operação não é suportada para esta cidade.");
        // The collection's refusal, as a caller of the collection catches it.
        EXPECT_THROW(operacao(), EznNFSeCollectionException);
    }
    // The one request is the accepted issue; the four refusals, run twice each, added nothing.
    EXPECT_EQ(servidor.Requisicoes().size(), 1);
    // These are the six characters themselves, not a carriage return and line feed as in the
    // "\r\n" that other layouts answer.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "#$D#$A");
}

// TIPLAN has no test servers: its proxy operations refuse the test environment before anything is
// sent; in production Recife issues one NFS-e synchronously ("GerarNfse") but answers no NFS-e
// query, and the other cities send lotes only. The cancellation key carries the code.
TEST_F(ProvedoresAbrasf20Test, TiplanSoProducaoESincronoSoEmRecife)
{
    // There is no "/consulta" route: every query in the table below is expected to be refused,
    // either by the environment or by the city.
    ServidorNFSe servidor(
        {{"/lote",
          rotaAbrasf2x("<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\">"
                       "<Protocolo>PT1</Protocolo></EnviarLoteRpsResposta>")},
         {"/sincrono",
          rotaAbrasf2x("<GerarNfseResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>71</Numero>"
                       "</InfNfse></Nfse></CompNfse></ListaNfse></GerarNfseResposta>")},
         {"/cancela", rotaAbrasf2x("<CancelarNfseResposta><Cancelamento><Confirmacao><Pedido>"
                                   "<InfPedidoCancelamento/></Pedido></Confirmacao></Cancelamento>"
                                   "</CancelarNfseResposta>")}});
    Rotas(servidor);
    const QString homologacao = "Não existem servidores de Homologação para esse município.\r\nPara testar a "
                                "comunicação, utilize as seguintes configurações:\r\nComponente NFSe: "
                                "Ambiente=1 ou NFSe.Ambiente = akProducao";
    const QString semSincrono = "Envio Síncrono de NFS-e não disponível para este padrão";
    // A case is either refused or answered, and recusa decides which. The default initializers let
    // a refusal row stop after its message and leave path and reply empty, while an answered row
    // must give an empty QString for recusa to reach them.
    struct Caso
    {
        const char* nome;
        const char* cidade;
        TAmbienteKind ambiente;
        std::function<QString(TznProxyNFSe&, const QString& lote)> operacao;
        QString recusa{};              // the refusal, when refused
        QString caminho{}, resposta{}; // else where it went and what came back
    };
    // MACAE and RECIFE share the layout and differ by city, which is what the synchronous and
    // note-query rows show. A cancellation key is number, underscore and code, so "15_2" is note
    // 15 with code 2, while "15" has no code and is refused in production.
    const std::vector<Caso> casos{
        {"lote em homologação", "MACAE", akHomologacao,
         [](TznProxyNFSe& p, const QString& l) { return p.Enviar(l, QString()); }, homologacao},
        {"consulta do lote em homologação", "MACAE", akHomologacao,
         [](TznProxyNFSe& p, const QString&) { return p.ConsultarLote("1", QString()); }, homologacao},
        {"consulta de nota em homologação", "MACAE", akHomologacao,
         [](TznProxyNFSe& p, const QString&) { return p.ConsultarNota("1", QString()); }, homologacao},
        {"consulta por RPS em homologação", "MACAE", akHomologacao,
         [](TznProxyNFSe& p, const QString&) { return p.ConsultarNFSePorRPS("1", "1", "1", QString()); },
         homologacao},
        {"cancelamento em homologação", "MACAE", akHomologacao,
         [](TznProxyNFSe& p, const QString&) { return p.CancelarNota("15_1", QString()); }, homologacao},
        // The environment is refused first, before the key is read.
        {"chave sem código em homologação", "MACAE", akHomologacao,
         [](TznProxyNFSe& p, const QString&) { return p.CancelarNota("15", QString()); }, homologacao},
        {"síncrono fora de Recife", "MACAE", akProducao,
         [](TznProxyNFSe& p, const QString& l) { return p.EnviarSincrono(l, QString()); }, semSincrono},
        {"consulta de nota em Recife", "RECIFE", akProducao,
         [](TznProxyNFSe& p, const QString&) { return p.ConsultarNota("1", QString()); },
         "Consulta de NFSe indisponível para Recife. Utilize a Consulta de NFSe por RPS."},
        {"chave sem código", "MACAE", akProducao,
         [](TznProxyNFSe& p, const QString&) { return p.CancelarNota("15", QString()); },
         "Não foi encontrado o código de cancelamento na chave. Favor verificar a documentação sobre como "
         "montar a chave para cancelamento de NFSe"},
        {"lote em produção", "MACAE", akProducao,
         [](TznProxyNFSe& p, const QString& l) { return p.Enviar(l, QString()); }, QString(), "/lote", "PT1"},
        {"síncrono em Recife, em homologação também", "RECIFE", akHomologacao,
         [](TznProxyNFSe& p, const QString& l) { return p.EnviarSincrono(l, QString()); }, QString(),
         "/sincrono", "<Numero>71</Numero>"},
        {"cancelamento em produção", "MACAE", akProducao,
         [](TznProxyNFSe& p, const QString&) { return p.CancelarNota("15_2", "Cabecalho=true"); }, QString(),
         "/cancela", "<Cancelada>true</Cancelada>"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto c = Componente(QLatin1String(caso.cidade));
        TznProxyNFSe proxy(c.get());
        const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DaTela(), QString()), QString());
        // Set after the document is built and signed, so the operation alone meets the environment
        // and the lote is the same in all rows.
        c->Ambiente = caso.ambiente;
        const qsizetype antes = servidor.Requisicoes().size();
        // The message is compared whole, as two refusals of one layout may differ only in their
        // reason. The count must not move, and the rest of the loop is skipped because there is no
        // request to inspect.
        if (!caso.recusa.isEmpty()) {
            EXPECT_EQ(mensagemDe([&] { caso.operacao(proxy, lote); }), caso.recusa);
            EXPECT_EQ(servidor.Requisicoes().size(), antes);
            continue;
        }
        const QString resposta = caso.operacao(proxy, lote);
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caso.caminho);
        // The path is shared by several service names, so the action has to confirm that GerarNfse
        // was the one called.
        if (caso.caminho == QLatin1String("/sincrono")) {
            EXPECT_TRUE(
                servidor.Cabecalhos(int(antes)).value("soapaction").toString().contains("/GerarNfse"));
        }
        if (caso.caminho == QLatin1String("/cancela")) {
            const QString pedido = elementoAbrasf2x(servidor.Requisicoes().last(), "CancelarNfseEnvio");
            // The 2 here is the part of the key "15_2" after the underscore.
            EXPECT_TRUE(pedido.contains("<CodigoCancelamento>2</CodigoCancelamento>"))
                << pedido.toStdString();
            // The municipality was not given by the caller; it is the code of the component's
            // city.
            EXPECT_TRUE(pedido.contains("<CodigoMunicipio>3302403</CodigoMunicipio>"))
                << pedido.toStdString();
        } else {
            // Both remaining paths come here: even the synchronous issue of Recife sends an
            // EnviarLoteRpsEnvio, so it is held to the same 1.0 schema and the same two
            // signatures, with lower-case identifiers.
            const QString enviado = elementoAbrasf2x(servidor.Requisicoes().last(), "EnviarLoteRpsEnvio");
            validarEsquemaAbrasf2x(enviado, "nfse-municipal/ABRASF/nfse.xsd");
            VerificarAssinaturas(enviado, "id", 2);
        }
    }
    // RetornaChave builds the key that CancelarNota takes apart: 15 and 2 give "15_2". The two
    // must keep the same separator.
    auto c = Componente(QStringLiteral("RECIFE"));
    TznParams& p = c->ObterItem("RetornaChave").Parametros();
    p.SetParamValue("NumeroNFSe", "15");
    p.SetParamValue("CodigoCancelamento", "2");
    EXPECT_EQ(c->ExecutarComando("RetornaChave"), "15_2");
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");
}

// WebIss20 sends its synchronous lote to its own service, asks for an NFS-e as a range of one
// number (valid against the ABRASF 2.x schema), signs with its own way and reads "E178" in a lote
// query as a lote still being processed.
TEST_F(ProvedoresAbrasf20Test, WebIss20SincronoFaixaEE178)
{
    // The "/consulta" reply serves two calls in this test, the note query, where just the request
    // is examined, and the lote query, where its code E178 matters.
    ServidorNFSe servidor(
        {{"/sincrono",
          rotaAbrasf2x(QStringLiteral("<EnviarLoteRpsSincronoResposta xmlns=\"%1\"><ListaNfse>"
                                      "<CompNfse><Nfse><InfNfse><Numero>81</Numero></InfNfse></Nfse>"
                                      "</CompNfse></ListaNfse></EnviarLoteRpsSincronoResposta>")
                           .arg(kNsAbrasf2x))},
         {"/consulta",
          rotaAbrasf2x(QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno>"
                                      "<MensagemRetorno><Codigo>E178</Codigo><Mensagem>Em processamento"
                                      "</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                      "</ConsultarLoteRpsResposta>")
                           .arg(kNsAbrasf2x))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("CAMPINAS"));
    TznProxyNFSe proxy(c.get());
    const QString lote = LoteAssinado(proxy);
    // Checked before anything is sent, on the document as signed.
    VerificarAssinaturas(lote, "Id", 2);

    EXPECT_TRUE(proxy.EnviarSincrono(lote, QString()).contains("<Numero>81</Numero>"));
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    EXPECT_EQ(servidor.Cabecalhos(0).value("caminho").toString(), "/sincrono");
    EXPECT_TRUE(
        servidor.Cabecalhos(0).value("soapaction").toString().contains("/RecepcionarLoteRpsSincrono"));

    // The answer is dropped: the route returns a lote reply that says nothing of a note. What
    // counts is the request this leaves at index 1.
    proxy.ConsultarNota("15", QString());
    ASSERT_EQ(servidor.Requisicoes().size(), 2);
    const QString faixa = elementoAbrasf2x(servidor.Requisicoes().at(1), "ConsultarNfseFaixaEnvio");
    validarEsquemaAbrasf2x(faixa, "nfse-municipal/ABRASF/nfse_v2_02.xsd");
    // Both ends of the range must be the number asked for, 15 to 15; a wider or open range would
    // bring other notes.
    EXPECT_TRUE(
        faixa.contains("<NumeroNfseInicial>15</NumeroNfseInicial><NumeroNfseFinal>15</NumeroNfseFinal>"))
        << faixa.toStdString();

    // The reply is still reported as ListaErros, since it is a list of messages, but its state
    // must be 2. An ordinary code does not do that: in Curitiba's test E10 gives 3.
    const QString situacao = proxy.ConsultarLote("P1", QStringLiteral("Cabecalho=true"));
    EXPECT_TRUE(situacao.contains("<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2</SituacaoLote>"))
        << situacao.toStdString();
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&lt;br /&gt;");
}

// GovBR20: the synchronous lote to its own service and action, the NFS-e query as a range of one
// number, the cancellation unsigned with code "2" for none and the municipality of the Extras,
// "CA1" read as a note already cancelled and "CE95" as a lote in process.
TEST_F(ProvedoresAbrasf20Test, GovBR20SincronoConsultaECancelamento)
{
    // The "/consulta" reply is shared by the note and lote queries. "CE95" has to be read as a
    // state by the second and merely appear in the answer to the first.
    ServidorNFSe servidor(
        {{"/sincrono",
          rotaAbrasf2x(QStringLiteral("<EnviarLoteRpsSincronoResposta xmlns=\"%1\"><ListaNfse>"
                                      "<CompNfse><Nfse><InfNfse><Numero>91</Numero></InfNfse></Nfse>"
                                      "</CompNfse></ListaNfse></EnviarLoteRpsSincronoResposta>")
                           .arg(kNsAbrasf2x))},
         {"/consulta",
          rotaAbrasf2x(QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno>"
                                      "<MensagemRetorno><Codigo>CE95</Codigo><Mensagem>Aguarde"
                                      "</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                      "</ConsultarLoteRpsResposta>")
                           .arg(kNsAbrasf2x))},
         {"/cancela",
          rotaAbrasf2x(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><ListaMensagemRetorno>"
                                      "<MensagemRetorno><Codigo>CA1</Codigo><Mensagem>Nota já "
                                      "cancelada</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                      "</CancelarNfseResposta>")
                           .arg(kNsAbrasf2x))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("SERRA"));
    TznProxyNFSe proxy(c.get());
    // The operations take no arguments here because they capture the proxy and the lote; the table
    // therefore has to come after both.
    struct Caso
    {
        const char* nome;
        std::function<QString()> operacao;
        QString caminho, acao, elemento; // where it went, its action, the request checked
        QStringList pedidoContem;
        QString resposta;
    };
    // One signed lote is kept for the whole test, as the loop compares the request received with
    // this very document.
    const QString lote = LoteAssinado(proxy);
    // Extras are name=value pairs separated by semicolons. The cancellation passes its
    // municipality that way and gives only the number 15, so the code 2 in the request comes from
    // the layout's default.
    const std::vector<Caso> casos{
        {"síncrono",
         [&] { return proxy.EnviarSincrono(lote, QString()); },
         "/sincrono",
         "/INFSEGeracao/EnviarLoteRpsSincrono",
         "EnviarLoteRpsEnvio",
         {},
         "<Numero>91</Numero>"},
        {"consulta de nota",
         [&] { return proxy.ConsultarNota("15", QString()); },
         "/consulta",
         "",
         "ConsultarNfseFaixaEnvio",
         {"<NumeroNfseInicial>15</NumeroNfseInicial><NumeroNfseFinal>15</NumeroNfseFinal>"},
         "CE95"},
        {"consulta do lote",
         [&] { return proxy.ConsultarLote("P1", QStringLiteral("Cabecalho=true")); },
         "/consulta",
         "",
         "ConsultarLoteRpsEnvio",
         {},
         "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2</SituacaoLote>"},
        {"cancelamento",
         [&] { return proxy.CancelarNota("15", QStringLiteral("Cabecalho=true;CodigoMunicipio=3205309")); },
         "/cancela",
         "",
         "CancelarNfseEnvio",
         {"<CodigoCancelamento>2</CodigoCancelamento>", "<CodigoMunicipio>3205309</CodigoMunicipio>"},
         "<Cancelada>true</Cancelada>"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao();
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caso.caminho);
        if (!caso.acao.isEmpty()) {
            EXPECT_TRUE(servidor.Cabecalhos(int(antes)).value("soapaction").toString().contains(caso.acao))
                << servidor.Cabecalhos(int(antes)).value("soapaction").toString().toStdString();
        }
        const QString pedido = elementoAbrasf2x(servidor.Requisicoes().last(), caso.elemento);
        // A missing element ends the test here; otherwise the namespace and schema checks would
        // report misleading failures.
        ASSERT_FALSE(pedido.isEmpty()) << servidor.Requisicoes().last().toStdString();
        // The lote is signed with its root out of the ABRASF namespace (inside the wrapper the root
        // takes the wrapper's); with the namespace back it is the schema's.
        const bool eLote = caso.elemento == QLatin1String("EnviarLoteRpsEnvio");
        // The lote as signed has a plain root, and the one received shows the namespace taken from
        // the wrapper. Checking both texts pins the change to the wrapping and not to the signing.
        if (eLote) {
            EXPECT_TRUE(pedido.startsWith("<EnviarLoteRpsEnvio xmlns=\"http://nfse.abrasf.org.br\">"))
                << pedido.toStdString();
            EXPECT_TRUE(lote.contains("<EnviarLoteRpsEnvio>")) << lote.toStdString();
            // Verified on the lote as signed, because the root taken from the envelope is in
            // another namespace and is no longer the same document.
            VerificarAssinaturas(lote, "Id", 2);
        }
        // QString(pedido) makes a copy, as replace changes the text in place and pedido is still
        // needed as received. The copy is for the schema alone and must not be used to verify
        // signatures.
        const QString comNamespace =
            eLote ? QString(pedido).replace("<EnviarLoteRpsEnvio xmlns=\"http://nfse.abrasf.org.br\">",
                                            "<EnviarLoteRpsEnvio xmlns=\"" + kNsAbrasf2x + "\">")
                  : pedido;
        validarEsquemaAbrasf2x(comNamespace, "nfse-municipal/ABRASF/nfse_v2_02.xsd");
        for (const QString& trecho : caso.pedidoContem)
            EXPECT_TRUE(pedido.contains(trecho)) << pedido.toStdString();
        if (caso.elemento == QLatin1String("CancelarNfseEnvio")) {
            // The bare word also catches a signature written with a namespace prefix.
            EXPECT_FALSE(pedido.contains("Signature")) << pedido.toStdString();
        }
    }
    // A character reference to the carriage return, kept as text so that it survives being placed
    // in XML.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&#xD;");
}

// GovBR20 reads its cancellation's verdict in the reply's first code: "CA1" there is a note
// already cancelled; a refusal that lists "CA1" only after another code is a refusal, with the
// first message as its reason.
TEST_F(ProvedoresAbrasf20Test, GovBR20NotaJaCanceladaSoNoPrimeiroCodigo)
{
    // The code is plain ASCII, but the text has accents and is UTF-8, so it goes through fromUtf8;
    // read as Latin-1, "já" would be garbled and the comparison with Obs could fail.
    const auto mensagem = [](const char* codigo, const char* texto) {
        return QStringLiteral("<MensagemRetorno><Codigo>%1</Codigo><Mensagem>%2</Mensagem></MensagemRetorno>")
            .arg(QLatin1String(codigo), QString::fromUtf8(texto));
    };
    // Both lists contain "CA1" and differ in its position. First, it gives a cancelled note with
    // an empty Obs even though E10 follows; second, the note is not cancelled and Obs is the
    // message of E79.
    const std::vector<std::tuple<const char*, QString, QString>> casos{
        {"CA1 primeiro", mensagem("CA1", "Nota já cancelada") + mensagem("E10", "Outro aviso"),
         "<Cancelada>true</Cancelada><Obs></Obs>"},
        {"CA1 depois de outro código",
         mensagem("E79", "Nota de outro prestador") + mensagem("CA1", "Nota já cancelada"),
         "<Cancelada>false</Cancelada><Obs>Nota de outro prestador</Obs>"},
    };
    for (const auto& [nome, mensagens, esperado] : casos) {
        SCOPED_TRACE(nome);
        // The two values go to a single arg call, which fills both places in one pass, so a
        // percent sign in the messages would not be taken for a place of its own.
        ServidorNFSe servidor(
            {{"/cancela", rotaAbrasf2x(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\">"
                                                      "<ListaMensagemRetorno>%2</ListaMensagemRetorno>"
                                                      "</CancelarNfseResposta>")
                                           .arg(kNsAbrasf2x, mensagens))}});
        // Rewrites the server addresses for this case's server, so the component has to be created
        // after it.
        Rotas(servidor);
        auto c = Componente(QStringLiteral("SERRA"));
        TznProxyNFSe proxy(c.get());
        const QString r = proxy.CancelarNota("15", QStringLiteral("Cabecalho=true"));
        EXPECT_TRUE(r.contains(esperado)) << r.toStdString();
    }
}

namespace {
// Betha20's documents carry this namespace in place of the ABRASF one, and are checked against the
// schema below rather than the ABRASF 2.02 file.
const QString kNsBetha20 = QStringLiteral("http://www.betha.com.br/e-nota-contribuinte-ws");
const QString kEsquemaBetha20 = QStringLiteral("nfse-municipal/BETHA/nfse_v202.xsd");
} // namespace

// Betha20: the NFS-e query by number as a range of one, the signed cancellation with code "2" for
// none, "E92" read as a lote in process, and the substitution signed three times.
TEST_F(ProvedoresAbrasf20Test, Betha20ConsultaCancelamentoEE92)
{
    // The cancellation reply is in the ABRASF namespace while the query reply is in Betha's, so
    // the verdict must be read in either one. The substitution gets an empty reply, as just its
    // request is examined.
    ServidorNFSe servidor(
        {{"/consulta",
          rotaAbrasf2x(QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno>"
                                      "<MensagemRetorno><Codigo>E92</Codigo><Mensagem>Aguarde"
                                      "</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                      "</ConsultarLoteRpsResposta>")
                           .arg(kNsBetha20))},
         {"/substituir", rotaAbrasf2x("<SubstituirNfseResposta/>")},
         {"/cancela",
          rotaAbrasf2x(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><RetCancelamento>"
                                      "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento/>"
                                      "</Pedido></Confirmacao></NfseCancelamento></RetCancelamento>"
                                      "</CancelarNfseResposta>")
                           .arg(kNsAbrasf2x))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("CRICIUMA"));
    TznProxyNFSe proxy(c.get());

    // Every document in Betha's namespace, against the schema Betha ships: the lote and the
    // synchronous request from the screen's TX2, signed.
    for (const QString& extras : {QString(), QStringLiteral("EnvioSincrono=true")}) {
        // The first pass has empty Extras and makes the lote, the second the synchronous document.
        // Nothing is sent in this loop, so it adds no requests to the counts below.
        SCOPED_TRACE(extras.toStdString());
        const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), extras);
        EXPECT_TRUE(xml.contains(QStringLiteral("xmlns=\"%1\"").arg(kNsBetha20))) << xml.toStdString();
        const QString assinado = proxy.AssinarXML(xml, QString());
        validarEsquemaAbrasf2x(assinado, kEsquemaBetha20);
        // Two signatures for the lote of one RPS and one for the synchronous request.
        VerificarAssinaturas(assinado, "Id", extras.isEmpty() ? 2 : 1);
    }

    proxy.ConsultarNota("15", QString());
    const QString faixa = elementoAbrasf2x(servidor.Requisicoes().last(), "ConsultarNfseFaixaEnvio");
    validarEsquemaAbrasf2x(faixa, kEsquemaBetha20);
    EXPECT_TRUE(faixa.contains("<NumeroNfseInicial>15</NumeroNfseInicial>")) << faixa.toStdString();

    // No code is given with the number 15, so the request must show the default 2, and the
    // municipality comes from the city.
    EXPECT_TRUE(
        proxy.CancelarNota("15", QStringLiteral("Cabecalho=true")).contains("<Cancelada>true</Cancelada>"));
    const QString pedido = elementoAbrasf2x(servidor.Requisicoes().last(), "CancelarNfseEnvio");
    validarEsquemaAbrasf2x(pedido, kEsquemaBetha20);
    // Signed, unlike GovBR20's cancellation, which must go without a signature.
    VerificarAssinaturas(pedido, "Id", 1);
    EXPECT_TRUE(pedido.contains("<CodigoCancelamento>2</CodigoCancelamento>")) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains("<CodigoMunicipio>4204608</CodigoMunicipio>")) << pedido.toStdString();

    EXPECT_TRUE(proxy.ConsultarLote("P1", QStringLiteral("Cabecalho=true"))
                    .contains("<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2</SituacaoLote>"));
    // The note query, the cancellation and the lote query: three requests, so the substitution
    // will be at index 3.
    EXPECT_EQ(servidor.Requisicoes().size(), 3);
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&lt;br /&gt;");

    // The substitution: an RPS without an identifier gets one made of its identification; the
    // cancellation, the RPS and the substitution whole are each signed; the city's municipality and
    // the code "2" for none.
    TznParams& p = c->ObterItem("SubstituirNFSe").Parametros();
    // The XML is passed unsigned, straight from the conversion: the command adds the signatures
    // itself, and the total of three below depends on it.
    p.SetParamValue("XML", proxy.GerarXMLPorTX2(Tx2DaTela(), QString()));
    p.SetParamValue("NumeroNFSe", "2026000015");
    p.SetParamValue("CodigoCancelamento", "");
    c->ExecutarComando("SubstituirNFSe");
    // Fatal, since the headers at index 3 are read next.
    ASSERT_EQ(servidor.Requisicoes().size(), 4);
    EXPECT_EQ(servidor.Cabecalhos(3).value("caminho").toString(), "/substituir");
    EXPECT_TRUE(servidor.Cabecalhos(3).value("soapaction").toString().contains("/SubstituirNfseEnvio"));
    const QString substituicao = elementoAbrasf2x(servidor.Requisicoes().last(), "SubstituirNfseEnvio");
    validarEsquemaAbrasf2x(substituicao, kEsquemaBetha20);
    VerificarAssinaturas(substituicao, "Id", 3);
    // In " Id=\"77_1_1\">" the 77 is the screen's RPS number. The snippet ends with the closing
    // bracket, so nothing may follow the identifier in that tag.
    for (const char* trecho : {" Id=\"77_1_1\">", "<CodigoCancelamento>2</CodigoCancelamento>",
                               "<CodigoMunicipio>4204608</CodigoMunicipio>"})
        EXPECT_TRUE(substituicao.contains(QLatin1String(trecho))) << trecho << "\n"
                                                                  << substituicao.toStdString();
}

// Figures, not checks: run with --gtest_also_run_disabled_tests
// --gtest_filter='*DISABLED_BenchmarkAbrasf2x*' on one core (taskset -c N). The 2.x lote of 50 RPS
// and the synchronous GerarNfse of one RPS, each from the screen's TX2 to the signed document
// checked against the schema, beside the bare signature of the same document.
TEST_F(ProvedoresAbrasf20Test, DISABLED_BenchmarkAbrasf2x)
{
    // Nothing is sent here, so the server file is left empty.
    Escrever("nfseServidoresHom.ini", "");
    const QString um = Tx2DaTela();
    const qsizetype inicio = um.indexOf("INCLUIRRPS");
    // The header comes once, with its count raised from 1 to 50; the RPS part is then appended
    // fifty times with the numbers 1 to 50. The count and the number of copies have to agree.
    QString tx2De50 = um.left(inicio).replace("QuantidadeRps=1", "QuantidadeRps=50");
    for (int i = 1; i <= 50; ++i)
        tx2De50 +=
            QString(um.mid(inicio)).replace("NumeroRps=77", QStringLiteral("NumeroRps=%1").arg(i)) + "\n";
    const QString esquema = QDir(PastaSchemasInstalados()).filePath("nfse-municipal/ABRASF/nfse_v2_02.xsd");
    // The RPS count of the row must match its text, because the rate printed at the end is
    // computed from it.
    struct Linha
    {
        const char* nome;
        const char* cidade;
        QString tx2, extras;
        int rps;
    };
    for (const Linha& l :
         {Linha{"lote ABRASF 2.x de 50 RPS", "RIODEJANEIRO22", tx2De50, QString(), 50},
          Linha{"GerarNfse síncrono de 1 RPS", "RIODEJANEIRO22", um, "EnvioSincrono=true", 1},
          Linha{"lote Abrasf21 de 50 RPS", "VARGINHAMG", tx2De50, QString(), 50}}) {
        // The 2.x layout itself in a city of the test's own.
        auto c = Componente(QStringLiteral("VARGINHAMG"));
        // The city is not in the component's list, so it is added with its code and then chosen.
        // The layout comes from the city table, where RIODEJANEIRO22 uses ABRASF22.
        if (QLatin1String(l.cidade) == QLatin1String("RIODEJANEIRO22")) {
            c->ListaMunicipios << QStringLiteral("RIODEJANEIRO22=3304557");
            c->setCidade(QStringLiteral("RIODEJANEIRO22"));
        }
        TznProxyNFSe proxy(c.get());
        const QString xml = proxy.GerarXMLPorTX2(l.tx2, l.extras);
        QStringList erros;
        // The document is checked once outside the timing, because the timed runs ignore the
        // result: without this the figures could be those of an invalid document.
        ASSERT_TRUE(ValidarComEsquema(proxy.AssinarXML(xml, QString()).toUtf8(), esquema, erros))
            << erros.join('\n').toStdString();
        // The XML is generated beforehand, so this measures the signature by itself.
        const double assinaturaMs = MedianaMs(9, [&] { proxy.AssinarXML(xml, QString()); });
        // Covers conversion, signature and validation together. The single RPS gets 90 repetitions
        // against 9 for the lotes of fifty, as such a short run needs more samples for a steady
        // median.
        const double totalMs = MedianaMs(l.rps == 1 ? 90 : 9, [&] {
            QStringList e;
            ValidarComEsquema(proxy.AssinarXML(proxy.GerarXMLPorTX2(l.tx2, l.extras), QString()).toUtf8(),
                              esquema, e);
        });
        // The rate is the number of RPS times 1000 over the milliseconds: 50 RPS in 40 ms would be
        // 1250 per second. The ratio is the whole over the signature, so 2.00 would mean that half
        // the time goes elsewhere.
        std::printf("%s: do TX2 da tela ao documento assinado e validado (mediana) %.3f ms (%.0f RPS por "
                    "segundo; meta 1000); só a assinatura %.3f ms; razão %.2f\n",
                    l.nome, totalMs, l.rps * 1000.0 / totalMs, assinaturaMs, totalMs / assinaturaMs);
    }
}
