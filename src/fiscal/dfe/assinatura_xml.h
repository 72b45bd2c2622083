#pragma once

#include <string>

namespace dfe {

// The XML signature values of a signed document (the enveloped signature of its main group), kept
// by the document's model so that a document read or signed is written again with them.
struct Assinatura
{
    std::string URI, DigestValue, SignatureValue, X509Certificate;
    void Clear() { *this = Assinatura(); }
};

} // namespace dfe
