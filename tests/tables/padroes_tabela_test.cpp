#include "tables/modulo_tabela.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "schema/table_registry.h"
#include "support/zefra_test.h"

#include <QDate>

namespace {

class PadroesTabelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"conta", "banco", "tribpiscofins", "ccustos", "ccustop", "convenio", "pesquisaper",
                       "numerolivre"});
        for (const char* rotina : {"CriaPetVacina", "CriaModulos"})
            ASSERT_TRUE(CriarTabelaRegistrada(rotina, &QvDbGlobal().Rede));
        NomeUsuario = "ANA";
        IdUsuario = "12";
    }
};

// A new row starts with what its table fills by itself, so a clerk types only what is asked.
TEST_F(PadroesTabelaTest, UmaLinhaNovaComecaComOsValoresDaSuaTabela)
{
    struct Caso
    {
        const char* tabela;
        const char* coluna;
        QString esperado;
    };
    const Caso casos[] = {
        {"conta", "tipo", "C"},
        {"conta", "ativa", "S"},
        {"conta", "ativavendas", "S"},
        {"conta", "tipoinscricao", "J"},
        {"tribpiscofins", "isento", "N"},
        {"ccustos", "tipox", "A"},
        {"ccustos", "ativo", "S"},
        {"ccustop", "tipox", "A"},
        {"petvacina", "tipo", "Adulto"},
        {"petvacina", "dose", "1"},
        {"convenio", "regrafaturamento", "PAGAR REALIZADO"},
        {"convenio", "tabelaprocedimento", "PARTICULAR"},
        {"pesquisaper", "tipo", "sim ou não"},
        {"pesquisaper", "id_criador", "12"},
        {"pesquisaper", "datacriacao", QDate::currentDate().toString("dd/MM/yyyy")},
        {"modulos", "ativo", "S"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna);
        TTabela t;
        t.PodeIncluir = true;
        t.Abrir(DescricaoTabela{.editor = "Editar",
                                .tabela = c.tabela,
                                .sql = QString("select * from ") + c.tabela,
                                .titulo = {}});
        t.Incluir();
        EXPECT_EQ(t.TabGen.fieldByName(c.coluna).asString(), c.esperado);
        t.Cancelar();
    }

    // A bank account typed with its name and bank alone is saved.
    db->exec("insert into banco (descricao) values ('BANCO DO BRASIL')");
    TTabela t;
    t.PodeIncluir = true;
    t.Abrir(*DescricaoDoEditor("EditarConta"));
    t.Incluir();
    t.TabGen.fieldByName("clienteconta").setValue(QString("Movimento"));
    t.TabGen.fieldByName("nomebanco").setValue(QString("BANCO DO BRASIL"));
    t.Gravar();
    EXPECT_EQ(
        value(
            "select concat(tipo,ativa,ativavendas,tipoinscricao) from conta where clienteconta='Movimento'"),
        "CSSJ");
}

} // namespace
