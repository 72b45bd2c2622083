/*
 * Keeps one credit check for the whole program, which installing another replaces; while it is
 * empty, every customer and amount passes.
 */
#include "documents/posting/verificacao_credito.h"

namespace {
VerificacaoCredito& CreditoInstalado()
{
    static VerificacaoCredito verificacao;
    return verificacao;
}
} // namespace

void InstalarVerificacaoCredito(VerificacaoCredito verificacao)
{
    CreditoInstalado() = std::move(verificacao);
}

bool VerificarLimiteCreditoCliente(const QString& cliente, double valor)
{
    return !CreditoInstalado() || CreditoInstalado()(cliente, valor);
}
