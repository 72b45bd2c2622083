#pragma once

#include "platform/sql/dataset.h"

#include <QString>

// The text of a field in a row of a dataset the grid shows, by the field's name (any case); empty
// when the dataset has no such field. The grids' colours read their rows with it.
inline QString TextoDaLinhaCaixa(const Dataset& dados, int linha, const char* campo)
{
    for (int i = 0; i < dados.fieldCount(); ++i)
        if (dados.field(i).name().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
            return dados.textAt(linha, i).value_or(QString());
    return {};
}
