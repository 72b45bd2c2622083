/*
 * Turns the enumerated values of the transport documents into their XML codes and back, and some
 * of them into the text printed on the DACTE. Most pairs come from one table that serves both
 * directions; the handling codes and the document model have separate writing and reading tables,
 * because there the two directions differ. Printed texts and schema names are instead picked by
 * the position of the value in its enum, so those lists must keep the enum's order. A service name
 * leads to its schema in two steps, through the service value. At start-up the event-code reader
 * is registered with the common layer.
 */
#include "fiscal/cte/model/conversao_cte.h"

#include "fiscal/dfe/tabela_macros.h"

namespace cte {

// Each DFE_TABELA line gives the type, the writer, the reader and the code pairs. The first pair
// matters beyond its own code: the reader returns it, with ok false, for an unknown text, so
// StrToTpCT of "9" gives tcNormal and callers have to test ok before using the value. Codes are
// not enum positions either: tsTranspPessoas stands at position 5 but writes "6", since TtpServ
// has no code "5".
DFE_TABELA(TmodNF, ModNFToStr, StrToModNF, {"01", moNF011AAA}, {"04", moNFProdutor})
DFE_TABELA(TtpCTe, TpCTToStr, StrToTpCT, {"0", tcNormal}, {"1", tcComplemento}, {"2", tcAnulacao},
           {"3", tcSubstituto}, {"4", tcGTVe}, {"5", tcSimplificado}, {"6", tcSimplificadoSubstituto})
DFE_TABELA(TforPag, TpforPagToStr, StrToTpforPag, {"0", fpPago}, {"1", fpAPagar}, {"2", fpOutros})
DFE_TABELA(TtpServ, TpServToStr, StrToTpServ, {"0", tsNormal}, {"1", tsSubcontratacao}, {"2", tsRedespacho},
           {"3", tsIntermediario}, {"4", tsMultimodal}, {"6", tsTranspPessoas}, {"7", tsTranspValores},
           {"8", tsExcessoBagagem}, {"9", tsGTV})
DFE_TABELA(Tretira, RetiraToStr, StrToRetira, {"0", rtSim}, {"1", rtNao})
DFE_TABELA(Ttoma, TpTomadorToStr, StrToTpTomador, {"0", tmRemetente}, {"1", tmExpedidor}, {"2", tmRecebedor},
           {"3", tmDestinatario}, {"4", tmOutros})
DFE_TABELA(Tlota, TpLotacaoToStr, StrToTpLotacao, {"0", ltNao}, {"1", ltSim})
DFE_TABELA(Tdirec, DirecToStr, StrToDirec, {"N", drNorte}, {"L", drLeste}, {"S", drSul}, {"O", drOeste})
DFE_TABELA(TtpTraf, TpTrafToStr, StrToTpTraf, {"0", ttProprio}, {"1", ttMutuo}, {"2", ttRodoferroviario},
           {"3", ttRodoviario})
DFE_TABELA(TtpPer, TpPerToStr, StrToTpPer, {"0", tdSemData}, {"1", tdNaData}, {"2", tdAteData},
           {"3", tdApartirData}, {"4", tdNoPeriodo}, {"-1", tdNaoInformado})
DFE_TABELA(TtpHor, TpHorToStr, StrToTpHor, {"0", thSemHorario}, {"1", thNoHorario}, {"2", thAteHorario},
           {"3", thApartirHorario}, {"4", thNoIntervalo}, {"-1", thNaoInformado})
DFE_TABELA(TtpDocOutros, TpDocOutrosToStr, StrToTpDocOutros, {"00", tdDeclaracao}, {"10", tdDutoviario},
           {"59", tdCFeSAT}, {"65", tdNFCe}, {"99", tdOutros})
DFE_TABELA(TtpDocAnt, TpDocAntToStr, StrToTpDocAnt, {"00", daCTRC}, {"01", daCTAC}, {"02", daACT},
           {"03", daNF7}, {"04", daNF27}, {"05", daCAN}, {"06", daCTMC}, {"07", daATRE}, {"08", daDTA},
           {"09", daCAI}, {"10", daCCPI}, {"11", daCA}, {"12", daTIF}, {"13", daBL}, {"99", daOutros})
DFE_TABELA(TtpPropVeic, TpPropVeicToStr, StrToTpPropVeic, {"P", tpProprio}, {"T", tpTerceiro})
DFE_TABELA(TrespFat, RespFatToStr, StrToRespFat, {"1", rfFerroviaOrigem}, {"2", rfFerroviaDestino})
DFE_TABELA(TindNegociavel, IndNegociavelToStr, StrToIndNegociavel, {"0", inNaoNegociavel},
           {"1", inNegociavel})
DFE_TABELA(TtpVeic, TpVeicToStr, StrToTpVeic, {"0", tvTracao}, {"1", tvReboque})
DFE_TABELA(TtpEspecie, TpEspecieToStr, StrToTpEspecie, {"1", teNumerario}, {"2", teCheque}, {"3", teMoeda},
           {"4", teOutros})
DFE_TABELA(TrespSeg, TpRspSeguroToStr, StrToTpRspSeguro, {"0", rsRemetente}, {"1", rsExpedidor},
           {"2", rsRecebedor}, {"3", rsDestinatario}, {"4", rsEmitenteCTe}, {"5", rsTomadorServico})
DFE_TABELA(TuniAP, UniAPToStr, StrToUniAP, {"1", uaKG}, {"2", uaKGG}, {"3", uaLitros}, {"4", uaTI},
           {"5", uaUnidades})
DFE_TABELA(TtpFretamento, TpFretamentoToStr, StrToTpFretamento, {"", tfNenhum}, {"1", tfEventual},
           {"2", tfContinuo})
DFE_TABELA(TtpComp, TpCompToStr, StrToTpComp, {"1", tcCustodia}, {"2", tcEmbarque}, {"3", tcTempoEspera},
           {"4", tcMalote}, {"5", tcAdValorem}, {"6", tcOutros})
DFE_TABELA(TtpNumerario, TpNumerarioToStr, StrToTpNumerario, {"1", tnNacional}, {"2", tnEstrangeiro})
DFE_TABELA(TCRT, CRTToStr, StrToCRT, {"", crtNenhum}, {"1", crtSimplesNacional},
           {"2", crtSimplesExcessoReceita}, {"3", crtRegimeNormal}, {"4", crtMEI})
DFE_TABELA(TtpMotivo, TpMotivoToStr, StrToTpMotivo, {"1", tmNaoEncontrado}, {"2", tmRecusa},
           {"3", tmInexistente}, {"4", tmOutro})
DFE_TABELA(TtpPrest, TpPrestToStr, StrToTpPrest, {"1", tpIntegral}, {"2", tpParcial})
DFE_TABELA(TVersaoCTe, VersaoCTeToStr, StrToVersaoCTe, {"2.00", ve200}, {"3.00", ve300}, {"4.00", ve400})
// The two address entries of the services file (QR code, consultation page) have no service name.
DFE_TABELA(TServicoCTe, ServicoCTeToStr, StrToServicoCTe, {"CTeRecepcao", scRecepcao},
           {"CTeRetRecepcao", scRetRecepcao}, {"CTeCancelamento", scCancelamento},
           {"CTeInutilizacao", scInutilizacao}, {"CTeConsultaProtocolo", scConsultaProtocolo},
           {"CTeStatusServico", scStatusServico}, {"CTeConsultaCadastro", scConsultaCadastro},
           {"RecepcaoEvento", scRecepcaoEvento}, {"RecepcaoEventoAN", scRecepcaoEventoAN},
           {"CTeDistribuicaoDFe", scDistribuicaoDFe}, {"CTeRecepcaoOS", scRecepcaoOS},
           {"CTeRecepcaoSinc", scRecepcaoSinc}, {"CTeRecepcaoGTVe", scRecepcaoGTVe},
           {"CTeRecepcaoSimp", scRecepcaoSimp})

namespace {

// Used for writing only. Its one-digit codes are not in the reading table below, so the "7"
// written for im07 does not read back, while "99" does.
constexpr dfe::EntradaCodigo<TcInfManu> escritaCInfManu[] = {
    {"1", im01}, {"2", im02}, {"3", im03}, {"4", im04}, {"5", im05},
    {"6", im06}, {"7", im07}, {"8", im08}, {"9", im09}, {"99", im99}};
// Serves the reading and also the two-digit writing, so an entry added here changes both: im07
// gives "07", and "07" gives im07 again. An unknown text also yields im01, the first entry, and
// only ok tells that from a real "01".
constexpr dfe::EntradaCodigo<TcInfManu> leituraCInfManu[] = {
    {"01", im01}, {"02", im02}, {"03", im03}, {"04", im04}, {"05", im05}, {"06", im06},
    {"07", im07}, {"08", im08}, {"09", im09}, {"10", im10}, {"11", im11}, {"12", im12},
    {"13", im13}, {"14", im14}, {"15", im15}, {"99", im99}};

// One table for both directions. Reading is exact, so a new kind of pipeline needs its entry here
// before StrToClassDuto accepts its code.
constexpr dfe::EntradaCodigo<TclassDuto> codigosClassDuto[] = {
    {"", cdNenhum}, {"1", cdGasoduto}, {"2", cdMineroduto}, {"3", cdOleoduto}};
// The layout numbers the pipeline contracts from 0 (point to point): a "1" is the entry capacity.
constexpr dfe::EntradaCodigo<TtpContratacao> codigosTpContratacao[] = {
    {"", tcNenhum}, {"0", tcPontoAPonto}, {"1", tcCapacidadeEntrada}, {"2", tcCapacidadeSaida}};

// Picks the text by the numeric value of the enum, with the array length N deduced from the
// argument. Entry k must therefore belong to the enumerator with value k: tsTranspPessoas is 5 and
// takes the sixth text, "TRANSP. PESSOAS", although its XML code is "6". An enumerator appended
// without a text prints as empty, and one inserted in the middle shifts the texts after it.
template <typename E, std::size_t N> std::string textoImpresso(E valor, const char* const (&textos)[N])
{
    // A negative value becomes a huge unsigned one here, so the single comparison below covers
    // both ends of the range.
    const auto i = static_cast<std::size_t>(valor);
    return i < N ? textos[i] : "";
}

// The simplified CT-e is model 57 too: writing gives "57", and reading "57" gives the CT-e.
constexpr dfe::EntradaCodigo<TModeloCTe> escritaModelo[] = {
    {"57", moCTe}, {"64", moGTVe}, {"67", moCTeOS}, {"57", moCTeSimp}};
// Leaves moCTeSimp out, so telling a simplified CT-e from a normal one after reading takes the
// document type, codes "5" and "6" of TtpCTe.
constexpr dfe::EntradaCodigo<TModeloCTe> leituraModelo[] = {{"57", moCTe}, {"64", moGTVe}, {"67", moCTeOS}};

} // namespace

// The lookup goes by value, so the repeated "57" in the writing table is no conflict: moCTe and
// moCTeSimp each have their own entry.
std::string ModeloCTeToStr(TModeloCTe valor)
{
    return dfe::EnumeradoToStr<TModeloCTe>(valor, escritaModelo);
}
TModeloCTe StrToModeloCTe(bool& ok, std::string_view texto)
{
    return dfe::StrToEnumerado<TModeloCTe>(ok, texto, leituraModelo);
}

std::string CInfManuToStr(TcInfManu valor)
{
    return dfe::EnumeradoToStr<TcInfManu>(valor, escritaCInfManu);
}
std::string CInfManuDoisDigitos(TcInfManu valor)
{
    return dfe::EnumeradoToStr<TcInfManu>(valor, leituraCInfManu);
}
TcInfManu StrToCInfManu(bool& ok, std::string_view texto)
{
    return dfe::StrToEnumerado<TcInfManu>(ok, texto, leituraCInfManu);
}

std::string ClassDutoToStr(TclassDuto valor)
{
    return dfe::EnumeradoToStr<TclassDuto>(valor, codigosClassDuto);
}
// There is no ok parameter, so a caller reading a document has to expect the exception. The type
// name passed below goes into its message: "4" gives "Valor string inválido para TclassDuto: 4".
TclassDuto StrToClassDuto(std::string_view texto)
{
    return dfe::StrToEnumeradoExato<TclassDuto>(texto, codigosClassDuto, "TclassDuto");
}
std::string TpContratacaoToStr(TtpContratacao valor)
{
    return dfe::EnumeradoToStr<TtpContratacao>(valor, codigosTpContratacao);
}
// Reading "0" gives tcPontoAPonto, whose enum value is 1, and "1" gives tcCapacidadeEntrada, whose
// value is 2. A cast from the digit would pick the wrong contract.
TtpContratacao StrToTpContratacao(std::string_view texto)
{
    return dfe::StrToEnumeradoExato<TtpContratacao>(texto, codigosTpContratacao, "TtpContratacao");
}

std::string TpCTToStrText(TtpCTe valor)
{
    // Follows TtpCTe from tcNormal (0) to tcSimplificadoSubstituto (6). Accented letters take two
    // bytes in UTF-8, so size() is not the printed width: "ANULAÇÃO" has 8 letters and 10 bytes.
    static const char* const t[] = {"NORMAL",
                                    "COMPLEMENTO",
                                    "ANULAÇÃO",
                                    "SUBSTITUTO",
                                    "GTVe",
                                    "CTe Simplificado",
                                    "CTe Simplificado Substituto"};
    return textoImpresso(valor, t);
}
std::string TpforPagToStrText(TforPag valor)
{
    static const char* const t[] = {"PAGO", "A PAGAR", "OUTROS"};
    return textoImpresso(valor, t);
}
std::string TpServToStrText(TtpServ valor)
{
    // Nine texts for nine services in enum order. The XML codes skip "5", but this list must not
    // leave a gap for it.
    static const char* const t[] = {"NORMAL",
                                    "SUBCONTRATAÇÃO",
                                    "REDESPACHO",
                                    "REDESP. INTERMEDIÁRIO",
                                    "VINC. A MULTIMODAL",
                                    "TRANSP. PESSOAS",
                                    "TRANSP. VALORES",
                                    "EXCESSO BAGAGEM",
                                    "GTV"};
    return textoImpresso(valor, t);
}
std::string TpTomadorToStrText(Ttoma valor)
{
    static const char* const t[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "OUTROS"};
    return textoImpresso(valor, t);
}
std::string TpRspSeguroToStrText(TrespSeg valor)
{
    // The first four texts equal those of Ttoma, but value 4 is "EMITENTE" here and "OUTROS"
    // there, so the two lists cannot be shared.
    static const char* const t[] = {"REMETENTE",    "EXPEDIDOR", "RECEBEDOR",
                                    "DESTINATARIO", "EMITENTE",  "TOMADOR SERVICO"};
    return textoImpresso(valor, t);
}
std::string TpMotivoToDesc(TtpMotivo valor)
{
    // TtpMotivo shares the tm prefix with Ttoma: tmOutro is 3 and belongs here, while tmOutros is
    // 4 and belongs to Ttoma.
    static const char* const t[] = {"Não Encontrado", "Recusa", "Inexistente", "Outro"};
    return textoImpresso(valor, t);
}

double VersaoCTeToDbl(TVersaoCTe valor)
{
    switch (valor) {
    case ve200:
        return 2;
    case ve300:
        return 3;
    case ve400:
        return 4;
    }
    // Reached only by a value cast from outside the enum. DblToVersaoCTe does not accept 0, so it
    // cannot turn into a version on the way back.
    return 0;
}

TVersaoCTe DblToVersaoCTe(bool& ok, double numero)
{
    ok = true;
    if (numero == 3)
        return ve300;
    if (numero == 4)
        return ve400;
    // ve200 is the answer both for 2 and for an unknown number, and only ok separates them: 2
    // gives true, 3.1 gives false. Comparing doubles with == works because 2, 3 and 4 have exact
    // binary forms.
    ok = numero == 2;
    return ve200;
}

// Keeps moCTe and moCTeSimp apart, which ModeloCTeToStr cannot do because both write "57". moCTe
// and any value outside the enum take the default.
std::string ModeloCTeToPrefixo(TModeloCTe valor)
{
    switch (valor) {
    case moGTVe:
        return "GTVe";
    case moCTeOS:
        return "CTeOS";
    case moCTeSimp:
        return "CTeSimp";
    default:
        return "CTe";
    }
}

std::string VersaoModalCTe(TVersaoCTe versao, TpcnTpModal modal)
{
    // The range test relies on the six modals being consecutive in TpcnTpModal. The modal decides
    // only whether there is a version at all: ve400 gives "4.00" for each of them, and a modal
    // outside the range gives an empty text.
    if (modal < mdRodoviario || modal > mdMultimodal)
        return {};
    return VersaoCTeToStr(versao);
}

TSchemaCTe ServicoCTeToSchema(TServicoCTe servico)
{
    switch (servico) {
    case scRecepcao:
    case scRecepcaoSinc:
        return schCTe;
    case scRetRecepcao:
        return schconsReciCTe;
    case scCancelamento:
        return schcancCTe;
    case scInutilizacao:
        return schInutCTe;
    case scConsultaProtocolo:
        return schconsSitCTe;
    case scStatusServico:
        return schconsStatServCTe;
    case scConsultaCadastro:
        return schconsCad;
    case scRecepcaoEvento:
    case scRecepcaoEventoAN:
        return schEventoCTe;
    case scDistribuicaoDFe:
        return schdistDFeInt;
    case scRecepcaoOS:
        return schCTeOS;
    case scRecepcaoGTVe:
        return schGTVe;
    case scRecepcaoSimp:
        return schCTeSimp;
    // The two address entries, scURLQRCode and scURLConsulta, end here, as does any value outside
    // the enum. A service added to the enum without a case of its own also lands here, with no
    // compile error.
    default:
        return schErro;
    }
}

std::string SchemaCTeToStr(TSchemaCTe schema)
{
    // Indexed by TSchemaCTe, so the enum and this list must grow together and in the same order. A
    // comma left out would join two neighbouring names and move the later ones up by one, still
    // compiling. schErro gives "Erro", not an empty text.
    static const char* const nomes[] = {"Erro",
                                        "CTe",
                                        "CTeOS",
                                        "GTVe",
                                        "cancCTe",
                                        "InutCTe",
                                        "EventoCTe",
                                        "CTeSimp",
                                        "consReciCTe",
                                        "consSitCTe",
                                        "consStatServCTe",
                                        "consCad",
                                        "cteModalAereo",
                                        "cteModalAquaviario",
                                        "cteModalDutoviario",
                                        "cteModalFerroviario",
                                        "cteModalRodoviario",
                                        "cteMultiModal",
                                        "evEPECCTe",
                                        "evCancCTe",
                                        "evRegMultimodal",
                                        "evCCeCTe",
                                        "distDFeInt",
                                        "cteModalRodoviarioOS",
                                        "evPrestDesacordo",
                                        "evGTV",
                                        "evCECTe",
                                        "evCancCECTe",
                                        "evCancPrestDesacordo",
                                        "evIECTe",
                                        "evCancIECTe"};
    return textoImpresso(schema, nomes);
}

std::string SchemaDoServico(std::string_view servico)
{
    bool ok = false;
    const TServicoCTe s = StrToServicoCTe(ok, servico);
    // "CTeRecepcaoSinc" becomes scRecepcaoSinc, then schCTe, then "CTe". The test of ok is needed
    // because an unknown name comes back as scRecepcao, the first entry, and would otherwise get
    // the schema "CTe" too.
    return ok ? SchemaCTeToStr(ServicoCTeToSchema(s)) : std::string();
}

// The entry "-99999" gives evNaoMapeado with ok true, the same type an unknown code gives with ok
// false, so ok is the only way to tell them apart. The whole text is compared and nothing is
// trimmed: "110111" followed by a blank does not match.
TpcnTpEvento StrToTpEventoCTe(bool& ok, const QString& codigo)
{
    static const struct
    {
        const char* codigo;
        TpcnTpEvento tipo;
    } eventos[] = {{"-99999", evNaoMapeado},
                   {"110110", evCCe},
                   {"110111", evCancelamento},
                   {"110113", evEPEC},
                   {"110160", evMultiModal},
                   {"110170", evGTV},
                   {"110180", ev110180},
                   {"110181", ev110181},
                   {"610110", evPrestDesacordo},
                   {"310610", evMDFeAutorizado2},
                   {"310611", evMDFeCancelado2},
                   {"610111", evCancPrestDesacordo},
                   {"110190", evInsucessoEntregaCTe},
                   {"110191", evCancInsucessoEntregaCTe},
                   {"510630", evRegistroPassagemMDFe}};
    ok = false;
    TpcnTpEvento r = evNaoMapeado;
    // The loop does not stop at a match, so a code entered twice would take its later type. The
    // codes in the table are all different.
    for (const auto& e : eventos)
        if (codigo.compare(QLatin1String(e.codigo), Qt::CaseInsensitive) == 0) {
            r = e.tipo;
            ok = true;
        }
    return r;
}

namespace {
// Distributed documents name their event types by code; the common layer turns a CT-e's codes
// through this table.
const bool registrouEventosCTe = [] {
    // The constant exists only so that its initialiser makes this call during static
    // initialisation. The order between source files is not fixed there, so the initialiser of
    // another file's global must not count on the "CTe" codes being registered yet.
    RegisterStrToTpEventoDFe(&StrToTpEventoCTe, QStringLiteral("CTe"));
    return true;
}();
} // namespace

} // namespace cte
