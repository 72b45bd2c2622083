#pragma once

#include "fiscal/nfce/montar_nfce.h"

#include <QString>

struct EmissaoNFe;
namespace nfe {
class TNFe;
class TZEDiIBPTax;
} // namespace nfe

// What an NF-e item carries beyond the consumer note's item the shared building makes, added to
// each item once its taxes are filled (FormularioMontagemNFCe::ItemAdicional):
// - the description and its additional text by the purpose, the short-description box and the
//   serials (a model-55 note keeps the serials in the item's additional text), without the lot;
// - the order and its item (`xped`, `nitemped`), the order number of the form winning as xPed;
// - the batches of the item's lot (`rastro`, from `validade`);
// - the amount as quantity times price cut to cents (rounded with the approximation method "A"),
//   the discount to cents, the typed freight shared in cents with the remainder on the last item;
// - the fuel's state of consumption (the issuer's for an internal operation);
// - the NCM of 2 or 8 digits for goods, and the question for goods the approximate-tax table
//   lacks; the item's approximate tax only for sales (VN) and returns to suppliers (DF) unless the
//   shop's options leave it out;
// - the export detail of the movement's export registrations for the export CFOPs (3503, 7501);
// - the import declaration's drawback;
// - the new vehicle's group (`detespecificoveicnovos`).
// Built once per note: one reading tells whether the movement has vehicles, lots or export rows
// (read then) and counts the items when a typed freight is shared.
ItemAdicionalNFCe ItensNFe(const EmissaoNFe& emissao, bool previa, const nfe::TZEDiIBPTax* ibpt);

// The document prefixes whose notes carry the approximate taxes: sales unless
// "nfenaotottribvenda", returns to suppliers unless "nfenaotottribdevolucaofornec".
bool TributosAproximadosNFe(const QString& numeroMovimento);

// The destination of the operation ("1" internal, "2" interstate, "3" abroad): the form's choice,
// else from the states.
QString DestinoOperacaoNFe(const EmissaoNFe& emissao);
