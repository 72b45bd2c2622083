#pragma once

// The routines that carry a printout's settings into its report: printer, margins, PDF file, logo,
// and the few measurements several forms need (a text shrunk to fit, a column legend spread to a
// width). Class-level only: no state.

#include "fiscal/dfe/dfe_report.h"
#include "platform/report/report_model.h"

#include <QFont>
#include <QImage>
#include <QString>

class QPrinter;

class TDFeReportFortes
{
public:
    TDFeReportFortes() = delete;

    // The printer of a job: the one named by Impressora (an installed one, compared without
    // regard to case; an unknown name keeps the current printer), one-sided, NumCopias copies.
    // With NumCopias 0 the printer is left as it is.
    static void AjustarReport(QPrinter& impressora, const TZEDiDFeReport& componente);
    static void AjustarMargem(report::Report& relatorio, const TZEDiDFeReport& componente);
    // The full name of a PDF file: a name without a folder goes to the installation folder, and a
    // missing folder is created. Raises "Erro ao gerar PDF. ..." when there is no name or the
    // folder cannot be made.
    static QString AjustarFiltroPDF(const TZEDiDFeReport& componente, const QString& arquivo);
    // The logo: a picture file, or else the text itself as the picture's bytes. False (and an
    // empty picture) when neither gives a picture.
    static bool CarregarLogo(QImage& imagem, const QString& logo);
    // Lowers the memo's font a point at a time, down to `tamanhoMinimo` (at least 1), while its
    // text is wider than the memo.
    static void DiminuirFonteSeNecessario(report::ReportElement& memo, int tamanhoMinimo);
    // A legend or values line with "|" between columns, the separators turned into runs of blanks
    // so that the line is the longest that stays narrower than `largura` in `fonte`; the last
    // separators take the extra blank.
    static QString AjustarColunasLargura(const QString& texto, double largura, const QFont& fonte);
    // Proportional scaling or stretching of the logo (or neither: its own size, cut at the image's
    // edges), and its place and size when the settings give one.
    static void AjustarLogo(report::ReportElement& imagem, const TExpandeLogoMarcaConfig& config);

    // The spread form of a column legend for a length of `tamanho` characters.
    static QString EspalharColunas(const QString& texto, int tamanho);
    // The width of a text (its widest line) in a font, measured as the report lays it out.
    static double LarguraTexto(const QString& texto, const QFont& fonte);
};
