/*
 * Writes a Signature element from values already stored, computing no digest or signature itself.
 * The algorithm names are fixed in the code, so the stored values have to come from the same ones:
 * RSA-SHA1, a SHA-1 digest and inclusive C14N.
 */
#include "fiscal/nfe/xml/assinatura_xml.h"

#include "fiscal/nfe/xml/xml_campos.h"

namespace nfe {

xmlNode* GerarElementoSignature(xmlDoc* doc, const TSignature& assinatura)
{
    auto filho = [&](xmlNode* pai, const char* nome, const std::string& texto = {}) {
        xmlNode* n = xmlNewDocNode(doc, nullptr, X(nome), nullptr);
        // A text node takes the value literally, while content passed to xmlNewDocNode would have
        // its entity references interpreted.
        if (!texto.empty())
            xmlAddChild(n, xmlNewDocText(doc, X(texto.c_str())));
        xmlAddChild(pai, n);
        return n;
    };
    xmlNode* sig = xmlNewDocNode(doc, nullptr, X("Signature"), nullptr);
    // Only the root gets the namespace, as a default one; its children carry none and fall under
    // it once written as text.
    xmlSetNs(sig, xmlNewNs(sig, X("http://www.w3.org/2000/09/xmldsig#"), nullptr));
    xmlNode* info = filho(sig, "SignedInfo");
    XmlCampos::SetAttribute(filho(info, "CanonicalizationMethod"), "Algorithm",
                            "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    XmlCampos::SetAttribute(filho(info, "SignatureMethod"), "Algorithm",
                            "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
    xmlNode* ref = filho(info, "Reference");
    XmlCampos::SetAttribute(ref, "URI", assinatura.URI);
    xmlNode* transforms = filho(ref, "Transforms");
    XmlCampos::SetAttribute(filho(transforms, "Transform"), "Algorithm",
                            "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
    XmlCampos::SetAttribute(filho(transforms, "Transform"), "Algorithm",
                            "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    XmlCampos::SetAttribute(filho(ref, "DigestMethod"), "Algorithm",
                            "http://www.w3.org/2000/09/xmldsig#sha1");
    filho(ref, "DigestValue", assinatura.DigestValue);
    filho(sig, "SignatureValue", assinatura.SignatureValue);
    filho(filho(filho(sig, "KeyInfo"), "X509Data"), "X509Certificate", assinatura.X509Certificate);
    // Not linked into the document yet: the caller has to attach the element or free it.
    return sig;
}

} // namespace nfe
