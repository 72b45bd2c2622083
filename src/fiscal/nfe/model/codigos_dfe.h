#pragma once

// The code tables the NF-e shares with the other fiscal documents (environment, emission, print
// type, tax situations of ICMS, PIS and COFINS, origin of goods, the tax-reform codes) are the
// common layer's; these adapters give them the UTF-8 texts of the NF-e model. Positional tables
// get named members here for the model's initial values and the callers.

#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfe/model/tabela_codigos.h"

#include <string>
#include <string_view>

#define NFE_DECLARA_TABELA(Tipo, ToStr, StrTo)                                                               \
    std::string ToStr(Tipo membro);                                                                          \
    Tipo StrTo(bool& ok, std::string_view texto);
#define NFE_DECLARA_ARRAY(Tipo, ToStr, StrTo)                                                                \
    std::string ToStr(Tipo membro);                                                                          \
    Tipo StrTo(std::string_view texto);
// For the shared tables only the readings are adapted: the writings are the common layer's own
// (found for these types by argument lookup), giving Qt texts.
#define NFE_ADAPTA_LEITURA(Tipo, StrTo) Tipo StrTo(bool& ok, std::string_view texto);
#define NFE_ADAPTA_LEITURA_ARRAY(Tipo, StrTo) Tipo StrTo(std::string_view texto);

namespace nfe {

using ::TcCredPres;
using ::TCSTIBSCBS;
using ::TIndicadorEx;
using ::TpcnCSOSNIcms;
using ::TpcnCSTCOFINS;
using ::TpcnCSTIcms;
using ::TpcnCSTPIS;
using ::TpcnindIEDest;
using ::TpcnindIncentivo;
using ::TpcnOrig;
using ::TpcnProcEmi;
using ::TpcnRegTribISSQN;
using ::TpcnTagAssinatura;
using ::TpcnTipoAmbiente;
using ::TpcnTipoEmissao;
using ::TpcnTipoImpressao;
using ::TpcnTpNF;
using ::TtpEnteGov;
using ::TtpIntegra;
using ::TtpOperGov;

// Members of the positional tables, in the order of their codes.
inline constexpr TpcnCSTPIS pis01{0}, pis02{1}, pis03{2}, pis04{3}, pis05{4}, pis06{5}, pis07{6}, pis08{7},
    pis09{8}, pis49{9}, pis50{10}, pis51{11}, pis52{12}, pis53{13}, pis54{14}, pis55{15}, pis56{16},
    pis60{17}, pis61{18}, pis62{19}, pis63{20}, pis64{21}, pis65{22}, pis66{23}, pis67{24}, pis70{25},
    pis71{26}, pis72{27}, pis73{28}, pis74{29}, pis75{30}, pis98{31}, pis99{32};
inline constexpr TpcnCSTCOFINS cof01{0}, cof02{1}, cof03{2}, cof04{3}, cof05{4}, cof06{5}, cof07{6}, cof08{7},
    cof09{8}, cof49{9}, cof50{10}, cof51{11}, cof52{12}, cof53{13}, cof54{14}, cof55{15}, cof56{16},
    cof60{17}, cof61{18}, cof62{19}, cof63{20}, cof64{21}, cof65{22}, cof66{23}, cof67{24}, cof70{25},
    cof71{26}, cof72{27}, cof73{28}, cof74{29}, cof75{30}, cof98{31}, cof99{32};
inline constexpr TCSTIBSCBS cstIBSCBSNenhum{0}, cst000{1}, cst010{2}, cst011{3}, cst200{4}, cst210{5},
    cst220{6}, cst221{7}, cst222{8}, cst400{9}, cst410{10}, cst510{11}, cst550{12}, cst620{13}, cst800{14},
    cst810{15}, cst820{16}, cst830{17};
inline constexpr TcCredPres cpNenhum{0};
inline constexpr TtpEnteGov tegNenhum{0}, tegUniao{1}, tegEstados{2}, tegDistritoFederal{3}, tegMunicipios{4},
    tegOutros{5};
inline constexpr TtpOperGov togNenhum{0}, togFornecimento{1}, togRecebimentoPagamento{2};

NFE_ADAPTA_LEITURA(TpcnTipoAmbiente, StrToTpAmb)
NFE_ADAPTA_LEITURA(TpcnTipoEmissao, StrToTpEmis)
NFE_ADAPTA_LEITURA(TpcnTipoImpressao, StrToTpImp)
NFE_ADAPTA_LEITURA(TpcnProcEmi, StrToProcEmi)
NFE_ADAPTA_LEITURA(TpcnTpNF, StrTotpNF)
NFE_ADAPTA_LEITURA(TpcnindIEDest, StrToindIEDest)
NFE_ADAPTA_LEITURA(TpcnOrig, StrToOrig)
NFE_ADAPTA_LEITURA(TpcnCSOSNIcms, StrToCSOSNIcms)
NFE_ADAPTA_LEITURA(TpcnCSTPIS, StrToCSTPIS)
NFE_ADAPTA_LEITURA(TpcnCSTCOFINS, StrToCSTCOFINS)
NFE_ADAPTA_LEITURA(TpcnindIncentivo, StrToindIncentivo)
NFE_ADAPTA_LEITURA(TpcnRegTribISSQN, StrToRegTribISSQN)
NFE_ADAPTA_LEITURA(TtpIntegra, StrTotpIntegra)
NFE_ADAPTA_LEITURA(TpcnCSTIcms, StrToCSTICMS)
NFE_ADAPTA_LEITURA_ARRAY(TCSTIBSCBS, StrToCSTIBSCBS)
NFE_ADAPTA_LEITURA_ARRAY(TcCredPres, StrTocCredPres)
NFE_ADAPTA_LEITURA_ARRAY(TtpEnteGov, StrTotpEnteGov)
NFE_ADAPTA_LEITURA_ARRAY(TtpOperGov, StrTotpOperGov)

TIndicadorEx StrToTIndicadorEx(std::string_view texto);

} // namespace nfe
