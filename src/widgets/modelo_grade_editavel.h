#pragma once

#include "platform/sql/dataset_model.h"

#include <QSet>
#include <functional>

// A dataset as an editing grid shows it: a typed cell goes through the field's own handlers.
// With postarAoDigitar the row is posted at once (a refused row stays in edit); without it the
// row stays in edit until the screen saves it, as a form whose row is checked as a whole does.
class ModeloGradeEditavel : public DatasetModel
{
public:
    using DatasetModel::DatasetModel;
    QSet<QString> somenteLeitura; // fields shown but not typed into (lower case)
    bool postarAoDigitar = true;
    // Called as a typed cell puts a browsed row in edit, before the value is taken.
    std::function<void(Dataset&)> aoIniciarEdicao;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
};
