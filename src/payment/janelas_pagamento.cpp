/*
 * Registers the three payment windows by name, each with a callback that opens it, so callers need
 * no link to the window classes.
 */
#include "payment/janelas_pagamento.h"

#include "payment/desconto_item.h"
#include "payment/farmacia_popular.h"
#include "payment/tela_pagamento.h"

#include "core/services/janelas_registradas.h"

void RegistrarJanelasPagamento()
{
    RegistrarJanela("TCaixaPagamento", [] { TCxPagamento::Executar(); });
    RegistrarJanela("TCaixaDesconto", [] { TCxDesconto::executar(); });
    RegistrarJanela("TFarmaciaPopular", [] { TformFarmacia::ExecutarOperacao("CANCELAR", {}); });
}
