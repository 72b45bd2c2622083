/*
 * Keeps one program-wide set of registry functions; installing swaps the whole set and returns the
 * previous one for restoring.
 */
#include "core/business/produtos_captura.h"

#include <utility>

namespace {
ProdutosCaptura& ProdutosCapturaAtuais()
{
    static ProdutosCaptura produtos;
    return produtos;
}
} // namespace

ProdutosCaptura InstalarProdutosCaptura(ProdutosCaptura produtos)
{
    return std::exchange(ProdutosCapturaAtuais(), std::move(produtos));
}

const ProdutosCaptura& ProdutosCapturaInstalados()
{
    return ProdutosCapturaAtuais();
}
