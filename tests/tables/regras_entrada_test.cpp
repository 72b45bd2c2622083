/*
 * Feeds one typed text at a time to AplicarRegra and checks the outcome: whether the value is to
 * be written, emptied or kept, the message shown, and whether the rule asks to interrupt. The
 * user's nickname comes from a global, set before the cases run.
 */
#include "tables/regras_entrada.h"

#include "support/zefra_test.h"

namespace {

struct CasoRegra
{
    RegraEntrada regra;
    const char* texto;
    ResultadoRegra::Acao acao;
    // Compared only when the action is Gravar; for the other actions it is just a placeholder.
    const char* valor;
    const char* mensagem; // part of the message; "" none
    bool interrompe;
};

using A = ResultadoRegra::Acao;
using R = RegraEntrada;

class RegrasEntradaTest : public ZefraTestBase
{
};

TEST_F(RegrasEntradaTest, CadaRegraConverteOuRecusaOTexto)
{
    // Some expected messages begin with this nickname, so it has to be set before the first rule
    // is applied.
    NomeUsuario = "ANA";
    // ExigePickup accepts a part of one option in any case: "cli" lies within CLINICA. "cade" must
    // fail, although CLINICA and DENTISTA written end to end would contain it.
    const CasoRegra casos[] = {
        {R::Maiusculas, "são paulo", A::Gravar, "SÃO PAULO", "", false},
        {R::Maiusculas, "d'oeste", A::Esvaziar, "", "ANA, não é permitido utilização de Apóstrofo !!!", true},
        {R::SemApostrofo, "d'oeste", A::Esvaziar, "", "Apóstrofo", true},
        {R::SemApostrofo, "Atacado", A::Gravar, "Atacado", "", false},
        {R::FirstUpper, "d'oeste", A::Esvaziar, "", "Apóstrofo", false},
        {R::FirstUpper, "  rio claro ", A::Gravar, "Rio Claro", "", false},
        {R::PriMaiuscula, "santa rita", A::Gravar, "Santa Rita", "", false},
        {R::BrancoNao, "", A::Manter, "", "Código não pode ficar em branco !!!", false},
        {R::ReadOnly, "x", A::Manter, "", "os campos em cinza não podem ser alterados", false},
        {R::UseF3, "x", A::Manter, "", "este campo só pode ser alterado por F3", true},
        {R::ExigePickup, "cli", A::Gravar, "cli", "", false},
        {R::ExigePickup, "Hospital", A::Manter, "", "[Hospital] está incorreto", true},
        {R::ExigePickup, "cade", A::Manter, "", "[cade] está incorreto", true}, // across two options
        {R::ExigePickup, "", A::Gravar, "", "", false},
        {R::DataValida, "31/02/2024", A::Esvaziar, "", "ANA, data invalida !!!", false},
        {R::DataValida, "  /  /    ", A::Esvaziar, "", "", false},
        {R::DataValida, "", A::Esvaziar, "", "data invalida", false},
        {R::DataValida, "29/02/2024", A::Gravar, "29/02/2024", "", false},
        {R::DataHoraValida, "  /  /     :  ", A::Esvaziar, "", "", false},
        {R::DataHoraValida, "32/01/2024 10:00", A::Manter, "", "Data Hora Invalida Invalida !!!", true},
    };
    for (const CasoRegra& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " rule " + std::to_string(int(c.regra)));
        const ResultadoRegra r =
            AplicarRegra(c.regra, QString::fromUtf8(c.texto), "Código", {"CLINICA", "DENTISTA"});
        EXPECT_EQ(r.acao, c.acao);
        if (c.acao == A::Gravar) {
            EXPECT_EQ(r.valor, QString::fromUtf8(c.valor));
        }
        // An empty expectation demands silence and is not skipped, so an unexpected message fails
        // the case.
        if (*c.mensagem) {
            EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(c.mensagem))) << r.mensagem.toStdString();
        } else {
            EXPECT_TRUE(r.mensagem.isEmpty()) << r.mensagem.toStdString();
        }
        EXPECT_EQ(r.interromper, c.interrompe);
    }
}

} // namespace
