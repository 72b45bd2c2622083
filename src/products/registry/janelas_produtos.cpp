/*
 * Ties five window names to the lambdas that open them; registering opens nothing, since a window
 * is created or shown only when its lambda is called.
 */
#include "products/registry/janelas_produtos.h"

#include "products/documents/nota_fiscal_unica.h"
#include "products/pricing/estoque_ajuste_preco.h"
#include "products/promotions/promocoes_tela.h"
#include "products/registry/estoque_cadastro.h"
#include "products/stock/estoque_ajuste.h"

#include "core/services/janelas_registradas.h"

void RegistrarJanelasProdutos()
{
    RegistrarJanela("TEstoqueCadastro", [] { AbrirCadastroEstoque(); });
    // The new window's pointer is not kept here, so nothing in this function deletes it.
    RegistrarJanela("TEstoqueAjuste", [] { (new TEstoqueAjuste)->MostraAjuste(); });
    RegistrarJanela("TEstoqueAjustePreco", [] { AbrirAjustePreco(); });
    RegistrarJanela("TPromocoesTela", [] { AbrirPromocoes(); });
    RegistrarJanela("TNotaFiscalUnica", [] { AbrirNotaFiscalUnica(); });
}
