#pragma once

// What the SAT component asks of a linked receipt: its full, summary and cancellation prints.
// The receipt and the component point at each other; either side going away clears the link.

namespace cfe {
class TCFe;
}
namespace cfecanc {
class TCFeCanc;
}
class TZEDiSAT;

class TZEDiSATExtratoClass
{
public:
    TZEDiSATExtratoClass() = default;
    virtual ~TZEDiSATExtratoClass();
    TZEDiSATExtratoClass(const TZEDiSATExtratoClass&) = delete;
    TZEDiSATExtratoClass& operator=(const TZEDiSATExtratoClass&) = delete;

    virtual void ImprimirExtrato(cfe::TCFe& cfe) = 0;
    virtual void ImprimirExtratoResumido(cfe::TCFe& cfe) = 0;
    virtual void ImprimirExtratoCancelamento(cfe::TCFe& cfe, cfecanc::TCFeCanc& canc) = 0;

    TZEDiSAT* ZEDiSAT() const { return sat_; }
    // Links both sides (and unlinks a previous partner of either).
    void setZEDiSAT(TZEDiSAT* sat);

private:
    friend class TZEDiSAT;
    TZEDiSAT* sat_ = nullptr;
};
