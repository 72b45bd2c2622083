#pragma once

// Totals of the note, with the tax-reform totals.

#include "fiscal/nfe/model/codigos_dfe.h"
#include "fiscal/nfe/model/data_hora.h"
#include "fiscal/nfe/model/decimal.h"

namespace nfe {

struct TICMSTot
{
    Decimal vBC, vICMS, vICMSDeson, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vFCP, vBCST, vST, vFCPST,
        vFCPSTRet, vProd, vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol, vPIS, vCOFINS, vOutro, vNF, vTotTrib,
        vICMSMono, vICMSMonoReten, vICMSMonoRet, qBCMono, qBCMonoReten, qBCMonoRet;
};

struct TISSQNtot
{
    Decimal vServ, vBC, vISS, vPIS, vCOFINS;
    DataHora dCompet;
    Decimal vDeducao, vOutro, vDescIncond, vDescCond, vISSRet;
    TpcnRegTribISSQN cRegTrib = RTISSMicroempresaMunicipal;
};

struct TretTrib
{
    Decimal vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF, vBCRetPrev, vRetPrev;
};

struct TISTot
{
    Decimal vIS;
};
struct TgIBSUFTot
{
    Decimal vDif, vDevTrib, vIBSUF;
};
struct TgIBSMunTot
{
    Decimal vDif, vDevTrib, vIBSMun;
};
struct TgIBSTot
{
    TgIBSUFTot gIBSUF;
    TgIBSMunTot gIBSMun;
    Decimal vIBS, vCredPres, vCredPresCondSus;
};
struct TgCBSTot
{
    Decimal vDif, vDevTrib, vCBS, vCredPres, vCredPresCondSus;
};
struct TgMono
{
    Decimal vIBSMono, vCBSMono, vIBSMonoReten, vCBSMonoReten, vIBSMonoRet, vCBSMonoRet;
};
struct TIBSCBSTot
{
    Decimal vBCIBSCBS;
    TgIBSTot gIBS;
    TgCBSTot gCBS;
    TgMono gMono;
};

struct TTotal
{
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
    TISTot ISTot;
    TIBSCBSTot IBSCBSTot;
    Decimal vNFTot;
};

} // namespace nfe
