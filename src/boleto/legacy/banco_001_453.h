#pragma once

#include "boleto/legacy/descricao.h"

#include <vector>

// The pieces banks 001 and 453 share across their files.
namespace boleto::legado {

const std::vector<OcorrenciaLegada>& OcorrenciasBrasilRural();
const std::vector<MotivoLegado>& MotivosBrasilRural();
// Bank 001's CNAB 240 remittance.
RemessaLegada Remessa240Banco001();

} // namespace boleto::legado
