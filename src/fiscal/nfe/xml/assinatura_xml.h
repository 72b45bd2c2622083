#pragma once

// The Signature element of a note or an event, written again from its stored values.

#include "fiscal/nfe/model/nfe.h"

#include <libxml/tree.h>

namespace nfe {

xmlNode* GerarElementoSignature(xmlDoc* doc, const TSignature& assinatura);

} // namespace nfe
