#pragma once

// The tax authority of the tests (autoridade_nfe.py): the NF-e and NFC-e services over HTTPS with
// the test CA's client certificate, checking every request with xmllint and xmlsec1. The
// component reaches it through a services table of its own (servicos_autoridade.ini, the stand-in's
// address put in place of {BASE}), as it reaches the real authorities through the shipped table.

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

struct RequisicaoRecebida
{
    QString raiz, caminho, soapAction, corpo;
    bool esquemaValido = true, assinaturaValida = true;
    // The message came compressed; the envelope had a SOAP header; the envelope's prefix.
    bool compactado = false, cabecalho = false;
    QString prefixo;
    QStringList erros;
};

class AutoridadeNFe
{
public:
    AutoridadeNFe();
    // The stand-in of another document model: its own script (which imports this one) with its
    // extra arguments, and the services table it fills in (a file with {BASE}) under the name the
    // component looks for.
    AutoridadeNFe(const QString& script, const QStringList& argumentos, const QString& modeloTabela,
                  const QString& nomeTabela);
    ~AutoridadeNFe();
    QString Base() const;
    // The behaviour asked of the next requests: root element -> options (see the script).
    void Roteirizar(const QJsonObject& roteiro);
    std::vector<RequisicaoRecebida> Requisicoes() const;
    // The services table that points at this authority, written once per instance.
    QString TabelaServicos();

private:
    QTemporaryDir pasta_;
    std::unique_ptr<QProcess> processo_;
    int porta_ = 0;
    QString modeloTabela_, nomeTabela_;
};
