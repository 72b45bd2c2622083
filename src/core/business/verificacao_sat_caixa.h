#pragma once

#include <QString>
#include <functional>

// The SAT check of a product before the cash desk sells it (the SAT subsystem installs it): true
// when the product may go into the sale. Without it nothing is checked.
using VerificacaoSatCaixa = std::function<bool(const QString& empresa, const QString& codigo)>;
VerificacaoSatCaixa InstalarVerificacaoSat(VerificacaoSatCaixa verificacao);
// The check installed; empty when none is.
const VerificacaoSatCaixa& VerificacaoSatInstalada();
