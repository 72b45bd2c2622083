#pragma once

// The two shapes of the code tables live in the common layer.

#include "fiscal/dfe/tabela_codigos.h"

namespace nfe {
using ::EZEDiException;
using dfe::EntradaCodigo;
using dfe::EnumeradoToStr;
using dfe::Falhar;
using dfe::iguaisSemCaixa;
using dfe::StrToEnumerado;
using dfe::StrToEnumeradoExato;
} // namespace nfe
