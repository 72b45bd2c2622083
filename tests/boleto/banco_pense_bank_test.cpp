/*
 * Builds the same title under two bank classes and compares what each prints, then checks that one
 * interest code is accepted by one class and refused by the other. Fixed values back the
 * comparisons where both results could go wrong together.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>

// Pense Bank prints Banco do Brasil's boleto under its own boxes: the same bar code, the nosso
// número with a "000" prefix, the beneficiary box without digits and the wallet alone.
namespace {

TEST(PenseBank, CamposImpressosECodigoDeBarrasDoBancoDoBrasil)
{
    // Both boletos get identical data, so a difference in the results can come from the bank class
    // alone.
    const auto titulo = [](TZEDiBoleto& b) -> TZEDiTitulo& {
        b.Cedente.Convenio = QStringLiteral("1234");
        b.Cedente.SetAgencia(QStringLiteral("0123"));
        b.Cedente.SetConta(QStringLiteral("000004567"));
        TZEDiTitulo& t = NovoTitulo(b, QDate(2025, 3, 31), 12345, QStringLiteral("1"));
        t.SetCarteira(QStringLiteral("18"));
        t.SetNossoNumero(QStringLiteral("55"));
        return t;
    };
    auto pense = NovoBoleto(cobPenseBankAPI);
    auto bb = NovoBoleto(cobBancoDoBrasil);
    TZEDiTitulo& tp = titulo(*pense);
    TZEDiTitulo& tb = titulo(*bb);
    EXPECT_EQ(pense->Banco.MontarCodigoBarras(tp), bb->Banco.MontarCodigoBarras(tb));
    EXPECT_EQ(pense->Banco.MontarCampoNossoNumero(tp),
              QStringLiteral("000") + bb->Banco.MontarCampoNossoNumero(tb));
    // Pins the shared part to a known value: agreement 1234, then 55 filled to seven digits. The
    // check digit after the hyphen is left open.
    EXPECT_TRUE(bb->Banco.MontarCampoNossoNumero(tb).startsWith(QLatin1String("12340000055-")));
    EXPECT_EQ(pense->Banco.MontarCampoCodigoCedente(tp), QStringLiteral("0123/4567"));
    EXPECT_EQ(pense->Banco.BancoClass().MontarCampoCarteira(tp), QStringLiteral("18"));
    EXPECT_EQ(bb->Banco.BancoClass().MontarCampoCarteira(tb), QStringLiteral("18/01"));
    EXPECT_EQ(pense->Banco.BancoClass().Nome, QStringLiteral("Pense Bank"));
}

TEST(PenseBank, CodigoDeMoraZeroSoNoPenseBank)
{
    auto pense = NovoBoleto(cobPenseBankAPI);
    TZEDiTitulo& tp = NovoTitulo(*pense, QDate(2025, 3, 31), 100, QStringLiteral("1"));
    EXPECT_NO_THROW(tp.SetCodigoMora(QStringLiteral("0")));
    auto bb = NovoBoleto(cobBancoDoBrasil);
    TZEDiTitulo& tb = NovoTitulo(*bb, QDate(2025, 3, 31), 100, QStringLiteral("1"));
    // The code is validated as it is set, so the setter throws and no remittance is needed.
    EXPECT_THROW(tb.SetCodigoMora(QStringLiteral("0")), EZEDiBoleto);
}

} // namespace
