#pragma once

// The taxes of a transport document: the ICMS situations, the interstate split for the final
// consumer, the federal taxes of the CT-e OS and the IBS and CBS of the tax reform, with the
// government purchase of the identification.

#include "fiscal/cte/model/cte_tipos.h"
#include "fiscal/dfe/grupos_comuns.h"

#include <string>

namespace cte {

struct TCST00
{
    TpcnCSTIcms CST = cst00;
    Decimal vBC, pICMS, vICMS;
};
struct TCST20
{
    TpcnCSTIcms CST = cst20;
    Decimal pRedBC, vBC, pICMS, vICMS, vICMSDeson;
    std::string cBenef;
};
struct TCST45
{
    TpcnCSTIcms CST = cst40;
    Decimal vICMSDeson;
    std::string cBenef;
};
struct TCST60
{
    TpcnCSTIcms CST = cst60;
    Decimal vBCSTRet, vICMSSTRet, pICMSSTRet, vCred, vICMSDeson;
    std::string cBenef;
};
struct TCST90
{
    TpcnCSTIcms CST = cst90;
    Decimal pRedBC, vBC, pICMS, vICMS, vCred, vICMSDeson;
    std::string cBenef;
};
struct TICMSOutraUF
{
    TpcnCSTIcms CST = cst90;
    Decimal pRedBCOutraUF, vBCOutraUF, pICMSOutraUF, vICMSOutraUF, vICMSDeson;
    std::string cBenef;
};
struct TICMSSN
{
    TpcnCSTIcms CST = cst90;
    int indSN = 0;
};

// `SituTrib` says which one situation group the document holds.
struct TICMS
{
    TpcnCSTIcms SituTrib = cst00;
    TCST00 ICMS00;
    TCST20 ICMS20;
    TCST45 ICMS45;
    TCST60 ICMS60;
    TCST90 ICMS90;
    TICMSOutraUF ICMSOutraUF;
    TICMSSN ICMSSN;
};

struct TICMSUFFim
{
    Decimal vBCUFFim, pFCPUFFim, pICMSUFFim, pICMSInter, pICMSInterPart, vFCPUFFim, vICMSUFFim, vICMSUFIni;
};

struct TinfTribFed
{
    Decimal vPIS, vCOFINS, vIR, vINSS, vCSLL;
};

// The shares of the IBS and CBS are the common layer's, as the NF-e holds them.
using dfe::TgDevTrib;
using dfe::TgDif;
using dfe::TgRed;
using TgIBSUFValores = dfe::TgIBSUF;
using TgIBSMunValores = dfe::TgIBSMun;
using TgCBSValores = dfe::TgCBS;
struct TgTribRegular
{
    TCSTIBSCBS CSTReg{};
    std::string cClassTribReg;
    Decimal pAliqEfetRegIBSUF, vTribRegIBSUF, pAliqEfetRegIBSMun, vTribRegIBSMun, pAliqEfetRegCBS,
        vTribRegCBS;
};
struct TgIBSCBSCredPres
{
    TcCredPres cCredPres{};
    Decimal pCredPres, vCredPres, vCredPresCondSus;
};
struct TgTribCompraGov
{
    Decimal pAliqIBSUF, vTribIBSUF, pAliqIBSMun, vTribIBSMun, pAliqCBS, vTribCBS;
};
struct TgIBSCBS
{
    Decimal vBC, vIBS;
    TgIBSUFValores gIBSUF;
    TgIBSMunValores gIBSMun;
    TgCBSValores gCBS;
    TgTribRegular gTribRegular;
    TgIBSCBSCredPres gIBSCredPres, gCBSCredPres;
    TgTribCompraGov gTribCompraGov;
};
struct TIBSCBS
{
    TCSTIBSCBS CST{};
    std::string cClassTrib;
    TgIBSCBS gIBSCBS;
};

struct TgCompraGovReduzido
{
    TtpEnteGov tpEnteGov{};
    Decimal pRedutor;
};

struct TImp
{
    TICMS ICMS;
    Decimal vTotTrib;
    std::string infAdFisco;
    TICMSUFFim ICMSUFFim;
    TinfTribFed infTribFed;
    TIBSCBS IBSCBS;
    Decimal vTotDFe;
};

} // namespace cte
