/*
 * Keeps the one set of stock hooks for the process and fills empty members with a notice, so
 * callers can invoke either without testing it.
 */
#include "stock/ganchos_estoque.h"

#include "core/services/funcao_indisponivel.h"

namespace {
GanchosEstoque& GanchosEstoqueInstalados()
{
    static GanchosEstoque ganchos;
    return ganchos;
}
} // namespace

GanchosEstoque InstalarGanchosEstoque(GanchosEstoque ganchos)
{
    if (!ganchos.imprimirTransferencia)
        ganchos.imprimirTransferencia = [](Dataset&, const QString&, const QString&) {
            FuncaoIndisponivel("Impressão da Listagem de Transferência");
        };
    if (!ganchos.abrirUnidadeRelacionada)
        ganchos.abrirUnidadeRelacionada = [](const QString&, const QString&, const QString&) {
            FuncaoIndisponivel("Unidade Relacionada");
        };
    // The first installation returns an empty set; installing that again restores the notices.
    return std::exchange(GanchosEstoqueInstalados(), std::move(ganchos));
}

const GanchosEstoque& GanchosDoEstoque()
{
    // One member is test enough: an installation fills both.
    if (!GanchosEstoqueInstalados().imprimirTransferencia)
        InstalarGanchosEstoque({});
    return GanchosEstoqueInstalados();
}
