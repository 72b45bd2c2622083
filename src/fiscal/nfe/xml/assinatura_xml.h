#pragma once

// The Signature element of a note or an event, written again from its stored values: the common
// layer's, which the other fiscal documents share.

#include "fiscal/dfe/xml_campos.h"
#include "fiscal/nfe/model/nfe.h"

namespace nfe {
using dfe::GerarElementoSignature;
} // namespace nfe
