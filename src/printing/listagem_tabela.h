#pragma once

#include "platform/report/report_model.h"

class Dataset;
struct DescricaoTabela;

// The generic portrait listing of a lookup table: its visible columns in grid order (up to
// fourteen), under the table's title and the filter's description.
report::Report MontarListagemTabela(const Dataset& dados, const DescricaoTabela& descricao,
                                    const QString& subtitulo = {});

// Installs the lookup-table screen's listings (the print button previews them).
void RegistrarListagensTabelas();
