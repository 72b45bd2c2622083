/*
 * Exercises the Actcon route of the NFS-e proxy end to end: ini files are written, a component is
 * built for one city, and a proxy on it posts to a local test server that records what arrives.
 * The first two tests run tables in which the environment and the city's section vary, and then
 * look inside the recorded request for the text that should or should not be there. The server
 * lives through a whole table, so its request list grows and a pass recognises its own request by
 * the count taken just before the call. The last test stops at signing and needs no server.
 */
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QRegularExpression>
#include <tuple>

// Actcon's NFS-e query through the proxy road against the stand-in: the city's namespace, name,
// environment word and WSDL address of the environment in the request, the number asked as a
// range, the request proper valid against the provider's 2.01 schema once the reference city's
// namespace is put back.

class ProvedorActconTest : public NFSeTeste
{
};

// Table: the environment, the city's section (with or without its own values), what the request
// holds.
TEST_F(ProvedorActconTest, ConsultaDeNotaComOsValoresDaCidade)
{
    // This address plays two parts: it is the namespace of the canned reply, and the one written
    // back into the captured request before schema validation.
    const QString referencia =
        QStringLiteral("http://nfevaladares.portalfacil.com.br/homologacao/schema/nfse_v201.xsd");
    ServidorNFSe servidor(
        {{"/notas",
          RotaProvedor(QStringLiteral("<ConsultarNfseFaixaResposta xmlns=\"%1\"/>").arg(referencia))}});
    const std::vector<CidadeProvedor> cidades{{"GOVERNADORVALADARESMG", "Actcon", "Id"}};
    const QString servidores = ServidoresDasCidades(cidades, {{"NFSeConsultarNfse", servidor.Url("/notas")}});
    // Both environments point at the same test server, so a wrong choice of environment can show
    // up only in the body of the request, not in where it lands.
    Escrever("nfseServidoresHom.ini", servidores);
    Escrever("nfseServidoresProd.ini", servidores);
    // Homologation and production get different addresses, so a value taken from the wrong
    // environment fails the match. NameSpaceCidade has no environment suffix and supplies the
    // Cidade element in both.
    const QString secao = QStringLiteral("[GOVERNADORVALADARESMG]\nCollectionName=Actcon\nIdTag=Id\n"
                                         "NameSpaceCidadeHomologacao=https://gv.exemplo/hom/ns\n"
                                         "WsdlCidadeHomologacao=https://gv.exemplo/hom/nfse.wsdl\n"
                                         "NameSpaceCidadeProducao=https://gv.exemplo/prod/ns\n"
                                         "WsdlCidadeProducao=https://gv.exemplo/prod/nfse.wsdl\n"
                                         "NameSpaceCidade=valadares\n");
    const QString semValores = QStringLiteral("[GOVERNADORVALADARESMG]\nCollectionName=Actcon\nIdTag=Id\n");
    // Each row holds the name, environment, section, note number, extra parameters and expected
    // fragment. In the first row "15" with "Pagina=2" must give NumeroNfseInicial 15,
    // NumeroNfseFinal 15 and Pagina 2. In the last row the section has no addresses, so
    // GOVERNADORVALADARESMG loses its final MG, is lowercased and prefixed, and
    // nfegovernadorvaladares fills both namespaces and the Cidade element.
    const std::vector<std::tuple<const char*, TAmbienteKind, QString, QString, QString, QString>> casos{
        {"homologação", akHomologacao, secao, "15", "Pagina=2",
         "<nfse:ConsultarNfseFaixa "
         "xmlns:nfse=\"https://gv.exemplo/hom/ns\"><nfse:Cidade>valadares</nfse:Cidade>"
         "<nfse:Ambiente>homologacao</nfse:Ambiente><nfseDadosMsg><ConsultarNfseFaixaEnvio "
         "xmlns=\"https://gv.exemplo/hom/nfse.wsdl\"><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></"
         "CpfCnpj>"
         "<InscricaoMunicipal>12345</InscricaoMunicipal></Prestador><Faixa><NumeroNfseInicial>15"
         "</NumeroNfseInicial><NumeroNfseFinal>15</NumeroNfseFinal></Faixa><Pagina>2</Pagina>"},
        {"produção, primeira página", akProducao, secao, "16", QString(),
         "<nfse:ConsultarNfseFaixa "
         "xmlns:nfse=\"https://gv.exemplo/prod/ns\"><nfse:Cidade>valadares</nfse:Cidade>"
         "<nfse:Ambiente>nfseserv</nfse:Ambiente><nfseDadosMsg><ConsultarNfseFaixaEnvio "
         "xmlns=\"https://gv.exemplo/prod/nfse.wsdl\"><Prestador>"},
        {"cidade sem valores: nfe e o nome sem a UF", akProducao, semValores, "17", QString(),
         "<nfse:ConsultarNfseFaixa xmlns:nfse=\"nfegovernadorvaladares\"><nfse:Cidade>nfegovernadorvaladares"
         "</nfse:Cidade><nfse:Ambiente>nfseserv</nfse:Ambiente><nfseDadosMsg><ConsultarNfseFaixaEnvio "
         "xmlns=\"nfegovernadorvaladares\">"},
    };
    for (const auto& [nome, ambiente, locais, numero, extras, contem] : casos) {
        SCOPED_TRACE(nome);
        // Written before the component and proxy of this pass exist, so neither can have picked up
        // the previous row's section.
        Escrever("nfseLocais.ini", locais);
        auto c = Componente(QStringLiteral("GOVERNADORVALADARESMG"));
        c->Ambiente = ambiente;
        TznProxyNFSe proxy(c.get());
        const qsizetype antes = servidor.Requisicoes().size();
        EXPECT_TRUE(proxy.ConsultarNota(numero, extras).contains("ConsultarNfseFaixaResposta"));
        // Fatal on purpose: had nothing been posted, last() would return the previous row's
        // request, or fail on an empty list in the first row.
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_TRUE(requisicao.contains(contem)) << requisicao.toStdString();
        QString pedido = ElementoDaRequisicao(requisicao, "ConsultarNfseFaixaEnvio");
        ASSERT_FALSE(pedido.isEmpty()) << requisicao.toStdString();
        // Matches default namespace declarations only: in xmlns:nfse="..." the colon follows
        // xmlns, so the prefixed form is left alone. The class [^"]* stops at the closing quote,
        // which keeps one match from running into the next attribute.
        static const QRegularExpression padrao(QStringLiteral("xmlns=\"[^\"]*\""));
        pedido.replace(padrao, "xmlns=\"" + referencia + "\"");
        ValidarContraEsquemaOficial(pedido, QStringLiteral("nfse-municipal/ACTCON/nfse_v201.xsd"));
    }
}

// Table: the environment and the city's signing setting decide whether the synchronous lote
// loses the reference city's default namespace: it takes the environment's WSDL address only
// while the city does not sign the lote. A city without its own WSDL address sends the wrapper's header with
// "nfe" and the whole city name (state included); a version other than 2.01 and 2.02 is refused before
// sending.
TEST_F(ProvedorActconTest, LoteNosEnderecosDoAmbiente)
{
    const QString referencia =
        QStringLiteral("http://nfevaladares.portalfacil.com.br/homologacao/schema/nfse_v201.xsd");
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(QStringLiteral("<GerarNfseResposta xmlns=\"%1\"/>").arg(referencia))}});
    const std::vector<CidadeProvedor> cidades{{"GOVERNADORVALADARESMG", "Actcon", "Id"}};
    const QString servidores =
        ServidoresDasCidades(cidades, {{"NFSeRecepcionarLoteRps", servidor.Url("/lote")}});
    Escrever("nfseServidoresHom.ini", servidores);
    Escrever("nfseServidoresProd.ini", servidores);
    // The %1 is the signing switch: arg(1) yields GerarAssinaturaXml=1 and arg(0) yields
    // GerarAssinaturaXml=0, with the rest of the section unchanged.
    const QString secao = QStringLiteral("[GOVERNADORVALADARESMG]\nCollectionName=Actcon\nIdTag=Id\n"
                                         "NameSpaceCidadeHomologacao=https://gv.exemplo/hom/ns\n"
                                         "WsdlCidadeHomologacao=https://gv.exemplo/hom/nfse.wsdl\n"
                                         "NameSpaceCidadeProducao=https://gv.exemplo/prod/ns\n"
                                         "WsdlCidadeProducao=https://gv.exemplo/prod/nfse.wsdl\n"
                                         "Versao=2.01\nGerarAssinaturaXml=%1\n");
    // Each text in contem has to occur in the request and none in sem may. The second list is what
    // proves that a namespace was replaced rather than merely joined by another.
    struct Caso
    {
        const char* nome;
        TAmbienteKind ambiente;
        QString locais;
        QStringList contem, sem;
    };
    // With signing on, the reference namespace stays in the lote while the header before
    // versaoDados already carries the production address, so both are expected. With signing off,
    // the Envio element takes the environment's address and the reference must be gone. The last
    // row sets no WSDL address and no signing key: the reference stays, and the header falls back
    // to nfegovernadorvaladaresmg.
    const std::vector<Caso> casos{
        {"produção, lote assinado",
         akProducao,
         secao.arg(1),
         {"xmlns=\"" + referencia + "\"", "xmlns=\"https://gv.exemplo/prod/nfse.wsdl\"><versaoDados>"},
         {"https://gv.exemplo/hom/"}},
        {"produção, lote sem assinatura",
         akProducao,
         secao.arg(0),
         {"xmlns=\"https://gv.exemplo/prod/nfse.wsdl\"><versaoDados>",
          "Envio xmlns=\"https://gv.exemplo/prod/nfse.wsdl\""},
         {referencia, "https://gv.exemplo/hom/"}},
        {"homologação, lote sem assinatura",
         akHomologacao,
         secao.arg(0),
         {"Envio xmlns=\"https://gv.exemplo/hom/nfse.wsdl\""},
         {referencia, "https://gv.exemplo/prod/"}},
        {"cidade sem WSDL: nfe e o nome com a UF no cabeçalho",
         akProducao,
         "[GOVERNADORVALADARESMG]\nCollectionName=Actcon\nIdTag=Id\n"
         "NameSpaceCidadeProducao=https://gv.exemplo/prod/ns\nVersao=2.01\n",
         {"<cabecalho versao=\"1.00\" xmlns=\"nfegovernadorvaladaresmg\">", "xmlns=\"" + referencia + "\""},
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Escrever("nfseLocais.ini", caso.locais);
        auto c = Componente(QStringLiteral("GOVERNADORVALADARESMG"));
        c->Ambiente = caso.ambiente;
        TznProxyNFSe proxy(c.get());
        const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), "EnvioSincrono=true");
        // Confirms the starting point. If the generated XML lacked the reference namespace, the
        // rows that demand its absence would pass without any replacement having taken place.
        ASSERT_TRUE(xml.contains("xmlns=\"" + referencia + "\"")) << xml.toStdString();
        const qsizetype antes = servidor.Requisicoes().size();
        // The reply is ignored because this table judges only what was sent.
        proxy.EnviarSincrono(xml, QString());
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        const QString requisicao = servidor.Requisicoes().last();
        for (const QString& trecho : caso.contem)
            EXPECT_TRUE(requisicao.contains(trecho)) << trecho.toStdString() << "\n"
                                                     << requisicao.toStdString();
        for (const QString& trecho : caso.sem)
            EXPECT_FALSE(requisicao.contains(trecho)) << trecho.toStdString() << "\n"
                                                      << requisicao.toStdString();
    }

    // Starts from the complete, signed section and changes the version alone, so the refusal below
    // can come from nothing else.
    Escrever("nfseLocais.ini", secao.arg(1).replace("Versao=2.01", "Versao=2.03"));
    auto c = Componente(QStringLiteral("GOVERNADORVALADARESMG"));
    c->Ambiente = akProducao;
    TznProxyNFSe proxy(c.get());
    const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), "EnvioSincrono=true");
    // Taken after the XML is generated, so the equality below covers the send attempt by itself.
    const qsizetype antes = servidor.Requisicoes().size();
    EXPECT_EQ(MensagemDaFalha([&] { proxy.EnviarSincrono(xml, QString()); }),
              "Versão \"2.03\" do layout Actcon não suportada para esta cidade (use 2.01 ou 2.02).");
    EXPECT_EQ(servidor.Requisicoes().size(), antes);
}

// The proxy signing puts the city's namespaces in first: a city whose section names none cannot
// have its lote signed, and says so as a signing failure, naming the entry to fill.
TEST_F(ProvedorActconTest, AssinaturaSemONamespaceDaCidadeEFalhaDeAssinatura)
{
    // Only the namespace and address entries are left out; the version is a supported one, so it
    // cannot be what stops the signing.
    Escrever("nfseLocais.ini", "[GOVERNADORVALADARESMG]\nCollectionName=Actcon\nIdTag=Id\nVersao=2.01\n");
    auto c = Componente(QStringLiteral("GOVERNADORVALADARESMG"));
    c->Ambiente = akProducao;
    TznProxyNFSe proxy(c.get());
    const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), "EnvioSincrono=true");
    // A try block is used because the exception type is part of the contract: any other type
    // escapes the catch and fails the test, and a normal return reaches ADD_FAILURE.
    try {
        proxy.AssinarXML(xml, QString());
        ADD_FAILURE() << "signed without the city's namespace";
    } catch (const EznNFSeSignatureException& e) {
        // Start and end are checked apart, leaving out whatever the message puts after "arquivo: "
        // to name the file.
        EXPECT_TRUE(e.Mensagem().startsWith("Namespace do serviço da cidade não definido no arquivo: "))
            << e.Mensagem().toStdString();
        // The key named follows the environment: with akProducao set above, the message has to
        // point to NameSpaceCidadeProducao.
        EXPECT_TRUE(e.Mensagem().endsWith("(seção [GOVERNADORVALADARESMG], chave NameSpaceCidadeProducao)"))
            << e.Mensagem().toStdString();
    }
}
