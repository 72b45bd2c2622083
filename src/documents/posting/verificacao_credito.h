#pragma once

#include <QString>
#include <functional>

// The customer credit check of the receivables (over the limit: ask for a release or refuse).
// Until the receivables install theirs, every amount passes.
using VerificacaoCredito = std::function<bool(const QString& cliente, double valor)>;
void InstalarVerificacaoCredito(VerificacaoCredito verificacao);
bool VerificarLimiteCreditoCliente(const QString& cliente, double valor);
