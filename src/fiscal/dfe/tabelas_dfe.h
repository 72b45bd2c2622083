/*
 * Gives coded fields of the fiscal layouts enums of their own and declares the functions that
 * carry them between enum and code text. Writing takes a value to a QString; reading takes the
 * text back, in most cases with an ok reference that reports whether the code was recognised.
 * Enumerators are plain positions counted from zero, so casting one to int does not give its code.
 * Event types are read differently: a reader is first registered under a document name, and the
 * lookup then names that document.
 */
#pragma once

#include "fiscal/dfe/tipos_dfe.h"

#include <QList>
#include <QString>
#include <QStringList>

// The code tables of the fiscal layouts: each enumerated field with the exact code text of every
// value. Enumerators without a name of their own in the layouts are named by their code.

// Generic lookups: the later matching entry wins; a failed reading clears the flag and gives
// the first value of the value list.
int StrToEnumerado(bool& ok, const QString& texto, const QStringList& codigos, const QList<int>& valores);
// The two lists are parallel: the text at one index belongs to the value at the same index, so an
// entry added to one needs its partner in the other.
QString EnumeradoToStr(int valor, const QStringList& codigos, const QList<int>& valores);
// With no value list to consult, the value itself has to serve as the index into codigos. That
// suits only enums whose enumerators run from zero in the order of the code list.
QString EnumeradoToStrPorIndice(int valor, const QStringList& codigos);

// Unscoped enumerators share one namespace, so each name can occur once: tiSemGeracao here,
// tiNaoInformado in TtpIntegra and tiSim in TIndicador have the same prefix and must stay
// distinct.
enum TpcnTipoImpressao { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
enum TpcnProcEmi { procEmi0, procEmi1, procEmi2, procEmi3 };
// From orig0 to orig9 the digit in the name equals the value; origVazio follows as 10. A
// zero-initialised field therefore means orig0, not empty.
enum TpcnOrig { orig0, orig1, orig2, orig3, orig4, orig5, orig6, orig7, orig8, orig9, origVazio };
// The empty value comes first, so zero means no code here, whereas in TpcnCSTIcms zero is cst00.
// The rest are positions: csosn101 is 1 and csosn900 is 10.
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
// The CST of PIS and COFINS share one list of 33 codes ("01" ... "99").
enum TpcnCSTPIS : int {};
// Kept apart from TpcnCSTPIS although the codes are the same: C++ converts neither into the other
// without a cast, so a PIS value cannot slip into a COFINS field unnoticed.
enum TpcnCSTCOFINS : int {};
enum TpcnTpRodado { rod00, rod01, rod02, rod03, rod04, rod05, rod06 };
enum TpcnTpCarroceria { car00, car01, car02, car03, car04, car05 };
enum TpcnRegTrib { RTSimplesNacional, RTRegimeNormal };
enum TpcnRegTribISSQN {
    RTISSMicroempresaMunicipal,
    RTISSEstimativa,
    RTISSSociedadeProfissionais,
    RTISSCooperativa,
    RTISSMEI,
    RTISSMEEPP,
    RTISSNenhum
};
// Yes is 0 and no is 1, as also in TpcnindIncentivo and TIndicador. Testing such a value as a bool
// gives the reverse answer, so compare it with the enumerator.
enum TpcnindRatISSQN { irSim, irNao };
enum TpcnindRegra { irgA, irgT };
// Values run from mpDinheiro, 0, to mpOutros, 15. The enum has no fixed underlying type, so
// casting a number beyond that range, such as 16, is undefined behaviour.
enum TpcnCodigoMP {
    mpDinheiro,
    mpCheque,
    mpCartaodeCredito,
    mpCartaodeDebito,
    mpCreditoLoja,
    mpValeAlimentacao,
    mpValeRefeicao,
    mpValePresente,
    mpValeCombustivel,
    mpBoletoBancario,
    mpDepositoBancario,
    mpPagamentoInstantaneo,
    mpTransferenciaBancaria,
    mpProgramaFidelidade,
    mpSemPagamento,
    mpOutros
};
// Names count from 1 but values from 0: utp1 is 0 and utp7 is 6. The same shift applies to uca1
// through uca4.
enum TpcnUnidTransp { utp1, utp2, utp3, utp4, utp5, utp6, utp7 };
enum TpcnUnidCarga { uca1, uca2, uca3, uca4 };
enum TpcnindIEDest { inContribuinte, inIsento, inNaoContribuinte };
enum TpcnindIncentivo { iiSim, iiNao };
enum TpcnTpProp { tpp0, tpp1, tpp2 };
enum TpcnUnidMed { uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU };
enum TpcnTpModal { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };
enum TpcnTpNavegacao { tnInterior, tnCabotagem };
enum TtpIntegra { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
enum TIndicador { tiSim, tiNao };
// Zero is the unset state, with tieSim 1 and tieNao 2. A numeric cast from TIndicador would go
// wrong, since its yes is 0 and would arrive as tieNenhum.
enum TIndicadorEx { tieNenhum, tieSim, tieNao };
enum TpcnTpNF { tnEntrada, tnSaida };
enum TSituacaoDFe { snAutorizado, snDenegado, snCancelado, snEncerrado };
enum TpcnTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
enum TPosRecibo { prCabecalho, prRodape, prEsquerda };
enum TPosReciboLayout { prlPadrao, prlBarra };
enum TpcnTamanhoPapel { tpA4, tpA4_2vias, tpA5 };

// The order is not that of the codes: cst60 is 9 and cst90 is 13, while cst02 is 21 and cst61 is
// 24, so comparing two values by size says nothing about their codes. The Part and Rep enumerators
// are separate from the plain ones with the same digits; a switch label for cst10 does not cover
// cstPart10.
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
    cstICMSOutraUF,
    cstICMSSN,
    cstRep60,
    cst02,
    cst15,
    cst53,
    cst61
};

enum TSchemaDFe {
    schresNFe,
    schresEvento,
    schprocNFe,
    schprocEventoNFe,
    schresCTe,
    schprocCTe,
    schprocCTeOS,
    schprocEventoCTe,
    schresMDFe,
    schprocMDFe,
    schprocEventoMDFe,
    schresBPe,
    schprocBPe,
    schprocEventoBPe,
    schprocGTVe,
    schprocCTeSimp
};

// Event types (79 positions); several share a code, and reading goes through the registry of
// the document models. Positions without a short name are named by their code.
enum TpcnTpEvento {
    // Being zero, this is what a value-initialised event holds. Inserting a position in the middle
    // shifts the value of each later one, and any table kept by position has to shift with it.
    evNaoMapeado,
    evCCe,
    evCancelamento,
    evManifDestConfirmacao,
    evManifDestCiencia,
    evManifDestDesconhecimento,
    evManifDestOperNaoRealizada,
    evEncerramento,
    evEPEC,
    evInclusaoCondutor,
    evMultiModal,
    evRegistroPassagem,
    evRegistroPassagemBRId,
    evEPECNFe,
    evRegistroCTe,
    evRegistroPassagemNFeCancelado,
    evRegistroPassagemNFeRFID,
    evCTeCancelado,
    evMDFeCancelado,
    evVistoriaSuframa,
    evPedProrrog1,
    evPedProrrog2,
    evCanPedProrrog1,
    evCanPedProrrog2,
    evEventoFiscoPP1,
    evEventoFiscoPP2,
    evEventoFiscoCPP1,
    evEventoFiscoCPP2,
    evRegistroPassagemNFe,
    evConfInternalizacao,
    evCTeAutorizado,
    evMDFeAutorizado,
    evPrestDesacordo,
    evGTV,
    evMDFeAutorizado2,
    evNaoEmbarque,
    evMDFeCancelado2,
    evMDFeAutorizadoComCTe,
    evRegPasNfeProMDFe,
    evRegPasNfeProMDFeCte,
    evRegPasAutMDFeComCte,
    evCancelamentoMDFeAutComCTe,
    evAverbacaoExportacao,
    evAutCteComplementar,
    evCancCteComplementar,
    evCTeSubstituicao,
    evCTeAnulacao,
    evLiberacaoEPEC,
    evLiberacaoPrazoCanc,
    evAutorizadoRedespacho,
    evAutorizadoRedespIntermed,
    evAutorizadoSubcontratacao,
    evAutorizadoServMultimodal,
    evCancelamentoPorSubstituicao,
    evAlteracaoPoltrona,
    ev110180,
    ev110181,
    ev110115,
    ev240140,
    ev240150,
    ev240170,
    ev110116,
    evExcessoBagagem,
    evEncerramentoFisco,
    evComprEntregaNFe,
    evCancComprEntregaNFe,
    evAtorInteressadoNFe,
    evComprEntregaCTe,
    evCancComprEntregaCTe,
    ev110117,
    ev110118,
    evCancPrestDesacordo,
    evInsucessoEntregaCTe,
    evCancInsucessoEntregaCTe,
    ev110192,
    ev110193,
    evConcFinanceira,
    evCancConcFinanceira,
    evRegistroPassagemMDFe
};

// This type and the three after it list no enumerators. Values are made by casting an int, and the
// fixed underlying type makes the whole int range valid for that.
enum TtpEnteGov : int {};
enum TtpOperGov : int {};
enum TCSTIBSCBS : int {};
enum TcCredPres : int {};

QString TpImpToStr(TpcnTipoImpressao v);
// The returned enum has no room for an error, so test ok before using the value. The same goes for
// the other readers that take the flag.
TpcnTipoImpressao StrToTpImp(bool& ok, const QString& s);
QString TpEmisToStr(TpcnTipoEmissao v);
TpcnTipoEmissao StrToTpEmis(bool& ok, const QString& s);
QString TpAmbToStr(TpcnTipoAmbiente v);
TpcnTipoAmbiente StrToTpAmb(bool& ok, const QString& s);
QString ProcEmiToStr(TpcnProcEmi v);
TpcnProcEmi StrToProcEmi(bool& ok, const QString& s);
QString OrigToStr(TpcnOrig v);
TpcnOrig StrToOrig(bool& ok, const QString& s);
QString CSOSNIcmsToStr(TpcnCSOSNIcms v);
TpcnCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& s);
QString CSOSNIcmsToStrTagPos(TpcnCSOSNIcms v);
QString CSOSNIcmsToStrIdGrupo(TpcnCSOSNIcms v);
QString CSTPISToStr(TpcnCSTPIS v);
TpcnCSTPIS StrToCSTPIS(bool& ok, const QString& s);
QString CSTCOFINSToStr(TpcnCSTCOFINS v);
TpcnCSTCOFINS StrToCSTCOFINS(bool& ok, const QString& s);
QString TpRodadoToStr(TpcnTpRodado v);
TpcnTpRodado StrToTpRodado(bool& ok, const QString& s);
QString TpCarroceriaToStr(TpcnTpCarroceria v);
TpcnTpCarroceria StrToTpCarroceria(bool& ok, const QString& s);
QString RegTribToStr(TpcnRegTrib v);
TpcnRegTrib StrToRegTrib(bool& ok, const QString& s);
QString RegTribISSQNToStr(TpcnRegTribISSQN v);
TpcnRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& s);
QString indRatISSQNToStr(TpcnindRatISSQN v);
TpcnindRatISSQN StrToindRatISSQN(bool& ok, const QString& s);
QString indRegraToStr(TpcnindRegra v);
TpcnindRegra StrToindRegra(bool& ok, const QString& s);
QString CodigoMPToStr(TpcnCodigoMP v);
TpcnCodigoMP StrToCodigoMP(bool& ok, const QString& s);
QString CodigoMPToDescricao(TpcnCodigoMP v);
QString UnidTranspToStr(TpcnUnidTransp v);
TpcnUnidTransp StrToUnidTransp(bool& ok, const QString& s);
QString UnidCargaToStr(TpcnUnidCarga v);
TpcnUnidCarga StrToUnidCarga(bool& ok, const QString& s);
QString indIEDestToStr(TpcnindIEDest v);
TpcnindIEDest StrToindIEDest(bool& ok, const QString& s);
QString indIncentivoToStr(TpcnindIncentivo v);
TpcnindIncentivo StrToindIncentivo(bool& ok, const QString& s);
QString TpPropToStr(TpcnTpProp v);
TpcnTpProp StrToTpProp(bool& ok, const QString& s);
QString UnidMedToStr(TpcnUnidMed v);
TpcnUnidMed StrToUnidMed(bool& ok, const QString& s);
QString UnidMedToDescricaoStr(TpcnUnidMed v);
QString TpModalToStr(TpcnTpModal v);
TpcnTpModal StrToTpModal(bool& ok, const QString& s);
QString TpModalToStrText(TpcnTpModal v);
QString TpNavegacaoToStr(TpcnTpNavegacao v);
TpcnTpNavegacao StrToTpNavegacao(bool& ok, const QString& s);
QString tpIntegraToStr(TtpIntegra v);
TtpIntegra StrTotpIntegra(bool& ok, const QString& s);
QString TIndicadorToStr(TIndicador v);
TIndicador StrToTIndicador(bool& ok, const QString& s);
QString TIndicadorExToStr(TIndicadorEx v);
TIndicadorEx StrToTIndicadorEx(bool& ok, const QString& s);
QString tpNFToStr(TpcnTpNF v);
TpcnTpNF StrTotpNF(bool& ok, const QString& s);
TSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& s);

QString CSTICMSToStr(TpcnCSTIcms v);
TpcnCSTIcms StrToCSTICMS(bool& ok, const QString& s);
QString CSTICMSToDescricao(TpcnCSTIcms v);
QString CSTICMSToStrIdGrupo(TpcnCSTIcms v);

int UFtoCUF(const QString& uf);
QString CUFtoUF(int codigo);

// There is no ok flag, and none of the schema enumerators stands for an unknown schema.
TSchemaDFe StrToSchemaDFe(const QString& texto);

QString TpEventoToStr(TpcnTpEvento v);
QString TpEventoToDescStr(TpcnTpEvento v);
using TStrToTpEventoDFeFunc = TpcnTpEvento (*)(bool& ok, const QString& codigo);
// The reader is a plain function pointer, so a free function or a lambda without captures fits,
// but not a lambda with captures. Register it before events of that document are read.
void RegisterStrToTpEventoDFe(TStrToTpEventoDFeFunc leitor, const QString& nomeDFe);
// A code alone can be ambiguous, because several event types share one; nomeDFe selects the reader
// that interprets it.
TpcnTpEvento StrToTpEventoDFe(bool& ok, const QString& codigo, const QString& nomeDFe);

QString tpEnteGovToStr(TtpEnteGov v);
// Takes the text alone, as do the three readers below, so the caller gets no separate sign of an
// unrecognised code.
TtpEnteGov StrTotpEnteGov(const QString& s);
QString tpOperGovToStr(TtpOperGov v);
TtpOperGov StrTotpOperGov(const QString& s);
QString CSTIBSCBSToStr(TCSTIBSCBS v);
TCSTIBSCBS StrToCSTIBSCBS(const QString& s);
QString cCredPresToStr(TcCredPres v);
TcCredPres StrTocCredPres(const QString& s);
