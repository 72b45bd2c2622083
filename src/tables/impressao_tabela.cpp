#include "tables/impressao_tabela.h"

#include "core/services/funcao_indisponivel.h"

ServicoListagemTabela& ListagemTabelaInstalada()
{
    static ServicoListagemTabela servico;
    return servico;
}

void ImprimirListagemTabela(const PedidoListagemTabela& pedido)
{
    if (const ServicoListagemTabela& servico = ListagemTabelaInstalada())
        servico(pedido);
    else
        FuncaoIndisponivel("Listagem de tabelas");
}
