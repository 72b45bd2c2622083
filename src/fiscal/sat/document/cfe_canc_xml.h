#pragma once

// The writer and reader of the CF-e cancellation, on the same field rules as the CF-e's.

#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/sat/document/cfe_canc.h"
#include "fiscal/sat/document/cfe_xml.h"

namespace cfecanc {

class TCFeCancW
{
public:
    explicit TCFeCancW(TCFeCanc& canc);

    TGerador Gerador;
    TCFeCanc& CFeCanc;
    cfe::TGeradorOpcoes Opcoes;

    // True when no alert was raised.
    bool GerarXML(bool ApenasDadosEntrada);
};

class TCFeCancR
{
public:
    explicit TCFeCancR(TCFeCanc& canc) : CFeCanc(canc) {}

    TLeitor Leitor;
    TCFeCanc& CFeCanc;

    bool LerXml();
};

} // namespace cfecanc
