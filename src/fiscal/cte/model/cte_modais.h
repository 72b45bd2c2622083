/*
 * Holds the data of each transport modal as plain structs, with no methods and no checks. One
 * struct stands at the top of each modal, and the repeated groups under it sit in Colecao lists of
 * item structs. Enumerated and integer fields start at a fixed value, so a group that was never
 * filled looks the same as one filled with those defaults.
 */
#pragma once

// The modal groups: road (and its CT-e OS form), air, waterway, rail, pipeline and multimodal.

#include "fiscal/cte/model/cte_tipos.h"

#include <string>

namespace cte {

// Serves both the seals of the road modal (lacRodo) and those of a waterway container (lacre).
struct TLacreCollectionItem
{
    std::string nLacre;
};

struct TEmiOCC
{
    std::string CNPJ, cInt, IE, UF, fone;
};
struct TOccCollectionItem
{
    std::string serie;
    int nOcc = 0;
    DataHora dEmi;
    TEmiOCC emiOcc;
};
struct TValePedCollectionItem
{
    std::string CNPJForn, nCompra, CNPJPg;
    Decimal vValePed;
};
struct TProp
{
    std::string CNPJCPF, RNTRC, xNome, IE, UF;
    TpcnTpProp tpProp = tpp0;
};
struct TVeicCollectionItem
{
    std::string cInt, RENAVAM, placa;
    int tara = 0, capKG = 0, capM3 = 0;
    // Not the same type as prop.tpProp: this field uses the codes "P" and "T" of TtpPropVeic,
    // while the owner's field of the same name is a TpcnTpProp.
    TtpPropVeic tpProp = tpProprio;
    TtpVeic tpVeic = tvTracao;
    TpcnTpRodado tpRod = rod00;
    TpcnTpCarroceria tpCar = car00;
    std::string UF;
    TProp prop;
};
struct TMotoCollectionItem
{
    std::string xNome, CPF;
};
struct TRodo
{
    std::string RNTRC;
    DataHora dPrev;
    Tlota lota = ltNao;
    std::string CIOT;
    Colecao<TOccCollectionItem> occ;
    Colecao<TValePedCollectionItem> valePed;
    Colecao<TVeicCollectionItem> veic;
    Colecao<TLacreCollectionItem> lacRodo;
    Colecao<TMotoCollectionItem> moto;
};

struct TPropOS
{
    std::string CNPJCPF, TAF, NroRegEstadual, xNome, IE, UF;
    TpcnTpProp tpProp = tpp0;
};
struct TVeicOS
{
    std::string placa, RENAVAM, UF;
    TPropOS prop;
};
struct TinfFretamento
{
    TtpFretamento tpFretamento = tfNenhum;
    DataHora dhViagem;
};
struct TRodoOS
{
    std::string NroRegEstadual, TAF;
    TVeicOS veic;
    TinfFretamento infFretamento;
};

struct TTarifa
{
    std::string CL, cTar;
    Decimal vTar;
};
// Wraps a single code so that it can be a list item. A newly added item already holds im01, a real
// handling code, until it is set.
struct TpInfManuCollectionItem
{
    TcInfManu cInfManu = im01;
};
struct TNatCarga
{
    std::string xDime;
    Colecao<TpInfManuCollectionItem> cInfManu;
    std::string cIMP;
};
// Dangerous goods; the air modal's list, and the body's list of the oldest layout.
struct TPeriCollectionItem
{
    // The quantities in this group are text, so they need converting before any sum.
    std::string nONU, xNomeAE, xClaRisco, grEmb, qTotProd, qVolTipo, pontoFulgor, qTotEmb;
    TuniAP uniAP = uaKG;
};
struct TAereo
{
    int nMinu = 0;
    std::string nOCA;
    DataHora dPrevAereo;
    std::string xLAgEmi, IdT;
    TTarifa tarifa;
    TNatCarga natCarga;
    Colecao<TPeriCollectionItem> peri;
};

struct TBalsaCollectionItem
{
    std::string xBalsa;
};
struct TInfNFAquavCollectionItem
{
    std::string serie, nDoc;
    Decimal unidRat;
};
// Differs from TInfNFAquavCollectionItem only in how it names the document: by its key instead of
// series and number.
struct TInfNFeAquavCollectionItem
{
    std::string chave;
    Decimal unidRat;
};
struct TInfDocAquav
{
    Colecao<TInfNFAquavCollectionItem> infNF;
    Colecao<TInfNFeAquavCollectionItem> infNFe;
};
struct TdetContCollectionItem
{
    std::string nCont;
    Colecao<TLacreCollectionItem> lacre;
    TInfDocAquav infDoc;
};
struct TAquav
{
    Decimal vPrest, vAFRMM;
    std::string nBooking, nCtrl, xNavio;
    Colecao<TBalsaCollectionItem> balsa;
    std::string nViag;
    Tdirec direc = drNorte;
    std::string prtEmb, prtTrans, prtDest;
    TpcnTpNavegacao tpNav = tnInterior;
    std::string irin;
    Colecao<TdetContCollectionItem> detCont;
};

struct TTrafMut
{
    TrespFat respFat = rfFerroviaOrigem;
    TrespFat ferrEmi = rfFerroviaOrigem;
    Decimal vFrete;
    std::string chCTeFerroOrigem;
};
struct TEnderFerro
{
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun;
    // A number keeps no leading zeros: 01234567 is held as 1234567 and needs padding to eight
    // digits when written as text.
    int CEP = 0;
    std::string UF;
};
struct TFerroEnvCollectionItem
{
    std::string xNome, IE, CNPJ, cInt;
    TEnderFerro enderFerro;
};
struct TDetVagCollectionItem
{
    int nVag = 0;
    Decimal cap;
    std::string tpVag;
    Decimal pesoR, pesoBC;
};
struct TFerrov
{
    TtpTraf tpTraf = ttProprio;
    TTrafMut trafMut;
    std::string fluxo, idTrem;
    Decimal vFrete;
    Colecao<TFerroEnvCollectionItem> ferroEnv;
    Colecao<TDetVagCollectionItem> detVag;
};

struct TDuto
{
    Decimal vTar;
    DataHora dIni, dFim;
    TclassDuto classDuto = cdNenhum;
    // Starts at tcNenhum because "0" is a real code, point to point; the default thus stays
    // distinct from a contract that was filled in.
    TtpContratacao tpContratacao = tcNenhum;
    std::string codPontoEntrada, codPontoSaida, nContrato;
};

// The insurer of the multimodal operator is kept flat: xSeg and CNPJ come from seg/infSeg, nApol
// and nAver from seg.
struct TMultimodal
{
    std::string COTM;
    TindNegociavel indNegociavel = inNaoNegociavel;
    std::string xSeg, CNPJ, nApol, nAver;
};

} // namespace cte
