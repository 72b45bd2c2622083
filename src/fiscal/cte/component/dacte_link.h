#pragma once

// What the CT-e component asks of the DACTE it is linked to. The printouts live with the
// screens; the component only holds the link. Whichever of the two goes first tells the other, so
// that neither is left holding a freed one.

#include "fiscal/dfe/tabelas_dfe.h"

namespace cte {
struct TCTe;
}
class TZEDiCTe;

class TZEDiCTeDACTEClass
{
public:
    virtual ~TZEDiCTeDACTEClass() = default;
    virtual TpcnTipoImpressao TipoDACTE() const = 0;
    // None: every document of the component's list.
    virtual void ImprimirDACTE(const cte::TCTe* cte) = 0;
    virtual void ImprimirEVENTO(const cte::TCTe* cte) = 0;
    // The component this DACTE prints for is being freed: the DACTE forgets it.
    virtual void ComponenteLiberado(TZEDiCTe* componente) = 0;
    // The component the DACTE prints for; linking it from either side links both.
    virtual TZEDiCTe* ZEDiCTe() const = 0;
    virtual void setZEDiCTe(TZEDiCTe* componente) = 0;
};
