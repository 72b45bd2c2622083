#pragma once

#include "boleto/engine/descricao_banco.h"

#include <QStringList>
#include <functional>

// What the Banco Sofisa classes share: Sofisa under bank 033 reads its return on bank 637's reader.
namespace boleto::sofisa {

// The return header's beneficiary (name, branch, CNPJ or CPF) taken from the header and the first
// detail. The code at 2-3 of the first detail names a person by 1 when pessoaPeloCodigoUm is set,
// by 0 otherwise.
std::function<void(Contexto&, const QStringList&)> CabecalhoRetorno400(bool pessoaPeloCodigoUm);

} // namespace boleto::sofisa
