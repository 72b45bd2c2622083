/*
 * Checks the conversions between the fiscal tables' enumerated values and their text codes,
 * including the value and the `ok` flag that a failed reading gives. Most cases call the
 * conversions directly; the event cases first register reader functions per document model and
 * then read through that registry. No test removes its registrations, so the model names used here
 * should stay distinct between tests.
 */
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(TabelasDFe, CSTICMSLeEEscreve)
{
    struct Caso
    {
        const char* lido;
        TpcnCSTIcms valor;
        bool ok;
        const char* escrito;
    };
    // Reading and writing are not inverse: "91" reads as cstICMSOutraUF, which writes "90", and
    // "10part" writes "10". Empty text and the unknown "99" both give cstVazio, so only `ok` tells
    // them apart.
    const Caso casos[] = {{"91", cstICMSOutraUF, true, "90"}, {"10part", cstPart10, true, "10"},
                          {"sn", cstICMSSN, true, "SN"},      {"", cstVazio, true, ""},
                          {"99", cstVazio, false, ""},        {"61", cst61, true, "61"}};
    for (const Caso& c : casos) {
        // Starts as the opposite of what is expected, so a reading that never sets the flag fails
        // the case.
        bool ok = !c.ok;
        EXPECT_EQ(StrToCSTICMS(ok, c.lido), c.valor) << c.lido;
        EXPECT_EQ(ok, c.ok) << c.lido;
        EXPECT_EQ(CSTICMSToStr(c.valor), c.escrito) << c.lido;
    }
    EXPECT_EQ(CSTICMSToStrIdGrupo(cst45), "");
    EXPECT_EQ(CSTICMSToStrIdGrupo(cstRep60), "10b");
    EXPECT_EQ(CSTICMSToDescricao(cstVazio), "VAZIO");
}

TEST(TabelasDFe, LeituraFalhaDaOPrimeiroValorDaLista)
{
    bool ok = true;
    EXPECT_EQ(StrToOrig(ok, ""), origVazio);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToCSOSNIcms(ok, ""), csosnVazio);
    EXPECT_TRUE(ok);
    // "0" is accepted as another spelling of RTRegimeNormal, whose written code is "3"; the
    // unknown "7" gives the same value, but with `ok` false.
    EXPECT_EQ(StrToRegTrib(ok, "0"), RTRegimeNormal);
    EXPECT_EQ(RegTribToStr(RTRegimeNormal), "3");
    EXPECT_EQ(StrToRegTrib(ok, "7"), RTRegimeNormal);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToRegTribISSQN(ok, "0"), RTISSNenhum);
    EXPECT_EQ(TIndicadorToStr(tiSim), "1");
    EXPECT_EQ(TIndicadorExToStr(tieNao), "0");
    EXPECT_EQ(StrToTpEmis(ok, "9"), teOffLine);
    EXPECT_EQ(CSTPISToStr(TpcnCSTPIS(9)), "49");
    EXPECT_EQ(CodigoMPToDescricao(mpPagamentoInstantaneo), "Pagamento Instantâneo (PIX)");
    EXPECT_EQ(CSOSNIcmsToStrTagPos(csosn400), "102");
    EXPECT_EQ(CSOSNIcmsToStrIdGrupo(csosnVazio), "");
}

// The generic reading finds codes as a comparison ignoring letter case does, for plain codes and
// for those beyond ASCII (the Kelvin sign reads as a k; an accented letter only as itself).
TEST(TabelasDFe, LeituraGenericaIgnoraCaixaComoAComparacao)
{
    // "ab" stands twice, with 20 and 50: the case "AB" expects 50, so the last of the repeated
    // codes wins. Text not found gives 10, the first value, with `ok` false.
    const QStringList codigos = {"A", "ab", "Não", "k", "ab", "AÇÃO", ""};
    const QList<int> valores = {10, 20, 30, 40, 50, 60, 70};
    struct Caso
    {
        QString texto;
        int valor;
        bool ok;
    };
    const Caso casos[] = {{"a", 10, true},       {"AB", 50, true},  {"NÃO", 30, true}, {"nao", 10, false},
                          {"\u212A", 40, true}, {"ação", 60, true}, {"acao", 10, false},
                          {"", 70, true},        {"abc", 10, false}, {"b", 10, false}};
    for (const Caso& c : casos) {
        bool ok = !c.ok;
        EXPECT_EQ(StrToEnumerado(ok, c.texto, codigos, valores), c.valor) << c.texto.toStdString();
        EXPECT_EQ(ok, c.ok) << c.texto.toStdString();
    }
}

TEST(TabelasDFe, Estados)
{
    EXPECT_EQ(UFtoCUF("SP"), 35);
    // Unlike the generic reading, the state's letters must be in upper case; an unknown state
    // gives -1, and an unknown number gives empty text.
    EXPECT_EQ(UFtoCUF("sp"), -1);
    EXPECT_EQ(CUFtoUF(43), "RS");
    EXPECT_EQ(CUFtoUF(90), "");
}

TEST(TabelasDFe, Schemas)
{
    // The reading drops the version and extension, ignores letter case and takes the name with or
    // without "sch". The error message below shows the prefix added: "abc" is reported as
    // "schabc".
    EXPECT_EQ(StrToSchemaDFe("procEventoNFe_v1.00.xsd"), schprocEventoNFe);
    EXPECT_EQ(StrToSchemaDFe("schresNFe"), schresNFe);
    EXPECT_EQ(StrToSchemaDFe("resnfe"), schresNFe);
    try {
        StrToSchemaDFe("abc");
        FAIL();
    } catch (const EZEDiException& e) {
        EXPECT_EQ(e.Mensagem(), "\"schabc\" não é um valor TSchemaDFe válido.");
    }
}

TpcnTpEvento leitorNFe(bool& ok, const QString& codigo)
{
    ok = true;
    if (codigo == "110112")
        return evCancelamentoPorSubstituicao;
    if (codigo == "110111")
        return evCancelamento;
    ok = false;
    return evNaoMapeado;
}

// Accepts any code as evCCe, so that result shows which registered reader answered.
TpcnTpEvento leitorOutro(bool& ok, const QString&)
{
    ok = true;
    return evCCe;
}

TEST(TabelasDFe, EventosPeloRegistroDoModelo)
{
    // Two events share the code "110112", so the text alone cannot name the event; the reader
    // registered for the model decides.
    EXPECT_EQ(TpEventoToStr(evCancelamentoPorSubstituicao), "110112");
    EXPECT_EQ(TpEventoToStr(evEncerramento), "110112");
    EXPECT_EQ(TpEventoToDescStr(ev110180), "");
    EXPECT_EQ(TpEventoToDescStr(evRegistroPassagemMDFe), "RegistroPassagemMDFe");
    RegisterStrToTpEventoDFe(leitorNFe, "NFe");
    RegisterStrToTpEventoDFe(leitorOutro, "nfe"); // the first registration stays
    bool ok = false;
    // Had the second registration replaced the first, leitorOutro would answer evCCe here.
    EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "nfe"), evCancelamentoPorSubstituicao);
    EXPECT_TRUE(ok);
    // Set to true beforehand to show that a model with no reader gives evNaoMapeado without
    // changing the flag.
    ok = true;
    EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "BPe"), evNaoMapeado);
    EXPECT_TRUE(ok); // untouched
}

// The document kinds register their readers at their first use, from whichever thread issues
// first: registrations and readings on two threads at once keep every kind.
TEST(TabelasDFe, RegistrosDeDuasThreadsAoMesmoTempo)
{
    const auto registrar = [](const char* prefixo) {
        for (int i = 0; i < 2000; ++i)
            RegisterStrToTpEventoDFe(leitorOutro, QString::fromLatin1(prefixo) + QString::number(i));
    };
    std::thread outra([&] {
        registrar("TesteA");
        // Readings meet the other thread's registrations.
        bool ok = false;
        // These results are not checked, since a "TesteB" model may not be registered yet; the
        // full check waits for the join.
        for (int i = 0; i < 2000; ++i)
            StrToTpEventoDFe(ok, "110110", "TesteB" + QString::number(i));
    });
    registrar("TesteB");
    outra.join();
    for (const char* prefixo : {"TesteA", "TesteB"})
        for (int i = 0; i < 2000; ++i) {
            // Reset for each model: a missing reader leaves the flag as it was, so an earlier true
            // would hide the loss.
            bool ok = false;
            EXPECT_EQ(StrToTpEventoDFe(ok, "110110", QString::fromLatin1(prefixo) + QString::number(i)), evCCe)
                << prefixo << i;
        }
}

TEST(TabelasDFe, ReformaTributaria)
{
    // The number in parentheses is the position in the enumeration, not the code: position 5
    // writes "9", while the text "5" is no code and throws.
    EXPECT_EQ(StrTotpEnteGov(""), TtpEnteGov(0));
    EXPECT_EQ(tpEnteGovToStr(TtpEnteGov(5)), "9");
    EXPECT_EQ(StrToCSTIBSCBS("830"), TCSTIBSCBS(17));
    try {
        StrTotpEnteGov("5");
        FAIL();
    } catch (const EZEDiException& e) {
        EXPECT_EQ(e.Mensagem(), "Valor string inválido para TtpEnteGov: 5");
    }
}

} // namespace
