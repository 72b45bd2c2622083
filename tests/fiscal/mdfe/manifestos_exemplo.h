#pragma once

// Manifests of the tests, one per modal and layout, filled as the MDF-e screen fills them: the
// test company (whose certificate the tests sign with) as issuer, towns that exist, keys whose
// check digits hold.

#include "fiscal/mdfe/model/mdfe.h"

namespace exemplo {

inline const char* const kCNPJEmitente = "11222333000181";

// An NF-e or CT-e key of the example issuer (model 55 or 57), numbered.
QString ChaveDocumento(int modelo, int numero);
// The common part: identification (São Paulo to Minas Gerais), issuer, totals, seals,
// authorised party, additional and technical-responsible groups, version 3.00.
void Base(mdfe::TMDFe& m, mdfe::TModalMDFe modal, int numero = 1);
// A road manifest of a carrier of its own cargo: every road group (ANTT data with CIOT, toll
// vouchers, contracting party, payment with instalments), two trailers, the NF-e keys spread
// over the unloading towns, insurance and predominant product.
void Rodoviario(mdfe::TMDFe& m, int chavesNFe = 2, int municipios = 1, int numero = 1);
// The other modals, issued by a transport provider listing CT-e.
void Aereo(mdfe::TMDFe& m);
void Aquaviario(mdfe::TMDFe& m);
void Ferroviario(mdfe::TMDFe& m);
// Signature texts and a QR code of the right shapes, for the writer's tests (the list signs for
// real).
void AssinaturaDeForma(mdfe::TMDFe& m);
// A road manifest of layout 1.00 (RNTRC, CIOT and vouchers directly under rodo).
void RodoviarioVersao1(mdfe::TMDFe& m);

} // namespace exemplo
