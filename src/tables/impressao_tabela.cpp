/*
 * Four function-local static std::function slots connect the table screen to services installed at
 * run time. Each accessor returns its slot by reference, so assigning to the result installs a
 * service, and three wrappers call theirs or, while it is empty, hand a description to
 * FuncaoIndisponivel.
 */
#include "tables/impressao_tabela.h"

#include "core/services/funcao_indisponivel.h"

ServicoListagemTabela& ListagemTabelaInstalada()
{
    // Built on the first call, so a static initialiser elsewhere can install a service without
    // depending on initialisation order.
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

ServicoImpressoraTabela& ImpressoraTabelaInstalada()
{
    static ServicoImpressoraTabela servico;
    return servico;
}

void EscolherImpressoraTabela()
{
    if (const ServicoImpressoraTabela& servico = ImpressoraTabelaInstalada())
        servico();
    else
        FuncaoIndisponivel("Escolha de impressora");
}

ServicoTextoRicoTabela& TextoRicoTabelaInstalado()
{
    static ServicoTextoRicoTabela servico;
    return servico;
}

void VisualizarTextoRicoTabela(QWidget* tela, QTextDocument& documento, bool primeiroPlano)
{
    if (const ServicoTextoRicoTabela& servico = TextoRicoTabelaInstalado())
        servico(tela, documento, primeiroPlano);
    else
        FuncaoIndisponivel("Visualização de texto");
}

ServicoValidacaoFiscalTabela& ValidacaoFiscalTabelaInstalada()
{
    static ServicoValidacaoFiscalTabela servico;
    return servico;
}
