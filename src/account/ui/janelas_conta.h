#pragma once

// Registers the customer account screen under the names its callers ask for: "TVidaCliente",
// "TContaCliente" (the cash desk's "Conta cliente"), the income statement "TFormDre", the
// booklet layout "TDefineCarne" (the global configuration's "Configurar Carnê"), and the
// customer contract as the document "TNivaroContrato" (the registry's "Contratos", with the
// customer's recno).
void RegistrarJanelasConta();
