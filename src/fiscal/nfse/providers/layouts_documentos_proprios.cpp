#include "fiscal/nfse/engine/layout.h"

TznDescricaoLayout LayoutSaoPaulo();
TznDescricaoLayout LayoutBlumenau();
TznDescricaoLayout LayoutDSF();
TznDescricaoLayout LayoutSIL();
TznDescricaoLayout LayoutSalvador();
TznDescricaoLayout LayoutMaisISS();
TznDescricaoLayout LayoutGoverna();
TznDescricaoLayout LayoutEQUIPLANO();
TznDescricaoLayout LayoutINFISC();
TznDescricaoLayout LayoutOsasco();

// The layouts whose providers take documents of their own, after the ABRASF bases they borrow
// entries from: one line per layout.
std::vector<TznDescricaoLayout (*)()> LayoutsDocumentosProprios()
{
    return {&LayoutSaoPaulo, &LayoutBlumenau,  &LayoutDSF,      &LayoutSIL,
            &LayoutSalvador, &LayoutMaisISS,   &LayoutGoverna,  &LayoutEQUIPLANO,
            &LayoutINFISC,   &LayoutOsasco};
}
