#pragma once

// The checks and key routines of the fiscal documents live in the common layer.

#include "fiscal/dfe/validacoes.h"
#include "fiscal/nfe/model/data_hora.h"

namespace nfe {
using dfe::CalcularHashCSRT;
using dfe::DataHoraComOffset;
using dfe::ExecutarAjusteTagNro;
using dfe::ExtrairCodigoChaveAcesso;
using dfe::ExtrairDigitoChaveAcesso;
using dfe::GerarChaveAcesso;
using dfe::OffsetUF;
using dfe::ValidarAAMM;
using dfe::ValidarChave;
using dfe::ValidarCNPJ;
using dfe::ValidarCodigoPais;
using dfe::ValidarCodigoUF;
using dfe::ValidarCPF;
using dfe::ValidarDrawback;
using dfe::ValidarGTIN;
using dfe::ValidarIE;
using dfe::ValidarISUF;
using dfe::ValidarListaServicos;
using dfe::ValidarMod;
using dfe::ValidarMunicipio;
using dfe::ValidarNRE;
using dfe::ValidarNumeroDI;
using dfe::ValidarNVE;
using dfe::ValidarRECOPI;
using dfe::ValidarUF;
} // namespace nfe
