// The code tables of the manifest, the service and schema names and the layout versions.
#include "fiscal/mdfe/model/conversao_mdfe.h"

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

// One reading of a code: the text, the member it gives and whether the table knew it.
struct Leitura
{
    // Matched letter for letter by ler to choose the reading function; a name it does not know
    // fails the row.
    const char* tabela;
    const char* texto;
    // Held as int so one struct can serve the enums of every table; the enum constants convert to
    // it by themselves.
    int membro;
    bool ok;
};

// Sends a row to the function of its table. That function writes `ok` through the reference, so
// the caller sees the table's own verdict.
int ler(const Leitura& l, bool& ok)
{
    const QString t = QString::fromUtf8(l.texto);
    const std::string n = l.tabela;
    if (n == "Transportador")
        return StrToTransportadorMDFe(ok, t);
    if (n == "AltoDesemp")
        return StrToIndAltoDesempMDFe(ok, t);
    if (n == "ValePed")
        return StrToTipoValePedMDFe(ok, t);
    if (n == "CategComb")
        return StrToCategCombVeicMDFe(ok, t);
    if (n == "Antecip")
        return StrToTipoAntecipMDFe(ok, t);
    if (n == "Servico")
        return ServicoToLayOutMDFe(ok, t);
    if (n == "Evento")
        return StrToTpEventoMDFe(ok, t);
    if (n == "Componente")
        return StrToComponenteMDFe(ok, t);
    if (n == "TipoCarga")
        return StrToTipoCargaMDFe(ok, t);
    // ADD_FAILURE is used because FAIL returns without a value and would not compile in a function
    // returning int. The -1 only ends the call.
    ADD_FAILURE() << n;
    return -1;
}

class LeituraDeCodigo : public ::testing::TestWithParam<Leitura>
{
};

TEST_P(LeituraDeCodigo, DaOMembroEDizSeConhecia)
{
    // Starts as the opposite of what is expected, so a reading that never writes `ok` fails. For
    // "Transportador" with "2" it starts false and must become true.
    bool ok = !GetParam().ok;
    EXPECT_EQ(ler(GetParam(), ok), GetParam().membro);
    EXPECT_EQ(ok, GetParam().ok);
}

// Empty text is judged table by table: unknown to Transportador, but a known code for AltoDesemp
// and ValePed. vpNenhum comes back for both "" and "05", and only `ok` tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Tabelas, LeituraDeCodigo,
    ::testing::Values(
        Leitura{"Transportador", "", trNenhum, false}, Leitura{"Transportador", "2", trTAC, true},
        Leitura{"AltoDesemp", "", adNao, true}, Leitura{"AltoDesemp", "1", adSim, true},
        Leitura{"ValePed", "05", vpNenhum, false}, Leitura{"ValePed", "", vpNenhum, true},
        Leitura{"CategComb", "03", ccNenhum, false}, Leitura{"CategComb", "04", ccComercial3Eixos, true},
        Leitura{"Antecip", "0", anNaoPermite, true}, Leitura{"Antecip", "2", anPermiteConfirmacao, true},
        Leitura{"Servico", "mdferecepcaosinc", lyRecepcaoSinc, true},
        Leitura{"Servico", "URL-QRCode", lyRecepcao, false}, Leitura{"Evento", "110113", 0, false},
        Leitura{"Evento", "110115", 57, true}, Leitura{"Evento", "310112", 63, true},
        Leitura{"Evento", "510620", 12, true}, Leitura{"Componente", "99", cpOutros, true},
        Leitura{"TipoCarga", "12", cgCarga12, true}));

TEST(CodigosMDFe, TextosDosMembros)
{
    EXPECT_EQ(IndAltoDesempMDFeToStr(adSim), QStringLiteral("1"));
    // The counterpart of reading "" as adNao. Qt compares a null and an empty QString as equal, so
    // either passes.
    EXPECT_EQ(IndAltoDesempMDFeToStr(adNao), QString());
    EXPECT_EQ(CategCombVeicMDFeToStr(ccComercialAcima10Eixos), QStringLiteral("14"));
    EXPECT_EQ(RspSeguroMDFeToStrText(rsTomadorServico), QStringLiteral("TOMADOR SERVICO"));
    // This layout has no service name, just as the row "URL-QRCode" above is not known as one.
    EXPECT_EQ(LayOutMDFeToServico(lyURLQRCode), QString());
    EXPECT_EQ(LayOutMDFeToSchema(lyRecepcaoSinc), schMDFe);
    EXPECT_EQ(SchemaMDFeToStr(schMDFe), QStringLiteral("MDFe"));
    EXPECT_EQ(SchemaMDFeToStr(schconsReciMDFe), QStringLiteral("consReciMDFe"));
    EXPECT_EQ(SchemaMDFeToStr(schevCancMDFe), QStringLiteral("evCancMDFe"));
    EXPECT_EQ(SchemaMDFeToStr(schErro), QStringLiteral("Erro"));
    EXPECT_EQ(LayOutMDFeToSchema(lyURLConsulta), schErro);
    EXPECT_EQ(VersaoModalMDFe(ve300, moFerroviario), QStringLiteral("3.00"));
    EXPECT_EQ(VersaoModalMDFe(ve100, moRodoviario), QStringLiteral("1.00"));
    bool ok = true;
    // 3.1 names no layout: the answer falls back to ve100 and only `ok` shows it. Starting from
    // true proves the call clears it, and the 3.0 that follows must set it again.
    EXPECT_EQ(DblToVersaoMDFe(ok, 3.1), ve100);
    EXPECT_FALSE(ok);
    EXPECT_EQ(DblToVersaoMDFe(ok, 3.0), ve300);
    EXPECT_TRUE(ok);
    EXPECT_EQ(VersaoMDFeToDbl(ve100), 1.0);
}

// The event codes name the members of the shared type by position: the names line up.
TEST(CodigosMDFe, EventosNasPosicoesDoTipoComum)
{
    // A member put earlier in the shared enum would shift these numbers. The rows above expect 57
    // for "110115" and 63 for "310112", and the event tests cast 57, 61, 69 and 70 to the type.
    EXPECT_EQ(int(evCancelamento), 2);
    EXPECT_EQ(int(evEncerramento), 7);
    EXPECT_EQ(int(evInclusaoCondutor), 9);
    EXPECT_EQ(int(ev110115), 57);
    EXPECT_EQ(int(ev110116), 61);
    EXPECT_EQ(int(evEncerramentoFisco), 63);
    EXPECT_EQ(int(ev110117), 69);
    EXPECT_EQ(int(ev110118), 70);
    // Known from start-up: no component has to exist for the shared reading to find them.
    bool ok = false;
    EXPECT_EQ(StrToTpEventoDFe(ok, QStringLiteral("110112"), QStringLiteral("MDFe")), evEncerramento);
    EXPECT_TRUE(ok);
}

} // namespace
