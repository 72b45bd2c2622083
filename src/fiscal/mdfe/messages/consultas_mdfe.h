#pragma once

// The manifest's own queries: the situation of one manifest (consSitMDFe, answered by
// retConsSitMDFe with its protocol, the infrastructure agency's receipt and every event) and the
// manifests not yet closed (consMDFeNaoEnc, answered by retConsMDFeNaoEnc).

#include "fiscal/mdfe/messages/evento_mdfe.h"

namespace mdfe {

// The receipt of the infrastructure agency a situation answer may carry.
struct TProcInfraSA
{
    QString nProtDTe;
    QDateTime dhProt;
};

QString TConsSitMDFe(TpcnTipoAmbiente ambiente, const QString& chave, const QString& versao);
// The CNPJ when its digits are 14, else the CPF.
QString TConsMDFeNaoEnc(TpcnTipoAmbiente ambiente, const QString& cnpjCpf, const QString& versao);

class TRetConsSitMDFe
{
public:
    explicit TRetConsSitMDFe(const QString& versao = QStringLiteral("3.00"))
        : protMDFe(versao, AtributoNamespace(kNamespaceMDFe), QStringLiteral("mdfeProc"),
                   QStringLiteral("MDFe"))
    {}
    QString versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString chMDFe;
    TProcDFe protMDFe;
    QString XMLprotMDFe;
    TProcInfraSA procInfraSA;
    struct Item
    {
        TRetEventoMDFe RetEventoMDFe;
    };
    ColecaoDFe<Item> procEventoMDFe;
    QString XmlRetorno;
    QString Erro;

    // False for an empty text or a failed reading; never raises.
    bool LerXml();
};

class TRetConsMDFeNaoEnc
{
public:
    QString versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    struct Item
    {
        QString chMDFe, nProt;
    };
    ColecaoDFe<Item> InfMDFe;
    QString XmlRetorno;
    QString Erro;

    bool LerXml();
};

} // namespace mdfe
