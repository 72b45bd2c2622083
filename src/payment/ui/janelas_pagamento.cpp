#include "payment/ui/janelas_pagamento.h"

#include "payment/ui/desconto_item.h"
#include "payment/ui/farmacia_popular.h"
#include "payment/ui/tela_pagamento.h"

#include "payment/regras_farmacia.h"

#include "checkout/caixa_db.h"
#include "core/services/janelas_registradas.h"
#include "fiscal/dfe/issuing/certificado_empresa.h"

void RegistrarJanelasPagamento()
{
    InstalarAberturaSenhaFarmacia([](const QString& guardada) {
        const QString aberta = AbrirSenhaCertificado(guardada);
        return aberta.isEmpty() ? guardada : aberta;
    });
    RegistrarJanela("TCaixaPagamento", [] { TCxPagamento::Executar(); });
    // F10 of the cash desk: a product typed into an item without code takes the quantity of the
    // desk's multiplier.
    RegistrarJanela("TCaixaDesconto", [] {
        const TCaixaDb* caixa = TCaixaDb::atual();
        TCxDesconto::executar(caixa ? QString::number(caixa->venda.multiplicador, 'g', 10) : QString("1"));
    });
    RegistrarJanela("TFarmaciaPopular", [] { TformFarmacia::ExecutarOperacao("CANCELAR", {}); });
    // The counter's "Solicitação de autorização": a new request from the checkout items.
    RegistrarJanela("TFarmaciaPopularSolicitacao", [] { TformFarmacia::ExecutarOperacao("ABRIR", {}); });
}
