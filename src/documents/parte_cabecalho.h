#pragma once

#include "core/business/dinheiro.h"
#include "documents/linhas_documento.h"

// The share of a header's discount and surcharge that goes with `parte` of its items' value
// `todo` when another document takes that part: each in proportion, to the cent with the halves
// up, so what stays (the header's amount less the share) and the share add up to the header's.
// The whole when the part is the whole.
struct ParteCabecalho
{
    Dinheiro desconto, acrescimo;
};
ParteCabecalho ParteDoCabecalho(const LinhaDocumento& cabecalho, Dinheiro parte, Dinheiro todo);
