#include "fiscal/nfse/engine/layout.h"

TznDescricaoLayout LayoutPontaGrossa();
TznDescricaoLayout LayoutGoiania();

// The layouts of one city's own provider on ABRASF 2.x documents (Ponta Grossa, Goiânia), each
// registering every operation itself: one line per layout.
std::vector<TznDescricaoLayout (*)()> LayoutsMunicipaisProprios()
{
    return {&LayoutPontaGrossa, &LayoutGoiania};
}
