#include "compra.h"

TEST_F(CompraTest, DuasComprasPeloXmlDoFornecedor)
{
    Jornada j;
    comprar(j);
}

TEST_F(CompraTest, DISABLED_DesempenhoDeDuasCompras)
{
    Jornada j;
    comprar(j);
    j.imprimir("Duas compras pelo XML, passo a passo:");
}
