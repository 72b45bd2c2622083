#pragma once

// Registers the customer account screen under the names its callers ask for: "TVidaCliente",
// "TContaCliente" (the cash desk's "Conta cliente"), and the income statement "TFormDre".
void RegistrarJanelasConta();
