/*
 * Feeds hand-built return lines to the reader and checks the titles it makes of them. The helper
 * builds a detail in which the number, the occurrence and the motives vary, so a paid and a
 * refused title differ in just those columns. The lines are read in order, which matters for the
 * PIX record placed ahead of the first detail.
 */
#include "support/boleto_teste.h"

#include <gtest/gtest.h>

// Bank 237's CNAB 400 return read as the bank writes it: a PIX record with no title before it,
// the motives of a refused entry, the paying bank and branch, and the settlement amounts.
namespace {

// Each pair is a starting column, counted from 1, and the text put there. The occurrence fills
// 109-110 and its date follows at once, so it must have two digits or the date and document number
// shift.
QString detalheBradesco(const char* nosso, const char* ocorrencia, const char* motivos)
{
    return Linha(400, {{1, QStringLiteral("10211222333000181")},
                       {22, QStringLiteral("0090012300123456")},
                       {38, QStringLiteral("SEU1")},
                       {71, QString::fromLatin1(nosso)},
                       {109, QString::fromLatin1(ocorrencia) + QStringLiteral("100325DOC1")},
                       {147, QStringLiteral("3103250000000030000")},
                       {166, QStringLiteral("2370123")},
                       {176, QStringLiteral("0000000000250") + QStringLiteral("0000000000100")},
                       {254, QStringLiteral("0000000030010") + QStringLiteral("0000000000010")},
                       {296, QStringLiteral("110325")},
                       {319, QString::fromLatin1(motivos)}});
}

// The paid title must come out of the second detail-like line untouched by the PIX record, and the
// refused one must keep its motives in step with their texts.
TEST(BradescoRetorno400, PixSemTituloMotivosELiquidacao)
{
    auto b = NovoBoleto(cobBradesco);
    const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                                            {27, QStringLiteral("00000000000000000123")},
                                            {77, QStringLiteral("237")},
                                            {95, QStringLiteral("070325")},
                                            {109, QStringLiteral("00042")}}),
                                // A PIX record before any title has none to go to.
                                Linha(400, {{1, QStringLiteral("4")},
                                            {29, QStringLiteral("pix.exemplo.com.br/qr/v2/abc123")},
                                            {106, QStringLiteral("TX0123456789012345678901234")}}),
                                detalheBradesco("00000000123", "06", "00"),
                                detalheBradesco("00000000124", "03", "0708  15"),
                                Linha(400, {{1, QStringLiteral("9")}})};
    LerRetornoDasLinhas(*b, linhas);
    // The two details give two titles: the PIX record creates none.
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    TZEDiTitulo& pago = *b->ListadeBoletos[0];
    // The PIX data is not held back for the title that follows it either.
    EXPECT_TRUE(pago.QrCode().Emv.isEmpty());
    // 300,10 is the title's 300,00 and the 0,10 of interest at 267-279.
    EXPECT_EQ(pago.ValorRecebido, Decimal::deCentavos(30010));
    EXPECT_EQ(pago.ValorPago, Decimal::deCentavos(30010));
    EXPECT_EQ(pago.ValorMoraJuros, Decimal::deCentavos(10));
    // The costs at 176-188 and 189-201 go to two separate fields, 2,50 and 1,00.
    EXPECT_EQ(pago.ValorDespesaCobranca, Decimal::deCentavos(250));
    EXPECT_EQ(pago.ValorOutrasDespesas, Decimal::deCentavos(100));
    EXPECT_EQ(pago.Liquidacao.Banco, 237);
    EXPECT_EQ(pago.Liquidacao.Agencia, QStringLiteral("0123"));
    EXPECT_EQ(pago.DataCredito, QDate(2025, 3, 11));
    const TZEDiTitulo& recusado = *b->ListadeBoletos[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // Every motive is kept, a blank one as 00.
    EXPECT_EQ(recusado.MotivoRejeicaoComando,
              (QStringList{QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("00"),
                           QStringLiteral("15"), QStringLiteral("00")}));
    // The texts share the motives' indexes; value() gives an empty string past the end, so a short
    // list fails the comparison instead of stopping the program.
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.value(0),
              QStringLiteral("Agencia\\Conta\\Digito invalido"));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.value(1), QStringLiteral("Nosso numero invalido"));
    // The 00 that stands for a blank motive gets a text too, which keeps both lists aligned.
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.value(2), QStringLiteral("00 - Outros Motivos"));
}

} // namespace
