/*
 * Follows an RPS through the Goiânia layout: generated from TX2, signed, sent either way, queried
 * back and turned into a print link or register. The canned replies come from two helpers, and the
 * fixture routes both kinds of send to one address and the query by RPS to another. Signing needs
 * the identifier that the fixture puts into the TX2, and the print steps reuse the query's reply.
 * The remaining tests vary the reply to the send and check what is refused with no request made.
 */
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDir>

// Goiânia against the provider stand-in (golden texts: the city ships no schema of its own; the RPS
// document is checked against the ABRASF 2.02 schema it follows): the TX2 onto "GerarNfseEnvio",
// the RPS signed on its "Rps" as xmlsec1 verifies, the synchronous send wrapped in "GerarNfse" with
// "L000" taken as success, the asynchronous road answering the invoices or the reply log, the query
// by RPS, the print link and the register that answers with it, and what the city refuses.

namespace {

// Builds a reply that always holds the invoice; a non-empty codigo adds a message list after it.
// An invoice can therefore arrive together with an error code, which the send tests rely on. The
// verification code contains an escaped "&" to exercise the print link.
QString NotaGoiania(const QString& codigo)
{
    return QStringLiteral(
               "<GerarNfseResposta xmlns=\"http://nfse.goiania.go.gov.br/xsd/nfse_gyn_v02.xsd\"><ListaNfse><CompNfse>"
               "<Nfse><InfNfse><Numero>2024000015</Numero><CodigoVerificacao>AB&amp;12</CodigoVerificacao>"
               "<PrestadorServico><IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
               "<InscricaoMunicipal>12345</InscricaoMunicipal></IdentificacaoPrestador></PrestadorServico>"
               "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Prestador><CpfCnpj><Cnpj>"
               "11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal></Prestador>"
               "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"
               "</ListaNfse>%1</GerarNfseResposta>")
        .arg(codigo.isEmpty() ? QString()
                              : QStringLiteral("<ListaMensagemRetorno><MensagemRetorno><Codigo>%1</Codigo>"
                                               "<Mensagem>Aviso</Mensagem></MensagemRetorno></ListaMensagemRetorno>")
                                    .arg(codigo));
}

// A reply with a message and no invoice list, so neither the code nor the content can make it pass
// as accepted.
QString ErroGoiania()
{
    return QStringLiteral("<GerarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E160</Codigo>"
                          "<Mensagem>Arquivo em desacordo</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                          "</GerarNfseResposta>");
}

} // namespace

class ProvedorGoianiaTest : public ProvedorTeste
{
protected:
    ProvedorGoianiaTest() : ProvedorTeste({{"GOIANIA", "GOIANIA", "Id"}}) {}
    // Synchronous and asynchronous sends share the /gerar address; the city has no address here
    // for a lote query, an invoice query or a cancellation.
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"NFSeRecepcionarLoteRps", s.Url("/gerar")}, {"NFSeConsultarNfsePorRps", s.Url("/rps")}});
    }
    // Production is the working default, as the city refuses homologation; the refusal test
    // switches it on its own component.
    std::unique_ptr<TznNFSe> ComponenteGoiania()
    {
        auto c = Componente(QStringLiteral("GOIANIA"));
        c->Ambiente = akProducao;
        return c;
    }
    // Fills the empty IdRps line of the shared TX2 with the identifier that the signature's
    // reference later names as "#rps77". If the shared text no longer held that exact line,
    // replace() would change nothing and give no error.
    static QString Tx2Goiania()
    {
        return Tx2DaTela().replace(QStringLiteral("IdRps=\n"), QStringLiteral("IdRps=rps77\n"));
    }
};

// One continuous run, in which later steps use the results of earlier ones: the signed text is
// sent and later printed, and the query's reply feeds the link and the register.
TEST_F(ProvedorGoianiaTest, GeraAssinaEnviaEConsulta)
{
    // The send is answered with "L000" and an invoice, so a code that counts as success is
    // present; the query's reply has no message list at all.
    ServidorNFSe servidor({{"/gerar", RotaProvedor(NotaGoiania("L000"))}, {"/rps", RotaProvedor(NotaGoiania(""))}});
    Rotas(servidor);
    auto c = ComponenteGoiania();
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    // Set on the class and not on this component, and before the send, which writes its print file
    // into that directory.
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());

    const QString xml = proxy.GerarXMLPorTX2(Tx2Goiania(), QString());
    ASSERT_TRUE(xml.contains("<GerarNfseEnvio")) << xml.toStdString();
    // The schema check is made on the unsigned text, so a failure here points to the TX2 mapping
    // and not to the signature.
    ValidarContraEsquemaOficial(xml, "nfse-municipal/ABRASF/nfse_v2_02.xsd");
    const QString assinado = proxy.AssinarXML(xml, QString());
    VerificarAssinaturas(assinado, "Id", 1);
    EXPECT_TRUE(assinado.contains("URI=\"#rps77\"")) << assinado.toStdString();
    // A document already signed is not signed again: it comes back as given, also from a signer
    // that has signed nothing before or has just signed another document.
    EXPECT_EQ(proxy.AssinarXML(assinado, QString()), assinado);
    {
        auto outro = ComponenteGoiania();
        TznProxyNFSe novo(outro.get());
        EXPECT_EQ(novo.AssinarXML(assinado, QString()), assinado);
        // Changes the identifier and the reference to it together, which leaves the old digest
        // wrong for the altered content. Getting the same text back shows that an existing
        // signature is neither renewed nor checked at this step.
        const QString segundo = QString(assinado).replace("rps77", "rps78");
        EXPECT_EQ(novo.AssinarXML(segundo, QString()), segundo);
    }

    const QString r = proxy.EnviarSincrono(assinado, QString());
    EXPECT_TRUE(r.contains("<Numero>2024000015</Numero>")) << r.toStdString();
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    const QString pedido = servidor.Requisicoes().last();
    EXPECT_TRUE(pedido.contains("<GerarNfse xmlns=\"http://nfse.goiania.go.gov.br/ws/\"><ArquivoXML><![CDATA["))
        << pedido.toStdString();
    // Verified again on what the server received: the signature must survive being wrapped in
    // CDATA and carried in the request, where a change to the signed text would invalidate it.
    VerificarAssinaturas(ElementoDaRequisicao(pedido, "GerarNfseEnvio"), "Id", 1);
    // The send leaves exactly one text file, its name starting with the provider's CNPJ and the
    // RPS number 77.
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files),
              QStringList{"11222333000181_77_1_1.txt"});

    // The query by RPS: the provider's document block and registration.
    const QString consulta = proxy.ConsultarNFSePorRPS("77", "1", "1", QString());
    EXPECT_TRUE(consulta.contains("CompNfse")) << consulta.toStdString();
    // Index 1, because the send above was request 0.
    EXPECT_EQ(servidor.Cabecalhos(1).value("caminho").toString(), "/rps");
    // The call gives just the RPS number, series and type; the CNPJ and registration in the
    // Prestador block are added along the way.
    EXPECT_TRUE(servidor.Requisicoes().last().contains(
        "<ConsultarNfseRps xmlns=\"http://nfse.goiania.go.gov.br/ws/\"><ArquivoXML><![CDATA[<ConsultarNfseRpsEnvio "
        "xmlns=\"http://nfse.goiania.go.gov.br/xsd/nfse_gyn_v02.xsd\"><IdentificacaoRps><Numero>77</Numero><Serie>1"
        "</Serie><Tipo>1</Tipo></IdentificacaoRps><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
        "<InscricaoMunicipal>12345</InscricaoMunicipal></Prestador></ConsultarNfseRpsEnvio>]]></ArquivoXML>"))
        << servidor.Requisicoes().last().toStdString();

    // Printing: the link of the city's page (values percent-encoded), the register in mode 3 answering
    // with it, and mode 2 listing the RPS.
    const QString link = "http://www2.goiania.go.gov.br/sistemas/snfse/asp/snfse00200w0.asp?inscricao=12345&"
                         "nota=2024000015&verificador=AB%2612";
    c->ObterItem("GerarLinkImpressaoNfse").Parametros().SetParamValue("XML", consulta);
    // The verification code is first decoded and then percent-encoded: "AB&amp;12" in the XML is
    // "AB&12", which becomes "AB%2612". A bare "&" would end the verificador value at "AB".
    EXPECT_EQ(c->ExecutarComando("GerarLinkImpressaoNfse"), link);
    c->ConfiguracoesImpressao.ModoImpressao = 3;
    c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", consulta);
    // In mode 3 the command fails on purpose, and the exception's message is what carries the link
    // to the caller.
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("GerarRegisterXml"); }),
              "A impressão de NFS-e para esse município, só é permitida através deste link: \r" + link +
                  "\r- Para gerar o Link utilize o comando: GerarLinkImpressaoNfse");
    // Mode 2 is fed the signed RPS document and not the query's reply, so the mode and the XML
    // parameter have to change together before the command runs again.
    c->ConfiguracoesImpressao.ModoImpressao = 2;
    c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", assinado);
    EXPECT_TRUE(c->ExecutarComando("GerarRegisterXml").contains("<Registro>"));
    // These are literal backslashes and letters, four characters in all, and not a real line
    // break.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\\s\\n");
}

// The synchronous reply's first code decides (only "L000" is no error); the asynchronous road wraps
// the document itself and answers the whole content when it holds invoices.
TEST_F(ProvedorGoianiaTest, RespostasDosEnvios)
{
    // The two flags are whether the send is synchronous and whether it must be accepted. The "E10"
    // case is the telling one: the reply holds an invoice and is still a failure, because the code
    // decides on the synchronous road.
    const std::vector<std::tuple<const char*, QString, bool, bool>> casos{
        {"síncrono sem código", NotaGoiania(""), true, true},
        {"síncrono com erro", ErroGoiania(), true, false},
        {"síncrono com outro código", NotaGoiania("E10"), true, false},
        {"assíncrono com notas", NotaGoiania(""), false, true},
        {"assíncrono com erro", ErroGoiania(), false, false}};
    for (const auto& [nome, resposta, sincrono, aceito] : casos) {
        SCOPED_TRACE(nome);
        // Each case has its own server, so the address tables are written again and the request
        // count starts from zero.
        ServidorNFSe servidor({{"/gerar", RotaProvedor(resposta)}});
        Rotas(servidor);
        auto c = ComponenteGoiania();
        // Needed by the failing cases, which read the reply back from the log.
        c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
        TznProxyNFSe proxy(c.get());
        const QString assinado = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2Goiania(), QString()), QString());
        const QString r = sincrono ? proxy.EnviarSincrono(assinado, QString()) : proxy.Enviar(assinado, QString());
        if (aceito) {
            EXPECT_TRUE(r.contains("<ListaNfse>")) << r.toStdString();
        } else {
            // Fatal, because the next line depends on the format: mid(3) drops the "-1;" and what
            // remains is the path of the log file to read.
            ASSERT_TRUE(r.startsWith("-1;")) << r.toStdString();
            EXPECT_TRUE(Ler(r.mid(3)).contains("GerarNfseResposta"));
        }
        ASSERT_EQ(servidor.Requisicoes().size(), 1);
        // Counts the wrapper so that a document wrapped twice on either road would be noticed.
        EXPECT_EQ(servidor.Requisicoes().last().count("<GerarNfse xmlns="), 1);
    }
}

// The refusals come from three steps: signing, operations the city lacks, and the homologation
// check. The generator's delimiter is checked here as well.
TEST_F(ProvedorGoianiaTest, RecusasAntesDeEnviar)
{
    // Has no routes, as no request should arrive; it supplies the addresses and the empty request
    // list checked at the end.
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = ComponenteGoiania();
    TznProxyNFSe proxy(c.get());
    const QString xml = proxy.GerarXMLPorTX2(Tx2Goiania(), QString());
    // The proxy road's delimiter only around the first RPS.
    EXPECT_TRUE(proxy.GerarXMLPorTX2(Tx2Goiania(), "Delimitador=@@")
                    .contains("@@<Rps><InfDeclaracaoPrestacaoServico"));
    EXPECT_TRUE(proxy.GerarXMLPorTX2(Tx2Goiania(), "Delimitador=@@")
                    .contains("</InfDeclaracaoPrestacaoServico></Rps>@@"));
    // The lines of this message are separated by a bare carriage return, and the comparison
    // depends on that.
    const QString homologacao =
        "Não existem servidores de Homologação para esse município.\rPara testar a comunicação, habilite junto à "
        "prefeitura o modo TESTE\rO ambiente do web service é apenas de PRODUÇÃO onde o banco de dados utilizado é "
        "sempre o de produção.\rEm modo TESTE todas as validações e críticas são reais, porém, nenhuma Nota é "
        "gerada e, \rcaso não existam críticas, sempre um mesmo XML com dados de uma Nota Fictícia é retornado.\rEm "
        "modo PRODUÇÃO, após as validações e críticas, a Nota Fiscal é efetivamente gerada \re o XML com os dados "
        "da Nota gerada é retornado.";
    const QString indisponivel = "Operação não suportada para esse município. Operações disponíveis: Geração "
                                 "síncrona de NFS-e e Consulta síncrona de NFS-e por RPS";
    // Switches the shared component and never switches it back, so the cases that use it stand at
    // the end of the list.
    const auto emHomologacao = [&](const std::function<void()>& f) {
        c->Ambiente = akHomologacao;
        f();
    };
    // Removing the identifier takes the attribute's leading blank with it and leaves well-formed
    // XML, so the refusal is about the identifier and not the syntax. The cancellation appears
    // twice because the answers differ: through the proxy it is an unsupported operation, while
    // the component does not know the command at all.
    VerificarRecusas({
        {"RPS sem identificador",
         [&] { proxy.AssinarXML(QString(xml).replace(" Id=\"rps77\"", ""), QString()); },
         "Id do RPS (parâmetro IdRps) não foi localizado"},
        {"assinatura de um texto que não é XML", [&] { proxy.AssinarXML("<Rps>", QString()); }, "XML inválido"},
        {"consulta do lote", [&] { proxy.ConsultarLote("1", QString()); }, indisponivel},
        {"consulta da nota", [&] { proxy.ConsultarNota("15", QString()); }, indisponivel},
        {"cancelamento", [&] { proxy.CancelarNota("15_AB", QString()); }, indisponivel},
        {"cancelamento fora do layout", [&] { c->ExecutarComando("CancelarNFSe"); },
         "Comando \"CancelarNFSe\" não foi encontrado"},
        {"envio em homologação", [&] { emHomologacao([&] { proxy.Enviar(xml, QString()); }); }, homologacao},
        {"consulta por RPS em homologação",
         [&] { emHomologacao([&] { proxy.ConsultarNFSePorRPS("77", "1", "1", QString()); }); }, homologacao},
    });
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}
