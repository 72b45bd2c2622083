#pragma once

class QWidget;
class ctrlTDBGrid;

// The expedition's item grid layout: column widths in percent of `referencia`'s width (two sets,
// by whether the grid shows the item's `empresabaixa`), the titles in `colorido`'s colour and font
// colour (column 6 centred when the tax situation `sittrib` shows instead), then the focus on
// `entrada`.
void AjustarColunasItens(ctrlTDBGrid* grade, const QWidget* referencia, const QWidget* colorido,
                         QWidget* entrada);
