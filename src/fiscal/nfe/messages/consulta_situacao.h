#pragma once

// The protocol query of an NF-e or NFC-e by its access key (consSitNFe) and its answer
// (retConsSitNFe), which also reads the synchronous answer to a batch of one.

#include "fiscal/dfe/messages/proc_dfe.h"
#include "fiscal/nfe/messages/retorno_evento.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TConsSitNFe
{
public:
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString chNFe, versao;
    QString GerarXML() const;
};

struct TRetCancNFe
{
    TpcnTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString chNFe;
    QDateTime dhRecbto;
    QString nProt;
};

struct TRetEventoNFeCollectionItem
{
    nfe::TRetEventoNFe RetEventoNFe;
};

class TRetConsSitNFe
{
public:
    explicit TRetConsSitNFe(const QString& versao = QStringLiteral("4.00"));
    QString versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    QString chNFe, nRec;
    TProcDFe procNFe;
    TRetCancNFe retCancNFe;
    QString XmlProtNFe;
    ColecaoDFe<TRetEventoNFeCollectionItem> procEventoNFe;
    QString XmlRetorno;

    bool LerXml();
};
