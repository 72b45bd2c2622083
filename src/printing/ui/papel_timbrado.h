#pragma once

#include "platform/report/report_model.h"

#include <QImage>
#include <QStringList>

// A free text on the union edition's letterhead: the configured top picture, the text and the
// bottom picture, on one A4 sheet.
class TPapelTimbrado
{
public:
    // Reads the two pictures of `configdolmex`; without a row the page has none.
    TPapelTimbrado();

    QStringList RlTexto; // the lines to print
    QImage QrTopo;
    QImage QrRodape;

    report::Report Montar() const;
};

// Previews the text on the letterhead through the report window.
void ImprimirPapelTimbrado(const QStringList& texto);
