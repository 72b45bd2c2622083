#include "fiscal/nfe/xml/nfe_xml_writer.h"

namespace nfe {

xmlNode* TNFeXmlWriter::GerarDetImposto(int i)
{
    const auto& imp = NFe.Det[static_cast<size_t>(i)].Imposto;
    const double versao = NFe.infNFe.versao;
    xmlNode* no = CreateElement("imposto");
    Anexar(no,
           AddNode(tcDe2, "M02", "vTotTrib", 1, 15, 0, imp.vTotTrib, "Valor Aproximado Total de Tributos"));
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
        Anexar(no, GerarICMSUFDest(i));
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
    const auto& c = NFe.Det[static_cast<size_t>(i)].Imposto.ICMS;
    const double versao = NFe.infNFe.versao;
    const bool v4 = versao >= 4.0;
    const int tamPct = UsarQuatroDecimais ? 7 : 5;
    const bool forca938 = ForcarGeracao(Opcoes.ForcarGerarTagRejeicao938, NFe.Ide.tpAmb);
    const bool forca906 = ForcarGeracao(Opcoes.ForcarGerarTagRejeicao906, NFe.Ide.tpAmb) &&
                          NFe.Ide.indFinal == cfConsumidorFinal;

    xmlNode* icms = CreateElement("ICMS");
    xmlNode* g = nullptr;
    auto add = [&](xmlNode* n) { Anexar(g, n); };
    auto de2 = [&](const char* id, const char* tag, const Decimal& v, int occ, const char* d) {
        add(AddNode(tcDe2, id, tag, 1, 15, occ, v, d));
    };
    auto pct = [&](const char* id, const char* tag, const Decimal& v, int occ, const char* d) {
        add(AddNode(TipoPercentual, id, tag, 1, tamPct, occ, v, d));
    };
    auto orig = [&](int occ) {
        add(AddNode(tcStr, "N11", "orig", 1, 1, occ, OrigToStr(c.orig), "Origem da mercadoria"));
    };
    auto cst = [&] {
        add(AddNode(tcStr, "N12", "CST", 2, 2, 1, CSTICMSToStr(c.CST), "Código da situação tributária "));
    };
    auto modBC = [&] {
        add(AddNode(tcStr, "N13", "modBC", 1, 1, 1, ModBCToStr(c.modBC),
                    "Modalidade de determinação da BC do ICMS"));
    };
    auto pRedBC = [&](int occ) { pct("N14", "pRedBC", c.pRedBC, occ, "Percentual da Redução de BC"); };
    auto vBC = [&](int occ) { de2("N15", "vBC", c.vBC, occ, "Valor da BC do ICMS"); };
    auto pICMS = [&](int occ) { pct("N16", "pICMS", c.pICMS, occ, "Alíquota do imposto"); };
    auto vICMS = [&](int occ) { de2("N17", "vICMS", c.vICMS, occ, "Valor do ICMS"); };
    auto fcp = [&](const char* a, const char* b, const char* d, int occ) {
        if (v4 && (c.vBCFCP.positivo() || c.pFCP.positivo() || c.vFCP.positivo())) {
            de2(a, "vBCFCP", c.vBCFCP, occ, "Valor da Base de Cálculo do FCP");
            pct(b, "pFCP", c.pFCP, occ, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
            de2(d, "vFCP", c.vFCP, occ, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
        }
    };
    auto st = [&](TpcnTipoCampo tipoMVA = tcDe2, bool pctMVA = true) {
        add(AddNode(tcStr, "N18", "modBCST", 1, 1, 1, ModBCSTToStr(c.modBCST),
                    "Modalidade de determinação da BC do ICMS ST"));
        if (pctMVA)
            pct("N19", "pMVAST", c.pMVAST, 0, "Percentual da margem de valor Adicionado do ICMS ST");
        else
            add(AddNode(tipoMVA, "N19", "pMVAST", 1, 5, 0, c.pMVAST,
                        "Percentual da margem de valor Adicionado do ICMS ST"));
        pct("N20", "pRedBCST", c.pRedBCST, 0, "Percentual da Redução de BC do ICMS ST");
        de2("N21", "vBCST", c.vBCST, 1, "Valor da BC do ICMS ST");
        pct("N22", "pICMSST", c.pICMSST, 1, "Alíquota do imposto do ICMS ST");
        de2("N23", "vICMSST", c.vICMSST, 1, "Valor do ICMS Substituição Tributaria");
    };
    auto fcpST = [&](int occ) {
        if (v4 && (c.vBCFCPST.positivo() || c.pFCPST.positivo() || c.vFCPST.positivo())) {
            de2("N23a", "vBCFCPST", c.vBCFCPST, occ,
                "Valor da Base de Cálculo do FCP por Substituição Tributária");
            pct("N23b", "pFCPST", c.pFCPST, occ, "Percentual do FCP retido por Substituição Tributária");
            de2("N23d", "vFCPST", c.vFCPST, occ, "Valor do FCP retido por Substituição Tributária");
        }
    };
    auto desoneracao = [&](double desde, const char* idV = "N27a", const char* idM = "N28",
                           const char* idI = "N28b") {
        if (versao >= desde - 1e-9 && c.vICMSDeson.positivo()) {
            de2(idV, "vICMSDeson", c.vICMSDeson, 1, "Valor do ICMS Desoneração");
            add(AddNode(tcStr, idM, "motDesICMS", 1, 2, 1, MotDesICMSToStr(c.motDesICMS),
                        "Motivo da desoneração do ICMS"));
            if (v4)
                add(AddNode(tcStr, idI, "indDeduzDeson", 1, 1, 0, TIndicadorExToStr(c.indDeduzDeson), ""));
        }
    };
    auto desoneracaoST = [&] {
        if (v4 && c.vICMSSTDeson.positivo()) {
            de2("N33a", "vICMSSTDeson", c.vICMSSTDeson, 1, "Valor do ICMS- ST desonerado");
            add(AddNode(tcStr, "N33b", "motDesICMSST", 1, 2, 1, MotDesICMSToStr(c.motDesICMSST),
                        "Motivo da desoneração do ICMS- ST"));
        }
    };
    const bool anterior = EscritorAnterior;
    auto partilha = [&](TpcnCSTIcms formaPartilha) {
        // The older writer writes the partition only for the partition form, and only when filled.
        const bool preenchida = !c.UFST.empty() || !c.pBCOp.zero();
        if (anterior ? preenchida && c.CST == formaPartilha : c.CST == formaPartilha) {
            pct("N25", "pBCOp", c.pBCOp, 1, "Percentual da BC operação própria");
            add(AddNode(tcStr, "N24", "UFST", 2, 2, 1, c.UFST, "UF para qual é devido o ICMS ST"));
        } else if (preenchida && !anterior) {
            // ICMS10 and ICMS90 have no place for them: written there, the note fails the schema.
            wAlerta("N25", "pBCOp",
                    "Informado somente na partilha do ICMS (grupo ICMSPart); CST " +
                        CSTICMSToStr(c.CST).toStdString() + " sem partilha não o admite",
                    "Percentual da BC operação própria / UF para qual é devido o ICMS ST");
        }
    };
    auto retido = [&](const char* idPST = "N26.1") {
        if (c.vBCSTRet.positivo() || c.pST.positivo() || c.vICMSSubstituto.positivo() ||
            c.vICMSSTRet.positivo() || forca938) {
            de2("N26", "vBCSTRet", c.vBCSTRet, 1, "Valor da BC do ICMS ST Retido");
            if (v4) {
                pct(idPST, "pST", c.pST, 1, "Alíquota suportada pelo Consumidor Final");
                de2("N26b", "vICMSSubstituto", c.vICMSSubstituto, forca938 ? 1 : 0,
                    "Valor do ICMS Substituto");
            }
            de2("N27", "vICMSSTRet", c.vICMSSTRet, 1, "Valor do ICMS Substituição Tributaria Retido");
        }
    };
    auto fcpRetido = [&](const char* idBase) {
        if (v4 && (c.vBCFCPSTRet.positivo() || c.pFCPSTRet.positivo() || c.vFCPSTRet.positivo())) {
            de2(idBase, "vBCFCPSTRet", c.vBCFCPSTRet, 1,
                "Valor da Base de Cálculo do FCP por Substituição Tributária");
            pct("N27b", "pFCPSTRet", c.pFCPSTRet, 1,
                "Percentual do FCP retido anteriormente por Substituição Tributária");
            de2("N27d", "vFCPSTRet", c.vFCPSTRet, 1, "Valor do FCP retido por Substituição Tributária");
        }
    };
    auto efetiva = [&] {
        if (c.pRedBCEfet.positivo() || c.vBCEfet.positivo() || c.pICMSEfet.positivo() ||
            c.vICMSEfet.positivo() || forca906) {
            pct("N34", "pRedBCEfet", c.pRedBCEfet, 1, "Percentual de redução da base de cálculo efetiva");
            de2("N35", "vBCEfet", c.vBCEfet, 1, "Valor da base de cálculo efetiva");
            pct("N36", "pICMSEfet", c.pICMSEfet, 1, "Alíquota do ICMS efetiva");
            de2("N37", "vICMSEfet", c.vICMSEfet, 1, "Valor do ICMS efetivo");
        }
    };
    auto creditoSN = [&] {
        pct("N29", "pCredSN", c.pCredSN, 1, "Alíquota aplicável de cálculo do crédito (Simples Nacional).");
        de2("N30", "vCredICMSSN", c.vCredICMSSN, 1,
            "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples "
            "Nacional)");
    };
    auto icmsST = [&] {
        de2("N26", "vBCSTRet", c.vBCSTRet, 1, "BC do ICMS ST retido");
        if (v4) {
            pct("N26a", "pST", c.pST, forca938 ? 1 : 0, "Alíquota suportada pelo Consumidor Final");
            de2("N26b", "vICMSSubstituto", c.vICMSSubstituto, forca938 ? 1 : 0, "Valor do ICMS Substituto");
        }
        de2("N27", "vICMSSTRet", c.vICMSSTRet, 1, "Valor do ICMS Substituição Tributaria Retido");
        if (c.vBCFCPSTRet.positivo() || c.pFCPSTRet.positivo() || c.vFCPSTRet.positivo()) {
            de2("N27a", "vBCFCPSTRet", c.vBCFCPSTRet, 0, "Valor da Base de Cálculo do FCP");
            pct("N27b", "pFCPSTRet", c.pFCPSTRet, 0,
                "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
            de2("N27c", "vFCPSTRet", c.vFCPSTRet, 0,
                "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
        }
        de2("N31", "vBCSTDest", c.vBCSTDest, 1, "BC do ICMS ST da UF de destino");
        de2("N32", "vICMSSTDest", c.vICMSSTDest, 1, "Valor do ICMS Substituição Tributaria da UF de Destino");
        efetiva();
    };

    const bool combustivel = c.CST == cst02 || c.CST == cst15 || c.CST == cst53 || c.CST == cst61;
    if (combustivel) {
        g = CreateElement(("ICMS" + CSTICMSToStr(c.CST).toStdString()).c_str());
        orig(1);
        cst();
        auto q = [&](const char* tag, const Decimal& v, int occ, const char* d, int max = 15) {
            add(AddNode(tcDe4, "N15", tag, 1, max, occ, v, d));
        };
        if (c.CST == cst61) {
            q("qBCMonoRet", c.qBCMonoRet, 1, "Quantidade tributada retida anteriormente");
            q("adRemICMSRet", c.adRemICMSRet, 1, "Alíquota ad rem do imposto retido anteriormente", 5);
            de2("N17", "vICMSMonoRet", c.vICMSMonoRet, 1, "Valor do ICMS retido anteriormente");
        } else if (c.CST == cst53) {
            q("qBCMono", c.qBCMono, 1, "Quantidade tributada");
            q("adRemICMS", c.adRemICMS, 0, "Alíquota ad rem do imposto", 5);
            de2(anterior ? "N17" : "N15", "vICMSMonoOp", c.vICMSMonoOp, 0, "Valor do ICMS da operação");
            if (anterior)
                add(AddNode(tcDe4, "N17", "pDif", 1, 15, 0, c.pDif, "Percentual de diferimento"));
            else
                q("pDif", c.pDif, 0, "Percentual do diferimento", 5);
            de2(anterior ? "N17" : "N43", "vICMSMonoDif", c.vICMSMonoDif, 0, "Valor do ICMS diferido");
            de2(anterior ? "N17" : "N39", "vICMSMono", c.vICMSMono, 0, "Valor do ICMS próprio");
        } else {
            q("qBCMono", c.qBCMono, 1, "Quantidade tributada");
            q("adRemICMS", c.adRemICMS, 1, "Alíquota ad rem do imposto", 5);
            de2("N17", "vICMSMono", c.vICMSMono, 1, "Valor do ICMS próprio");
            if (c.CST == cst15) {
                q("qBCMonoReten", c.qBCMonoReten, 1, "Quantidade tributada sujeita a retenção");
                q("adRemICMSReten", c.adRemICMSReten, 1, "Alíquota ad rem do imposto com retenção ", 5);
                de2("N17", "vICMSMonoReten", c.vICMSMonoReten, 1, "Valor do ICMS com retenção");
                if (!c.pRedAdRem.zero()) {
                    add(AddNode(tcDe2, anterior ? "N17" : "N15", "pRedAdRem", 1, 5, 1, c.pRedAdRem,
                                "Percentual de redução do valor da alíquota adrem do ICMS"));
                    add(AddNode(tcStr, "N33b", "motRedAdRem", 1, 1, 1, motRedAdRemToStr(c.motRedAdRem),
                                "Motivo da redução do adrem"));
                }
            }
        }
        Anexar(icms, g);
        return icms;
    }

    const TCRT crt = NFe.Emit.CRT;
    if (crt == crtSimplesExcessoReceita || crt == crtRegimeNormal) {
        std::string sufixo;
        switch (c.CST) {
        case cst00:
        case cst10:
        case cst20:
        case cst30:
        case cst51:
        case cst60:
        case cst70:
        case cst80:
        case cst81:
        case cst90:
            sufixo = CSTICMSToStr(c.CST).toStdString();
            break;
        case cst40:
        case cst41:
        case cst50:
            sufixo = "40";
            break;
        case cstPart10:
        case cstPart90:
            sufixo = "Part";
            break;
        case cstRep41:
            sufixo = "ST";
            break;
        case cstRep60:
            sufixo = v4 ? "ST" : "60";
            break;
        default:
            break;
        }
        g = CreateElement(("ICMS" + sufixo).c_str());
        orig(1);
        cst();
        switch (c.CST) {
        case cst00:
            modBC();
            vBC(1);
            pICMS(1);
            vICMS(1);
            if (v4 && (c.pFCP.positivo() || c.vFCP.positivo())) {
                pct("N17b", "pFCP", c.pFCP, 1,
                    "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
                de2("N17c", "vFCP", c.vFCP, 1, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
            }
            break;
        case cst10:
        case cstPart10:
            modBC();
            vBC(1);
            if (c.CST == cstPart10)
                add(AddNode(tcDe2, "N14", "pRedBC", 1, 5, 0, c.pRedBC, "Percentual da Redução de BC"));
            pICMS(1);
            vICMS(1);
            // The older writer keeps FCP and the ST relief to CST 10 proper.
            if (!anterior || c.CST == cst10)
                fcp("N17a", "N17b", "N17c", 1);
            st();
            fcpST(1);
            partilha(cstPart10);
            if (!anterior || c.CST == cst10)
                desoneracaoST();
            break;
        case cst20:
            modBC();
            pRedBC(1);
            vBC(1);
            pICMS(1);
            vICMS(1);
            fcp("N17a", "N17b", "N17c", 1);
            desoneracao(3.10);
            break;
        case cst30:
            st();
            fcpST(1);
            desoneracao(3.10);
            break;
        case cst40:
        case cst41:
        case cst50:
            if (versao < 3.10 - 1e-9) {
                vICMS(0);
                if (c.vICMS.positivo())
                    add(AddNode(tcStr, "N28", "motDesICMS", 1, 1, 0, MotDesICMSToStr(c.motDesICMS),
                                "Motivo da desoneração do ICMS"));
            } else {
                desoneracao(3.10, "N13a", "N13b", "N13c");
            }
            break;
        case cst51: {
            // The older writer requires these elements whatever the state.
            const int s = anterior || NFe.Ide.cUF == 33 || NFe.Ide.cUF == 41 ? 1 : 0;
            if (c.modBC != mbcNenhum)
                add(AddNode(tcStr, "N13", "modBC", 1, 1, s, ModBCToStr(c.modBC),
                            "Modalidade de determinação da BC do ICMS"));
            pRedBC(s);
            add(AddNode(tcStr, "N14a", "cBenefRBC", 8, 10, 0, c.cBenefRBC,
                        "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."));
            vBC(s);
            pICMS(s);
            de2("N16a", "vICMSOp", c.vICMSOp, s, "Valor do ICMS");
            pct("N16b", "pDif", c.pDif, s,
                anterior ? "Percentual de diferimento" : "Percentual do diferimento");
            de2("N16c", "vICMSDif", c.vICMSDif, s, "Valor do ICMS");
            vICMS(s);
            fcp("N17a", "N17b", "N17c", 1);
            if (v4 && (c.pFCPDif.positivo() || c.vFCPDif.positivo() || c.vFCPEfet.positivo())) {
                pct("N17d", "pFCPDif", c.pFCPDif, 1,
                    "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
                de2("N17e", "vFCPDif", c.vFCPDif, 1,
                    "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido");
                de2("N17f", "vFCPEfet", c.vFCPEfet, 0,
                    "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
            }
            break;
        }
        case cst60:
            if (versao >= 2.0) {
                retido(anterior ? "N26a" : "N26.1");
                if (v4) {
                    fcpRetido("N23a");
                    efetiva();
                }
            } else {
                de2("N21", "vBCST", c.vBCST, 1, "Valor da BC do ICMS ST");
                de2("N23", "vICMSST", c.vICMSST, 1, "Valor do ICMS Substituição Tributaria");
            }
            break;
        case cst70:
            modBC();
            pRedBC(1);
            vBC(1);
            pICMS(1);
            vICMS(1);
            fcp("N23a", "N23b", "N23d", 1);
            st();
            fcpST(1);
            desoneracao(3.0);
            desoneracaoST();
            break;
        case cst90:
        case cstPart90: {
            const bool normal = c.CST == cst90;
            if (c.vBC.positivo() || c.vICMS.positivo()) {
                modBC();
                vBC(1);
                pRedBC(0);
                pICMS(1);
                vICMS(1);
            }
            if (normal)
                fcp("N17a", "N17b", "N17c", 0);
            if (c.vBCST.positivo() || c.vICMSST.positivo() || c.pICMSST.positivo())
                st(tcDe2, false);
            if (normal || anterior)
                fcpST(0);
            if (normal)
                desoneracao(3.10);
            partilha(cstPart90);
            if (normal)
                desoneracaoST();
            break;
        }
        case cstRep41:
        case cstRep60:
            icmsST();
            break;
        default:
            break;
        }
    } else {
        const std::string sufixo = CSOSNIcmsToStrTagPos(c.CSOSN).toStdString();
        g = CreateElement(("ICMSSN" + sufixo).c_str());
        const bool origOpcional = c.CSOSN == csosn102 || c.CSOSN == csosn103 || c.CSOSN == csosn300 ||
                                  c.CSOSN == csosn400 || c.CSOSN == csosn900;
        orig(origOpcional ? 0 : 1);
        add(AddNode(tcStr, "N12a", "CSOSN", 3, 3, 1, CSOSNIcmsToStr(c.CSOSN),
                    "Código de Situação da Operação – Simples Nacional"));
        switch (c.CSOSN) {
        case csosn101:
            creditoSN();
            break;
        case csosn201:
            st();
            fcpST(1);
            creditoSN();
            break;
        case csosn202:
        case csosn203:
            st();
            fcpST(1);
            break;
        case csosn500:
            retido();
            if (v4) {
                fcpRetido("N27a");
                efetiva();
            }
            break;
        case csosn900:
            if (c.vBC.positivo() || c.vICMS.positivo()) {
                modBC();
                vBC(1);
                pRedBC(0);
                pICMS(1);
                vICMS(1);
            }
            if (c.vBCST.positivo() || c.vICMSST.positivo())
                st();
            fcpST(1);
            if (c.pCredSN.positivo())
                creditoSN();
            break;
        default:
            break;
        }
    }
    Anexar(icms, g);
    return icms;
}

} // namespace nfe
