#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <QStringList>

#include <vector>

// The income statement's print: the grid copied as texts into a print table of the scratch
// database (`recno`, `indice`, `ref1`..`ref12`, `total`), one row per grid row after the title
// row, which the layout "dre11102017.fr3" reads.

inline constexpr const char* ModeloImpressaoDre = "dre11102017.fr3";
inline constexpr int MesesImpressaoDre = 12;
inline constexpr const char* TituloImpressaoDre = "DRE - Demonstrativo resultado do exercício";

// The print's progress notice at step `etapa` of five ("1 / 5 " ... "5 / 5 "): 1 before the
// subtitle, 2 before the print table, 3 before its title row, 4 before the statement's rows and
// 5 after them.
void EtapaImpressaoDre(int etapa);

// "período de " + start + " até " + end, then " | " and the companies when any is ticked:
// "empresas despesa(...) | empresas receita(...)" (the revenue list empty when none is ticked),
// or the revenue ones alone.
QString SubtituloDre(const QString& inicio, const QString& fim, const QStringList& empresasDespesa,
                     const QStringList& empresasReceita);

// The grid as the print sees it: the titles of columns 1 on (months, then the total) and each
// row's label and cells (column 0 is the label).
struct GradeImpressaoDre
{
    QStringList titulos;
    std::vector<QStringList> linhas; // label, then the cells of columns 1 on
};

// The 14 texts of each print row (`indice`, `ref1`..`ref12`, `total`): the title row first
// ("Ano/Mês" and the column titles), then each grid row with its label trimmed, an empty cell as
// "0,00" and the columns after the total column empty.
std::vector<QStringList> LinhasImpressaoDre(const GradeImpressaoDre& grade);

// Creates the print table `nome` on the scratch connection and writes the rows in one unit,
// telling steps 2 to 5.
void GravarImpressaoDre(Connection& trabalho, const QString& nome, const std::vector<QStringList>& linhas);
