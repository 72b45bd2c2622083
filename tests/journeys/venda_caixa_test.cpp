#include "venda_caixa.h"

// A sale at the cash desk: from the medicine registered and its controlled batch bought, to the
// payment in cash and by card with change, the NFC-e authorised, its receipt printed, the batch
// lowered and the card's receivable written.
TEST_F(VendaCaixaTest, UmaVendaNoCaixa)
{
    pagarComCartao = true;
    Jornada j;
    vender(j);
}

TEST_F(VendaCaixaTest, DISABLED_DesempenhoDeUmaVendaNoCaixa)
{
    pagarComCartao = true;
    Jornada j;
    vender(j);
    j.imprimir("Uma venda no caixa, passo a passo:");
}
