#pragma once

// The shop's rounding of an item's money at the cent ("metodoaproximacao" of the general
// settings: "T" cuts, anything else rounds the halves up), on an exact amount.

#include "core/business/dinheiro.h"
#include "core/config/settings.h"

// Whether the shop cuts an item's money at the cent instead of rounding it.
inline bool CortaCentavosItem()
{
    return Settings().text("metodoaproximacao").trimmed().toUpper() == "T";
}

inline Dinheiro ArredondaItem(Dinheiro valor)
{
    if (CortaCentavosItem())
        return RazaoTruncada(valor, Dinheiro::deInteiro(1), Dinheiro::deInteiro(1), 2);
    return valor.emCentavos();
}
