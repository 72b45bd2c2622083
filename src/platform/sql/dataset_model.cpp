#include "platform/sql/dataset_model.h"

DatasetModel::DatasetModel(Dataset& dataset, QObject* parent) : QAbstractTableModel(parent), dataset_(dataset)
{
    dataset_.addObserver(this, [this] { reload(); });
}

DatasetModel::~DatasetModel() { dataset_.removeObserver(this); }

void DatasetModel::setColumns(const QStringList& fieldNames, const QStringList& captions)
{
    beginResetModel();
    fieldNames_ = fieldNames;
    captions_ = captions;
    endResetModel();
}

void DatasetModel::reload()
{
    beginResetModel();
    endResetModel();
}

int DatasetModel::fieldIndex(int column) const
{
    if (fieldNames_.isEmpty())
        return column;
    Field* f = dataset_.findField(fieldNames_.value(column));
    return f ? f->index() : -1;
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataset_.active() ? 0 : dataset_.recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return fieldNames_.isEmpty() ? dataset_.fieldCount() : int(fieldNames_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const int f = fieldIndex(index.column());
    if (f < 0 || f >= dataset_.fieldCount())
        return {};
    return dataset_.displayTextAt(index.row(), f);
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < captions_.size())
        return captions_[section];
    const int f = fieldIndex(section);
    return f >= 0 && f < dataset_.fieldCount() ? dataset_.field(f).name() : QVariant();
}
