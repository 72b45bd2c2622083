/*
 * Fills a title with interest, a fine, discounts, messages and a guarantor, writes the remittance
 * and compares its records with text laid out by column. A smaller title then shows the message
 * record dropping out while the guarantor's stays. The branch and account in the expected text
 * come from what NovoBoleto sets up, so a change of those defaults breaks the comparisons here.
 */
#include "support/boleto_teste.h"

#include <gtest/gtest.h>

// BOCOM BBM through bank 237: the CNAB 400 detail, message and guarantor records field by field.
namespace bocom_bbm_test {

using namespace boleto;

TEST(BocomBBM, DetalheMensagemEAvalistaPosicaoAPosicao)
{
    auto b = NovoBoleto(cobBancoBocomBBM);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("123"), QStringLiteral("DOC1"));
    t.SetCarteira(QStringLiteral("9"));
    t.Sacado.NomeSacado = QStringLiteral("Jose da Silva");
    t.Sacado.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Mensagem = QStringLiteral("Aviso");
    // A fixed fine of 6,00 on 300,00 is 2 %, written times 100.
    t.MultaValorFixo = true;
    t.PercentualMulta = Decimal(6);
    t.ValorMoraJuros = Decimal(1);
    t.DataDesconto = QDate(2025, 3, 20);
    t.ValorDesconto = Decimal(5);
    // Goes to 83-92 as cents, 0000000050, apart from the discount of 5,00 that stands with its
    // date at 174-192.
    t.ValorDescontoAntDia = *Decimal::deTexto(QStringLiteral("0,50"));
    // The message record carries the second and third lines, 80 columns each; the first is not in
    // it.
    t.Mensagem = {QStringLiteral("primeira"), QStringLiteral("segunda"), QStringLiteral("terceira")};
    TZEDiSacadoAvalista& a = t.Sacado.SacadoAvalista;
    a.NomeAvalista = QStringLiteral("Maria Souza");
    // The punctuation is dropped and the eleven digits are zero-filled to fifteen:
    // 000098765432100.
    a.CNPJCPF = QStringLiteral("987.654.321-00");
    a.Logradouro = QStringLiteral("Av Brasil");
    a.Numero = QStringLiteral("5");
    a.Bairro = QStringLiteral("Jardim");
    // Five digits are completed on the right, so the guarantor record shows 13010000.
    a.CEP = QStringLiteral("13010");
    a.Cidade = QStringLiteral("Campinas");
    a.UF = QStringLiteral("SP");
    // Taken from the engine, not worked out by hand: the test proves that the three records carry
    // the same digit as the printed number, not that the digit is right.
    const QString digito = b->Banco.MontarCampoNossoNumero(t).right(1);
    // Wallet 009, branch 00123, account 0012345 and its digit 6: sixteen columns that the detail
    // has at 22-37 and the other two records at 367-382.
    const QString beneficiario = QStringLiteral("009001230012345") + QStringLiteral("6");
    const QStringList l = LinhasCrLf(Remessa(*b, 3));
    // Header, detail, message, guarantor and trailer; the sequence at 395-400 runs on through
    // them, up to 000005 in the trailer.
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[1].size(), 400);
    ConferirCampos(
        l, {
               {1, 1, 37, QStringLiteral("1") + QString(19, QLatin1Char('0')) + QStringLiteral("0") + beneficiario},
               {1, 38, 70, QStringLiteral("SEUDOC1").leftJustified(25) + QStringLiteral("23720200")},
               {1, 71, 94, QStringLiteral("00000000123") + digito + QStringLiteral("0000000050") + QStringLiteral("2N")},
               {1, 95, 110, QString(14, QLatin1Char(' ')) + QStringLiteral("01")},
               {1, 111, 147, QStringLiteral("DOC1      3103250000000030000") + QString(8, QLatin1Char('0'))},
               {1, 150, 156, QStringLiteral("N010325")},
               {1, 161, 218,
                QStringLiteral("0000000000100") + QStringLiteral("200325") + QStringLiteral("0000000000500") +
                    QString(26, QLatin1Char('0'))},
               {1, 219, 274, QStringLiteral("0100012345678909") + QStringLiteral("JOSE DA SILVA").leftJustified(40)},
               {1, 275, 326,
                QStringLiteral("RUA DAS FLORES 10 SALA 2 CENTRO").leftJustified(40) +
                    QStringLiteral("AVISO").leftJustified(12)},
               {1, 327, 400,
                QStringLiteral("13010000") + QStringLiteral("000098765432100") + QStringLiteral("  ") +
                    QStringLiteral("MARIA SOUZA").leftJustified(43) + QStringLiteral("000002")},
               {2, 1, 161,
                QStringLiteral("2") + QStringLiteral("SEGUNDA").leftJustified(80) +
                    QStringLiteral("TERCEIRA").leftJustified(80)},
               {2, 162, 321, QString(160, QLatin1Char(' '))},
               {2, 322, 366, QStringLiteral("000000") + QString(13, QLatin1Char('0')) + QStringLiteral("000000") +
                                 QString(13, QLatin1Char('0')) + QString(7, QLatin1Char(' '))},
               {2, 367, 400, beneficiario + QStringLiteral("00000000123") + digito + QStringLiteral("000003")},
               {3, 1, 76,
                QStringLiteral("7") + QStringLiteral("AV BRASIL 5 JARDIM").leftJustified(45) +
                    QStringLiteral("13010000") + QStringLiteral("CAMPINAS").leftJustified(20) + QStringLiteral("SP")},
               {3, 77, 366, QString(290, QLatin1Char(' '))},
               {3, 367, 400, beneficiario + QStringLiteral("00000000123") + digito + QStringLiteral("000004")},
               {4, 1, 1, QStringLiteral("9")},
               {4, 395, 400, QStringLiteral("000005")},
           });
}

// A title with one message line has no message record: the guarantor record follows the detail.
TEST(BocomBBM, SemSegundaLinhaNaoHaMensagem)
{
    auto b = NovoBoleto(cobBancoBocomBBM);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("123"));
    t.Mensagem = {QStringLiteral("primeira")};
    // A name alone is enough for the guarantor record; no address or document is given.
    t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Maria Souza");
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[2].left(1), QStringLiteral("7"));
    // mid counts from zero, so 394 is column 395. The guarantor takes sequence 3, the place the
    // message record has in the test above.
    EXPECT_EQ(l[2].mid(394, 6), QStringLiteral("000003"));
}

} // namespace bocom_bbm_test
