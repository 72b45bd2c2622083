#pragma once

// Groups the fiscal documents hold alike: the shares of the IBS and CBS of the tax reform with
// their deferral, refund and rate reduction, and the invoice with its instalments.

#include "fiscal/dfe/colecao_dfe.h"
#include "fiscal/dfe/data_hora.h"
#include "fiscal/dfe/decimal.h"

#include <string>

namespace dfe {

struct TgDif
{
    Decimal pDif, vDif;
};
struct TgDevTrib
{
    Decimal vDevTrib;
};
struct TgRed
{
    Decimal pRedAliq, pAliqEfet;
};
// The state's, the municipality's and the federation's shares: a rate, the deferral, the refund,
// the reduction and the value.
struct TgIBSUF
{
    Decimal pIBSUF;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    Decimal vIBSUF;
};
struct TgIBSMun
{
    Decimal pIBSMun;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    Decimal vIBSMun;
};
struct TgCBS
{
    Decimal pCBS;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    Decimal vCBS;
};

struct TFat
{
    std::string nFat;
    Decimal vOrig, vDesc, vLiq;
};
struct TDupCollectionItem
{
    std::string nDup;
    DataHora dVenc;
    Decimal vDup;
};
struct TCobr
{
    TFat fat;
    ColecaoDFe<TDupCollectionItem> dup;
};

} // namespace dfe
