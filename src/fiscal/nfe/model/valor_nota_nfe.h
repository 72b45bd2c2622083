#pragma once

// A note's value (vNF) worked out from the note itself.

#include "fiscal/nfe/model/decimal.h"

namespace nfe {

class TNFe;

// The note's value as the layout adds it up from the note's own totals (ICMSTot, the services of
// ISSQNtot, each already its items' sum as written), with the PIS-ST and COFINS-ST its items count
// in the total, and without the parts a direct sale of new vehicles leaves out: a total a cent or
// more apart from its items never becomes a value the authority refuses. The NF-e and the NFC-e
// alike.
Decimal ValorPelasParcelasNFe(const TNFe& nota);

} // namespace nfe
