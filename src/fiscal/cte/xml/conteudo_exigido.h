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

// A note, key or other document carried holds cargo units or transport units, never both: the
// layout takes one of the two lists, and cargo units that go with transport units go inside them.
template <class D> bool DocumentoComAsDuasUnidades(const D& documento)
{
    return documento.infUnidCarga.Count() > 0 && documento.infUnidTransp.Count() > 0;
}
inline constexpr const char* MensagemUnidadesDeCarga =
    "Unidades de carga informadas junto com unidades de transporte - informe-as dentro das unidades de "
    "transporte";

// The first document carried (in the order written) that holds both unit lists, named for the
// user ("A NF-e 3525...", "A nota fiscal 123", "O documento 45"), or empty: only the documents of
// a kind that writes them count.
std::string DocumentoComUnidadesDeCargaETransporte(const TCTe& cte);

} // namespace cte
