#pragma once

#include "fiscal/dfe/gerador.h"

#include <QString>

// Algorithm identifiers of the XML signatures.
inline const QString kNamespaceDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
inline const QString kAlgoritmoC14N = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
inline const QString kAlgoritmoEnveloped =
    QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature");
inline const QString kAlgoritmoRsaSha1 = QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1");
inline const QString kAlgoritmoSha1 = QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1");
inline const QString kAlgoritmoRsaSha256 =
    QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");
inline const QString kAlgoritmoSha256 = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256");
inline const QString kAlgoritmoRsaSha512 =
    QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha512");
inline const QString kAlgoritmoSha512 = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha512");

// The signature block of the older writers.
class TSignature
{
public:
    TGerador Gerador;
    QString URI;
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate;

    void Assign(const TSignature& outra);
    void Clear();
    // Writes the block into the generator's output; true when no alert was raised.
    bool GerarXML();
};
