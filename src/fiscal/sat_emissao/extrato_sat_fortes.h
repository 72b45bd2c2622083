#pragma once

// The CF-e receipt laid out on the banded report layer: the sale (full or summary) and the
// cancellation, sent to the printer the settings name, shown in the preview, or written as PDF.

#include "fiscal/sat_emissao/extrato_sat.h"

#include <QImage>

class QIODevice;
namespace report {
class Report;
}

class TZEDiSATExtratoFortes : public TZEDiSATExtratoBase
{
public:
    TZEDiSATExtratoFortes();

    int LarguraBobina = 302;
    int EspacoFinal = 0;
    int LogoWidth = 77;
    int LogoHeigth = 50;
    bool LogoVisible = true;
    QImage PictureLogo;
    // The PDF written into a caller's stream instead of a file (cleared after each print).
    QIODevice* StreamSaida = nullptr;

    // The report of the current documents, as Imprimir lays it out.
    void Montar(report::Report& relatorio);

protected:
    void Imprimir() override;
};
