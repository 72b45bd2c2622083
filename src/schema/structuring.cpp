#include "schema/structuring.h"

// Provisional: the table catalogue is not in place yet, so a run creates nothing.
void EstruturarTabelas(const QString&, const QString&, const QString&, const QString&, int, const QString&) {}
void EstruturarTabelasLocais(const QString&) {}
