/*
 * Keeps one program-wide SAT check, empty until one is installed; installing hands back the
 * replaced check so that it can be restored.
 */
#include "core/business/verificacao_sat_caixa.h"

#include <utility>

namespace {
VerificacaoSatCaixa& VerificacaoSatAtual()
{
    static VerificacaoSatCaixa verificacao;
    return verificacao;
}
} // namespace

VerificacaoSatCaixa InstalarVerificacaoSat(VerificacaoSatCaixa verificacao)
{
    return std::exchange(VerificacaoSatAtual(), std::move(verificacao));
}

const VerificacaoSatCaixa& VerificacaoSatInstalada()
{
    return VerificacaoSatAtual();
}
