#pragma once

// The document model's repeated groups use the common layer's owning list.

#include "fiscal/dfe/colecao_dfe.h"

namespace nfe {

template <typename T> using Colecao = ColecaoDFe<T>;

} // namespace nfe
