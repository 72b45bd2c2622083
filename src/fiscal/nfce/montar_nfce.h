#pragma once

#include <QString>

struct DocumentoNFCe;
namespace nfe {
class TNFe;
}

// The note of a loaded and readied movement (documento_nfce.h, preparo_emissao_nfce.h) put into
// the document model: identification, issuer, recipient, the parties allowed to download the
// XML and the product part of every item (code, GTIN, description, CFOP, quantities, amounts,
// freight, NCM, CEST, benefit code). False, with the user told, when the movement cannot give a
// note (no downloader, a discount both on the total and on an item, an item without CFOP where
// the shop demands one, an NCM of a wrong size, an item without its tax situation).
bool MontarNFCe(const DocumentoNFCe& doc, nfe::TNFe& nota, bool previa);
