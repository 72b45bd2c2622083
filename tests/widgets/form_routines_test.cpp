/*
 * Exercises the helpers that forms share: searches in lists and memos, module positions, closing
 * forms by class, and silencing a dataset's handlers and grid during a walk through its records.
 * The grid tests put a real table behind a Dataset, a DatasetModel and a ctrlTDBGrid, and record
 * each row change the grid reports. DesligarEventos must keep that record empty until
 * ReligarEventos brings the grid to the dataset's current row.
 */
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/zefra_test.h"
#include "widgets/form_routines.h"
#include "widgets/nivaro_progresso.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

TEST(Listas, FindItemsByPieceByCleanTextAndChecks)
{
    QListWidget lista;
    lista.addItems({"primeiro", "xxABCyy", "  joão d'ávila "});
    // A piece of the item's text is enough and case is ignored; -1 means that no item holds it.
    EXPECT_EQ(IndiceNaLista(&lista, "abc"), 1);
    EXPECT_EQ(IndiceNaLista(&lista, "zzz"), -1);
    // Here the cleaned text is compared: outer spaces, the apostrophe and case do not count, so "
    // joão d'ávila " equals "JOÃO DÁVILA".
    EXPECT_TRUE(ExisteNaLista(&lista, "JOÃO DÁVILA"));
    EXPECT_FALSE(ExisteNaLista(&lista, "joao"));
    QPlainTextEdit memo("linha um\nSegunda LINHA\n");
    EXPECT_EQ(IndiceNoMemo(&memo, "segunda"), 1);
    EXPECT_FALSE(AlgumMarcado(&lista));
    lista.item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(AlgumMarcado(&lista));
}

TEST(IndiceModulo, DropsDigitsAndLooksOnlyAtTheFirst24)
{
    // Valid positions run from 0 to 23. The result 24 stands for not found, so callers must test
    // for it before using the value as an index.
    EXPECT_EQ(IndiceModulo("estoque 2"), 1);
    EXPECT_EQ(IndiceModulo("Zefra"), 18);
    EXPECT_EQ(IndiceModulo("ESTOQUE ERP"), 24) << "position 24 is past the first 24";
    EXPECT_EQ(IndiceModulo("nada"), 24);
}

TEST(FecharFormsDaClasse, ClosesOnlyFormsOfExactlyThatClass)
{
    auto* progresso = new TNivaroProgresso();
    progresso->show();
    // The object name resembles the class being closed, which shows that forms are matched by
    // their meta-object and not by name.
    QWidget outro;
    outro.setObjectName("NivaroProgresso2");
    outro.show();
    FecharFormsDaClasse(TNivaroProgresso::staticMetaObject, true);
    // No event loop runs in this test, so objects released with deleteLater would still be alive;
    // delivering the deferred deletes here lets the global pointer be checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(NivaroProgresso, nullptr);
    EXPECT_TRUE(outro.isVisible());
}

TEST(DesligarEventos, DetachesHandlersAndReligarRestoresThem)
{
    Dataset d;
    int postados = 0;
    d.afterPost = [&](Dataset&) { ++postados; };
    d.onCalcFields = [](Dataset&) {};
    DesligarEventos(d);
    EXPECT_FALSE(d.afterPost);
    EXPECT_TRUE(d.onCalcFields) << "the calculated fields keep their handler";
    ReligarEventos(d);
    ASSERT_TRUE(d.afterPost);
    d.afterPost(d);
    EXPECT_EQ(postados, 1);

    // The saved handlers live in one place, not in each dataset. Detaching vazio saves an empty
    // set, and reattaching outro writes that set over its own afterPost. Finish the pair on one
    // dataset before starting it on another.
    Dataset outro;
    outro.afterPost = [](Dataset&) {};
    Dataset vazio;
    DesligarEventos(vazio);
    ReligarEventos(outro);
    EXPECT_FALSE(outro.afterPost) << "the one saved set is the last detached";
}

TEST(DesligarEventos, DetachesEveryBeforeAndAfterHandler)
{
    using Evento = std::function<void(Dataset&)> Dataset::*;
    // Pointers to members let one loop cover all these handlers. A handler added to Dataset is not
    // covered until it is listed here.
    const std::pair<const char*, Evento> eventos[] = {
        {"beforeInsert", &Dataset::beforeInsert}, {"afterInsert", &Dataset::afterInsert},
        {"beforeEdit", &Dataset::beforeEdit},     {"afterEdit", &Dataset::afterEdit},
        {"afterCancel", &Dataset::afterCancel},   {"beforeScroll", &Dataset::beforeScroll},
        {"afterScroll", &Dataset::afterScroll},   {"beforePost", &Dataset::beforePost},
        {"afterPost", &Dataset::afterPost},       {"afterCommit", &Dataset::afterCommit},
        {"beforeDelete", &Dataset::beforeDelete}, {"afterDelete", &Dataset::afterDelete},
        {"onNewRecord", &Dataset::onNewRecord},   {"afterOpen", &Dataset::afterOpen},
    };
    for (const auto& [nome, evento] : eventos) {
        Dataset d;
        int chamadas = 0;
        d.*evento = [&](Dataset&) { ++chamadas; };
        DesligarEventos(d);
        EXPECT_FALSE(d.*evento) << nome;
        ReligarEventos(d);
        ASSERT_TRUE(d.*evento) << nome;
        (d.*evento)(d);
        // Exactly one call shows that the original function came back and that neither detaching
        // nor reattaching fired it.
        EXPECT_EQ(chamadas, 1) << nome;
    }
}

namespace {

// A grid over a small table, and the rows its current index went through.
class EventosDesligadosGrade : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so the derived one has
        // to stop by itself.
        if (IsSkipped())
            return;
        db->exec("create table passos (recno int auto_increment primary key, nome varchar(20))");
        db->exec("insert into passos (nome) values ('UM'),('DOIS'),('TRES'),('QUATRO')");
        dados = std::make_unique<Dataset>(&QvDbGlobal().Rede);
        ASSERT_TRUE(AbrirSql(*dados, dados->connection(), "select * from passos order by recno"));
        grade = std::make_unique<ctrlTDBGrid>();
        modelo = new DatasetModel(*dados, grade.get());
        grade->setModel(modelo);
        modelo->followSelection(grade->selectionModel());
        QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged,
                         [this](const QModelIndex& atual) { linhasDaGrade << atual.row(); });
        dados->first();
        // Loading the model and moving to the first record may already have reported rows; the
        // tests count only what comes later.
        linhasDaGrade.clear();
    }
    void TearDown() override
    {
        // The grid goes before the dataset because its model was built on *dados, and both go
        // before the base class ends the test's database.
        grade.reset();
        dados.reset();
        ZefraTest::TearDown();
    }
    int linhaDaGrade() const { return grade->currentIndex().row(); }

    std::unique_ptr<Dataset> dados;
    std::unique_ptr<ctrlTDBGrid> grade;
    DatasetModel* modelo = nullptr;
    QList<int> linhasDaGrade;
};

TEST_F(EventosDesligadosGrade, TheGridStaysPutWhileTheWalkRunsAndFollowsAfter)
{
    struct Caso
    {
        const char* nome;
        std::function<void(Dataset&)> passeio;
        int linhaFinal; // 0-based row the grid shows after
        int linhas;     // rows the grid shows after
    };
    const Caso casos[] = {
        {"a walk to the end",
         [](Dataset& d) {
             for (d.first(); !d.eof(); d.next()) {
             }
         },
         3, 4},
        {"a walk back to the second row",
         [](Dataset& d) {
             for (d.first(); !d.eof(); d.next()) {
             }
             // Record numbers start at 1 and grid rows at 0, so record 2 is expected as linhaFinal
             // 1.
             d.setRecNo(2);
         },
         1, 4},
        {"a walk that edits every row",
         [](Dataset& d) {
             for (d.first(); !d.eof(); d.next()) {
                 d.edit();
                 d.fieldByName("nome").setAsString(d.fieldByName("nome").asString().toLower());
                 d.post();
             }
             d.last();
         },
         3, 4},
        {"a walk that adds a row",
         [](Dataset& d) {
             d.append();
             d.fieldByName("nome").setAsString("CINCO");
             d.post();
             d.last();
         },
         4, 5},
    };
    // The cases share one table and are not undone. The one that adds a row must stay last, since
    // the others expect 4 rows.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dados->refresh();
        dados->first();
        ASSERT_EQ(linhaDaGrade(), 0);
        linhasDaGrade.clear();
        DesligarEventos(*dados);
        caso.passeio(*dados);
        EXPECT_TRUE(linhasDaGrade.isEmpty()) << "the grid followed the walk";
        EXPECT_EQ(linhaDaGrade(), 0);
        ReligarEventos(*dados);
        EXPECT_EQ(linhaDaGrade(), caso.linhaFinal);
        EXPECT_EQ(modelo->rowCount(), caso.linhas);
        // Column 1 is nome, because the query returns recno first. Comparing it with the dataset's
        // field shows that the grid's data, and not only its position, is up to date.
        EXPECT_EQ(modelo->data(modelo->index(caso.linhaFinal, 1)).toString(),
                  dados->fieldByName("nome").asString());
    }
}

TEST_F(EventosDesligadosGrade, DisabledControlsNestAndAReligarWithoutDesligarLeavesTheGridFollowing)
{
    ReligarEventos(*dados);
    dados->next();
    EXPECT_EQ(linhaDaGrade(), 1) << "an unmatched ReligarEventos must not stop the grid";
    {
        DisabledControls fora(*dados);
        {
            DisabledControls dentro(*dados);
            dados->last();
        }
        EXPECT_EQ(linhaDaGrade(), 1) << "still inside the outer walk";
        // From the last row (3) this moves the dataset to row 2. The grid still shows row 1 and
        // jumps straight to 2 when the outer block ends.
        dados->prior();
    }
    EXPECT_EQ(linhaDaGrade(), 2);
    dados->first();
    EXPECT_EQ(linhaDaGrade(), 0);
}

} // namespace
