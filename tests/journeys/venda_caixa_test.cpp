#include "venda_caixa.h"

// A sale at the cash desk: from the medicine registered and its controlled batch bought, to the
// NFC-e authorised, its receipt printed and the batch lowered.
TEST_F(VendaCaixaTest, UmaVendaNoCaixa)
{
    Jornada j;
    vender(j);
}

TEST_F(VendaCaixaTest, DISABLED_DesempenhoDeUmaVendaNoCaixa)
{
    Jornada j;
    vender(j);
    j.imprimir("Uma venda no caixa, passo a passo:");
}
