/*
 * Holds the body of a CT-e as nested plain structs without methods, so whatever fills or writes
 * them works on the fields directly. TInfCTeNorm is the root for the normal document and keeps its
 * groups by value: a group is there in memory even when the document does not use it, and
 * emptiness has to be judged from its fields. Repeated groups are Colecao lists, nested down to
 * transport unit, cargo unit and seal. The complement, annulment, GTV-e and simplified groups
 * stand beside that root and reuse its list items where the same group recurs.
 */
#pragma once

// The body of a normal CT-e and CT-e OS (cargo, documents, previous documents, insurance, new
// vehicles, invoice, substitution, globalised and linked services, referenced documents, GTV-e
// links), the references of a complement and of an annulment, and the groups of the GTV-e and of
// the simplified CT-e.

#include "fiscal/cte/model/cte_modais.h"
#include "fiscal/cte/model/cte_partes.h"
#include "fiscal/dfe/grupos_comuns.h"

#include <string>

namespace cte {

struct TInfQCollectionItem
{
    // A unit that was never assigned reads as uM3 and cannot be told from one chosen on purpose.
    TpcnUnidMed cUnid = uM3;
    std::string tpMed;
    Decimal qCarga;
};
struct TInfCarga
{
    Decimal vCarga;
    std::string proPred, xOutCat;
    Colecao<TInfQCollectionItem> infQ;
    Decimal vCargaAverb;
};

// Used at two levels: inside a transport unit and directly under a document.
struct TinfUnidCargaCollectionItem
{
    TpcnUnidCarga tpUnidCarga = uca1;
    std::string idUnidCarga;
    Colecao<TLacreCollectionItem> lacUnidCarga;
    Decimal qtdRat;
};
struct TinfUnidTranspCollectionItem
{
    TpcnUnidTransp tpUnidTransp = utp1;
    std::string idUnidTransp;
    Colecao<TLacreCollectionItem> lacUnidTransp;
    Colecao<TinfUnidCargaCollectionItem> infUnidCarga;
    Decimal qtdRat;
};
struct TInfNFCollectionItem
{
    std::string nRoma, nPed;
    TmodNF mod = moNF011AAA;
    std::string serie, nDoc;
    DataHora dEmi;
    Decimal vBC, vICMS, vBCST, vST, vProd, vNF;
    // CFOP codes have four digits, so 0 means that none was set.
    int nCFOP = 0;
    Decimal nPeso;
    std::string PIN;
    DataHora dPrev;
    // A document can fill both lists. Transport units carry cargo units of their own, so code that
    // needs all the cargo units has to walk this list as well as the one below.
    Colecao<TinfUnidTranspCollectionItem> infUnidTransp;
    Colecao<TinfUnidCargaCollectionItem> infUnidCarga;
};
struct TInfNFeCollectionItem
{
    std::string chave, PIN;
    DataHora dPrev;
    Colecao<TinfUnidTranspCollectionItem> infUnidTransp;
    Colecao<TinfUnidCargaCollectionItem> infUnidCarga;
};
struct TInfOutrosCollectionItem
{
    TtpDocOutros tpDoc = tdDeclaracao;
    std::string descOutros, nDoc;
    DataHora dEmi;
    Decimal vDocFisc;
    DataHora dPrev;
    Colecao<TinfUnidTranspCollectionItem> infUnidTransp;
    Colecao<TinfUnidCargaCollectionItem> infUnidCarga;
};
struct TInfDCeCollectionItem
{
    std::string chave;
};
// One list per kind of document; nothing in the struct stops several from being filled at once.
struct TInfDoc
{
    Colecao<TInfNFCollectionItem> infNF;
    Colecao<TInfNFeCollectionItem> infNFe;
    Colecao<TInfOutrosCollectionItem> infOutros;
    Colecao<TInfDCeCollectionItem> infDCe;
};

struct TIdDocAntPapCollectionItem
{
    TtpDocAnt tpDoc = daCTRC;
    std::string serie, subser, nDoc;
    DataHora dEmi;
};
struct TIdDocAntEleCollectionItem
{
    std::string chave; // the key element of the oldest layout
    std::string chCTe;
};
// The middle of three levels: an issuer holds these entries, and each of them holds its paper and
// electronic documents in separate lists.
struct TIdDocAntCollectionItem
{
    Colecao<TIdDocAntPapCollectionItem> idDocAntPap;
    Colecao<TIdDocAntEleCollectionItem> idDocAntEle;
};
struct TEmiDocAntCollectionItem
{
    std::string CNPJCPF, IE, UF, xNome;
    Colecao<TIdDocAntCollectionItem> idDocAnt;
};
struct TDocAnt
{
    Colecao<TEmiDocAntCollectionItem> emiDocAnt;
};

struct TSegCollectionItem
{
    TrespSeg respSeg = rsRemetente;
    std::string xSeg, nApol, nAver;
    Decimal vCarga;
};
struct TVeicNovosCollectionItem
{
    std::string chassi, cCor, xCor, cMod;
    Decimal vUnit, vFrete;
};
// The invoice and its instalments are the common layer's, as the NF-e holds them.
using dfe::TCobr;
using dfe::TDupCollectionItem;
using dfe::TFat;

struct TRefNF
{
    std::string CNPJCPF, mod;
    int serie = 0, subserie = 0, nro = 0;
    Decimal valor;
    DataHora dEmi;
};
// Three alternative references with no field saying which applies: it shows in the one that is
// filled.
struct TTomaICMS
{
    std::string refNFe;
    TRefNF refNF;
    std::string refCte;
};
struct TTomaNaoICMS
{
    std::string refCteAnu;
};
struct TInfCteSub
{
    std::string chCte, refCteAnu;
    TTomaICMS tomaICMS;
    TTomaNaoICMS tomaNaoICMS;
    TIndicador indAlteraToma = tiNao;
};
struct TInfGlobalizado
{
    std::string xObs;
};
struct TInfCTeMultimodalCollectionItem
{
    std::string chCTeMultimodal;
};
struct TInfServVinc
{
    Colecao<TInfCTeMultimodalCollectionItem> infCTeMultimodal;
};
struct TInfServico
{
    std::string xDescServ;
    Decimal qCarga; // of its infQ
};
struct TinfDocRefCollectionItem
{
    std::string nDoc, serie, subserie;
    DataHora dEmi;
    Decimal vDoc;
    std::string chBPe;
};
struct TinfGTVeCompCollectionItem
{
    TtpComp tpComp = tcCustodia;
    Decimal vComp;
    std::string xComp;
};
struct TinfGTVeCollectionItem
{
    std::string chCTe;
    Colecao<TinfGTVeCompCollectionItem> Comp;
};

// The groups of all the transport modes sit side by side. Which one counts is not recorded here
// but in TIde::modal.
struct TInfCTeNorm
{
    TInfCarga infCarga;
    TInfDoc infDoc;
    TDocAnt docAnt;
    Colecao<TSegCollectionItem> seg;
    TRodo rodo;
    TRodoOS rodoOS;
    TAereo aereo;
    TAquav aquav;
    TFerrov ferrov;
    TDuto duto;
    TMultimodal multimodal;
    Colecao<TPeriCollectionItem> peri;
    Colecao<TVeicNovosCollectionItem> veicNovos;
    TCobr cobr;
    TInfCteSub infCteSub;
    TInfGlobalizado infGlobalizado;
    TInfServVinc infServVinc;
    TInfServico infServico;
    Colecao<TinfDocRefCollectionItem> infDocRef;
    std::string refCTeCanc;
    Colecao<TinfGTVeCollectionItem> infGTVe;
};

struct TInfCteComp
{
    std::string chCTe;
};
struct TInfCteCompCollectionItem
{
    std::string chCTe;
};
struct TInfCteAnu
{
    std::string chCte;
    DataHora dEmi;
};

// GTV-e.
struct TinfEspecieCollectionItem
{
    TtpEspecie tpEspecie = teNumerario;
    Decimal vEspecie;
    TtpNumerario tpNumerario = tnNacional;
    std::string xMoedaEstr;
};
struct TinfVeiculoCollectionItem
{
    std::string placa, UF, RNTRC;
};
struct TdetGTV
{
    Decimal qCarga;
    Colecao<TinfEspecieCollectionItem> infEspecie;
    Colecao<TinfVeiculoCollectionItem> infVeiculo;
};

// Simplified CT-e.
struct TinfNFeTranspParcialCollectionItem
{
    std::string chNFe;
};
// An entry starts as a whole service (tpIntegral) with an empty list of partly carried NF-e.
struct TinfDocAntCollectionItem
{
    std::string chCTe;
    TtpPrest tpPrest = tpIntegral;
    Colecao<TinfNFeTranspParcialCollectionItem> infNFeTranspParcial;
};
// Origin, destination, values and documents belong to each entry here, whereas TIde has a single
// pair of municipalities for the document.
struct TdetCollectionItem
{
    int cMunIni = 0;
    std::string xMunIni;
    int cMunFim = 0;
    std::string xMunFim;
    Decimal vPrest, vRec;
    Colecao<TCompCollectionItem> Comp;
    Colecao<TInfNFeCollectionItem> infNFe;
    Colecao<TinfDocAntCollectionItem> infDocAnt;
};
struct TinfModal
{
    TRodo rodo;
    TAereo aereo;
    TAquav aquav;
};
// Nothing here adds up the vPrest and vRec of the entries, so code that changes them has to set
// these totals too.
struct Ttotal
{
    Decimal vTPrest, vTRec;
};

} // namespace cte
