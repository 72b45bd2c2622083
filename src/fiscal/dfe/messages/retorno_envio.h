#pragma once

// The answer to a batch sent for later processing (retEnviNFe and its siblings): the receipt
// number to poll with.

#include "fiscal/dfe/tipos_dfe.h"

#include <QDateTime>
#include <QString>

struct TInfRec
{
    QString nRec;
    QDateTime dhRecbto;
    int tMed = 0;
};

class TretEnvDFe
{
public:
    QString versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    int cUF = 0;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    TInfRec infRec;
    QString XmlRetorno;

    bool LerXml();
};
