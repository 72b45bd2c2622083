#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The provider stand-in of the tests: an HTTPS server on 127.0.0.1 that asks for a client
// certificate of the test CA and answers each path with its canned reply. `roteiro` maps a path
// to {"soap": "1.1"|"1.2", "modo": "xml"|"escapado"|"cdata"|"falha"|"http500"|"bruto" (the body
// alone, no SOAP), "corpo": text, "resultado": element name, "login": [login, password] the
// envelope's header must carry, else a SOAP fault, "formulario": [login, senha, cidade] the fields
// of a multipart form must carry, else HTTP 403}. Every request it receives is kept for the test,
// a form's fields and file part in its headers ("campos", "arquivo"). Without `tls` it is a plain
// HTTP server on 127.0.0.1 that asks for no certificate.
class ServidorNFSe
{
public:
    explicit ServidorNFSe(const QJsonObject& roteiro, bool tls = true);
    ~ServidorNFSe();
    QString Url(const QString& caminho) const;
    // Bodies of the requests received, in order, and their headers (caminho, soapaction, tipo).
    QStringList Requisicoes() const;
    QJsonObject Cabecalhos(int indice) const;

private:
    QTemporaryDir pasta_;
    std::unique_ptr<QProcess> processo_;
    int porta_ = 0;
    bool tls_ = true;
};
