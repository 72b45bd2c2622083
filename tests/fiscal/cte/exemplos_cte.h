#pragma once

// Transport documents of every kind and modal, filled as an issuing form would fill them, that the
// official 4.00 schemas accept once written and signed.

#include "fiscal/cte/model/cte.h"
#include "fiscal/cte/xml/cte_xml_writer.h"

#include <string>

namespace exemplo {

cte::Decimal D(const char* texto);
// A valid NF-e key of the test supplier with that number.
std::string ChaveNFe(int numero);

void CTeRodoviario(cte::TCTe& c);
// The road CT-e carrying that many NF-e keys.
void CTeRodoviarioComNotas(cte::TCTe& c, int notas);
void CTeAereo(cte::TCTe& c);
void CTeAquaviario(cte::TCTe& c);
void CTeFerroviario(cte::TCTe& c);
void CTeDutoviario(cte::TCTe& c);
void CTeMultimodal(cte::TCTe& c);
void CTeOS(cte::TCTe& c);
void GTVe(cte::TCTe& c);
void CTeSimplificado(cte::TCTe& c);
// The road CT-e with the IBS and CBS of the tax reform and a government purchase.
void CTeComReforma(cte::TCTe& c);
// Every group of the tax reform a model holds, on a model of its own kind.
void ReformaCompleta(cte::TCTe& c);
void CTeComReformaCompleta(cte::TCTe& c);
// The road CT-e authorised: its protocol and a signature.
void CTeAutorizado(cte::TCTe& c);

// The writer options of the tests: the issuer's offset fixed at -03:00.
void OpcoesDeTeste(cte::TCTeXmlWriter& w);

} // namespace exemplo
