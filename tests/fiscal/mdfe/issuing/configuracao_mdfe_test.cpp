// The screen's settings of a company applied to the MDF-e component and its DAMDFE: each choice
// of the settings panel reaches the part of the component that acts on it.

#include "fiscal/danfe/damdfe_rl.h"
#include "fiscal/mdfe/component/zedi_mdfe.h"
#include "fiscal/mdfe/issuing/configuracao_mdfe_tela.h"
#include "support/certificados_teste.h"
#include "support/zefra_test.h"

#include "core/session/globais.h"

#include <QTemporaryDir>
#include <functional>
#include <tuple>

namespace {

// What the component and its printer hold after the settings are applied.
struct Aplicado
{
    TpcnTipoEmissao forma = teNormal;
    mdfe::TVersaoMDFe versao = mdfe::ve300;
    TpcnTipoAmbiente ambiente = taHomologacao;
    bool visualizar = false, salvar = true, expandeLogo = false;
    TpcnTipoImpressao tipoDAMDFe = tiRetrato;
    QString logo, schemas;

    auto chave() const
    {
        return std::tuple(forma, versao, ambiente, visualizar, salvar, expandeLogo, tipoDAMDFe, logo,
                          schemas);
    }
};

class ConfiguracaoMDFeTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        UnidadeSistema = pasta.path();
        PastaSistema = QString();
        componente.setDAMDFE(&damdfe);
    }
    void TearDown() override
    {
        componente.setDAMDFE(nullptr);
        ZefraTestBase::TearDown();
    }
    Aplicado aplicar(const ConfiguracaoMDFeTela& c)
    {
        EmitenteMDFe e;
        e.Uf = "SP";
        ConfigurarComponenteMDFe(componente, c, e, CertificadoMDFe{});
        TConfiguracoesMDFe& conf = componente.Configuracoes();
        return {conf.Geral().FormaEmissao,
                conf.Geral().VersaoDF,
                conf.WebServices().Ambiente,
                conf.WebServices().Visualizar,
                conf.Geral().Salvar,
                damdfe.ExpandeLogoMarca,
                damdfe.TipoDAMDFe,
                damdfe.Logo,
                conf.Arquivos().PathSchemas()};
    }

    QTemporaryDir pasta;
    TZEDiMDFe componente;
    TZEDiMDFeDAMDFeRL damdfe;
};

TEST_F(ConfiguracaoMDFeTest, CadaEscolhaDoPainelChegaAoComponenteEAoDamdfe)
{
    using Ajuste = std::function<void(ConfiguracaoMDFeTela&, Aplicado&)>;
    const std::vector<std::pair<const char*, Ajuste>> casos{
        {"padrao", [](ConfiguracaoMDFeTela&, Aplicado&) {}},
        {"contingencia",
         [](ConfiguracaoMDFeTela& c, Aplicado& a) {
             c.FormaEmissao = 1;
             a.forma = teContingencia;
         }},
        {"leiaute 1.00",
         [](ConfiguracaoMDFeTela& c, Aplicado& a) {
             c.VersaoDF = 0;
             a.versao = mdfe::ve100;
         }},
        {"producao",
         [](ConfiguracaoMDFeTela& c, Aplicado& a) {
             c.Ambiente = 0;
             a.ambiente = taProducao;
         }},
        {"mensagens visiveis e arquivos nao guardados",
         [](ConfiguracaoMDFeTela& c, Aplicado& a) {
             c.Visualizar = true;
             c.Salvar = false;
             a.visualizar = true;
             a.salvar = false;
         }},
        {"paisagem",
         [](ConfiguracaoMDFeTela& c, Aplicado& a) {
             c.DAMDFe = 1;
             a.tipoDAMDFe = tiPaisagem;
         }},
        {"logo expandido",
         [](ConfiguracaoMDFeTela& c, Aplicado& a) {
             c.ExpandirLogo = true;
             c.LogoMarca = "/logos/loja.bmp";
             a.expandeLogo = true;
             a.logo = "/logos/loja.bmp";
         }},
        {"pasta de schemas aparada",
         [](ConfiguracaoMDFeTela& c, Aplicado& a) {
             c.PathSchemas = "  /schemas/mdfe/  ";
             a.schemas = "/schemas/mdfe/";
         }},
    };
    for (const auto& [nome, ajuste] : casos) {
        SCOPED_TRACE(nome);
        ConfiguracaoMDFeTela c;
        c.PathSchemas = "/schemas/mdfe/";
        Aplicado esperado;
        esperado.schemas = "/schemas/mdfe/";
        ajuste(c, esperado);
        const Aplicado obtido = aplicar(c);
        EXPECT_EQ(obtido.chave(), esperado.chave());
        EXPECT_TRUE(damdfe.MostraPreview);
    }
}

// Going from one company to another, each with a serial number of its own in the settings and the
// same A1 file: the file signs for each, and its expiry date is read, back and forth.
TEST_F(ConfiguracaoMDFeTest, TrocaDeEmpresaComNumerosDeSerieDiferentesUsaOArquivo)
{
    const CertificadosTeste& certificados = CertificadosTeste::Obter();
    // The screen signs through OpenSSL, as it sets up its component.
    componente.Configuracoes().Geral().setSSLLib(libOpenSSL);
    EmitenteMDFe e;
    e.Uf = "SP";
    for (const char* serie : {"01", "02", "01", "02"}) {
        SCOPED_TRACE(serie);
        ConfiguracaoMDFeTela c;
        c.NumSerie = serie;
        QDateTime validade;
        EXPECT_NO_THROW(validade = ConfigurarComponenteMDFe(
                            componente, c, e, CertificadoMDFe{certificados.expiradoPfx, certificados.senha}));
        EXPECT_TRUE(validade.isValid());
        EXPECT_EQ(componente.Configuracoes().Certificados().NumeroSerie(), serie);
    }
}

} // namespace
