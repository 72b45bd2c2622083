#pragma once

// The code tables of the transport documents: every enumerated field of the CT-e, CT-e OS, GTV-e
// and simplified CT-e, their events and replies, with the code written in the XML and, where the
// DACTE prints one, the printed text. The tables the CT-e shares with the other fiscal documents
// (environment, emission, modal, wheel and body types, units, ICMS situations, the tax-reform
// codes, event types) are the common layer's (tabelas_dfe.h).
//
// Writing gives the code of the value (the empty text for a value outside the table); reading
// compares without regard to letter case and gives the first value of the table with `ok` false
// for a text it does not know. The pipeline tables read exactly and refuse an unknown text.

#include "fiscal/dfe/tabelas_dfe.h"

#include <QString>

#include <string>
#include <string_view>

namespace cte {

enum TmodNF { moNF011AAA, moNFProdutor };
enum TtpCTe {
    tcNormal,
    tcComplemento,
    tcAnulacao,
    tcSubstituto,
    tcGTVe,
    tcSimplificado,
    tcSimplificadoSubstituto
};
enum TforPag { fpPago, fpAPagar, fpOutros };
enum TtpServ {
    tsNormal,
    tsSubcontratacao,
    tsRedespacho,
    tsIntermediario,
    tsMultimodal,
    tsTranspPessoas,
    tsTranspValores,
    tsExcessoBagagem,
    tsGTV
};
enum Tretira { rtSim, rtNao };
enum Ttoma { tmRemetente, tmExpedidor, tmRecebedor, tmDestinatario, tmOutros };
enum Tlota { ltNao, ltSim };
enum Tdirec { drNorte, drLeste, drSul, drOeste };
enum TtpTraf { ttProprio, ttMutuo, ttRodoferroviario, ttRodoviario };
enum TtpPer { tdSemData, tdNaData, tdAteData, tdApartirData, tdNoPeriodo, tdNaoInformado };
enum TtpHor { thSemHorario, thNoHorario, thAteHorario, thApartirHorario, thNoIntervalo, thNaoInformado };
enum TtpDocOutros { tdDeclaracao, tdDutoviario, tdCFeSAT, tdNFCe, tdOutros };
enum TtpDocAnt {
    daCTRC,
    daCTAC,
    daACT,
    daNF7,
    daNF27,
    daCAN,
    daCTMC,
    daATRE,
    daDTA,
    daCAI,
    daCCPI,
    daCA,
    daTIF,
    daBL,
    daOutros
};
enum TtpPropVeic { tpProprio, tpTerceiro };
enum TrespFat { rfFerroviaOrigem, rfFerroviaDestino };
enum TindNegociavel { inNaoNegociavel, inNegociavel };
enum TtpVeic { tvTracao, tvReboque };
enum TtpEspecie { teNumerario, teCheque, teMoeda, teOutros };
enum TrespSeg { rsRemetente, rsExpedidor, rsRecebedor, rsDestinatario, rsEmitenteCTe, rsTomadorServico };
enum TcInfManu {
    im01,
    im02,
    im03,
    im04,
    im05,
    im06,
    im07,
    im08,
    im09,
    im10,
    im11,
    im12,
    im13,
    im14,
    im15,
    im99
};
enum TuniAP { uaKG, uaKGG, uaLitros, uaTI, uaUnidades };
enum TtpFretamento { tfNenhum, tfEventual, tfContinuo };
enum TtpComp { tcCustodia, tcEmbarque, tcTempoEspera, tcMalote, tcAdValorem, tcOutros };
enum TtpNumerario { tnNacional, tnEstrangeiro };
enum TCRT { crtNenhum, crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
enum TtpMotivo { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
enum TtpPrest { tpIntegral, tpParcial };
enum TclassDuto { cdNenhum, cdGasoduto, cdMineroduto, cdOleoduto };
// The gas pipeline's kind of contract: "0" point to point, "1" entry capacity, "2" exit capacity.
enum TtpContratacao { tcNenhum, tcPontoAPonto, tcCapacidadeEntrada, tcCapacidadeSaida };

enum TVersaoCTe { ve200, ve300, ve400 };
enum TModeloCTe { moCTe, moGTVe, moCTeOS, moCTeSimp };
enum TServicoCTe {
    scRecepcao,
    scRetRecepcao,
    scCancelamento,
    scInutilizacao,
    scConsultaProtocolo,
    scStatusServico,
    scConsultaCadastro,
    scRecepcaoEvento,
    scRecepcaoEventoAN,
    scDistribuicaoDFe,
    scRecepcaoOS,
    scRecepcaoSinc,
    scRecepcaoGTVe,
    scURLQRCode,
    scURLConsulta,
    scRecepcaoSimp
};
enum TSchemaCTe {
    schErro,
    schCTe,
    schCTeOS,
    schGTVe,
    schcancCTe,
    schInutCTe,
    schEventoCTe,
    schCTeSimp,
    schconsReciCTe,
    schconsSitCTe,
    schconsStatServCTe,
    schconsCad,
    schcteModalAereo,
    schcteModalAquaviario,
    schcteModalDutoviario,
    schcteModalFerroviario,
    schcteModalRodoviario,
    schcteMultiModal,
    schevEPECCTe,
    schevCancCTe,
    schevRegMultimodal,
    schevCCeCTe,
    schdistDFeInt,
    schcteModalRodoviarioOS,
    schevPrestDesacordo,
    schevGTV,
    schevCECTe,
    schevCancCECTe,
    schevCancPrestDesacordo,
    schevIECTe,
    schevCancIECTe
};

#define CTE_TABELA(Tipo, ToStr, StrTo)                                                                       \
    std::string ToStr(Tipo valor);                                                                           \
    Tipo StrTo(bool& ok, std::string_view texto);

CTE_TABELA(TmodNF, ModNFToStr, StrToModNF)
CTE_TABELA(TtpCTe, TpCTToStr, StrToTpCT)
CTE_TABELA(TforPag, TpforPagToStr, StrToTpforPag)
CTE_TABELA(TtpServ, TpServToStr, StrToTpServ)
CTE_TABELA(Tretira, RetiraToStr, StrToRetira)
CTE_TABELA(Ttoma, TpTomadorToStr, StrToTpTomador)
CTE_TABELA(Tlota, TpLotacaoToStr, StrToTpLotacao)
CTE_TABELA(Tdirec, DirecToStr, StrToDirec)
CTE_TABELA(TtpTraf, TpTrafToStr, StrToTpTraf)
CTE_TABELA(TtpPer, TpPerToStr, StrToTpPer)
CTE_TABELA(TtpHor, TpHorToStr, StrToTpHor)
CTE_TABELA(TtpDocOutros, TpDocOutrosToStr, StrToTpDocOutros)
CTE_TABELA(TtpDocAnt, TpDocAntToStr, StrToTpDocAnt)
CTE_TABELA(TtpPropVeic, TpPropVeicToStr, StrToTpPropVeic)
CTE_TABELA(TrespFat, RespFatToStr, StrToRespFat)
CTE_TABELA(TindNegociavel, IndNegociavelToStr, StrToIndNegociavel)
CTE_TABELA(TtpVeic, TpVeicToStr, StrToTpVeic)
CTE_TABELA(TtpEspecie, TpEspecieToStr, StrToTpEspecie)
CTE_TABELA(TrespSeg, TpRspSeguroToStr, StrToTpRspSeguro)
CTE_TABELA(TuniAP, UniAPToStr, StrToUniAP)
CTE_TABELA(TtpFretamento, TpFretamentoToStr, StrToTpFretamento)
CTE_TABELA(TtpComp, TpCompToStr, StrToTpComp)
CTE_TABELA(TtpNumerario, TpNumerarioToStr, StrToTpNumerario)
CTE_TABELA(TCRT, CRTToStr, StrToCRT)
CTE_TABELA(TtpMotivo, TpMotivoToStr, StrToTpMotivo)
CTE_TABELA(TtpPrest, TpPrestToStr, StrToTpPrest)
CTE_TABELA(TVersaoCTe, VersaoCTeToStr, StrToVersaoCTe)
CTE_TABELA(TModeloCTe, ModeloCTeToStr, StrToModeloCTe)
CTE_TABELA(TServicoCTe, ServicoCTeToStr, StrToServicoCTe)
#undef CTE_TABELA

// The handling codes of the oldest layout have one digit up to 9 and no form for the six codes
// added later (10 to 15), which are left out; reading takes the two-digit codes.
std::string CInfManuToStr(TcInfManu valor);
// The codes of layouts 3.00 and 4.00: two digits ("01" to "15", "99"), the ones the reading knows.
std::string CInfManuDoisDigitos(TcInfManu valor);
TcInfManu StrToCInfManu(bool& ok, std::string_view texto);

// The pipeline tables read exactly and raise "Valor string inválido para <tabela>: <texto>".
std::string ClassDutoToStr(TclassDuto valor);
TclassDuto StrToClassDuto(std::string_view texto);
std::string TpContratacaoToStr(TtpContratacao valor);
TtpContratacao StrToTpContratacao(std::string_view texto);

// Printed texts of the DACTE (UTF-8).
std::string TpCTToStrText(TtpCTe valor);
std::string TpforPagToStrText(TforPag valor);
std::string TpServToStrText(TtpServ valor);
std::string TpTomadorToStrText(Ttoma valor);
std::string TpRspSeguroToStrText(TrespSeg valor);
std::string TpMotivoToDesc(TtpMotivo valor);

// The layout version as a number: 2, 3 or 4 (0 for no valid value); reading compares exactly.
double VersaoCTeToDbl(TVersaoCTe valor);
TVersaoCTe DblToVersaoCTe(bool& ok, double numero);
// "CTe", "GTVe", "CTeOS" or "CTeSimp": the name of the document model for the services.
std::string ModeloCTeToPrefixo(TModeloCTe valor);
// The versaoModal attribute of infModal: the layout version's code for any of the six modals.
std::string VersaoModalCTe(TVersaoCTe versao, TpcnTpModal modal);

TSchemaCTe ServicoCTeToSchema(TServicoCTe servico);
std::string SchemaCTeToStr(TSchemaCTe schema);
// The schema name of a service name; empty for a name that is no service.
std::string SchemaDoServico(std::string_view servico);

// The fifteen event codes the CT-e knows, each into the shared event type that writes the same
// code; any other text gives the unmapped type with `ok` false. Registered with the common
// layer under "CTe" at start-up.
TpcnTpEvento StrToTpEventoCTe(bool& ok, const QString& codigo);

} // namespace cte
