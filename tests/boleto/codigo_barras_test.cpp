#include "support/boleto_teste.h"

#include "boleto/engine/br_code.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/regra_digito.h"
#include "boleto/engine/texto_cnab.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zint.h>

namespace {

using namespace boleto;

TEST(FatorVencimento, ContaOsDiasEmCiclosDeNoveMil)
{
    const auto b = NovoBoleto(cobNenhum);
    struct Caso
    {
        QDate data;
        const char* fator;
    };
    const Caso casos[] = {{QDate(2000, 7, 3), "1000"},   {QDate(2025, 2, 21), "9999"},
                          {QDate(2025, 2, 22), "1000"},  {QDate(2000, 7, 2), "0999"},
                          {QDate(1975, 11, 13), "0000"}, {QDate(1997, 10, 7), "0000"},
                          {QDate(1975, 11, 12), "1000"}, {QDate(), "0000"}};
    for (const Caso& c : casos)
        EXPECT_EQ(b->Banco.BancoClass().CalcularFatorVencimento(c.data), QString::fromLatin1(c.fator))
            << qPrintable(c.data.toString());
}

TEST(RegraDigito, CalculaOsDigitosDosBancos)
{
    const RegraDigito sofisa{.modulo = 10,
                             .pesoInicial = 2,
                             .pesoFinal = 1,
                             .somarAlgarismos = true,
                             .substituicoes = {{0, "0"}},
                             .naoDigitoSoOcupaPeso = true};
    const RegraDigito vortx{.pesoInicial = 9,
                            .pesoFinal = 2,
                            .resultado = RegraDigito::Resto,
                            .substituicoes = {{0, "1"}, {10, "1"}}};
    const RegraDigito bradesco{.pesoFinal = 7, .substituicoes = {{0, "0"}, {1, "P"}}};
    struct Caso
    {
        const RegraDigito* regra;
        const char* digitos;
        const char* digito;
    };
    const Caso casos[] = {
        {&regras::Modulo10(), "3141592900000000027", "4"}, // bank 322's nosso número
        {&regras::Modulo11RestoX(), "0000010", "8"},       // bank 089: remainder itself
        {&regras::Modulo11RestoX(), "0000006", "X"},       // 6 × 9 = 54, remainder 10
        {&sofisa, "01231210000000007", "1"},
        {&vortx, "0000000005", "1"},
        {&vortx, "0000000011", "6"},
        {&vortx, "0000000045", "1"}, // remainder 0
        {&bradesco, "0900000000002", "P"},
        {&bradesco, "0900000000001", "1"},
        {&bradesco, "0900000000010", "0"},
        {&regras::DigitoCodigoBarras(), "0019373700000001000500940144816060680935031", "3"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CalcularDigito(*c.regra, QString::fromLatin1(c.digitos)).texto,
                  QString::fromLatin1(c.digito))
            << c.digitos;
}

struct CasoBanco
{
    TZEDiTipoCobranca tipo;
    const char* nossoNumero;
    const char* campoNossoNumero;
    const char* campoLivre;
};

// One title per bank: the printed nosso número and the free field the bank's rules give.
const CasoBanco kBancos[] = {
    {cobBancoSulcredi, "27", "3141592900000000027-4", "0100031415929000000000274"},
    {cobBancoCredisan, "10", "01 / 0000010-8", "1012301001234500000010000"},
    {cobBancoSofisa, "7", "01234/121/0000000007-1", "0123121000007700000000071"},
    {cobBancoVortx, "45", "00000000045-1", "1234000000012300000000451"},
    {cobBancoCora, "42", "112223330000000042", "0000011222333000000004201"},
};

TEST(CodigoBarras, CadaBancoMontaNossoNumeroECampoLivre)
{
    for (const CasoBanco& c : kBancos) {
        auto b = NovoBoleto(c.tipo);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 250075, QString::fromLatin1(c.nossoNumero));
        if (c.tipo == cobBancoSofisa)
            t.SetCarteira(QStringLiteral("121"));
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.campoNossoNumero)) << c.tipo;
        const QString codigo = b->Banco.MontarCodigoBarras(t);
        ASSERT_EQ(codigo.size(), 44) << c.tipo;
        EXPECT_EQ(codigo.mid(19), QString::fromLatin1(c.campoLivre)) << c.tipo;
        EXPECT_EQ(codigo.mid(9, 10), QStringLiteral("0000250075"));
        EXPECT_EQ(codigo.left(3), ZerosEsquerda(b->Banco.Numero(), 3));
    }
}

// The general digit and the digitable line of every bank, recomputed by an independent script.
TEST(CodigoBarras, DigitoELinhaConferemComOutroCalculo)
{
    QByteArray entrada;
    QStringList esperado;
    for (const CasoBanco& c : kBancos) {
        for (qint64 centavos : {1LL, 250075LL, 9999999999LL}) {
            for (const QDate& venc : {QDate(2025, 2, 21), QDate(2025, 2, 22), QDate(2031, 12, 31)}) {
                auto b = NovoBoleto(c.tipo);
                TZEDiTitulo& t = NovoTitulo(*b, venc, centavos, QString::fromLatin1(c.nossoNumero));
                const QString codigo = b->Banco.MontarCodigoBarras(t);
                entrada += (codigo + (c.tipo == cobBancoVortx ? QStringLiteral(" vortx\n")
                                                              : QStringLiteral(" padrao\n")))
                               .toLatin1();
                esperado << codigo.mid(4, 1) + QLatin1Char(' ') + b->Banco.MontarLinhaDigitavel(codigo, t);
            }
        }
    }
    const QString saida = Executar(QStringLiteral("python3"),
                                   {QStringLiteral(ZEFRA_BOLETO_TEST_DIR "/conferir_digitos.py")}, entrada);
    EXPECT_EQ(saida.trimmed().split(QLatin1Char('\n')), esperado);
}

TEST(CodigoBarras, ValorAcimaDoQueOCodigoCarregaERecusado)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    TZEDiTitulo& t =
        NovoTitulo(*b, QDate(2025, 3, 31), 10000000000LL, QStringLiteral("27"), QStringLiteral("NF-77"));
    try {
        b->Banco.MontarCodigoBarras(t);
        FAIL() << "an amount of 100.000.000,00 went into a bar code";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("NF-77"))) << qPrintable(e.Mensagem());
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("99.999.999,99"))) << qPrintable(e.Mensagem());
    }
}

// A free field whose number does not fit is refused, never cut.
TEST(CodigoBarras, NumeroMaiorQueOCampoLivreERecusado)
{
    auto b = NovoBoleto(cobBancoVortx);
    b->Cedente.CodigoCedente = QStringLiteral("12345678901");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("45"));
    EXPECT_THROW(b->Banco.MontarCodigoBarras(t), BoletoError);
    // Bank 403's free field is built for a two-digit wallet: one in letters would move its fields.
    auto cora = NovoBoleto(cobBancoCora);
    TZEDiTitulo& tc = NovoTitulo(*cora, QDate(2025, 3, 31), 100, QStringLiteral("42"));
    tc.SetCarteira(QStringLiteral("SR"));
    EXPECT_THROW(cora->Banco.MontarCodigoBarras(tc), BoletoError);
}

QString lerComZbar(const QString& arquivo)
{
    return Executar(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), arquivo})
        .trimmed();
}

QString desenhar(int simbologia, const QByteArray& dados, const QString& arquivo, int escala)
{
    zint_symbol* s = ZBarcode_Create();
    s->symbology = simbologia;
    s->scale = float(escala);
    s->height = 50;
    s->whitespace_width = 10;
    qstrncpy(s->outfile, arquivo.toLocal8Bit().constData(), sizeof(s->outfile));
    const int erro = ZBarcode_Encode_and_Print(s, reinterpret_cast<const unsigned char*>(dados.constData()),
                                               int(dados.size()), 0);
    const QString texto = erro >= ZINT_ERROR ? QString::fromLatin1(s->errtxt) : QString();
    ZBarcode_Delete(s);
    return texto;
}

TEST(CodigoBarras, DesenhadoComoIntercalado2de5ELidoDeVolta)
{
    QTemporaryDir dir;
    for (const CasoBanco& c : kBancos) {
        auto b = NovoBoleto(c.tipo);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 250075, QString::fromLatin1(c.nossoNumero));
        const QString codigo = b->Banco.MontarCodigoBarras(t);
        const QString png = dir.filePath(QStringLiteral("codigo%1.png").arg(c.tipo));
        ASSERT_EQ(desenhar(BARCODE_C25INTER, codigo.toLatin1(), png, 2), QString());
        EXPECT_EQ(lerComZbar(png), codigo);
    }
}

TEST(PixBrCode, CrcDoValorDeReferencia)
{
    EXPECT_EQ(CalcularCRC16(QStringLiteral("123456789")), QStringLiteral("29B1"));
}

TEST(PixBrCode, CodigoDinamicoDoTituloDesenhadoComoQrELidoDeVolta)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    b->Cedente.CEP = QStringLiteral("013101000");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
    t.QrCode().PIXQRCodeDinamico(QStringLiteral("https://pix.exemplo.com.br/qr/v2/abc123"),
                                 QStringLiteral("TX0123456789012345678901234"), t);
    const QString emv = t.QrCode().Emv;
    EXPECT_TRUE(emv.startsWith(QLatin1String("000201010212"))) << qPrintable(emv);
    EXPECT_TRUE(emv.contains(QLatin1String("0014br.gov.bcb.pix2531pix.exemplo.com.br/qr/v2/abc123")));
    EXPECT_TRUE(emv.contains(QLatin1String("5913Farmacia Zefra6009Sao Paulo610801310100")) ||
                emv.contains(QLatin1String("5919Farmacia Zefra Ltda6009Sao Paulo610801310100")))
        << qPrintable(emv);
    EXPECT_TRUE(emv.contains(QLatin1String("62070503***6304")));
    EXPECT_EQ(emv.right(4), CalcularCRC16(emv.left(emv.size() - 4)));
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("pix.png"));
    ASSERT_EQ(desenhar(BARCODE_QRCODE, emv.toUtf8(), png, 4), QString());
    EXPECT_EQ(lerComZbar(png), emv);
}

TEST(PixBrCode, ValidaTxIdEProtegeOsCampos)
{
    TZEDiPIXQRCodeDinamico codigo;
    EXPECT_THROW(codigo.SetTxId(QString(25, QLatin1Char('A'))), EZEDiPixException);
    EXPECT_THROW(codigo.SetTxId(QString(36, QLatin1Char('A'))), EZEDiPixException);
    codigo.IgnoreErrors = true;
    codigo.SetTxId(QString(36, QLatin1Char('A')));
    EXPECT_EQ(codigo.TxId().size(), 36);
    EXPECT_THROW(codigo.SetMerchantCategoryCode(99), EZEDiPixException);
    EXPECT_THROW(TZEDiEMVList().SetAsString(QStringLiteral("0000")), EZEDiPixException);
    codigo.SetURL(QStringLiteral("HTTPS://x"));
    EXPECT_EQ(codigo.URL(), QStringLiteral("HTTPS://x"));
    // A parsed code keeps its templates in their own IDs.
    TZEDiBRCode lido;
    codigo.SetMerchantName(QStringLiteral("Nome"));
    codigo.SetMerchantCity(QStringLiteral("Cidade"));
    lido.SetAsString(codigo.GetAsString());
    EXPECT_EQ(lido.MerchantAccountInformation.GetValueByID(25), QStringLiteral("HTTPS://x"));
    EXPECT_EQ(lido.GetAsString(), codigo.GetAsString());
}

} // namespace
