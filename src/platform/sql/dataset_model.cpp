/*
 * Presents a Dataset to Qt's item views as a read-only table of display texts, holding no rows of
 * its own. The dataset reports each change through an observer, and datasetChanged turns the
 * notices into the model's begin/end calls and signals. The cursor is tied to a view's selection
 * in both directions, with moving_ keeping a move begun by the view from echoing back to it. Once
 * the dataset announces its destruction the pointer is null, and the model answers as an empty
 * table.
 */
#include "platform/sql/dataset_model.h"

#include <QItemSelectionModel>

DatasetModel::DatasetModel(Dataset& dataset, QObject* parent)
    : QAbstractTableModel(parent), dataset_(&dataset)
{
    dataset_->addObserver(this, [this](const DatasetChange& change) { datasetChanged(change); });
}

DatasetModel::~DatasetModel()
{
    // Null after a Destroyed notice; otherwise the observer must go, as it captures this model.
    if (dataset_)
        dataset_->removeObserver(this);
}

Dataset& DatasetModel::dataset()
{
    if (!dataset_)
        throw DatasetError("A grade não tem mais consulta");
    return *dataset_;
}

void DatasetModel::setColumns(const QStringList& fieldNames, const QStringList& captions)
{
    // Names and captions pair up by position; an empty name list shows the dataset's fields in
    // their own order.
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

void DatasetModel::datasetChanged(const DatasetChange& change)
{
    using Kind = DatasetChange::Kind;
    switch (change.kind) {
    case Kind::AboutToReset:
        // The reset stays open until the Reset notice, so the dataset changes its rows between the
        // two calls.
        beginResetModel();
        break;
    case Kind::Reset:
        endResetModel();
        // A model reset clears the selection model's current index, so the row is announced again
        // for it to be restored.
        emit currentRowChanged(currentRow());
        break;
    case Kind::AboutToInsertRow:
        beginInsertRows({}, change.row, change.row);
        break;
    case Kind::RowInserted:
        endInsertRows();
        break;
    case Kind::AboutToRemoveRow:
        beginRemoveRows({}, change.row, change.row);
        break;
    case Kind::RowRemoved:
        endRemoveRows();
        break;
    case Kind::RowChanged: {
        if (change.row == -1 && change.field < 0 && rowCount() > 0 && columnCount() > 0) {
            // Every row: what they show was worked out again.
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
            break;
        }
        if (change.row < 0 || change.row >= rowCount())
            break;
        // With columns a, b, c, a change to b's field gives first = last = 1, while field -1 gives
        // 0 to 2.
        const int column = change.field < 0 ? -1 : columnOfField(change.field);
        if (change.field >= 0 && column < 0)
            break; // a field this grid does not show
        const int first = column < 0 ? 0 : column;
        const int last = column < 0 ? columnCount() - 1 : column;
        if (last >= first)
            emit dataChanged(index(change.row, first), index(change.row, last));
        break;
    }
    case Kind::CurrentChanged:
        if (!moving_)
            emit currentRowChanged(change.row);
        break;
    case Kind::Destroyed:
        beginResetModel();
        dataset_->removeObserver(this);
        // Cleared before endResetModel, so views that query the model again already find no rows.
        dataset_ = nullptr;
        endResetModel();
        break;
    }
}

int DatasetModel::currentRow() const
{
    // recNo is 1-based and 0 when empty, so the first record gives 0 and an empty dataset gives
    // -1.
    return dataset_ && dataset_->active() ? dataset_->recNo() - 1 : -1;
}

void DatasetModel::setCurrentRow(int row)
{
    // A cleared selection arrives as row -1 and leaves the cursor where it is.
    if (!dataset_ || !dataset_->active() || row < 0 || row == currentRow())
        return;
    moving_ = true;
    try {
        // A beforeScroll handler may throw to refuse the move; moving_ must still be reset, or
        // later cursor moves would never reach the view.
        dataset_->setRecNo(row + 1);
    } catch (...) {
        moving_ = false;
        throw;
    }
    moving_ = false;
}

void DatasetModel::followSelection(QItemSelectionModel* selection)
{
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { setCurrentRow(current.row()); });
    connect(this, &DatasetModel::currentRowChanged, selection, [this, selection](int row) {
        // The comparison with the selection's row ends the round trip between the two connections;
        // the column is kept, or 0 when nothing was current (-1).
        if (row >= 0 && row < rowCount() && selection->currentIndex().row() != row)
            selection->setCurrentIndex(index(row, std::max(0, selection->currentIndex().column())),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

int DatasetModel::fieldIndex(int column) const
{
    if (!dataset_)
        return -1;
    if (fieldNames_.isEmpty())
        return column;
    // Looked up by name on each call, since reopening the query can give the same field another
    // index.
    Field* f = dataset_->findField(fieldNames_.value(column));
    return f ? f->index() : -1;
}

int DatasetModel::columnOfField(int field) const
{
    if (fieldNames_.isEmpty())
        return field;
    for (int c = 0; c < fieldNames_.size(); ++c)
        if (fieldIndex(c) == field)
            return c;
    return -1;
}

int DatasetModel::columnOfField(const QString& name) const
{
    const Field* f = dataset_ ? dataset_->findField(name) : nullptr;
    return f ? columnOfField(f->index()) : -1;
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, hence 0 for a valid parent.
    return parent.isValid() || !dataset_ || !dataset_->active() ? 0 : dataset_->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !dataset_)
        return 0;
    return fieldNames_.isEmpty() ? dataset_->fieldCount() : int(fieldNames_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!dataset_ || !index.isValid() || role != Qt::DisplayRole || index.row() >= rowCount())
        return {};
    const int f = fieldIndex(index.column());
    if (f < 0 || f >= dataset_->fieldCount())
        return {};
    return dataset_->displayTextAt(index.row(), f);
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // Captions may be fewer than the columns; the rest show their field's name.
    if (section < captions_.size())
        return captions_[section];
    const int f = fieldIndex(section);
    return dataset_ && f >= 0 && f < dataset_->fieldCount() ? dataset_->field(f).name() : QVariant();
}
