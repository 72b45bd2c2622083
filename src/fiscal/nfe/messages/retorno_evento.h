#pragma once

// Reads the texts that concern NF-e events: the authority's answer to a batch (retEnvEvento), a
// processed event as stored and distributed (procEventoNFe), one signed event (evento) and a whole
// batch as sent (envEvento).

#include "fiscal/nfe/messages/evento_nfe.h"

namespace nfe {

class TRetEventoNFe
{
public:
    long long idLote = 0;
    std::string versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0, cOrgao = 0;
    std::string xMotivo;
    Colecao<TRetInfEvento> retEvento;
    TInfEvento InfEvento;
    TSignature signature;
    std::string XmlEvento;
    std::string XmlRetorno;

    // False when the text is empty or not well-formed, or a batch or processed event holds no
    // event; what was read stays. Never raises.
    bool LerXml();
};

} // namespace nfe
