#pragma once

// Identification of the note (ide) with its referenced documents, government purchase and
// advance payments.

#include "fiscal/nfe/model/colecao.h"
#include "fiscal/nfe/model/conversao_nfe.h"
#include "fiscal/nfe/model/data_hora.h"
#include "fiscal/nfe/model/decimal.h"

#include <string>

namespace nfe {

struct TRefNF
{
    int cUF = 0;
    std::string AAMM, CNPJ;
    int mod = 0, serie = 0, nNF = 0;
};

struct TRefNFP
{
    int cUF = 0;
    std::string AAMM, CNPJCPF, IE, mod;
    int serie = 0, nNF = 0;
};

struct TRefECF
{
    TmodECF mod = ecfNenhum;
    std::string nECF, nCOO;
};

struct TNFrefCollectionItem
{
    std::string refNFe, refNFeSig, refCTe;
    TRefNF RefNF;
    TRefNFP RefNFP;
    TRefECF RefECF;
};

struct TgCompraGov
{
    TtpEnteGov tpEnteGov = tegNenhum;
    Decimal pRedutor;
    TtpOperGov tpOperGov = togNenhum;
};

struct TgPagAntecipadoCollectionItem
{
    std::string refNFe;
};

struct TIde
{
    int cUF = 0;
    // The numeric code of the key; 0 with cNFZeros off draws a new one at the next generation
    // (as -1 does), 0 with cNFZeros on is a code of eight zeros, read or written, kept as such.
    int cNF = 0;
    bool cNFZeros = false;
    std::string natOp;
    TpcnIndicadorPagamento indPag = ipVista;
    int mod = 0, serie = 0, nNF = 0;
    DataHora dEmi, dSaiEnt, hSaiEnt;
    TpcnTpNF tpNF = tnEntrada;
    TidDest idDest = doInterna;
    int cMunFG = 0, cMunFGIBS = 0;
    TpcnTipoImpressao tpImp = tiSemGeracao;
    TpcnTipoEmissao tpEmis = teNormal;
    int cDV = 0;
    TpcnTipoAmbiente tpAmb = taProducao;
    TfinNFe finNFe = fnNormal;
    TtpNFDebito tpNFDebito = tndNenhum;
    TtpNFCredito tpNFCredito = tncNenhum;
    TindFinal indFinal = cfNao;
    TindPres indPres = pcNao;
    TindIntermed indIntermed = iinNenhum;
    TpcnProcEmi procEmi = procEmi0;
    std::string verProc;
    DataHora dhCont;
    std::string xJust;
    Colecao<TNFrefCollectionItem> NFref;
    TgCompraGov gCompraGov;
    Colecao<TgPagAntecipadoCollectionItem> gPagAntecipado;
};

} // namespace nfe
