#pragma once

#include <QString>
#include <QTemporaryDir>

// A SoftHSM token of the tests in a folder of its own, for the life of the object: initialised
// with softhsm2-util and loaded, through libp11, with the test company's certificate and private
// key (the client certificate of CertificadosTeste). SOFTHSM2_CONF points at it meanwhile and is
// put back afterwards.
class TokenTeste
{
public:
    TokenTeste();
    ~TokenTeste();
    TokenTeste(const TokenTeste&) = delete;
    TokenTeste& operator=(const TokenTeste&) = delete;

    // Empty when the token is ready; otherwise what went wrong.
    const QString& Erro() const { return erro_; }
    QString Modulo() const { return modulo_; }
    QString Pin() const { return QStringLiteral("1234"); }
    // The serial number of the certificate on the token, as the facade names it.
    QString NumeroSerie() const { return serie_; }

private:
    void preparar();

    QTemporaryDir pasta_;
    QByteArray confAnterior_;
    bool tinhaConf_ = false;
    QString modulo_, serie_, erro_;
};
