/*
 * Holds the tax values of one item as nested structs without methods, so nothing here calculates
 * or checks them. TImposto is the root and TDetCollectionItem keeps one by value, so every tax
 * part exists in every item, whether or not the tax applies. Code that fills the parts must keep
 * bases, rates and amounts in agreement, and code that reads them must judge from codes and
 * amounts which parts count.
 */
#pragma once

// The taxes of an item (imposto): ICMS of every situation, IPI, import tax, PIS, COFINS, ISSQN,
// the destination-state ICMS and the selective tax, IBS and CBS of the tax reform.

#include "fiscal/dfe/grupos_comuns.h"
#include "fiscal/nfe/model/conversao_nfe.h"
#include "fiscal/nfe/model/decimal.h"

#include <string>

namespace nfe {

struct TICMS
{
    TpcnOrig orig = orig0;
    TpcnCSTIcms CST = cst00;
    // CSOSN has an empty member while CST starts at the real situation cst00, so CST alone does
    // not show which of the two codes the note uses.
    TpcnCSOSNIcms CSOSN = csosnVazio;
    TmodBC modBC = mbcMargemValorAgregado;
    Decimal pRedBC, vBC, pICMS, vICMS;
    TmodBCST modBCST = mbstPrecoTabelado;
    Decimal pMVAST, pRedBCST, vBCST, pICMSST, vICMSST;
    std::string UFST;
    Decimal pBCOp, vBCSTRet, vICMSSTRet;
    // Starts at the zero member, mdiTaxi, and not at mdiNenhum (255), so this field by itself does
    // not show that a reason was given.
    TmotDesICMS motDesICMS = mdiTaxi;
    Decimal pCredSN, vCredICMSSN, vBCSTDest, vICMSSTDest, vICMSDeson, vICMSOp, pDif, vICMSDif, vBCFCP, pFCP,
        vFCP, vBCFCPST, pFCPST, vFCPST, vBCFCPSTRet, pFCPSTRet, vFCPSTRet, pST, pRedBCEfet, vBCEfet,
        pICMSEfet, vICMSEfet, vICMSSubstituto, vICMSSTDeson;
    TmotDesICMS motDesICMSST = mdiTaxi;
    Decimal vFCPDif, vFCPEfet, pFCPDif, adRemICMS, vICMSMono, adRemICMSReten, vICMSMonoReten, vICMSMonoDif,
        adRemICMSRet, vICMSMonoRet, qBCMono, qBCMonoReten, pRedAdRem;
    TmotRedAdRem motRedAdRem = mrTransporteColetivo;
    Decimal vICMSMonoOp, qBCMonoRet;
    TIndicadorEx indDeduzDeson = tieNenhum;
    std::string cBenefRBC;
};

struct TIPI
{
    std::string clEnq, CNPJProd, cSelo;
    int qSelo = 0;
    std::string cEnq;
    TCSTIPI CST = ipi00;
    Decimal vBC, qUnid, vUnid, pIPI, vIPI;
};

// Has no situation code or none member, so only the amounts can show that the item bears import
// tax.
struct TII
{
    Decimal vBC, vDespAdu, vII, vIOF;
};

struct TPIS
{
    TpcnCSTPIS CST = pis01;
    Decimal vBC, pPIS, vPIS, qBCProd, vAliqProd;
};
struct TPISST
{
    Decimal vBC, pPIS, qBCProd, vAliqProd, vPIS;
    // ispNenhum means nothing was stated, which differs from ispNaoSoma, an explicit "does not
    // add".
    TindSomaPISST indSomaPISST = ispNenhum;
};
struct TCOFINS
{
    TpcnCSTCOFINS CST = cof01;
    Decimal vBC, pCOFINS, vCOFINS, vAliqProd, qBCProd;
};
struct TCOFINSST
{
    Decimal vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS;
    TindSomaCOFINSST indSomaCOFINSST = iscNenhum;
};

// cSitTrib starts at a none member, but indISS starts at iisExigivel, so the latter is no sign
// that the group was filled.
struct TISSQN
{
    Decimal vBC, vAliq, vISSQN;
    int cMunFG = 0;
    std::string cListServ;
    TcSitTribISSQN cSitTrib = istNenhum;
    Decimal vDeducao, vOutro, vDescIncond, vDescCond, vISSRet;
    TindISS indISS = iisExigivel;
    std::string cServico;
    int cMun = 0, cPais = 0;
    std::string nProcesso;
    TpcnindIncentivo indIncentivo = iiSim;
};

struct TICMSUFDest
{
    Decimal vBCUFDest, vBCFCPUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest,
        vICMSUFDest, vICMSUFRemet;
};

struct TgIS
{
    TCSTIS CSTIS = cisNenhum;
    std::string cClassTribIS;
    Decimal vBCIS, pIS, pISEspec;
    std::string uTrib;
    Decimal qTrib, vIS;
};

using dfe::TgCBS;
using dfe::TgDevTrib;
using dfe::TgDif;
using dfe::TgIBSMun;
using dfe::TgIBSUF;
using dfe::TgRed;

// Three pairs of rate and value, in the order state IBS, municipal IBS and CBS; TgTribCompraGov
// repeats the order.
struct TgTribRegular
{
    TCSTIBSCBS CSTReg = cstIBSCBSNenhum;
    std::string cClassTribReg;
    Decimal pAliqEfetRegIBSUF, vTribRegIBSUF, pAliqEfetRegIBSMun, vTribRegIBSMun, pAliqEfetRegCBS,
        vTribRegCBS;
};
// The presumed credit of the IBS or of the CBS: its rate and either its value or its value under
// a suspensive condition.
struct TgIBSCBSCredPres
{
    Decimal pCredPres, vCredPres, vCredPresCondSus;
};
// The presumed credit of the operation: its base, its class and the IBS and CBS shares.
struct TgCredPresOper
{
    Decimal vBCCredPres;
    TcCredPres cCredPres = cpNenhum;
    TgIBSCBSCredPres gIBSCredPres, gCBSCredPres;
};
struct TgTribCompraGov
{
    Decimal pAliqIBSUF, vTribIBSUF, pAliqIBSMun, vTribIBSMun, pAliqCBS, vTribCBS;
};
struct TgIBSCBS
{
    Decimal vBC;
    TgIBSUF gIBSUF;
    TgIBSMun gIBSMun;
    Decimal vIBS; // the IBS of the item, state and municipal shares together
    TgCBS gCBS;
    TgTribRegular gTribRegular;
    TgTribCompraGov gTribCompraGov;
};
// The quantity-based counterpart of TgIBSCBS: the adRem rates are amounts per unit, not
// percentages, and the last two fields total the item.
struct TgIBSCBSMono
{
    Decimal qBCMono, adRemIBS, adRemCBS, vIBSMono, vCBSMono, qBCMonoReten, adRemIBSReten, vIBSMonoReten,
        adRemCBSReten, vCBSMonoReten, qBCMonoRet, adRemIBSRet, vIBSMonoRet, adRemCBSRet, vCBSMonoRet, pDifIBS,
        vIBSMonoDif, pDifCBS, vCBSMonoDif, vTotIBSMonoItem, vTotCBSMonoItem;
};
struct TgTransfCred
{
    Decimal vCBS, vIBS;
};
struct TCredPresIBSZFM
{
    std::string competApur; // the month of assessment, "AAAA-MM"
    TTpCredPresIBSZFM tpCredPresIBSZFM = tcpNenhum;
    Decimal vCredPresIBSZFM;
};
// Both gIBSCBS and gIBSCBSMono are present at once and no field selects between them, so a writer
// has to decide from CST, cClassTrib or the amounts.
struct TIBSCBS
{
    TCSTIBSCBS CST = cstIBSCBSNenhum;
    std::string cClassTrib;
    TgIBSCBS gIBSCBS;
    TgIBSCBSMono gIBSCBSMono;
    TgTransfCred gTransfCred;
    TgCredPresOper gCredPresOper;
    TCredPresIBSZFM gCredPresIBSZFM;
};

struct TImposto
{
    Decimal vTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
    TgIS IS;
    TIBSCBS IBSCBS;
};

} // namespace nfe
