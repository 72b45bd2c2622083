#pragma once

// The date and time of the fiscal documents' fields lives in the common layer.

#include "fiscal/dfe/data_hora.h"

namespace nfe {
using dfe::DataHora;
} // namespace nfe
