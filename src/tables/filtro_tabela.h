#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The filter panel's criteria of a table, stated as data. Each criterion applies only when its
// field is filled; the values reach the SQL through the quoting helper, so a quote or backslash
// typed in a field is searched for as text.
struct CriterioFiltro
{
    enum class Tipo {
        Prefixo,
        Contem,
        Igual,
        DataMaiorIgual,
        DataMenorIgual,
        DataIgual,
        DataHoraMaiorIgual,
        DataHoraMenorIgual
    };
    QString campo;  // the panel's field ("FtCidadeCodigo")
    QString rotulo; // its label
    Tipo tipo;
    QString coluna;
};

struct PaginaFiltro
{
    QString tabela;
    QString pagina; // "PgCidade"
    QString titulo; // the caption's text before the row count
    std::vector<CriterioFiltro> criterios;
};

// The page of a table (null: the table has no filter).
const PaginaFiltro* PaginaFiltroDe(const QString& tabela);
// The where clause of the filled fields (values in the order of the criteria), with " where " in
// front; empty when no field is filled. A date field that does not read as a date is skipped.
QString MontarCondicaoFiltro(const PaginaFiltro& pagina, const QStringList& valores);
