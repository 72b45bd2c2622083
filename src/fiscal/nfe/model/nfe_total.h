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

// The parts a note's value (vNF) is made of, as the layout adds them up: the goods, their ST and
// the ST's poverty fund, the freight, insurance, other expenses, import tax, IPI, the services, the
// single-phase ICMS withheld, the IPI returned and the PIS-ST and COFINS-ST that count in the
// total, less the discount and the ICMS relieved.
struct ParcelasValorNFe
{
    Decimal vProd, vST, vFCPST, vFrete, vSeg, vOutro, vII, vIPI, vServ, vICMSMonoReten, vIPIDevol, vPISST,
        vCOFINSST, vDesc, vICMSDeson;
};
// The note's value from its parts. A direct sale of new vehicles to the final consumer carries
// neither the ST, its fund, the single-phase ICMS nor the IPI returned in it.
inline Decimal ValorNotaNFe(const ParcelasValorNFe& p, bool faturamentoDiretoVeiculo)
{
    const Decimal comum = p.vProd + p.vFrete + p.vSeg + p.vOutro + p.vII + p.vIPI + p.vServ + p.vPISST +
                          p.vCOFINSST - (p.vDesc + p.vICMSDeson);
    return faturamentoDiretoVeiculo ? comum : comum + p.vST + p.vFCPST + p.vICMSMonoReten + p.vIPIDevol;
}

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
