/*
 * Lets a grid edit the dataset in place: flags opens the columns outside somenteLeitura, and
 * setData writes and posts one cell at a time.
 */
#include "products/labels/modelo_etiquetas.h"

#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"

Qt::ItemFlags ModeloEtiquetas::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = DatasetModel::flags(index);
    if (!index.isValid() || !hasDataset())
        return f;
    const Field& campo = const_cast<ModeloEtiquetas*>(this)->dataset().field(fieldIndex(index.column()));
    // Names in somenteLeitura must be in lower case, as the field name is lowered before the
    // lookup.
    return somenteLeitura.contains(campo.name().toLower()) ? f : f | Qt::ItemIsEditable;
}

bool ModeloEtiquetas::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !hasDataset())
        return false;
    Dataset& d = dataset();
    try {
        // Record numbers start at 1, model rows at 0.
        d.setRecNo(index.row() + 1);
        if (d.state() == Dataset::State::Browse)
            d.edit();
        d.field(fieldIndex(index.column())).setAsString(value.toString());
        d.post();
    } catch (const SilentAbort&) {
        return false;
    }
    return true;
}
