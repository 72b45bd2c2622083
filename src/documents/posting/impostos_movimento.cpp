/*
 * Returns 0 for every document and writes nothing, whatever its arguments.
 */
#include "documents/posting/impostos_movimento.h"

double ImpostosDoDocumento(const QString&, const QString&, const QString&, const QString&)
{
    return 0;
}
