#include "fiscal/nfe_emissao/montar_nfe.h"

#include "fiscal/nfe_emissao/emissao_nfe.h"

bool MontarNFe(EmissaoNFe&, nfe::TNFe&, bool, const nfe::TZEDiIBPTax*)
{
    return false;
}

bool ConferirReferenciasNFe(const EmissaoNFe&)
{
    return true;
}
