#pragma once

#include "platform/report/report_model.h"

class Dataset;
struct DescricaoTabela;

// The generic portrait listing of the open table: its visible columns in grid order (up to
// fourteen), under the table's title and the filter's description.
report::Report MontarListagemTabela(const Dataset& dados, const DescricaoTabela& descricao,
                                    const QString& subtitulo = {});
// The visible columns of the table, in grid order, with their captions.
QStringList ColunasVisiveis(const Dataset& dados, const DescricaoTabela& descricao,
                            QStringList* legendas = nullptr);
