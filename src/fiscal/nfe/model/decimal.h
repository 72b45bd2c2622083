#pragma once

// The exact decimal of the fiscal documents lives in the common layer.

#include "fiscal/dfe/decimal.h"

namespace nfe {
using dfe::Decimal;
} // namespace nfe
