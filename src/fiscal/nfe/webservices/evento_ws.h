#pragma once

// Sends a batch of NF-e or NFC-e events: each event signed, the batch and each event's detail
// checked against their schemas before anything leaves, and each result written back into the
// component's event list, with the processed event of every registered one.

#include "fiscal/nfe/messages/retorno_evento.h"
#include "fiscal/nfe/webservices/nfe_web_service.h"

#include <memory>

class TNFeEnvEvento : public TNFeWebService
{
public:
    TNFeEnvEvento(TZEDiNFe& componente, nfe::TEventoNFe& eventos);
    QString NomeClasse() const override { return QStringLiteral("TNFeEnvEvento"); }

    long long idLote = 0;
    int cStat = 0;
    QString xMotivo;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    nfe::TRetEventoNFe& EventoRetorno() { return *retorno_; }

    void Clear() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

private:
    nfe::TEventoNFe& eventos_;
    std::unique_ptr<nfe::TRetEventoNFe> retorno_;
    QString cnpj_, ie_;
    nfe::TSchemaNFe schema_ = nfe::schErro;
};
