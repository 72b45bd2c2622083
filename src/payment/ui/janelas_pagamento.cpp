#include "payment/ui/janelas_pagamento.h"

#include "payment/ui/desconto_item.h"
#include "payment/ui/farmacia_popular.h"
#include "payment/ui/tela_pagamento.h"

#include "payment/regras_farmacia.h"

#include "core/services/janelas_registradas.h"
#include "fiscal/dfe/issuing/certificado_empresa.h"

void RegistrarJanelasPagamento()
{
    InstalarAberturaSenhaFarmacia([](const QString& guardada) {
        const QString aberta = AbrirSenhaCertificado(guardada);
        return aberta.isEmpty() ? guardada : aberta;
    });
    RegistrarJanela("TCaixaPagamento", [] { TCxPagamento::Executar(); });
    RegistrarJanela("TCaixaDesconto", [] { TCxDesconto::executar(); });
    RegistrarJanela("TFarmaciaPopular", [] { TformFarmacia::ExecutarOperacao("CANCELAR", {}); });
    // The counter's "Solicitação de autorização": a new request from the checkout items.
    RegistrarJanela("TFarmaciaPopularSolicitacao", [] { TformFarmacia::ExecutarOperacao("ABRIR", {}); });
}
