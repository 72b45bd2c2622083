#pragma once

#include <QByteArray>

// Inflates a deflate stream with zlib's window setting (gzip, zlib or raw) starting at `inicio`;
// false when the data is not a complete stream of that kind, when `inicio` lies outside the data, or
// when the content would pass `limite` bytes (the inflating stops there: a few kilobytes from outside
// can stand for gigabytes).
bool Inflar(const QByteArray& dados, int janela, qsizetype inicio, qsizetype limite, QByteArray& saida);
// The most a document from the authorities may inflate to: a note of 990 items stays far below it.
inline constexpr qsizetype kLimiteDocumentoDescompactado = 16 * 1024 * 1024;
// The content of a gzip member (1F 8B 08) or a zlib stream (78 9C); anything else (a zip archive
// among them) raises EZEDiDFeException "O seu compilador não tem suporte nativo a ZipFile.", and a
// content larger than kLimiteDocumentoDescompactado raises EZEDiDFeException saying so.
QByteArray Descompactar(const QByteArray& dados);
// One gzip member with the data.
QByteArray CompactarGzip(const QByteArray& dados);
