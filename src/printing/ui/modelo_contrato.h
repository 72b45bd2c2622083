#pragma once

#include "printing/ui/imprimir_fast.h"

// The customer contract's layout, which every contract template name gives: the company's
// logo and name, the place and date, the customer's registry data, the stored clauses with
// their formatting (one paragraph a band, so long clauses run over pages) and, when the data
// module holds a sale (the fourth model: items `Zq03`, instalments `Zq04`, company `Zq05`), its
// items and instalments. Settings `Zq01` (clauses, logo), customer `Zq02`; models 1 to 3 the
// company in `Zq03`.
report::Report ModeloContrato(const VariaveisFast& v);
// Gives the contract template names this layout, once.
void RegistrarModelosContrato();
