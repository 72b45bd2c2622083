#pragma once

#include "printing/ui/imprimir_fast.h"

// The customer's individual record ("fichaindividual-12062017.fr3"): the customer (query Zq01),
// its receivables and payables by due date (Zq02), its contacts and dependants (Zq03) and its
// company's logo and full name (Zq04), as the customer registry opens them.
report::Report ModeloFichaIndividual(const VariaveisFast& variaveis);
