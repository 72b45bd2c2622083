#pragma once

#include "boleto/engine/descricao_banco.h"

class TZEDiTitulo;

// The rules of bank 237's layout that the banks issuing in it share with it: a derived bank's
// description starts from a copy of Bradesco's and reaches these for the fields it writes anew.
namespace boleto::bradesco {

// Interest per day from the title's kind of interest.
Decimal MoraJurosDia(const TZEDiTitulo& titulo);
// The fine as a percentage of the document value (a fixed fine is turned into one).
Decimal PercentualMulta(const TZEDiTitulo& titulo);
// Wallet as a number, branch and account as numbers, the account digit: the block of the
// beneficiary in the CNAB 400 records.
QString CarteiraNumero(const Contexto& ctx);
QString AgenciaNumero(const Contexto& ctx);
QString ContaNumero(const Contexto& ctx);
// The records of a title's CNAB 400 detail: the guarantor's CNPJ/CPF and name or the first
// message at 335-394.
QString AvalistaOuMensagem(const Contexto& ctx);
// Date as ddmmyy, zeros when unset or before 2000.
QString DataDesde2000(const QDate& data);

} // namespace boleto::bradesco
