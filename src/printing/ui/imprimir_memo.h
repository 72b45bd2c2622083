#pragma once

#include <QString>
#include <QStringList>

// A line of a card voucher may carry its own font size: "TOTAL#$14" prints "TOTAL" at 14
// points. Returns the text to print and sets `tamanho` when the line has a size.
QString LinhaMemoCartao(const QString& linha, int& tamanho, bool& comTamanho);

// Prints the lines of a receipt or voucher prepared as text, with the layout the printer
// model of the settings asks for: a page printer ("Laser ou Deskjet"), the card-voucher and
// thermal-driver layouts, the "Procomp" file, or raw text on the receipt printer. Without
// lines, the global scratch memo. False, with the user told, when the printer refused.
bool ImprimirMemo(const QString& modelo, int tamanhoFonte, const QStringList* memo = nullptr);
