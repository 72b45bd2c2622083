#pragma once

// Code tables that the NF-e shares with the other fiscal documents: environment, emission, print
// type, tax situations of ICMS, PIS and COFINS, origin of goods and the tax-reform codes.

#include "fiscal/nfe/model/tabela_codigos.h"

#include <string>
#include <string_view>

#define NFE_DECLARA_TABELA(Tipo, ToStr, StrTo)                                                               \
    std::string ToStr(Tipo membro);                                                                          \
    Tipo StrTo(bool& ok, std::string_view texto);
#define NFE_DECLARA_ARRAY(Tipo, ToStr, StrTo)                                                                \
    std::string ToStr(Tipo membro);                                                                          \
    Tipo StrTo(std::string_view texto);

namespace nfe {

enum TpcnTipoAmbiente { taProducao, taHomologacao };
enum TpcnTipoEmissao {
    teNormal,
    teContingencia,
    teSCAN,
    teDPEC,
    teFSDA,
    teSVCAN,
    teSVCRS,
    teSVCSP,
    teOffLine
};
enum TpcnTipoImpressao { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
enum TpcnProcessoEmissao {
    peAplicativoContribuinte,
    peAvulsaFisco,
    peAvulsaContribuinte,
    peContribuinteAplicativoFisco
};
enum TpcnTipoNFe { tnEntrada, tnSaida };
enum TpcnindIEDest { inContribuinte, inIsento, inNaoContribuinte };
enum TIndicadorEx { tieNenhum, tieSim, tieNao };
enum TpcnOrigemMercadoria { oe0, oe1, oe2, oe3, oe4, oe5, oe6, oe7, oe8, oe9, oeVazio };
enum TpcnCSTIcms {
    cst00,
    cst10,
    cst20,
    cst30,
    cst40,
    cst41,
    cst45,
    cst50,
    cst51,
    cst60,
    cst70,
    cst80,
    cst81,
    cst90,
    cstPart10,
    cstPart90,
    cstRep41,
    cstVazio,
    cstICMS91,
    cstICMSSN,
    cstRep60,
    cst02,
    cst15,
    cst53,
    cst61
};
enum TpcnCSOSNIcms {
    csosnVazio,
    csosn101,
    csosn102,
    csosn103,
    csosn201,
    csosn202,
    csosn203,
    csosn300,
    csosn400,
    csosn500,
    csosn900
};
enum TpcnCstPis {
    pis01,
    pis02,
    pis03,
    pis04,
    pis05,
    pis06,
    pis07,
    pis08,
    pis09,
    pis49,
    pis50,
    pis51,
    pis52,
    pis53,
    pis54,
    pis55,
    pis56,
    pis60,
    pis61,
    pis62,
    pis63,
    pis64,
    pis65,
    pis66,
    pis67,
    pis70,
    pis71,
    pis72,
    pis73,
    pis74,
    pis75,
    pis98,
    pis99
};
enum TpcnCstCofins {
    cof01,
    cof02,
    cof03,
    cof04,
    cof05,
    cof06,
    cof07,
    cof08,
    cof09,
    cof49,
    cof50,
    cof51,
    cof52,
    cof53,
    cof54,
    cof55,
    cof56,
    cof60,
    cof61,
    cof62,
    cof63,
    cof64,
    cof65,
    cof66,
    cof67,
    cof70,
    cof71,
    cof72,
    cof73,
    cof74,
    cof75,
    cof98,
    cof99
};
enum TpcnindIncentivo { iiSim, iiNao };
enum TpcnRegTribISSQN {
    RTISSMicroempresaMunicipal,
    RTISSEstimativa,
    RTISSSociedadeProfissionais,
    RTISSCooperativa,
    RTISSMEI,
    RTISSMEEPP,
    RTISSNenhum
};
enum TtpIntegra { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
enum TCSTIBSCBS {
    cstIBSCBSNenhum,
    cst000,
    cst010,
    cst011,
    cst200,
    cst210,
    cst220,
    cst221,
    cst222,
    cst400,
    cst410,
    cst510,
    cst550,
    cst620,
    cst800,
    cst810,
    cst820,
    cst830
};
enum TcCredPres { cpNenhum, cp01, cp02, cp03, cp04, cp05, cp06, cp07, cp08, cp09, cp10, cp11, cp12, cp13 };
enum TtpEnteGov { tegNenhum, tegUniao, tegEstados, tegDistritoFederal, tegMunicipios, tegOutros };
enum TtpOperGov { togNenhum, togFornecimento, togRecebimentoPagamento };
enum TpcnTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };

NFE_DECLARA_TABELA(TpcnTipoAmbiente, TpAmbToStr, StrToTpAmb)
NFE_DECLARA_TABELA(TpcnTipoEmissao, TpEmisToStr, StrToTpEmis)
NFE_DECLARA_TABELA(TpcnTipoImpressao, TpImpToStr, StrToTpImp)
NFE_DECLARA_TABELA(TpcnProcessoEmissao, ProcEmiToStr, StrToProcEmi)
NFE_DECLARA_TABELA(TpcnTipoNFe, tpNFToStr, StrTotpNF)
NFE_DECLARA_TABELA(TpcnindIEDest, indIEDestToStr, StrToindIEDest)
NFE_DECLARA_TABELA(TpcnOrigemMercadoria, OrigToStr, StrToOrig)
NFE_DECLARA_TABELA(TpcnCSOSNIcms, CSOSNIcmsToStr, StrToCSOSNIcms)
NFE_DECLARA_TABELA(TpcnCstPis, CSTPISToStr, StrToCSTPIS)
NFE_DECLARA_TABELA(TpcnCstCofins, CSTCOFINSToStr, StrToCSTCOFINS)
NFE_DECLARA_TABELA(TpcnindIncentivo, indIncentivoToStr, StrToindIncentivo)
NFE_DECLARA_TABELA(TpcnRegTribISSQN, RegTribISSQNToStr, StrToRegTribISSQN)
NFE_DECLARA_TABELA(TtpIntegra, tpIntegraToStr, StrTotpIntegra)
NFE_DECLARA_ARRAY(TCSTIBSCBS, CSTIBSCBSToStr, StrToCSTIBSCBS)
NFE_DECLARA_ARRAY(TcCredPres, cCredPresToStr, StrTocCredPres)
NFE_DECLARA_ARRAY(TtpEnteGov, tpEnteGovToStr, StrTotpEnteGov)
NFE_DECLARA_ARRAY(TtpOperGov, tpOperGovToStr, StrTotpOperGov)

// The CST written in the element ("10part" is written "10", "91" is written "90", ...).
std::string CSTICMSToStr(TpcnCSTIcms membro);
TpcnCSTIcms StrToCSTICMS(bool& ok, std::string_view texto);
// Suffix of the ICMSSN group name: "102" stands for 102, 103, 300 and 400.
std::string CSOSNIcmsToStrTagPos(TpcnCSOSNIcms membro);

std::string TIndicadorExToStr(TIndicadorEx membro);
TIndicadorEx StrToTIndicadorEx(std::string_view texto);

} // namespace nfe
