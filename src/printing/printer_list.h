#pragma once

#include "platform/print/print_scheduler.h"

#include <QString>
#include <QStringList>

// The printers of this machine, from CUPS. A machine without any printer still prints: the
// program's own PDF printer, which writes files into the installation folder, is always
// listed last and is the default printer when CUPS names none.
inline const QString ImpressoraPdf = "Nivaro PDF";

// Index of the selected printer and of the default printer in `ListaImpressoras()`, and the
// selected printer's paper size in millimetres (defaults "0", "0", "210", "297").
extern QString& IndiceImpressora;
extern QString& IndiceImpressoraPadrao;
extern QString& LarguraPapel;
extern QString& AlturaPapel;

// The printer lists wait `EsperaAgendadorImpressaoMs` for each answer of the print scheduler:
// one that stops answering leaves the program's PDF printer alone in the list.
QStringList ListaImpressoras(int esperaMs = EsperaAgendadorImpressaoMs);
QString NomeImpressoraPadrao(int esperaMs = EsperaAgendadorImpressaoMs);
// The folder where the PDF printer writes its files.
QString PastaImpressoraPdf();
// Fills the printer list of the global-state form and the default printer's index.
void CarregarImpressoras();
