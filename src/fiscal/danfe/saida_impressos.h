#pragma once

// Where the prepared pages of a printout go: the preview, the printer the settings name, a PDF
// file or a caller's stream. A print that cannot reach its printer raises, never vanishes.

#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"

#include <QString>

class QIODevice;
class TZEDiDFeReport;

// The document creator every printout of the NF-e writes into its PDFs.
inline const char* const kCriadorPDFNFe = "Projeto ZEDi (Componente NF-e)";

// Previews the pages (the preview's print button prints them) or prints them at once, by
// MostraPreview; with MostraSetup (and no preview) the printer dialog comes first, and cancelling
// it prints nothing.
void ImprimirPaginas(const report::PreparedReport& paginas, const TZEDiDFeReport& componente,
                     const QString& tituloPreview);
// Prints the pages on the printer the settings name, as a PDF job of the print scheduler. Raises
// when the scheduler refuses the job or cannot be reached.
void ImprimirNaImpressora(const report::PreparedReport& paginas, const TZEDiDFeReport& componente,
                          bool mostrarSetup);
// Writes the pages as a PDF file readable by its user only (AjustarFiltroPDF decides the folder);
// returns the full name written.
QString GravarPDF(const report::PreparedReport& paginas, const TZEDiDFeReport& componente,
                  const QString& arquivo, const report::PdfInfo& info);
// Writes the pages as a PDF into the stream, emptying it first.
void GravarPDF(const report::PreparedReport& paginas, QIODevice& stream, const report::PdfInfo& info);
