/*
 * Opens the kit and recipe editors once per combination of editor, mode and user rights, and
 * checks what the window then shows and allows. Each case puts its rights in the global state,
 * looks up the editor's description by name and mode, and opens a fresh window from a copy of it.
 * The fixture empties the tables beforehand and afterwards removes the last window and the rights.
 */
#include "tables/ui/tabelas_admin.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "support/zefra_test.h"

#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The food-service kits and recipes: the caller's "Tarvel" opens the editor's own variant with
// its keys, pictures, caption and listings; any other mode keeps the plain editor.
class VariantesTabelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip in the base set-up only returns from that function, so this one must stop by
        // itself before touching the tables.
        if (IsSkipped())
            return;
        tabelasVazias({"kit", "kitprima"});
        NomeUsuario = "ANA";
    }
    void TearDown() override
    {
        // The QPointer turns null if the window is already gone, and deleting null does nothing.
        delete tela.data();
        EstadoVariaveis().ListaDireitos.clear();
        ZefraTest::TearDown();
    }
    QPointer<TTabelasAdmin> tela;
};

TEST_F(VariantesTabelaTest, KitsEReceitasDoFastFood)
{
    struct Caso
    {
        const char* editor;
        const char* modo;
        QStringList direitos;
        QString titulo;
        bool incluir;
        bool tablet;
        QStringList listagens;
        // The fast-food picture may be picked and cleared.
        bool imagem = true;
    };
    // With "Tarvel" the kit needs gourmetkitincluir to include, and incluirkit alone leaves the
    // button off; without a mode it is the reverse. Rows that leave out the last value expect the
    // picture buttons enabled.
    const Caso casos[] = {
        {"EditarKit", "Tarvel", {"gourmetkitincluir"}, "Kit de Produtos", true, true, {}, false},
        {"EditarKit", "Tarvel", {"incluirkit"}, "Kit de Produtos", false, true, {}, false},
        {"EditarKit", "Tarvel", {"gourmetkitimagem"}, "Kit de Produtos", false, true, {}, true},
        {"EditarKit", "", {"incluirkit"}, "Kit de Produtos", true, false, {}},
        {"EditarKit", "", {"gourmetkitincluir"}, "Kit de Produtos", false, false, {}},
        {"EditarKitPrima",
         "Tarvel",
         {"receitaincluir"},
         "Tabela de Índice técnico de produção",
         true,
         false,
         {"Receita única", "Receita Listagem"}},
        {"EditarKitPrima", "Produção", {"producaokitprimaincluir"}, "Kit de Matéria Prima", true, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.modo);
        EstadoVariaveis().ListaDireitos = c.direitos;
        const DescricaoTabela* d = DescricaoDoEditor(c.editor, c.modo);
        ASSERT_TRUE(d);
        // The mode is changed on a copy, because the lookup returns a pointer to a description
        // that later lookups may return again.
        DescricaoTabela semEspera = *d;
        semEspera.modo = ModoEditor::SemEspera;
        delete tela.data();
        tela = new TTabelasAdmin;
        tela->Editar(semEspera, {});
        EXPECT_TRUE(tela->windowTitle().startsWith(" " + c.titulo + " - "))
            << tela->windowTitle().toStdString();
        EXPECT_EQ(tela->BtIncluir->isEnabled(), c.incluir);
        EXPECT_EQ(tela->Pg->isTabVisible(tela->Pg->indexOf(tela->PgTablet)), c.tablet);
        EXPECT_EQ(tela->ImagemFast->isEnabled(), c.imagem);
        EXPECT_EQ(tela->BtNewLimpa->isEnabled(), c.imagem);
        QStringList listagens;
        for (int i = 0; i < tela->CbTipoListagem->count(); ++i)
            listagens << tela->CbTipoListagem->item(i)->text();
        // The panel's list keeps its own order.
        QStringList esperadas = c.listagens;
        // Both sides are sorted, so only the names and their number are compared.
        listagens.sort();
        esperadas.sort();
        EXPECT_EQ(listagens, esperadas);
    }
    // A mode no variant names keeps the plain editor; the plain name never finds a variant.
    EXPECT_EQ(DescricaoDoEditor("EditarKit", "Produção"), DescricaoDoEditor("EditarKit"));
    EXPECT_TRUE(DescricaoDoEditor("TTabelasAdmin.EditarKitPrima")->variante.isEmpty());
}

} // namespace
