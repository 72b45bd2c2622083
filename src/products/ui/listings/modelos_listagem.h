#pragma once

#include "products/listings/catalogo_listagens.h"

// Gives every template name of the product listings our own layout over the report data module's
// queries (the listing rows in the first, the company row with its logo in another).
void RegistrarModelosListagem(const NomesListagem& nomes);

// The template file of a listing number ("" for the two listings that are not templates).
QString ModeloDaListagem(int numero);
