#pragma once

// Fills a TNFe from the XML of an NF-e or NFC-e of layout 2.00 to 4.00, a bare NFe or the
// distribution document nfeProc with its protocol. The model is emptied first, so reading the same
// text twice gives the same model. Structural faults and codes no table knows end the reading with
// an EZEDiException that names the element and the value.

#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe/xml/xml_campos.h"

#include <libxml/tree.h>

#include <string>
#include <string_view>

namespace nfe {

class TNFeXmlReader
{
public:
    explicit TNFeXmlReader(TNFe& nfe) : NFe(&nfe) { RegistrarEventosNFe(); }
    explicit TNFeXmlReader(std::nullptr_t) {}

    TNFe* NFe = nullptr;
    std::string Arquivo;

    bool LerXml();

private:
    void LerInfNFe(xmlNode* inf);
    void LerProtNFe(xmlNode* prot);
    void LerInfNFeSupl(xmlNode* supl);
    void LerSignature(xmlNode* sig);
    void LerIde(xmlNode* ide);
    void LerIdeNFref(xmlNode* ref);
    void LerCompraGov(xmlNode* gCompraGov);
    void LerPagAntecipado(xmlNode* gPagAntecipado);
    void LerEmit(xmlNode* noEmit);
    void LerEnderEmit(xmlNode* ender);
    void LerAvulsa(xmlNode* avulsa);
    void LerDest(xmlNode* dest);
    void LerEnderDest(xmlNode* ender);
    void LerRetirada(xmlNode* retirada);
    void LerEntrega(xmlNode* entrega);
    void LerLocal(xmlNode* no, TLocal& local);
    void LerAgropecuario(xmlNode* agro);
    void LerDet(xmlNode* det);
    void LerProd(TDetCollectionItem& item, xmlNode* prod);
    void LerObsItem(TDetCollectionItem& item, xmlNode* obsItem);
    void LerDFeReferenciado(TDetCollectionItem& item, xmlNode* ref);
    void LerDI(TDetCollectionItem& item, xmlNode* di);
    void LerDetExport(TDetCollectionItem& item, xmlNode* detExport);
    void LerRastro(TDetCollectionItem& item, xmlNode* rastro);
    void LerVeicProd(TDetCollectionItem& item, xmlNode* veicProd);
    void LerMed(TDetCollectionItem& item, xmlNode* med);
    void LerArma(TDetCollectionItem& item, xmlNode* arma);
    void LerComb(TDetCollectionItem& item, xmlNode* comb);
    void LerDetImposto(TDetCollectionItem& item, xmlNode* imposto);
    void LerDetImpostoICMS(TICMS& icms, xmlNode* noICMS);
    void LerDetImpostoIS(TgIS& is, xmlNode* no);
    void LerDetImpostoIBSCBS(TIBSCBS& t, xmlNode* no);
    void LerTotal(xmlNode* total);
    void LerISTot(TISTot& t, xmlNode* ISTot);
    void LerIBSCBSTot(TIBSCBSTot& t, xmlNode* IBSCBSTot);
    void LerTransp(xmlNode* transp);
    void LerTranspVol(xmlNode* vol);
    void LerCobr(xmlNode* inf);
    void LerInfIntermed(xmlNode* infIntermed);
    void LerInfAdic(xmlNode* infAdic);
    void LerExporta(xmlNode* exporta);
    void LerCompra(xmlNode* compra);
    void LerCana(xmlNode* cana);
    void LerInfRespTec(xmlNode* resp);
};

} // namespace nfe
