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
    const QString referencia =
        QStringLiteral("http://nfevaladares.portalfacil.com.br/homologacao/schema/nfse_v201.xsd");
    ServidorNFSe servidor(
        {{"/notas",
          RotaProvedor(QStringLiteral("<ConsultarNfseFaixaResposta xmlns=\"%1\"/>").arg(referencia))}});
    const std::vector<CidadeProvedor> cidades{{"GOVERNADORVALADARESMG", "Actcon", "Id"}};
    const QString servidores = ServidoresDasCidades(cidades, {{"NFSeConsultarNfse", servidor.Url("/notas")}});
    Escrever("nfseServidoresHom.ini", servidores);
    Escrever("nfseServidoresProd.ini", servidores);
    const QString secao = QStringLiteral("[GOVERNADORVALADARESMG]\nCollectionName=Actcon\nIdTag=Id\n"
                                         "NameSpaceCidadeHomologacao=https://gv.exemplo/hom/ns\n"
                                         "WsdlCidadeHomologacao=https://gv.exemplo/hom/nfse.wsdl\n"
                                         "NameSpaceCidadeProducao=https://gv.exemplo/prod/ns\n"
                                         "WsdlCidadeProducao=https://gv.exemplo/prod/nfse.wsdl\n"
                                         "NameSpaceCidade=valadares\n");
    const QString semValores = QStringLiteral("[GOVERNADORVALADARESMG]\nCollectionName=Actcon\nIdTag=Id\n");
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
        Escrever("nfseLocais.ini", locais);
        auto c = Componente(QStringLiteral("GOVERNADORVALADARESMG"));
        c->Ambiente = ambiente;
        TznProxyNFSe proxy(c.get());
        const qsizetype antes = servidor.Requisicoes().size();
        EXPECT_TRUE(proxy.ConsultarNota(numero, extras).contains("ConsultarNfseFaixaResposta"));
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_TRUE(requisicao.contains(contem)) << requisicao.toStdString();
        QString pedido = ElementoDaRequisicao(requisicao, "ConsultarNfseFaixaEnvio");
        ASSERT_FALSE(pedido.isEmpty()) << requisicao.toStdString();
        static const QRegularExpression padrao(QStringLiteral("xmlns=\"[^\"]*\""));
        pedido.replace(padrao, "xmlns=\"" + referencia + "\"");
        ValidarContraEsquemaOficial(pedido, QStringLiteral("nfse-municipal/ACTCON/nfse_v201.xsd"));
    }
}
