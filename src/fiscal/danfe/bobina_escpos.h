#pragma once

// A receipt laid out on the report layer, sent to a receipt printer of the POS device layer: each
// page is drawn at the printer's dot width as a black-and-white picture and goes out as raster
// graphics commands of the printer's family, followed by the paper cut, through the printer's
// port (a raw job of the print scheduler, a serial, USB or network port).

#include "devices/pos_types.h"
#include "platform/report/prepared_report.h"

#include <QImage>
#include <QString>

// The pages as the printer will print them: `larguraPontos` dots wide, dark pixels as dots.
QImage PaginaParaBobina(const report::PreparedReport& paginas, int pagina, int larguraPontos);
// Prints the pages `copias` times. Raises EZEDiNFeException, with the port's own message, when the
// printer cannot be reached.
void ImprimirNaBobina(const report::PreparedReport& paginas, TZEDiPosPrinterModelo modelo,
                      const QString& porta, int larguraPontos, int copias);
