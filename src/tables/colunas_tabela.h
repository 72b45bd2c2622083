#pragma once

#include <QStringList>

class Dataset;
struct DescricaoTabela;

// The visible columns of the table, in grid order, with their captions: what the grid shows and
// the listings print.
QStringList ColunasVisiveis(const Dataset& dados, const DescricaoTabela& descricao,
                            QStringList* legendas = nullptr);

enum class FieldType;

// The text a cell shows by its column's display pattern: "#,##0.00" (a comma among the integer
// digits groups thousands, the digits after the point are the decimals), "dd/mm/yyyy hh:mm"
// ("mm" right after "hh" is the minutes), "hh:mm". `texto` is the field's own text (numbers with
// a point, moments as dd/MM/yyyy HH:mm:ss, times as HH:mm:ss); it stays as it is when the pattern
// is empty or the text is not a number, a moment or a time of the field's kind.
QString TextoNoFormato(FieldType tipo, const QString& texto, const QString& formato);
