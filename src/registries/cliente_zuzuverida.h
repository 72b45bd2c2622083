#pragma once

#include "registries/cadastro_regras.h"

#include <QString>
#include <vector>

// The "Zuzuverida" edition keeps its software customers' name in seven tables of its own:
// a customer's rename reaches them first, each with its notice "[ Nivaro n / 7 ]". Empty in
// the other editions; the tables that are missing or hold no rows are left out.
std::vector<PassoRenomeacao> PassosRenomearClienteZuzuverida(const QString& antigo, const QString& novo);
