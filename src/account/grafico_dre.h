#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <QStringList>

#include <vector>

// The income statement's chart of one row: the work table `rdegraf` of the scratch database
// (one row per month column: "001", "002"..., the month's amount and the row's monthly average)
// and what the chart window draws from it.

inline constexpr const char* TabelaGraficoDre = "rdegraf";

// Drops and recreates `rdegraf` and writes one row per month of the row, in one statement.
void PreencherGraficoDre(Connection& trabalho, const std::vector<double>& meses);
// "drop table if exists rdegraf".
void DescartarGraficoDre(Connection& trabalho);

struct GraficoDre
{
    QStringList rotulos;                // the table's `recno`, in order
    std::vector<double> totais, medias; // `total` and `media` of each row
    double totalGeral = 0, media = 0;   // the sum of `total`; that divided by the rows (0 when none)
};
GraficoDre LerGraficoDre(Connection& trabalho);

// Amounts in the chart's and print's titles: thousands separators and 2 decimals ("1.234,50").
QString NumeroDre(double valor);
// The chart's title lines: "Progressão de " + subject, "período de:" + start + " até " + end,
// "média mensal = " + the average.
QStringList TitulosGraficoDre(const QString& assunto, const QString& inicio, const QString& fim,
                              double media);
