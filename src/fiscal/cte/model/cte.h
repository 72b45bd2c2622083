#pragma once

// One transport document in memory: a CT-e (model 57), a CT-e OS (67), a GTV-e (64) or a
// simplified CT-e (57 with type 5 or 6). Every group of the layouts is a member, present whether
// or not the document fills it; every list starts empty.

#include "fiscal/cte/model/cte_normal.h"
#include "fiscal/dfe/assinatura_xml.h"

namespace cte {

struct TCTe
{
    TInfCTe infCte;
    TIde ide;
    TCompl Compl; // compl and emit are words of C++ and of Qt: capitalised
    TEmit Emit;
    TToma toma;
    TRem rem;
    TExped exped;
    TReceb receb;
    TDest dest;
    TVPrest vPrest;
    TImp imp;
    TInfCTeNorm infCTeNorm;
    TInfCteComp infCteComp;                            // layouts before 4.00
    Colecao<TInfCteCompCollectionItem> infCteCompList; // layout 4.00
    TInfCteAnu infCteAnu;
    Colecao<TautXMLCollectionItem> autXML;
    TinfRespTec infRespTec;
    TinfCTeSupl infCTeSupl;
    TEnderEmit origem;
    TEnderEmit destino;
    TdetGTV detGTV;
    TProcCTe protCTe;
    dfe::Assinatura Signature;
    // Simplified CT-e.
    TInfCarga infCarga;
    Colecao<TdetCollectionItem> det;
    TinfModal infModal;
    TCobr cobr;
    TInfCteSub infCteSub;
    Ttotal total;
};

} // namespace cte
