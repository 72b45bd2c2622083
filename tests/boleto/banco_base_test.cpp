#include "support/boleto_teste.h"

#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>

namespace {

using namespace boleto;

Decimal Valor(const char* texto)
{
    return *Decimal::deTexto(QString::fromLatin1(texto));
}

// The interest of a title in reais: a rate kind or code keeps the value as given; otherwise the
// value is a percentage of the amount, rounded once at the cent (halves to the even cent, a value
// below half a cent down however close it comes).
TEST(BancoBase, JurosDoTituloArredondadosUmaVezNoCentavo)
{
    struct Caso
    {
        TZEDiCodigoJuros tipo;
        const char* codigoMora;
        const char* juros;
        const char* valorDocumento;
        const char* esperado;
    };
    const Caso casos[] = {
        {cjValorDia, "", "2", "100,00", "2"},
        {cjValorDia, "", "10", "0,25", "0,02"},  // 0,025: the even cent
        {cjValorDia, "", "10", "0,35", "0,04"},  // 0,035: the even cent
        {cjTaxaDiaria, "", "3", "10,05", "0,3"}, // 0,3015
        // 0,0149999996: the millionths of the product alone would make it half a cent and 0,02.
        {cjValorDia, "", "37,499999", "0,04", "0,01"},
        {cjIsento, "", "0,033333", "150,00", "0,05"}, // 0,0499995
        {cjTaxaMensal, "", "2,5", "1000,00", "2,5"},
        {cjValorMensal, "", "12,34", "1000,00", "12,34"},
        {cjValorDia, "2", "1,5", "1000,00", "1,5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.juros) + " / " + c.valorDocumento);
        auto b = NovoBoleto(cobNenhum);
        TZEDiTitulo& t = *b->CriarTituloNaLista();
        t.SetValorDocumento(Valor(c.valorDocumento));
        t.ValorMoraJuros = Valor(c.juros);
        t.CodigoMoraJuros = c.tipo;
        if (*c.codigoMora)
            t.SetCodigoMora(QString::fromLatin1(c.codigoMora));
        EXPECT_EQ(b->Banco.BancoClass().CalcularValorMoraJuros(t).texto().toStdString(), c.esperado);
    }
}

// The protest or return term of the common records: instruction and days, or both instructions.
TEST(BancoBase, PrazoDeBaixaOuProtestoEDataDaMulta)
{
    struct Caso
    {
        const char* nome;
        const char* instrucao1;
        const char* instrucao2;
        int diasProtesto; // after the due date; 0: none
        int diasBaixa;
        const char* esperado;
    };
    const Caso casos[] = {
        {"protesto sem instrução", "", "", 5, 0, "0605"},
        {"protesto com instrução", " 9", "", 12, 0, "0912"},
        {"baixa", "", "7", 0, 30, "0730"},
        {"só instruções", "1", "22", 0, 0, "0122"},
        {"instrução longa", "123", "", 0, 0, "1200"},
        {"nada", "", "", 0, 0, "0000"},
    };
    const QDate vencimento(2025, 3, 7);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(cobNenhum);
        TZEDiTitulo& t = *b->CriarTituloNaLista();
        t.SetVencimento(vencimento);
        t.Instrucao1 = QString::fromUtf8(c.instrucao1);
        t.Instrucao2 = QString::fromUtf8(c.instrucao2);
        if (c.diasProtesto)
            t.SetDataProtesto(vencimento.addDays(c.diasProtesto));
        if (c.diasBaixa)
            t.DataBaixa = vencimento.addDays(c.diasBaixa);
        EXPECT_EQ(b->Banco.BancoClass().DefinePrazoBaixaDevolucao(t).toStdString(), c.esperado);
    }

    auto b = NovoBoleto(cobNenhum);
    TZEDiTitulo& t = *b->CriarTituloNaLista();
    t.SetVencimento(vencimento);
    TZEDiBancoClass& banco = b->Banco.BancoClass();
    EXPECT_EQ(banco.DefineDataMulta(t, QStringLiteral("ddMMyyyy")), QStringLiteral("00000000"));
    t.PercentualMulta = Valor("2");
    EXPECT_EQ(banco.DefineDataMulta(t, QStringLiteral("ddMMyyyy")), QStringLiteral("08032025"));
    t.DataMulta = QDate(2025, 3, 20);
    EXPECT_EQ(banco.DefineDataMulta(t, QStringLiteral("ddMMyy")), QStringLiteral("200325"));
}

} // namespace
