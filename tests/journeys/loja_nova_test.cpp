#include "loja_nova.h"

// A new shop: the first start of a new installation folder up to a cashier who can log in.
TEST_F(LojaNovaTest, UmaLojaNovaDoPrimeiroInicioAoCaixa)
{
    Jornada j;
    abrirLojaNova(j);
}

TEST_F(LojaNovaTest, DISABLED_DesempenhoDeUmaLojaNova)
{
    Jornada j;
    abrirLojaNova(j);
    j.imprimir("Uma loja nova, passo a passo:");
}
