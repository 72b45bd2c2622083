#include "fiscal/nfe/model/conversao_nfe.h"
#include "fiscal/nfe/model/decimal.h"

#include "fiscal/dfe/data_hora.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfe/xml/grupos_nfe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

using namespace nfe;

TEST(CodigosNFe, FormaDeTabela)
{
    bool ok = true;
    EXPECT_EQ(StrToCRT(ok, ""), crtRegimeNormal);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CRTToStr(crtRegimeNormal), "3");
    EXPECT_EQ(StrToCRT(ok, "5"), crtRegimeNormal);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToindEscala(ok, "s"), ieRelevante);
    EXPECT_EQ(StrToECFModRef(ok, "2d"), ecf2D);
    EXPECT_EQ(StrToModeloDF(ok, "57"), moNFe);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToBandeiraCartao(ok, ""), bcNenhum);
    EXPECT_EQ(BandeiraCartaoToStr(bcNenhum), "");
    EXPECT_EQ(StrToFormaPagamento(ok, "20"), fpPIXEstatico);
    EXPECT_EQ(StrToindTot(ok, "2"), itNaoSomaTotalNFe);
    EXPECT_FALSE(ok);
    EXPECT_EQ(indTotToStr(itSomaTotalNFe), "1");
    EXPECT_EQ(CSTIPIToStr(ipi99), "99");
    EXPECT_EQ(CSTIPIToStr(ipi01), "01");
    EXPECT_EQ(StrToMotDesICMS(ok, "16"), mdiOlimpiadasRio2016);
    EXPECT_EQ(StrToModBCST(ok, ""), mbstNenhum);
    EXPECT_EQ(ModBCSTToStr(mbstNenhum), "");
    EXPECT_EQ(StrToISSQNcSitTrib(ok, "r"), istRetida);
    EXPECT_EQ(StrTotpAutor(ok, "4"), tau1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToLayOut(ok, "recepcaoevento"), loEventoAN);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ServicoToSchemaNFe("NfeRetAutorizacao"), "retEnviNFe");
    EXPECT_EQ(ServicoToSchemaNFe("Outro"), "");
    EXPECT_EQ(SchemaEventoToStr(schAtorInteressadoNFe), "e110150");
    EXPECT_EQ(StrToTpEventoNFe(ok, "110112"), 53);
    EXPECT_EQ(StrToTpEventoNFe(ok, "110113"), 0);
    EXPECT_FALSE(ok);
}

TEST(CodigosNFe, FormaDeArray)
{
    EXPECT_EQ(StrTotpGuia(""), tgNenhum);
    EXPECT_THROW(StrTotpGuia("8"), EZEDiException);
    try {
        StrToCSTIS("001");
        ADD_FAILURE() << "an unknown code must throw";
    } catch (const EZEDiException& e) {
        EXPECT_STREQ(e.what(), "Valor string inválido para TCSTIS: 001");
    }
    EXPECT_EQ(StrToIndicadorPagamento(""), ipNenhum);
    EXPECT_THROW(StrToIndicadorPagamento("3"), EZEDiException);
    bool ok = true;
    EXPECT_EQ(StrToIndicadorPagamento(ok, "3"), ipVista);
    EXPECT_FALSE(ok);
}

namespace {

// Every member of a table-shape conversion reads back from its own code, with the ok flag set: no
// two members share a code and none is left without one.
template <typename E>
void CadaMembroVoltaDoSeuCodigo(const char* tabela, std::string (*ToStr)(E),
                                E (*StrTo)(bool&, std::string_view), int ultimo,
                                std::initializer_list<E> outros = {})
{
    std::vector<E> membros;
    for (int i = 0; i <= ultimo; ++i)
        membros.push_back(static_cast<E>(i));
    membros.insert(membros.end(), outros);
    for (const E m : membros) {
        bool ok = false;
        EXPECT_EQ(StrTo(ok, ToStr(m)), m) << tabela << " " << int(m) << " \"" << ToStr(m) << "\"";
        EXPECT_TRUE(ok) << tabela << " " << int(m);
    }
}

// The same for an array-shape conversion, which raises for a code it does not hold.
template <typename E>
void CadaMembroVoltaDoSeuCodigo(const char* tabela, std::string (*ToStr)(E), E (*StrTo)(std::string_view),
                                int ultimo)
{
    for (int i = 0; i <= ultimo; ++i) {
        const E m = static_cast<E>(i);
        EXPECT_EQ(StrTo(ToStr(m)), m) << tabela << " " << i << " \"" << ToStr(m) << "\"";
    }
}

} // namespace

TEST(CodigosNFe, CadaMembroVoltaDoSeuCodigo)
{
    CadaMembroVoltaDoSeuCodigo<TpcnModeloDF>("ModeloDF", ModeloDFToStr, StrToModeloDF, moNFCe);
    CadaMembroVoltaDoSeuCodigo<TpcnVersaoDF>("VersaoDF", VersaoDFToStr, StrToVersaoDF, ve400);
    CadaMembroVoltaDoSeuCodigo<TpcnIndicadorPagamento>(
        "IndicadorPagamento", IndicadorPagamentoToStr,
        static_cast<TpcnIndicadorPagamento (*)(bool&, std::string_view)>(StrToIndicadorPagamento), ipNenhum);
    CadaMembroVoltaDoSeuCodigo<TfinNFe>("finNFe", finNFeToStr, StrTofinNFe, fnDebito);
    CadaMembroVoltaDoSeuCodigo<TidDest>("idDest", idDestToStr, StrToidDest, doExterior);
    CadaMembroVoltaDoSeuCodigo<TindFinal>("indFinal", indFinalToStr, StrToindFinal, cfConsumidorFinal);
    CadaMembroVoltaDoSeuCodigo<TindPres>("indPres", indPresToStr, StrToindPres, pcOutros);
    CadaMembroVoltaDoSeuCodigo<TindIntermed>("indIntermed", indIntermedToStr, StrToindIntermed, iinTerceiros);
    CadaMembroVoltaDoSeuCodigo<TtpNFDebito>("tpNFDebito", tpNFDebitoToStr, StrTotpNFDebito, tnd07);
    CadaMembroVoltaDoSeuCodigo<TtpNFCredito>("tpNFCredito", tpNFCreditoToStr, StrTotpNFCredito, tnc02);
    CadaMembroVoltaDoSeuCodigo<TmodECF>("modECF", ECFModRefToStr, StrToECFModRef, ecf2D);
    CadaMembroVoltaDoSeuCodigo<TCRT>("CRT", CRTToStr, StrToCRT, crtMEI);
    CadaMembroVoltaDoSeuCodigo<TindEscala>("indEscala", indEscalaToStr, StrToindEscala, ieNenhum);
    CadaMembroVoltaDoSeuCodigo<TtpGuia>("tpGuia", tpGuiaToStr, StrTotpGuia, tg7);
    CadaMembroVoltaDoSeuCodigo<TtPag>("tPag", FormaPagamentoToStr, StrToFormaPagamento, fpFalhaHardware);
    CadaMembroVoltaDoSeuCodigo<TtBand>("tBand", BandeiraCartaoToStr, StrToBandeiraCartao, bcOutros,
                                       {bcNenhum});
    CadaMembroVoltaDoSeuCodigo<TmodFrete>("modFrete", modFreteToStr, StrTomodFrete, mfSemFrete);
    CadaMembroVoltaDoSeuCodigo<TindProc>("indProc", indProcToStr, StrToindProc, inpOutros);
    CadaMembroVoltaDoSeuCodigo<TtpAto>("tpAto", tpAtoToStr, StrTotpAto, tat15);
    CadaMembroVoltaDoSeuCodigo<TmodBC>("modBC", ModBCToStr, StrToModBC, mbcNenhum);
    CadaMembroVoltaDoSeuCodigo<TmodBCST>("modBCST", ModBCSTToStr, StrToModBCST, mbstValorOperacao,
                                         {mbstNenhum});
    CadaMembroVoltaDoSeuCodigo<TmotDesICMS>("motDesICMS", MotDesICMSToStr, StrToMotDesICMS,
                                            mdiSolicitadoFisco, {mdiNenhum});
    CadaMembroVoltaDoSeuCodigo<TCSTIPI>("CSTIPI", CSTIPIToStr, StrToCSTIPI, ipi55);
    CadaMembroVoltaDoSeuCodigo<TcSitTribISSQN>("cSitTrib", ISSQNcSitTribToStr, StrToISSQNcSitTrib, istIsenta);
    CadaMembroVoltaDoSeuCodigo<TindISS>("indISS", indISSToStr, StrToindISS, iisExigSuspProcessoAdm);
    CadaMembroVoltaDoSeuCodigo<TindTot>("indTot", indTotToStr, StrToindTot, itNaoSomaTotalNFe);
    CadaMembroVoltaDoSeuCodigo<TtpViaTransp>("tpViaTransp", tpViaTranspToStr, StrTotpViaTransp, tvPorReboque);
    CadaMembroVoltaDoSeuCodigo<TtpIntermedio>("tpIntermedio", tpIntermedioToStr, StrTotpIntermedio,
                                              tiEncomenda);
    CadaMembroVoltaDoSeuCodigo<TindSomaPISST>("indSomaPISST", indSomaPISSTToStr, StrToindSomaPISST, ispSoma);
    CadaMembroVoltaDoSeuCodigo<TindSomaCOFINSST>("indSomaCOFINSST", indSomaCOFINSSTToStr,
                                                 StrToindSomaCOFINSST, iscSoma);
    CadaMembroVoltaDoSeuCodigo<TtpOpVeic>("tpOp", tpOpVeicToStr, StrTotpOpVeic, toOutros);
    CadaMembroVoltaDoSeuCodigo<TcondVeic>("condVeic", condVeicToStr, StrTocondVeic, cvSemiAcabado);
    CadaMembroVoltaDoSeuCodigo<TtpArma>("tpArma", tpArmaToStr, StrTotpArma, tarUsoRestrito);
    CadaMembroVoltaDoSeuCodigo<TindImport>("indImport", indImportToStr, StrToindImport, iimImportado);
    CadaMembroVoltaDoSeuCodigo<TmotRedAdRem>("motRedAdRem", motRedAdRemToStr, StrTomotRedAdRem, mrOutros);
    CadaMembroVoltaDoSeuCodigo<TCSTIS>("CSTIS", CSTISToStr, StrToCSTIS, cis000);
    CadaMembroVoltaDoSeuCodigo<TTpCredPresIBSZFM>("tpCredPresIBSZFM", tpCredPresIBSZFMToStr,
                                                  StrTotpCredPresIBSZFM, tcp4);
    CadaMembroVoltaDoSeuCodigo<TpcnVersaoQrCode>("VersaoQrCode", VersaoQrCodeToStr, StrToVersaoQrCode,
                                                 veqr300);
    CadaMembroVoltaDoSeuCodigo<TtpAutor>("tpAutor", tpAutorToStr, StrTotpAutor, tau9);
    CadaMembroVoltaDoSeuCodigo<TtpAutorizacao>("tpAutorizacao", tpAutorizacaoToStr, StrTotpAutorizacao,
                                               tazNenhum);
    CadaMembroVoltaDoSeuCodigo<TtpMotivo>("tpMotivo", tpMotivoToStr, StrTotpMotivo, tmOutros);
    CadaMembroVoltaDoSeuCodigo<TindOp>("indOp", indOpToStr, StrToindOp, ioRevogaCSC);
}

// A version just below a limit belongs to the layout before it: only the limit itself (or a
// computed value a bit short of it) moves up.
TEST(CodigosNFe, VersaoAbaixoDoLimiteFicaNoLayoutAnterior)
{
    const struct
    {
        double versao;
        TpcnVersaoDF esperado;
    } casos[] = {{0, ve200},     {2.995, ve200},  {2.999, ve200}, {3.0, ve300},
                 {3.099, ve300}, {3.0999, ve300}, {3.1, ve310},   {0.1 * 31, ve310},
                 {3.995, ve310}, {3.999, ve310},  {4.0, ve400},   {4.5, ve400}};
    for (const auto& c : casos) {
        bool ok = false;
        EXPECT_EQ(DblToVersaoDF(ok, c.versao), c.esperado) << c.versao;
        EXPECT_TRUE(ok) << c.versao;
    }
    // The DANFE picks the freight text by that version.
    bool ok = false;
    EXPECT_EQ(ModFreteToDesStr(mfContaEmitente, DblToVersaoDF(ok, 3.999)), "0 - EMITENTE");
}

TEST(CodigosNFe, VersoesETextosDoDANFE)
{
    bool ok = false;
    EXPECT_EQ(DblToVersaoDF(ok, 3.09), ve300);
    EXPECT_EQ(DblToVersaoDF(ok, 3.1), ve310);
    EXPECT_EQ(DblToVersaoDF(ok, 1.1), ve200);
    EXPECT_EQ(DblToVersaoDF(ok, 4.5), ve400);
    EXPECT_TRUE(ok);
    EXPECT_EQ(FormaPagamentoToDescricao(fpOutro, "Permuta"), "Permuta");
    EXPECT_EQ(FormaPagamentoToDescricao(fpOutro, ""), "Outro");
    EXPECT_EQ(ModFreteToDesStr(mfContaEmitente, ve310), "0 - EMITENTE");
    EXPECT_EQ(ModFreteToDesStr(mfContaDestinatario, ve400), "1 - DESTINATARIO");
    EXPECT_EQ(CombustivelVeiculoToDescStr("02"), "02-GASOLINA");
    EXPECT_EQ(CombustivelVeiculoToDescStr("19"), "19NÃO DEFINIDO");
    EXPECT_EQ(CombustivelVeiculoToDescStr(""), "NÃO DEFINIDO");
    EXPECT_EQ(TipoVeiculoToDescStr(27), "27NÃO DEFINIDO");
    EXPECT_EQ(EspecieVeiculoToDescStr(0), "0NÃO DEFINIDA");
    EXPECT_EQ(CondicaoVINToDescStr("n"), "NÃO DEFINIDA");
    EXPECT_TRUE(ForcarGeracao(fgtSomenteHomologacao, taHomologacao));
    EXPECT_FALSE(ForcarGeracao(fgtSomenteHomologacao, taProducao));
}

// The conversions the web services, the QR code and the DANFE take their names and texts from:
// the edges where a member sits outside its table or a text depends on a second argument.
TEST(CodigosNFe, NomesETextosDosServicosEDoDANFE)
{
    EXPECT_DOUBLE_EQ(VersaoDFToDbl(ve310), 3.1);
    EXPECT_EQ(ModeloDFToPrefixo(moNFe), "NFe");
    EXPECT_EQ(ModeloDFToPrefixo(moNFCe), "NFCe");
    EXPECT_DOUBLE_EQ(VersaoQrCodeToDbl(veqr200), 2.0);
    EXPECT_EQ(VersaoQrCodeToStr(veqr000), "0");
    EXPECT_EQ(LayOutToServico(loEvento), "RecepcaoEvento");
    EXPECT_EQ(LayOutToServico(loURLQRCode), "");
    EXPECT_EQ(LayOutToSchema(loURLConsultaNFCe), schErro);
    EXPECT_EQ(ServicoToSchemaNFe("NfeAutorizacao"), "Nfe");
    EXPECT_EQ(SchemaEventoToStr(schNfe), "");
    EXPECT_EQ(FormaPagamentoToDescricao(fpCheque, "Permuta"), "Cheque");
    EXPECT_EQ(FormaPagamentoToDescricao(fpFalhaHardware, ""), "Falha de hardware do sistema emissor");
    EXPECT_EQ(BandeiraCartaoToDescStr(bcDinersClub), "Diners Club");
    EXPECT_EQ(BandeiraCartaoToDescStr(bcNenhum), "");
    EXPECT_EQ(ModFreteToDesStr(mfContaDestinatario, ve310), "1 - DEST/REM");
    EXPECT_EQ(IndProcToDescStr(inpSecexRFB), "SECEX / RFB");
    EXPECT_EQ(TipoOperacaoVeiculoToDescStr(toOutros), "0-OUTROS");
    EXPECT_EQ(CondicaoVeiculoToDescStr(cvSemiAcabado), "3-SEMI-ACABADO");
    EXPECT_EQ(CondicaoVINToDescStr("R"), "R-REMARCADO");
    EXPECT_EQ(RestricaoVeiculoToDescStr(9), "9-OUTRAS");
    EXPECT_EQ(RestricaoVeiculoToDescStr(5), "5NÃO DEFINIDO");
    EXPECT_EQ(TipoVeiculoToDescStr(26), "26-MOTOR-CASA");
    EXPECT_EQ(CorVeiculoToDescStr("16"), "16-FANTASIA");
    EXPECT_EQ(TipoArmaToDescStr(tarUsoRestrito), "1-USO RESTRITO");
}

// The fuel and colour codes are printed from the note's text: a text that is no 32-bit whole number
// (letters, or digits beyond the integer range that would wrap onto a listed code) prints as the
// text itself followed by the "not defined" word, never as another code's name.
TEST(CodigosNFe, CodigoDoVeiculoForaDoInteiroNaoViraOutroCodigo)
{
    const struct
    {
        const char* texto;
        const char* combustivel;
        const char* cor;
    } casos[] = {
        {"2", "02-GASOLINA", "02-AZUL"},
        {"2x", "2xNÃO DEFINIDO", "2xNÃO DEFINIDA"},
        {"4294967298", "4294967298NÃO DEFINIDO", "4294967298NÃO DEFINIDA"},
        {"-4294967294", "-4294967294NÃO DEFINIDO", "-4294967294NÃO DEFINIDA"},
        {"99999999999999999999", "99999999999999999999NÃO DEFINIDO", "99999999999999999999NÃO DEFINIDA"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CombustivelVeiculoToDescStr(c.texto), c.combustivel) << c.texto;
        EXPECT_EQ(CorVeiculoToDescStr(c.texto), c.cor) << c.texto;
    }
}

struct Arredondamento
{
    const char* valor;
    int casas;
    const char* texto;
};

class DecimalTest : public ::testing::TestWithParam<Arredondamento>
{
};

TEST_P(DecimalTest, ArredondaMetadeParaLongeDoZero)
{
    EXPECT_EQ(Decimal(GetParam().valor).formatar(GetParam().casas), GetParam().texto);
}

INSTANTIATE_TEST_SUITE_P(
    Valores, DecimalTest,
    ::testing::Values(Arredondamento{"1.005", 2, "1.01"}, Arredondamento{"-1.005", 2, "-1.01"},
                      Arredondamento{"2.675", 2, "2.68"}, Arredondamento{"0.004", 2, "0.00"},
                      Arredondamento{"1,5", 0, "2"},
                      Arredondamento{"99999999999.9999999999", 10, "99999999999.9999999999"},
                      Arredondamento{"0.1", 4, "0.1000"}, Arredondamento{"-0.0049", 2, "0.00"}));

TEST(DecimalNFe, ContasExatasELeitura)
{
    Decimal soma;
    for (int i = 0; i < 10; ++i)
        soma += Decimal("0.1");
    EXPECT_EQ(soma, Decimal(1));
    EXPECT_EQ((Decimal("10.3333333333") * Decimal(3)).formatar(2), "31.00");
    EXPECT_EQ(Decimal("1.2300").casasUsadas(), 2);
    // Integer parts past 64 bits read exactly, up to the 27 digits of 10^26 and no further.
    EXPECT_EQ(Decimal("12345678901234567890.5").formatar(1), "12345678901234567890.5");
    EXPECT_EQ(Decimal("-100000000000000000000000000").formatar(0), "-100000000000000000000000000");
    EXPECT_FALSE(Decimal::ler("100000000000000000000000001"));
    EXPECT_EQ(Decimal("0000000000000000000000000012,5").formatar(1), "12.5");
    EXPECT_FALSE(Decimal::ler("1.2.3"));
    EXPECT_FALSE(Decimal::ler("abc"));
    EXPECT_FALSE(Decimal::ler(""));
    EXPECT_THROW(Decimal("x"), std::invalid_argument);
}

// A value written at any number of places is its ten-place text cut there, one unit more in its
// last kept digit (away from zero) when the first digit cut is 5 or more, and with no sign when
// nothing but zeros is left: for values whose cut digits are halves, just below and above them,
// around the 64-bit edge of the ten-place units and past it.
TEST(DecimalNFe, CadaNumeroDeCasasComoOTextoCortado)
{
    const auto cortado = [](const std::string& dez, int casas) {
        if (casas >= Decimal::Casas)
            return dez;
        const bool negativo = dez[0] == '-';
        const std::string semSinal = dez.substr(negativo ? 1 : 0);
        const auto ponto = semSinal.find('.');
        std::string digitos = semSinal.substr(0, ponto) + semSinal.substr(ponto + 1);
        const std::size_t mantidos = ponto + std::size_t(casas);
        const bool sobe = digitos[mantidos] >= '5';
        digitos.resize(mantidos);
        if (sobe) {
            std::size_t i = mantidos;
            while (i > 0 && digitos[i - 1] == '9')
                digitos[--i] = '0';
            if (i == 0)
                digitos.insert(0, "1");
            else
                ++digitos[i - 1];
        }
        std::string r = digitos.substr(0, digitos.size() - std::size_t(casas));
        if (casas > 0)
            r += "." + digitos.substr(digitos.size() - std::size_t(casas));
        if (negativo && digitos.find_first_not_of('0') != std::string::npos)
            r.insert(0, "-");
        return r;
    };
    std::uint32_t semente = 12345;
    const auto sorteio = [&semente](std::uint32_t n) {
        semente = semente * 1103515245u + 12345u;
        return (semente >> 16) % n;
    };
    int casos = 0;
    for (const char* inteiro :
         {"0", "1", "9", "99", "922337202", "922337203", "999999999", "1844674407", "12345678901234567890"})
        for (int i = 0; i < 60; ++i) {
            // Mostly 0, 4, 5 and 9, so the cut digits are halves or next to them.
            std::string fracao;
            for (int d = 0; d < Decimal::Casas; ++d)
                fracao += i < 40 ? "0459"[sorteio(4)] : char('0' + sorteio(10));
            if (i == 0)
                fracao = "6854775807"; // the largest ten-place units in 64 bits, with 922337203
            else if (i == 1)
                fracao = "6854775808";
            for (const char* sinal : {"", "-"}) {
                const Decimal d(std::string(sinal) + inteiro + "." + fracao);
                const std::string dez = d.formatar(Decimal::Casas);
                for (int casas = 0; casas <= Decimal::Casas; ++casas) {
                    EXPECT_EQ(d.formatar(casas), cortado(dez, casas)) << dez << " em " << casas;
                    ++casos;
                }
            }
            if (HasFailure())
                return;
        }
    EXPECT_GT(casos, 10000);
}

// The places a value needs are the digits of its ten-place text up to the last one that is not
// zero: for every count of trailing zeros, signs, and values past 64 bits.
TEST(DecimalNFe, CasasUsadasPeloTexto)
{
    const auto peloTexto = [](const Decimal& d) {
        const std::string t = d.formatar(Decimal::Casas);
        const auto ponto = t.find('.');
        const auto ultimo = t.find_last_not_of('0');
        return ultimo <= ponto ? 0 : static_cast<int>(ultimo - ponto);
    };
    int casos = 0;
    for (const char* inteiro : {"0", "7", "120", "99999999", "1844674407", "18446744073709551616"})
        for (int casas = 0; casas <= Decimal::Casas; ++casas)
            for (const char* digitos : {"1", "5", "10", "123", "9000000001", "0000000001"}) {
                std::string fracao = std::string(digitos).substr(0, size_t(casas));
                if (!fracao.empty())
                    fracao.back() = fracao.back() == '0' ? '3' : fracao.back();
                for (const char* sinal : {"", "-"}) {
                    const std::string texto = std::string(sinal) + inteiro + (casas ? "." + fracao : "");
                    const Decimal d(texto);
                    EXPECT_EQ(d.casasUsadas(), peloTexto(d)) << texto;
                    EXPECT_EQ(d.casasUsadas(), static_cast<int>(fracao.size())) << texto;
                    ++casos;
                }
            }
    EXPECT_GT(casos, 700);
}

// A date's and a time's texts as the fields carry them: zeros to the width, the sign counted in
// it, a value past the width written whole, and no text longer than fifteen characters.
TEST(DataHoraNFe, TextosDosCampos)
{
    const struct
    {
        dfe::DataHora d;
        const char *data, *hora, *dataBr;
    } casos[] = {
        {{2025, 3, 10, 9, 5, 7}, "2025-03-10", "09:05:07", "10/03/2025"},
        {{5, 1, 2, 0, 0, 0}, "0005-01-02", "00:00:00", "02/01/0005"},
        {{12345, 12, 31, 23, 59, 60}, "12345-12-31", "23:59:60", "31/12/12345"},
        {{-5, -1, 0, -12, 0, 100}, "-005--1-00", "-12:00:100", "00/-1/-005"},
        {{2147483647, 10, 10, 2147483647, 1, 1}, "2147483647-10-1", "2147483647:01:0", "10/10/214748364"},
        {{-2147483647 - 1, 1, 1, 0, 0, 0}, "-2147483648-01-", "00:00:00", "01/01/-21474836"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.d.data(), c.data);
        EXPECT_EQ(c.d.hora_(), c.hora);
        EXPECT_EQ(c.d.dataBr(), c.dataBr);
    }
    EXPECT_EQ((dfe::DataHora{2025, 3, 10, 9, 5, 7}).dataHora(), "2025-03-10T09:05:07");
}

// The NF-e event codes are known from start-up, before any writer or reader is built: checked in a
// fresh run of this program (the "threadsafe" death-test style starts the program anew with only
// this case), where nothing else has run.
TEST(CodigosNFe, EventosConhecidosDesdeOInicio)
{
    const std::string estilo = ::testing::FLAGS_gtest_death_test_style;
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            bool ok = false;
            const TpcnTpEvento e = StrToTpEventoDFe(ok, QStringLiteral("110111"), QStringLiteral("NFe"));
            std::_Exit(ok && e == evCancelamento ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ::testing::FLAGS_gtest_death_test_style = estilo;
}

// The kept code texts answer as the table does, inside the kept range and beyond it: the PIS and
// COFINS table runs "01" to "09", "49", "50" to "56", "60" to "67", "70" to "75", "98", "99" by
// position, and a position past its end has no code.
TEST(CodigosNFe, CodigoGuardadoComoATabela)
{
    const struct
    {
        int valor;
        const char* pis;
    } casos[] = {{0, "01"},  {8, "09"},  {9, "49"},  {10, "50"}, {17, "60"},
                 {25, "70"}, {31, "98"}, {32, "99"}, {33, ""},   {-1, ""}};
    for (const auto& c : casos) {
        const auto v = static_cast<TpcnCSTPIS>(c.valor);
        EXPECT_EQ((CodigoGuardado<TpcnCSTPIS, CSTPISToStr, 33>(v)), c.pis) << c.valor;
        // Only the first two kept: the rest comes from the table each time, with the same text.
        EXPECT_EQ((CodigoGuardado<TpcnCSTPIS, CSTPISToStr, 2>(v)), c.pis) << c.valor;
        EXPECT_EQ((CodigoGuardado<TpcnCSTCOFINS, CSTCOFINSToStr, 33>(static_cast<TpcnCSTCOFINS>(c.valor))),
                  c.pis)
            << c.valor;
    }
}

// The PIS and COFINS form and the codes written even at zero are read from the code's bytes; they
// must answer as the text comparisons that state them do ("04" <= code <= "09" as texts sort), for
// every text of up to four bytes over digits, their neighbours, a NUL and high bytes.
TEST(CodigosNFe, FormaDaContribuicaoComoAsComparacoesDeTexto)
{
    const auto pelasComparacoes = [](const std::string& cst) {
        if (cst == "01" || cst == "02")
            return FormaContribuicao::Aliq;
        if (cst == "03")
            return FormaContribuicao::Qtde;
        if (cst >= "04" && cst <= "09")
            return FormaContribuicao::NT;
        return FormaContribuicao::Outr;
    };
    const auto especialPelasComparacoes = [](const std::string& cst) {
        for (const char* c : {"04", "05", "06", "07", "08", "09", "49", "99"})
            if (cst == c)
                return true;
        return false;
    };
    const std::string letras("0123456789/:a \x80\xff\0", 17);
    std::vector<std::string> textos{""};
    for (std::size_t inicio = 0, fim = 1, tamanho = 1; tamanho <= 4; ++tamanho) {
        for (std::size_t i = inicio; i < fim; ++i)
            for (const char c : letras)
                textos.push_back(textos[i] + c);
        inicio = fim;
        fim = textos.size();
    }
    for (const std::string& t : textos) {
        EXPECT_EQ(FormaDoCST(t), pelasComparacoes(t)) << '"' << t << '"';
        EXPECT_EQ(CSTEspecial(t), especialPelasComparacoes(t)) << '"' << t << '"';
        if (HasFailure())
            break;
    }
}
