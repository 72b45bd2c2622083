#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/texto_cnab.h"

#include <gtest/gtest.h>

// Bank 001's slip for a SICOOB cooperative (correspondent 756): the values the layout gives for
// the nosso número, segment P and the trailer, and a return read under 756.
namespace {

using namespace boleto;

std::unique_ptr<TZEDiBoleto> boletoSicoobBB()
{
    auto b = NovoBoleto(cobBancoDoBrasilSICOOB, c240);
    b->Cedente.Convenio = QStringLiteral("2468013");
    b->Cedente.CodigoTransmissao = QStringLiteral("12345");
    return b;
}

TEST(BrasilSicoob, NossoNumeroCompletoEDigito)
{
    auto b = boletoSicoobBB();
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("42"));
    EXPECT_EQ(b->Banco.BancoClass().MontarCampoNossoNumero(t), QStringLiteral("00024680130000042"));
    EXPECT_EQ(b->Banco.BancoClass().CalcularDigitoVerificador(t), QStringLiteral("9"));
}

TEST(BrasilSicoob, SegmentoPJurosProtestoEEspecie)
{
    struct Caso
    {
        const char* nome;
        int diasProtesto; // 0: no protest date
        qint64 multa;     // PercentualMulta in hundredths
        qint64 juros;     // ValorMoraJuros in cents
        const char* especie;
        QString juros118a133;
        QString protesto221a223;
        QString especie59a60;
    };
    const Caso casos[] = {
        {"sem protesto nem juros", 0, 0, 0, "DM", QStringLiteral("1") + QString(15, QLatin1Char('0')),
         QStringLiteral("000"), QStringLiteral("02")},
        {"protesto cinco dias depois", 5, 0, 50, "NP", QStringLiteral("2000000000000050"),
         QStringLiteral("105"), QStringLiteral("12")},
        {"multa antes dos juros", 0, 200, 50, "DS", QStringLiteral("3000000000000200"), QStringLiteral("000"),
         QStringLiteral("04")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = boletoSicoobBB();
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("42"));
        t.EspecieDoc = QString::fromLatin1(c.especie);
        t.PercentualMulta = Decimal::deCentavos(c.multa);
        t.ValorMoraJuros = Decimal::deCentavos(c.juros);
        if (c.diasProtesto > 0)
            t.SetDataProtesto(t.Vencimento().addDays(c.diasProtesto));
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_EQ(l.size(), 4);
        ConferirCampos(l, {{1, 14, 14, QStringLiteral("P")},
                           {1, 41, 57, QStringLiteral("00024680130000042")},
                           {1, 59, 60, c.especie59a60},
                           {1, 118, 133, c.juros118a133},
                           {1, 221, 223, c.protesto221a223}});
        // The bank's code stays in the title.
        EXPECT_EQ(t.EspecieDoc, c.especie59a60);
    }
}

TEST(BrasilSicoob, DoisTitulosNumeradosEContadosNoTrailer)
{
    auto b = boletoSicoobBB();
    NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("42"));
    NovoTitulo(*b, QDate(2025, 4, 30), 2550, QStringLiteral("43"), QStringLiteral("1002"));
    const QStringList l = LinhasCrLf(Remessa(*b, 7));
    ASSERT_EQ(l.size(), 6);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);
    ConferirCampos(
        l, {{0, 1, 9, QStringLiteral("75600001R")},
            {0, 19, 40, QStringLiteral("0123") + QStringLiteral("0012345") + QStringLiteral("00000123456")},
            {0, 181, 188, QStringLiteral("00000007")},
            {1, 9, 14, QStringLiteral("00001P")},
            {2, 9, 14, QStringLiteral("00002Q")},
            {3, 9, 14, QStringLiteral("00003P")},
            {4, 9, 14, QStringLiteral("00004Q")},
            {5, 1, 8, QStringLiteral("00000005")},
            {5, 18, 23, QStringLiteral("000006")},
            {5, 24, 40, QStringLiteral("00000000000012550")}});
}

QStringList retornoSicoobBB(const QString& tipoInscricao, const QString& documento)
{
    return {Linha(240, {{1, QStringLiteral("75600000")},
                        {71, QStringLiteral("OUTRA FARMACIA")},
                        {158, QStringLiteral("000042")},
                        {189, QStringLiteral("07032025")}}),
            Linha(240, {{1, QStringLiteral("75600011")}, {134, tipoInscricao + documento}}),
            Linha(240, {{1, QStringLiteral("0000000300001T 06")},
                        {38, QStringLiteral("00024680130000042")},
                        {58, QStringLiteral("01")}}),
            Linha(240, {{1, QStringLiteral("0000000300002U 06")}, {63, QStringLiteral("000000000010000")}}),
            Linha(240, {{1, QStringLiteral("75699999")}})};
}

// The file's name, document and kind replace the configured beneficiary only when asked.
TEST(BrasilSicoob, RetornoSoSobrescreveOCedenteQuandoPedido)
{
    for (const bool pedido : {false, true}) {
        SCOPED_TRACE(pedido ? "LeCedenteRetorno" : "cedente configurado");
        auto b = boletoSicoobBB();
        b->LeCedenteRetorno = pedido;
        const QString nome = b->Cedente.Nome;
        const QString documento =
            pedido ? QStringLiteral("00012345678909") : QStringLiteral("11222333000181");
        LerRetornoDasLinhas(*b,
                            retornoSicoobBB(pedido ? QStringLiteral("01") : QStringLiteral("02"), documento));
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoLiquidado);
        EXPECT_EQ(b->ListadeBoletos[0]->ValorRecebido, Decimal::deCentavos(10000));
        EXPECT_EQ(b->NumeroArquivo, 42);
        EXPECT_EQ(b->DataArquivo, QDate(2025, 3, 7));
        EXPECT_EQ(b->Cedente.Nome, pedido ? QStringLiteral("OUTRA FARMACIA") : nome);
        EXPECT_EQ(b->Cedente.TipoInscricao(), pedido ? pFisica : pJuridica);
        if (!pedido) {
            EXPECT_EQ(SomenteDigitos(b->Cedente.CNPJCPF()), QStringLiteral("11222333000181"));
        }
        // A new title is held to seven digits again.
        EXPECT_EQ(b->Banco.TamanhoMaximoNossoNum(), 7);
    }
}

} // namespace
