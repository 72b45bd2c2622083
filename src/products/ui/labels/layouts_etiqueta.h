#pragma once

#include "platform/report/report_model.h"
#include "products/labels/configuracao_etiqueta.h"
#include "products/labels/opcoes_etiqueta.h"

#include <memory>
#include <optional>

class QWidget;

// The bar-code kind of the generic layout: Interleaved 2 of 5 for "bcCode2OF5Interleaved",
// Code 39 for anything else.
report::Symbology SimbologiaGenerica(const QString& tipoeancodbarra);

// The report of a built-in layout over the print table (an empty name is the generic layout);
// nothing for a name that is a template title.
std::optional<report::Report> RelatorioEtiquetas(const QString& layout,
                                                 std::shared_ptr<const report::ReportSource> fonte,
                                                 const ConfiguracaoEtiqueta& config,
                                                 const OpcoesEtiqueta& opcoes);

// The generic and several-prices layouts, laid out from the settings and options.
report::Report RelatorioEtiquetaGenerica(std::shared_ptr<const report::ReportSource> fonte,
                                         const ConfiguracaoEtiqueta& config, const OpcoesEtiqueta& opcoes);
report::Report RelatorioEtiquetaVariosPrecos(std::shared_ptr<const report::ReportSource> fonte,
                                             const ConfiguracaoEtiqueta& config,
                                             const OpcoesEtiqueta& opcoes);

// Prints the print table in the layout: a built-in layout in the report window; a template title
// through its template. A title without a row in `impressaotipo` tells the user so and prints
// nothing. `foco` takes the focus when a template cannot be had.
void ImprimirEtiquetas(QWidget* tela, const QString& layout, const ConfiguracaoEtiqueta& config,
                       const OpcoesEtiqueta& opcoes, QWidget* foco);

// Opens the layout designer on the template of a layout title, over the print table and the
// settings as the template prints them. A built-in layout has no template: the user is told so.
void DesenharEtiqueta(QWidget* tela, const QString& layout, const OpcoesEtiqueta& opcoes, QWidget* foco);
