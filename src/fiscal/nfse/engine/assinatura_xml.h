#pragma once

#include "fiscal/dfe/tipos_ssl.h"

#include <QString>
#include <libxml/tree.h>

class TDFeSSL;

// How one enveloped XML signature is made.
struct TznOpcoesAssinatura
{
    TSSLDgst Digest = dgstSHA1;
    bool Enveloped = true;
    bool C14N = true;
    // The signature's own Id attribute (none when empty).
    QString IdAssinatura;
};

// Signs `alvo` inside its document: the reference is `uri` ("#id", or "" for the whole
// document), the digest is taken of the element's canonical form (Canonical XML 1.0, without
// comments, the new signature not yet in the tree), and the Signature element is inserted into
// `pai` after `depoisDe` (as the last child when null). Works in place, so many elements of one
// document are signed without parsing it again.
void AssinarElementoXml(TDFeSSL& ssl, xmlDoc* doc, xmlNode* alvo, const QString& uri, xmlNode* pai,
                        xmlNode* depoisDe, const TznOpcoesAssinatura& opcoes);
