#include "core/services/progresso.h"
#include "core/session/rights_checks.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/message_service.h"
#include "platform/ui/progress_service.h"
#include "support/zefra_test.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// The family's reset puts the whole plain state back before and after each test.
class EstadoTest : public ZefraTestBase
{
};

class EstadoContado : public TEstadoVariaveis
{
public:
    int alterados = 0;

protected:
    void TextoAlterado(QString TEstadoVariaveis::*texto) override
    {
        if (texto == &TEstadoVariaveis::SistemaAtivo)
            ++alterados;
    }
};

} // namespace

TEST_F(EstadoTest, RightsOptionsAndModuleNameAreReadWithoutAnyWidget)
{
    // An earlier case of the process may have made the global-state form, which lives to the end
    // of the process: a fresh session reads the plain state all the same, and reading makes no
    // window.
    const qsizetype janelas = QGuiApplication::allWindows().size();
    TEstadoVariaveis& v = EstadoVariaveis();
    EXPECT_EQ(&v, &SessaoAtual().Estado);
    v.NomeModulo = "Nivaro Rerazaz Zefra";
    v.ListaDireitos = {"vendaincluir"};
    v.ListaConfigLocal = {"usotouchscreen"};

    EXPECT_EQ(EstadoVariaveis().NomeModulo, "Nivaro Rerazaz Zefra");
    EXPECT_TRUE(TemDireito("VendaIncluir", true));
    EXPECT_FALSE(TemDireito("vendaexcluir", false));
    EXPECT_TRUE(ConfigLocalAtiva("UsoTouchScreen"));
    EXPECT_FALSE(ConfigLocalAtiva("backupautomatico"));
    EXPECT_FALSE(v.ConfigBase.isEmpty()); // the option catalogue comes with the plain state
    EXPECT_EQ(QGuiApplication::allWindows().size(), janelas);
}

TEST_F(EstadoTest, AlterarTextoTellsOnlyARealChange)
{
    EstadoContado estado;
    estado.AlterarTexto(&TEstadoVariaveis::SistemaAtivo, "Zefra");
    estado.AlterarTexto(&TEstadoVariaveis::SistemaAtivo, "Zefra");
    EXPECT_EQ(estado.SistemaAtivo, "Zefra");
    EXPECT_EQ(estado.alterados, 1);
    estado.AlterarTexto(&TEstadoVariaveis::TipoNegocio, "Loja");
    EXPECT_EQ(estado.alterados, 1);
}

TEST_F(EstadoTest, AnInstalledStateTakesOverTheValuesAndHandsThemBack)
{
    EstadoVariaveis().NomeModulo = "antes";
    {
        TEstadoVariaveis outro;
        InstalarEstadoVariaveis(&outro);
        EXPECT_EQ(&EstadoVariaveis(), &outro);
        EXPECT_EQ(outro.NomeModulo, "antes");
        outro.NomeModulo = "depois";
        RetirarEstadoVariaveis(&outro);
    }
    EXPECT_EQ(EstadoVariaveis().NomeModulo, "depois");
}

TEST(Progresso, ReportsGoToTheInstalledServiceWithoutAWindow)
{
    {
        ScopedScriptedProgress progresso;
        MostrarProgresso("Estruturando arquivos", "empresa", 0, 24, 0);
        ControlarProgresso({}, "fechar", {}, 0, 0);
        MostrarAlerta("Aguarde", 3);
        ASSERT_EQ(progresso->reports.size(), 3u);
        EXPECT_TRUE(progresso->saw("empresa"));
        EXPECT_EQ(progresso->reports[1].text, "fechar");
        EXPECT_EQ(progresso->reports[2].number, 3);
    }
    // With nothing installed the reports go nowhere: a routine never opens a window itself.
    const auto antes = QGuiApplication::allWindows();
    auto anterior = ProgressService::install(nullptr);
    MostrarProgresso("Estruturando arquivos", "empresa", 0, 24, 0);
    MostrarAlerta("Aguarde", 0);
    EXPECT_EQ(QGuiApplication::allWindows().size(), antes.size());
    ProgressService::install(std::move(anterior));
}
