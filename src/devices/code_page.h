#pragma once

#include "devices/pos_types.h"

#include <QByteArray>
#include <QString>

// The code page numbers the printers are told (437, 850, 852, 860, 65001 for UTF-8, 1252; 0 none).
int NumeroPaginaDeCodigo(TZEDiPosPaginaCodigo pagina);

// The text in the printer's code page. Characters the page lacks are written as their nearest
// letter where there is one, else "?". Without a code page the accents are stripped and the
// rest is written as the Windows Latin page.
QByteArray TextoNaPaginaDeCodigo(const QString& texto, TZEDiPosPaginaCodigo pagina);

// The text with every accented Latin letter replaced by its plain letter.
QString TirarAcentosImpressora(const QString& texto);
