#pragma once

#include "platform/sql/dataset.h"

#include <QAbstractTableModel>

// Shows a dataset in a grid: one column per field (or per chosen field), the fields' display
// texts, and the dataset's current record following the grid's current row.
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

    Dataset& dataset() { return dataset_; }
    int fieldIndex(int column) const;

public slots:
    void reload();

private:
    Dataset& dataset_;
    QStringList fieldNames_;
    QStringList captions_;
};
