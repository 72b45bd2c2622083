#include "fiscal/nfse/engine/assinatura_xml.h"

#include "fiscal/dfe/assinatura.h"
#include "fiscal/dfe/c14n_rapida.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/nfse/engine/excecoes.h"

#include <libxml/c14n.h>

namespace {

const xmlChar* xs(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

struct SubconjuntoC14N
{
    xmlNode* raiz;
};

bool dentroDe(xmlNode* n, xmlNode* raiz)
{
    for (; n; n = n->parent)
        if (n == raiz)
            return true;
    return false;
}

int visivelNoSubconjunto(void* dados, xmlNode* no, xmlNode* pai)
{
    auto* s = static_cast<SubconjuntoC14N*>(dados);
    xmlNode* n = (no && no->type == XML_NAMESPACE_DECL) ? pai : no;
    return dentroDe(n, s->raiz) ? 1 : 0;
}

// Canonical XML 1.0 of one element's subtree as a document subset, so the namespaces it
// inherits appear on it as the peers compute them.
// The element alone in a document of its own, with every namespace in scope where it stands declared
// on it: its canonical form is the one it has in place (inclusive C14N renders those namespaces
// on the apex), without walking the whole document once per signature. Elements that inherit
// "xml:" attributes are canonicalised in place instead.
xmlDoc* copiaParaC14N(xmlDoc* doc, xmlNode* elemento)
{
    for (xmlNode* a = elemento->parent; a && a->type == XML_ELEMENT_NODE; a = a->parent)
        for (xmlAttr* at = a->properties; at; at = at->next)
            if (at->ns && at->ns->prefix && xmlStrEqual(at->ns->prefix, BAD_CAST "xml"))
                return nullptr;
    xmlDoc* copia = xmlNewDoc(BAD_CAST "1.0");
    xmlNode* raiz = xmlDocCopyNode(elemento, copia, 1);
    xmlDocSetRootElement(copia, raiz);
    if (xmlNs** lista = xmlGetNsList(doc, elemento)) {
        for (xmlNs** ns = lista; *ns; ++ns) {
            bool declarado = false;
            for (xmlNs* d = raiz->nsDef; d && !declarado; d = d->next)
                declarado = xmlStrEqual(d->prefix, (*ns)->prefix);
            if (!declarado)
                xmlNewNs(raiz, (*ns)->href, (*ns)->prefix);
        }
        xmlFree(lista);
    }
    return copia;
}

QByteArray canonicoDoElemento(xmlDoc* doc, xmlNode* elemento)
{
    // The common layer's one pass, where it applies (see CanonizarElementoRapido): the document's
    // own form is its root's when nothing but comments stands beside the root.
    xmlNode* raiz = xmlDocGetRootElement(doc);
    xmlNode* apice = elemento ? elemento : raiz;
    bool soARaiz = true;
    for (xmlNode* n = doc->children; n; n = n->next)
        soARaiz &= n->type == XML_ELEMENT_NODE || n->type == XML_COMMENT_NODE;
    if (apice && (apice != raiz || soARaiz)) {
        std::string rapido;
        if (CanonizarElementoRapido(apice, rapido))
            return QByteArray::fromStdString(rapido);
    }
    xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
    int n = 0;
    if (!elemento || elemento == xmlDocGetRootElement(doc)) {
        n = xmlC14NExecute(doc, nullptr, nullptr, XML_C14N_1_0, nullptr, 0, buf);
    } else if (xmlDoc* copia = copiaParaC14N(doc, elemento)) {
        n = xmlC14NExecute(copia, nullptr, nullptr, XML_C14N_1_0, nullptr, 0, buf);
        xmlFreeDoc(copia);
    } else {
        SubconjuntoC14N s{elemento};
        n = xmlC14NExecute(doc, visivelNoSubconjunto, &s, XML_C14N_1_0, nullptr, 0, buf);
    }
    QByteArray r;
    if (n >= 0)
        r = QByteArray(reinterpret_cast<const char*>(xmlBufContent(buf->buffer)),
                       int(xmlBufUse(buf->buffer)));
    xmlOutputBufferClose(buf);
    if (n < 0)
        Lancar<EznNFSeSignatureException>(QStringLiteral("Erro ao aplicar transformação C14N") +
                                          DetalheErroLibXml2());
    return r;
}

xmlNode* filho(xmlNode* pai, xmlNs* ns, const char* nome, const char* algoritmo = nullptr)
{
    xmlNode* n = xmlNewChild(pai, ns, xs(nome), nullptr);
    if (algoritmo)
        xmlNewProp(n, xs("Algorithm"), xs(algoritmo));
    return n;
}

const char* algoritmoAssinatura(TSSLDgst d)
{
    switch (d) {
    case dgstSHA256:
        return "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
    case dgstSHA512:
        return "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512";
    default:
        return "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
    }
}

const char* algoritmoDigest(TSSLDgst d)
{
    switch (d) {
    case dgstSHA256:
        return "http://www.w3.org/2001/04/xmlenc#sha256";
    case dgstSHA512:
        return "http://www.w3.org/2001/04/xmlenc#sha512";
    default:
        return "http://www.w3.org/2000/09/xmldsig#sha1";
    }
}

} // namespace

void AssinarElementoXml(TDFeSSL& ssl, xmlDoc* doc, xmlNode* alvo, const QString& uri, xmlNode* pai,
                        xmlNode* depoisDe, const TznOpcoesAssinatura& opcoes)
{
    if (!doc || !pai)
        Lancar<EznNFSeSignatureException>(
            QStringLiteral("Não foi possível encontrar o nó XML a ser assinado"));
    const QByteArray digest =
        ssl.CalcHash(canonicoDoElemento(doc, uri.isEmpty() ? nullptr : alvo), opcoes.Digest, outBase64, false)
            .toLatin1();

    xmlNode* sig = xmlNewDocNode(doc, nullptr, xs("Signature"), nullptr);
    xmlNs* ns = xmlNewNs(sig, xs("http://www.w3.org/2000/09/xmldsig#"), nullptr);
    xmlSetNs(sig, ns);
    if (!opcoes.IdAssinatura.isEmpty())
        xmlNewProp(sig, xs("Id"), xs(opcoes.IdAssinatura.toUtf8().constData()));
    xmlNode* info = filho(sig, ns, "SignedInfo");
    filho(info, ns, "CanonicalizationMethod", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    filho(info, ns, "SignatureMethod", algoritmoAssinatura(opcoes.Digest));
    xmlNode* ref = filho(info, ns, "Reference");
    xmlNewProp(ref, xs("URI"), xs(uri.toUtf8().constData()));
    if (opcoes.Enveloped || opcoes.C14N) {
        xmlNode* transforms = filho(ref, ns, "Transforms");
        if (opcoes.Enveloped)
            filho(transforms, ns, "Transform", "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
        if (opcoes.C14N)
            filho(transforms, ns, "Transform", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    }
    filho(ref, ns, "DigestMethod", algoritmoDigest(opcoes.Digest));
    xmlNewTextChild(ref, ns, xs("DigestValue"), xs(digest.constData()));
    xmlNode* valor = filho(sig, ns, "SignatureValue");
    xmlNode* certificado = filho(filho(filho(sig, ns, "KeyInfo"), ns, "X509Data"), ns, "X509Certificate");

    if (depoisDe)
        xmlAddNextSibling(depoisDe, sig);
    else
        xmlAddChild(pai, sig);
    // SignedInfo is canonicalised in its place, with the namespaces it inherits there.
    const QByteArray assinatura =
        ssl.CalcHash(canonicoDoElemento(doc, info), opcoes.Digest, outBase64, true).toLatin1();
    xmlNodeSetContent(valor, xs(assinatura.constData()));
    xmlNodeSetContent(certificado, xs(ssl.GetDadosCertificadoBase64().toLatin1().constData()));
}
