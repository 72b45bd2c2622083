#pragma once

// The component's services, one object each for the life of the component, and the two chains:
// a batch sent and, when needed, its receipt polled (Envia), and a range of numbers voided
// (Inutiliza).

#include "fiscal/nfe/webservices/autorizacao.h"
#include "fiscal/nfe/webservices/consulta_protocolo.h"
#include "fiscal/nfe/webservices/evento_ws.h"
#include "fiscal/nfe/webservices/inutilizacao_ws.h"
#include "fiscal/nfe/webservices/servicos_auxiliares.h"

class TWebServices
{
public:
    explicit TWebServices(TZEDiNFe& componente);

    TNFeStatusServico StatusServico;
    TNFeRecepcao Enviar;
    TNFeRetRecepcao Retorno;
    TNFeRecibo Recibo;
    TNFeConsulta Consulta;
    TNFeInutilizacao Inutilizacao;
    TNFeConsultaCadastro ConsultaCadastro;
    TNFeEnvEvento EnvEvento;
    TAdministrarCSCNFCe AdministrarCSCNFCe;
    TDistribuicaoDFe DistribuicaoDFe;
    TNFeEnvioWebService EnvioWebService;

    bool Envia(const QString& lote, bool sincrono = false, bool zipado = false);
    void Inutiliza(const QString& cnpj, const QString& justificativa, int ano, int modelo, int serie,
                   int numeroInicial, int numeroFinal);

private:
    TZEDiNFe& componente_;
};
