/*
 * Translates between the codes written in an NF-e and the model's enum members, and turns members
 * or raw codes into Portuguese labels. The table macros take one list of pairs for both writing
 * and reading; hand-written functions index label arrays by enum value or by code. A second group
 * of tables links service names, layouts and schemas, and StrToLayOut, LayOutToSchema and
 * SchemaNFeToStr are chained through them. The event codes are also handed to the common layer at
 * program start, and the only changing state is the flag that makes this happen once.
 */
#include "fiscal/nfe/model/conversao_nfe.h"

#include "fiscal/nfe/model/tabela_macros.h"

#include "fiscal/dfe/tabelas_dfe.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <mutex>

namespace nfe {

bool ForcarGeracao(TForcarGeracaoTag opcao, TpcnTipoAmbiente ambiente)
{
    // fgtSempre ignores the environment, while each restricted option needs its own one:
    // fgtSomenteProducao with taHomologacao gives false. An option outside these three gives false
    // too.
    return opcao == fgtSempre || (opcao == fgtSomenteProducao && ambiente == taProducao) ||
           (opcao == fgtSomenteHomologacao && ambiente == taHomologacao);
}

// Each NFE_TABELA line gives the type, the name of its writer, the name of its reader and the
// pairs of code and member, so both directions come from one list. A new code goes here, and also
// into the label array of the same type if there is one.
NFE_TABELA(TpcnModeloDF, ModeloDFToStr, StrToModeloDF, {"55", moNFe}, {"65", moNFCe})
NFE_TABELA(TpcnVersaoDF, VersaoDFToStr, StrToVersaoDF, {"2.00", ve200}, {"3.00", ve300}, {"3.10", ve310},
           {"4.00", ve400})
NFE_TABELA(TpcnIndicadorPagamento, IndicadorPagamentoToStr, StrToIndicadorPagamento, {"0", ipVista},
           {"1", ipPrazo}, {"2", ipOutras}, {"", ipNenhum})
TpcnIndicadorPagamento StrToIndicadorPagamento(std::string_view texto)
{
    // This overload takes no ok flag. It reuses the table the macro just defined, whose name is
    // tab_ plus the writer's name, so renaming the writer above breaks this line.
    return StrToEnumeradoExato<TpcnIndicadorPagamento>(texto, tab_IndicadorPagamentoToStr,
                                                       "TpcnIndicadorPagamento");
}
// A pair with an empty code decides what an empty text means: in TindIntermed it is iinNenhum,
// kept apart from "0", the explicit iinSemIntermediador. Types without such a pair, like TfinNFe,
// list nothing for an empty text. Rows need not follow numeric order: TtPag lists "20" after "99",
// and the labels in descricaoPagamento have the same sequence.
NFE_TABELA(TfinNFe, finNFeToStr, StrTofinNFe, {"1", fnNormal}, {"2", fnComplementar}, {"3", fnAjuste},
           {"4", fnDevolucao}, {"5", fnCredito}, {"6", fnDebito})
NFE_TABELA(TidDest, idDestToStr, StrToidDest, {"1", doInterna}, {"2", doInterestadual}, {"3", doExterior})
NFE_TABELA(TindFinal, indFinalToStr, StrToindFinal, {"0", cfNao}, {"1", cfConsumidorFinal})
NFE_TABELA(TindPres, indPresToStr, StrToindPres, {"0", pcNao}, {"1", pcPresencial}, {"2", pcInternet},
           {"3", pcTeleatendimento}, {"4", pcEntregaDomicilio}, {"5", pcPresencialForaEstabelecimento},
           {"9", pcOutros})
NFE_TABELA(TindIntermed, indIntermedToStr, StrToindIntermed, {"", iinNenhum}, {"0", iinSemIntermediador},
           {"1", iinTerceiros})
NFE_ARRAY(TtpNFDebito, tpNFDebitoToStr, StrTotpNFDebito, {"", tndNenhum}, {"01", tnd01}, {"02", tnd02},
          {"03", tnd03}, {"04", tnd04}, {"05", tnd05}, {"06", tnd06}, {"07", tnd07})
NFE_ARRAY(TtpNFCredito, tpNFCreditoToStr, StrTotpNFCredito, {"", tncNenhum}, {"01", tnc01}, {"02", tnc02})
NFE_TABELA(TmodECF, ECFModRefToStr, StrToECFModRef, {"", ecfNenhum}, {"2B", ecf2B}, {"2C", ecf2C},
           {"2D", ecf2D})
// An empty CRT reads as the normal regime, and the normal regime is written "3".
NFE_TABELA(TCRT, CRTToStr, StrToCRT, {"", crtRegimeNormal}, {"1", crtSimplesNacional},
           {"2", crtSimplesExcessoReceita}, {"3", crtRegimeNormal}, {"4", crtMEI})
NFE_TABELA(TindEscala, indEscalaToStr, StrToindEscala, {"S", ieRelevante}, {"N", ieNaoRelevante},
           {"", ieNenhum})
NFE_ARRAY(TtpGuia, tpGuiaToStr, StrTotpGuia, {"", tgNenhum}, {"1", tg1}, {"2", tg2}, {"3", tg3}, {"4", tg4},
          {"5", tg5}, {"6", tg6}, {"7", tg7})
NFE_TABELA(TtPag, FormaPagamentoToStr, StrToFormaPagamento, {"01", fpDinheiro}, {"02", fpCheque},
           {"03", fpCartaoCredito}, {"04", fpCartaoDebito}, {"05", fpCartaoLoja}, {"10", fpValeAlimentacao},
           {"11", fpValeRefeicao}, {"12", fpValePresente}, {"13", fpValeCombustivel},
           {"14", fpDuplicataMercantil}, {"15", fpBoletoBancario}, {"16", fpDepositoBancario},
           {"17", fpPIXDinamico}, {"18", fpTransferenciaBancaria}, {"19", fpProgramaFidelidade},
           {"90", fpSemPagamento}, {"98", fpRegimeEspecialNFF}, {"99", fpOutro}, {"20", fpPIXEstatico},
           {"21", fpCreditoEmLoja}, {"22", fpFalhaHardware})
NFE_TABELA(TtBand, BandeiraCartaoToStr, StrToBandeiraCartao, {"01", bcVisa}, {"02", bcMasterCard},
           {"03", bcAmericanExpress}, {"04", bcSorocred}, {"05", bcDinersClub}, {"06", bcElo},
           {"07", bcHipercard}, {"08", bcAura}, {"09", bcCabal}, {"10", bcAlelo}, {"11", bcBanesCard},
           {"12", bcCalCard}, {"13", bcCredz}, {"14", bcDiscover}, {"15", bcGoodCard}, {"16", bcGreenCard},
           {"17", bcHiper}, {"18", bcJcB}, {"19", bcMais}, {"20", bcMaxVan}, {"21", bcPolicard},
           {"22", bcRedeCompras}, {"23", bcSodexo}, {"24", bcValeCard}, {"25", bcVerocheque}, {"26", bcVR},
           {"27", bcTicket}, {"99", bcOutros}, {"", bcNenhum})
NFE_TABELA(TmodFrete, modFreteToStr, StrTomodFrete, {"0", mfContaEmitente}, {"1", mfContaDestinatario},
           {"2", mfContaTerceiros}, {"3", mfProprioRemetente}, {"4", mfProprioDestinatario},
           {"9", mfSemFrete})
NFE_TABELA(TindProc, indProcToStr, StrToindProc, {"0", inpSEFAZ}, {"1", inpJusticaFederal},
           {"2", inpJusticaEstadual}, {"3", inpSecexRFB}, {"4", inpCONFAZ}, {"9", inpOutros})
NFE_TABELA(TtpAto, tpAtoToStr, StrTotpAto, {"", tatNenhum}, {"08", tat08}, {"10", tat10}, {"12", tat12},
           {"14", tat14}, {"15", tat15})

NFE_TABELA(TmodBC, ModBCToStr, StrToModBC, {"0", mbcMargemValorAgregado}, {"1", mbcPauta},
           {"2", mbcPrecoTabelado}, {"3", mbcValorOperacao}, {"", mbcNenhum})
NFE_TABELA(TmodBCST, ModBCSTToStr, StrToModBCST, {"0", mbstPrecoTabelado}, {"1", mbstListaNegativa},
           {"2", mbstListaPositiva}, {"3", mbstListaNeutra}, {"4", mbstMargemValorAgregado}, {"5", mbstPauta},
           {"6", mbstValorOperacao}, {"", mbstNenhum})
NFE_TABELA(TmotDesICMS, MotDesICMSToStr, StrToMotDesICMS, {"1", mdiTaxi}, {"2", mdiDeficienteFisico},
           {"3", mdiProdutorAgropecuario}, {"4", mdiFrotistaLocadora}, {"5", mdiDiplomaticoConsular},
           {"6", mdiAmazoniaLivreComercio}, {"7", mdiSuframa}, {"8", mdiVendaOrgaoPublico}, {"9", mdiOutros},
           {"10", mdiDeficienteCondutor}, {"11", mdiDeficienteNaoCondutor}, {"12", mdiOrgaoFomento},
           {"16", mdiOlimpiadasRio2016}, {"90", mdiSolicitadoFisco}, {"", mdiNenhum})
NFE_TABELA(TCSTIPI, CSTIPIToStr, StrToCSTIPI, {"00", ipi00}, {"49", ipi49}, {"50", ipi50}, {"99", ipi99},
           {"01", ipi01}, {"02", ipi02}, {"03", ipi03}, {"04", ipi04}, {"05", ipi05}, {"51", ipi51},
           {"52", ipi52}, {"53", ipi53}, {"54", ipi54}, {"55", ipi55})
NFE_TABELA(TcSitTribISSQN, ISSQNcSitTribToStr, StrToISSQNcSitTrib, {"", istNenhum}, {"N", istNormal},
           {"R", istRetida}, {"S", istSubstituta}, {"I", istIsenta})
NFE_TABELA(TindISS, indISSToStr, StrToindISS, {"1", iisExigivel}, {"2", iisNaoIncidencia}, {"3", iisIsencao},
           {"4", iisExportacao}, {"5", iisImunidade}, {"6", iisExigSuspDecisaoJudicial},
           {"7", iisExigSuspProcessoAdm})
NFE_TABELA(TindTot, indTotToStr, StrToindTot, {"0", itNaoSomaTotalNFe}, {"1", itSomaTotalNFe})
NFE_TABELA(TtpViaTransp, tpViaTranspToStr, StrTotpViaTransp, {"1", tvMaritima}, {"2", tvFluvial},
           {"3", tvLacustre}, {"4", tvAerea}, {"5", tvPostal}, {"6", tvFerroviaria}, {"7", tvRodoviaria},
           {"8", tvConduto}, {"9", tvMeiosProprios}, {"10", tvEntradaSaidaFicta}, {"11", tvCourier},
           {"12", tvEmMaos}, {"13", tvPorReboque})
NFE_TABELA(TtpIntermedio, tpIntermedioToStr, StrTotpIntermedio, {"1", tiContaPropria}, {"2", tiContaOrdem},
           {"3", tiEncomenda})
NFE_TABELA(TindSomaPISST, indSomaPISSTToStr, StrToindSomaPISST, {"", ispNenhum}, {"0", ispNaoSoma},
           {"1", ispSoma})
NFE_TABELA(TindSomaCOFINSST, indSomaCOFINSSTToStr, StrToindSomaCOFINSST, {"", iscNenhum}, {"0", iscNaoSoma},
           {"1", iscSoma})
NFE_TABELA(TtpOpVeic, tpOpVeicToStr, StrTotpOpVeic, {"1", toVendaConcessionaria}, {"2", toFaturamentoDireto},
           {"3", toVendaDireta}, {"0", toOutros})
NFE_TABELA(TcondVeic, condVeicToStr, StrTocondVeic, {"1", cvAcabado}, {"2", cvInacabado},
           {"3", cvSemiAcabado})
NFE_TABELA(TtpArma, tpArmaToStr, StrTotpArma, {"0", tarUsoPermitido}, {"1", tarUsoRestrito})
NFE_TABELA(TindImport, indImportToStr, StrToindImport, {"0", iimNacional}, {"1", iimImportado})
NFE_TABELA(TmotRedAdRem, motRedAdRemToStr, StrTomotRedAdRem, {"1", mrTransporteColetivo}, {"9", mrOutros})
NFE_ARRAY(TCSTIS, CSTISToStr, StrToCSTIS, {"", cisNenhum}, {"000", cis000})
NFE_ARRAY(TTpCredPresIBSZFM, tpCredPresIBSZFMToStr, StrTotpCredPresIBSZFM, {"", tcpNenhum}, {"0", tcp0},
          {"1", tcp1}, {"2", tcp2}, {"3", tcp3}, {"4", tcp4})

std::string ModeloDFToPrefixo(TpcnModeloDF modelo)
{
    // Anything that is not moNFCe takes the NFe prefix, so a further model would need its own
    // branch.
    return modelo == moNFCe ? "NFCe" : "NFe";
}

double VersaoDFToDbl(TpcnVersaoDF versao)
{
    switch (versao) {
    case ve200:
        return 2.0;
    case ve300:
        return 3.0;
    case ve310:
        return 3.1;
    case ve400:
        return 4.0;
    }
    return 0;
}

TpcnVersaoDF DblToVersaoDF(bool& ok, double versao)
{
    // ok is true for any number, since the ranges below cover the whole scale: 2.5 and even 1.0
    // become ve200, and 5.0 becomes ve400.
    ok = true;
    // Each limit is the version itself; the margin only absorbs the last bit of a computed 3.1,
    // so 3.099 stays a 3.00 and 3.999 a 3.10 (rounding to hundredths would lift them).
    constexpr double margem = 1e-9;
    // The tests must stay in rising order, because each relies on the earlier ones having taken
    // the lower values. A computed 3.0999999999999996 is not below 3.1 less 1e-9, so it passes the
    // second test and is caught by the third as ve310.
    if (versao < 3.0 - margem)
        return ve200;
    if (versao < 3.1 - margem)
        return ve300;
    if (versao < 4.0 - margem)
        return ve310;
    return ve400;
}

namespace {

// Indexed by the value of TtPag, not by the payment code, so the texts must stand in the order of
// the enum. "PIX - Estático" has code 20 but sits at index 18, after "Outro" (99) at index 17. A
// member added to the enum needs its text at the matching position, otherwise later labels shift
// or the index runs past the end.
constexpr const char* descricaoPagamento[] = {"Dinheiro",
                                              "Cheque",
                                              "Cartão de Crédito",
                                              "Cartão de Débito",
                                              "Cartão da Loja (Private Label)",
                                              "Vale Alimentação",
                                              "Vale Refeição",
                                              "Vale Presente",
                                              "Vale Combustível",
                                              "Duplicata Mercantil",
                                              "Boleto Bancário",
                                              "Deposito Bancário",
                                              "PIX - Dinâmico",
                                              "Transferência Bancária",
                                              "Programa Fidelidade",
                                              "Sem Pagamento",
                                              "Regime Especial NFF",
                                              "Outro",
                                              "PIX - Estático",
                                              "Crédito em Loja",
                                              "Falha de hardware do sistema emissor"};
// Indexed by the value of TtBand in the same way; code 99 is the last entry, at index 27. bcNenhum
// has no name here and must be filtered out before indexing, as BandeiraCartaoToDescStr does.
constexpr const char* nomeBandeira[] = {
    "Visa",        "MasterCard", "AmericanExpress", "Sorocred",   "Diners Club", "Elo",    "Hipercard",
    "Aura",        "Cabal",      "Alelo",           "BanesCard",  "CalCard",     "Credz",  "Discover",
    "GoodCard",    "GreenCard",  "Hiper",           "JcB",        "Mais",        "MaxVan", "Policard",
    "RedeCompras", "Sodexo",     "ValeCard",        "Verocheque", "VR",          "Ticket", "Outros"};

// A text that is no 32-bit whole number reads as 0: digits beyond the range must not wrap onto a
// listed code.
int inteiroOuZero(const std::string& t)
{
    if (t.empty())
        return 0;
    char* fim = nullptr;
    // strtoll sets errno only on failure, so an old ERANGE has to be cleared first.
    errno = 0;
    const long long v = std::strtoll(t.c_str(), &fim, 10);
    // fim must have reached the end of the text, so "12a" gives 0 instead of 12. Without the range
    // test 4294967297, which is 2^32 + 1, would narrow to 1 and pick the first label.
    if (*fim != '\0' || errno == ERANGE || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(v);
}

} // namespace

std::string FormaPagamentoToDescricao(TtPag forma, const std::string& xPag)
{
    // xPag replaces the label only for fpOutro; for other forms it is ignored, and an empty xPag
    // falls back to "Outro".
    if (forma == fpOutro && !xPag.empty())
        return xPag;
    return descricaoPagamento[forma];
}

std::string BandeiraCartaoToDescStr(TtBand bandeira)
{
    return bandeira == bcNenhum ? "" : nomeBandeira[bandeira];
}

std::string ModFreteToDesStr(TmodFrete modalidade, TpcnVersaoDF versao)
{
    // The two sets differ only in their first two texts, and v4 is used for ve400 alone. Both are
    // indexed by member value, so mfSemFrete, whose code is 9, must be the sixth member to reach
    // "9 - SEM FRETE" at index 5.
    static constexpr const char* antes[] = {"0 - EMITENTE",  "1 - DEST/REM",  "2 - TERCEIROS",
                                            "3 - PROP/REMT", "4 - PROP/DEST", "9 - SEM FRETE"};
    static constexpr const char* v4[] = {"0 - REMETENTE", "1 - DESTINATARIO", "2 - TERCEIROS",
                                         "3 - PROP/REMT", "4 - PROP/DEST",    "9 - SEM FRETE"};
    return versao == ve400 ? v4[modalidade] : antes[modalidade];
}

std::string IndProcToDescStr(TindProc origem)
{
    static constexpr const char* t[] = {"SEFAZ",       "JUSTIÇA FEDERAL", "JUSTIÇA ESTADUAL",
                                        "SECEX / RFB", "CONFAZ",          "OUTROS"};
    return t[origem];
}

std::string TipoOperacaoVeiculoToDescStr(TtpOpVeic tipo)
{
    // Follows the order of the TtpOpVeic pairs, where toOutros comes last, so the text for code 0
    // is at index 3 and not at the front.
    static constexpr const char* t[] = {"1-VENDA CONCESSIONÁRIA", "2-FAT. DIRETO CONS. FINAL",
                                        "3-VENDA DIRETA", "0-OUTROS"};
    return t[tipo];
}

std::string CombustivelVeiculoToDescStr(const std::string& tpComb)
{
    // The empty first entry lets the code serve as its own index, so "16" reaches
    // "16-ÁLCOOL/GASOLINA" without subtracting one.
    static constexpr const char* t[] = {"",
                                        "01-ÁLCOOL",
                                        "02-GASOLINA",
                                        "03-DIESEL",
                                        "04-GASOGÊNIO",
                                        "05-GÁS METANO",
                                        "06-ELETRICO/F INTERNA",
                                        "07-ELETRICO/F EXTERNA",
                                        "08-GASOLINA/GNC",
                                        "09-ÁLCOOL/GNC",
                                        "10-DIESEL / GNC",
                                        "11-VIDE CAMPO OBSERVAÇÃO",
                                        "12-ÁLCOOL/GNV",
                                        "13-GASOLINA/GNV",
                                        "14-DIESEL/GNV",
                                        "15-GÁS NATURAL VEICULAR",
                                        "16-ÁLCOOL/GASOLINA",
                                        "17-GASOLINA/ÁLCOOL/GNV",
                                        "18-GASOLINA/ELÉTRICO"};
    // tpComb arrives as text, so "2" and "02" both give 2. Empty or non-numeric text gives 0,
    // which is below the range and ends in the fallback; there the received text is joined
    // directly to the label, as in "99NÃO DEFINIDO".
    const int n = inteiroOuZero(tpComb);
    return n >= 1 && n <= 18 ? t[n] : tpComb + "NÃO DEFINIDO";
}

std::string TipoVeiculoToDescStr(int tpVeic)
{
    static constexpr const char* t[] = {"",
                                        "01-BICICLETA",
                                        "02-CICLOMOTOR",
                                        "03-MOTONETA",
                                        "04-MOTOCICLETA",
                                        "05-TRICICLO",
                                        "06-AUTOMÓVEL",
                                        "07-MICROONIBUS",
                                        "08-ONIBUS",
                                        "09-BONDE",
                                        "10-REBOQUE",
                                        "11-SEMI-REBOQUE",
                                        "12-CHARRETE",
                                        "13-CAMIONETA",
                                        "14-CAMINHÃO",
                                        "15-CARROÇA",
                                        "16-CARRO DE MÃO",
                                        "17-CAMINHÃO TRATOR",
                                        "18-TRATOR DE RODAS",
                                        "19-TRATOR DE ESTEIRAS",
                                        "20-TRATOR MISTO",
                                        "21-QUADRICICLO",
                                        "22-CHASSI/PLATAFORMA",
                                        "23-CAMINHONETE",
                                        "24-SIDE-CAR",
                                        "25-UTILITÁRIO",
                                        "26-MOTOR-CASA"};
    // The limit 26 must grow with the array. Here the code is already a number, and 0, negative
    // values and anything above 26 give that number followed by the label, as in "30NÃO DEFINIDO".
    return tpVeic >= 1 && tpVeic <= 26 ? t[tpVeic] : std::to_string(tpVeic) + "NÃO DEFINIDO";
}

std::string EspecieVeiculoToDescStr(int espVeic)
{
    static constexpr const char* t[] = {"",           "01-PASSAGEIRO", "02-CARGA",    "03-MISTO",
                                        "04-CORRIDA", "05-TRAÇÃO",     "06-ESPECIAL", "07-COLEÇÃO"};
    // Same scheme with 7 as the upper limit; the array has eight entries because index 0 is the
    // unused blank. The fallback here ends in the feminine "DEFINIDA".
    return espVeic >= 1 && espVeic <= 7 ? t[espVeic] : std::to_string(espVeic) + "NÃO DEFINIDA";
}

std::string CondicaoVINToDescStr(const std::string& vin)
{
    // The comparison is exact: a lower-case "r" or an empty text also gives "NÃO DEFINIDA", and
    // the received text is not repeated in the answer.
    return vin == "R" ? "R-REMARCADO" : vin == "N" ? "N-NORMAL" : "NÃO DEFINIDA";
}

std::string CondicaoVeiculoToDescStr(TcondVeic condicao)
{
    // There is no blank first entry, since the index is the member value: cvAcabado, the first
    // pair of its table, has code 1 and its text is at index 0.
    static constexpr const char* t[] = {"1-ACABADO", "2-INACABADO", "3-SEMI-ACABADO"};
    return t[condicao];
}

std::string CorVeiculoToDescStr(const std::string& cCor)
{
    static constexpr const char* t[] = {
        "",           "01-AMARELO", "02-AZUL",    "03-BEGE",     "04-BRANCA",  "05-CINZA",
        "06-DOURADA", "07-GRENÁ",   "08-LARANJA", "09-MARROM",   "10-PRATA",   "11-PRETA",
        "12-ROSA",    "13-ROXA",    "14-VERDE",   "15-VERMELHA", "16-FANTASIA"};
    // Codes with and without the leading zero reach the same colour: "4" and "04" both give
    // "04-BRANCA".
    const int n = inteiroOuZero(cCor);
    return n >= 1 && n <= 16 ? t[n] : cCor + "NÃO DEFINIDA";
}

std::string RestricaoVeiculoToDescStr(int tpRest)
{
    // The codes jump from 4 to 9, which a switch handles without filler entries. A value between
    // them, such as 5, leaves the switch and gives "5NÃO DEFINIDO".
    switch (tpRest) {
    case 0:
        return "0-NÃO HÁ";
    case 1:
        return "1-ALIENAÇÃO FIDUCIÁRIA";
    case 2:
        return "2-RESERVA DE DOMICÍLIO";
    case 3:
        return "3-RESERVA DE DOMÍNIO";
    case 4:
        return "4-PENHOR DE VEÍCULOS";
    case 9:
        return "9-OUTRAS";
    }
    return std::to_string(tpRest) + "NÃO DEFINIDO";
}

std::string TipoArmaToDescStr(TtpArma tipo)
{
    return tipo == tarUsoPermitido ? "0-USO PERMITIDO" : "1-USO RESTRITO";
}

NFE_TABELA(TpcnVersaoQrCode, VersaoQrCodeToStr, StrToVersaoQrCode, {"0", veqr000}, {"1", veqr100},
           {"2", veqr200}, {"3", veqr300})

double VersaoQrCodeToDbl(TpcnVersaoQrCode versao)
{
    // veqr000 shares the default result 0 with values outside the enum, so 0 does not prove that
    // the version was known.
    switch (versao) {
    case veqr100:
        return 1.0;
    case veqr200:
        return 2.0;
    case veqr300:
        return 3.0;
    default:
        return 0;
    }
}

namespace {

// One row per layout: the service name that goes with it and its schema. Names may repeat, but
// layouts may not, because the searches by layout expect one answer.
struct Servico
{
    const char* nome;
    TLayOutNFe layout;
    TSchemaNFe schema;
};
// RecepcaoEvento stands for three layouts with the same schema, so a schema found through that
// name is schenvEvento whichever row matches. Row order matters in two ways: the first row
// supplies the fallback of StrToLayOut, and among rows with equal names the last one wins.
constexpr Servico servicos[] = {
    {"NfeRecepcao", loNfeRecepcao, schNfe},
    {"NfeRetRecepcao", loNfeRetRecepcao, schconsReciNFe},
    {"NfeCancelamento", loNfeCancelamento, schcancNFe},
    {"NfeInutilizacao", loNfeInutilizacao, schInutNFe},
    {"NfeConsultaProtocolo", loNfeConsultaProtocolo, schconsSitNFe},
    {"NfeStatusServico", loNfeStatusServico, schconsStatServ},
    {"NfeConsultaCadastro", loNfeConsultaCadastro, schconsCad},
    {"RecepcaoEvento", loRecepcaoEvento, schenvEvento},
    {"RecepcaoEvento", loEvento, schenvEvento},
    {"RecepcaoEvento", loEventoAN, schenvEvento},
    {"NfeConsultaDest", loNfeConsultaDest, schconsNFeDest},
    {"NfeDownloadNF", loNfeDownloadNF, schdownloadNFe},
    {"NfeAutorizacao", loNfeAutorizacao, schNfe},
    {"NfeRetAutorizacao", loNfeRetAutorizacao, schretEnviNFe},
    {"AdministrarCSCNFCe", loAdministrarCSCNFCe, schadmCscNFCe},
    {"NFeDistribuicaoDFe", loNFeDistribuicaoDFe, schdistDFeInt},
    {"EventoEPEC", loEventoEPEC, scheventoEPEC},
};

// Indexed by the value of TSchemaNFe, so the order must match the enum, with schErro reaching
// "Erro". A schema inserted in the enum needs its name at the same position here; SchemaNFeToStr
// makes no range check.
constexpr const char* nomesSchema[] = {"Erro",
                                       "Nfe",
                                       "cancNFe",
                                       "InutNFe",
                                       "EnvCCe",
                                       "EnvEventoCancNFe",
                                       "EnvConfRecebto",
                                       "EnvEPEC",
                                       "consReciNFe",
                                       "consSitNFe",
                                       "consStatServ",
                                       "consCad",
                                       "envEvento",
                                       "consNFeDest",
                                       "downloadNFe",
                                       "retEnviNFe",
                                       "admCscNFCe",
                                       "distDFeInt",
                                       "eventoEPEC",
                                       "CancSubst",
                                       "PedProrrog1",
                                       "PedProrrog2",
                                       "CanPedProrrog1",
                                       "CanPedProrrog2",
                                       "ManifDestConfirmacao",
                                       "ManifDestCiencia",
                                       "ManifDestDesconhecimento",
                                       "ManifDestOperNaoRealizada",
                                       "CompEntrega",
                                       "CancCompEntrega",
                                       "AtorInteressadoNFe",
                                       "InsucessoEntregaNFe",
                                       "CancInsucessoEntregaNFe",
                                       "ConcFinanceira",
                                       "CancConcFinanceira"};

// Pairs a schema with the letter e followed by the six-digit event code, for SchemaEventoToStr:
// schEnvEPEC stands beside "e110140". General schemas such as schNfe or schenvEvento have no row.
constexpr EntradaCodigo<TSchemaNFe> prefixosEvento[] = {{"e110110", schEnvCCe},
                                                        {"e110111", schcancNFe},
                                                        {"e110112", schCancSubst},
                                                        {"e110140", schEnvEPEC},
                                                        {"e111500", schPedProrrog1},
                                                        {"e111501", schPedProrrog2},
                                                        {"e111502", schCanPedProrrog1},
                                                        {"e111503", schCanPedProrrog2},
                                                        {"e110750", schConcFinanceira},
                                                        {"e110751", schCancConcFinanceira},
                                                        {"e210200", schManifDestConfirmacao},
                                                        {"e210210", schManifDestCiencia},
                                                        {"e210220", schManifDestDesconhecimento},
                                                        {"e210240", schManifDestOperNaoRealizada},
                                                        {"e110130", schCompEntrega},
                                                        {"e110131", schCancCompEntrega},
                                                        {"e110150", schAtorInteressadoNFe},
                                                        {"e110192", schInsucessoEntregaNFe},
                                                        {"e110193", schCancInsucessoEntregaNFe}};

// The numbers are cast to ::TpcnTpEvento when the common layer asks for a code, so each one must
// equal the value of the right member there: "110111" gives 2, which becomes the member with value
// 2. Changing that enum means checking the literals; the last rows name the members and follow it
// by themselves.
constexpr EntradaCodigo<int> eventosNFe[] = {
    {"-99999", 0},
    {"110110", 1},
    {"110111", 2},
    {"110112", 53},
    {"110140", 13},
    {"111500", 20},
    {"111501", 21},
    {"111502", 22},
    {"111503", 23},
    {"210200", 3},
    {"210210", 4},
    {"210220", 5},
    {"210240", 6},
    {"610130", 67},
    {"610601", 17},
    {"110193", 75},
    {"610500", 28},
    {"110751", 77},
    {"610600", 14},
    {"610614", 37},
    {"790700", 42},
    {"990900", 19},
    {"990910", 29},
    {"110180", 55},
    {"610554", 40},
    {"610510", 38},
    {"610615", 41},
    {"610610", 31},
    {"110130", 64},
    {"110131", 65},
    {"110150", 66},
    {"610131", 68},
    {"110192", 74},
    {"610514", 39},
    {"110750", 76},
    {"510630", 78},
    // The events a note receives from others, read in the distribution's documents.
    {"610501", int(::evRegistroPassagemNFeCancelado)},
    {"610550", int(::evRegistroPassagemNFeRFID)},
    {"610611", int(::evMDFeCancelado)},
    {"310610", int(::evMDFeAutorizado2)},
    {"310611", int(::evMDFeCancelado2)},
    {"411500", int(::evEventoFiscoPP1)},
    {"411501", int(::evEventoFiscoPP2)},
    {"411502", int(::evEventoFiscoCPP1)},
    {"411503", int(::evEventoFiscoCPP2)}};

} // namespace

std::string LayOutToServico(TLayOutNFe layout)
{
    const char* r = "";
    for (const auto& s : servicos)
        if (s.layout == layout)
            r = s.nome;
    return r;
}

TLayOutNFe StrToLayOut(bool& ok, std::string_view servico)
{
    ok = false;
    // The first row's layout is returned for an unknown name too, so the result means something
    // only when ok is true.
    TLayOutNFe r = servicos[0].layout;
    for (const auto& s : servicos)
        if (iguaisSemCaixa(s.nome, servico)) {
            // The loop does not stop at a match: a later row with the same name overwrites an
            // earlier one, so "RecepcaoEvento" ends as loEventoAN, the last of its three rows.
            r = s.layout;
            ok = true;
        }
    return r;
}

TSchemaNFe LayOutToSchema(TLayOutNFe layout)
{
    // A layout without a row gives schErro, which SchemaNFeToStr then writes as "Erro".
    TSchemaNFe r = schErro;
    for (const auto& s : servicos)
        if (s.layout == layout)
            r = s.schema;
    return r;
}

std::string SchemaNFeToStr(TSchemaNFe schema)
{
    return nomesSchema[schema];
}

std::string SchemaEventoToStr(TSchemaNFe schema)
{
    return EnumeradoToStr<TSchemaNFe>(schema, prefixosEvento);
}

std::string ServicoToSchemaNFe(const std::string& servico)
{
    // ok must be tested before the layout is used, because an unknown name would otherwise yield
    // the schema of the first row. "NfeAutorizacao" gives loNfeAutorizacao, then schNfe, then
    // "Nfe"; an unknown service gives an empty text.
    bool ok = false;
    const TLayOutNFe layout = StrToLayOut(ok, servico);
    return ok ? SchemaNFeToStr(LayOutToSchema(layout)) : "";
}

int StrToTpEventoNFe(bool& ok, std::string_view codigo)
{
    return StrToEnumerado<int>(ok, codigo, eventosNFe);
}

void RegistrarEventosNFe()
{
    // The function runs at start-up and can be called again later, even from several threads;
    // call_once lets the registration happen a single time. eventosNFe is constexpr, so the table
    // is ready before any dynamic initialiser runs.
    static std::once_flag registrado;
    std::call_once(registrado, [] {
        RegisterStrToTpEventoDFe(
            [](bool& ok, const QString& codigo) {
                // toStdString gives UTF-8 in a temporary that lives until the call returns, so the
                // string_view made from it stays valid throughout the lookup.
                return static_cast<::TpcnTpEvento>(StrToTpEventoNFe(ok, codigo.toStdString()));
            },
            QStringLiteral("NFe"));
    });
}

namespace {
// The event codes are known from start-up: an event read before any note is written or read
// (a reply, a distribution document) finds them. The common layer's registry is built on first
// use, so this runs safely among the static initialisers.
const bool eventosNFeRegistrados = (RegistrarEventosNFe(), true);
} // namespace

// The first three tables here serve the event detail, where codigoEvento discards ok. Of these
// only TtpAutorizacao has a pair for an empty text, tazNenhum. TtpAutor skips 4, 7 and 8, so its
// codes must not be taken for positions.
NFE_TABELA(TtpAutor, tpAutorToStr, StrTotpAutor, {"1", tau1}, {"2", tau2}, {"3", tau3}, {"5", tau5},
           {"6", tau6}, {"9", tau9})
NFE_TABELA(TtpAutorizacao, tpAutorizacaoToStr, StrTotpAutorizacao, {"0", tazNaoPermite}, {"1", tazPermite},
           {"", tazNenhum})
NFE_TABELA(TtpMotivo, tpMotivoToStr, StrTotpMotivo, {"1", tmRecebedorNaoEncontrado}, {"2", tmRecusaRecebedor},
           {"3", tmEnderecoInexistente}, {"4", tmOutros})
NFE_TABELA(TindOp, indOpToStr, StrToindOp, {"1", ioConsultaCSC}, {"2", ioNovoCSC}, {"3", ioRevogaCSC})

} // namespace nfe
