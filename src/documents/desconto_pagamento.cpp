#include "documents/liberacao_movimento.h"
#include "documents/plano_pagamento.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

bool LiberarDescontoPagamento(const QString& numero, const QString& cliente, double desconto,
                              double descontoItens, double totalCabecalho, double maximo)
{
    if (!(desconto > 0) || !(maximo > 0) || numero.size() < 2 ||
        !QString("VNOSPDPP").contains(numero.left(2)))
        return true;
    const double base = totalCabecalho + descontoItens;
    // A document without a total gives away all of it.
    const double percentual = base > 0 ? (desconto + descontoItens) * 100 / base : 100;
    // A percentage worked out of money carries the binary remainder of the division (1,10 of
    // 11,00 is 10,000000000000002 %): a discount that only meets the maximum must not pass it, so
    // both are weighed at the two places the message shows them.
    if (!(Arredondar2(percentual) > Arredondar2(maximo)))
        return true;
    MostrarMensagem(NomeUsuario + " Desconto superior ao máximo " + "permitido na configuração que é de (" +
                        TextoFixo(maximo, 2, 15) +
                        " %). Será necessário entrar com a Senha do Supervisor ou " +
                        "desistir da Operação. Tecle (Enter) !!!",
                    "Liberação de Desconto !!!", "OK");
    return PedirLiberacaoMovimento("Liberação de Desconto", "Supervisor",
                                   "Liberada desconto superior ao configurado o Cliente(a) " + cliente +
                                       " Número:" + numero + " Desconto de " + TextoFixo(percentual, 2, 15));
}
