#include "fiscal/nfe/xml/grupos_nfe.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

namespace nfe {

xmlNode* TNFeXmlWriter::GerarDetImpostoIS(int i)
{
    return GrupoIS().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.IS);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoIBSCBS(int i)
{
    xmlNode* no = GrupoIBSCBS().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.IBSCBS);
    // The totals group is written when any item carries the group, not only the last one.
    if (no)
        GerouIBSCBS = true;
    return no;
}

xmlNode* TNFeXmlWriter::GerarISTot()
{
    return GrupoISTot().Escrever(*this, NFe.Total.ISTot);
}

xmlNode* TNFeXmlWriter::GerarIBSCBSTot()
{
    return GrupoIBSCBSTot().Escrever(*this, NFe.Total.IBSCBSTot);
}

} // namespace nfe
