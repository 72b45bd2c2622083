#pragma once

#include <QString>

// The layouts whose provider takes one RPS per lote or per call (SISTEMAS4R, CONAM, MAKERPLANET) count the
// RPS of a TX2 before converting it: a second one would be written over the first.

// The text of a TX2 given as text or as a file path.
QString TextoDoTx2(const QString& tx2OuArquivo);
// The RPS records ("INCLUIRRPS" lines, any letter case) of a TX2 given as text or as a file path.
int RpsNoTx2(const QString& tx2OuArquivo);
