#pragma once

// The payment's windows in the registry: "TCaixaPagamento" (F5 of the cash desk), "TCaixaDesconto"
// (F10), "TFarmaciaPopular" (the pharmacy programme's reversal and query, from the cash desk and
// the counter) and "TFarmaciaPopularSolicitacao" (the counter's request from its items).
void RegistrarJanelasPagamento();
