#pragma once

// The taxpayer-register query (ConsCad) and its answer (retConsCad), written with the NF-e
// layout namespace for every model: the register service belongs to the NF-e layout.

#include "fiscal/dfe/colecao_dfe.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class TConsCad
{
public:
    QString UF, IE, CNPJ, CPF, versao;
    QString GerarXML() const;
};

struct TInfCadCollectionItem
{
    QString IE, CNPJ, CPF, UF;
    int cSit = 0, indCredNFe = 0, indCredCTe = 0;
    QString xNome, xFant, xRegApur;
    int CNAE = 0;
    QDate dIniAtiv, dUltSit, dBaixa;
    QString IEUnica, IEAtual, xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    QString xMun, CEP;
};

class TRetConsCad
{
public:
    QString versao, verAplic;
    int cStat = 0;
    QString xMotivo, UF, IE, CNPJ, CPF;
    QDateTime dhCons;
    int cUF = 0;
    ColecaoDFe<TInfCadCollectionItem> InfCad;
    QString XmlRetorno;

    bool LerXml();
};
