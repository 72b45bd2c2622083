#pragma once

// The ICMS situation groups of the transport documents: which group a situation writes, and the
// situations a kind's layout has no place for.

#include "fiscal/cte/model/cte.h"

#include <string>

namespace cte {

// The group the writer writes for `situacao` ("ICMS00" to "ICMSSN"), or nullptr for a situation
// without one (the ICMS element then stays empty). The choice is by situation, not by code: the
// later situations that repeat the codes "10", "41", "60" and "90" have none.
const char* GrupoSituacaoICMS(TpcnCSTIcms situacao);

// The description of the document's ICMS situation ("60 - ICMS COBRADO POR SUBSTITUIÇÃO
// TRIBUTÁRIA") when the layout of its kind has no group for it, empty when it has one: no kind has
// a group for a situation the writer leaves empty, and the CT-e OS none for the tax already
// withheld by substitution. The GTV-e carries no ICMS.
std::string SituacaoICMSForaDoLeiaute(const TCTe& cte);

} // namespace cte
