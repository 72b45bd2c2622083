/*
 * Converts pictures into the dot data a receipt printer takes, and draws QR codes as pictures. The
 * central form is the raster: rows from top to bottom, each filling whole bytes, with the leftmost
 * dot in the highest bit. One-bit pictures reach it through a BMP built in memory, others through
 * a brightness threshold. Rasters can be spelled out as rows of '1' and '0', from which the column
 * bands are made. Failures throw EZEDiImage.
 */
#include "devices/printer_image.h"

#include "devices/device_error.h"

#include <QBuffer>
#include <QImage>
#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>
#include <zint.h>

namespace {

quint32 LerLE32(const QByteArray& dados, int posicao)
{
    // A field that runs past the end reads as 0, which the callers treat as a wrong or undeclared
    // value.
    if (posicao + 4 > dados.size())
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(dados.constData() + posicao);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 LerLE16(const QByteArray& dados, int posicao)
{
    if (posicao + 2 > dados.size())
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(dados.constData() + posicao);
    return quint16(p[0] | p[1] << 8);
}

int ArredondarParaCima(int valor, int passo)
{
    // Returns how many steps cover the value, not the rounded value: 10 dots in steps of 8 give 17
    // / 8 = 2 bytes.
    return (valor + passo - 1) / passo;
}

} // namespace

bool EhBMPMonocromatico(const QByteArray& bmp, bool verificarBits)
{
    if (!bmp.startsWith("BM"))
        return false;
    // Without verificarBits the signature alone decides. With it, the header must declare one
    // plane and one bit per dot.
    return !verificarBits || (LerLE16(bmp, 26) == 1 && LerLE16(bmp, 28) == 1);
}

void BMPMonoToRasterStr(const QByteArray& bmp, bool inverter, QByteArray& raster, int& largura, int& altura)
{
    // Passing this check also proves that the file has at least 30 bytes, so the width and height
    // fields below are really present.
    if (!EhBMPMonocromatico(bmp, true))
        throw EZEDiImage(QStringLiteral("Imagem não é BMP Monocromática"));
    const qint64 inicioDados = LerLE32(bmp, 10);
    qint64 tamanho = LerLE32(bmp, 34);
    const int larguraBmp = int(qint32(LerLE32(bmp, 18)));
    // Read as signed: a BMP stored top-down has a negative height and is refused below, since the
    // row loop assumes bottom-up order.
    altura = int(qint32(LerLE32(bmp, 22)));
    if (altura < 1)
        throw EZEDiImage(QStringLiteral("Altura do Bitmap [%1] inválida").arg(altura));
    if (larguraBmp < 1)
        throw EZEDiImage(QStringLiteral("Largura do Bitmap [%1] inválida").arg(larguraBmp));
    // Widened to 64 bits before adding 7, so that a width near the int limit does not overflow.
    const int bytesLinha = int((qint64(larguraBmp) + 7) / 8);
    // Every row of the picture lies in the file: a header that declares more rows than the file
    // holds is a damaged file, not a picture to draw from nothing.
    if (qint64(bytesLinha) * altura > bmp.size())
        throw EZEDiImage(
            QStringLiteral("Tamanho do Bitmap [%1 x %2] maior que o arquivo").arg(larguraBmp).arg(altura));
    // The caller gets the width in whole bytes: a picture 10 dots wide is reported as 16.
    largura = bytesLinha * 8;
    // The dots of the last byte beyond the picture's width are set before inversion, so that
    // inverted they do not print.
    const uchar sobra = (larguraBmp % 8) ? uchar(0xFF >> (larguraBmp % 8)) : 0;
    // A BMP may leave its data size as 0; everything after the data offset is then taken as
    // picture.
    if (tamanho == 0)
        tamanho = bmp.size() - inicioDados;
    // The distance between rows comes from the data size, because BMP rows are padded to four
    // bytes. With 12 bytes and 3 rows, 96 / 3 = 32 bits gives a step of 4, although a row 10 dots
    // wide uses only 2. A size that does not divide evenly is rounded up: 10 bytes and 3 rows give
    // 26 bits, a step of 4 and a size of 12.
    const qint64 bitsLinha = tamanho * 8 / altura;
    qint64 passo = (bitsLinha + 7) / 8;
    if ((tamanho * 8) % altura != 0)
        tamanho = passo * altura;
    const qint64 fim = std::min<qint64>(bmp.size() - 1, inicioDados + tamanho - 1);
    raster.clear();
    raster.reserve(qsizetype(bytesLinha) * altura);
    // The file keeps the picture bottom-up: its last row is the top one.
    for (int linha = 0; linha < altura; ++linha) {
        // Rows are counted back from the end of the data. With a step of 4 and 12 bytes, row 0
        // starts at offset 8 of the data and row 2 at offset 0.
        const qint64 inicio = fim + 1 - (linha + 1) * passo;
        for (int b = 0; b < bytesLinha; ++b) {
            const qint64 posicao = inicio + b;
            // A position outside the file counts as 0 instead of being read.
            uchar byte = (posicao >= 0 && posicao < bmp.size()) ? uchar(bmp.at(posicao)) : 0;
            if (b == bytesLinha - 1)
                byte |= sobra;
            raster.append(char(inverter ? ~byte : byte));
        }
    }
}

void BitmapToRasterStr(const QImage& imagem, bool inverter, int limiar, QByteArray& raster, int& largura,
                       int& altura)
{
    if (imagem.depth() == 1) {
        // The dots that print are the dark ones. A two-colour picture keeps its colours in a
        // palette, and the raster reads the stored bits: when the palette lists the light colour
        // first (as the toolkit's own bitmaps and many files do), the bits are turned round with
        // the palette, so that the picture prints as it looks rather than as its negative.
        QImage mono = imagem.convertToFormat(QImage::Format_Mono);
        if (mono.colorCount() == 2 && qGray(mono.color(0)) > qGray(mono.color(1))) {
            const QRgb clara = mono.color(0), escura = mono.color(1);
            // Flipping the bits and exchanging the palette cancel out, so the look is unchanged
            // while index 0 becomes the dark colour.
            mono.invertPixels();
            mono.setColorTable({escura, clara});
        }
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        mono.save(&buffer, "BMP");
        // Dark dots are 0 bits at this point, so inversion turns them into the 1 bits that print.
        BMPMonoToRasterStr(bmp, true, raster, largura, altura);
        return;
    }
    // Transparent parts are paper: the picture is laid on white first.
    QImage rgb(imagem.size(), QImage::Format_RGB32);
    rgb.fill(Qt::white);
    {
        const QImage argb = imagem.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const auto* origem = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            auto* destino = reinterpret_cast<QRgb*>(rgb.scanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                const int a = qAlpha(origem[x]);
                // Blends one channel with white: alpha 0 gives 255, alpha 255 keeps the colour,
                // and black at alpha 128 becomes 127.
                auto mistura = [a](int c) { return (c * a + 255 * (255 - a)) / 255; };
                destino[x] =
                    qRgb(mistura(qRed(origem[x])), mistura(qGreen(origem[x])), mistura(qBlue(origem[x])));
            }
        }
    }
    // Here the width stays exact, so 10 remains 10, unlike the one-bit path above, which reports
    // 16.
    largura = rgb.width();
    altura = rgb.height();
    const int bytesLinha = ArredondarParaCima(largura, 8);
    raster = QByteArray(qsizetype(bytesLinha) * altura, '\0');
    for (int y = 0; y < altura; ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < largura; ++x) {
            // 0.3 R + 0.59 G + 0.11 B in whole numbers, so that a grey of 128 is 128, not 127.99.
            const int luminancia = (30 * qRed(linha[x]) + 59 * qGreen(linha[x]) + 11 * qBlue(linha[x])) / 100;
            // Without inverter the bright dots are set, with it the dark ones. At a threshold of
            // 128, a grey of 128 is not brighter, so it is set only when inverter is true.
            const bool ponto = (luminancia > limiar) != inverter;
            if (ponto)
                raster[y * bytesLinha + x / 8] =
                    char(uchar(raster[y * bytesLinha + x / 8]) | (0x80 >> (x % 8)));
        }
    }
}

QStringList RasterStrToAscII(const QByteArray& raster, int largura, bool inverter)
{
    if (largura < 1)
        throw EZEDiImage(QStringLiteral("RasterStrToAscII: AWidth é obrigatório"));
    // Rows come out in multiples of 8 characters: a width of 10 takes 2 bytes and gives 16.
    const int bytesLinha = ArredondarParaCima(largura, 8);
    QStringList linhas;
    QString linha;
    for (qsizetype i = 0; i < raster.size(); ++i) {
        const uchar byte = inverter ? uchar(~uchar(raster[i])) : uchar(raster[i]);
        for (int bit = 7; bit >= 0; --bit)
            linha += QLatin1Char((byte >> bit) & 1 ? '1' : '0');
        // A row is added only when its last byte has been read, so an incomplete row at the end is
        // left out.
        if ((i + 1) % bytesLinha == 0) {
            linhas << linha;
            linha.clear();
        }
    }
    return linhas;
}

void AscIIToRasterStr(const QStringList& desenho, QByteArray& raster, int& largura, int& altura)
{
    raster.clear();
    altura = int(desenho.size());
    // The first row sets the width for all: shorter rows are filled with blank dots, and longer
    // ones are cut at the last whole byte.
    largura = altura > 0 ? int(desenho.first().size()) : 0;
    if (altura == 0)
        return;
    const int bytesLinha = ArredondarParaCima(largura, 8);
    raster.reserve(qsizetype(bytesLinha) * altura);
    for (const QString& linha : desenho)
        for (int b = 0; b < bytesLinha; ++b) {
            uchar byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int coluna = b * 8 + bit;
                // Only '1' is a dot. The row "0101" becomes 0x50, with a width of 4.
                if (coluna < linha.size() && linha.at(coluna) == QLatin1Char('1'))
                    byte |= uchar(0x80 >> bit);
            }
            raster.append(char(byte));
        }
}

QList<QByteArray> AscIIToColumnStr(const QStringList& desenho, int bytesPorColuna, int& largura, int& altura)
{
    altura = int(desenho.size());
    largura = altura > 0 ? int(desenho.first().size()) : 0;
    QList<QByteArray> faixas;
    if (altura == 0)
        return faixas;
    const int colunas = ArredondarParaCima(largura, 8) * 8;
    int n = bytesPorColuna;
    // Zero asks for a single band as tall as the drawing, rounded up to whole bytes.
    if (n == 0 || altura < n)
        n = ArredondarParaCima(altura, 8);
    const int alturaFaixa = n * 8;
    // With 3 bytes per column a band covers 24 rows, so 50 rows need 73 / 24 = 3 bands, the last
    // holding 2 rows and blanks.
    const int quantas = ArredondarParaCima(altura, alturaFaixa);
    for (int f = 0; f < quantas; ++f) {
        QByteArray faixa;
        faixa.reserve(qsizetype(colunas) * n);
        // Bytes run down each column before moving right, with the top dot in the highest bit.
        for (int coluna = 0; coluna < colunas; ++coluna)
            for (int b = 0; b < n; ++b) {
                uchar byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int linha = f * alturaFaixa + b * 8 + bit;
                    if (linha < altura && coluna < desenho[linha].size() &&
                        desenho[linha].at(coluna) == QLatin1Char('1'))
                        byte |= uchar(0x80 >> bit);
                }
                faixa.append(char(byte));
            }
        faixas << faixa;
    }
    return faixas;
}

QList<QByteArray> RasterStrToColumnStr(const QByteArray& raster, int largura, int bytesPorColuna)
{
    int l = 0, a = 0;
    // The text form serves as the middle step, and its measured width and height are dropped.
    return AscIIToColumnStr(RasterStrToAscII(raster, largura, false), bytesPorColuna, l, a);
}

namespace {

struct ApagarSimboloZint
{
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

QByteArray BytesDoQRCode(const QString& texto, TQRCodeEncoding codificacao)
{
    switch (codificacao) {
    case qrISO88591:
        return texto.toLatin1();
    case qrUTF8BOM:
        return QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
    case qrShift_JIS: {
        QStringEncoder sjis("Shift_JIS");
        // The codec may be absent from the installed Qt; the text then goes out as UTF-8.
        if (sjis.isValid())
            return sjis.encode(texto);
        return texto.toUtf8();
    }
    case qrAuto: {
        // Latin-1 when the text fits it (what readers assume without a hint), else UTF-8.
        const QByteArray latin = texto.toLatin1();
        // toLatin1 loses characters it cannot hold, so only a text that survives the round trip is
        // sent as Latin-1: "é" does, "€" does not.
        return QString::fromLatin1(latin) == texto ? latin : texto.toUtf8();
    }
    case qrNumeric:
    case qrAlphanumeric:
    case qrUTF8NoBOM:
        break;
    }
    return texto.toUtf8();
}

} // namespace

void DesenharQRCode(const QString& texto, QImage& imagem, TQRCodeEncoding codificacao)
{
    const QByteArray dados = BytesDoQRCode(texto, codificacao);
    std::unique_ptr<zint_symbol, ApagarSimboloZint> simbolo(ZBarcode_Create());
    simbolo->symbology = BARCODE_QRCODE;
    // The bytes are already encoded, so zint must take them as they are.
    simbolo->input_mode = DATA_MODE;
    simbolo->option_1 = 1; // error correction L
    // Results below ZINT_ERROR are warnings and still leave a usable symbol. On failure the throw
    // comes before imagem is touched, and the smart pointer frees the symbol.
    if (ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
                        int(dados.size())) >= ZINT_ERROR)
        throw EZEDiImage(
            QStringLiteral("QRCode não pôde ser gerado: %1").arg(QString::fromLatin1(simbolo->errtxt)));
    const int modulos = simbolo->width;
    // One white module is left on each side, so 21 modules make a picture of 23 by 23, at one
    // pixel per module.
    imagem = QImage(modulos + 2, modulos + 2, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    for (int y = 0; y < simbolo->rows; ++y)
        for (int x = 0; x < modulos; ++x)
            if ((simbolo->encoded_data[y][x >> 3] >> (x & 7)) & 1)
                imagem.setPixel(x + 1, y + 1, qRgb(0, 0, 0));
}
