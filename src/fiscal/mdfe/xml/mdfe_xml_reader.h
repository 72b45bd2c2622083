#pragma once

// Fills a TMDFe from the XML of a manifest as issued ("MDFe") or processed ("mdfeProc", or as the
// portal also saves it, "MDFeProc" and "procMDFe"). The groups are read by walking the writer's descriptions;
// an element holding a code its table does not know stops the reading naming the element and the value.

#include "fiscal/dfe/xml_reader.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/mdfe/model/mdfe.h"

namespace mdfe {

class TMDFeXmlReader : public TZEDiXmlReader
{
public:
    explicit TMDFeXmlReader(TMDFe* mdfe) : MDFe(mdfe) {}

    TMDFe* MDFe;
    QString Arquivo; // the text to read

    bool LerXml() override;
    bool LerXml(const QString& texto)
    {
        Arquivo = texto;
        return LerXml();
    }

private:
    XmlDocPtr doc_;
};

} // namespace mdfe
