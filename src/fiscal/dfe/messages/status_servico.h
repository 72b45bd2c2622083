#pragma once

// The service-status request (consStatServ) and its answer (retConsStatServ), shared by the NF-e,
// NFC-e, CT-e and MDF-e: the caller names the root suffix ("CTe", "MDFe" or none), the namespace
// attribute and whether the state code is written.

#include "fiscal/dfe/tipos_dfe.h"

#include <QDateTime>
#include <QString>

class TConsStatServ
{
public:
    TConsStatServ(const QString& versao, const QString& atributoNamespace, const QString& sufixo, bool comCUF)
        : versao(versao), atributoNamespace_(atributoNamespace), sufixo_(sufixo), comCUF_(comCUF)
    {}
    TpcnTipoAmbiente tpAmb = taHomologacao;
    int cUF = 0;
    QString versao;

    QString GerarXML() const;

private:
    QString atributoNamespace_, sufixo_;
    bool comCUF_;
};

class TRetConsStatServ
{
public:
    explicit TRetConsStatServ(const QString& modelo = {}) : Modelo(modelo) {}
    QString versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    int tMed = 0;
    QDateTime dhRetorno;
    QString xObs;
    QString Modelo;
    QString XmlRetorno;

    // False when the text is empty or not well-formed; never raises.
    bool LerXml();
};
