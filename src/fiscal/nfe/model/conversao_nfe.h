/*
 * Gives the model and the web services one typed member per coded value of the layout, and
 * declares the functions that turn members into text and back. The enums are unscoped and number
 * their members from 0 by position, except for three that close with a member fixed at 255, so a
 * member's number is its place in the list and often differs from the layout's code. Field text
 * becomes a member through a StrTo function, is kept in the model, and leaves through the matching
 * ToStr function. Separate functions give printed descriptions, service names and schemas.
 */
#pragma once

// Code tables of the NF-e layout: document, parties, payment, transport, items, taxes, and the
// QR-code, service, schema and event tables that the web services share with the model.

#include "fiscal/nfe/model/codigos_dfe.h"

#include <string>
#include <string_view>

namespace nfe {

// moNFe is 0 and moNFCe is 1, while the documents are models 55 and 65. TIde::mod keeps the model
// as a plain int, so neither value can be cast into the other.
enum TpcnModeloDF { moNFe, moNFCe };
// Members run from the oldest layout to the newest, so two versions compare correctly with < and
// >. A new layout belongs after ve400 to keep that true.
enum TpcnVersaoDF { ve200, ve300, ve310, ve400 };
enum TpcnIndicadorPagamento { ipVista, ipPrazo, ipOutras, ipNenhum };
enum TfinNFe { fnNormal, fnComplementar, fnAjuste, fnDevolucao, fnCredito, fnDebito };
enum TidDest { doInterna, doInterestadual, doExterior };
enum TindFinal { cfNao, cfConsumidorFinal };
enum TindPres {
    pcNao,
    pcPresencial,
    pcInternet,
    pcTeleatendimento,
    pcEntregaDomicilio,
    pcPresencialForaEstabelecimento,
    pcOutros
};
enum TindIntermed { iinNenhum, iinSemIntermediador, iinTerceiros };
// The none member takes 0, which makes position and name agree here: tnd01 is 1 and tnd07 is 7.
enum TtpNFDebito { tndNenhum, tnd01, tnd02, tnd03, tnd04, tnd05, tnd06, tnd07 };
enum TtpNFCredito { tncNenhum, tnc01, tnc02 };
enum TmodECF { ecfNenhum, ecf2B, ecf2C, ecf2D };
enum TCRT { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
enum TindEscala { ieRelevante, ieNaoRelevante, ieNenhum };
enum TtpGuia { tgNenhum, tg1, tg2, tg3, tg4, tg5, tg6, tg7 };
// fpOutro is 17 and three forms follow it, so it is no upper bound: a loop over the forms has to
// end at fpFalhaHardware, 20.
enum TtPag {
    fpDinheiro,
    fpCheque,
    fpCartaoCredito,
    fpCartaoDebito,
    fpCartaoLoja,
    fpValeAlimentacao,
    fpValeRefeicao,
    fpValePresente,
    fpValeCombustivel,
    fpDuplicataMercantil,
    fpBoletoBancario,
    fpDepositoBancario,
    fpPIXDinamico,
    fpTransferenciaBancaria,
    fpProgramaFidelidade,
    fpSemPagamento,
    fpRegimeEspecialNFF,
    fpOutro,
    fpPIXEstatico,
    fpCreditoEmLoja,
    fpFalhaHardware
};
// The run of brands ends at bcOutros, 27, and bcNenhum stands apart at 255. The numbers 28 to 254
// name no brand, so a loop up to bcNenhum would pass through values that have no member.
enum TtBand {
    bcVisa,
    bcMasterCard,
    bcAmericanExpress,
    bcSorocred,
    bcDinersClub,
    bcElo,
    bcHipercard,
    bcAura,
    bcCabal,
    bcAlelo,
    bcBanesCard,
    bcCalCard,
    bcCredz,
    bcDiscover,
    bcGoodCard,
    bcGreenCard,
    bcHiper,
    bcJcB,
    bcMais,
    bcMaxVan,
    bcPolicard,
    bcRedeCompras,
    bcSodexo,
    bcValeCard,
    bcVerocheque,
    bcVR,
    bcTicket,
    bcOutros,
    bcNenhum = 255
};
// mfSemFrete is position 5 although the layout writes 9 for it, so the field text has to come from
// the conversion and not from a cast.
enum TmodFrete {
    mfContaEmitente,
    mfContaDestinatario,
    mfContaTerceiros,
    mfProprioRemetente,
    mfProprioDestinatario,
    mfSemFrete
};
enum TindProc { inpSEFAZ, inpJusticaFederal, inpJusticaEstadual, inpSecexRFB, inpCONFAZ, inpOutros };
// The digits in the names are not the positions: tat08 is 1 and tat15 is 5, with 0 left for the
// none member.
enum TtpAto { tatNenhum, tat08, tat10, tat12, tat14, tat15 };

enum TmodBC { mbcMargemValorAgregado, mbcPauta, mbcPrecoTabelado, mbcValorOperacao, mbcNenhum };
// Fixing mbstNenhum at 255 keeps it clear of the run 0 to 6, so another method can follow
// mbstValorOperacao without renumbering it. TmodBC keeps its none member in sequence, at 4, so the
// two none members are not interchangeable as numbers.
enum TmodBCST {
    mbstPrecoTabelado,
    mbstListaNegativa,
    mbstListaPositiva,
    mbstListaNeutra,
    mbstMargemValorAgregado,
    mbstPauta,
    mbstValorOperacao,
    mbstNenhum = 255
};
// mdiOutros is 8 and five more reasons follow, up to mdiSolicitadoFisco at 13. Absence of a reason
// is mdiNenhum, 255, and not zero: a zero-initialised variable holds mdiTaxi, a real reason.
enum TmotDesICMS {
    mdiTaxi,
    mdiDeficienteFisico,
    mdiProdutorAgropecuario,
    mdiFrotistaLocadora,
    mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio,
    mdiSuframa,
    mdiVendaOrgaoPublico,
    mdiOutros,
    mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor,
    mdiOrgaoFomento,
    mdiOlimpiadasRio2016,
    mdiSolicitadoFisco,
    mdiNenhum = 255
};
// Four situations come first and the others after them, so numbers do not follow codes: ipi49 is
// 1, ipi99 is 3, ipi01 is 4 and ipi55 is 13. A range test from ipi50 (2) to ipi55 would also
// accept ipi99 and ipi01 to ipi05; test the members one by one.
enum TCSTIPI {
    ipi00,
    ipi49,
    ipi50,
    ipi99,
    ipi01,
    ipi02,
    ipi03,
    ipi04,
    ipi05,
    ipi51,
    ipi52,
    ipi53,
    ipi54,
    ipi55
};
enum TcSitTribISSQN { istNenhum, istNormal, istRetida, istSubstituta, istIsenta };
enum TindISS {
    iisExigivel,
    iisNaoIncidencia,
    iisIsencao,
    iisExportacao,
    iisImunidade,
    iisExigSuspDecisaoJudicial,
    iisExigSuspProcessoAdm
};
// itSomaTotalNFe is 0 and itNaoSomaTotalNFe is 1, the reverse of the layout's digits, where 1
// means that the item enters the note's total. A cast in either direction would invert the
// meaning.
enum TindTot { itSomaTotalNFe, itNaoSomaTotalNFe };
enum TtpViaTransp {
    tvMaritima,
    tvFluvial,
    tvLacustre,
    tvAerea,
    tvPostal,
    tvFerroviaria,
    tvRodoviaria,
    tvConduto,
    tvMeiosProprios,
    tvEntradaSaidaFicta,
    tvCourier,
    tvEmMaos,
    tvPorReboque
};
enum TtpIntermedio { tiContaPropria, tiContaOrdem, tiEncomenda };
// The none member moves the others up by one: ispNaoSoma is 1 where the field's digit is 0, and
// ispSoma is 2 where it is 1. TindSomaCOFINSST is shifted in the same way.
enum TindSomaPISST { ispNenhum, ispNaoSoma, ispSoma };
enum TindSomaCOFINSST { iscNenhum, iscNaoSoma, iscSoma };
enum TtpOpVeic { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
enum TcondVeic { cvAcabado, cvInacabado, cvSemiAcabado };
enum TtpArma { tarUsoPermitido, tarUsoRestrito };
enum TindImport { iimNacional, iimImportado };
enum TmotRedAdRem { mrTransporteColetivo, mrOutros };
enum TCSTIS { cisNenhum, cis000 };
// No credit type and type 0 are different states, so tcp0 is 1 and tcp4 is 5, one above the digit
// in the name.
enum TTpCredPresIBSZFM { tcpNenhum, tcp0, tcp1, tcp2, tcp3, tcp4 };

// Settings-only enumerations.
enum TpcnPercentualTributos { ptValorProdutos, ptValorNF, ptPersonalizado };
enum TpcnImprimeDescAcrescItem { idaiSempre, idaiNunca, idaiComValor };
enum TImprimirUnidQtdeValor { iuComercial, iuTributavel, iuComercialETributavel };
enum TpcnInformacoesDePagamento { eipNunca, eipAdicionais, eipQuadro };
enum TForcarGeracaoTag { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };

// Two of the four options are bound to one environment, so opcao alone does not settle the answer
// and the caller passes the environment too.
bool ForcarGeracao(TForcarGeracaoTag opcao, TpcnTipoAmbiente ambiente);

// Each line ties an enum to the names of its two conversions, member to text and text to member.
// The lines keep the order of the enums above, which makes a type left out easy to spot; the
// settings-only enums have no line.
NFE_DECLARA_TABELA(TpcnModeloDF, ModeloDFToStr, StrToModeloDF)
NFE_DECLARA_TABELA(TpcnVersaoDF, VersaoDFToStr, StrToVersaoDF)
NFE_DECLARA_TABELA(TpcnIndicadorPagamento, IndicadorPagamentoToStr, StrToIndicadorPagamento)
TpcnIndicadorPagamento StrToIndicadorPagamento(std::string_view texto); // the raising form
NFE_DECLARA_TABELA(TfinNFe, finNFeToStr, StrTofinNFe)
NFE_DECLARA_TABELA(TidDest, idDestToStr, StrToidDest)
NFE_DECLARA_TABELA(TindFinal, indFinalToStr, StrToindFinal)
NFE_DECLARA_TABELA(TindPres, indPresToStr, StrToindPres)
NFE_DECLARA_TABELA(TindIntermed, indIntermedToStr, StrToindIntermed)
NFE_DECLARA_ARRAY(TtpNFDebito, tpNFDebitoToStr, StrTotpNFDebito)
NFE_DECLARA_ARRAY(TtpNFCredito, tpNFCreditoToStr, StrTotpNFCredito)
NFE_DECLARA_TABELA(TmodECF, ECFModRefToStr, StrToECFModRef)
NFE_DECLARA_TABELA(TCRT, CRTToStr, StrToCRT)
NFE_DECLARA_TABELA(TindEscala, indEscalaToStr, StrToindEscala)
NFE_DECLARA_ARRAY(TtpGuia, tpGuiaToStr, StrTotpGuia)
NFE_DECLARA_TABELA(TtPag, FormaPagamentoToStr, StrToFormaPagamento)
NFE_DECLARA_TABELA(TtBand, BandeiraCartaoToStr, StrToBandeiraCartao)
NFE_DECLARA_TABELA(TmodFrete, modFreteToStr, StrTomodFrete)
NFE_DECLARA_TABELA(TindProc, indProcToStr, StrToindProc)
NFE_DECLARA_TABELA(TtpAto, tpAtoToStr, StrTotpAto)

NFE_DECLARA_TABELA(TmodBC, ModBCToStr, StrToModBC)
NFE_DECLARA_TABELA(TmodBCST, ModBCSTToStr, StrToModBCST)
NFE_DECLARA_TABELA(TmotDesICMS, MotDesICMSToStr, StrToMotDesICMS)
NFE_DECLARA_TABELA(TCSTIPI, CSTIPIToStr, StrToCSTIPI)
NFE_DECLARA_TABELA(TcSitTribISSQN, ISSQNcSitTribToStr, StrToISSQNcSitTrib)
NFE_DECLARA_TABELA(TindISS, indISSToStr, StrToindISS)
NFE_DECLARA_TABELA(TindTot, indTotToStr, StrToindTot)
NFE_DECLARA_TABELA(TtpViaTransp, tpViaTranspToStr, StrTotpViaTransp)
NFE_DECLARA_TABELA(TtpIntermedio, tpIntermedioToStr, StrTotpIntermedio)
NFE_DECLARA_TABELA(TindSomaPISST, indSomaPISSTToStr, StrToindSomaPISST)
NFE_DECLARA_TABELA(TindSomaCOFINSST, indSomaCOFINSSTToStr, StrToindSomaCOFINSST)
NFE_DECLARA_TABELA(TtpOpVeic, tpOpVeicToStr, StrTotpOpVeic)
NFE_DECLARA_TABELA(TcondVeic, condVeicToStr, StrTocondVeic)
NFE_DECLARA_TABELA(TtpArma, tpArmaToStr, StrTotpArma)
NFE_DECLARA_TABELA(TindImport, indImportToStr, StrToindImport)
NFE_DECLARA_TABELA(TmotRedAdRem, motRedAdRemToStr, StrTomotRedAdRem)
NFE_DECLARA_ARRAY(TCSTIS, CSTISToStr, StrToCSTIS)
NFE_DECLARA_ARRAY(TTpCredPresIBSZFM, tpCredPresIBSZFMToStr, StrTotpCredPresIBSZFM)

std::string ModeloDFToPrefixo(TpcnModeloDF modelo);
double VersaoDFToDbl(TpcnVersaoDF versao);
// TinfNFe::versao starts at 0, which is none of the four layouts, so test ok before using the
// result.
TpcnVersaoDF DblToVersaoDF(bool& ok, double versao);

// Texts the DANFE prints.
std::string FormaPagamentoToDescricao(TtPag forma, const std::string& xPag);
std::string BandeiraCartaoToDescStr(TtBand bandeira);
// The wording is chosen by layout version as well as by member, so pass the version of the note
// being printed.
std::string ModFreteToDesStr(TmodFrete modalidade, TpcnVersaoDF versao);
std::string IndProcToDescStr(TindProc origem);
std::string TipoOperacaoVeiculoToDescStr(TtpOpVeic tipo);
// Fuel, VIN condition and colour come as raw text, and vehicle type, species and restriction as
// int, because no enum here covers them. Text keeps leading zeros, so "01" and "1" are different
// arguments.
std::string CombustivelVeiculoToDescStr(const std::string& tpComb);
std::string TipoVeiculoToDescStr(int tpVeic);
std::string EspecieVeiculoToDescStr(int espVeic);
std::string CondicaoVINToDescStr(const std::string& vin);
std::string CondicaoVeiculoToDescStr(TcondVeic condicao);
std::string CorVeiculoToDescStr(const std::string& cCor);
std::string RestricaoVeiculoToDescStr(int tpRest);
std::string TipoArmaToDescStr(TtpArma tipo);

// QR-code versions, web-service layouts, schemas and event codes.
enum TpcnVersaoQrCode { veqr000, veqr100, veqr200, veqr300 };
// Services and addresses share this enum: the last three members, from loURLQRCode at 17, name
// URLs.
enum TLayOutNFe {
    loNfeRecepcao,
    loNfeRetRecepcao,
    loNfeCancelamento,
    loNfeInutilizacao,
    loNfeConsultaProtocolo,
    loNfeStatusServico,
    loNfeConsultaCadastro,
    loRecepcaoEvento,
    loEvento,
    loEventoAN,
    loNfeConsultaDest,
    loNfeDownloadNF,
    loNfeAutorizacao,
    loNfeRetAutorizacao,
    loAdministrarCSCNFCe,
    loNFeDistribuicaoDFe,
    loEventoEPEC,
    loURLQRCode,
    loURLConsultaNFe,
    loURLConsultaNFCe
};
// schErro comes first, so a zero-initialised value means the error state and no real schema.
// SchemaNFeToStr and SchemaEventoToStr take this same type, so the compiler cannot tell a caller
// which of them suits a value.
enum TSchemaNFe {
    schErro,
    schNfe,
    schcancNFe,
    schInutNFe,
    schEnvCCe,
    schEnvEventoCancNFe,
    schEnvConfRecebto,
    schEnvEPEC,
    schconsReciNFe,
    schconsSitNFe,
    schconsStatServ,
    schconsCad,
    schenvEvento,
    schconsNFeDest,
    schdownloadNFe,
    schretEnviNFe,
    schadmCscNFCe,
    schdistDFeInt,
    scheventoEPEC,
    schCancSubst,
    schPedProrrog1,
    schPedProrrog2,
    schCanPedProrrog1,
    schCanPedProrrog2,
    schManifDestConfirmacao,
    schManifDestCiencia,
    schManifDestDesconhecimento,
    schManifDestOperNaoRealizada,
    schCompEntrega,
    schCancCompEntrega,
    schAtorInteressadoNFe,
    schInsucessoEntregaNFe,
    schCancInsucessoEntregaNFe,
    schConcFinanceira,
    schCancConcFinanceira
};
// The codes skip 4, 7 and 8, so names and positions part: tau3 is 2, tau5 is 3 and tau9 is 5.
enum TtpAutor { tau1, tau2, tau3, tau5, tau6, tau9 };
// The none member is last, at 2, so a zeroed value reads as tazNaoPermite and not as absent.
enum TtpAutorizacao { tazNaoPermite, tazPermite, tazNenhum };
enum TtpMotivo { tmRecebedorNaoEncontrado, tmRecusaRecebedor, tmEnderecoInexistente, tmOutros };
enum TindOp { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };

NFE_DECLARA_TABELA(TpcnVersaoQrCode, VersaoQrCodeToStr, StrToVersaoQrCode)
double VersaoQrCodeToDbl(TpcnVersaoQrCode versao);
std::string LayOutToServico(TLayOutNFe layout);
TLayOutNFe StrToLayOut(bool& ok, std::string_view servico);
TSchemaNFe LayOutToSchema(TLayOutNFe layout);
std::string SchemaNFeToStr(TSchemaNFe schema);
std::string SchemaEventoToStr(TSchemaNFe schema);
// Starts from the service name, for callers that hold no TLayOutNFe.
std::string ServicoToSchemaNFe(const std::string& servico);
// The event-type member (position in the table shared by every fiscal document) of an NF-e event
// code; position 0, the unmapped event, with ok cleared for a code outside the table.
int StrToTpEventoNFe(bool& ok, std::string_view codigo);
// Registers the NF-e event-code reading with the common layer's registry under "NFe"; the program
// calls it once at start, and the XML writer and reader make sure it has run.
void RegistrarEventosNFe();
NFE_DECLARA_TABELA(TtpAutor, tpAutorToStr, StrTotpAutor)
NFE_DECLARA_TABELA(TtpAutorizacao, tpAutorizacaoToStr, StrTotpAutorizacao)
NFE_DECLARA_TABELA(TtpMotivo, tpMotivoToStr, StrTotpMotivo)
NFE_DECLARA_TABELA(TindOp, indOpToStr, StrToindOp)

} // namespace nfe
