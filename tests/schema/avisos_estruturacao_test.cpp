#include "core/db/qv_db.h"
#include "core/db/table_declaration.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/progress_service.h"
#include "schema/direitos_usuario.h"
#include "schema/generico_db.h"
#include "schema/structuring.h"
#include "schema/table_registry.h"
#include "schema_fixture.h"

#include <QRegularExpression>
#include <functional>

namespace {

class AvisosEstruturacaoTest : public SchemaTest
{
protected:
    void TearDown() override
    {
        EstadoVariaveis().MostrarProgressoEstrutura = "S";
        SchemaTest::TearDown();
    }
    // The texts the progress window and the floating notice were told, in order.
    QStringList textos()
    {
        QStringList t;
        for (const ScriptedProgress::Report& r : progresso->reports)
            t << r.kind + ":" + (r.kind == "show" && !r.title.isEmpty() ? r.title : r.text);
        return t;
    }
    ScopedScriptedProgress progresso;
};

} // namespace

TEST_F(AvisosEstruturacaoTest, EachStructuringStepSaysWhatItDoesUnlessTheSwitchIsOff)
{
    struct Caso
    {
        const char* nome;
        std::function<void()> passo;
        QString texto;
    } casos[] = {
        {"shared tables", [this] { EstruturarTabelas(db->name(), "Básico", "rede", "grupo", 1); },
         "show:Estruturando tabelas em rede - (" + db->name() + ")"},
        {"machine settings", [] { VerificarConfiguracaoMaquina(); }, "alert:Criando configuração..."},
        {"version settings", [] { QvDbGlobal().CriaConfigVersao(&QvDbGlobal().Rede); },
         "alert:Criando config versão"},
        {"first access",
         [this] {
             GenericoDbGlobal().CriaVendedor();
             GenericoDbGlobal().CriaVenSenBlob();
             db->exec("insert into vendedor (apelido) values ('SUPERVISOR')");
             db->exec("update vendedor set id_vendedor=recno");
             CriarDireitosUsuario("SUPERVISOR", "T");
         },
         "show:Ativando primeiro acesso"},
        {"local tables", [this] { EstruturarTabelasLocais(db->name()); },
         "show:Estruturando Tabelas Locais a0 - (" + db->name() + ")"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        progresso->reports.clear();
        c.passo();
        EXPECT_TRUE(textos().contains(c.texto)) << textos().join(" | ").toStdString();
    }
    // A switched-off progress shows no structuring window.
    EstadoVariaveis().MostrarProgressoEstrutura = "N";
    progresso->reports.clear();
    db->exec("drop table if exists configgrla0");
    EstruturarTabelas(db->name(), "Básico", "rede", "grupo", 1);
    VerificarConfiguracaoMaquina();
    EstruturarTabelasLocais(db->name());
    for (const QString& t : textos())
        EXPECT_FALSE(t.contains("Estruturando") || t.contains("Criando configuração")) << t.toStdString();
}

// A shared table made anew says so before it is read, as a local or scratch one does.
TEST_F(AvisosEstruturacaoTest, EachTableTellsWhetherItIsMadeOrCompared)
{
    QStringList vistos;
    struct Restaurar
    {
        std::function<void(const QString&, const QString&)> anterior = ProgressoEstruturacao;
        ~Restaurar() { ProgressoEstruturacao = anterior; }
    } restaurar;
    ProgressoEstruturacao = [&vistos](const QString&, const QString& texto) { vistos << texto; };
    struct Caso
    {
        const char* rotina;
        QStringList esperados;
    } casos[] = {
        {"CriaConfigTablet", {"Criando Arquivo configtablet", "Analisando Rerazaz configtablet"}},
        {"CriaConfigTablet", {"Analisando Rerazaz configtablet"}},
        {"CriaLocConfigDp", {"Criando Arquivo configdp", "Analisando Rerazaz configdp"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotina);
        vistos.clear();
        ASSERT_TRUE(CriarTabelaRegistrada(c.rotina, nullptr));
        EXPECT_EQ(vistos, c.esperados) << vistos.join(" | ").toStdString();
    }
}

// The re-indexing screen, while open, has each run size its gauge and show there the tables read
// for comparison and those made on this machine; a shared table made anew still tells the progress
// window. A screen a run has not found open yet, or one closed, leaves everything to that window.
TEST_F(AvisosEstruturacaoTest, AnOpenIndexingScreenIsSizedByEachRunAndShowsItsTables)
{
    QStringList janela;
    QStringList tela;
    QList<int> maximos;
    struct Restaurar
    {
        std::function<void(const QString&, const QString&)> progresso = ProgressoEstruturacao;
        std::function<void(const QString&)> indexacao = IndexacaoEstruturacao;
        std::function<void(int)> maximo = MaximoIndexacao;
        ~Restaurar()
        {
            ProgressoEstruturacao = progresso;
            IndexacaoEstruturacao = indexacao;
            MaximoIndexacao = maximo;
        }
    } restaurar;
    ProgressoEstruturacao = [&janela](const QString&, const QString& texto) { janela << texto; };
    const auto abrirTela = [&] {
        IndexacaoEstruturacao = [&tela](const QString& tabela) { tela << tabela; };
        MaximoIndexacao = [&maximos](int maximo) { maximos << maximo; };
    };
    const auto limpar = [&] {
        janela.clear();
        tela.clear();
        maximos.clear();
    };

    // Opened, but no run has started since: the progress window still tells the table.
    abrirTela();
    ASSERT_TRUE(CriarTabelaRegistrada("CriaLocConfigDp", nullptr));
    EXPECT_EQ(janela, (QStringList{"Criando Arquivo configdp", "Analisando Rerazaz configdp"}));
    EXPECT_TRUE(tela.isEmpty());

    struct Caso
    {
        const char* nome;
        std::function<void()> rodar;
        QList<int> maximos;
        QStringList janela; // what the progress window is told of the table
        QStringList tela;   // what the screen is told of it
        const char* tabela;
    } casos[] = {
        {"a shared table made",
         [this] { EstruturarTabelas(db->name(), "Básico", "rede", "grupo", 330); },
         {330},
         {"Criando Arquivo grupo"},
         {"grupo"},
         "grupo"},
        {"a machine's table made",
         [this] {
             db->exec("drop table configdp");
             EstruturarTabelas(db->name(), "Básico", "maq", "configdp", 24);
         },
         {24},
         {},
         {"configdp", "configdp"},
         "configdp"},
        {"the local tables", [this] { EstruturarTabelasLocais(db->name()); }, {7}, {}, {}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpar();
        c.rodar();
        EXPECT_EQ(maximos, c.maximos);
        if (c.tabela) {
            const QString t = QString::fromLatin1(c.tabela);
            EXPECT_EQ(janela.filter(QRegularExpression(" " + t + "$")), c.janela)
                << janela.join(" | ").toStdString();
            EXPECT_EQ(tela.filter(QRegularExpression("^" + t + "$")), c.tela)
                << tela.join(" | ").toStdString();
        }
    }

    // Closed: the next run goes back to the progress window alone.
    IndexacaoEstruturacao = nullptr;
    MaximoIndexacao = nullptr;
    limpar();
    db->exec("drop table configdp");
    ASSERT_TRUE(CriarTabelaRegistrada("CriaLocConfigDp", nullptr));
    EXPECT_EQ(janela, (QStringList{"Criando Arquivo configdp", "Analisando Rerazaz configdp"}));
}
