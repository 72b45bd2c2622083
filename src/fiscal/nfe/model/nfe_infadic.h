/*
 * Data-only records: nothing here validates or adds up, so whoever fills a struct keeps its
 * figures consistent. Each repeating group is a Colecao held by its parent, and an empty one
 * stands for no entries.
 */
#pragma once

// Additional information, export, purchase, sugar cane and the technical responsible.

#include "fiscal/nfe/model/colecao.h"
#include "fiscal/nfe/model/conversao_nfe.h"
#include "fiscal/nfe/model/decimal.h"

#include <string>

namespace nfe {

struct TobsContCollectionItem
{
    std::string xCampo, xTexto;
};
struct TobsFiscoCollectionItem
{
    std::string xCampo, xTexto;
};
struct TprocRefCollectionItem
{
    std::string nProc;
    TindProc indProc = inpSEFAZ;
    // Starts as tatNenhum, so an unset act can be told apart, while an unset indProc above reads
    // as inpSEFAZ.
    TtpAto tpAto = tatNenhum;
};
struct TInfAdic
{
    std::string infAdFisco, infCpl;
    Colecao<TobsContCollectionItem> obsCont;
    Colecao<TobsFiscoCollectionItem> obsFisco;
    Colecao<TprocRefCollectionItem> procRef;
};

struct TExporta
{
    std::string UFEmbarq, xLocEmbarq, UFSaidaPais, xLocExporta, xLocDespacho;
};
struct TCompra
{
    std::string xNEmp, xPed, xCont;
};

struct TForDiaCollectionItem
{
    int dia = 0;
    Decimal qtde;
};
struct TDeducCollectionItem
{
    std::string xDed;
    Decimal vDed;
};
struct Tcana
{
    std::string safra, ref;
    Colecao<TForDiaCollectionItem> forDia;
    // Stored as given: adding days to forDia changes none of these totals.
    Decimal qTotMes, qTotAnt, qTotGer;
    Colecao<TDeducCollectionItem> deduc;
    Decimal vFor, vTotDed, vLiqFor;
};

struct TinfRespTec
{
    std::string CNPJ, xContato, email, fone;
    // A number keeps no leading zeros: 01 is held as 1.
    int idCSRT = 0;
    std::string hashCSRT;
};

} // namespace nfe
