#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/fault_injection.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// A dataset that reads its result a page at a time: 250 rows in pages of 20.
class DatasetPagesTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        REQUIRE_TEST_SERVER();
        db = std::make_unique<TestDatabase>();
        db->exec(
            "create table item (recno int auto_increment primary key, codigo varchar(10), preco double)");
        db->exec("insert into item (codigo, preco) select lpad(seq, 5, '0'), seq from seq_1_to_250");
        conn = db->connect();
        ds = std::make_unique<Dataset>(conn.get(), "Item");
        ds->pageSize = 20;
    }
    void TearDown() override
    {
        FaultInjection::clear();
        ds.reset();
        ZefraTestBase::TearDown();
    }
    QString codigoEm(int linha) { return ds->rawAt(linha, ds->fieldByName("codigo").index()).value_or("?"); }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
    std::unique_ptr<Dataset> ds;
};

TEST_F(DatasetPagesTest, CountsTheResultAndReadsOnlyThePagesReached)
{
    ds->setSql("select * from item order by codigo desc");
    ds->open();
    EXPECT_EQ(ds->recordCount(), 250);
    EXPECT_EQ(ds->loadedCount(), 20);
    EXPECT_EQ(ds->fieldByName("codigo").asString(), "00250");
    // A grid cell far down reads that page only, in the query's own order.
    EXPECT_EQ(codigoEm(200), "00050");
    EXPECT_EQ(ds->loadedCount(), 40);
    ds->last();
    EXPECT_EQ(ds->fieldByName("codigo").asString(), "00001");
    EXPECT_EQ(ds->loadedCount(), 50) << "the last page holds the last 10 rows";
    ds->prior();
    EXPECT_EQ(ds->fieldByName("codigo").asString(), "00002");
    ds->setRecNo(21);
    EXPECT_EQ(ds->fieldByName("codigo").asString(), "00230");
    EXPECT_EQ(ds->loadedCount(), 70);
    // A search looks at every row.
    EXPECT_TRUE(ds->locate({"codigo"}, {"00123"}));
    EXPECT_EQ(ds->recNo(), 128);
    EXPECT_EQ(ds->loadedCount(), 250);
    for (int linha = 0; linha < 250; ++linha)
        ASSERT_EQ(codigoEm(linha), QString("%1").arg(250 - linha, 5, 10, QChar('0')));
}

TEST_F(DatasetPagesTest, BoundedQueriesAndSmallResultsAreReadWhole)
{
    struct Caso
    {
        const char* sql;
        int linhas;
        int lidas;
    };
    const Caso casos[] = {
        {"select * from item order by codigo limit 0,100", 100, 100},
        {"select * from item order by codigo LIMIT 30 ;", 30, 30},
        {"select * from item where preco <= 15", 15, 15},
        {"select * from item where preco <= 20", 20, 20},
        {"select * from item where preco <= 21;", 21, 20},
        {"  (select * from item where preco > 240) order by recno", 10, 10},
    };
    for (const Caso& c : casos) {
        ds->close();
        ds->setSql(c.sql);
        ds->open();
        EXPECT_EQ(ds->recordCount(), c.linhas) << c.sql;
        EXPECT_EQ(ds->loadedCount(), c.lidas) << c.sql;
    }
    // Without a page size everything is read on open, as it always was.
    ds->close();
    ds->pageSize = 0;
    ds->setSql("select * from item");
    ds->open();
    EXPECT_EQ(ds->loadedCount(), 250);
}

TEST_F(DatasetPagesTest, EditsInsertsAndDeletesKeepTheOtherPagesInPlace)
{
    ds->setSql("select * from item order by recno");
    ds->open();
    ds->setRecNo(5);
    ds->edit();
    ds->fieldByName("preco").setAsFloat(99.5);
    ds->post();
    EXPECT_EQ(db->value("select preco from item where recno=5"), "99.5");
    // A row inserted and another deleted here shift the positions of the pages still unread.
    ds->insert();
    ds->fieldByName("codigo").setAsString("NOVO");
    ds->post();
    ds->setRecNo(2);
    ds->remove();
    EXPECT_EQ(db->value("select count(*) from item where recno=2"), "0");
    EXPECT_EQ(ds->recordCount(), 250);
    // Row 41 of the view is the 42nd row of the first result: one row less before it, one more.
    EXPECT_EQ(codigoEm(40), "00041");
    EXPECT_EQ(codigoEm(249), "00250");
    ds->setRecNo(101);
    EXPECT_EQ(ds->fieldByName("codigo").asString(), "00101");
    ds->edit();
    ds->fieldByName("codigo").setAsString("MUDOU");
    ds->post();
    EXPECT_EQ(db->value("select codigo from item where recno=101"), "MUDOU");
    ds->refresh();
    EXPECT_EQ(ds->recNo(), 101);
    EXPECT_EQ(ds->recordCount(), 250);
}

// Rows read by a later page, whether a grid, the cursor or a search reached them, are updated
// and deleted by their key as read.
TEST_F(DatasetPagesTest, RowsOfLaterPagesAreWrittenByTheirKeyAsRead)
{
    ds->setSql("select * from item order by recno");
    ds->cachedUpdates = true;
    ds->open();
    EXPECT_EQ(codigoEm(100), "00101"); // a grid reads that page
    ds->setRecNo(101);
    ds->remove();
    ds->setRecNo(150); // the cursor reads the next one
    ds->edit();
    ds->fieldByName("recno").setAsInteger(1000);
    ds->post();
    ds->edit();
    ds->fieldByName("codigo").setAsString("MUDOU");
    ds->post();
    ASSERT_TRUE(ds->locate({"codigo"}, {"00240"})); // a search reads them all
    ds->remove();
    ds->applyUpdates();
    EXPECT_EQ(db->value("select count(*) from item"), "248");
    EXPECT_EQ(db->value("select count(*) from item where recno in (101,151,240)"), "0");
    EXPECT_EQ(db->value("select codigo from item where recno=1000"), "MUDOU");
}

TEST_F(DatasetPagesTest, PageThatCannotBeReadPaintsBlankAndNavigationReportsIt)
{
    ds->setSql("select * from item order by recno");
    ds->open();
    DatasetModel model(*ds);
    EXPECT_EQ(model.rowCount(), 250);
    FaultInjection::add({"limit 100,20", "Lost connection to server during query", 2013, 1});
    EXPECT_EQ(model.data(model.index(110, 1)).toString(), "");
    EXPECT_EQ(ds->loadedCount(), 20);
    // The next paint tries again.
    EXPECT_EQ(model.data(model.index(110, 1)).toString(), "00111");
    FaultInjection::add({"limit 200,20", "Lost connection to server during query", 2013, 1});
    EXPECT_THROW(ds->setRecNo(201), SqlError);
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_EQ(ds->fieldByName("codigo").asString(), "00001");
}

TEST_F(DatasetPagesTest, CalculatedFieldsAreWorkedOutForEachRowShown)
{
    ds->setSql("select * from item order by recno");
    ds->addCalculatedField("dobro", FieldType::Float);
    int calculos = 0;
    double fator = 2;
    ds->onCalcFields = [&](Dataset& d) {
        ++calculos;
        d.fieldByName("dobro").setAsFloat(d.fieldByName("preco").asFloat() * fator);
    };
    ds->open();
    DatasetModel model(*ds);
    const int dobro = ds->fieldByName("dobro").index();
    EXPECT_EQ(model.data(model.index(0, dobro)).toString(), "2");
    EXPECT_EQ(model.data(model.index(60, dobro)).toString(), "122");
    EXPECT_EQ(model.data(model.index(61, dobro)).toString(), "124");
    const int depois = calculos;
    EXPECT_EQ(model.data(model.index(60, dobro)).toString(), "122"); // kept with the row
    EXPECT_EQ(calculos, depois);
    EXPECT_FALSE(ds->modified());
    // Worked out again, every row, when what they read outside the row changed.
    fator = 3;
    QSignalSpy mudou(&model, &QAbstractItemModel::dataChanged);
    ds->recalculate();
    EXPECT_FALSE(mudou.isEmpty());
    EXPECT_EQ(ds->fieldByName("dobro").asString(), "3");
    EXPECT_EQ(model.data(model.index(60, dobro)).toString(), "183");
}

TEST_F(DatasetPagesTest, BeforeEditCanRefuseTheEdit)
{
    ds->setSql("select * from item order by recno");
    ds->open();
    bool recusar = true;
    ds->beforeEdit = [&](Dataset&) {
        if (recusar)
            throw std::runtime_error("recusado");
    };
    EXPECT_THROW(ds->edit(), std::runtime_error);
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_THROW(ds->fieldByName("codigo").setAsString("X"), std::runtime_error);
    EXPECT_EQ(ds->fieldByName("codigo").asString(), "00001");
    recusar = false;
    ds->fieldByName("codigo").setAsString("X");
    EXPECT_EQ(ds->state(), Dataset::State::Edit);
}
