#pragma once

// Validation of a written transport document against the official 4.00 schemas shipped with the
// program: the document's own schema, and the schema of the modal its infModal carries (the
// document schema leaves the modal open).

#include <string>

namespace esquema {

// Empty when the text is valid; otherwise the validator's messages. `arquivo` is a file of
// schemas/cte/v4_0.
std::string Validar(const std::string& xml, const std::string& arquivo);
// The first element inside infModal as a document of its own, or empty when there is none.
std::string Modal(const std::string& xml);
// The schema of a modal element ("rodo": cteModalRodoviario_v4.00.xsd, ...).
std::string SchemaDoModal(const std::string& modal);

} // namespace esquema
