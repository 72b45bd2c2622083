#pragma once

// The payment's windows in the registry: "TCaixaPagamento" (F5 of the cash desk), "TCaixaDesconto"
// (F10) and "TFarmaciaPopular" (the pharmacy programme's buttons of the cash desk and the counter).
void RegistrarJanelasPagamento();
