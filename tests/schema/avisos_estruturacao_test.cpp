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
