#pragma once

#include "platform/sql/dataset.h"

#include <QAbstractTableModel>

class QItemSelectionModel;

// Shows a dataset in a grid: one column per field (or per chosen field) with the fields'
// display texts. Edits, inserts and deletes reach the view as row and cell changes, so the
// view keeps its scroll position and selection; only opening, closing and refreshing reset it.
// The model follows the dataset's current record (currentRowChanged) and moves it when the
// grid's current row moves (setCurrentRow, or followSelection for a view's selection model).
// When the dataset is destroyed first, the model shows nothing and forgets it.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DatasetModel(Dataset& dataset, QObject* parent = nullptr);
    ~DatasetModel() override;

    // Column captions and which fields to show, in order; empty shows every field.
    void setColumns(const QStringList& fieldNames, const QStringList& captions = {});

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool hasDataset() const { return dataset_ != nullptr; }
    Dataset& dataset(); // throws DatasetError when the dataset is gone
    int fieldIndex(int column) const;
    // The column that shows a field (by its index, or its name in any case); -1 when none does.
    int columnOfField(int field) const;
    int columnOfField(const QString& name) const;
    int currentRow() const; // 0-based, -1 when none

    // Keeps a view's current row and the dataset's current record together, both ways.
    void followSelection(QItemSelectionModel* selection);

public slots:
    void reload();
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    void datasetChanged(const DatasetChange& change);

    Dataset* dataset_;
    QStringList fieldNames_;
    QStringList captions_;
    bool moving_ = false;
};
