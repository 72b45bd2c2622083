#pragma once

#include <QByteArray>

// Inflates a deflate stream with zlib's window setting (gzip, zlib or raw) starting at `inicio`;
// false when the data is not a complete stream of that kind.
bool Inflar(const QByteArray& dados, int janela, qsizetype inicio, QByteArray& saida);
// The content of a gzip member (1F 8B 08) or a zlib stream (78 9C); anything else (a zip archive
// among them) raises EZEDiDFeException "O seu compilador não tem suporte nativo a ZipFile.".
QByteArray Descompactar(const QByteArray& dados);
// One gzip member with the data.
QByteArray CompactarGzip(const QByteArray& dados);
