#pragma once

// What the 4.00 schemas demand of a document that its model may lack, checked where the writer
// writes it (an alert) and before signing (a refusal): a document without it could only be
// refused by the authority.

#include "fiscal/cte/model/cte.h"

#include <string>

namespace cte {

// A component of a GTV-e linked to a CT-e OS is written only when it has a value.
bool ComponenteGTVeComValor(const TinfGTVeCompCollectionItem& c);

// Whether the link has at least one component with a value: the schema asks for one "Comp" per
// link at least, and a zero component is never written.
bool GTVeComComponente(const TinfGTVeCollectionItem& g);

// The first GTV-e the CT-e OS links without a component of value, or nullptr (every other kind,
// or every link with one).
const TinfGTVeCollectionItem* GTVeSemComponente(const TCTe& cte);

// Whether `tpMed` (spaces around it aside) is one of the simplified CT-e's measure types: the
// codes "00" to "15" and "99". The other kinds take a free text.
bool CodigoTipoMedida(const std::string& tpMed);

// The position (from 1) in the cargo of the simplified CT-e of the first quantity whose measure
// type is not one of the codes, or 0 (every other kind, or every quantity with a code).
int QuantidadeSemCodigoDeMedida(const TCTe& cte);

} // namespace cte
