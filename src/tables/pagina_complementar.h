#pragma once

#include "tables/pintura_grade.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The rules of the pages below (or beside) the lookup-table grid, without a window: which
// label-and-edit pairs the complementary page shows, how tall the page area becomes, the zoom
// of the rich-text pages, and which picture column a "clear" empties.

// Slots 0 to 51 of the complementary page, each empty or a column name.
using CamposComplementares = std::array<QString, 52>;

// One row panel of the complementary page (Pn1 to Pn5) with the slots it shows, in order.
struct LinhaComplementar
{
    int painel = 0; // 1 to 5
    std::vector<int> posicoes;
};

// The rows shown: a row is led by slot 0, 11, 21, 31 or 41 and shows its filled slots up to
// the next row's first (slots 20 and 30 never); a row whose first slot is empty stays hidden.
std::vector<LinhaComplementar> LinhasComplementares(const CamposComplementares& campos);

// How many row heights the page area takes for the lowest row shown (Pn5 six, Pn4 five, Pn3
// four, Pn2 three, Pn1 two); 0 without rows (the area then takes 30 per cent of the window).
int AlturasDaPagina(const std::vector<LinhaComplementar>& linhas);

// The next state of the zoom buttons from the hint of the one clicked and the page's own size
// (the tag, per cent; 0 means 30). Nothing for a hint that names no state.
struct PassoZoom
{
    bool largura = false; // the page stands beside the grid: its width changes
    int percentual = 0;   // of the window's height (or width)
    QString dica;         // the new hint of every zoom button
    QString glifo;        // the picture of the buttons, under the program folder
};
std::optional<PassoZoom> ProximoZoom(const QString& dica, int tag);

// The picture column the "Apagar Foto" button empties for the table (or named query) on the
// page shown; empty when that page of that table has none (nothing is changed then).
QString ColunaImagemALimpar(const QString& tabela, bool paginaTablet);

// The cells of the detail grid below the main one, whatever its table: even rows light blue, the
// focused cell yellow with black text, a read-only column grey with black text, each later rule
// over the ones before (a read-only cell stays grey under the focus).
CoresCelula CoresCelulaDetalhe(const CelulaGrade& celula);
