#pragma once

// The value kinds of the CT-e model: texts are UTF-8, money, quantities and rates are exact
// decimals (rounded to the places of their field when written), date-times keep the offset
// they were read with, and a repeated group is an owning list whose entries are made in place.

#include "fiscal/cte/model/conversao_cte.h"
#include "fiscal/dfe/colecao_dfe.h"
#include "fiscal/dfe/data_hora.h"
#include "fiscal/dfe/decimal.h"

namespace cte {

template <typename T> using Colecao = ColecaoDFe<T>;
using dfe::DataHora;
using dfe::Decimal;

} // namespace cte
