/*
 * Reads the header's two totals as money and scales both by one ratio: a 10,00 discount for 30,00
 * out of 90,00 gives 3,33.
 */
#include "documents/parte_cabecalho.h"

ParteCabecalho ParteDoCabecalho(const LinhaDocumento& cabecalho, Dinheiro parte, Dinheiro todo)
{
    const Dinheiro desconto = Dinheiro::deDouble(ValorLinha(cabecalho, "descontototal"));
    const Dinheiro acrescimo = Dinheiro::deDouble(ValorLinha(cabecalho, "acrescimototal"));
    // Equal amounts return early, so a zero part of a zero whole does not reach the ratio.
    if (parte == todo)
        return {desconto, acrescimo};
    return {RazaoMeioAcima(desconto, parte, todo, 2), RazaoMeioAcima(acrescimo, parte, todo, 2)};
}
