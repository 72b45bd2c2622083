/*
 * Checks the conversions between pictures and printer dots, where a set bit is a printed dot and
 * the leftmost dot is the high bit of its byte. Drawings of zeros and ones, BMP bytes and QImage
 * pictures go in, and the raster rows or column bands that come out are compared with bytes worked
 * out by hand. Refused input is checked by the exact text of the EZEDiImage thrown. The QR test
 * needs the zbarimg program to read its picture back.
 */
#include "devices/device_error.h"
#include "devices/printer_image.h"
#include "support/ambiente_teste.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray BmpDe(const QImage& imagem)
{
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "BMP");
    return bmp;
}

TEST(ImagensDaImpressora, DesenhoDeZerosEUnsViraRasterEVolta)
{
    QByteArray raster;
    int largura = 0, altura = 0;
    // Rows are padded with zeros to whole bytes: 1010101011 becomes 10101010 11000000, AA C0,
    // while the reported width stays 10.
    AscIIToRasterStr({"1010101011", "0000000001"}, raster, largura, altura);
    EXPECT_EQ(largura, 10);
    EXPECT_EQ(altura, 2);
    EXPECT_EQ(raster, Hex("AA C0 00 40"));
    // The way back yields whole bytes, so 10 dots return as 16; the last argument, when true,
    // inverts them.
    EXPECT_EQ(RasterStrToAscII(raster, 10, false), (QStringList{"1010101011000000", "0000000001000000"}));
    EXPECT_EQ(RasterStrToAscII(Hex("0F"), 8, true), QStringList{"11110000"});
    AscIIToRasterStr({"111"}, raster, largura, altura);
    EXPECT_EQ(raster, Hex("E0"));
    EXPECT_EQ(largura, 3);
    // raster and largura still hold the previous result, so this also shows that an empty drawing
    // clears them.
    AscIIToRasterStr({}, raster, largura, altura);
    EXPECT_TRUE(raster.isEmpty());
    EXPECT_EQ(largura, 0);
    try {
        RasterStrToAscII(raster, 0, false);
        FAIL();
    } catch (const EZEDiImage& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("RasterStrToAscII: AWidth é obrigatório"));
    }
}

TEST(ImagensDaImpressora, FormaDeColunasEmFaixas)
{
    int largura = 0, altura = 0;
    // 9 rows in bands of one byte per column: two bands of 8 columns.
    const QStringList desenho{"10000001", "0", "0", "0", "0", "0", "0", "1", "11"};
    // Each byte holds eight rows of one column, top row in the high bit. Column 0 has dots in rows
    // 0 and 7, giving 81; row 8 opens the second band. Short rows count as blank on the right.
    const QList<QByteArray> faixas = AscIIToColumnStr(desenho, 1, largura, altura);
    ASSERT_EQ(faixas.size(), 2);
    EXPECT_EQ(faixas[0], Hex("81 00 00 00 00 00 00 80"));
    EXPECT_EQ(faixas[1], Hex("80 80 00 00 00 00 00 00"));
    EXPECT_EQ(altura, 9);
    // n = 0: one band holding the whole height.
    const QList<QByteArray> inteira = AscIIToColumnStr(desenho, 0, largura, altura);
    ASSERT_EQ(inteira.size(), 1);
    // Nine rows need two bytes per column: column 1 has its one dot in row 8, giving 00 80.
    EXPECT_EQ(inteira[0].left(4), Hex("81 80 00 80"));
}

TEST(ImagensDaImpressora, BmpMonocromaticoDeCemPontos)
{
    QImage mono(100, 2, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(1);
    mono.setPixel(0, 0, 0);
    mono.setPixel(99, 1, 0);
    const QByteArray bmp = BmpDe(mono);
    ASSERT_TRUE(EhBMPMonocromatico(bmp, true));
    QByteArray raster;
    int largura = 0, altura = 0;
    BMPMonoToRasterStr(bmp, true, raster, largura, altura);
    // The width is rounded up to whole bytes: 100 dots take 13 bytes, so 104 dots, and two rows
    // make 26 bytes.
    EXPECT_EQ(largura, 104);
    EXPECT_EQ(altura, 2);
    ASSERT_EQ(raster.size(), 26);
    // Top row first; the 4 pad dots beyond 100 never print.
    EXPECT_EQ(uchar(raster[0]), 0x80);
    EXPECT_EQ(uchar(raster[12]), 0x00);
    // Byte 25 covers columns 96 to 103 of the second row; column 99 is its fourth bit, 0x10.
    EXPECT_EQ(uchar(raster[25]), 0x10);
    try {
        BMPMonoToRasterStr(BmpDe(QImage(4, 4, QImage::Format_RGB32)), true, raster, largura, altura);
        FAIL();
    } catch (const EZEDiImage& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Imagem não é BMP Monocromática"));
    }
}

// A header read from a file may declare any size: a width or height below one, or more rows
// than the file holds, refuses the picture instead of drawing it from nothing.
TEST(ImagensDaImpressora, BmpComCabecalhoImpossivelERecusado)
{
    QImage mono(8, 2, QImage::Format_Mono);
    mono.fill(0);
    const QByteArray valido = BmpDe(mono);
    // Copies the valid file and overwrites the header's width at byte 18 and height at byte 22,
    // both 32-bit little-endian, leaving the pixel data at its 8 x 2 size.
    auto comTamanho = [&](qint32 largura, qint32 altura) {
        QByteArray bmp = valido;
        for (int i = 0; i < 4; ++i) {
            bmp[18 + i] = char((quint32(largura) >> (8 * i)) & 0xFF);
            bmp[22 + i] = char((quint32(altura) >> (8 * i)) & 0xFF);
        }
        return bmp;
    };
    const struct
    {
        qint32 largura, altura;
        const char* mensagem;
    } casos[] = {
        {-3, 2, "Largura do Bitmap [-3] inválida"},
        {0, 2, "Largura do Bitmap [0] inválida"},
        {8, 1000000, "Tamanho do Bitmap [8 x 1000000] maior que o arquivo"},
        {0x7FFFFFFF, 2, "Tamanho do Bitmap [2147483647 x 2] maior que o arquivo"},
    };
    for (const auto& c : casos) {
        QByteArray raster;
        int largura = 0, altura = 0;
        try {
            BMPMonoToRasterStr(comTamanho(c.largura, c.altura), true, raster, largura, altura);
            // Records the miss and lets the remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << c.mensagem;
        } catch (const EZEDiImage& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(ImagensDaImpressora, BitmapColoridoPeloLimiarDeLuminancia)
{
    QImage imagem(12, 12, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    imagem.setPixel(0, 0, qRgb(127, 127, 127));
    imagem.setPixel(1, 0, qRgb(128, 128, 128));
    imagem.setPixel(11, 11, qRgb(0, 0, 0));
    QByteArray raster;
    int largura = 0, altura = 0;
    // The limit itself still prints: with 127, grey 127 gives a dot and grey 128 does not, so the
    // first byte is 0x80.
    BitmapToRasterStr(imagem, true, 127, raster, largura, altura);
    EXPECT_EQ(largura, 12);
    EXPECT_EQ(altura, 12);
    EXPECT_EQ(uchar(raster[0]), 0x80);
    EXPECT_EQ(uchar(raster[23]), 0x10);
    const QList<QByteArray> faixas = RasterStrToColumnStr(raster, largura, 3);
    ASSERT_EQ(faixas.size(), 1);
    // Three bytes per column cover 24 rows, so 12 rows fit one band. It has 16 columns, not 12,
    // because the padded row bytes are turned whole.
    EXPECT_EQ(faixas[0].size(), 16 * 3);
}

// A two-colour picture prints its dark dots, whichever colour its palette lists first and
// whichever bit order it keeps.
TEST(ImagensDaImpressora, BitmapDeDuasCoresImprimeOsPontosEscuros)
{
    const struct
    {
        const char* nome;
        QImage::Format formato;
        QRgb cor0, cor1;
    } casos[] = {
        {"preto primeiro", QImage::Format_Mono, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {"branco primeiro", QImage::Format_Mono, qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {"branco primeiro, bits invertidos", QImage::Format_MonoLSB, qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {"cinzas", QImage::Format_Mono, qRgb(200, 200, 200), qRgb(40, 40, 40)},
    };
    for (const auto& c : casos) {
        QImage mono(10, 2, c.formato);
        mono.setColorTable({c.cor0, c.cor1});
        // Picks the lighter palette entry by grey value, so the same dots are drawn dark whichever
        // index holds the dark colour.
        const int claro = qGray(c.cor0) > qGray(c.cor1) ? 0 : 1;
        mono.fill(uint(claro));
        // Dark dots at the two first columns of the top row and the last column of the bottom one.
        mono.setPixel(0, 0, uint(1 - claro));
        mono.setPixel(1, 0, uint(1 - claro));
        mono.setPixel(9, 1, uint(1 - claro));
        QByteArray raster;
        int largura = 0, altura = 0;
        BitmapToRasterStr(mono, true, 127, raster, largura, altura);
        // A one-bit picture reports its width rounded up to whole bytes, 10 to 16, unlike the
        // colour picture above, which keeps 12.
        EXPECT_EQ(largura, 16) << c.nome;
        EXPECT_EQ(altura, 2) << c.nome;
        EXPECT_EQ(raster.toHex(' '), Hex("C0 00 00 40").toHex(' ')) << c.nome;
    }
}

TEST(ImagensDaImpressora, QRCodePintadoLeDeVolta)
{
    QImage qr;
    DesenharQRCode(QStringLiteral("0123456789"), qr);
    // The smallest QR code has 21 modules a side; a margin of one white module all round makes 23,
    // so the code's dark corner lands at 1,1.
    EXPECT_EQ(qr.size(), QSize(23, 23));
    EXPECT_EQ(qr.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(qr.pixel(1, 1), qRgb(0, 0, 0));

    // A reader finds the text in the picture scaled up, as the receipts print it.
    const QString texto =
        QStringLiteral("https://www.sefaz.rs.gov.br/NFCE/"
                       "NFCE-COM.aspx?p=43250100000000000191650010000000011000000014|2|1|1|ABC");
    DesenharQRCode(texto, qr, qrUTF8NoBOM);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("qr.png"));
    ASSERT_TRUE(qr.scaled(qr.width() * 8, qr.height() * 8).save(arquivo));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {"--quiet", "--raw", arquivo});
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), texto);
}

} // namespace
