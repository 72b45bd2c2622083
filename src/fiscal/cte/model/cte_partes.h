#pragma once

// Identification, complement and parties of a transport document.

#include "fiscal/cte/model/cte_impostos.h"
#include "fiscal/cte/model/cte_tipos.h"

#include <string>

namespace cte {

struct TInfCTe
{
    std::string Id;    // "CTe" and the 44 characters of the access key
    double versao = 0; // layout version: 2.00, 3.00 or 4.00
};

// Address with country: sender, dispatcher, receiver, recipient and both takers.
struct TEndereco
{
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun;
    int CEP = 0;
    std::string UF;
    int cPais = 0;
    std::string xPais;
};

// Address without country: the issuer, and the origin and destination of a GTV-e.
struct TEnderEmit
{
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun;
    int CEP = 0;
    std::string UF;
    std::string fone;
};

struct TToma03
{
    Ttoma toma = tmRemetente;
};

struct TToma4
{
    Ttoma toma = tmRemetente;
    std::string CNPJCPF, IE, xNome, xFant, fone;
    TEndereco enderToma;
    std::string email;
};

struct TinfPercursoCollectionItem
{
    std::string UFPer;
};

struct TIde
{
    int cUF = 0;
    int cCT = 0;
    int CFOP = 0;
    std::string natOp;
    TforPag forPag = fpPago;
    int mod = 0;
    int serie = 0;
    int nCT = 0;
    DataHora dhEmi;
    TpcnTipoImpressao tpImp = tiSemGeracao;
    TpcnTipoEmissao tpEmis = teNormal;
    int cDV = 0;
    TpcnTipoAmbiente tpAmb = taProducao;
    TtpCTe tpCTe = tcNormal;
    TpcnProcEmi procEmi = procEmi0;
    std::string verProc;
    TIndicador indGlobalizado = tiNao;
    std::string refCTE;
    int cMunEnv = 0;
    std::string xMunEnv, UFEnv;
    TpcnTpModal modal = mdRodoviario;
    TtpServ tpServ = tsNormal;
    int cMunIni = 0;
    std::string xMunIni, UFIni;
    int cMunFim = 0;
    std::string xMunFim, UFFim;
    Tretira retira = rtSim;
    std::string xDetRetira;
    TpcnindIEDest indIEToma = inContribuinte;
    DataHora dhSaidaOrig;
    DataHora dhChegadaDest;
    TToma03 toma03;
    TToma4 toma4;
    Colecao<TinfPercursoCollectionItem> infPercurso;
    DataHora dhCont;
    std::string xJust;
    TgCompraGovReduzido gCompraGov;
};

struct TPassCollectionItem
{
    std::string xPass;
};

struct TFluxo
{
    std::string xOrig;
    Colecao<TPassCollectionItem> pass;
    std::string xDest, xRota;
};

struct TSemData
{
    TtpPer tpPer = tdSemData;
};
struct TComData
{
    TtpPer tpPer = tdSemData;
    DataHora dProg;
};
struct TNoPeriodo
{
    TtpPer tpPer = tdSemData;
    DataHora dIni, dFim;
};
struct TSemHora
{
    TtpHor tpHor = thSemHorario;
};
struct TComHora
{
    TtpHor tpHor = thSemHorario;
    DataHora hProg;
};
struct TNoInter
{
    TtpHor tpHor = thSemHorario;
    DataHora hIni, hFim;
};

// Delivery forecast: `TipoData` and `TipoHora` say which date group and which time group hold it.
struct TEntrega
{
    TtpPer TipoData = tdSemData;
    TtpHor TipoHora = thSemHorario;
    TSemData semData;
    TComData comData;
    TNoPeriodo noPeriodo;
    TSemHora semHora;
    TComHora comHora;
    TNoInter noInter;
};

struct TObsContCollectionItem
{
    std::string xCampo, xTexto;
};

struct TCompl
{
    std::string xCaracAd, xCaracSer, xEmi;
    TFluxo fluxo;
    TEntrega Entrega;
    std::string origCalc, destCalc, xObs;
    Colecao<TObsContCollectionItem> ObsCont;
    Colecao<TObsContCollectionItem> ObsFisco;
};

struct TEmit
{
    std::string CNPJCPF, IE, IEST, xNome, xFant;
    TEnderEmit enderEmit;
    TCRT CRT = crtNenhum;
};

// Places of collection and delivery: kept by the model, filled by no document field.
struct TLocColeta
{
    std::string CNPJCPF, xNome, xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun, UF;
};
struct TLocEnt
{
    std::string CNPJCPF, xNome, xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun, UF;
};

struct TRem
{
    std::string CNPJCPF, IE, xNome, xFant, fone;
    TEndereco enderReme;
    std::string email;
    TLocColeta locColeta;
};

struct TExped
{
    std::string CNPJCPF, IE, xNome, fone;
    TEndereco enderExped;
    std::string email;
};

struct TReceb
{
    std::string CNPJCPF, IE, xNome, fone;
    TEndereco enderReceb;
    std::string email;
};

struct TDest
{
    std::string CNPJCPF, IE, xNome, fone, ISUF;
    TEndereco enderDest;
    std::string email;
    TLocEnt locEnt;
};

// The taker of the CT-e OS and of the simplified CT-e.
struct TToma
{
    std::string CNPJCPF, IE, xNome, xFant, fone;
    TEndereco enderToma;
    std::string email;
    Ttoma toma = tmRemetente;
    TpcnindIEDest indIEToma = inContribuinte;
};

struct TCompCollectionItem
{
    std::string xNome;
    Decimal vComp;
};

struct TVPrest
{
    Decimal vTPrest, vRec;
    Colecao<TCompCollectionItem> Comp;
};

struct TautXMLCollectionItem
{
    std::string CNPJCPF;
};

struct TinfRespTec
{
    std::string CNPJ, xContato, email, fone;
    int idCSRT = 0;
    std::string hashCSRT;
};

struct TinfCTeSupl
{
    std::string qrCodCTe; // without a CDATA wrapper
};

// The authorisation protocol of a processed document.
struct TProcCTe
{
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic, chCTe;
    DataHora dhRecbto;
    std::string nProt, digVal;
    int cStat = 0;
    std::string xMotivo;
    int cMsg = 0;
    std::string xMsg;
};

} // namespace cte
