#include "fiscal/nfe/xml/grupos_nfe.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

namespace nfe {

xmlNode* TNFeXmlWriter::GerarDetImpostoIS(int i)
{
    const auto& s = NFe.Det[static_cast<size_t>(i)].Imposto.IS;
    xmlNode* no = CreateElement("IS");
    Anexar(no,
           AddNode(tcStr, "UB03", "CSTIS", 3, 3, 1, CSTISToStr(s.CSTIS), "Código da situação tributária "));
    Anexar(no, AddNode(tcStr, "UB04", "cClassTribIS", 6, 6, 1, s.cClassTribIS,
                       "Código de Classificação Tributária do IBS e CBS"));
    if (!s.vBCIS.positivo() && !s.pIS.positivo() && !s.qTrib.positivo() && !s.vIS.positivo() &&
        s.uTrib.empty())
        return no;
    Anexar(no, AddNode(tcDe2, "UB06", "vBCIS", 1, 15, 1, s.vBCIS,
                       "Valor da Base de Cálculo do Imposto Seletivo"));
    Anexar(no, AddNode(tcDe2, "UB07", "pIS", 1, 5, 1, s.pIS, "Alíquota do Imposto Seletivo"));
    Anexar(no, AddNode(tcDe2, "UB08", "pISEspec", 1, 5, 0, s.pISEspec,
                       "Alíquota específica por unidade de medida apropriada"));
    if (!s.uTrib.empty() || s.qTrib.positivo()) {
        Anexar(no, AddNode(tcStr, "UB09", "uTrib", 1, 6, 1, s.uTrib, "Unidade Tributável"));
        Anexar(no, AddNode(tcDe4, "UB10", "qTrib", 1, 15, 0, s.qTrib, "Quantidade Tributável"));
    }
    Anexar(no, AddNode(tcDe2, "UB11", "vIS", 1, 15, 1, s.vIS, "Valor do Imposto Seletivo"));
    return no;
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
    const auto& t = NFe.Total.ISTot;
    if (!t.vIS.positivo())
        return nullptr;
    xmlNode* no = CreateElement("ISTot");
    Anexar(no, AddNode(tcDe2, "W35", "vIS", 1, 15, 1, t.vIS, "Valor Total do Imposto Seletivo"));
    return no;
}

xmlNode* TNFeXmlWriter::GerarIBSCBSTot()
{
    return GrupoIBSCBSTot().Escrever(*this, NFe.Total.IBSCBSTot);
}

} // namespace nfe
