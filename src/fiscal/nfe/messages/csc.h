#pragma once

// The administration of the NFC-e security codes (CSC): the request (admCscNFCe) asks for the
// active codes, for a new one, or revokes one; the answer lists the codes the authority returns.
// The codes are the taxpayer's secrets: they travel only in these messages and in the settings.

#include "fiscal/dfe/colecao_dfe.h"
#include "fiscal/dfe/tipos_dfe.h"
#include "fiscal/nfe/model/conversao_nfe.h"

#include <QString>

class TAdmCSCNFCe
{
public:
    QString versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    nfe::TindOp indOp = nfe::ioConsultaCSC;
    QString raizCNPJ;
    int idCsc = 0;
    QString codigoCsc;
    QString GerarXML() const;
};

struct TRetdadosCscCollectionItem
{
    int idCsc = 0;
    QString codigoCsc;
};

class TRetAdmCSCNFCe
{
public:
    QString versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    nfe::TindOp indOp = nfe::ioConsultaCSC;
    int cStat = 0;
    QString xMotivo;
    ColecaoDFe<TRetdadosCscCollectionItem> dadosCsc;
    QString XmlRetorno;

    bool LerXml();
};

// A copy of a CSC message with every code hidden, for the saved request and answer files.
QString OcultarCodigosCsc(const QString& xml);
