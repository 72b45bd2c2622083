/*
 * TProd is the root of these records: single groups such as veicProd and comb are plain members,
 * while repeating ones are Colecao lists. A plain member exists in every product, even one that is
 * neither a vehicle nor a fuel, so its presence alone says nothing about the goods. The enum
 * defaults therefore matter, since code walking the items reads them whether or not the group was
 * filled. Amounts and quantities are stored as given, with no sums kept in step.
 */
#pragma once

// The product part of an item (prod) with its import, export, batch, vehicle, medicine, weapon
// and fuel groups.

#include "fiscal/nfe/model/colecao.h"
#include "fiscal/nfe/model/conversao_nfe.h"
#include "fiscal/nfe/model/data_hora.h"
#include "fiscal/nfe/model/decimal.h"

#include <string>

namespace nfe {

struct TAdiCollectionItem
{
    int nAdicao = 0, nSeqAdic = 0;
    std::string cFabricante;
    Decimal vDescDI;
    std::string nDraw;
};

struct TDICollectionItem
{
    std::string nDI;
    DataHora dDI;
    std::string xLocDesemb, UFDesemb;
    DataHora dDesemb;
    TtpViaTransp tpViaTransp = tvMaritima;
    Decimal vAFRMM;
    TtpIntermedio tpIntermedio = tiContaPropria;
    std::string CNPJ, UFTerceiro, cExportador;
    Colecao<TAdiCollectionItem> adi;
};

struct TdetExportCollectionItem
{
    std::string nDraw, nRE, chNFe;
    Decimal qExport;
};

struct TRastroCollectionItem
{
    std::string nLote;
    Decimal qLote;
    DataHora dFab, dVal;
    std::string cAgreg;
};

struct TveicProd
{
    // This default is also what items that are not vehicles carry. ValorPelasParcelasNFe tests
    // tpOp on every item, so a default of toFaturamentoDireto would drop the ST and the other
    // excluded parts from ordinary notes.
    TtpOpVeic tpOp = toVendaConcessionaria;
    std::string chassi, cCor, xCor, pot, cilin, pesoL, pesoB, nSerie, tpComb, nMotor, CMT, dist;
    int anoMod = 0, anoFab = 0;
    std::string tpPint;
    int tpVeic = 0, espVeic = 0;
    std::string VIN;
    TcondVeic condVeic = cvAcabado;
    std::string cMod, cCorDENATRAN;
    int lota = 0, tpRest = 0;
};

struct TMedCollectionItem
{
    std::string cProdANVISA, xMotivoIsencao, nLote;
    Decimal qLote;
    DataHora dFab, dVal;
    Decimal vPMC;
};

struct TArmaCollectionItem
{
    // A weapon whose type was not set reads as tarUsoPermitido; there is no neutral start value to
    // detect the omission by.
    TtpArma tpArma = tarUsoPermitido;
    std::string nSerie, nCano, descr;
};

struct TCIDE
{
    Decimal qBCProd, vAliqProd, vCIDE;
};
struct TICMSComb
{
    Decimal vBCICMS, vICMS, vBCICMSST, vICMSST;
};
struct TICMSInter
{
    Decimal vBCICMSSTDest, vICMSSTDest;
};
struct TICMSCons
{
    Decimal vBCICMSSTCons, vICMSSTCons;
    std::string UFCons;
};
struct Tencerrante
{
    int nBico = 0, nBomba = 0, nTanque = 0;
    Decimal vEncIni, vEncFin;
};
struct TorigCombCollectionItem
{
    TindImport indImport = iimNacional;
    int cUFOrig = 0;
    Decimal pOrig;
};

struct TComb
{
    int cProdANP = 0;
    Decimal pMixGN;
    std::string descANP;
    Decimal pGLP, pGNn, pGNi, vPart;
    std::string CODIF;
    Decimal qTemp;
    // Separate from the UFCons inside ICMSCons below: setting one leaves the other unchanged.
    std::string UFCons;
    TCIDE CIDE;
    TICMSComb ICMSComb;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
    Decimal pBio;
    Colecao<TorigCombCollectionItem> origComb;
};

struct TNVECollectionItem
{
    std::string NVE;
};

struct TCredPresumidoCollectionItem
{
    std::string cCredPresumido;
    Decimal pCredPresumido, vCredPresumido;
};

struct TProd
{
    std::string cProd;
    int nItem = 0;
    std::string cEAN, xProd, NCM, EXTIPI, CFOP, uCom;
    Decimal qCom, vUnCom, vProd;
    std::string cEANTrib, uTrib;
    Decimal qTrib, vUnTrib, vFrete, vSeg, vDesc, vOutro;
    // Items count in the note's total unless told otherwise. For any other value,
    // ValorPelasParcelasNFe leaves out the item's PIS-ST and COFINS-ST.
    TindTot indTot = itSomaTotalNFe;
    Colecao<TDICollectionItem> DI;
    std::string xPed, nItemPed;
    Colecao<TdetExportCollectionItem> detExport;
    Colecao<TRastroCollectionItem> rastro;
    TveicProd veicProd;
    Colecao<TMedCollectionItem> med;
    Colecao<TArmaCollectionItem> arma;
    TComb comb;
    std::string nRECOPI, nFCI;
    Colecao<TNVECollectionItem> NVE;
    std::string CEST;
    TindEscala indEscala = ieNenhum;
    std::string CNPJFab, cBenef, cBarra, cBarraTrib;
    Colecao<TCredPresumidoCollectionItem> gCred;
    TIndicadorEx indBemMovelUsado = tieNenhum;

    // The CFOP is stored as given: the screens strip dots themselves.
    void DefinirCFOP(const std::string& cfop) { CFOP = cfop; }
};

} // namespace nfe
