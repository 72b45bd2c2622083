#pragma once

// The voiding of a range of NF-e or NFC-e numbers (inutNFe) and its answer (retInutNFe, also read
// from a stored procInutNFe).

#include "fiscal/dfe/tipos_dfe.h"

#include <QDateTime>
#include <QString>

class TRetInutNFe
{
public:
    QString versao, Id;
    TpcnTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo, xJust;
    int cUF = 0, ano = 0;
    QString CNPJ;
    int mod = 0, serie = 0, nNFIni = 0, nNFFin = 0;
    QDateTime dhRecbto;
    QString nProt;
    QString XmlRetorno;

    bool LerXml();
};

class TinutNFe
{
public:
    TpcnTipoAmbiente tpAmb = taHomologacao;
    int cUF = 0;
    int ano = 0;  // two or four digits, as the caller has it
    QString CNPJ; // the issuer's CNPJ, or a CPF
    int mod = 0, serie = 0, nNFIni = 0, nNFFin = 0;
    QString xJust, versao;
    QString Id;
    TRetInutNFe RetInutNFe;

    // The request, every value escaped for XML; sets Id.
    QString GerarXML();
};
