/*
 * Runs a DatasetModel over a live Dataset on a three-row table and checks traffic in both
 * directions: changes to the dataset must come out as Qt model signals, and a move of the
 * selection must move the dataset's cursor. The fixture hands each test an open dataset, and the
 * test builds its own model on it. Record numbers count from 1 and model rows from 0, so record 2
 * is row 1 throughout.
 */
#include "platform/sql/dataset_model.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <gtest/gtest.h>

class DatasetModelTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        REQUIRE_TEST_SERVER();
        db = std::make_unique<TestDatabase>();
        db->exec(
            "create table produto (recno int auto_increment primary key, nome varchar(60), preco double)");
        db->exec("insert into produto (nome, preco) values ('A', 1), ('B', 2), ('C', 3)");
        conn = db->connect();
        ds = std::make_unique<Dataset>(conn.get());
        // The tests address rows by position, so the order is fixed here: A, B and C are rows 0, 1
        // and 2.
        ds->setSql("select recno, nome, preco from produto order by recno");
        ds->open();
    }

    // Members are destroyed in reverse order, so the dataset goes before its connection, and the
    // connection before the database.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
    std::unique_ptr<Dataset> ds;
};

TEST_F(DatasetModelTest, EditsInsertsAndDeletesArriveAsRowAndCellChangesNotResets)
{
    DatasetModel model(*ds);
    model.setColumns({"nome", "preco"}, {"Nome", "Preço"});
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    ds->setRecNo(2);
    ds->fieldByName("preco").setAsFloat(9.5);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(1, 1));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(1, 1));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "9,5");
    ds->post();
    EXPECT_EQ(changed.count(), 2); // the posted row as a whole

    ds->append();
    ASSERT_EQ(inserted.count(), 1);
    // Argument 1 of rowsInserted is the first new row. With record 2 current the new row lands at
    // 2, right behind it, and C moves down to row 3.
    EXPECT_EQ(inserted[0][1].toInt(), 2);
    EXPECT_EQ(model.rowCount(), 4);
    ds->fieldByName("nome").setAsString("D");
    ds->post();
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), "D");

    ds->append();
    ds->cancel(); // an insert given up takes its row away again
    EXPECT_EQ(removed.count(), 1);
    ds->setRecNo(1);
    ds->remove();
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "B");
    // Checked before the refresh below, which is the one step here that resets the model.
    EXPECT_EQ(resets.count(), 0);

    ds->refresh();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(DatasetModelTest, FollowsTheCurrentRecordBothWays)
{
    DatasetModel model(*ds);
    QItemSelectionModel selection(&model);
    model.followSelection(&selection);
    QSignalSpy current(&model, &DatasetModel::currentRowChanged);

    ds->last();
    // The signal may come more than once for a single move, so only the latest row reported is
    // compared.
    ASSERT_GE(current.count(), 1);
    EXPECT_EQ(current.last()[0].toInt(), 2);
    EXPECT_EQ(selection.currentIndex().row(), 2);

    selection.setCurrentIndex(model.index(1, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_EQ(ds->fieldByName("nome").asString(), "B");
    model.setCurrentRow(0);
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_EQ(model.currentRow(), 0);
}

TEST_F(DatasetModelTest, ForgetsADatasetDestroyedFirst)
{
    DatasetModel model(*ds);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    ds.reset();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_FALSE(model.hasDataset());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
    EXPECT_THROW(model.dataset(), DatasetError);

    // And a dataset outliving its model is no longer tied to it.
    Dataset other(conn.get());
    other.setSql("select * from produto");
    {
        DatasetModel shortLived(other);
    }
    // Opening and editing change the dataset after the model is gone; the test passes by getting
    // through both without touching it.
    other.open();
    other.fieldByName("nome").setAsString("Z");
    SUCCEED();
}
