#pragma once

// The field-rule writer under the NF-e writer lives in the common layer, shared with the other
// fiscal documents.

#include "fiscal/dfe/xml_campos.h"
#include "fiscal/nfe/model/data_hora.h"
#include "fiscal/nfe/model/decimal.h"

namespace nfe {
using dfe::casasDoTipo;
using dfe::PrepararTexto;
using dfe::SomenteLetrasENumeros;
using dfe::SomenteNumeros;
using dfe::TpcnTipoCampo;
using dfe::Trim;
using dfe::TZEDiXmlWriterOptions;
using dfe::X;
using dfe::XmlCampos;
using enum dfe::TpcnTipoCampo;
} // namespace nfe
