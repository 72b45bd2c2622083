#include "support/zefra_test.h"

#include "admin/ui/form_indexa.h"
#include "admin/ui/janelas_admin.h"
#include "core/db/machine_tables.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/progress_service.h"
#include "schema/structuring.h"
#include "schema/version_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// "Verificação de Integridade dos arquivos" on a single-machine installation whose shared, local
// and scratch databases are the test's.
class FormIndexaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        PastaSistema = pasta.path() + "/" + db->name();
        QDir().mkpath(PastaSistema);
        CodigoMaquina = "a0";
        NomeTabelaConfigGrl = "configgrla0";
        VersaoSistema = "5.0.1-3";
        EstadoVariaveis().NomeVariavelVersaoConfig = "Versaozefra";
        EstadoVariaveis().NomeVariavelVersaoRede = "Versaozefra";
        QvDbGlobal().CriaConfigMaq();
        QvDbGlobal().CriaConfigVersao(&QvDbGlobal().Rede);
        db->exec("update configgrla0 set Versaozefra='5.0.0-001'");
        db->exec("update configversao set Versaozefra='5.0.0-001'");
    }
    QString versaoLocal() { return value("select Versaozefra from configgrla0 limit 1"); }
    QString versaoRede() { return value("select Versaozefra from configversao limit 1"); }
    bool temMarca() const { return QFile::exists(ArquivoMarcaEstrutura()); }

    QTemporaryDir pasta;
};

// Nothing ticked, or "NAO" to the question: nothing runs and nothing is stamped.
TEST_F(FormIndexaTest, AsksFirstAndRunsNothingWithoutATick)
{
    TFormIndexa tela;
    tela.SigaIndexa->click();
    EXPECT_TRUE(mensagens->saw("é necessário marcar que tipo de indexação"));
    tela.CkEstrutura->setChecked(true);
    mensagens->answer("NAO");
    tela.SigaIndexa->click();
    EXPECT_TRUE(mensagens->last().text.contains("deseja fazer a verificação de integridade"));
    EXPECT_EQ(versaoLocal(), "5.0.0-001");
    EXPECT_FALSE(temMarca());

    // The structure update runs alone.
    tela.CkRede->setChecked(true);
    EXPECT_FALSE(tela.CkEstrutura->isChecked());
    tela.CkEstrutura->setChecked(true);
    EXPECT_FALSE(tela.CkRede->isChecked());
}

// Each tick does its own work: the structure update stamps both versions and the mark file and
// stays open; the scratch tables stamp nothing; this machine's run stamps only its own version,
// tells its outcome once and closes.
TEST_F(FormIndexaTest, EachWorkStampsWhatItCovers)
{
    const struct
    {
        QCheckBox* TFormIndexa::*caixa;
        const char* local;
        const char* rede;
        bool marca;
        bool fecha;
        int avisos;
    } casos[] = {
        {&TFormIndexa::CkTmp, "5.0.0-001", "5.0.0-001", false, false, 0},
        {&TFormIndexa::CkLocal, "5.0.1-3", "5.0.0-001", true, true, 1},
        {&TFormIndexa::CkEstrutura, "5.0.1-3", "5.0.1-3", true, false, 0},
    };
    for (const auto& c : casos) {
        TFormIndexa tela;
        tela.show();
        (tela.*c.caixa)->setChecked(true);
        const int antes = mensagens->count();
        mensagens->answer("SIM");
        tela.SigaIndexa->click();
        const std::string caso = (tela.*c.caixa)->text().toStdString();
        EXPECT_EQ(versaoLocal(), c.local) << caso;
        EXPECT_EQ(versaoRede(), c.rede) << caso;
        EXPECT_EQ(temMarca(), c.marca) << caso;
        EXPECT_EQ(tela.isVisible(), !c.fecha) << caso;
        // The question, then the run's own outcome: never a second "all indexed" after it.
        int avisos = 0;
        for (int i = antes + 1; i < mensagens->count(); ++i)
            avisos += mensagens->shown[size_t(i)].text.contains("indexados") ? 1 : 0;
        EXPECT_EQ(avisos, c.avisos) << caso;
        if (c.fecha) {
            EXPECT_NE(tela.LbNomeArquivo->text(), "") << "the tables worked on are shown";
            EXPECT_GT(tela.Ga01->value(), 0);
        }
    }
}

// While the screen is open it is the structuring's only display: a run opens no progress window
// of its own over it; once it is closed the runs show their window again.
TEST_F(FormIndexaTest, WhileOpenTheRunsShowNoProgressWindowOfTheirOwn)
{
    const auto janelasDeEstrutura = [](ScopedScriptedProgress& p) {
        int n = 0;
        for (const ScriptedProgress::Report& r : p->reports)
            n += r.kind == "show" && r.title.startsWith("Estruturando") ? 1 : 0;
        return n;
    };
    {
        ScopedScriptedProgress progresso;
        TFormIndexa tela;
        tela.show();
        tela.CkTmp->setChecked(true);
        mensagens->answer("SIM");
        tela.SigaIndexa->click();
        EXPECT_EQ(tela.LbEtapa1->text(), "Indexando Arquivos Tmp");
        EXPECT_EQ(janelasDeEstrutura(progresso), 0);
    }
    EXPECT_EQ(EstadoVariaveis().MostrarProgressoEstrutura, "S");
    ScopedScriptedProgress depois;
    EstruturarTabelas(NomeBancoTemporario(), "Básico", "tmp", "tempgeral", 1);
    EXPECT_EQ(janelasDeEstrutura(depois), 1);
}

// The start-up's unattended run, once the administration has registered its windows, is shown
// on the screen: its work ticked, its buttons disabled and hidden, its steps named on it and no
// progress window of the structuring's own; the screen closes at the end.
TEST_F(FormIndexaTest, ARodadaDaPartidaApareceNaTelaSemBotoes)
{
    RegistrarJanelasAdmin();
    ASSERT_TRUE(bool(IndexacaoNaTela));
    const auto abertas = [] {
        QList<TFormIndexa*> telas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<TFormIndexa*>(w); t && t->isVisible())
                telas << t;
        return telas;
    };
    bool rodou = false;
    IndexacaoNaTela({.estrutura = true, .etapa = {}}, [&](const OpcoesIndexacao& o) {
        rodou = true;
        const QList<TFormIndexa*> telas = abertas();
        ASSERT_EQ(telas.size(), 1);
        TFormIndexa* tela = telas.front();
        EXPECT_TRUE(tela->CkEstrutura->isChecked());
        EXPECT_FALSE(tela->CkRede->isChecked());
        for (QPushButton* b : {tela->SigaIndexa, tela->SaidaIndexa})
            EXPECT_TRUE(b->isHidden() && !b->isEnabled()) << b->text().toStdString();
        EXPECT_EQ(EstadoVariaveis().MostrarProgressoEstrutura, "N");
        EXPECT_TRUE(o.estrutura);
        ASSERT_TRUE(bool(o.etapa));
        o.etapa("1/5 Arquivos Maq");
        EXPECT_EQ(tela->LbEtapa1->text(), "1/5 Arquivos Maq");
    });
    IndexacaoNaTela = {};
    EXPECT_TRUE(rodou);
    EXPECT_TRUE(abertas().isEmpty());
    EXPECT_EQ(EstadoVariaveis().MostrarProgressoEstrutura, "S");
}

// Each run tells the screen its steps by name, in order; an auxiliary module program skips the
// shared database and this machine's tables, but still repairs the customer ids and the scratch
// tables.
TEST_F(FormIndexaTest, EachRunNamesItsSteps)
{
    const struct
    {
        bool rede, local, tmp;
        const char* auxiliar;
        QStringList etapas;
    } casos[] = {
        {false, true, false, "N",
         {"1/5 Arquivos Maq", "2/5 Arquivos Locais", "3/5 Configuração Local", "4/5 Cest pelo NCM",
          "5/5 Arquivos Tmp"}},
        {false, true, false, "S", {"5/5 Arquivos Tmp"}},
        {true, false, false, "S", {"3/6 Arquivos Maq", "4/6 Arquivos Locais", "5/6 Config Local", "6/6 Arquivos Tmp"}},
        {false, false, true, "N", {"Indexando Arquivos Tmp"}},
    };
    const QString antes = ModuloAuxiliar;
    for (const auto& c : casos) {
        QStringList vistas;
        OpcoesIndexacao o;
        o.rede = c.rede;
        o.local = c.local;
        o.tmp = c.tmp;
        o.etapa = [&vistas](const QString& e) { vistas << e; };
        ModuloAuxiliar = c.auxiliar;
        IndexarArquivos(o, "configgrla0", "Versaozefra", "Versaozefra", "5.0.1-3");
        EXPECT_EQ(vistas, c.etapas) << vistas.join(" | ").toStdString();
    }
    ModuloAuxiliar = antes;
}

} // namespace
