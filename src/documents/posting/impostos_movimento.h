#pragma once

#include <QString>

// The taxes of a whole document, run after each item is stored: the tax routine writes them
// into the items and leaves the ICMS-ST total of the document, which the header total adds.
double ImpostosDoDocumento(const QString& tabelaItens, const QString& cliente, const QString& empresa,
                           const QString& numero);
