#pragma once

// The owning list of the document models lives in the common layer.

#include "fiscal/dfe/colecao.h"

namespace nfe {
using dfe::Colecao;
} // namespace nfe
