#pragma once

// Reads what comes back for a CT-e event: the web service's reply (retEventoCTe), a processed
// event (procEventoCTe) or a bare event (eventoCTe), into the event model and one result per
// reply entry. Never raises: a text it cannot read gives false.

#include "fiscal/cte/messages/evento_cte.h"

class TZEDiXmlNode;

namespace cte {

class TRetEventoCTe
{
public:
    QString Versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    ColecaoDFe<TRetInfEvento> retEvento;
    TInfEvento InfEvento;
    dfe::Assinatura signature;
    QString XmlProcessado;
    QString Leitor;

    bool LerXml();

private:
    void lerEvento(const TZEDiXmlNode* inf);
    void lerResultado(const TZEDiXmlNode* inf);
};

// The text of an element of the reply, read the common way.
void LerAssinatura(const TZEDiXmlNode* sig, dfe::Assinatura& a);

} // namespace cte
