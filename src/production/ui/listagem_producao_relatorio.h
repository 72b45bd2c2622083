#pragma once

#include "platform/report/report_model.h"
#include "production/listagens_producao.h"

class Dataset;

// The four listings of the order list on the generic A4 listing: the company logo, the listing's
// title, the filter and sort as the third title, its columns and sums, over its lines.
report::Report RelatorioListagemProducao(const Dataset& linhas, ListagemProducao tipo,
                                         const ListaProducao& lista);
