#include "support/bancos_proprios.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>

// Bank 246 in CNAB 240: the codes of the segments that change with the title, and the refusals of
// the return reader.
namespace abc_brasil_test {

using namespace boleto;

QString cabecalhoRetorno(const char* banco, const char* documento)
{
    return Linha(240, {{1, QString::fromLatin1(banco) + QStringLiteral("00000")},
                       {18, QStringLiteral("2")},
                       {19, QString::fromLatin1(documento)},
                       {144, QStringLiteral("07032025")}});
}

// Interest without a date, a dated discount, a fixed fine (still the percentage code) and a
// write-off date: one segment P and one R each.
TEST(AbcBrasil240, CodigosDeJurosDescontoMultaEBaixa)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoABCBrasil), c240, 1);
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    t.ValorMoraJuros = Decimal(2);
    t.DataMoraJuros = QDate();
    t.ValorDesconto = Decimal(3);
    t.DataDesconto = QDate(2025, 3, 25);
    t.PercentualMulta = Decimal(2);
    t.MultaValorFixo = true;
    t.DataBaixa = t.Vencimento().addDays(30);
    t.Instrucao2 = QStringLiteral(" 1 ");
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 8);
    ConferirCampos(l, {
                          {2, 118, 141, QStringLiteral("100000000000000000000200")},
                          {2, 142, 165, QStringLiteral("125032025000000000000300")},
                          {2, 221, 229, QStringLiteral("300103009")},
                          {2, 58, 62, QStringLiteral("11222")},
                          {2, 106, 109, QStringLiteral("002N")},
                          {3, 114, 153,
                           QStringLiteral("Centro").leftJustified(15) + QStringLiteral("13010000") +
                               QStringLiteral("Campinas").leftJustified(15) + QStringLiteral("SP")},
                          {4, 66, 89, QStringLiteral("200000000000000000020000")},
                          {6, 18, 23, QStringLiteral("000006")},
                          {7, 24, 29, QStringLiteral("000008")},
                      });
    // Writing the file leaves the title's codes as they were typed.
    EXPECT_EQ(t.Instrucao2, QStringLiteral(" 1 "));
}

// The bank class leaves the layout versions at the engine's defaults; its CNAB 240 headers write the
// layout's own versions, 040 for the file and 030 for the batch, whatever is set on the bank.
TEST(AbcBrasil240, VersoesDoLayoutNosCabecalhos)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoABCBrasil), c240, 1);
    EXPECT_EQ(b->Banco.LayoutVersaoArquivo(), 0);
    EXPECT_EQ(b->Banco.LayoutVersaoLote(), 0);
    ConferirCampos(LinhasCrLf(Remessa(*b)),
                   {{0, 164, 166, QStringLiteral("040")}, {1, 14, 16, QStringLiteral("030")}});
    b->Banco.SetLayoutVersaoArquivo(85);
    b->Banco.SetLayoutVersaoLote(44);
    ConferirCampos(LinhasCrLf(Remessa(*b)),
                   {{0, 164, 166, QStringLiteral("040")}, {1, 14, 16, QStringLiteral("030")}});
}

TEST(AbcBrasil240, RetornoDeOutroBancoOuDeOutroCedente)
{
    auto b = NovoBoleto(cobBancoABCBrasil);
    b->NomeArqRetorno = QStringLiteral("RET.TXT");
    const QString trailer = Linha(240, {{1, QStringLiteral("24699999")}});
    // The component refuses another bank's file before the bank reads it; read by the bank
    // itself, the file is refused with the bank's own message.
    EXPECT_THROW(LerRetornoDasLinhas(*b, {cabecalhoRetorno("237", "11222333000181"), trailer}), BoletoError);
    try {
        b->Banco.BancoClass().LerRetorno240({cabecalhoRetorno("237", "11222333000181"), trailer});
        ADD_FAILURE() << "a file of bank 237 read";
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("RET.TXT não é um arquivo de retorno do banco\r\nBanco ABC Brasil"));
    }
    try {
        LerRetornoDasLinhas(*b, {cabecalhoRetorno("246", "11444777000161"), trailer});
        ADD_FAILURE() << "a file of another beneficiary read";
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    }
    b->LeCedenteRetorno = true;
    LerRetornoDasLinhas(*b, {cabecalhoRetorno("246", "11444777000161"), trailer});
    EXPECT_EQ(b->Cedente.CNPJCPF(), QStringLiteral("11.444.777/0001-61"));
    EXPECT_EQ(b->DataArquivo, QDate(2025, 3, 7));
}

// The batch trailer counts and totals by characteristic the titles the batch wrote since its header:
// a batch written call by call with two of the list's three titles counts those two, a title
// refused midway counts nowhere, and an abandoned batch leaves nothing to the next one.
TEST(AbcBrasil240, TotaisPorCaracteristicaSoDosTitulosDoLote)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBancoABCBrasil), c240, 3);
    const qint64 centavos[] = {10000, 5050, 1000};
    for (int i = 0; i < 3; ++i)
        b->ListadeBoletos[i]->SetValorDocumento(Decimal::deCentavos(centavos[i]));
    b->ListadeBoletos[1]->CaracTitulo = tcDescontada;
    // The third title refused while its segments are written (a write-off code the layout lacks).
    const QStringList trailer = TrailersDeLoteChamadaAChamada(
        *b, [](TZEDiTitulo& t, bool estragar) { t.Instrucao2 = estragar ? QStringLiteral("7") : QString(); });
    ASSERT_EQ(trailer.size(), 2);
    // Eight segments; one simple title of 100.00, none linked or pledged, one discounted of 50.50.
    ConferirCampos(trailer,
                   {{0, 18, 46, QStringLiteral("000010000001") + QStringLiteral("00000000000010000")},
                    {0, 47, 92, QString(46, QLatin1Char('0'))},
                    {0, 93, 115, QStringLiteral("000001") + QStringLiteral("00000000000005050")},
                    {1, 24, 29, QStringLiteral("000012")}});
}

} // namespace abc_brasil_test
