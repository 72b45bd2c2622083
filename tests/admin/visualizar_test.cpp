/*
 * Checks the text viewer, with and without a table row to save into, and the opening of web pages.
 * Each dialog is scripted before the call that opens it, and the outcome is read from the session,
 * the last message and the client row. The web test needs no database, as it replaces the global
 * opener with a recorder.
 */
#include "support/zefra_test.h"

#include "admin/visualizar.h"
#include "core/session/variaveis_estado.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class VisualizarTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // Without this return a skipped test would go on to use the database.
        if (IsSkipped())
            return;
        tabelasVazias({"cliente"});
        db->exec("insert into cliente (recno,fantasia,cidade) values (7,'MARIA','antes')");
    }
};

TEST_F(VisualizarTest, WithoutADatasetOrTableItIsReadOnlyAndTheTextStaysInMemoApoio)
{
    dialogos.whenOpened<TVisualizar>([](TVisualizar& j) {
        EXPECT_FALSE(j.BtSalvar->isVisibleTo(&j));
        EXPECT_TRUE(j.MemoView->isReadOnly());
        EXPECT_EQ(j.windowTitle(), "Observação");
        j.MemoView->setPlainText("linha 1\nlinha 2");
        j.reject();
    });
    // No table, column or condition is given, which is what leaves the viewer without a save
    // button.
    VisualizarTexto("  um texto  ", "Observação");
    EXPECT_EQ(EstadoVariaveis().MemoApoio, (QStringList{"linha 1", "linha 2"}));
}

// "alterações gravadas" only for a row that was written; otherwise the viewer says so and stays.
TEST_F(VisualizarTest, SavingIntoATableRowSaysSavedOnlyWhenTheRowWasWritten)
{
    const struct
    {
        // Only recno 7 exists: the first condition updates it, the second finds nothing to write.
        const char* condicao;
        const char* mensagem;
        const char* cidade;
    } casos[] = {
        {"recno=7", "alterações gravadas !!!", "d'avila \\ novo"},
        {"recno=8", "as alterações não foram gravadas", "d'avila \\ novo"},
    };
    db->exec("update cliente set cidade='antes'");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.condicao);
        bool aberta = true;
        dialogos.whenOpened<TVisualizar>([&](TVisualizar& j) {
            j.MemoView->setPlainText("d'avila \\ novo");
            j.BtSalvarClick();
            // Read right after saving, since the viewer closes itself on success and must be
            // rejected otherwise.
            aberta = j.isVisible();
            if (aberta)
                j.reject();
        });
        VisualizarTexto("antes", "Obs", nullptr, nullptr, c.condicao, "cidade", "cliente");
        EXPECT_TRUE(mensagens->last().text.contains(QString::fromUtf8(c.mensagem)))
            << mensagens->last().text.toStdString();
        EXPECT_EQ(aberta, QString(c.condicao) == "recno=8");
    }
    // Quote and backslash come back as typed, so the update escaped both.
    EXPECT_EQ(value("select cidade from cliente where recno=7"), "d'avila \\ novo");
}

TEST(VisualizadorWebTest, WebPagesGoToTheDesktopBrowserOtherKindsDoNothing)
{
    const auto anterior = AbridorPaginaWeb;
    QList<QUrl> abertas;
    AbridorPaginaWeb = [&](const QUrl& u) {
        abertas << u;
        return true;
    };
    ExecutarVisualizador("foto", "https://exemplo.com.br/a");
    ExecutarVisualizador("web", "https://exemplo.com.br/ajuda?x=1");
    // Restored before the check, because the recorder holds a reference to the local list.
    AbridorPaginaWeb = anterior;
    // One address: the "foto" call left no trace.
    EXPECT_EQ(abertas, QList<QUrl>{QUrl("https://exemplo.com.br/ajuda?x=1")});
}

} // namespace
