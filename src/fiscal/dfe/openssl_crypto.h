#pragma once

#include "fiscal/dfe/dfe_ssl.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

// The crypto provider over OpenSSL: certificate and key from PFX (PKCS#12) bytes, digests and
// RSA signatures, public certificates.
class TDFeOpenSSL : public TDFeSSLCryptClass
{
public:
    explicit TDFeOpenSSL(TDFeSSL& ssl);
    ~TDFeOpenSSL() override;
    QString NomeClasse() const override { return QStringLiteral("TDFeOpenSSL"); }

    void CarregarCertificadoDeDadosPFX() override;
    void Clear() override;
    QString Versao() override;
    QByteArray CalcHash(const QByteArray& dados, TSSLDgst digest, bool assina) override;
    bool ValidarHash(const QByteArray& dados, TSSLDgst digest, const QByteArray& hash,
                     bool assinado) override;
    void DescarregarCertificado() override;
    bool CarregarCertificadoPublico(const QString& x509Base64) override;

    EVP_PKEY* ChavePrivada() const { return chave_; }
    X509* Certificado() const { return certificado_; }

protected:
    // Fills the certificate data from the loaded certificate.
    void lerDados();
    void liberar();

    EVP_PKEY* chave_ = nullptr;
    X509* certificado_ = nullptr;

private:
    EVP_MD_CTX* assinador_ = nullptr;
    const EVP_PKEY* chaveAssinador_ = nullptr;
    TSSLDgst digestAssinador_ = dgstSHA1;
};

// The data of a certificate (all but its key type).
void LerDadosX509(X509* certificado, TDadosCertificado& dados);

// The OpenSSL error text of the last failure (the queue is emptied).
QString ErroOpenSSL();
