/*
 * Builds the imposto element of one item. GerarDetImposto calls one method per tax group and
 * appends the results in schema order, so moving a call moves the group in the XML.
 */
#include "fiscal/nfe/xml/grupos_nfe.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

namespace nfe {

xmlNode* TNFeXmlWriter::GerarDetImposto(int i)
{
    const auto& imp = NFe.Det[static_cast<size_t>(i)].Imposto;
    const double versao = NFe.infNFe.versao;
    xmlNode* no = CreateElement("imposto");
    Anexar(no,
           AddNode(tcDe2, "M02", "vTotTrib", 1, 15, 0, imp.vTotTrib, "Valor Aproximado Total de Tributos"));
    // An ISSQN situation marks a service by itself; a service-list code does so only above version
    // 3.0. With a code but istNenhum, version 4.0 takes the service branch and 3.0 the goods
    // branch.
    const bool servico = imp.ISSQN.cSitTrib != istNenhum || (versao > 3.0 && !imp.ISSQN.cListServ.empty());
    if (servico) {
        if (versao >= 3.0)
            Anexar(no, GerarDetImpostoIPI(i));
        Anexar(no, GerarDetImpostoISSQN(i));
    } else {
        Anexar(no, GerarDetImpostoICMS(i));
        Anexar(no, GerarDetImpostoIPI(i));
        Anexar(no, GerarDetImpostoII(i));
    }
    Anexar(no, GerarDetImpostoPIS(i));
    Anexar(no, GerarDetImpostoPISST(i));
    Anexar(no, GerarDetImpostoCOFINS(i));
    Anexar(no, GerarDetImpostoCOFINSST(i));
    if (imp.ICMSUFDest.pICMSInterPart.positivo())
        Anexar(no, GerarDetImpostoICMSUFDest(i));
    // The older writer knows none of the tax-reform groups.
    if (EscritorAnterior)
        return no;
    if (imp.IS.vBCIS.positivo())
        Anexar(no, GerarDetImpostoIS(i));
    Anexar(no, GerarDetImpostoIBSCBS(i));
    return no;
}

xmlNode* TNFeXmlWriter::GerarDetImpostoICMS(int i)
{
    return GrupoICMS().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.ICMS);
}

} // namespace nfe
