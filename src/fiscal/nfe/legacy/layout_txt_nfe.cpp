/*
 * Keeps the record templates of the NF-e's TXT form for layouts 1.10, 2.00, 3.10 and 4.00, and
 * hands out one version's rows as a single text or as a list. Both ways choose the table by the
 * same function and pass each row through the same upper-casing, so text and list carry the same
 * rows in the same order. A row is a group id in angle brackets, padding, the record's name and
 * its fields, parted by bars and mostly closed by "¨". Nothing is kept between calls, and an
 * unknown version gives an empty result, not an error.
 */
#include "fiscal/nfe/legacy/layout_txt_nfe.h"

#include <iterator>
#include <span>

namespace nfe {

namespace {

// The records are keyed to the group ids the older writer opens, so that every record of a
// layout reaches the TXT when its group is written: the 3.10 and 4.00 layouts name their
// references, fuel, destination ICMS, returned IPI, payment, export, purchase, cane and
// technical-responsible records by ids no group opens (BA, LA, NA, UA, YA, ZA, ZB, ZC, ZD01),
// fields of a group (NVE, CEST, RECOPI, the destination ICMS totals, wagon and barge, change)
// by their own field ids, and seals by the volume's id. The cane record is "ZC", not a second
// "ZB"; the authorised-reader CNPJ and CPF have their own group (G50), or they would take the
// delivery place's values.
constexpr const char* Layout110[] = {
    "<B01>       NOTA FISCAL|1",
    "<B01>     A|1.10|^id^",
    "<B01>     "
    "B|cUF¨|cNF¨|NatOp¨|indPag¨|mod¨|serie¨|nNF¨|dEmi¨|dSaiEnt¨|tpNF¨|cMunFG¨|TpImp¨|TpEmis¨|CDV¨|TpAmb¨|"
    "FinNFe¨|ProcEmi¨|VerProc¨",
    "<B12a>  B13|refNFe¨",
    "<B14>   B14|cUF¨|AAMM¨|CNPJ¨|Mod¨|serie¨|nNF¨",
    "<C01>     C|XNome¨|XFant¨|IE¨|IEST¨|IM¨|CNAE¨",
    "<C01>   C02|CNPJ¨",
    "<C01>  C02a|CPF¨",
    "<C05>   C05|XLgr¨|Nro¨|xCpl¨|xBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    "<D01>     D|CNPJ¨|XOrgao¨|Matr¨|XAgente¨|Fone¨|UF¨|NDAR¨|DEmi¨|VDAR¨|RepEmi¨|DPag¨",
    "<E01>     E|XNome¨|IE¨|ISUF¨",
    "<E01>   E02|CNPJ¨",
    "<E01>   E03|CPF¨",
    "<E05>   E05|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    "<F01>     F|CNPJ¨|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    "<G01>     G|CNPJ¨|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    "<H01>     H|NItem¨|InfAdProd¨",
    "<I01>     "
    "I|CProd¨|CEAN¨|XProd¨|NCM¨|EXTIPI¨|Genero¨|CFOP¨|UCom¨|QCom¨|VUnCom¨|VProd¨|CEANTrib¨|UTrib¨|QTrib¨|"
    "VUnTrib¨|VFrete¨|VSeg¨|VDesc¨",
    "<I18>   I18|NDI¨|DDI¨|XLocDesemb¨|UFDesemb¨|DDesemb¨|CExportador¨",
    "<I25>   I25|NAdicao¨|NSeqAdic¨|CFabricante¨|VDescDI¨",
    "<J01>     "
    "J|TpOp¨|Chassi¨|CCor¨|XCor¨|Pot¨|CM3¨|PesoL¨|PesoB¨|NSerie¨|TpComb¨|NMotor¨|CMKG¨|Dist¨|RENAVAM¨|"
    "AnoMod¨|AnoFab¨|TpPint¨|TpVeic¨|EspVeic¨|VIN¨|CondVeic¨|CMod¨",
    "<K01>     K|NLote¨|QLote¨|DFab¨|DVal¨|VPMC¨",
    "<L01>     L|TpArma¨|NSerie¨|NCano¨|Descr¨",
    "<L01>   L01|CProdANP¨|CODIF¨|QTemp¨",
    "<L105> L105|QBCProd¨|VAliqProd¨|VCIDE¨",
    "<L109> L109|VBCICMS¨|VICMS¨|VBCICMSST¨|VICMSST¨",
    "<L114> L114|VBCICMSSTDest¨|VICMSSTDest¨",
    "<L117> L117|VBCICMSSTCons¨|VICMSSTCons¨|UFCons¨",
    "<M01>     M|VTotTrib¨",
    "<N01>     N",
    "<N02>   N02|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨",
    "<N03>   N03|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    "<N04>   N04|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨",
    "<N05>   N05|Orig¨|CST¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    "<N06>   N06|Orig¨|CST¨",
    "<N07>   N07|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨",
    "<N08>   N08|Orig¨|CST¨|VBCST¨|VICMSST¨",
    "<N09>   "
    "N09|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    "<N10>   "
    "N10|Orig¨|CST¨|ModBC¨|VBC¨|PRedBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    "<O01>     O|ClEnq¨|CNPJProd¨|CSelo¨|QSelo¨|CEnq¨",
    "<O07>   O07|CST¨|VIPI¨",
    "<O07>   O10|VBC¨|PIPI¨",
    "<O07>   O11|QUnid¨|VUnid¨",
    "<O08>   O08|CST¨",
    "<P01>     P|VBC¨|VDespAdu¨|VII¨|VIOF¨",
    "<Q01>     Q",
    "<Q02>   Q02|CST¨|VBC¨|PPIS¨|VPIS¨",
    "<Q03>   Q03|CST¨|QBCProd¨|VAliqProd¨|VPIS¨",
    "<Q04>   Q04|CST¨",
    "<Q05>   Q05|CST¨|VPIS¨",
    "<Q05>   Q07|VBC¨|PPIS¨",
    "<Q05>   Q10|QBCProd¨|VAliqProd¨",
    "<R01>     R|VPIS¨",
    "<R01>   R02|VBC¨|PPIS¨",
    "<R01>   R04|QBCProd¨|VAliqProd¨",
    "<S01>     S",
    "<S02>   S02|CST¨|VBC¨|PCOFINS¨|VCOFINS¨",
    "<S03>   S03|CST¨|QBCProd¨|VAliqProd¨|VCOFINS¨",
    "<S04>   S04|CST¨",
    "<S05>   S05|CST¨|VCOFINS¨",
    "<S05>   S07|VBC¨|PCOFINS¨",
    "<S05>   S09|QBCProd¨|VAliqProd¨",
    "<T01>     T|VCOFINS¨",
    "<T01>   T02|VBC¨|PCOFINS¨",
    "<T01>   T04|QBCProd¨|VAliqProd¨",
    "<U01>     U|VBC¨|VAliq¨|VISSQN¨|CMunFG¨|CListServ¨",
    "<W01>     W",
    "<W02>   "
    "W02|VBC¨|VICMS¨|VBCST¨|VST¨|VProd¨|VFrete¨|VSeg¨|VDesc¨|VII¨|VIPI¨|VPIS¨|VCOFINS¨|VOutro¨|VNF¨|"
    "VTotTrib¨",
    "<W17>   W17|VServ¨|VBC¨|VISS¨|VPIS¨|VCOFINS¨",
    "<W23>   W23|VRetPIS¨|VRetCOFINS¨|VRetCSLL¨|VBCIRRF¨|VIRRF¨|VBCRetPrev¨|VRetPrev¨",
    "<X01>     X|ModFrete¨",
    "<X03>   X03|XNome¨|IE¨|XEnder¨|UF¨|XMun¨",
    "<X03>   X04|CNPJ¨",
    "<X03>   X05|CPF¨",
    "<X11>   X11|VServ¨|VBCRet¨|PICMSRet¨|VICMSRet¨|CFOP¨|CMunFG¨",
    "<X18>   X18|Placa¨|UF¨|RNTC¨",
    "<X22>   X22|Placa¨|UF¨|RNTC¨",
    "<X26>   X26|QVol¨|Esp¨|Marca¨|NVol¨|PesoL¨|PesoB¨",
    "<X33>   X33|NLacre¨",
    "<Y01>     Y",
    "<Y02>   Y02|NFat¨|VOrig¨|VDesc¨|VLiq¨",
    "<Y07>   Y07|NDup¨|DVenc¨|VDup¨",
    "<Z01>     Z|InfAdFisco¨|InfCpl¨",
    "<Z04>   Z04|XCampo¨|XTexto¨",
    "<Z10>   Z10|NProc¨|IndProc¨",
    "<ZA01>   ZA|UFEmbarq¨|XLocEmbarq¨",
    "<ZB01>   ZB|XNEmp¨|XPed¨|XCont¨",
};

constexpr const char* Layout200[] = {
    "<B01>       NOTA FISCAL|1",
    "<B01>     A|2.00|^id^",
    "<B01>     "
    "B|cUF¨|cNF¨|NatOp¨|indPag¨|mod¨|serie¨|nNF¨|dEmi¨|dSaiEnt¨|hSaiEnt¨|tpNF¨|cMunFG¨|TpImp¨|TpEmis¨|CDV¨|"
    "TpAmb¨|FinNFe¨|ProcEmi¨|VerProc¨|dhCont¨|xJust¨",
    "<B12a>  B13|refNFe¨",
    "<B14>   B14|cUF¨|AAMM¨|CNPJ¨|Mod¨|serie¨|nNF¨",
    "<B20a> B20a|cUF¨|AAMM¨|IE¨|Mod¨|serie¨|nNF¨",
    "<B20a> B20d|CNPJ¨",
    "<B20a> B20e|CPF¨",
    "<B12a> B20i|refCTe¨",
    "<B20j> B20j|mod¨|nECF¨|nCOO¨",
    "<C01>     C|XNome¨|XFant¨|IE¨|IEST¨|IM¨|CNAE¨|CRT¨",
    "<C01>   C02|CNPJ¨",
    "<C01>  C02a|CPF¨",
    "<C05>   C05|XLgr¨|Nro¨|xCpl¨|xBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    "<D01>     D|CNPJ¨|XOrgao¨|Matr¨|XAgente¨|Fone¨|UF¨|NDAR¨|DEmi¨|VDAR¨|RepEmi¨|DPag¨",
    "<E01>     E|XNome¨|IE¨|ISUF¨|EMAIL¨",
    "<E01>   E02|CNPJ¨",
    "<E01>   E03|CPF¨",
    "<E05>   E05|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    "<F01>     F|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    "<F01>   F02|CNPJ¨",
    "<F01>  F02a|CPF¨",
    "<G01>     G|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    "<G01>   G02|CNPJ¨",
    "<G01>  G02a|CPF¨",
    "<H01>     H|NItem¨|InfAdProd¨",
    "<I01>     "
    "I|CProd¨|CEAN¨|XProd¨|NCM¨|EXTIPI¨|CFOP¨|UCom¨|QCom¨|VUnCom¨|VProd¨|CEANTrib¨|UTrib¨|QTrib¨|VUnTrib¨|"
    "VFrete¨|VSeg¨|VDesc¨|VOutro¨|indTot¨|xPed¨|nItemPed¨|nFCI¨",
    "<I18>   I18|NDI¨|DDI¨|XLocDesemb¨|UFDesemb¨|DDesemb¨|CExportador¨",
    "<I25>   I25|NAdicao¨|NSeqAdic¨|CFabricante¨|VDescDI¨",
    "<J01>     "
    "J|tpOp¨|chassi¨|cCor¨|xCor¨|pot¨|Cilin¨|pesoL¨|pesoB¨|NSerie¨|TpComb¨|NMotor¨|CMT¨|Dist¨|AnoMod¨|"
    "AnoFab¨|TpPint¨|TpVeic¨|EspVeic¨|VIN¨|CondVeic¨|CMod¨|cCorDENATRAN¨|lota¨|tpRest¨",
    "<K01>     K|NLote¨|QLote¨|DFab¨|DVal¨|VPMC¨",
    "<L01>     L|TpArma¨|NSerie¨|NCano¨|Descr¨",
    "<L01>   L01|CProdANP¨|CODIF¨|QTemp¨|UFCons¨",
    "<L105> L105|QBCProd¨|VAliqProd¨|VCIDE¨",
    "<L109> L109|VBCICMS¨|VICMS¨|VBCICMSST¨|VICMSST¨",
    "<L114> L114|VBCICMSSTDest¨|VICMSSTDest¨",
    "<L117> L117|VBCICMSSTCons¨|VICMSSTCons¨|UFCons¨",
    "<M01>     M|VTotTrib¨",
    "<N01>     N",
    "<N02>   N02|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨",
    "<N03>   N03|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    "<N04>   N04|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨",
    "<N05>   N05|Orig¨|CST¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    "<N06>   N06|Orig¨|CST¨",
    "<N07>   N07|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨",
    "<N08>   N08|Orig¨|CST¨|VBCSTRet¨|VICMSSTRet¨",
    "<N09>   "
    "N09|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    "<N10>   "
    "N10|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    "<N10a> "
    "N10a|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨|"
    "pBCOp¨|UFST¨",
    "<N10b> N10b|Orig¨|CST¨|vBCSTRet¨|vICMSSTRet¨|vBCSTDest¨|vICMSSTDest¨",
    "<N10c> N10c|Orig¨|CSOSN¨|pCredSN¨|vCredICMSSN¨",
    "<N10d> N10d|Orig¨|CSOSN¨",
    "<N10e> N10e|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|pCredSN¨|vCredICMSSN¨",
    "<N10f> N10f|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨",
    "<N10g> N10g|Orig¨|CSOSN¨|modBCST¨|vBCSTRet¨|vICMSSTRet¨",
    "<N10h> "
    "N10h|Orig¨|CSOSN¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|"
    "pCredSN¨|vCredICMSSN¨",
    "<O01>     O|ClEnq¨|CNPJProd¨|CSelo¨|QSelo¨|CEnq¨",
    "<O07>   O07|CST¨|VIPI¨",
    "<O07>   O10|VBC¨|PIPI¨",
    "<O07>   O11|QUnid¨|VUnid¨",
    "<O08>   O08|CST¨",
    "<P01>     P|VBC¨|VDespAdu¨|VII¨|VIOF¨",
    "<Q01>     Q",
    "<Q02>   Q02|CST¨|VBC¨|PPIS¨|VPIS¨",
    "<Q03>   Q03|CST¨|QBCProd¨|VAliqProd¨|VPIS¨",
    "<Q04>   Q04|CST¨",
    "<Q05>   Q05|CST¨|VPIS¨",
    "<Q05>   Q07|VBC¨|PPIS¨",
    "<Q05>   Q10|QBCProd¨|VAliqProd¨",
    "<R01>     R|VPIS¨",
    "<R01>   R02|VBC¨|PPIS¨",
    "<R01>   R04|QBCProd¨|VAliqProd¨",
    "<S01>     S",
    "<S02>   S02|CST¨|VBC¨|PCOFINS¨|VCOFINS¨",
    "<S03>   S03|CST¨|QBCProd¨|VAliqProd¨|VCOFINS¨",
    "<S04>   S04|CST¨",
    "<S05>   S05|CST¨|VCOFINS¨",
    "<S05>   S07|VBC¨|PCOFINS¨",
    "<S05>   S09|QBCProd¨|VAliqProd¨",
    "<T01>     T|VCOFINS¨",
    "<T01>   T02|VBC¨|PCOFINS¨",
    "<T01>   T04|QBCProd¨|VAliqProd¨",
    "<U01>     U|VBC¨|VAliq¨|VISSQN¨|CMunFG¨|CListServ¨|CSitTrib¨",
    "<W01>     W",
    "<W02>   "
    "W02|VBC¨|VICMS¨|VBCST¨|VST¨|VProd¨|VFrete¨|VSeg¨|VDesc¨|VII¨|VIPI¨|VPIS¨|VCOFINS¨|VOutro¨|VNF¨|"
    "VTotTrib¨",
    "<W17>   W17|VServ¨|VBC¨|VISS¨|VPIS¨|VCOFINS¨",
    "<W23>   W23|VRetPIS¨|VRetCOFINS¨|VRetCSLL¨|VBCIRRF¨|VIRRF¨|VBCRetPrev¨|VRetPrev¨",
    "<X01>     X|ModFrete¨",
    "<X03>   X03|XNome¨|IE¨|XEnder¨|UF¨|XMun¨",
    "<X03>   X04|CNPJ¨",
    "<X03>   X05|CPF¨",
    "<X11>   X11|VServ¨|VBCRet¨|PICMSRet¨|VICMSRet¨|CFOP¨|CMunFG¨",
    "<X18>   X18|Placa¨|UF¨|RNTC¨",
    "<X22>   X22|Placa¨|UF¨|RNTC¨",
    "<X26>   X26|QVol¨|Esp¨|Marca¨|NVol¨|PesoL¨|PesoB¨",
    "<X33>   X33|NLacre¨",
    "<Y01>     Y",
    "<Y02>   Y02|NFat¨|VOrig¨|VDesc¨|VLiq¨",
    "<Y07>   Y07|NDup¨|DVenc¨|VDup¨",
    "<Z01>     Z|InfAdFisco¨|InfCpl¨",
    "<Z04>   Z04|XCampo¨|XTexto¨",
    "<Z07>   Z07|XCampo¨|XTexto¨",
    "<Z10>   Z10|NProc¨|IndProc¨",
    "<ZA01>   ZA|UFEmbarq¨|XLocEmbarq¨",
    "<ZB01>   ZB|XNEmp¨|XPed¨|XCont¨",
};

// Here the record's name and its group id often part ways: group B12a writes BA02, J01 writes JA
// and L105 writes LA07, so neither can be worked out from the other. Date and time share one field
// (dhEmi, dhSaiEnt), where 2.00 has dSaiEnt and hSaiEnt apart. The refCTe field closes BA10 under
// B20a instead of having its own row under B12a, and X03 puts XMun before UF, the reverse of the
// two earlier tables. Group I01 opens I, I05a and I05c, then LB much further down, after the fuel
// rows.
constexpr const char* Layout310[] = {
    "<B01>     NOTA FISCAL|1",
    "<B01>     A|3.10|^id^",
    "<B01>     "
    "B|cUF¨|cNF¨|NatOp¨|indPag¨|mod¨|serie¨|nNF¨|dhEmi¨|dhSaiEnt¨|tpNF¨|idDest¨|cMunFG¨|tpImp¨|tpEmis¨|CDV¨|"
    "tpAmb¨|finNFe¨|indFinal¨|indPres¨|procEmi¨|verProc¨|dhCont¨|xJust¨",
    "<B12a> BA02|refNFe¨",
    "<B14>  BA03|cUF¨|AAMM¨|CNPJ¨|Mod¨|serie¨|nNF¨",
    "<B20a> BA10|cUF¨|AAMM¨|IE¨|Mod¨|serie¨|nNF¨|refCTe¨",
    "<B20a> BA13|CNPJ¨",
    "<B20a> BA14|CPF¨",
    "<B20j> BA20|mod¨|nECF¨|nCOO¨",
    "<C01>     C|XNome¨|XFant¨|IE¨|IEST¨|IM¨|CNAE¨|CRT¨",
    "<C01>   C02|CNPJ¨",
    "<C01>  C02a|CPF¨",
    "<C05>   C05|XLgr¨|Nro¨|xCpl¨|xBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    "<D01>     D|CNPJ¨|XOrgao¨|Matr¨|XAgente¨|Fone¨|UF¨|NDAR¨|DEmi¨|VDAR¨|RepEmi¨|DPag¨",
    "<E01>     E|XNome¨|indIEDest¨|IE¨|ISUF¨|IM¨|EMAIL¨",
    "<E01>   E02|CNPJ¨",
    "<E01>   E03|CPF¨",
    "<E01> E03a|idEstrangeiro¨",
    "<E05>   E05|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    "<F01>     F|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    "<F01>   F02|CNPJ¨",
    "<F01>  F02a|CPF¨",
    "<G01>     G|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    "<G01>   G02|CNPJ¨",
    "<G01>  G02a|CPF¨",
    "<G50>  GA02|CNPJ¨",
    "<G50>  GA03|CPF¨",
    "<H01>     H|NItem¨|InfAdProd¨",
    "<I01>     "
    "I|CProd¨|CEAN¨|XProd¨|NCM¨|EXTIPI¨|CFOP¨|UCom¨|QCom¨|VUnCom¨|VProd¨|CEANTrib¨|UTrib¨|QTrib¨|VUnTrib¨|"
    "VFrete¨|VSeg¨|VDesc¨|VOutro¨|indTot¨|xPed¨|nItemPed¨|nFCI¨",
    "<I01>  I05a|NVE¨",
    "<I01>  I05c|CEST¨",
    "<I18>   "
    "I18|NDI¨|DDI¨|XLocDesemb¨|UFDesemb¨|DDesemb¨|tpViaTransp¨|vAFRMM¨|tpIntermedio¨|CNPJ¨|UFTerceiro¨|"
    "CExportador¨",
    "<I25>   I25|NAdicao¨|NSeqAdic¨|CFabricante¨|VDescDI¨|nDraw¨",
    "<I50>   I50|nDraw¨",
    "<I52>   I52|nRE¨|chNFe¨|qExport¨",
    "<J01>    "
    "JA|tpOp¨|chassi¨|cCor¨|xCor¨|pot¨|Cilin¨|pesoL¨|pesoB¨|NSerie¨|TpComb¨|NMotor¨|CMT¨|Dist¨|AnoMod¨|"
    "AnoFab¨|TpPint¨|TpVeic¨|EspVeic¨|VIN¨|CondVeic¨|CMod¨|cCorDENATRAN¨|lota¨|tpRest¨",
    "<K01>     K|NLote¨|QLote¨|DFab¨|DVal¨|VPMC¨",
    "<L01>     L|TpArma¨|NSerie¨|NCano¨|Descr¨",
    "<L01>    LA|CProdANP¨|PpMixGN¨|CODIF¨|QTemp¨|UFCons¨",
    "<L105> LA07|QBCProd¨|VAliqProd¨|VCIDE¨",
    "<I01>    LB|nRECOPI¨",
    "<M01>     M|VTotTrib¨",
    "<N01>     N",
    "<N02>   N02|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨",
    "<N03>   N03|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    "<N04>   N04|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|VICMSDeson¨|MotDesICMS¨",
    "<N05>   N05|Orig¨|CST¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨|VICMSDeson¨|MotDesICMS¨",
    "<N06>   N06|Orig¨|CST¨|vICMSDeson¨|MotDesICMS¨",
    "<N07>   N07|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMSOp¨|PDif¨|VICMSDif¨|VICMS¨",
    "<N08>   N08|Orig¨|CST¨|VBCSTRet¨|VICMSSTRet¨",
    "<N09>   "
    "N09|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨|"
    "VICMSDeson¨|MotDesICMS¨",
    "<N10>   "
    "N10|Orig¨|CST¨|ModBC¨|VBC¨|PRedBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨|"
    "VICMSDeson¨|MotDesICMS¨",
    "<N10a> "
    "N10a|Orig¨|CST¨|ModBC¨|VBC¨|PRedBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨|"
    "pBCOp¨|UFST¨",
    "<N10b> N10b|Orig¨|CST¨|vBCSTRet¨|vICMSSTRet¨|vBCSTDest¨|vICMSSTDest¨",
    "<N10c> N10c|Orig¨|CSOSN¨|pCredSN¨|vCredICMSSN¨",
    "<N10d> N10d|Orig¨|CSOSN¨",
    "<N10e> N10e|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|pCredSN¨|vCredICMSSN¨",
    "<N10f> N10f|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨",
    "<N10g> N10g|Orig¨|CSOSN¨|vBCSTRet¨|vICMSSTRet¨",
    "<N10h> "
    "N10h|Orig¨|CSOSN¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|"
    "pCredSN¨|vCredICMSSN¨",
    "<NA01>   "
    "NA|vBCUFDest¨|pFCPUFDest¨|pICMSUFDest¨|pICMSInter¨|pICMSInterPart¨|vFCPUFDest¨|vICMSUFDest¨|"
    "vICMSUFRemet¨",
    "<O01>     O|ClEnq¨|CNPJProd¨|CSelo¨|QSelo¨|CEnq¨",
    "<O07>   O07|CST¨|VIPI¨",
    "<O07>   O10|VBC¨|PIPI¨|VIPI¨",
    "<O07>   O11|QUnid¨|VUnid¨|VIPI¨",
    "<O08>   O08|CST¨",
    "<P01>     P|VBC¨|VDespAdu¨|VII¨|VIOF¨",
    "<Q01>     Q",
    "<Q02>   Q02|CST¨|VBC¨|PPIS¨|VPIS¨",
    "<Q03>   Q03|CST¨|QBCProd¨|VAliqProd¨|VPIS¨",
    "<Q04>   Q04|CST¨",
    "<Q05>   Q05|CST¨|VPIS¨",
    "<Q05>   Q07|VBC¨|PPIS¨|VPIS¨",
    "<Q05>   Q10|QBCProd¨|VAliqProd¨",
    "<R01>     R|VPIS¨",
    "<R01>   R02|VBC¨|PPIS¨",
    "<R01>   R04|QBCProd¨|VAliqProd¨",
    "<S01>     S",
    "<S02>   S02|CST¨|VBC¨|PCOFINS¨|VCOFINS¨",
    "<S03>   S03|CST¨|QBCProd¨|VAliqProd¨|VCOFINS¨",
    "<S04>   S04|CST¨",
    "<S05>   S05|CST¨|VCOFINS¨",
    "<S05>   S07|VBC¨|PCOFINS¨",
    "<S05>   S09|QBCProd¨|VAliqProd¨",
    "<T01>     T|VCOFINS¨",
    "<T01>   T02|VBC¨|PCOFINS¨",
    "<T01>   T04|QBCProd¨|VAliqProd¨",
    "<U01>     "
    "U|VBC¨|VAliq¨|VISSQN¨|CMunFG¨|CListServ¨|VDeducao¨|VOutro¨|VDescIncond¨|VDescCond¨|VISSRet¨|IndISS¨|"
    "CServico¨|CMun¨|CPais¨|NProcesso¨|IndIncentivo¨",
    "<U50>    UA|ImpostoDevol¨|PDevol¨|IPI¨|VIPIDevol¨",
    "<W01>     W",
    "<W02>   "
    "W02|vBC¨|vICMS¨|vICMSDeson¨|vBCST¨|vST¨|vProd¨|vFrete¨|vSeg¨|vDesc¨|vII¨|vIPI¨|vPIS¨|vCOFINS¨|vOutro¨|"
    "vNF¨|vTotTrib¨",
    "<W02>  W04c|vFCPUFDest¨",
    "<W02>  W04e|vICMSUFDest¨",
    "<W02>  W04g|vICMSUFRemet¨",
    "<W17>   "
    "W17|VServ¨|VBC¨|VISS¨|VPIS¨|VCOFINS¨|dCompet¨|vDeducao¨|vOutro¨|vDescIncond¨|vDescCond¨|vISSRet¨|"
    "cRegTrib¨",
    "<W23>   W23|VRetPIS¨|VRetCOFINS¨|VRetCSLL¨|VBCIRRF¨|VIRRF¨|VBCRetPrev¨|VRetPrev¨",
    "<X01>     X|ModFrete¨",
    "<X03>   X03|XNome¨|IE¨|XEnder¨|XMun¨|UF¨",
    "<X03>   X04|CNPJ¨",
    "<X03>   X05|CPF¨",
    "<X11>   X11|VServ¨|VBCRet¨|PICMSRet¨|VICMSRet¨|CFOP¨|CMunFG¨",
    "<X18>   X18|Placa¨|UF¨|RNTC¨",
    "<X22>   X22|Placa¨|UF¨|RNTC¨|Vagao¨|Balsa¨",
    "<X26>   X26|QVol¨|Esp¨|Marca¨|NVol¨|PesoL¨|PesoB¨",
    "<X33>   X33|NLacre¨",
    "<Y01>     Y",
    "<Y02>   Y02|NFat¨|VOrig¨|VDesc¨|VLiq¨",
    "<Y07>   Y07|NDup¨|DVenc¨|VDup¨",
    "<YA01>   YA|TPag¨|VPag¨|Card¨|CNPJ¨|TBand¨|CAut¨",
    "<Z01>     Z|InfAdFisco¨|InfCpl¨",
    "<Z04>   Z04|XCampo¨|XTexto¨",
    "<Z07>   Z07|XCampo¨|XTexto¨",
    "<Z10>   Z10|NProc¨|IndProc¨",
    "<ZA01>   ZA|UFSaidaPais¨|XLocExporta¨|XLocDespacho¨",
    "<ZB01>   ZB|XNEmp¨|XPed¨|XCont¨",
    "<ZC01>   ZC|Safra¨|Ref¨|QTotMes¨|QTotAnt¨|QTotGer¨|VFor¨|VTotDed¨|VLiqFor¨",
    "<ZC04> ZC04|Dia¨|Qtde¨",
    "<ZC10> ZC10|XDed¨|VDed¨",
};

// The FCP fields go into the middle of several ICMS records: in N03 three of them follow VICMS,
// which moves ModBCST from the seventh field to the tenth. Data also changes record: indPag leaves
// B for YA01, the lot fields leave K for I80, and Vagao and Balsa leave X22 for X25a and X25b
// under X01. Payment, one YA row in 3.10, becomes four rows under YA01, YA01a and YA04. The
// record's name has no fixed column: the bar after "<C01>   C02" is at index 11, the one after
// "<X01>    X25a" at index 13, so parse by the ">" and the bar.
constexpr const char* Layout400[] = {
    "<B01>     NOTA FISCAL|1",
    "<B01>     A|4.00|^id^",
    "<B01>     "
    "B|cUF¨|cNF¨|NatOp¨|mod¨|serie¨|nNF¨|dhEmi¨|dhSaiEnt¨|tpNF¨|idDest¨|cMunFG¨|tpImp¨|tpEmis¨|CDV¨|tpAmb¨|"
    "finNFe¨|indFinal¨|indPres¨|procEmi¨|verProc¨|dhCont¨|xJust¨",
    "<B12a> BA02|refNFe¨",
    "<B14>  BA03|cUF¨|AAMM¨|CNPJ¨|Mod¨|serie¨|nNF¨",
    "<B20a> BA10|cUF¨|AAMM¨|IE¨|Mod¨|serie¨|nNF¨|refCTe¨",
    "<B20a> BA13|CNPJ¨",
    "<B20a> BA14|CPF¨",
    "<B20j> BA20|mod¨|nECF¨|nCOO¨",
    "<C01>     C|XNome¨|XFant¨|IE¨|IEST¨|IM¨|CNAE¨|CRT¨",
    "<C01>   C02|CNPJ¨",
    "<C01>  C02a|CPF¨",
    "<C05>   C05|XLgr¨|Nro¨|xCpl¨|xBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    "<D01>     D|CNPJ¨|XOrgao¨|Matr¨|XAgente¨|Fone¨|UF¨|NDAR¨|DEmi¨|VDAR¨|RepEmi¨|DPag¨",
    "<E01>     E|XNome¨|indIEDest¨|IE¨|ISUF¨|IM¨|EMAIL¨",
    "<E01>   E02|CNPJ¨",
    "<E01>   E03|CPF¨",
    "<E01> E03a|idEstrangeiro¨",
    "<E05>   E05|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    "<F01>     F|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨|Email¨|IE¨",
    "<F01>   F02|CNPJ¨",
    "<F01>  F02a|CPF¨",
    "<F01>  F02b|XNome¨",
    "<G01>     G|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨|Email¨|IE¨",
    "<G01>   G02|CNPJ¨",
    "<G01>  G02a|CPF¨",
    "<G01>  G02b|XNome¨",
    "<G50>  GA02|CNPJ¨",
    "<G50>  GA03|CPF¨",
    "<H01>     H|NItem¨|InfAdProd¨",
    "<I01>     "
    "I|CProd¨|CEAN¨|XProd¨|NCM¨|EXTIPI¨|CFOP¨|UCom¨|QCom¨|VUnCom¨|VProd¨|CEANTrib¨|UTrib¨|QTrib¨|VUnTrib¨|"
    "VFrete¨|VSeg¨|VDesc¨|VOutro¨|indTot¨|xPed¨|nItemPed¨|nFCI¨|indEscala¨|CNPJFab¨|cBenef¨",
    "<I01>  I05a|NVE¨",
    "<I01>  I05c|CEST¨",
    "<I18>   "
    "I18|NDI¨|DDI¨|XLocDesemb¨|UFDesemb¨|DDesemb¨|tpViaTransp¨|vAFRMM¨|tpIntermedio¨|CNPJ¨|UFTerceiro¨|"
    "CExportador¨",
    "<I25>   I25|NAdicao¨|NSeqAdic¨|CFabricante¨|VDescDI¨|nDraw¨",
    "<I50>   I50|nDraw¨",
    "<I52>   I52|nRE¨|chNFe¨|qExport¨",
    "<I80>   I80|nLote¨|qLote¨|dFab¨|dVal¨|cAgreg¨",
    "<J01>    "
    "JA|tpOp¨|chassi¨|cCor¨|xCor¨|pot¨|Cilin¨|pesoL¨|pesoB¨|NSerie¨|TpComb¨|NMotor¨|CMT¨|Dist¨|AnoMod¨|"
    "AnoFab¨|TpPint¨|TpVeic¨|EspVeic¨|VIN¨|CondVeic¨|CMod¨|cCorDENATRAN¨|lota¨|tpRest¨",
    "<K01>     K|cProdANVISA¨|xMotivoIsencao¨|vPMC¨",
    "<L01>     L|TpArma¨|NSerie¨|NCano¨|Descr¨",
    "<L01>    LA|cProdANP¨|descANP¨|pGLP¨|pGNn¨|pGNi¨|vPart¨|CODIF¨|qTemp¨|UFCons¨",
    "<L105> LA07|QBCProd¨|VAliqProd¨|VCIDE¨",
    "<LA11> LA11|nBico¨|nBomba¨|nTanque¨|vEncIni¨|vEncFin¨",
    "<I01>    LB|nRECOPI¨",
    "<M01>     M|VTotTrib¨",
    "<N01>     N|",
    "<N02>   N02|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|pFCP¨|vFCP¨",
    "<N03>   "
    "N03|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|vBCFCP¨|pFCP¨|vFCP¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|"
    "VICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨",
    "<N04>   N04|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|vBCFCP¨|pFCP¨|vFCP¨|VICMSDeson¨|MotDesICMS¨",
    "<N05>   "
    "N05|Orig¨|CST¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|"
    "VICMSDeson¨|MotDesICMS¨",
    "<N06>   N06|Orig¨|CST¨|vICMSDeson¨|MotDesICMS¨",
    "<N07>   N07|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMSOp¨|PDif¨|VICMSDif¨|VICMS¨|vBCFCP¨|pFCP¨|vFCP¨",
    "<N08>   "
    "N08|Orig¨|CST¨|VBCSTRet¨|pST¨|vICMSSubstituto¨|vICMSSTRet¨|vBCFCPSTRet¨|pFCPSTRet¨|vFCPSTRet¨|"
    "pRedBCEfet¨|vBCEfet¨|pICMSEfet¨|vICMSEfet¨",
    "<N09>   "
    "N09|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|vBCFCP¨|pFCP¨|vFCP¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|"
    "PICMSST¨|VICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|VICMSDeson¨|MotDesICMS¨",
    "<N10>   "
    "N10|Orig¨|CST¨|ModBC¨|VBC¨|PRedBC¨|PICMS¨|VICMS¨|vBCFCP¨|pFCP¨|vFCP¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|"
    "PICMSST¨|VICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|VICMSDeson¨|MotDesICMS¨",
    "<N10a> "
    "N10a|Orig¨|CST¨|ModBC¨|VBC¨|PRedBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨|"
    "pBCOp¨|UFST¨",
    "<N10b> "
    "N10b|Orig¨|CST¨|vBCSTRet¨|pST¨|vICMSSubstituto¨|vICMSSTRet¨|vBCFCPSTRet¨|pFCPSTRet¨|vFCPSTRet¨|"
    "vBCSTDest¨|vICMSSTDest¨|pRedBCEfet¨|vBCEfet¨|pICMSEfet¨|vICMSEfet¨",
    "<N10c> N10c|Orig¨|CSOSN¨|pCredSN¨|vCredICMSSN¨",
    "<N10d> N10d|Orig¨|CSOSN¨",
    "<N10e> "
    "N10e|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|"
    "pCredSN¨|vCredICMSSN¨",
    "<N10f> N10f|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨",
    "<N10g> "
    "N10g|Orig¨|CSOSN¨|vBCSTRet¨|pST¨|vICMSSubstituto¨|vICMSSTRet¨|vBCFCPSTRet¨|pFCPSTRet¨|vFCPSTRet¨|"
    "pRedBCEfet¨|vBCEfet¨|pICMSEfet¨|vICMSEfet¨",
    "<N10h> "
    "N10h|Orig¨|CSOSN¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|"
    "vBCFCPST¨|pFCPST¨|vFCPST¨|pCredSN¨|vCredICMSSN¨",
    "<NA01>   "
    "NA|vBCUFDest¨|vBCFCPUFDest¨|pFCPUFDest¨|pICMSUFDest¨|pICMSInter¨|pICMSInterPart¨|vFCPUFDest¨|"
    "vICMSUFDest¨|vICMSUFRemet¨",
    "<O01>     O|CNPJProd¨|CSelo¨|QSelo¨|CEnq¨",
    "<O07>   O07|CST¨|VIPI¨",
    "<O07>   O10|VBC¨|PIPI¨|VIPI¨",
    "<O07>   O11|QUnid¨|VUnid¨|VIPI¨",
    "<O08>   O08|CST¨",
    "<P01>     P|VBC¨|VDespAdu¨|VII¨|VIOF¨",
    "<Q01>     Q",
    "<Q02>   Q02|CST¨|VBC¨|PPIS¨|VPIS¨",
    "<Q03>   Q03|CST¨|QBCProd¨|VAliqProd¨|VPIS¨",
    "<Q04>   Q04|CST¨",
    "<Q05>   Q05|CST¨|VPIS¨",
    "<Q05>   Q07|VBC¨|PPIS¨|VPIS¨",
    "<Q05>   Q10|QBCProd¨|VAliqProd¨",
    "<R01>     R|VPIS¨",
    "<R01>   R02|VBC¨|PPIS¨|VPIS¨",
    "<R01>   R04|QBCProd¨|VAliqProd¨|VPIS¨",
    "<S01>     S",
    "<S02>   S02|CST¨|VBC¨|PCOFINS¨|VCOFINS¨",
    "<S03>   S03|CST¨|QBCProd¨|VAliqProd¨|VCOFINS¨",
    "<S04>   S04|CST¨",
    "<S05>   S05|CST¨|VCOFINS¨",
    "<S05>   S07|VBC¨|PCOFINS¨",
    "<S05>   S09|QBCProd¨|VAliqProd¨",
    "<T01>     T|VCOFINS¨",
    "<T01>   T02|VBC¨|PCOFINS¨",
    "<T01>   T04|QBCProd¨|VAliqProd¨",
    "<U01>     "
    "U|VBC¨|VAliq¨|VISSQN¨|CMunFG¨|CListServ¨|VDeducao¨|VOutro¨|VDescIncond¨|VDescCond¨|VISSRet¨|IndISS¨|"
    "CServico¨|CMun¨|CPais¨|NProcesso¨|IndIncentivo¨",
    "<U50>     UA|PDevol¨",
    "<U60>    UA3|vIPIDevol¨",
    "<W01>     W",
    "<W02>   "
    "W02|vBC¨|vICMS¨|vICMSDeson¨|vFCP¨|vBCST¨|vST¨|vFCPST¨|vFCPSTRet¨|vProd¨|vFrete¨|vSeg¨|vDesc¨|vII¨|vIPI¨|"
    "vIPIDevol¨|vPIS¨|vCOFINS¨|vOutro¨|vNF¨|vTotTrib¨",
    "<W02>  W04c|vFCPUFDest¨",
    "<W02>  W04e|vICMSUFDest¨",
    "<W02>  W04g|vICMSUFRemet¨",
    "<W17>   "
    "W17|VServ¨|VBC¨|VISS¨|VPIS¨|VCOFINS¨|dCompet¨|vDeducao¨|vOutro¨|vDescIncond¨|vDescCond¨|vISSRet¨|"
    "cRegTrib¨",
    "<W23>   W23|VRetPIS¨|VRetCOFINS¨|VRetCSLL¨|VBCIRRF¨|VIRRF¨|VBCRetPrev¨|VRetPrev¨",
    "<X01>     X|ModFrete¨",
    "<X03>   X03|XNome¨|IE¨|XEnder¨|XMun¨|UF¨",
    "<X03>   X04|CNPJ¨",
    "<X03>   X05|CPF¨",
    "<X11>   X11|VServ¨|VBCRet¨|PICMSRet¨|VICMSRet¨|CFOP¨|CMunFG¨",
    "<X18>   X18|Placa¨|UF¨|RNTC¨",
    "<X22>   X22|Placa¨|UF¨|RNTC¨",
    "<X01>    X25a|Vagao¨",
    "<X01>    X25b|Balsa¨",
    "<X26>   X26|QVol¨|Esp¨|Marca¨|NVol¨|PesoL¨|PesoB¨",
    "<X33>   X33|NLacre¨",
    "<Y01>     Y",
    "<Y02>   Y02|NFat¨|VOrig¨|VDesc¨|VLiq¨",
    "<Y07>   Y07|NDup¨|DVenc¨|VDup¨",
    "<YA01>   YA",
    "<YA01a>YA01|indPag¨|tPag¨|vPag¨",
    "<YA04> YA04|CNPJ¨|tBand¨|cAut¨",
    "<YA01> YA09|vTroco¨",
    "<Z01>     Z|InfAdFisco¨|InfCpl¨",
    "<Z04>   Z04|XCampo¨|XTexto¨",
    "<Z07>   Z07|XCampo¨|XTexto¨",
    "<Z10>   Z10|NProc¨|IndProc¨",
    "<ZA01>   ZA|UFSaidaPais¨|XLocExporta¨|XLocDespacho¨",
    "<ZB01>   ZB|XNEmp¨|XPed¨|XCont¨",
    "<ZC01>   ZC|Safra¨|Ref¨|QTotMes¨|QTotAnt¨|QTotGer¨|VFor¨|VTotDed¨|VLiqFor¨",
    "<ZC04> ZC04|Dia¨|Qtde¨",
    "<ZC10> ZC10|XDed¨|VDed¨",
    "<#081> ZD01|CNPJ¨|xContato¨|email¨|fone¨",
    "<#081> ZD07|idCSRT¨|hashCSRT¨",
};

// Single place where a version becomes a table, so the text and the list can't disagree on which
// versions exist. The span only points into the constant arrays above, which live as long as the
// program; nothing is copied and the caller frees nothing. The rows come as raw UTF-8 literals in
// their mixed case, and each caller has to decode and upper-case them.
std::span<const char* const> linhasDaVersao(const QString& versao)
{
    // The whole text must match, with no trimming or number parsing: "1.1", "1.10 " or "v1.10"
    // find no table. The array turns into a span that takes its length from the declaration, so a
    // row added to a table needs no count changed. In the tables the comma ends a row: literals
    // with no comma between them join into one, which is how the long records are split, and a
    // comma left out would merge two records without a compile error.
    if (versao == QLatin1String("1.10"))
        return Layout110;
    if (versao == QLatin1String("2.00"))
        return Layout200;
    if (versao == QLatin1String("3.10"))
        return Layout310;
    // The version is written twice, here and in the table's own A row ("A|4.00|^id^"), and nothing
    // ties the two together. A further layout needs its array, its A row with the same number and
    // a branch in this chain.
    if (versao == QLatin1String("4.00"))
        return Layout400;
    // An empty span for every other text, a null or empty one included. The callers' loops then
    // run zero times, so the unknown version reaches the outside as an empty string or an empty
    // list; whoever needs to tell it from a valid one has to test for emptiness.
    return {};
}

// Evens out the tables' mixed case, which changes from row to row and version to version: "VProd"
// in 1.10 and "vProd" in 3.10 both come out as "VPROD". Field names looked up in the result must
// therefore be in upper case as well. Only a to z change; digits, bars, brackets, "¨" and accented
// letters pass as they are, and the length stays the same, so columns don't move.
QString maiusculasAscii(const QString& texto)
{
    // Works on a copy, as the argument is constant. QString shares its data until one side is
    // written to, and the loop's non-const access detaches this one, so the caller's text keeps
    // its case.
    QString r = texto;
    // The loop takes each character by reference, or the changes would be lost. The two cases lie
    // 32 apart in ASCII: "e" is 101 and becomes 69, "E". The field mark "¨" is 168, beyond "z" at
    // 122, and stays. The id mark of the A row is changed like any other text, from "^id^" to
    // "^ID^", and has to be searched for in that form.
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return r;
}

} // namespace

// Adds one row at the end of the layout being built and leaves what is already there, so the
// caller starts with an empty string and calls in table order. The upper-casing is done here,
// which is why ObterLayoutTXTNFe passes its rows on as they stand in the table. An empty row still
// adds its line ending.
void AdicionarLinhaLayout(const QString& linha, QString& layout)
{
    // The ending is a line feed followed by a carriage return, in that order, and it closes the
    // last row too. "<N01>     N", 11 characters, adds 13 to the text. Splitting the text at the
    // line feed alone leaves the carriage return at the head of the next piece; LinhasLayoutTXTNFe
    // gives the rows with neither.
    layout += maiusculasAscii(linha) + QStringLiteral("\n\r");
}

// The layout as one text, built anew on each call from the constant table, with nothing cached. It
// starts with the "NOTA FISCAL|1" row, followed by the A row that bears the version. An unknown
// version gives an empty string.
QString ObterLayoutTXTNFe(const QString& versao)
{
    QString layout;
    // The literals hold "¨", which takes two bytes in UTF-8, so they must be decoded as such: read
    // as Latin-1, each mark would become two characters and no longer match a search for "¨". The
    // order of the table is the order of the text.
    for (const char* linha : linhasDaVersao(versao))
        AdicionarLinhaLayout(QString::fromUtf8(linha), layout);
    return layout;
}

// The same rows as ObterLayoutTXTNFe, one entry each and without line endings, for a caller that
// goes through the records one by one. Entry 0 is the "NOTA FISCAL|1" row and entry 1 the A row in
// all four tables. An unknown version gives an empty list, so check before reading by index.
QStringList LinhasLayoutTXTNFe(const QString& versao)
{
    QStringList linhas;
    // The upper-casing is called directly, since AdicionarLinhaLayout would add the line ending as
    // well. A change to how a row is prepared has to be made here and there alike, or the list and
    // the text would no longer agree.
    for (const char* linha : linhasDaVersao(versao))
        linhas << maiusculasAscii(QString::fromUtf8(linha));
    return linhas;
}

} // namespace nfe
