#pragma once

#include "products/listings/contexto_listagem.h"

// The analytic listing (three printed lines per product) over the context's product rows, and the
// price list by group (the groups as first met, their products by code). Both preview in the
// listings' report window.
void ImprimirListagemAnalitica(ContextoListagem& ctx);
void ImprimirListaPrecoPorGrupo(ContextoListagem& ctx);

// The ICMS rate of a tax code's text "[reduction](rate)": "0" for a code not found ("[-](-)").
QString AliquotaDoTributo(const QString& textoTributo);
