#pragma once

#include "boleto/engine/descricao_banco.h"

class TZEDiBancoClass;
class TZEDiTitulo;

// What the Cresol classes share: Cresol (bank 133) starts from the description of Cresol SC/RS and
// adds CNAB 240 with these.
namespace boleto::cresol {

// The motive text of a code: letter codes whole, numbers as numbers, else the code's two
// characters with "Outros Motivos" (a type with texts) or "Motivos não identificados".
QString TextoMotivo(TZEDiBancoClass& banco, TZEDiTipoOcorrencia tipo, const QString& motivo);
// Adds the motive and its text to the title.
void RegistrarMotivo(TZEDiBancoClass& banco, TZEDiTitulo& titulo, const QString& motivo);
TabelaOcorrencias Ocorrencias240();
const std::vector<std::pair<int, TZEDiTipoOcorrencia>>& ComandosLidos();

} // namespace boleto::cresol
