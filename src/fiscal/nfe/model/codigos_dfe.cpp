/*
 * Lets the NF-e model read the shared code tables from UTF-8 text: each generated function
 * converts its argument to a QString and passes it to the common layer's function of the same name
 * in the global namespace. Two macros cover the two shapes of reader, with and without an ok flag.
 * The header declares the same list, so a table added here must be added there.
 */
#include "fiscal/nfe/model/codigos_dfe.h"

namespace nfe {

namespace {

// The length is passed along because a string_view need not end in a null byte.
QString q(std::string_view t)
{
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

} // namespace

// The leading :: is what reaches the common layer; without it the name would find the adapter
// being defined. ToStr is not used in the expansion.
#define NFE_ADAPTA_TABELA(Tipo, ToStr, StrTo)                                                                \
    Tipo StrTo(bool& ok, std::string_view texto)                                                             \
    {                                                                                                        \
        return ::StrTo(ok, q(texto));                                                                        \
    }
#define NFE_ADAPTA_ARRAY(Tipo, ToStr, StrTo)                                                                 \
    Tipo StrTo(std::string_view texto)                                                                       \
    {                                                                                                        \
        return ::StrTo(q(texto));                                                                            \
    }

NFE_ADAPTA_TABELA(TpcnTipoAmbiente, TpAmbToStr, StrToTpAmb)
NFE_ADAPTA_TABELA(TpcnTipoEmissao, TpEmisToStr, StrToTpEmis)
NFE_ADAPTA_TABELA(TpcnTipoImpressao, TpImpToStr, StrToTpImp)
NFE_ADAPTA_TABELA(TpcnProcEmi, ProcEmiToStr, StrToProcEmi)
NFE_ADAPTA_TABELA(TpcnTpNF, tpNFToStr, StrTotpNF)
NFE_ADAPTA_TABELA(TpcnindIEDest, indIEDestToStr, StrToindIEDest)
NFE_ADAPTA_TABELA(TpcnOrig, OrigToStr, StrToOrig)
NFE_ADAPTA_TABELA(TpcnCSOSNIcms, CSOSNIcmsToStr, StrToCSOSNIcms)
NFE_ADAPTA_TABELA(TpcnCSTPIS, CSTPISToStr, StrToCSTPIS)
NFE_ADAPTA_TABELA(TpcnCSTCOFINS, CSTCOFINSToStr, StrToCSTCOFINS)
NFE_ADAPTA_TABELA(TpcnindIncentivo, indIncentivoToStr, StrToindIncentivo)
NFE_ADAPTA_TABELA(TpcnRegTribISSQN, RegTribISSQNToStr, StrToRegTribISSQN)
NFE_ADAPTA_TABELA(TtpIntegra, tpIntegraToStr, StrTotpIntegra)
NFE_ADAPTA_TABELA(TpcnCSTIcms, CSTICMSToStr, StrToCSTICMS)
NFE_ADAPTA_ARRAY(TCSTIBSCBS, CSTIBSCBSToStr, StrToCSTIBSCBS)
NFE_ADAPTA_ARRAY(TcCredPres, cCredPresToStr, StrTocCredPres)
NFE_ADAPTA_ARRAY(TtpEnteGov, tpEnteGovToStr, StrTotpEnteGov)
NFE_ADAPTA_ARRAY(TtpOperGov, tpOperGovToStr, StrTotpOperGov)

TIndicadorEx StrToTIndicadorEx(std::string_view texto)
{
    // The flag is discarded, so the caller gets only the value that the common reader returns.
    bool ok = false;
    return ::StrToTIndicadorEx(ok, q(texto));
}

} // namespace nfe
