#pragma once

#include "products/listings/contexto_listagem.h"

// Produces the listing of a catalogue item over the context's product rows: the direct listings
// straight from the rows, the per-product and grid work tables, the grouped listings and the two
// banded listings. False when nothing was printed.
bool GerarListagem(const QString& item, ContextoListagem& ctx);
