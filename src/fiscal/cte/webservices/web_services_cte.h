#pragma once

// Every SEFAZ service of the CT-e component, one object each, created with the component and
// reused by every call; and the batch sends that chain the authorisation and the receipt.

#include "fiscal/cte/webservices/autorizacao_cte.h"
#include "fiscal/cte/webservices/consultas_cte.h"
#include "fiscal/cte/webservices/eventos_cte.h"

class TWebServicesCTe
{
public:
    explicit TWebServicesCTe(TZEDiCTe& componente);

    TCTeStatusServico StatusServico;
    TCTeRecepcao Enviar;
    TCTeRetRecepcao Retorno;
    TCTeRecibo Recibo;
    TCTeConsulta Consulta;
    TCTeInutilizacao Inutilizacao;
    TCTeConsultaCadastro ConsultaCadastro;
    TCTeEnvEvento EnvEvento;
    TDistribuicaoDFeCTe DistribuicaoDFe;
    TCTeEnvioWebService EnvioWebService;

    // Raise the failed service's message.
    bool Envia(const QString& lote, bool sincrono);
    bool EnviaOS(const QString& lote);
};
