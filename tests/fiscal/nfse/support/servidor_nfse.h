#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The provider stand-in of the tests: an HTTPS server on 127.0.0.1 that asks for a client
// certificate of the test CA and answers each path with its canned reply. `roteiro` maps a path
// to {"soap": "1.1"|"1.2", "modo": "xml"|"escapado"|"cdata"|"falha"|"http500"|"bruto" (the body
// alone, no SOAP), "corpo": text, "resultado": element name, "login": [login, password] the
// envelope's header must carry, else a SOAP fault, "formulario": [login, senha, cidade] the fields
// of a multipart form must carry, else HTTP 403}. Every request it receives is kept for the test,
// a form's fields and file part in its headers ("campos", "arquivo"). Without `tls` it is a plain
// HTTP server on 127.0.0.1 that asks for no certificate.
//
// The server processes are started once per test program and lent to the cases: an object takes
// a free one (starting one only when every one is lent), gives it its routes and a requests folder
// of its own, and hands it back on destruction with no routes, so a case sees a server that knows
// only its routes and has received only its requests. Starting the interpreter with its TLS and
// HTTP modules costs more than most cases' own work.
class ServidorNFSe
{
public:
    explicit ServidorNFSe(const QJsonObject& roteiro, bool tls = true);
    ~ServidorNFSe();
    ServidorNFSe(const ServidorNFSe&) = delete;
    ServidorNFSe& operator=(const ServidorNFSe&) = delete;
    QString Url(const QString& caminho) const;
    // Bodies of the requests received, in order, and their headers (caminho, soapaction, tipo).
    QStringList Requisicoes() const;
    QJsonObject Cabecalhos(int indice) const;

private:
    QTemporaryDir pasta_;
    int indice_ = -1; // the lent process, in the program's list
    int porta_ = 0;
    bool tls_ = true;
};
