/*
 * Checks the viewers for text, web pages and pictures. The text tests script the dialog before
 * calling VisualizarTexto, then read what was left in the session, the message shown, the client
 * row or the activity log. The web test swaps the global page opener for one that records
 * addresses, and the picture test builds its own files in a temporary folder. Both of these do
 * without the database fixture.
 */
#include "support/zefra_test.h"

#include "admin/ui/visualizar.h"
#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/session/variaveis_estado.h"

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every test starts with a single client, recno 7, so a condition on recno 8 is valid but matches
// no row.
class VisualizarTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // The base may have skipped the test, and its return does not end this function.
        if (IsSkipped())
            return;
        tabelasVazias({"cliente"});
        db->exec("insert into cliente (recno,fantasia,cidade) values (7,'MARIA','antes')");
    }
};

TEST_F(VisualizarTest, WithoutADatasetOrTableItIsReadOnlyAndTheTextStaysInMemoApoio)
{
    dialogos.whenOpened<TVisualizar>([](TVisualizar& j) {
        // isVisibleTo asks whether the button would show along with the window, so the answer does
        // not depend on the window being on screen yet.
        EXPECT_FALSE(j.BtSalvar->isVisibleTo(&j));
        EXPECT_TRUE(j.MemoView->isReadOnly());
        EXPECT_EQ(j.windowTitle(), "Observação");
        // Read-only stops typing, not setPlainText, so the text can still be changed from here.
        j.MemoView->setPlainText("linha 1\nlinha 2");
        j.reject();
    });
    VisualizarTexto("  um texto  ", "Observação");
    // MemoApoio gets one entry a line, even though the viewer was left by reject.
    EXPECT_EQ(EstadoVariaveis().MemoApoio, (QStringList{"linha 1", "linha 2"}));
}

// "alterações gravadas" only for a row that was written; otherwise the viewer says so and stays.
TEST_F(VisualizarTest, SavingIntoATableRowSaysSavedOnlyWhenTheRowWasWritten)
{
    const struct
    {
        const char* condicao;
        const char* mensagem;
        const char* cidade;
    } casos[] = {
        {"recno=7", "alterações gravadas !!!", "d'avila \\ novo"},
        {"recno=8", "as alterações não foram gravadas", "d'avila \\ novo"},
    };
    // Starts from another text, so the final select cannot pass on a value that was already there.
    db->exec("update cliente set cidade='antes'");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.condicao);
        bool aberta = true;
        dialogos.whenOpened<TVisualizar>([&](TVisualizar& j) {
            // The apostrophe and the single backslash this literal stands for both mean something
            // in SQL, and must reach the column unchanged.
            j.MemoView->setPlainText("d'avila \\ novo");
            j.BtSalvarClick();
            // A saved row closes the viewer. For recno 8 it stays open and has to be rejected, or
            // VisualizarTexto would go on waiting.
            aberta = j.isVisible();
            if (aberta)
                j.reject();
        });
        VisualizarTexto("antes", "Obs", nullptr, nullptr, c.condicao, "cidade", "cliente");
        EXPECT_TRUE(mensagens->last().text.contains(QString::fromUtf8(c.mensagem)))
            << mensagens->last().text.toStdString();
        EXPECT_EQ(aberta, QString(c.condicao) == "recno=8");
    }
    EXPECT_EQ(value("select cidade from cliente where recno=7"), "d'avila \\ novo");
}

// An update the server refuses says so and is written to the activity log.
TEST_F(VisualizarTest, AnUpdateTheServerRefusesIsLogged)
{
    // The month comes from the server's date, which may differ from this machine's around
    // midnight.
    const QString log = NomeTabelaLogDe(QDate::fromString(value("select curdate()"), "yyyy-MM-dd"));
    CriarTabelaLog(log);
    // Emptied, so the one entry counted below belongs to this update.
    db->exec("delete from " + log);
    dialogos.whenOpened<TVisualizar>([&](TVisualizar& j) {
        j.MemoView->setPlainText("novo");
        j.BtSalvarClick();
        j.reject();
    });
    // No such column exists in cliente, which makes the server refuse the statement itself, unlike
    // a condition that matches nothing.
    VisualizarTexto("antes", "Obs", nullptr, nullptr, "recno=7", "semcoluna", "cliente");
    EXPECT_TRUE(mensagens->last().text.contains("as alterações não foram gravadas"));
    EXPECT_EQ(count("select count(*) from " + log + " where detalhe like '%update cliente set semcoluna=%'"),
              1);
}

TEST(VisualizadorWebTest, WebPagesGoToTheDesktopBrowserOtherKindsDoNothing)
{
    // The opener is a global shared with other tests, so it is kept here and put back.
    const auto anterior = AbridorPaginaWeb;
    QList<QUrl> abertas;
    AbridorPaginaWeb = [&](const QUrl& u) {
        abertas << u;
        return true;
    };
    // A valid web address under another kind: the kind alone keeps it from being opened.
    ExecutarVisualizador("foto", "https://exemplo.com.br/a");
    ExecutarVisualizador("web", "https://exemplo.com.br/ajuda?x=1");
    // Only web pages reach the desktop: a file or another scheme would be opened or run by it.
    for (const char* fora : {"/usr/bin/xterm", "file:///etc/passwd", "ftp://exemplo.com.br/a",
                             "javascript:alert(1)", "smb://servidor/pasta", ""})
        ExecutarVisualizador("web", fora);
    ExecutarVisualizador("web", "www.exemplo.com.br");
    // Put back before the checks, as the replacement refers to the local list and must not outlive
    // it.
    AbridorPaginaWeb = anterior;
    EXPECT_EQ(abertas,
              (QList<QUrl>{QUrl("https://exemplo.com.br/ajuda?x=1"), QUrl("http://www.exemplo.com.br")}));
}

// The picture viewer shows the file at its own size in a window 80% of the screen; each of its
// buttons and Esc close it; a file that is no picture opens nothing.
TEST(QvViewTest, ShowsThePictureAndClosesByEachButtonAndEsc)
{
    QTemporaryDir pasta;
    // An uneven size, so a picture scaled to the window would not pass for the original.
    QImage imagem(321, 123, QImage::Format_RGB32);
    imagem.fill(Qt::darkCyan);
    const QString arquivo = pasta.filePath("contador.png");
    ASSERT_TRUE(imagem.save(arquivo));
    // The name says picture and the content does not, so the refusal has to come from reading the
    // file.
    QFile texto(pasta.filePath("nao_imagem.jpg"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("isto não é uma imagem");
    texto.close();

    ScriptedDialogs& dialogos = ScriptedDialogs::program();
    const QSize tela = QGuiApplication::primaryScreen()->size();
    // std::function gives the three lambdas one type, so they fit in an array.
    const std::function<void(TQvView&)> fechar[] = {
        [](TQvView& j) { j.BtSaida->click(); },
        [](TQvView& j) { j.BtZoomMenos->click(); },
        [](TQvView& j) { QTest::keyClick(&j, Qt::Key_Escape); },
    };
    for (const auto& f : fechar) {
        bool aberta = false;
        dialogos.whenOpened<TQvView>([&](TQvView& j) {
            aberta = true;
            EXPECT_EQ(j.windowTitle(), "Visualizador de Imagens");
            EXPECT_EQ(j.ImView->pixmap().size(), QSize(321, 123));
            // Integer arithmetic: a screen of 1920 by 1080 gives 1536 by 864.
            EXPECT_EQ(j.size(), QSize(tela.width() * 8 / 10, tela.height() * 8 / 10));
            EXPECT_EQ(j.BtZoomMenos->toolTip(), "Voltar ao tamanho original");
            // Runs last, once the open window has been checked.
            f(j);
        });
        EXPECT_TRUE(MostrarImagem(arquivo));
        EXPECT_TRUE(aberta);
    }
    // No answer is scripted for these two calls, since no window should open.
    EXPECT_FALSE(MostrarImagem(texto.fileName()));
    EXPECT_FALSE(MostrarImagem(pasta.filePath("ausente.png")));
}

} // namespace
