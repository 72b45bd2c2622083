/*
 * Drives cobBancoPine and cobBancoPineBradesco through whole files: titles are built with the
 * shared helpers, written with Remessa and compared by record and position, and a return built by
 * retornoPine is read back into titles. The two products differ in the bank number written, in the
 * form of the nosso número and in the extra records, so several tests loop over both or give rows
 * for each. Where data does not fit the layout, the tests expect a BoletoError that names the
 * title rather than a shortened file.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <gtest/gtest.h>

namespace {

using namespace boleto;

TEST(Pine, NossoNumeroNaRemessaPorProdutoEEmissor)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        const char* carteira;
        const char* nosso;
        TZEDiResponEmissao emissao;
        QString impresso;
        QString campo63a89;
        QString carteira108;
    };
    // The digits can be worked by hand. For cobBancoPine the text is 1234, 112 and 0000000123;
    // with weights 2 and 1 from the right it adds up to 31, and 9 completes the ten. Through 237
    // it is 09 and 00000000128 by módulo 11 with weights 2 to 7: 16 + 6 + 4 + 63 = 89, remainder
    // 1, and 11 - 1 = 10 is written as P.
    const Caso casos[] = {
        {cobBancoPine, "112", "123", tbCliEmite, QStringLiteral("0000000123-9"),
         QStringLiteral("00000001239") + QString(16, QLatin1Char(' ')), QStringLiteral("D")},
        {cobBancoPine, "112", "123", tbBancoEmite, QStringLiteral("0000000123-9"),
         QString(11, QLatin1Char('0')) + QString(16, QLatin1Char(' ')), QStringLiteral("1")},
        {cobBancoPineBradesco, "9", "128", tbCliEmite, QStringLiteral("09/00000000128-P"),
         QString(11, QLatin1Char('0')) + QStringLiteral("000000000128P   "), QStringLiteral("4")},
        {cobBancoPineBradesco, "9", "128", tbBancoEmite, QStringLiteral("09/00000000128-P"),
         QString(24, QLatin1Char('0')) + QStringLiteral("   "), QStringLiteral("7")},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(c.tipo);
        // The branch enters the digit of cobBancoPine and the wallet enters the digit of both
        // products, so both are set before the number is formatted or written.
        b->Cedente.SetAgencia(QStringLiteral("1234"));
        b->Cedente.ResponEmissao = c.emissao;
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QString::fromLatin1(c.nosso));
        t.SetCarteira(QString::fromLatin1(c.carteira));
        SCOPED_TRACE(c.impresso.toStdString());
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), c.impresso);
        // Who issues the slip changes the file but not the printed number: with tbBancoEmite the
        // number within 63 to 89 gives way to zeros, and position 108 has a value of its own for
        // each of the four combinations.
        ConferirCampos(LinhasCrLf(Remessa(*b)), {{1, 63, 89, c.campo63a89}, {1, 108, 108, c.carteira108}});
    }
}

TEST(Pine, Remessa400ComoOLayoutDiz)
{
    auto b = NovoBoleto(cobBancoPine);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("123"), QStringLiteral("DOC1"));
    t.PercentualMulta = *Decimal::deTexto(QStringLiteral("2,5"));
    t.CodigoMulta = cmPercentual;
    t.DataMulta = QDate(2025, 4, 2);
    // Blanks around the kind must not matter: the detail carries 12 at positions 148 and 149, the
    // code that the return test reads as DS.
    t.EspecieDoc = QStringLiteral(" DS ");
    t.Sacado.CEP = QStringLiteral("9876540");
    t.Mensagem = {QStringLiteral("um"),     QStringLiteral("dois"),  QStringLiteral("tres"),
                  QStringLiteral("quatro"), QStringLiteral("cinco"), QStringLiteral("seis")};
    t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Maria Souza");
    t.Sacado.SacadoAvalista.CEP = QStringLiteral("13010-000");
    t.Sacado.SacadoAvalista.Pessoa = pJuridica;
    // Four invoices are one more than a record holds, so a second record "4" is needed. The
    // repeated digit of the key, '1' + i, tells which invoice landed where.
    for (int i = 0; i < 4; ++i)
        t.ListaDadosNFe.push_back({.ChaveNFe = QString(44, QLatin1Char('1' + i)),
                                   .EmissaoNFe = QDate(2025, 3, 1),
                                   .NumNFe = QString::number(100 + i),
                                   .ValorNFe = Decimal(10)});
    const QStringList l = LinhasCrLf(Remessa(*b));
    // Header, detail, messages "2", guarantor "5", two invoice records "4" and the trailer.
    ASSERT_EQ(l.size(), 7);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 400);
    // An expected text may be shorter than its range, as DOC1 is within 38 to 62. In record 5 the
    // fourth invoice fills positions 2 to 81, and the unused second slot, 82 to 161, is 15 blanks
    // for the number and 65 zeros for amount, date and key (13 + 8 + 44).
    ConferirCampos(
        l,
        {{0, 27, 100,
          QStringLiteral("000123") + QString(14, QLatin1Char(' ')) + QStringLiteral("FARMÁCIA ZEFRA LTDA") +
              QString(11, QLatin1Char(' ')) + QStringLiteral("643BANCO PINE     070325")},
         {1, 1, 62,
          QStringLiteral("10211222333000181000123") + QString(14, QLatin1Char(' ')) + QStringLiteral("DOC1")},
         // A percentage fine in ten-thousandths, two days after the due date.
         {1, 90, 110, QStringLiteral("2000000002500002  D01")},
         {1, 111, 160,
          QStringLiteral("SEUDOC1   3103250000000030000643000001") + QStringLiteral("2N0103250000")},
         {1, 219, 234, QStringLiteral("0100012345678909")},
         {1, 315, 351, QStringLiteral("CENTRO       9876540CAMPINAS       SP")},
         {1, 352, 400,
          QStringLiteral("MARIA SOUZA") + QString(29, QLatin1Char(' ')) + QStringLiteral("000000002")},
         {2, 1, 12, QStringLiteral("20UM")},
         {2, 279, 290, QStringLiteral("CINCO")},
         {3, 1, 1, QStringLiteral("5")},
         {3, 122, 137, QStringLiteral("0200000000000000")},
         {3, 190, 197, QStringLiteral("13010000")},
         {4, 1, 37,
          QStringLiteral("4100") + QString(12, QLatin1Char(' ')) + QStringLiteral("000000000100001032025")},
         {5, 1, 81,
          QStringLiteral("4103") + QString(12, QLatin1Char(' ')) + QStringLiteral("000000000100001032025") +
              QString(44, QLatin1Char('4'))},
         {5, 82, 161, QString(15, QLatin1Char(' ')) + QString(65, QLatin1Char('0'))},
         {6, 395, 400, QStringLiteral("000007")}});
}

// The payer's street, number and complement joined by single blanks, as given, in both products.
TEST(Pine, Remessa400EnderecoDoSacado)
{
    for (TZEDiTipoCobranca tipo : {cobBancoPine, cobBancoPineBradesco}) {
        SCOPED_TRACE(int(tipo));
        auto b = NovoBoleto(tipo);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("123"));
        t.SetCarteira(QString::fromLatin1(tipo == cobBancoPine ? "112" : "9"));
        t.Sacado.Complemento = QStringLiteral("ap. 3");
        TZEDiTitulo& u = NovoTitulo(*b, QDate(2025, 3, 31), 200, QStringLiteral("124"));
        u.SetCarteira(t.Carteira());
        // The blanks inside the number are kept, so together with the joining blank two of them
        // stand before the 7 in the expected address.
        u.Sacado.Numero = QStringLiteral(" 7 ");
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_EQ(l.size(), 4);
        ConferirCampos(l, {{1, 275, 314, QStringLiteral("RUA DAS FLORES 10 AP. 3").leftJustified(40)},
                           {2, 275, 314, QStringLiteral("RUA DAS FLORES  7  ").leftJustified(40)}});
    }
}

TEST(Pine, MensagemAvalistaEDiasQueNaoCabem)
{
    auto b = NovoBoleto(cobBancoPineBradesco);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("DOC-5"));
    t.Instrucao2 = QStringLiteral("94");
    t.Mensagem = {QStringLiteral("só esta")};
    t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Maria Souza");
    const QStringList l = LinhasCrLf(Remessa(*b));
    // In message mode one line goes in the detail and no record "2"; through Bradesco no record "5".
    ASSERT_EQ(l.size(), 3);
    // mid counts from 0, so 351 is position 352 of the layout and 139 is position 140.
    EXPECT_EQ(l[1].mid(351, 40).trimmed(), QStringLiteral("SÓ ESTA"));
    EXPECT_EQ(l[1].mid(139, 3), QStringLiteral("237"));
    // A protest 120 days away does not fit the two positions of its days: refused, naming it.
    t.SetDataProtesto(t.Vencimento().addDays(120));
    // Caught by hand instead of with EXPECT_THROW because the message itself is examined: it has
    // to name the bank, the title and the field.
    try {
        Remessa(*b);
        FAIL();
    } catch (const BoletoError& e) {
        for (const char* parte : {"Banco 237", "DOC-5", "Dias para protesto"})
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(parte))) << qPrintable(e.Mensagem());
    }
}

QStringList retornoPine(const QString& banco)
{
    // Five records: header, three details and trailer. The details carry occurrence 01 with full
    // data, 03 with the motive pairs 03, 07, 00 and AB, and 99, which the bank's table lacks. The
    // bank's number is left to the caller so that a wrong one can be tried.
    return {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                        {27, QStringLiteral("000123")},
                        {77, banco},
                        {95, QStringLiteral("070325")},
                        {109, QStringLiteral("00009")}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")},
                        {38, QStringLiteral("DOC1")},
                        {63, QStringLiteral("0000000123")},
                        {83, QStringLiteral("112")},
                        {95, QStringLiteral("00000000128")},
                        {108, QStringLiteral("201100325SEU1")},
                        {147, QStringLiteral("3103250000000030000")},
                        {174, QStringLiteral("12")},
                        {254, QStringLiteral("00000000300000000000000050")},
                        {378, QStringLiteral("0307001203")},
                        {388, QStringLiteral("0325")}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")},
                        {109, QStringLiteral("03")},
                        {378, QStringLiteral("030700AB  ")}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")}, {109, QStringLiteral("99")}}),
            Linha(400, {{1, QStringLiteral("9")}})};
}

// Invoices go three to a record: a title with more than the records can take is refused, naming it,
// rather than written with some of its invoices left out.
TEST(Pine, NotasAlemDoQueOsRegistrosLevamSaoRecusadas)
{
    auto b = NovoBoleto(cobBancoPine);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("DOC-4"));
    t.ListaDadosNFe.resize(99, {.ChaveNFe = QString(44, QLatin1Char('1')),
                                .EmissaoNFe = QDate(2025, 3, 1),
                                .NumNFe = QStringLiteral("1")});
    // Header, detail and trailer make 3, and 99 invoices at three to a record make 33. This is the
    // largest count accepted, as the invoice pushed next tips it over.
    EXPECT_EQ(LinhasCrLf(Remessa(*b)).size(), 2 + 1 + 33);
    t.ListaDadosNFe.push_back(t.ListaDadosNFe.front());
    try {
        Remessa(*b);
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("DOC-4"))) << qPrintable(e.Mensagem());
    }
}

TEST(Pine, RetornoDoBanco643ParaOsDoisProdutos)
{
    for (TZEDiTipoCobranca tipo : {cobBancoPine, cobBancoPineBradesco}) {
        auto b = NovoBoleto(tipo);
        SCOPED_TRACE(tipo);
        try {
            LerRetornoDasLinhas(*b, retornoPine(QStringLiteral("237")));
            ADD_FAILURE();
        } catch (const BoletoError& e) {
            // Through Bradesco the file passes the component's check of the number and is refused by
            // the reader; Pine's own is refused by the component.
            EXPECT_TRUE(e.Mensagem().endsWith(
                tipo == cobBancoPine ? QStringLiteral("banco diferente do Cedente")
                                     : QStringLiteral("não é um arquivo de retorno do Banco Pine")))
                << qPrintable(e.Mensagem());
        }
        // The same boleto reads again after the refusal, so the count of 3 also shows that no
        // title of the refused file is left in the list.
        LerRetornoDasLinhas(*b, retornoPine(QStringLiteral("643")));
        ASSERT_EQ(b->ListadeBoletos.size(), 3u);
        const TZEDiTitulo& t = *b->ListadeBoletos[0];
        EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
        EXPECT_EQ(t.CaracTitulo, tcVinculada);
        EXPECT_EQ(t.NumeroDocumento.trimmed(), QStringLiteral("DOC1"));
        EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("SEU1"));
        EXPECT_EQ(t.EspecieDoc, QStringLiteral("DS"));
        // 300.00 at position 254 plus 0.50 at position 267.
        EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(30050));
        EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 10));
        EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty()) << "code 02 reads no motives";
        // Positions 95 to 105 are filled in both runs, but the correspondent's number is expected
        // for the product through 237 alone.
        EXPECT_EQ(t.NossoNumeroCorrespondente,
                  tipo == cobBancoPineBradesco ? QStringLiteral("00000000128") : QString());
        // Of the four pairs 03, 07, 00 and AB in the file, the last two add no motive.
        EXPECT_EQ(b->ListadeBoletos[1]->MotivoRejeicaoComando,
                  (QStringList{QStringLiteral("03"), QStringLiteral("07")}));
        EXPECT_EQ(
            b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando,
            (QStringList{QStringLiteral("03-CEP inválido – Não temos cobrador – Cobrador não Localizado "),
                         QStringLiteral("07 - Outros Motivos")}));
        EXPECT_EQ(b->ListadeBoletos[2]->OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
        TZEDiBancoClass& k = b->Banco.BancoClass();
        EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QString());
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoRegistroConfirmado),
                  QStringLiteral("Entrada Confirmada"));
        EXPECT_EQ(k.CodOcorrenciaToTipo(1), toRetornoRegistroConfirmado);
        // Reading a file numbered 643 leaves the product's own number as it was, so 237 stays 237.
        EXPECT_EQ(b->Banco.Numero(), tipo == cobBancoPine ? 643 : 237);
    }
}

} // namespace
