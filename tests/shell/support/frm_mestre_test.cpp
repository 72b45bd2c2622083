/*
 * Drives the video lesson window, TFrmMestre, against a lesson table in the test database. The
 * fixture fills the table before a window is built, points the services at it and replaces the
 * opener of addresses with a recorder, so no browser starts. The tests then choose a module, sort,
 * play, add and delete, and check the window's dataset, the messages and the stored rows. Whether
 * the window may open and whether it allows editing are asked of the finished object through
 * criada() and edicao().
 */
#include "../../core/net/peers.h"
#include "core/db/qv_db.h"
#include "core/net/servicos_rede.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "schema/table_registry.h"
#include "shell/support/frm_mestre.h"
#include "support/zefra_test.h"
#include "video_aulas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class VideoAulaTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        RestaurarServicosRede();
        NomeUsuario = "ANA";
        // The cloud's lesson table, as the schema declares it.
        auto conexao = db->connect();
        ASSERT_TRUE(CriarTabelaRegistrada("CriaVideoAula", conexao.get()));
        // The three lessons of 'estoque' have a web address, none and a program's path, and their
        // order by date differs from that by title. In the path, C++ turns four backslashes into
        // two and the SQL literal turns those into one.
        db->exec("insert into videoaula (modulo,titulo,datahora,resumo,localweb) values "
                 "('estoque','Balanço','2026-01-10 10:00','Como contar','https://video.example/balanco'),"
                 "('estoque','Acerto','2026-03-01 09:00','Ajustes',''),"
                 "('estoque','Compra','2026-02-01 08:00','Entradas','C:\\\\nivaro\\\\x.exe'),"
                 "('caixa','Abertura','2026-01-01 08:00','',"
                 "'https://video.example/abertura')");
        ApontarVideoAulas(*db, sonda.port);
        // The opener is static and outlives the fixture that the new one points to, so it is kept
        // here and put back in TearDown.
        anterior = TFrmMestre::AbridorEndereco;
        TFrmMestre::AbridorEndereco = [this](const QUrl& url) {
            abertos << url.toString();
            return true;
        };
    }
    void TearDown() override
    {
        TFrmMestre::AbridorEndereco = anterior;
        RestaurarServicosRede();
        ZefraTest::TearDown();
    }
    // Walks the window's own dataset and leaves it at the end; a caller that needs a certain row
    // must locate it afterwards.
    QStringList titulos(TFrmMestre& f)
    {
        QStringList r;
        for (f.VideoAula.first(); !f.VideoAula.eof(); f.VideoAula.next())
            r << f.VideoAula.fieldByName("titulo").asString();
        return r;
    }
    FtpPeer sonda; // any listening port stands for the internet
    std::function<bool(const QUrl&)> anterior;
    QStringList abertos;
};

TEST_F(VideoAulaTest, ListsAModulesLessonsNewestFirstAndSortsByAColumn)
{
    TFrmMestre f;
    ASSERT_TRUE(f.criada());
    // Four lessons, but two modules: each is listed once.
    EXPECT_EQ(f.CbModulo->count(), 2);
    f.CbModulo->setCurrentText("estoque");
    EXPECT_EQ(f.LbAulas->text(), "Vídeo aula = 3");
    EXPECT_EQ(titulos(f), (QStringList{"Acerto", "Compra", "Balanço"}));
    f.MontaIndice(1);
    EXPECT_EQ(titulos(f), (QStringList{"Acerto", "Balanço", "Compra"}));
    // Choosing the module again drops the sort by title and returns to newest first.
    f.CbModuloChange();
    EXPECT_EQ(titulos(f), (QStringList{"Acerto", "Compra", "Balanço"}));
    // A viewer cannot edit.
    EXPECT_FALSE(f.edicao());
    EXPECT_TRUE(f.BtIncluir->isHidden());
    EXPECT_TRUE(f.DbLocal->isReadOnly());
    EXPECT_TRUE(f.MemoDescricao->isReadOnly());
}

TEST_F(VideoAulaTest, TocarOpensOnlyWebAddresses)
{
    TFrmMestre f;
    f.CbModulo->setCurrentText("estoque");
    const struct
    {
        const char* titulo;
        const char* aberto; // empty: nothing opened
        // A lesson without an address is passed over silently; one whose address is not a web
        // address gives a message.
        int mensagens;
    } casos[] = {{"Acerto", "", 0}, {"Balanço", "https://video.example/balanco", 0}, {"Compra", "", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        abertos.clear();
        mensagens->shown.clear();
        // The play button acts on the dataset's current row, so the row is set first.
        ASSERT_TRUE(f.VideoAula.locate({"titulo"}, {c.titulo}));
        f.BtPlayClick();
        EXPECT_EQ(abertos, *c.aberto ? QStringList{c.aberto} : QStringList{});
        EXPECT_EQ(mensagens->count(), c.mensagens);
    }
}

TEST_F(VideoAulaTest, AModuleWithoutLessonsShowsZero)
{
    // The row exists while the window gathers its modules and is deleted afterwards; that leaves a
    // module on offer with no lessons.
    db->exec("insert into videoaula (modulo,titulo) values ('vazio','x')");
    TFrmMestre f;
    db->exec("delete from videoaula where modulo='vazio'");
    f.CbModulo->setCurrentText("vazio");
    EXPECT_EQ(f.LbAulas->text(), "Vídeo aula = 0");
    f.BtPlayClick();
    EXPECT_TRUE(abertos.isEmpty());
    f.BtExcluirClick();
    // One message in all: play said nothing about the missing row, and only the deletion did.
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA, não existem dados para excluir !!!");
}

TEST_F(VideoAulaTest, NoInternetRefusesTheWindow)
{
    Servicos().portaInternet = 1;
    // The answer must be ready beforehand, as the message comes up while the window is being
    // built.
    mensagens->answer("NAO");
    TFrmMestre f;
    EXPECT_FALSE(f.criada());
    EXPECT_EQ(mensagens->last().text,
              "ANA, não é possível acessar as vídeo aulas pois seu dispositivo não está "
              "conectado a internet !!!");
}

TEST_F(VideoAulaTest, TheStaffOfTheZuzuveridaModuleAddsAndDeletesLessons)
{
    // Editing needs the right user too: at the end of this test ANA is no longer on the team and
    // the same module gives her a viewer's window.
    EstadoVariaveis().NomeModulo = "Nivaro Aerovo Zuzuverida";
    Servicos().equipeVideoAula = {"ANA"};
    Connection& google = QvDbGlobal().Google;
    google.hostName = Servicos().hostVideoAula;
    google.port = Servicos().portaNuvem;
    TFrmMestre f;
    ASSERT_TRUE(f.edicao());
    EXPECT_EQ(f.CbModulo->itemText(0), "estoque");
    f.show();
    f.activateWindow();
    // The key presses below depend on the focus, which needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.BtIncluirClick();
    // Enter walks the columns of the new row, then moves to the address box and on to the memo.
    f.DbgGeral->setFocus();
    // Starts at column 0: the first Enter goes to column 1, the second leaves the grid for the
    // address box.
    f.DbgGeral->setCurrentIndex(f.DbgGeral->model()->index(0, 0));
    QTest::keyClick(f.DbgGeral, Qt::Key_Return);
    EXPECT_EQ(f.DbgGeral->currentIndex().column(), 1);
    QTest::keyClick(f.DbgGeral, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.DbLocal);
    QTest::keyClick(f.DbLocal, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.MemoDescricao);
    f.DbTitulo->setText("Inventário");
    f.DbLocal->setText("https://video.example/inventario");
    f.MemoDescricao->setPlainText("Passo a passo");
    f.BtGravarClick();
    // The test enters no date, yet the stored row must have one.
    EXPECT_EQ(count("select count(*) from videoaula where modulo='estoque' and titulo='Inventário' and "
                    "localweb='https://video.example/inventario' and datahora is not null"),
              1);
    ASSERT_TRUE(f.VideoAula.locate({"titulo"}, {"Compra"}));
    // Queued before the click, because the question is answered during it.
    mensagens->answer("SIM");
    f.BtExcluirClick();
    EXPECT_EQ(mensagens->last().text, "ANA, deseja excluir a vídeo aula  [Compra] ?");
    EXPECT_EQ(count("select count(*) from videoaula where titulo='Compra'"), 0);

    Servicos().equipeVideoAula = {"BIA"};
    TFrmMestre outra;
    EXPECT_FALSE(outra.edicao());
}

} // namespace
