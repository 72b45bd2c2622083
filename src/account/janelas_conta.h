#pragma once

// Registers the customer account screen under the names its callers ask for: "TVidaCliente",
// and "TContaCliente" (the cash desk's "Conta cliente").
void RegistrarJanelasConta();
