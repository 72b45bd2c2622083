#pragma once

#include "platform/report/report_model.h"

#include <QString>

// The classic three-part boleto page kept as a template (delivery receipt, payer's receipt,
// compensation part), with the design's placeholder texts and no data: nothing in the system
// opens it. Its logo is "bmp/logoboleto.bmp" under the current folder.
class TLayoutBoleto
{
public:
    TLayoutBoleto();
    QString caption() const { return QStringLiteral("LayoutBoleto"); }
    void FormCreate() {}
    // The report, its logo loaded as the first band prints. A logo that cannot be read leaves
    // the picture empty and the page prints.
    report::Report& LayoutBoleto() { return relatorio_; }

private:
    report::Report relatorio_;
};
