#pragma once

// Fills a TCTe from the XML of a transport document of layout 3.00 or 4.00 (and the older element
// names it still meets): a bare CTe, CTeOS, CTeSimp or GTVe, or the processed document that wraps
// it with its authorisation protocol. The text is parsed by the common layer's safe parser (no DTD,
// no entity expansion, no network). The document is read into a new model that replaces the
// target only when the whole reading succeeded: a broken text, a missing group or attribute, or a
// code no table knows ends the reading with an EZEDiException and leaves the target as it was.

#include "fiscal/cte/model/cte.h"

#include <string>

namespace cte {

class TCTeXmlReader
{
public:
    explicit TCTeXmlReader(TCTe* cte) : CTe(cte) {}

    TCTe* CTe = nullptr;
    std::string TextoXml;

    // True when the document was read; raises otherwise.
    bool LerXml();
};

} // namespace cte
