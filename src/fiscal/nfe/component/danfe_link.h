#pragma once

// The printout a component prints its notes through (the DANFE of the NF-e, the receipt of the
// NFC-e). The printouts themselves are the printing subsystem's; the component only holds the
// link, and a printout destroyed while linked unlinks itself.

#include "fiscal/dfe/tabelas_dfe.h"

class TZEDiNFe;
namespace nfe {
class TNFe;
}

class TZEDiDFeDANFeReport
{
public:
    virtual ~TZEDiDFeDANFeReport();
    // The print type a new note takes (tpImp).
    virtual TpcnTipoImpressao TipoDANFE() const = 0;
    // Prints one note, or every note of the linked component when none is given.
    virtual void ImprimirDANFE(const nfe::TNFe* nota) = 0;

    TZEDiNFe* Componente() const { return componente_; }

private:
    friend class TZEDiNFe;
    TZEDiNFe* componente_ = nullptr;
};
