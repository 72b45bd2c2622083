#pragma once

// The reader helpers of the fiscal documents live in the common layer.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfe/model/tabela_codigos.h"

namespace nfe::leitura {
using namespace dfe::leitura;
} // namespace nfe::leitura
