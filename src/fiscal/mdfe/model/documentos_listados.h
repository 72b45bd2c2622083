#pragma once

// Which documents a manifest lists in its unloading towns, by the issuer's role: a transport
// provider its CT-e, a carrier of its own cargo (or of a globalised CT-e) the NF-e of the goods;
// a manifest issued before loading none. The writer lists them so, and the totals count them so.

#include "fiscal/mdfe/model/mdfe.h"

namespace mdfe {

inline bool ListaCTe(const TIde& ide)
{
    return ide.indCarregaPosterior != tiSim && ide.tpEmit == emPrestadorServico;
}

inline bool ListaNFe(const TIde& ide)
{
    return ide.indCarregaPosterior != tiSim &&
           (ide.tpEmit == emCargaPropria || ide.tpEmit == emCTeGlobalizado);
}

} // namespace mdfe
