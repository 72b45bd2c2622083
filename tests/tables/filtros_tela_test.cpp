/*
 * Opens the Sintegra editor with its window, presses the filter button, fills the page and
 * confirms, then checks the row count, the title and that the page closes. The fixture owns the
 * window through a guarded pointer: abrir creates it, campo looks up the page's fields in it, and
 * TearDown deletes it.
 */
#include "tables/tabelas_admin.h"

#include "core/session/globais.h"
#include "support/zefra_test.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace {

// The filter pages on the screen: what the confirm re-reads, and when.
class FiltrosTelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"sint60a"});
        NomeUsuario = "ANA";
    }
    void TearDown() override
    {
        // Deleted before the base class tears down; after a skipped SetUp the pointer is still
        // null and the delete does nothing.
        delete tela.data();
        ZefraTest::TearDown();
    }
    TTabelasAdmin& abrir(const char* editor)
    {
        DescricaoTabela d = *DescricaoDoEditor(editor);
        d.modo = ModoEditor::SemEspera;
        tela = new TTabelasAdmin;
        tela->Editar(d, {});
        return *tela;
    }
    QLineEdit* campo(const char* nome) { return tela->PnFiltrar->findChild<QLineEdit*>(nome); }
    QPointer<TTabelasAdmin> tela;
};

// The Sintegra rows are re-read only when a field of the page is filled: an empty confirm keeps
// the rows on the screen as they are.
TEST_F(FiltrosTelaTest, SintegraRelidoSoComCampoPreenchido)
{
    db->exec("insert into sint60a (empresa,emissao) values ('LOJA','2026-01-05'),('OUTRA','2026-02-05')");
    TTabelasAdmin& t = abrir("EditarSint60A");
    ASSERT_EQ(t.Tabela.TabGen.recordCount(), 2);
    db->exec("insert into sint60a (empresa,emissao) values ('LOJA','2026-03-05')");
    const QString titulo = t.windowTitle();
    struct Caso
    {
        const char* empresa;
        const char* inicio;
        int linhas;
        QString titulo;
    };
    // The cases run in order on one window. The table holds three rows by now, so a re-read
    // without condition would show 3: the 2 of the empty confirms means old rows. LOJA matches
    // January and March, the date matches February and March, and the last case keeps the title of
    // the one before.
    const Caso casos[] = {
        {"", "", 2, titulo},
        {"  ", "", 2, titulo},
        {"LOJA", "", 2, "Arquivo Sintegra Tipo 60 A - 2 Registro(s)"},
        {"", "01/02/2026", 2, "Arquivo Sintegra Tipo 60 A - 2 Registro(s)"},
        {"", "", 2, "Arquivo Sintegra Tipo 60 A - 2 Registro(s)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + "|" + c.inicio);
        t.BtFiltro->click();
        ASSERT_TRUE(campo("EdEmpresa") && campo("EdInicio"));
        campo("EdEmpresa")->setText(c.empresa);
        campo("EdInicio")->setText(c.inicio);
        t.SigaFiltrar->click();
        EXPECT_EQ(t.Tabela.TabGen.recordCount(), c.linhas);
        EXPECT_EQ(t.windowTitle(), c.titulo);
        EXPECT_TRUE(t.PnFiltrar->isHidden());
    }
}

} // namespace
