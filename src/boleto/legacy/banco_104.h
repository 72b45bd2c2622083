#pragma once

#include "boleto/legacy/descricao.h"

#include <vector>

// The return texts of bank 104, kept beside its description.
namespace boleto::legado {

// Rejection motives of the CNAB 240 segment T and of the CNAB 400 detail.
const std::vector<MotivoLegado>& Motivos104Cnab240();
const std::vector<MotivoLegado>& Motivos104Cnab400();

} // namespace boleto::legado
