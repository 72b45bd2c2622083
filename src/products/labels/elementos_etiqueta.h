#pragma once

#include "platform/report/report_model.h"
#include "products/labels/configuracao_etiqueta.h"

#include <memory>

// Pieces the label forms share.
namespace etiqueta {

// A report over the print table with the page margins of the settings (millimetres).
report::Report NovoRelatorio(std::shared_ptr<const report::ReportSource> fonte,
                             const ConfiguracaoEtiqueta& config);
// A text bound to a column of the print table.
report::ReportElement Texto(const QString& nome, const QString& coluna, QRectF rect, double pontos = 7,
                            int alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
// A price of the print table with the display mask "R$#,##0.00".
report::ReportElement Preco(const QString& nome, const QString& coluna, QRectF rect, double pontos = 7);
// A bar code encoding a column of the print table.
report::ReportElement Barra(const QString& nome, const QString& coluna, QRectF rect,
                            report::Symbology simbologia = report::Symbology::Code39);
// The separator band after each label row: a line of hyphens when asked, two blanks otherwise.
void Separador(report::Report& r, double altura, bool linha);
// The page-footer band of the forms that have one.
void Rodape(report::Report& r, double altura);
// A position's letter (1 -> "A").
QString Letra(int n);

} // namespace etiqueta
