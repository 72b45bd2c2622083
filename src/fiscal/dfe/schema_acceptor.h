#pragma once

// A fast acceptor of documents against a compiled schema set (`schema_model.h`): one walk of the
// tree that says a document is valid only when libxml2's validator would say so too; anything it
// cannot decide exactly (an invalid value, a construct outside the model, whitespace a type would
// normalise) is left to libxml2, which gives the message.

#include "fiscal/dfe/schema_model.h"

#include <libxml/tree.h>

#include <cstddef>
#include <memory>
#include <string>

namespace dfe::esquema {

// A year and month in its plain form only ("2025-01": a four-digit year from 1000 on, the month, no
// time zone) as year * 12 + month - 1; -1 for any other text.
long AnoMesSimples(const char* v, std::size_t n);

// The model of the schema file and of every file it includes or imports; none when the set uses a
// construct the acceptor does not map exactly.
std::shared_ptr<const Modelo> CompilarModelo(const std::string& arquivo);

// Whether the document is valid against the model. On true, the ID attributes are registered in
// the document as libxml2's validator registers them; on false nothing was changed.
bool AceitarDocumento(const Modelo& modelo, xmlDoc* doc);

} // namespace dfe::esquema
