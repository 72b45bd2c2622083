#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

class QImage;

// Pictures as receipt printers take them. Raster bytes: rows from the top, Ceil(width / 8)
// bytes each, bit 7 the leftmost dot, 1 a dot to print. A 0/1 drawing: one text line per row,
// "1" a dot. Column form: bands of n × 8 rows; per column from the left (the width rounded up
// to 8), n bytes from the top, bit 7 the topmost dot.

bool EhBMPMonocromatico(const QByteArray& bmp, bool verificarBits);
void BMPMonoToRasterStr(const QByteArray& bmp, bool inverter, QByteArray& raster, int& largura, int& altura);
void BitmapToRasterStr(const QImage& imagem, bool inverter, int limiar, QByteArray& raster, int& largura,
                       int& altura);
QStringList RasterStrToAscII(const QByteArray& raster, int largura, bool inverter);
void AscIIToRasterStr(const QStringList& desenho, QByteArray& raster, int& largura, int& altura);
QList<QByteArray> RasterStrToColumnStr(const QByteArray& raster, int largura, int bytesPorColuna);
QList<QByteArray> AscIIToColumnStr(const QStringList& desenho, int bytesPorColuna, int& largura, int& altura);

// How the text of a QR code is turned into bytes.
enum TQRCodeEncoding { qrAuto, qrNumeric, qrAlphanumeric, qrISO88591, qrUTF8NoBOM, qrUTF8BOM, qrShift_JIS };

// Paints a QR code of the text (error correction L) into the picture: one pixel per module,
// dark modules black, the rest and a quiet zone of one module white. The caller scales it.
void DesenharQRCode(const QString& texto, QImage& imagem, TQRCodeEncoding codificacao = qrUTF8NoBOM);
