#pragma once

// What the CT-e component asks of the DACTE it is linked to. The printouts live with the
// screens; the component only holds the link, which the owner clears before freeing either.

#include "fiscal/dfe/tabelas_dfe.h"

namespace cte {
struct TCTe;
}

class TZEDiCTeDACTEClass
{
public:
    virtual ~TZEDiCTeDACTEClass() = default;
    virtual TpcnTipoImpressao TipoDACTE() const = 0;
    // None: every document of the component's list.
    virtual void ImprimirDACTE(const cte::TCTe* cte) = 0;
    virtual void ImprimirEVENTO(const cte::TCTe* cte) = 0;
};
