#pragma once

#include "platform/report/report_model.h"

class Dataset;
struct DescricaoTabela;

// The generic portrait listing of a lookup table: its visible columns in grid order (up to
// fourteen), under the table's title and the filter's description.
report::Report MontarListagemTabela(const Dataset& dados, const DescricaoTabela& descricao,
                                    const QString& subtitulo = {});

struct PedidoListagemTabela;
// The listing the print button asked for: the kind's columns over the rows it was given (the
// grid's, or the lines packed in the print work table), or the generic listing of the visible
// columns when the kind is none of them.
report::Report MontarListagemPedida(const PedidoListagemTabela& pedido);

// Installs the lookup-table screen's listings (the print button previews them).
void RegistrarListagensTabelas();
