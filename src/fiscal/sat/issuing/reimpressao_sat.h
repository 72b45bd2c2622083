#pragma once

// What the SAT menu does with CF-e already stored in `danfecfe`, without the device: a sale's
// receipt printed again (full or summary) and the authorised XML of a period written to the
// contingency folder. Rows are found in the environment of the company's settings.

#include <QString>

class TEmissaoSat;

// Prints the full (or summary) receipt of the sale's authorised CF-e again; false when the
// number has no authorised CF-e (the user was told) or the component could not start.
bool ReimprimirExtratoSat(TEmissaoSat& emissao, const QString& empresa, const QString& numero, bool resumido);

// The contingency folder: xml/CFe in the program folder.
QString PastaContingenciaCFe();

// Writes the authorised XML of every CF-e issued in the period ("dd/mm/yyyy hh:mm", both
// included; every company's, as the device keeps them) as "AD" + key + ".xml" into the
// contingency folder, replacing files already there. `empresa` is the company chosen on the
// panel, whose settings give the environment. The number of files written; -1 when the period or
// the company was refused or nothing was found (the user was told).
int ExportarXmlContingenciaSat(TEmissaoSat& emissao, const QString& empresa, const QString& inicio,
                               const QString& fim);
