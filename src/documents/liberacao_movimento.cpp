/*
 * Keeps one release callback for the whole process and routes every request through it, falling
 * back to the user's own rights while none is installed.
 */
#include "documents/liberacao_movimento.h"

#include "core/session/globais.h"
#include "core/session/liberacao.h"
#include "core/session/rights_checks.h"

namespace {
PedidoLiberacaoMovimento& LiberacaoInstalada()
{
    static PedidoLiberacaoMovimento pedido;
    return pedido;
}
} // namespace

void InstalarLiberacaoMovimento(PedidoLiberacaoMovimento pedido)
{
    LiberacaoInstalada() = std::move(pedido);
}

bool PedirLiberacaoMovimento(const QString& titulo, const QString& chave, const QString& detalhe)
{
    if (LiberacaoInstalada())
        return LiberacaoInstalada()(titulo, chave, detalhe);
    // PodeLiberar is reached only when TemDireito says no.
    return TemDireito(chave, false) || PodeLiberar(NomeUsuario, chave);
}
