#pragma once

#include "boleto/legacy/descricao.h"

#include <vector>

// The return texts of bank 341, kept beside its description.
namespace boleto::legado {

const std::vector<OcorrenciaLegada>& Ocorrencias341();
const std::vector<MotivoLegado>& Motivos341();

} // namespace boleto::legado
