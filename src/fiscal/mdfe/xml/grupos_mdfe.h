#pragma once

// The groups of the manifest described once (fiscal/dfe/grupo_descrito.h): the writer writes them
// and the reader reads them by walking the same descriptions.

#include "fiscal/mdfe/xml/campos_mdfe.h"

namespace mdfe {

const GrupoMDFe<TIde>& GrupoIde();
const GrupoMDFe<Temit>& GrupoEmit();
const GrupoMDFe<Ttot>& GrupoTot();
const GrupoMDFe<TlacresCollectionItem>& GrupoLacres(const char* grupo, const char* idLacre);
const GrupoMDFe<TautXMLCollectionItem>& GrupoAutXML();
const GrupoMDFe<TinfAdic>& GrupoInfAdic();
const GrupoMDFe<TinfRespTec>& GrupoInfRespTec();

// The modals (under infModal).
const GrupoMDFe<Trodo>& GrupoRodo();
const GrupoMDFe<Taereo>& GrupoAereo();
const GrupoMDFe<Taquav>& GrupoAquav();
const GrupoMDFe<Tferrov>& GrupoFerrov();
// A payment of the transport operation, shared with the payment events.
const GrupoMDFe<TinfPagCollectionItem>& GrupoInfPag();
// The same without the high-performance indicator, as the payment events carry it.
const GrupoMDFe<TinfPagCollectionItem>& GrupoInfPagEvento();

// The documents by unloading town, the insurance and the predominant product.
const GrupoMDFe<TinfDoc>& GrupoInfDoc();
const GrupoMDFe<TSegCollectionItem>& GrupoSeg();
const GrupoMDFe<TprodPred>& GrupoProdPred();

} // namespace mdfe
