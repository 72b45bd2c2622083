#pragma once

// Definitions of the conversions declared with NFE_DECLARA_TABELA and NFE_DECLARA_ARRAY.

#include "fiscal/dfe/tabela_macros.h"

#define NFE_TABELA DFE_TABELA
#define NFE_ARRAY DFE_ARRAY
