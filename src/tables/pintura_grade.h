#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

// The row painters of the lookup-table screen's grid, as rules that run without a window: which
// background and text colour a cell gets from its row, its column and its state. The grid's
// delegate asks them for every cell.
enum class PintorLinha { Basico, Saldo, Modulo, SysInt, Sindicato, IcAtividade, Dental };

struct CelulaGrade
{
    QString coluna;                                 // field name of the cell
    int numeroRegistro = 0;                         // 1-based position of the row
    bool selecionada = false;                       // selected in the focused grid
    bool somenteLeitura = false;                    // the column is not typed into
    std::function<QString(const QString&)> valor{}; // the row's stored text of a field
};

struct CoresCelula
{
    std::optional<QColor> fundo; // empty keeps the grid's own
    std::optional<QColor> texto;
    // The organizer glyph at the cell's top-left corner, the text beside it (a union record
    // linked to the organizer).
    bool glifoOrganizador = false;
};

// The painter a table gets: the module catalogue, the system messages, the balances, the union
// records, the organizer's activities and the dental symbol tables have their own; every other
// table the basic one.
PintorLinha PintorDaTabela(const QString& tabela);
CoresCelula PintarCelula(PintorLinha pintor, const QString& tabela, const CelulaGrade& celula);

// The title of the sort column: green with white text.
inline const QColor FundoTituloOrdem{0, 128, 0};
