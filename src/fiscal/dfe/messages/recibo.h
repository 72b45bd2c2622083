#pragma once

// The receipt query (consReci + model) and its answer (retConsReci + model) with the protocol of
// every document of the batch, shared by the NF-e, CT-e and MDF-e (model suffix "NFe", "CTe" or
// "MDFe").

#include "fiscal/dfe/colecao_dfe.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/tipos_dfe.h"

#include <QDateTime>
#include <QString>

class TConsReciDFe
{
public:
    TConsReciDFe(const QString& versao, const QString& atributoNamespace, const QString& sufixo)
        : versao(versao), atributoNamespace_(atributoNamespace), sufixo_(sufixo)
    {}
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString nRec;
    QString versao;
    TGerador Gerador;

    // True when the generator raised no alert; the text is in the generator's output either way.
    bool GerarXML();

private:
    QString atributoNamespace_, sufixo_;
};

struct TProtDFeCollectionItem
{
    QString Id;
    TpcnTipoAmbiente tpAmb = taProducao;
    QString verAplic, chDFe;
    QDateTime dhRecbto;
    QString nProt, digVal;
    int cStat = 0;
    QString xMotivo;
    QString XmlProtocolo;
    int cMsg = 0;
    QString xMsg;
};

class TRetConsReciDFe
{
public:
    explicit TRetConsReciDFe(const QString& sufixo) : SufixoTag(sufixo) {}
    QString versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    QString verAplic, nRec;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    int cMsg = 0;
    QString xMsg;
    QString SufixoTag;
    ColecaoDFe<TProtDFeCollectionItem> ProtDFe;
    TLeitor Leitor; // its whole-text field holds the answer to read

    bool LerXml();
};
