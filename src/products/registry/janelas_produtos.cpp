#include "products/registry/janelas_produtos.h"

#include "products/pricing/estoque_ajuste_preco.h"
#include "products/promotions/promocoes_tela.h"
#include "products/registry/estoque_cadastro.h"

#include "core/services/janelas_registradas.h"

void RegistrarJanelasProdutos()
{
    RegistrarJanela("TEstoqueCadastro", [] { AbrirCadastroEstoque(); });
    RegistrarJanela("TEstoqueAjustePreco", [] { AbrirAjustePreco(); });
    RegistrarJanela("TPromocoesTela", [] { AbrirPromocoes(); });
}
