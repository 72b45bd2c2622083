#include "fiscal/nfe_emissao/config_nfe.h"

#include "fiscal/nfe_emissao/emissao_nfe.h"

void LerConfiguracaoNFe(EmissaoNFe&) {}

bool GravarConfiguracaoNFe(const EmissaoNFe&)
{
    return false;
}

QString ValidarContingenciaNFe(EmissaoNFe&)
{
    return {};
}

bool GravarConfigFiscalNFe(EmissaoNFe&, const QString&, const QString&)
{
    return false;
}

bool PrepararComponenteNFe(EmissaoNFe&)
{
    return false;
}

DadosCertificadoNFe LerDadosCertificadoNFe(EmissaoNFe&)
{
    return {};
}

bool AvisarFalhaSefazNFe(EmissaoNFe&, int)
{
    return false;
}
