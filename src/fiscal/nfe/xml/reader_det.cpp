#include "fiscal/nfe/xml/grupos_nfe.h"
#include "fiscal/nfe/xml/leitura_xml.h"
#include "fiscal/nfe/xml/nfe_xml_reader.h"

namespace nfe {

using namespace leitura;

void TNFeXmlReader::LerDet(xmlNode* det)
{
    auto& item = NFe->Det.New();
    // Items are numbered in document order; the attribute must be there all the same.
    std::string nItem;
    if (!Atributo(det, "nItem", nItem))
        Falhar("Não encontrei o atributo: nItem");
    item.Prod.nItem = static_cast<int>(NFe->Det.Count());
    item.infAdProd = Str(det, "infAdProd");
    if (xmlNode* prod = Filho(det, "prod"))
        LerProd(item, prod);
    if (xmlNode* imposto = Filho(det, "imposto"))
        LerDetImposto(item, imposto);
    if (xmlNode* devol = Filho(det, "impostoDevol")) {
        item.pDevol = Dec(devol, "pDevol");
        if (xmlNode* ipi = Filho(devol, "IPI"))
            item.vIPIDevol = Dec(ipi, "vIPIDevol");
    }
    if (xmlNode* obs = Filho(det, "obsItem")) {
        auto lerObs = [&](const char* tag, TobsItem& o) {
            if (xmlNode* e = Filho(obs, tag)) {
                std::string campo;
                if (Atributo(e, "xCampo", campo))
                    o.xCampo = campo;
                o.xTexto = Str(e, "xTexto");
            }
        };
        lerObs("obsCont", item.obsCont);
        lerObs("obsFisco", item.obsFisco);
    }
    item.vItem = Dec(det, "vItem");
    if (xmlNode* ref = Filho(det, "DFeReferenciado")) {
        item.DFeReferenciado.chaveAcesso = Str(ref, "chaveAcesso");
        item.DFeReferenciado.nItem = Int(ref, "nItem");
    }
}

void TNFeXmlReader::LerProd(TDetCollectionItem& item, xmlNode* prod)
{
    auto& p = item.Prod;
    const bool v4 = NFe->infNFe.versao >= 4.0;
    p.cProd = Str(prod, "cProd");
    p.cEAN = Str(prod, "cEAN");
    p.cBarra = Str(prod, "cBarra");
    p.xProd = Str(prod, "xProd");
    p.NCM = Str(prod, "NCM");
    for (xmlNode* n : Filhos(prod, "NVE"))
        p.NVE.New().NVE = Conteudo(n);
    p.CEST = Str(prod, "CEST");
    if (v4) {
        p.indEscala = Codigo<TindEscala>(prod, "indEscala", StrToindEscala);
        p.CNPJFab = Str(prod, "CNPJFab");
        p.cBenef = Str(prod, "cBenef");
        for (xmlNode* g : Filhos(prod, "gCred")) {
            auto& c = p.gCred.New();
            c.cCredPresumido = Conteudo(FilhoQualquerNs(g, "cCredPresumido"));
            const auto valor = [&](const char* tag) {
                const std::string t = Conteudo(FilhoQualquerNs(g, tag));
                const auto d = Decimal::ler(t.empty() ? "0" : t);
                if (!d)
                    Falhar("Node <" + std::string(tag) + "> com conteúdo inválido. " + t);
                return *d;
            };
            c.pCredPresumido = valor("pCredPresumido");
            c.vCredPresumido = valor("vCredPresumido");
        }
    }
    p.EXTIPI = Str(prod, "EXTIPI");
    p.DefinirCFOP(Str(prod, "CFOP"));
    p.uCom = Str(prod, "uCom");
    p.qCom = Dec(prod, "qCom");
    p.vUnCom = Dec(prod, "vUnCom", 10);
    p.vProd = Dec(prod, "vProd");
    p.cEANTrib = Str(prod, "cEANTrib");
    p.cBarraTrib = Str(prod, "cBarraTrib");
    p.uTrib = Str(prod, "uTrib");
    p.qTrib = Dec(prod, "qTrib");
    p.vUnTrib = Dec(prod, "vUnTrib", 10);
    p.vFrete = Dec(prod, "vFrete");
    p.vSeg = Dec(prod, "vSeg");
    p.vDesc = Dec(prod, "vDesc");
    p.vOutro = Dec(prod, "vOutro");
    p.indTot = Codigo<TindTot>(prod, "indTot", StrToindTot);
    p.indBemMovelUsado = StrToTIndicadorEx(Str(prod, "indBemMovelUsado"));
    p.xPed = Str(prod, "xPed");
    p.nItemPed = Str(prod, "nItemPed");
    p.nFCI = Str(prod, "nFCI");
    p.nRECOPI = Str(prod, "nRECOPI");

    for (xmlNode* n : Filhos(prod, "DI")) {
        auto& d = p.DI.New();
        d.nDI = Str(n, "nDI");
        d.dDI = Data(n, "dDI");
        d.xLocDesemb = Str(n, "xLocDesemb");
        d.UFDesemb = Str(n, "UFDesemb");
        d.dDesemb = Data(n, "dDesemb");
        // Read as numbers, so a code written with a leading zero still finds its member.
        auto numero = [&](const char* tag) {
            return Filho(n, tag) ? std::to_string(Int(n, tag)) : std::string();
        };
        bool ok = true;
        const std::string via = numero("tpViaTransp");
        d.tpViaTransp = StrTotpViaTransp(ok, via);
        if (!ok && !via.empty())
            Falhar("Node <tpViaTransp> com conteúdo inválido. " + Str(n, "tpViaTransp"));
        const std::string intermedio = numero("tpIntermedio");
        d.tpIntermedio = StrTotpIntermedio(ok, intermedio);
        if (!ok && !intermedio.empty())
            Falhar("Node <tpIntermedio> com conteúdo inválido. " + Str(n, "tpIntermedio"));
        d.vAFRMM = Dec(n, "vAFRMM");
        d.CNPJ = CNPJCPF(n);
        d.UFTerceiro = Str(n, "UFTerceiro");
        d.cExportador = Str(n, "cExportador");
        for (xmlNode* a : Filhos(n, "adi")) {
            auto& e = d.adi.New();
            e.nAdicao = Int(a, "nAdicao");
            e.nSeqAdic = Int(a, "nSeqAdic");
            e.cFabricante = Str(a, "cFabricante");
            e.vDescDI = Dec(a, "vDescDI");
            e.nDraw = Str(a, "nDraw");
        }
    }
    for (xmlNode* n : Filhos(prod, "detExport")) {
        auto& d = p.detExport.New();
        d.nDraw = Str(n, "nDraw");
        if (xmlNode* ind = Filho(n, "exportInd")) {
            d.nRE = Str(ind, "nRE");
            d.chNFe = Str(ind, "chNFe");
            d.qExport = Dec(ind, "qExport");
        }
    }
    for (xmlNode* n : Filhos(prod, "rastro")) {
        auto& r = p.rastro.New();
        r.nLote = Str(n, "nLote");
        r.qLote = Dec(n, "qLote");
        r.dFab = Data(n, "dFab");
        r.dVal = Data(n, "dVal");
        r.cAgreg = Str(n, "cAgreg");
    }
    if (xmlNode* n = Filho(prod, "veicProd")) {
        auto& v = p.veicProd;
        v.tpOp = Codigo<TtpOpVeic>(n, "tpOp", StrTotpOpVeic);
        v.chassi = Str(n, "chassi");
        v.cCor = Str(n, "cCor");
        v.xCor = Str(n, "xCor");
        v.pot = Str(n, "pot");
        v.cilin = Str(n, "cilin");
        v.pesoL = Str(n, "pesoL");
        v.pesoB = Str(n, "pesoB");
        v.nSerie = Str(n, "nSerie");
        v.tpComb = Str(n, "tpComb");
        v.nMotor = Str(n, "nMotor");
        v.CMT = Str(n, "CMT");
        v.dist = Str(n, "dist");
        v.anoMod = Int(n, "anoMod");
        v.anoFab = Int(n, "anoFab");
        v.tpPint = Str(n, "tpPint");
        v.tpVeic = Int(n, "tpVeic");
        v.espVeic = Int(n, "espVeic");
        v.VIN = Str(n, "VIN");
        v.condVeic = Codigo<TcondVeic>(n, "condVeic", StrTocondVeic);
        v.cMod = Str(n, "cMod");
        v.cCorDENATRAN = Str(n, "cCorDENATRAN");
        v.lota = Int(n, "lota");
        v.tpRest = Int(n, "tpRest");
    }
    for (xmlNode* n : Filhos(prod, "med")) {
        auto& m = p.med.New();
        m.cProdANVISA = Str(n, "cProdANVISA");
        m.xMotivoIsencao = Str(n, "xMotivoIsencao");
        m.nLote = Str(n, "nLote");
        m.qLote = Dec(n, "qLote");
        m.dFab = Data(n, "dFab");
        m.dVal = Data(n, "dVal");
        m.vPMC = Dec(n, "vPMC");
    }
    for (xmlNode* n : Filhos(prod, "arma")) {
        auto& a = p.arma.New();
        a.tpArma = Codigo<TtpArma>(n, "tpArma", StrTotpArma);
        a.nSerie = Str(n, "nSerie");
        a.nCano = Str(n, "nCano");
        a.descr = Str(n, "descr");
    }
    if (xmlNode* n = Filho(prod, "comb")) {
        auto& c = p.comb;
        c.cProdANP = Int(n, "cProdANP");
        c.pMixGN = Dec(n, "pMixGN");
        c.descANP = Str(n, "descANP");
        c.pGLP = Dec(n, "pGLP");
        c.pGNn = Dec(n, "pGNn");
        c.pGNi = Dec(n, "pGNi");
        c.vPart = Dec(n, "vPart");
        c.CODIF = Str(n, "CODIF");
        c.qTemp = Dec(n, "qTemp");
        c.UFCons = Str(n, "UFCons");
        if (xmlNode* e = Filho(n, "CIDE")) {
            c.CIDE.qBCProd = Dec(e, "qBCProd");
            c.CIDE.vAliqProd = Dec(e, "vAliqProd");
            c.CIDE.vCIDE = Dec(e, "vCIDE");
        }
        if (xmlNode* e = Filho(n, "encerrante")) {
            c.encerrante.nBico = Int(e, "nBico");
            c.encerrante.nBomba = Int(e, "nBomba");
            c.encerrante.nTanque = Int(e, "nTanque");
            c.encerrante.vEncIni = Dec(e, "vEncIni");
            c.encerrante.vEncFin = Dec(e, "vEncFin");
        }
        c.pBio = Dec(n, "pBio");
        for (xmlNode* e : Filhos(n, "origComb")) {
            auto& o = c.origComb.New();
            o.indImport = Codigo<TindImport>(e, "indImport", StrToindImport);
            o.cUFOrig = Int(e, "cUFOrig");
            o.pOrig = Dec(e, "pOrig");
        }
    }
}

void TNFeXmlReader::LerDetImposto(TDetCollectionItem& item, xmlNode* imposto)
{
    auto& imp = item.Imposto;
    imp.vTotTrib = Dec(imposto, "vTotTrib");
    if (xmlNode* icms = Filho(imposto, "ICMS")) {
        static constexpr const char* grupos[] = {
            "ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",   "ICMS40",
            "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",    "ICMS90",   "ICMSSN101",
            "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900", "ICMSPart", "ICMSST"};
        for (const char* g : grupos)
            if (xmlNode* grupo = Filho(icms, g))
                LerDetImpostoICMS(imp.ICMS, grupo);
        if (FilhoQualquerNs(icms, "ICMSPart")) {
            if (imp.ICMS.CST == cst10)
                imp.ICMS.CST = cstPart10;
            else if (imp.ICMS.CST == cst90)
                imp.ICMS.CST = cstPart90;
        } else if (FilhoQualquerNs(icms, "ICMSST")) {
            if (imp.ICMS.CST == cst41)
                imp.ICMS.CST = cstRep41;
            else if (imp.ICMS.CST == cst60)
                imp.ICMS.CST = cstRep60;
        }
    }
    if (xmlNode* ipi = Filho(imposto, "IPI")) {
        auto& i = imp.IPI;
        i.clEnq = Str(ipi, "clEnq");
        i.CNPJProd = Str(ipi, "CNPJProd");
        i.cSelo = Str(ipi, "cSelo");
        i.qSelo = Int(ipi, "qSelo");
        i.cEnq = Str(ipi, "cEnq");
        i.CST = NFe->Ide.tpNF == tnEntrada ? ipi03 : ipi53;
        if (xmlNode* t = Filho(ipi, "IPITrib")) {
            i.CST = Codigo<TCSTIPI>(t, "CST", StrToCSTIPI);
            i.vBC = Dec(t, "vBC");
            i.qUnid = Dec(t, "qUnid");
            i.vUnid = Dec(t, "vUnid");
            i.pIPI = Dec(t, "pIPI");
            i.vIPI = Dec(t, "vIPI");
        }
        if (xmlNode* nt = Filho(ipi, "IPINT"))
            i.CST = Codigo<TCSTIPI>(nt, "CST", StrToCSTIPI);
    }
    if (xmlNode* s = Filho(imposto, "II"))
        GrupoII().Ler(s, imp.II);
    if (xmlNode* s = Filho(imposto, "PIS"))
        GrupoPIS().Ler(s, imp.PIS);
    if (xmlNode* s = Filho(imposto, "PISST"))
        GrupoPISST().Ler(s, imp.PISST);
    if (xmlNode* s = Filho(imposto, "COFINS"))
        GrupoCOFINS().Ler(s, imp.COFINS);
    if (xmlNode* s = Filho(imposto, "COFINSST"))
        GrupoCOFINSST().Ler(s, imp.COFINSST);
    if (xmlNode* s = Filho(imposto, "ISSQN")) {
        auto& q = imp.ISSQN;
        q.vBC = Dec(s, "vBC");
        q.vAliq = Dec(s, "vAliq");
        q.vISSQN = Dec(s, "vISSQN");
        q.cMunFG = Int(s, "cMunFG");
        q.cListServ = Str(s, "cListServ");
        q.cSitTrib = Codigo<TcSitTribISSQN>(s, "cSitTrib", StrToISSQNcSitTrib);
        q.vDeducao = Dec(s, "vDeducao");
        q.vOutro = Dec(s, "vOutro");
        q.vDescIncond = Dec(s, "vDescIncond");
        q.vDescCond = Dec(s, "vDescCond");
        q.vISSRet = Dec(s, "vISSRet");
        q.indISS = Codigo<TindISS>(s, "indISS", StrToindISS);
        q.cServico = Str(s, "cServico");
        q.cMun = Int(s, "cMun");
        q.cPais = Int(s, "cPais");
        q.nProcesso = Str(s, "nProcesso");
        q.indIncentivo = Codigo<TpcnindIncentivo>(s, "indIncentivo", StrToindIncentivo);
    }
    if (xmlNode* s = Filho(imposto, "ICMSUFDest"))
        GrupoICMSUFDest().Ler(s, imp.ICMSUFDest);
    if (xmlNode* s = Filho(imposto, "IS"))
        LerDetImpostoIS(imp.IS, s);
    if (xmlNode* s = Filho(imposto, "IBSCBS"))
        LerDetImpostoIBSCBS(imp.IBSCBS, s);
}

void TNFeXmlReader::LerDetImpostoICMS(TICMS& c, xmlNode* g)
{
    c.orig = Codigo<TpcnOrig>(g, "orig", StrToOrig);
    c.CST = Codigo<TpcnCSTIcms>(g, "CST", StrToCSTICMS);
    const std::string csosn = Filho(g, "CSOSN") ? std::to_string(Int(g, "CSOSN")) : "0";
    bool ok = true;
    c.CSOSN = StrToCSOSNIcms(ok, csosn);
    if (!ok && Filho(g, "CSOSN"))
        Falhar("Node <CSOSN> com conteúdo inválido. " + Str(g, "CSOSN"));
    c.modBC = Codigo<TmodBC>(g, "modBC", StrToModBC);
    c.modBCST = Codigo<TmodBCST>(g, "modBCST", StrToModBCST);
    c.motDesICMS = Codigo<TmotDesICMS>(g, "motDesICMS", StrToMotDesICMS);
    c.motDesICMSST = Codigo<TmotDesICMS>(g, "motDesICMSST", StrToMotDesICMS);
    c.UFST = Str(g, "UFST");
    c.cBenefRBC = Str(g, "cBenefRBC");
    c.pRedBC = Dec(g, "pRedBC");
    c.vBC = Dec(g, "vBC");
    c.pICMS = Dec(g, "pICMS");
    c.vICMS = Dec(g, "vICMS");
    c.pMVAST = Dec(g, "pMVAST");
    c.pRedBCST = Dec(g, "pRedBCST");
    c.vBCST = Dec(g, "vBCST");
    c.pICMSST = Dec(g, "pICMSST");
    c.vICMSST = Dec(g, "vICMSST");
    c.pBCOp = Dec(g, "pBCOp");
    c.vBCSTRet = Dec(g, "vBCSTRet");
    c.vICMSSTRet = Dec(g, "vICMSSTRet");
    c.pCredSN = Dec(g, "pCredSN");
    c.vCredICMSSN = Dec(g, "vCredICMSSN");
    c.vBCSTDest = Dec(g, "vBCSTDest");
    c.vICMSSTDest = Dec(g, "vICMSSTDest");
    c.vICMSDeson = Dec(g, "vICMSDeson");
    c.vICMSOp = Dec(g, "vICMSOp");
    c.pDif = Dec(g, "pDif");
    c.vICMSDif = Dec(g, "vICMSDif");
    c.vBCFCP = Dec(g, "vBCFCP");
    c.pFCP = Dec(g, "pFCP");
    c.vFCP = Dec(g, "vFCP");
    c.vBCFCPST = Dec(g, "vBCFCPST");
    c.pFCPST = Dec(g, "pFCPST");
    c.vFCPST = Dec(g, "vFCPST");
    c.vBCFCPSTRet = Dec(g, "vBCFCPSTRet");
    c.pFCPSTRet = Dec(g, "pFCPSTRet");
    c.vFCPSTRet = Dec(g, "vFCPSTRet");
    c.pST = Dec(g, "pST");
    c.pRedBCEfet = Dec(g, "pRedBCEfet");
    c.vBCEfet = Dec(g, "vBCEfet");
    c.pICMSEfet = Dec(g, "pICMSEfet");
    c.vICMSEfet = Dec(g, "vICMSEfet");
    c.vICMSSubstituto = Dec(g, "vICMSSubstituto");
    c.vICMSSTDeson = Dec(g, "vICMSSTDeson");
    c.vFCPDif = Dec(g, "vFCPDif");
    c.vFCPEfet = Dec(g, "vFCPEfet");
    c.pFCPDif = Dec(g, "pFCPDif");
    c.adRemICMS = Dec(g, "adRemICMS");
    c.vICMSMono = Dec(g, "vICMSMono");
    c.adRemICMSReten = Dec(g, "adRemICMSReten");
    c.vICMSMonoReten = Dec(g, "vICMSMonoReten");
    c.vICMSMonoDif = Dec(g, "vICMSMonoDif");
    c.adRemICMSRet = Dec(g, "adRemICMSRet");
    c.vICMSMonoRet = Dec(g, "vICMSMonoRet");
    c.qBCMono = Dec(g, "qBCMono");
    c.qBCMonoReten = Dec(g, "qBCMonoReten");
    c.pRedAdRem = Dec(g, "pRedAdRem");
    if (!c.pRedAdRem.zero())
        c.motRedAdRem = Codigo<TmotRedAdRem>(g, "motRedAdRem", StrTomotRedAdRem);
    c.vICMSMonoOp = Dec(g, "vICMSMonoOp");
    c.qBCMonoRet = Dec(g, "qBCMonoRet");
    c.indDeduzDeson = StrToTIndicadorEx(Str(g, "indDeduzDeson"));
}

void TNFeXmlReader::LerDetImpostoIS(TgIS& s, xmlNode* n)
{
    GrupoIS().Ler(n, s);
}

void TNFeXmlReader::LerDetImpostoIBSCBS(TIBSCBS& t, xmlNode* n)
{
    GrupoIBSCBS().Ler(n, t);
}

} // namespace nfe
