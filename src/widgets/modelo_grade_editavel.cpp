#include "widgets/modelo_grade_editavel.h"

#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"

#include <stdexcept>

Qt::ItemFlags ModeloGradeEditavel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = DatasetModel::flags(index);
    if (!index.isValid() || !hasDataset())
        return f;
    const Field& campo = const_cast<ModeloGradeEditavel*>(this)->dataset().field(fieldIndex(index.column()));
    return somenteLeitura.contains(campo.name().toLower()) ? f : f | Qt::ItemIsEditable;
}

bool ModeloGradeEditavel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !hasDataset())
        return false;
    Dataset& d = dataset();
    try {
        // Moving away posts the row being edited; the row being edited stays as it is.
        if (d.recNo() != index.row() + 1)
            d.setRecNo(index.row() + 1);
        if (d.state() == Dataset::State::Browse) {
            d.edit();
            if (aoIniciarEdicao)
                aoIniciarEdicao(d);
        }
        d.field(fieldIndex(index.column())).setAsString(value.toString());
        if (postarAoDigitar)
            d.post();
    } catch (const SilentAbort&) {
        return false;
    } catch (const std::invalid_argument&) {
        return false; // a text the field cannot hold is not taken
    }
    return true;
}
