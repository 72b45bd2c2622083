/*
 * Keeps a single player in a function-local static, created empty on first use, that installing
 * swaps and playing tests before calling.
 */
#include "checkout/tom_caixa.h"

#include <utility>

namespace {
TocadorTom& TocadorAtualTom()
{
    static TocadorTom tocador;
    return tocador;
}
} // namespace

TocadorTom InstalarTocadorTom(TocadorTom tocador)
{
    return std::exchange(TocadorAtualTom(), std::move(tocador));
}

void TocarTom(int frequencia, int duracao)
{
    if (frequencia > 0 && duracao > 0 && TocadorAtualTom())
        TocadorAtualTom()(frequencia, duracao);
}
