#pragma once

#include "platform/sql/dataset_model.h"

#include <QSet>

// The label list as the label screen's grid edits it: a typed cell goes through the field's own
// handlers and the row is posted at once; a refused row stays in edit.
class ModeloEtiquetas : public DatasetModel
{
public:
    using DatasetModel::DatasetModel;
    QSet<QString> somenteLeitura; // fields shown but not typed into

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
};
