#include "tables/descricao_tabela.h"
#include "tables/ui/tabelas_admin.h"
#include "tables/ui/tabelas_organizador.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "support/zefra_test.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>

namespace {

class TabelasOrganizadorTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"assunto", "priori"});
        tipoAntes = TipoUsuarioAtivo;
        direitosAntes = EstadoVariaveis().ListaDireitos;
    }
    void TearDown() override
    {
        delete tela.data();
        TipoUsuarioAtivo = tipoAntes;
        EstadoVariaveis().ListaDireitos = direitosAntes;
        ZefraTest::TearDown();
    }
    // The window as it stands after opening: none when it was modal, answered and gone.
    TTabelasAdmin* abrir(const QString& editor)
    {
        delete tela.data();
        const DescricaoTabela* d = DescricaoDoEditor(editor);
        EXPECT_NE(d, nullptr) << editor.toStdString();
        tela = new TTabelasAdmin;
        tela->Editar(*d, "1");
        return tela.data();
    }
    QPointer<TTabelasAdmin> tela;
    QString tipoAntes;
    QStringList direitosAntes;
};

// The organizer's subject and priority labels open these two through the window registry's
// "TTabelasAdmin." names; who may change what follows the user's rights and type.
TEST_F(TabelasOrganizadorTest, AssuntoEPrioridadeComSeusDireitos)
{
    db->exec("insert into assunto (assunto,descricao) values ('BALCÃO','atendimento no balcão')");
    db->exec("insert into priori (prioridade) values ('URGENTE'),('NORMAL')");

    struct Caso
    {
        const char* nome;
        QString tipo;
        QStringList direitos;
        bool excluir, incluir, alterar;
    };
    const Caso prioridades[] = {
        {"balconista inclui, não muda", "", {}, false, true, false},
        {"supervisor faz tudo", "SUPERVISOR", {}, true, true, true},
    };
    for (const Caso& c : prioridades) {
        SCOPED_TRACE(c.nome);
        TipoUsuarioAtivo = c.tipo;
        // The priorities open modal, as the organizer's label asks for them.
        dialogos.whenOpened<TTabelasAdmin>([&c](TTabelasAdmin& t) {
            EXPECT_TRUE(t.windowTitle().contains("Tipo de Prioridade")) << t.windowTitle().toStdString();
            EXPECT_EQ(t.BtExcluir->isEnabled(), c.excluir);
            EXPECT_EQ(t.BtIncluir->isEnabled(), c.incluir);
            EXPECT_EQ(t.BtEditar->isEnabled(), c.alterar);
            EXPECT_EQ(t.Tabela.TabGen.recordCount(), 2);
            t.reject();
        });
        abrir("TTabelasAdmin.EditarPriori");
    }

    const Caso assuntos[] = {
        {"sem direito só filtra", "SUPERVISOR", {}, false, false, false},
        {"com os direitos do assunto",
         "",
         {"parlenkassuntoincluir", "parlenkassuntoalterar"},
         false,
         true,
         true},
    };
    for (const Caso& c : assuntos) {
        SCOPED_TRACE(c.nome);
        TipoUsuarioAtivo = c.tipo;
        EstadoVariaveis().ListaDireitos = c.direitos;
        TTabelasAdmin* aberta = abrir("EditarAssunto");
        ASSERT_NE(aberta, nullptr);
        TTabelasAdmin& t = *aberta;
        EXPECT_EQ(t.BtExcluir->isEnabled(), c.excluir);
        EXPECT_EQ(t.BtIncluir->isEnabled(), c.incluir);
        EXPECT_EQ(t.BtEditar->isEnabled(), c.alterar);
        EXPECT_TRUE(t.BtFiltro->isEnabled());
        // The subject's description is edited on the memo page below the grid.
        EXPECT_TRUE(t.Pg->isTabVisible(t.Pg->indexOf(t.PgMemo1)));
        EXPECT_EQ(t.Pg->tabText(t.Pg->indexOf(t.PgMemo1)), "Descrição do Assunto");
        EXPECT_EQ(t.DbMemo1->toPlainText(), "atendimento no balcão");
    }

    // Opened for a subject, the screen lists that subject's rows alone.
    db->exec("insert into assunto (assunto) values ('ENTREGA')");
    AbrirEditorAssunto("ENTREGA");
    QPointer<TTabelasAdmin> aberta;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TTabelasAdmin*>(w); t && t->isVisible() && t != tela)
            aberta = t;
    ASSERT_TRUE(aberta);
    EXPECT_EQ(aberta->Tabela.TabGen.recordCount(), 1);
    delete aberta.data();
}

} // namespace

namespace {

// The complementary page: the hidden columns an editor lists show as labelled boxes with their
// captions, and what is typed there reaches the row through the screen's save.
class PaginaComplementarTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void TearDown() override
    {
        delete tela.data();
        ZefraTest::TearDown();
    }
    QPointer<TTabelasAdmin> tela;
};

TEST_F(PaginaComplementarTest, ColunasOcultasDaContaEditadasNaPaginaComplementar)
{
    tabelasVazias({"conta"});
    db->exec("insert into conta (clienteconta,ativa,tipo,nomecedente,carteira) values ('Banco do "
             "Oeste','S','C','LOJA','09')");
    const DescricaoTabela* d = DescricaoDoEditor("EditarConta");
    ASSERT_NE(d, nullptr);
    const QStringList direitosAntes = EstadoVariaveis().ListaDireitos;
    EstadoVariaveis().ListaDireitos = {"cpralterarconta"};
    tela = new TTabelasAdmin;
    tela->Editar(*d, "1");
    EstadoVariaveis().ListaDireitos = direitosAntes;
    ASSERT_EQ(tela->Tabela.TabGen.recordCount(), 1);
    EXPECT_TRUE(tela->Pg->isTabVisible(tela->Pg->indexOf(tela->PgComplemento)));
    // Each listed column has its box, shown with the row's value under a caption.
    struct Caso
    {
        int slot;
        const char* coluna;
        const char* valor;
    };
    for (const Caso& c : {Caso{0, "nomecedente", "LOJA"}, Caso{11, "carteira", "09"}}) {
        SCOPED_TRACE(c.coluna);
        ASSERT_TRUE(tela->Lb[size_t(c.slot)]);
        ASSERT_TRUE(tela->Db[size_t(c.slot)]);
        EXPECT_FALSE(tela->Lb[size_t(c.slot)]->text().isEmpty());
        EXPECT_TRUE(tela->Db[size_t(c.slot)]->isVisibleTo(tela));
        EXPECT_EQ(tela->Db[size_t(c.slot)]->text(), c.valor);
    }
    // A typed value goes to the row and is stored by the screen's save.
    EXPECT_TRUE(tela->BtEditar->isEnabled());
    tela->Db[11]->setText("17");
    emit tela->Db[11]->editingFinished();
    EXPECT_EQ(tela->Tabela.TabGen.fieldByName("carteira").asString(), "17");
    EXPECT_EQ(int(tela->Tabela.TabGen.state()), int(Dataset::State::Edit));
    EXPECT_EQ(mensagens->count(), 0) << (mensagens->count() ? mensagens->last().text.toStdString() : "");
    tela->BtGravar->click();
    EXPECT_EQ(mensagens->count(), 0) << (mensagens->count() ? mensagens->last().text.toStdString() : "");
    EXPECT_EQ(value("select carteira from conta"), "17");
}

} // namespace
