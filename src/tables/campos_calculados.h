#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Dataset;

// A column of a lookup table's grid that is not stored: its text is read, row by row, from
// another table through the ids (or codes) the row holds. The lookups are data; one routine
// works them all out.
struct CampoCalculado
{
    QString nome;         // the calculated column
    int tamanho = 40;     // text length
    QString tabela{};     // the table read (empty: the reading is a whole expression)
    QStringList chaves{}; // its key columns, matched against the row's `origens` pairwise
    // The row's columns (or "<col>" patterns of them) the keys take; the first must be filled.
    QStringList origens;
    // The column read, or our own expression; "<col>" stands for the row's quoted value of col.
    QString leitura;
    // The first origin must be above 0 (an id) rather than merely filled (a code).
    bool idPositivo = false;
    QString semChave{};  // the text when the row has no key
    QString naoAchado{}; // the text when no row matches
};

// The calculated columns of a query, by the query's table ("setor", "departamento", "prisec",
// "ocorreuhst", "codorigfornec", "petmedicamento", "petdosevacina", "petvacina", "kit").
const std::vector<CampoCalculado>& CalculadosDe(const QString& tabela);

// Declares the calculated columns on the closed dataset (replacing any declared before) and
// installs the routine that fills them for each row read. Nothing is declared for a table
// without calculated columns.
void DeclararCalculados(Dataset& dados, const QString& tabela);

// The text of one calculated column for the dataset's current row.
QString ValorCalculado(Dataset& dados, const CampoCalculado& campo);

// The order of the rows by a calculated column's text, read next to each row (a row whose
// lookup finds nothing stays, first); empty when the column is not calculated by a lookup.
QString OrdemDoCalculado(const QString& tabela, const QString& campo);
