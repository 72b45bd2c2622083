#pragma once

#include "fiscal/dfe/openssl_crypto.h"

#include <memory>

struct PKCS11_ctx_st;

// The crypto provider of smart cards and tokens (A3 certificates), chosen by `cryWinCrypt`: the
// certificate store is the set of tokens a PKCS#11 module offers (the card maker's library, or
// p11-kit's proxy, which opens every module the system has registered). A certificate is found
// by its serial number; its private key never leaves the token, which signs with it after the
// PIN (the facade's password) is given. PFX bytes are read as the OpenSSL provider reads them.
class TDFePKCS11 : public TDFeOpenSSL
{
public:
    explicit TDFePKCS11(TDFeSSL& ssl);
    ~TDFePKCS11() override;
    QString NomeClasse() const override { return QStringLiteral("TDFePKCS11"); }

    void CarregarCertificadoDeNumeroSerie() override;
    QByteArray ObterDadosPFX() override;
    QString Versao() override;
    void DescarregarCertificado() override;
    QString SelecionarCertificado() override;
    void LerCertificadosStore() override;

private:
    struct Modulo;
    Modulo& abrirModulo();
    void fecharModulo();

    std::unique_ptr<Modulo> modulo_;
};
