/*
 * Reads the MAC's iteration count from the PKCS#12 structure alone, with no password and no key
 * derivation.
 */
#include "fiscal/dfe/pkcs12_limites.h"

#include <climits>
#include <memory>
#include <openssl/bio.h>
#include <openssl/pkcs12.h>

long IteracoesMacPkcs12(const QByteArray& der)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(d2i_PKCS12(nullptr, &p, long(der.size())),
                                                        &PKCS12_free);
    if (!p12)
        return -1;
    const ASN1_INTEGER* iteracoes = nullptr;
    PKCS12_get0_mac(nullptr, nullptr, nullptr, &iteracoes, p12.get());
    // Null when the file has no MAC and also when its MAC omits the count, whose default is 1.
    if (!iteracoes)
        return 1;
    // ASN1_INTEGER_get answers -1 for a count that does not fit a long (or a negative one).
    const long n = ASN1_INTEGER_get(iteracoes);
    return n < 0 ? LONG_MAX : n;
}

bool IteracoesMacAceitaveis(const QByteArray& der)
{
    // The limit itself passes: 1000000 is accepted, 1000001 is not.
    return IteracoesMacPkcs12(der) <= IteracoesMacMaximas;
}
