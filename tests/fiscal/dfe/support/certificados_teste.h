#pragma once

#include <QString>

// A test CA with a server certificate for 127.0.0.1, the company's client certificate as a
// PKCS#12 file (CN "FARMACIA TESTE LTDA:11222333000181"), an expired one and a certificate of
// another CA, made once per test program with the openssl command in a temporary folder.
struct CertificadosTeste
{
    QString pasta;
    QString ca; // PEM of the test CA
    QString servidorCert, servidorKey;
    QString outraCA;     // PEM of a CA that signed nothing the server uses
    QString clientePfx;  // valid until far in the future
    QString expiradoPfx; // validity ended in 2021
    QString semCnpjPfx;  // CN without CNPJ; the CNPJ is in the ICP-Brasil other-name
    // Of a company whose CNPJ holds letters (CN "FARMACIA ALFA LTDA:12ABC34501DE35").
    QString alfanumericoPfx;
    QString senha = QStringLiteral("1234");

    static const CertificadosTeste& Obter();
};

class TDFeSSL;

// The facade with the OpenSSL provider, the libxml2 signer and the test company's A1 certificate.
void ConfigurarCertificadoCliente(TDFeSSL& ssl);

// xmlsec1's verdict on a signed text, the signed element named by its Id attribute: 0 when the
// signature verifies with a certificate of the test CA; its words in `saida`.
int VerificarComXmlsec1(const QString& xmlAssinado, const QString& elementoComId, QString* saida = nullptr);

// Runs a program and returns its exit code; output goes to `saida` when given.
int Executar(const QString& programa, const QStringList& argumentos, QString* saida = nullptr,
             const QString& pasta = {});

class QProcess;
// Starts a test peer written in Python (the script and its arguments) and gives the port it
// announced on its first line ("PORTA n"); `nome` names the peer in a failure.
int IniciarServidorPython(QProcess& processo, const QStringList& argumentos, const char* nome);
