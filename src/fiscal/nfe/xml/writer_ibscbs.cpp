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
    const auto& t = NFe.Det[static_cast<size_t>(i)].Imposto.IBSCBS;
    if (t.CST == cstIBSCBSNenhum || t.cClassTrib.empty())
        return nullptr;
    // The totals group is written when any item carries the group, not only the last one.
    GerouIBSCBS = true;
    const int mod = NFe.Ide.mod;
    const auto& compraGov = NFe.Ide.gCompraGov;
    xmlNode* no = CreateElement("IBSCBS");
    Anexar(no,
           AddNode(tcStr, "UB12", "CST", 3, 3, 1, CSTIBSCBSToStr(t.CST), "Código da situação tributária "));
    Anexar(no, AddNode(tcStr, "UB13", "cClassTrib", 6, 6, 1, t.cClassTrib,
                       "Código de Classificação Tributária do IBS e CBS"));
    auto p4 = [&](xmlNode* pai, const char* id, const char* tag, const Decimal& v, const char* d,
                  int occ = 1) { Anexar(pai, AddNode(tcDe4, id, tag, 1, 7, occ, v, d)); };
    auto v2 = [&](xmlNode* pai, const char* id, const char* tag, const Decimal& v, const char* d,
                  int occ = 1) { Anexar(pai, AddNode(tcDe2, id, tag, 1, 15, occ, v, d)); };
    auto esfera = [&](const char* nome, const char* pTag, const char* pDesc, const char* idP,
                      const Decimal& p, const TgDif& dif, const TgDevTrib& dev, const TgRed& red,
                      const char* vTag, const char* vDesc, const char* idV, const Decimal& v) {
        xmlNode* e = CreateElement(nome);
        p4(e, idP, pTag, p, pDesc);
        if (dif.pDif.positivo()) {
            xmlNode* g = CreateElement("gDif");
            p4(g, "UB22", "pDif", dif.pDif, "Percentual do diferimento");
            v2(g, "UB23", "vDif", dif.vDif, "Valor do Diferimento");
            Anexar(e, g);
        }
        if (dev.vDevTrib.positivo()) {
            xmlNode* g = CreateElement("gDevTrib");
            v2(g, "UB25", "vDevTrib", dev.vDevTrib, "Valor do tributo devolvido");
            Anexar(e, g);
        }
        if (red.pRedAliq.positivo() || red.pAliqEfet.positivo() || compraGov.pRedutor.positivo()) {
            xmlNode* g = CreateElement("gRed");
            p4(g, "UB27", "pRedAliq", red.pRedAliq, "Percentual da redução de alíquota");
            p4(g, "UB28", "pAliqEfet", red.pAliqEfet,
               "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo");
            Anexar(e, g);
        }
        v2(e, idV, vTag, v, vDesc);
        return e;
    };
    auto credPres = [&](const char* nome, const TgIBSCBSCredPres& c) {
        xmlNode* e = CreateElement(nome);
        Anexar(e, AddNode(tcStr, "UB56", "cCredPres", 2, 2, 1, cCredPresToStr(c.cCredPres),
                          "Código de Classificação do Crédito Presumido"));
        p4(e, "UB57", "pCredPres", c.pCredPres, "Percentual do Crédito Presumido");
        if (c.vCredPres.positivo())
            v2(e, "UB58", "vCredPres", c.vCredPres, "Valor do Crédito Presumido");
        else
            v2(e, "UB59", "vCredPresCondSus", c.vCredPresCondSus,
               "Valor do Crédito Presumido em condição suspensiva.");
        return e;
    };
    auto grupo = [&]() {
        const auto& g = t.gIBSCBS;
        xmlNode* e = CreateElement("gIBSCBS");
        v2(e, "UB16", "vBC", g.vBC, "Valor da BC do ICMS");
        Anexar(e, esfera("gIBSUF", "pIBSUF", "Alíquota do IBS de competência das UF", "UB18", g.gIBSUF.pIBSUF,
                         g.gIBSUF.gDif, g.gIBSUF.gDevTrib, g.gIBSUF.gRed, "vIBSUF",
                         "Valor do IBS de competência da UF", "UB35", g.gIBSUF.vIBSUF));
        Anexar(e, esfera("gIBSMun", "pIBSMun", "Alíquota do IBS de competência do Município", "UB18",
                         g.gIBSMun.pIBSMun, g.gIBSMun.gDif, g.gIBSMun.gDevTrib, g.gIBSMun.gRed, "vIBSMun",
                         "Valor do IBS de competência do Município", "UB35", g.gIBSMun.vIBSMun));
        // The national schema wants the item's IBS between the municipal share and the CBS.
        v2(e, "UB54", "vIBS", g.vIBS, "Valor do IBS");
        Anexar(e, esfera("gCBS", "pCBS", "Alíquota da CBS", "UB61", g.gCBS.pCBS, g.gCBS.gDif, g.gCBS.gDevTrib,
                         g.gCBS.gRed, "vCBS", "Valor da CBS", "UB83", g.gCBS.vCBS));
        if (g.gTribRegular.pAliqEfetRegIBSUF.positivo()) {
            const auto& r = g.gTribRegular;
            xmlNode* x = CreateElement("gTribRegular");
            Anexar(x, AddNode(tcStr, "#56", "CSTReg", 3, 3, 1, CSTIBSCBSToStr(r.CSTReg),
                              "Código da situação tributária "));
            Anexar(x, AddNode(tcStr, "#57", "cClassTribReg", 6, 6, 1, r.cClassTribReg,
                              "Código de Classificação Tributária do IBS e CBS"));
            p4(x, "#58", "pAliqEfetRegIBSUF", r.pAliqEfetRegIBSUF, "Valor da alíquota");
            v2(x, "#59", "vTribRegIBSUF", r.vTribRegIBSUF, "Valor do Tributo");
            p4(x, "#60", "pAliqEfetRegIBSMun", r.pAliqEfetRegIBSMun, "Valor da alíquota");
            v2(x, "#61", "vTribRegIBSMun", r.vTribRegIBSMun, "Valor do Tributo");
            p4(x, "#62", "pAliqEfetRegCBS", r.pAliqEfetRegCBS, "Valor da alíquota");
            v2(x, "#63", "vTribRegCBS", r.vTribRegCBS, "Valor do Tributo");
            Anexar(e, x);
        }
        if (g.gIBSCredPres.pCredPres.positivo())
            Anexar(e, credPres("gIBSCredPres", g.gIBSCredPres));
        if (g.gCBSCredPres.pCredPres.positivo())
            Anexar(e, credPres("gCBSCredPres", g.gCBSCredPres));
        if (g.gTribCompraGov.pAliqIBSUF.positivo() && compraGov.tpEnteGov != tegNenhum) {
            const auto& c = g.gTribCompraGov;
            xmlNode* x = CreateElement("gTribCompraGov");
            p4(x, "#1", "pAliqIBSUF", c.pAliqIBSUF, "Aliquota do IBS UF");
            v2(x, "#1", "vTribIBSUF", c.vTribIBSUF, "Valor da Tributação do IBS UF");
            p4(x, "#1", "pAliqIBSMun", c.pAliqIBSMun, "Aliquota do IBS Municipal");
            v2(x, "#1", "vTribIBSMun", c.vTribIBSMun, "Valor da Tributação do IBS Municipal");
            p4(x, "#1", "pAliqCBS", c.pAliqCBS, "Aliquota do CBS");
            v2(x, "#1", "vTribCBS", c.vTribCBS, "Valor da Tributação do CBS");
            Anexar(e, x);
        }
        return e;
    };
    auto mono = [&]() {
        const auto& m = t.gIBSCBSMono;
        xmlNode* e = CreateElement("gIBSCBSMono");
        if (m.adRemIBS.positivo() || m.adRemCBS.positivo() || m.vIBSMono.positivo() ||
            m.vCBSMono.positivo()) {
            Anexar(e, AddNode(tcDe4, "UB85", "qBCMono", 1, 15, 0, m.qBCMono, "Quantidade tributada"));
            p4(e, "UB86", "adRemIBS", m.adRemIBS, "Alíquota ad rem do IBS");
            p4(e, "UB87", "adRemCBS", m.adRemCBS, "Alíqutoa ad rem da CBS");
            v2(e, "UB88", "vIBSMono", m.vIBSMono, "Valor do IBS monofásico");
            v2(e, "UB89", "vCBSMono", m.vCBSMono, "Valor da CBS monofásica");
        }
        if (m.adRemIBSReten.positivo() || m.vIBSMonoReten.positivo() || m.adRemCBSReten.positivo() ||
            m.vCBSMonoReten.positivo()) {
            Anexar(e, AddNode(tcDe4, "UB91", "qBCMonoReten", 1, 15, 0, m.qBCMonoReten,
                              "Quantidade tributada sujeita a retenção"));
            p4(e, "UB92", "adRemIBSReten", m.adRemIBSReten, "Alíquota ad rem do imposto sujeito a retenção");
            v2(e, "UB93", "vIBSMonoReten", m.vIBSMonoReten, "Valor do IBS monofásico sujeito a retenção");
            p4(e, "UB92", "adRemCBSReten", m.adRemCBSReten, "Alíquota ad rem do imposto sujeito a retenção");
            v2(e, "UB93", "vCBSMonoReten", m.vCBSMonoReten, "");
        }
        if (m.adRemIBSRet.positivo() || m.vIBSMonoRet.positivo() || m.adRemCBSRet.positivo() ||
            m.vCBSMonoRet.positivo()) {
            Anexar(e, AddNode(tcDe4, "UB91", "qBCMonoRet", 1, 15, 0, m.qBCMonoRet,
                              "Quantidade tributada retida anteriormente"));
            p4(e, "UB92", "adRemIBSRet", m.adRemIBSRet, "Alíquota ad rem do imposto retido anteriormente");
            v2(e, "UB93", "vIBSMonoRet", m.vIBSMonoRet, "Valor do IBS monofásico retido anteriormente");
            p4(e, "UB92", "adRemCBSRet", m.adRemCBSRet, "Alíquota ad rem do imposto retido anteriormente");
            v2(e, "UB93", "vCBSMonoRet", m.vCBSMonoRet, "Valor da CBS monofásica retida anteriormente");
        }
        if (m.pDifIBS.positivo() || m.vIBSMonoDif.positivo() || m.pDifCBS.positivo() ||
            m.vCBSMonoDif.positivo()) {
            p4(e, "UB100", "pDifIBS", m.pDifIBS, "Percentual do diferimento do imposto monofásico");
            v2(e, "UB101", "vIBSMonoDif", m.vIBSMonoDif, "Valor do IBS mono diferido.");
            Anexar(e, AddNode(tcDe2, "UB102", "pDifCBS", 1, 7, 1, m.pDifCBS,
                              "Percentual do diferimento do imposto monofásico"));
            v2(e, "UB103", "vCBSMonoDif", m.vCBSMonoDif, "Valor do CBS Mono diferido.");
        }
        v2(e, "UB104", "vTotIBSMonoItem", m.vTotIBSMonoItem, "Total de IBS Monofásico.");
        v2(e, "UB105", "vTotCBSMonoItem", m.vTotCBSMonoItem, "Total da CBS Monofásica");
        return e;
    };
    switch (t.CST) {
    case cst000:
    case cst200:
    case cst220:
    case cst510:
        Anexar(no, grupo());
        break;
    case cst550:
        if (mod == 55)
            Anexar(no, grupo());
        break;
    case cst620:
        Anexar(no, mono());
        break;
    case cst800:
        if (mod == 55) {
            xmlNode* e = CreateElement("gTransfCred");
            v2(e, "UB85", "vIBS", t.gTransfCred.vIBS, "Valor da IBS");
            v2(e, "UB86", "vCBS", t.gTransfCred.vCBS, "Valor da CBS");
            Anexar(no, e);
        }
        break;
    case cst810:
        if (mod == 55 && t.gCredPresIBSZFM.tpCredPresIBSZFM != tcpNenhum) {
            xmlNode* e = CreateElement("gCredPresIBSZFM");
            Anexar(e,
                   AddNode(
                       tcStr, "UB85", "tpCredPresIBSZFM", 1, 15, 1,
                       tpCredPresIBSZFMToStr(t.gCredPresIBSZFM.tpCredPresIBSZFM),
                       "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito "
                       "presumido na ZFM"));
            v2(e, "UB86", "vCredPresIBSZFM", t.gCredPresIBSZFM.vCredPresIBSZFM,
               "Valor do crédito presumido calculado sobre o saldo devedor apurado", 0);
            Anexar(no, e);
        }
        break;
    default:
        break;
    }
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
    if (!GerouIBSCBS)
        return nullptr;
    const auto& t = NFe.Total.IBSCBSTot;
    auto v2 = [&](xmlNode* pai, const char* id, const char* tag, const Decimal& v, const char* d) {
        Anexar(pai, AddNode(tcDe2, id, tag, 1, 15, 1, v, d));
    };
    xmlNode* no = CreateElement("IBSCBSTot");
    v2(no, "W35", "vBCIBSCBS", t.vBCIBSCBS, "Valor total da BC do IBS e da CBS");
    const auto& g = t.gIBS;
    if (g.vIBS.positivo() || g.gIBSUF.vDif.positivo() || g.gIBSMun.vDif.positivo()) {
        xmlNode* e = CreateElement("gIBS");
        xmlNode* uf = CreateElement("gIBSUF");
        v2(uf, "W38", "vDif", g.gIBSUF.vDif, "Valor do Diferimento");
        v2(uf, "W39", "vDevTrib", g.gIBSUF.vDevTrib, "Valor do tributo devolvido");
        v2(uf, "W41", "vIBSUF", g.gIBSUF.vIBSUF, "Valor do IBS de competência da UF");
        Anexar(e, uf);
        xmlNode* mun = CreateElement("gIBSMun");
        v2(mun, "W43", "vDif", g.gIBSMun.vDif, "Valor do Diferimento");
        v2(mun, "W44", "vDevTrib", g.gIBSMun.vDevTrib, "Valor do tributo devolvido");
        v2(mun, "W46", "vIBSMun", g.gIBSMun.vIBSMun, "Valor do IBS de competência do Município");
        Anexar(e, mun);
        v2(e, "W48", "vIBS", g.vIBS, "Valor da IBS");
        v2(e, "W48", "vCredPres", g.vCredPres, "Valor do Crédito Presumido");
        v2(e, "W49", "vCredPresCondSus", g.vCredPresCondSus,
           "Valor do Crédito Presumido em condição suspensiva.");
        Anexar(no, e);
    }
    const auto& c = t.gCBS;
    if (c.vCBS.positivo() || c.vDif.positivo()) {
        xmlNode* e = CreateElement("gCBS");
        v2(e, "W53", "vDif", c.vDif, "Valor do Diferimento");
        v2(e, "W54", "vDevTrib", c.vDevTrib, "Valor do tributo devolvido");
        v2(e, "W56", "vCBS", c.vCBS, "Valor da CBS");
        v2(e, "W56a", "vCredPres", c.vCredPres, "Valor total do crédito presumido");
        v2(e, "W56b", "vCredPresCondSus", c.vCredPresCondSus,
           "Valor do Crédito Presumido em condição suspensiva.");
        Anexar(no, e);
    }
    const auto& m = t.gMono;
    if (m.vIBSMono.positivo() || m.vCBSMono.positivo() || m.vIBSMonoReten.positivo() ||
        m.vCBSMonoReten.positivo() || m.vIBSMonoRet.positivo() || m.vCBSMonoRet.positivo()) {
        xmlNode* e = CreateElement("gMono");
        v2(e, "W58", "vIBSMono", m.vIBSMono, "Valor do IBS monofásico");
        v2(e, "W59", "vCBSMono", m.vCBSMono, "Valor da CBS monofásica");
        v2(e, "W58", "vIBSMonoReten", m.vIBSMonoReten, "Valor do IBS monofásico sujeito a retenção");
        v2(e, "W59", "vCBSMonoReten", m.vCBSMonoReten, "Valor total da CBS monofásica sujeita a retenção");
        v2(e, "W58", "vIBSMonoRet", m.vIBSMonoRet, "Valor do IBS monofásico retido anteriormente");
        v2(e, "W59", "vCBSMonoRet", m.vCBSMonoRet, "Valor da CBS monofásica retida anteriormente");
        Anexar(no, e);
    }
    return no;
}

} // namespace nfe
