/*
 * Turns the tax data of one item into XML nodes, mostly by handing the matching part of Imposto to
 * a group object that does the writing. IPI, II and the returned-goods group add rules of their
 * own before or instead of that. The index i is zero-based and must lie within NFe.Det.
 */
#include "fiscal/nfe/xml/grupos_nfe.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

namespace nfe {

xmlNode* TNFeXmlWriter::GerarDetImpostoIPI(int i)
{
    // The reference is not const because the default below is stored in the note itself. Aplica is
    // asked first, so an item whose IPI group is not written keeps its empty code.
    auto& ipi = NFe.Det[static_cast<size_t>(i)].Imposto.IPI;
    // A written group without a framing code takes the general one, in the note as well.
    if (ipi.cEnq.empty() && GrupoIPI().Aplica(*this, ipi))
        ipi.cEnq = "999";
    return GrupoIPI().Escrever(*this, ipi);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoII(int i)
{
    const auto& item = NFe.Det[static_cast<size_t>(i)];
    const auto& ii = item.Imposto.II;
    // Written with values, or on an import (CFOP 3xxx) even without them.
    if (!ii.vBC.positivo() && !ii.vDespAdu.positivo() && !ii.vII.positivo() && !ii.vIOF.positivo() &&
        (item.Prod.CFOP.empty() || item.Prod.CFOP[0] != '3'))
        return nullptr;
    return GrupoII().Escrever(*this, ii);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoPIS(int i)
{
    return GrupoPIS().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.PIS);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoCOFINS(int i)
{
    return GrupoCOFINS().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.COFINS);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoPISST(int i)
{
    return GrupoPISST().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.PISST);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoCOFINSST(int i)
{
    return GrupoCOFINSST().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.COFINSST);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoISSQN(int i)
{
    return GrupoISSQN().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.ISSQN);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoICMSUFDest(int i)
{
    return GrupoICMSUFDest().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.ICMSUFDest);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoDevol(int i)
{
    const auto& item = NFe.Det[static_cast<size_t>(i)];
    // There is no test for empty values here: each call yields impostoDevol with its nested IPI,
    // both fields being required, so whether to write the group is the caller's decision.
    xmlNode* no = CreateElement("impostoDevol");
    Anexar(no, AddNode(tcDe2, "U51", "pDevol", 1, 5, 1, item.pDevol, "Percentual da Mercadoria Devolvida"));
    xmlNode* ipi = CreateElement("IPI");
    Anexar(ipi, AddNode(tcDe2, "U61", "vIPIDevol", 1, 15, 1, item.vIPIDevol, "Valor do IPI Devolvido"));
    Anexar(no, ipi);
    return no;
}

} // namespace nfe
