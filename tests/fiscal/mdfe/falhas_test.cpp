// What the services do when the authority fails: a SOAP fault, a late reply past the time-out, a
// lost reply, and a peer whose certificate the test CA did not sign; and the time zone each writer
// run takes from its own settings.
#include "manifestos_exemplo.h"
#include "support/certificados_teste.h"
#include "support/componente_mdfe_teste.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/mdfe/webservices/web_services_mdfe.h"
#include "fiscal/mdfe/xml/mdfe_xml_writer.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

struct CasoFalha
{
    const char* nome;
    const char* opcao;
    QJsonValue valor;
};

class FalhaDaAutoridade : public ::testing::TestWithParam<CasoFalha>
{
};

TEST_P(FalhaDaAutoridade, StatusFalhaComErroEComponenteVoltaAoRepouso)
{
    ServicosMDFeInstalados servicos;
    QTemporaryDir pasta;
    auto autoridade = IniciarAutoridadeMDFe();
    TZEDiMDFe componente;
    ConfigurarComponenteMDFe(componente, pasta, autoridade.get());
    componente.Configuracoes().WebServices().setTimeOut(1500);
    autoridade->Roteirizar({{"consStatServMDFe", QJsonObject{{GetParam().opcao, GetParam().valor}}}});
    EXPECT_THROW(componente.WebServices().StatusServico.Executar(), EZEDiDFeException);
    EXPECT_EQ(componente.Status(), 0);
    EXPECT_EQ(componente.WebServices().StatusServico.cStat, 0);
    // The authority took the request: it was well formed and went out once.
    EXPECT_EQ(autoridade->Requisicoes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Falhas, FalhaDaAutoridade,
                         ::testing::Values(CasoFalha{"FalhaSoap", "http500", true},
                                           CasoFalha{"RespostaAtrasada", "atraso", 4},
                                           CasoFalha{"RespostaPerdida", "perder", true}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(TLSDaAutoridade, ServidorNaoAssinadoPelaACConfiadaEhRecusado)
{
    ServicosMDFeInstalados servicos;
    QTemporaryDir pasta;
    auto autoridade = IniciarAutoridadeMDFe();
    TZEDiMDFe componente;
    ConfigurarComponenteMDFe(componente, pasta, autoridade.get());
    // The component trusts another CA only: the stand-in's certificate does not verify.
    componente.Configuracoes().WebServices().setArquivoCAs(CertificadosTeste::Obter().outraCA);
    EXPECT_THROW(componente.WebServices().StatusServico.Executar(), EZEDiDFeException);
    EXPECT_TRUE(autoridade->Requisicoes().empty());
}

// Two components of two time-zone settings write, one after the other and back, each with its own
// offset: no setting is shared by the program.
TEST(FusoHorarioPorExecucao, CadaEscritorUsaOFusoDasSuasConfiguracoes)
{
    ServicosMDFeInstalados servicos;
    QTemporaryDir pasta;
    TZEDiMDFe sp, ac;
    ConfigurarComponenteMDFe(sp, pasta);
    ConfigurarComponenteMDFe(ac, pasta);
    sp.Configuracoes().Arquivos().Salvar = false;
    ac.Configuracoes().Arquivos().Salvar = false;
    ac.Configuracoes().WebServices().TimeZoneConf.ModoDeteccao = tzPCN;
    Manifesto& a = AdicionarRodoviario(sp, 1);
    Manifesto& b = AdicionarRodoviario(ac, 2);
    b.MDFe.ide.cUF = 12; // Acre: five hours behind
    for (int volta = 0; volta < 2; ++volta) {
        EXPECT_TRUE(a.GerarXML().contains(QStringLiteral("<dhEmi>2026-05-04T10:30:00-03:00</dhEmi>")));
        EXPECT_TRUE(b.GerarXML().contains(QStringLiteral("<dhEmi>2026-05-04T10:30:00-05:00</dhEmi>")));
    }
    // A date-time read with its offset is written back with it, whatever the settings say.
    TMDFe lido;
    TMDFeXmlReader(&lido).LerXml(b.XMLOriginal());
    TMDFeXmlWriter w(lido);
    w.Opcoes().TimeZoneConf.ModoDeteccao = tzManual;
    w.Opcoes().TimeZoneConf.TimeZoneStr = QStringLiteral("+01:00");
    EXPECT_TRUE(w.Escrever().Xml.contains(QStringLiteral("<dhEmi>2026-05-04T10:30:00-05:00</dhEmi>")));
}

} // namespace
