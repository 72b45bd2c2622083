#include "products/ui/registry/janelas_produtos.h"

#include "products/ui/documents/nota_fiscal_unica.h"
#include "products/ui/pricing/estoque_ajuste_preco.h"
#include "products/ui/promotions/promocoes_tela.h"
#include "products/ui/registry/estoque_cadastro.h"
#include "products/ui/stock/estoque_ajuste.h"

#include "core/services/janelas_registradas.h"

void RegistrarJanelasProdutos()
{
    RegistrarJanela("TEstoqueCadastro", [] { AbrirCadastroEstoque(); });
    RegistrarJanela("TEstoqueAjuste", [] { (new TEstoqueAjuste)->MostraAjuste(); });
    RegistrarJanela("TEstoqueAjustePreco", [] { AbrirAjustePreco(); });
    RegistrarJanela("TPromocoesTela", [] { AbrirPromocoes(); });
    RegistrarJanela("TNotaFiscalUnica", [] { AbrirNotaFiscalUnica(); });
}
