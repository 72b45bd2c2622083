#include "fiscal/nfe_emissao/envio_nfe.h"

#include "fiscal/nfe_emissao/emissao_nfe.h"

ResultadoEnvioNFe EnviarNFe(EmissaoNFe&, const PedidoEnvioNFe&)
{
    return {};
}

bool VerificarCfopDevolucaoNFe(EmissaoNFe&)
{
    return true;
}
