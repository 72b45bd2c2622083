#pragma once

#include "boleto/engine/decimal.h"
#include "boleto/engine/registro.h"

#include <vector>

class TZEDiTitulo;

// What the 710-position detail of bank 336 shares with the banks built on its plan (bank 174).
namespace boleto::c6 {

// The interest of the detail: a monthly rate or value taken per day, a daily rate on the value, or
// the title's amount as it stands.
Decimal JurosDoDetalhe(const TZEDiTitulo& titulo);
// Positions 401 to 710 of the detail: the beneficiary, the second and third discounts and the
// terms of a payment of another value than the document's.
std::vector<Campo> ExtensaoDetalhe();
// Positions 322 to 400 of the message record: the document, its due date and value.
std::vector<Campo> FimDaMensagem();

} // namespace boleto::c6
