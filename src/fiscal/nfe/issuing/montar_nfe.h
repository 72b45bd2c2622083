#pragma once

#include <QString>

struct EmissaoNFe;
namespace nfe {
class TNFe;
class TZEDiIBPTax;
} // namespace nfe

// The NF-e (model 55) of the loaded movement put into the document model, in order: the
// identification with its purpose, contingency and referenced documents, the issuer and the
// recipient (the supplier for purchases and returns), the pickup and delivery places and the
// parties allowed to download it; every item with its taxes; then the totals, the carrier and
// volumes, the invoice and its instalments, the payments and the additional information. What the
// NF-e shares with the NFC-e is the NFC-e's building (montar_nfce.h, impostos_item_nfce.h,
// totais_nfce.h), run on the NF-e's own component and parties.
//
// False, with the user told, when the movement cannot give a note.
bool MontarNFe(EmissaoNFe& emissao, nfe::TNFe& nota, bool previa, const nfe::TZEDiIBPTax* ibpt = nullptr);

// The referenced documents of the movement (`nfeconhecimento`) counted before any number is
// drawn: false, with the user told, beyond the schema's 999.
bool ConferirReferenciasNFe(const EmissaoNFe& emissao);
