#pragma once

#include <QString>
#include <QStringList>

// The layouts whose provider takes one RPS per lote or per call (SISTEMAS4R, CONAM, MAKERPLANET) count the
// RPS of a TX2 before converting it: a second one would be written over the first.

// The text of a TX2 given as text or as a file path.
QString TextoDoTx2(const QString& tx2OuArquivo);
// The RPS records ("INCLUIRRPS" lines, any letter case) of a TX2 given as text or as a file path.
int RpsNoTx2(const QString& tx2OuArquivo);
// The field name of a TX2 line ("Nome=valor"), without the blanks around the line.
QString NomeDoCampoTx2(const QString& linha);
// Whether the lines are the screen's own TX2 (its field names, "CpfCnpjPrestador" among them)
// rather than one already written in a provider's own names.
bool Tx2DaTela(const QStringList& linhas);
// A money, quantity or rate value of the screen's TX2 (decimal comma or point) as a provider's
// documents write it: the exact decimal with `casas` places, rounded half-up at the last; a rate
// in percent (`percentual`) as its fraction. A text that is no number goes as it is, trimmed.
QString DecimalDoTx2(const QString& valor, int casas = 2, bool percentual = false);
