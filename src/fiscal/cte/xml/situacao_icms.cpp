#include "fiscal/cte/xml/situacao_icms.h"

#include "fiscal/cte/model/conversao_cte.h"

namespace cte {

const char* GrupoSituacaoICMS(TpcnCSTIcms situacao)
{
    switch (situacao) {
    case cst00:
        return "ICMS00";
    case cst20:
        return "ICMS20";
    case cst40:
    case cst41:
    case cst51:
        return "ICMS45";
    case cst60:
        return "ICMS60";
    case cst90:
        return "ICMS90";
    case cstICMSOutraUF:
        return "ICMSOutraUF";
    case cstICMSSN:
        return "ICMSSN";
    default:
        return nullptr;
    }
}

std::string SituacaoICMSForaDoLeiaute(const TCTe& cte)
{
    if (cte.ide.mod == 64)
        return {};
    const TpcnCSTIcms situacao = cte.imp.ICMS.SituTrib;
    // The CT-e OS's layout has every group but ICMS60, and none of the others takes the CST "60".
    const bool semLugar = !GrupoSituacaoICMS(situacao) || (cte.ide.mod == 67 && situacao == cst60);
    return semLugar ? CSTICMSToDescricao(situacao).toStdString() : std::string();
}

} // namespace cte
