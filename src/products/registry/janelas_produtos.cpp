#include "products/registry/janelas_produtos.h"

#include "products/documents/nota_fiscal_unica.h"
#include "products/registry/estoque_cadastro.h"

#include "core/services/janelas_registradas.h"

void RegistrarJanelasProdutos()
{
    RegistrarJanela("TEstoqueCadastro", [] { AbrirCadastroEstoque(); });
    RegistrarJanela("TNotaFiscalUnica", [] { AbrirNotaFiscalUnica(); });
}
