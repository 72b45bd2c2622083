#include "shell/activation_fixture.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "platform/ui/message_service.h"
#include "printing/printer_list.h"
#include "printing/ui/printer_choice.h"
#include "shell/main/menu_principal.h"
#include "shell/startup/inicio.h"
#include "shell/startup/marketing.h"

namespace {
class InicioTest : public InstalacaoTeste
{
protected:
    void TearDown() override
    {
        FecharMarketing();
        delete MenuPrincipal;
        MenuPrincipal = nullptr;
        // The start-up registered the main window's login opener.
        TMenuPrincipal::AbrirLoginPrincipal() = {};
        InstalacaoTeste::TearDown();
    }
};
} // namespace

TEST_F(InicioTest, StartsFromTheInstallationFolderUpToTheMainWindow)
{
    Gravar("nivaro.ini", "LOCAL IP\r\n");
    Gravar("zefra.zip", "sobra de atualização");
    QDir::setCurrent(PastaSistema);
    ScopedScriptedMessages mensagens;
    NomeImpressoraInicial = "nenhuma";

    PrepararPrograma();

    EXPECT_EQ(mensagens->count(), 0) << (mensagens->count() ? mensagens->last().text.toStdString() : "");
    ASSERT_TRUE(Marketing);
    // One step per piece of work done; the gauge is not full while the main window's
    // structuring is still to come.
    EXPECT_GE(Marketing->Andamento->value(), 20);
    EXPECT_LT(Marketing->Andamento->value(), Marketing->Andamento->maximum())
        << Marketing->Andamento->value() << " of " << Marketing->Andamento->maximum();
    EXPECT_TRUE(Marketing->windowTitle().endsWith(" [Arquivos]"));
    EXPECT_TRUE(LegendaInicio.startsWith(" Nivaro Software Company - Impressora "));
    ASSERT_TRUE(MenuPrincipal);

    TVariaveis& v = VariaveisGlobais();
    EXPECT_EQ(v.NomeModulo, "Nivaro Rerazaz Zefra");
    EXPECT_EQ(v.NomeVariavelVersaoConfig, "Versaozefra");
    EXPECT_EQ(v.NomeVariavelVersaoRede, "Versaozefra");
    EXPECT_EQ(v.SistemaAtivo, "Zefra");
    EXPECT_TRUE(v.AtivacaoFeita);
    EXPECT_EQ(NomeModuloRerazaz, "ZefraRerazaz");
    EXPECT_EQ(NomeArquivoPrograma, "nivarodesktopzefra");
    EXPECT_TRUE(ModulosComerciais.startsWith("(Nivaro Rerazaz Caixa),(Nivaro Rerazaz Tarvel),"));
    EXPECT_TRUE(ModulosComerciais.endsWith("(Nivaro Aerovo Zuzuverida),(Nivaro Aerovo Dolmex)"));
    EXPECT_EQ(ModulosComerciais.count('('), 22);
    // Before any login the printouts name the company and the product with the creation's defaults.
    const std::pair<const char*, const char*> padroes[] = {{"Empresa", "Nome Completo de sua Empresa"},
                                                           {"EnderecoEmpresa1", "Endereço Empresa 1"},
                                                           {"EnderecoEmpresa2", "Endereço Empresa 2"},
                                                           {"DolmexLogin", "DOLMEX"},
                                                           {"TituloProduto", "Produto"}};
    for (const auto& [nome, padrao] : padroes)
        EXPECT_EQ(Settings().text(nome), QString(padrao)) << nome;
    EXPECT_EQ(SimboloMoeda, "R$");

    // A machine without printers still starts: the program's PDF printer is listed and default.
    EXPECT_TRUE(v.NomeImpressora.contains(ImpressoraPdf));
    EXPECT_EQ(v.NomeImpressora.value(IndiceImpressoraPadrao.toInt()), NomeImpressoraPadrao());
    // The printer current at start-up (the default one, unless one was selected) is kept by name.
    EXPECT_EQ(NomeImpressoraInicial, ImpressoraAtual());

    ASSERT_TRUE(QvTempo);
    EXPECT_FALSE(QvTempo->TmRelogio.isActive());
    EXPECT_TRUE(ConfiguracaoRedeLida);
    EXPECT_TRUE(QvDbGlobal().Local.connected());
    EXPECT_EQ(QvDbGlobal().Rede.database, nome);
    EXPECT_FALSE(QFile::exists(CaminhoSistema("zefra.zip")));

    // The schema data module came up: the machine has its code and the month has its first log row.
    EXPECT_EQ(CodigoMaquina, "a0");
    EXPECT_EQ(v.PastaBotoes, "zefra");
    // The company the new database was seeded with is this machine's default: the cash desk and
    // the product registry work in it from the first login.
    Dataset maquina(&QvDbGlobal().Local);
    ASSERT_TRUE(AbrirSql(maquina, &QvDbGlobal().Local, "select empresalocal from configgrla0"));
    EXPECT_EQ(maquina.fieldByName("empresalocal").asString(), "Empresa");
    Dataset log(&QvDbGlobal().Rede);
    ASSERT_TRUE(AbrirSql(log, &QvDbGlobal().Rede, "select operacao,detalhe from " + NomeTabelaLog));
    QStringList linhas;
    for (log.first(); !log.eof(); log.next())
        linhas << log.fieldByName("operacao").asString() + ": " + log.fieldByName("detalhe").asString();
    // Nothing failed on the way: the start-up row is the only one.
    ASSERT_EQ(linhas.size(), 1) << linhas.join("\n").toStdString();
    EXPECT_TRUE(linhas[0].startsWith("Iniciando Sistemas: ")) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].endsWith("Iniciando Sistemas")) << linhas[0].toStdString();
}
