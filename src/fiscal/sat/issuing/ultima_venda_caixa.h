#pragma once

#include <QString>

// The sale last posted at this cash desk, from this machine's own `configgrl<machine>` row;
// empty when it has none. A failing read throws the database's error.
QString LerUltimaVendaCaixa();
