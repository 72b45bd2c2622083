#pragma once

#include <QByteArray>
#include <openssl/pkcs12.h>

// The same PKCS#12 file asking for `iteracoes` rounds of its integrity code (the code itself
// left as it was: a loader that counted the rounds would spend them before finding it wrong).
inline QByteArray ComIteracoesMac(const QByteArray& der, long iteracoes)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(der.size()));
    const ASN1_INTEGER* atual = nullptr;
    PKCS12_get0_mac(nullptr, nullptr, nullptr, &atual, p12);
    ASN1_INTEGER_set(const_cast<ASN1_INTEGER*>(atual), iteracoes);
    unsigned char* saida = nullptr;
    const int n = i2d_PKCS12(p12, &saida);
    QByteArray r(reinterpret_cast<const char*>(saida), n);
    OPENSSL_free(saida);
    PKCS12_free(p12);
    return r;
}
