#pragma once

#include <QString>

// Moving a commercial document, with its items and their stock, from one company to another.

// Moves the document `numero` of `tabelaMovimento` (items in tabelaMovimento + "det" and
// `tabelaDetalhe`) from `empresaDocumento` to `empresaNova`: each item whose stock company is not
// fixed gives its quantity back to the old company's stock and takes it from the new one (the
// other way round for entries). All or nothing: false, after a message, when an item's product
// is missing in the new company's stock registry or a statement fails; nothing is then changed.
bool TrocarEmpresaDocumento(const QString& empresaDocumento, const QString& empresaNova,
                            const QString& numero, const QString& tabelaMovimento,
                            const QString& tabelaDetalhe);
