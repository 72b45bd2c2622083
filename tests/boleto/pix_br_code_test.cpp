/*
 * Builds, cuts and reads back PIX codes made of nested fields, where a field is two digits of id,
 * two of length and then its value. The first test fixes the whole text of a dynamic code, the
 * second the texts stored under ids 59 and 60, and the third takes a code to text and back and
 * compares the two.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/br_code.h"

#include <gtest/gtest.h>

// The PIX BR Code field by field: what a fresh dynamic code holds and how the receiver's texts
// are cut and cleaned before the payer's bank reads them.
namespace {

TEST(PixBrCodeCampos, CodigoDinamicoComNomeCidadeEUrl)
{
    TZEDiPIXQRCodeDinamico codigo;
    codigo.SetMerchantName(QStringLiteral("Farmácia Zefra"));
    codigo.SetMerchantCity(QStringLiteral("São Paulo"));
    codigo.SetURL(QStringLiteral("https://pix.ex/qr/1"));
    // Lengths count what follows them: field 26 says 33 because it nests 4 + 14 and 4 + 11
    // characters. The address goes in without its scheme. The check value is taken over everything
    // before it, its own id and length, 6304, included.
    const QString semCrc = QStringLiteral("000201"
                                          "010212"
                                          "2633"
                                          "0014br.gov.bcb.pix"
                                          "2511pix.ex/qr/1"
                                          "52040000"
                                          "5303986"
                                          "5802BR"
                                          "5914Farmacia Zefra"
                                          "6009Sao Paulo"
                                          "62070503***"
                                          "6304");
    EXPECT_EQ(codigo.GetAsString(), semCrc + CalcularCRC16(semCrc));
}

TEST(PixBrCodeCampos, NomeECidadeCortadosEImprimiveis)
{
    struct Caso
    {
        const char* nome;
        const char* cidade;
        const char* nomeGravado;
        const char* cidadeGravada;
    };
    // A name stops at 25 characters and a city at 15. Accents go, outer blanks are trimmed, and a
    // tab or line break inside becomes a blank, so the stored text stays on one printable line.
    const Caso casos[] = {
        {"Drogaria Popular do Centro Ltda", "Curitiba", "Drogaria Popular do Centr", "Curitiba"},
        {"  Farmácia\tSão João  ", "Ribeirão das Neves", "Farmacia Sao Joao", "Ribeirao das Ne"},
        {"Açaí\nPharma", "Goiânia", "Acai Pharma", "Goiania"},
    };
    for (const Caso& c : casos) {
        TZEDiBRCode codigo;
        codigo.SetMerchantName(QString::fromUtf8(c.nome));
        codigo.SetMerchantCity(QString::fromUtf8(c.cidade));
        EXPECT_EQ(codigo.GetValueByID(59), QString::fromUtf8(c.nomeGravado)) << c.nome;
        EXPECT_EQ(codigo.GetValueByID(60), QString::fromUtf8(c.cidadeGravada)) << c.cidade;
    }
}

TEST(PixBrCodeCampos, ModelosVoltamAosSeusIds)
{
    TZEDiBRCode codigo;
    codigo.SetMerchantName(QStringLiteral("Nome"));
    codigo.SetMerchantCity(QStringLiteral("Cidade"));
    codigo.SetPixKey(QStringLiteral("chave@exemplo.com"));
    codigo.MerchantAccountInformationOther.SetValueByID(1, QStringLiteral("outro"));
    codigo.UnreservedTemplate.SetValueByID(1, QStringLiteral("livre"));
    const QString texto = codigo.GetAsString();
    // The check value is the last field, after template 80.
    EXPECT_TRUE(texto.contains(QLatin1String("80")));
    EXPECT_EQ(texto.mid(texto.size() - 8, 4), QStringLiteral("6304"));
    TZEDiBRCode lido;
    lido.SetAsString(texto);
    EXPECT_EQ(lido.MerchantAccountInformationOther.GetValueByID(1), QStringLiteral("outro"));
    EXPECT_EQ(lido.UnreservedTemplate.GetValueByID(1), QStringLiteral("livre"));
    // The test sets no id 0 on this template; the identifier is supplied by the code itself and
    // survives the trip through text.
    EXPECT_EQ(lido.UnreservedTemplate.GetValueByID(0), TZEDiBRCode::kGuiOutros);
    EXPECT_EQ(lido.GetAsString(), texto);
    // Field 00 followed by a field 01 of length zero, with nothing after it, is refused.
    EXPECT_THROW(lido.SetAsString(QStringLiteral("000201"
                                                 "0100")),
                 EZEDiPixException);
}

} // namespace
