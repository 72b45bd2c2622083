#include "fiscal/nfe/model/codigos_dfe.h"

#include "fiscal/nfe/model/tabela_macros.h"

namespace nfe {

NFE_TABELA(TpcnTipoAmbiente, TpAmbToStr, StrToTpAmb, {"1", taProducao}, {"2", taHomologacao})
NFE_TABELA(TpcnTipoEmissao, TpEmisToStr, StrToTpEmis, {"1", teNormal}, {"2", teContingencia}, {"3", teSCAN},
           {"4", teDPEC}, {"5", teFSDA}, {"6", teSVCAN}, {"7", teSVCRS}, {"8", teSVCSP}, {"9", teOffLine})
NFE_TABELA(TpcnTipoImpressao, TpImpToStr, StrToTpImp, {"0", tiSemGeracao}, {"1", tiRetrato},
           {"2", tiPaisagem}, {"3", tiSimplificado}, {"4", tiNFCe}, {"5", tiMsgEletronica})
NFE_TABELA(TpcnProcessoEmissao, ProcEmiToStr, StrToProcEmi, {"0", peAplicativoContribuinte},
           {"1", peAvulsaFisco}, {"2", peAvulsaContribuinte}, {"3", peContribuinteAplicativoFisco})
NFE_TABELA(TpcnTipoNFe, tpNFToStr, StrTotpNF, {"0", tnEntrada}, {"1", tnSaida})
NFE_TABELA(TpcnindIEDest, indIEDestToStr, StrToindIEDest, {"1", inContribuinte}, {"2", inIsento},
           {"9", inNaoContribuinte})
NFE_TABELA(TpcnOrigemMercadoria, OrigToStr, StrToOrig, {"0", oe0}, {"1", oe1}, {"2", oe2}, {"3", oe3},
           {"4", oe4}, {"5", oe5}, {"6", oe6}, {"7", oe7}, {"8", oe8}, {"9", oe9}, {"", oeVazio})
NFE_TABELA(TpcnCSOSNIcms, CSOSNIcmsToStr, StrToCSOSNIcms, {"", csosnVazio}, {"101", csosn101},
           {"102", csosn102}, {"103", csosn103}, {"201", csosn201}, {"202", csosn202}, {"203", csosn203},
           {"300", csosn300}, {"400", csosn400}, {"500", csosn500}, {"900", csosn900})
NFE_TABELA(TpcnCstPis, CSTPISToStr, StrToCSTPIS, {"01", pis01}, {"02", pis02}, {"03", pis03}, {"04", pis04},
           {"05", pis05}, {"06", pis06}, {"07", pis07}, {"08", pis08}, {"09", pis09}, {"49", pis49},
           {"50", pis50}, {"51", pis51}, {"52", pis52}, {"53", pis53}, {"54", pis54}, {"55", pis55},
           {"56", pis56}, {"60", pis60}, {"61", pis61}, {"62", pis62}, {"63", pis63}, {"64", pis64},
           {"65", pis65}, {"66", pis66}, {"67", pis67}, {"70", pis70}, {"71", pis71}, {"72", pis72},
           {"73", pis73}, {"74", pis74}, {"75", pis75}, {"98", pis98}, {"99", pis99})
NFE_TABELA(TpcnCstCofins, CSTCOFINSToStr, StrToCSTCOFINS, {"01", cof01}, {"02", cof02}, {"03", cof03},
           {"04", cof04}, {"05", cof05}, {"06", cof06}, {"07", cof07}, {"08", cof08}, {"09", cof09},
           {"49", cof49}, {"50", cof50}, {"51", cof51}, {"52", cof52}, {"53", cof53}, {"54", cof54},
           {"55", cof55}, {"56", cof56}, {"60", cof60}, {"61", cof61}, {"62", cof62}, {"63", cof63},
           {"64", cof64}, {"65", cof65}, {"66", cof66}, {"67", cof67}, {"70", cof70}, {"71", cof71},
           {"72", cof72}, {"73", cof73}, {"74", cof74}, {"75", cof75}, {"98", cof98}, {"99", cof99})
NFE_TABELA(TpcnindIncentivo, indIncentivoToStr, StrToindIncentivo, {"1", iiSim}, {"2", iiNao})
NFE_TABELA(TpcnRegTribISSQN, RegTribISSQNToStr, StrToRegTribISSQN, {"0", RTISSNenhum},
           {"1", RTISSMicroempresaMunicipal}, {"2", RTISSEstimativa}, {"3", RTISSSociedadeProfissionais},
           {"4", RTISSCooperativa}, {"5", RTISSMEI}, {"6", RTISSMEEPP})
NFE_TABELA(TtpIntegra, tpIntegraToStr, StrTotpIntegra, {"", tiNaoInformado}, {"1", tiPagIntegrado},
           {"2", tiPagNaoIntegrado})
NFE_ARRAY(TCSTIBSCBS, CSTIBSCBSToStr, StrToCSTIBSCBS, {"", cstIBSCBSNenhum}, {"000", cst000}, {"010", cst010},
          {"011", cst011}, {"200", cst200}, {"210", cst210}, {"220", cst220}, {"221", cst221},
          {"222", cst222}, {"400", cst400}, {"410", cst410}, {"510", cst510}, {"550", cst550},
          {"620", cst620}, {"800", cst800}, {"810", cst810}, {"820", cst820}, {"830", cst830})
NFE_ARRAY(TcCredPres, cCredPresToStr, StrTocCredPres, {"", cpNenhum}, {"01", cp01}, {"02", cp02},
          {"03", cp03}, {"04", cp04}, {"05", cp05}, {"06", cp06}, {"07", cp07}, {"08", cp08}, {"09", cp09},
          {"10", cp10}, {"11", cp11}, {"12", cp12}, {"13", cp13})
NFE_ARRAY(TtpEnteGov, tpEnteGovToStr, StrTotpEnteGov, {"", tegNenhum}, {"1", tegUniao}, {"2", tegEstados},
          {"3", tegDistritoFederal}, {"4", tegMunicipios}, {"9", tegOutros})
NFE_ARRAY(TtpOperGov, tpOperGovToStr, StrTotpOperGov, {"", togNenhum}, {"1", togFornecimento},
          {"2", togRecebimentoPagamento})

namespace {

// Written codes, by member.
constexpr const char* cstEscrito[] = {"00", "10", "20", "30", "40", "41", "45", "50", "51",
                                      "60", "70", "80", "81", "90", "10", "90", "41", "",
                                      "90", "SN", "60", "02", "15", "53", "61"};
// Read codes: the empty code first, so an unknown text reads as the empty member.
constexpr EntradaCodigo<TpcnCSTIcms> cstLido[] = {
    {"", cstVazio},      {"00", cst00},     {"10", cst10},         {"20", cst20},         {"30", cst30},
    {"40", cst40},       {"41", cst41},     {"45", cst45},         {"50", cst50},         {"51", cst51},
    {"60", cst60},       {"70", cst70},     {"80", cst80},         {"81", cst81},         {"90", cst90},
    {"91", cstICMS91},   {"SN", cstICMSSN}, {"10part", cstPart10}, {"90part", cstPart90}, {"41rep", cstRep41},
    {"60rep", cstRep60}, {"02", cst02},     {"15", cst15},         {"53", cst53},         {"61", cst61}};

} // namespace

std::string CSTICMSToStr(TpcnCSTIcms membro)
{
    return cstEscrito[membro];
}

TpcnCSTIcms StrToCSTICMS(bool& ok, std::string_view texto)
{
    ok = false;
    TpcnCSTIcms r = cstVazio;
    for (const auto& [codigo, m] : cstLido)
        if (iguaisSemCaixa(codigo, texto)) {
            r = m;
            ok = true;
        }
    return r;
}

std::string CSOSNIcmsToStrTagPos(TpcnCSOSNIcms membro)
{
    switch (membro) {
    case csosn101:
        return "101";
    case csosn102:
    case csosn103:
    case csosn300:
    case csosn400:
        return "102";
    case csosn201:
        return "201";
    case csosn202:
    case csosn203:
        return "202";
    case csosn500:
        return "500";
    case csosn900:
        return "900";
    default:
        return "";
    }
}

std::string TIndicadorExToStr(TIndicadorEx membro)
{
    return membro == tieSim ? "1" : membro == tieNao ? "0" : "";
}

TIndicadorEx StrToTIndicadorEx(std::string_view texto)
{
    return texto == "1" ? tieSim : texto == "0" ? tieNao : tieNenhum;
}

} // namespace nfe
