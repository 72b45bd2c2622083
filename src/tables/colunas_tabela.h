#pragma once

#include <QStringList>

class Dataset;
struct DescricaoTabela;

// The visible columns of the table, in grid order, with their captions: what the grid shows and
// the listings print.
QStringList ColunasVisiveis(const Dataset& dados, const DescricaoTabela& descricao,
                            QStringList* legendas = nullptr);
