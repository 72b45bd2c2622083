/*
 * Fills one item of the note per det element: LerDet appends the item to NFe->Det, then hands it
 * by reference to the product, tax, observation and referenced-document readers. LerProd goes on
 * to the import, export, lot, vehicle, medicine, weapon and fuel groups, while LerDetImposto sends
 * the taxes to the shared group descriptions the writer also walks. Values are pulled by tag name,
 * not by element position. NFe->infNFe.versao and NFe->Ide.tpNF must already be filled when LerDet
 * runs, since both decide how an item is read. A structural fault or unknown code leaves by
 * exception, with the item already in the list and filled up to that point.
 */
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
    // The text of the attribute is tested for presence and then dropped: a first det marked
    // nItem="7" still becomes item 1.
    if (!Atributo(det, "nItem", nItem))
        Falhar("Não encontrei o atributo: nItem");
    // New() has already appended this item, so the count is its own one-based number: 1 for the
    // first det, 2 for the second. Moving this line above New() would shift every number down by
    // one.
    item.Prod.nItem = static_cast<int>(NFe->Det.Count());
    item.infAdProd = Str(det, "infAdProd");
    if (xmlNode* prod = Filho(det, "prod"))
        LerProd(item, prod);
    if (xmlNode* imposto = Filho(det, "imposto"))
        LerDetImposto(item, imposto);
    // The returned percentage sits directly in impostoDevol, but the returned IPI value is one
    // level deeper, inside its own IPI element. This IPI is separate from the one under imposto,
    // which goes to item.Imposto.
    if (xmlNode* devol = Filho(det, "impostoDevol")) {
        item.pDevol = Dec(devol, "pDevol");
        if (xmlNode* ipi = Filho(devol, "IPI"))
            item.vIPIDevol = Dec(ipi, "vIPIDevol");
    }
    // Filho may find nothing here; the null is passed on and LerObsItem returns at once, as
    // LerDFeReferenciado does below.
    LerObsItem(item, Filho(det, "obsItem"));
    item.vItem = Dec(det, "vItem");
    LerDFeReferenciado(item, Filho(det, "DFeReferenciado"));
}

void TNFeXmlReader::LerObsItem(TDetCollectionItem& item, xmlNode* obs)
{
    if (!obs)
        return;
    // Reads one observation into the given target. xCampo is an attribute and xTexto a child
    // element, hence the two ways of reading; without the attribute the target keeps the xCampo it
    // had.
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

void TNFeXmlReader::LerDFeReferenciado(TDetCollectionItem& item, xmlNode* ref)
{
    if (!ref)
        return;
    item.DFeReferenciado.chaveAcesso = Str(ref, "chaveAcesso");
    item.DFeReferenciado.nItem = Int(ref, "nItem");
}

void TNFeXmlReader::LerProd(TDetCollectionItem& item, xmlNode* prod)
{
    auto& p = item.Prod;
    // The version has to be known before the first item is read. Layout 3.10 compares as 3.1,
    // below 4.0, so the block guarded by this flag is skipped.
    const bool v4 = NFe->infNFe.versao >= 4.0;
    p.cProd = Str(prod, "cProd");
    p.cEAN = Str(prod, "cEAN");
    p.cBarra = Str(prod, "cBarra");
    p.xProd = Str(prod, "xProd");
    p.NCM = Str(prod, "NCM");
    // NVE may repeat, so each element becomes its own entry and its text is taken from the node
    // itself; a lookup by tag from prod could not tell the repeats apart.
    for (xmlNode* n : Filhos(prod, "NVE"))
        p.NVE.New().NVE = Conteudo(n);
    p.CEST = Str(prod, "CEST");
    // For an older layout these fields keep their initial values even if the elements are present
    // in the text.
    if (v4) {
        p.indEscala = Codigo<TindEscala>(prod, "indEscala", StrToindEscala);
        p.CNPJFab = Str(prod, "CNPJFab");
        p.cBenef = Str(prod, "cBenef");
        for (xmlNode* g : Filhos(prod, "gCred")) {
            auto& c = p.gCred.New();
            c.cCredPresumido = Conteudo(FilhoQualquerNs(g, "cCredPresumido"));
            // Converts a child of gCred found under any namespace. Empty text counts as 0, while
            // text that is no decimal ends the reading with the tag and the text in the message,
            // so a bad amount never passes as zero.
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
    // Unit prices ask for ten decimal places, here and in vUnTrib, matching the tcDe10 default of
    // the writer's TipoValorUnitario. Fewer places would change a price such as 0.1234567891 when
    // the note is read and written again.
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

    // Filled afresh from the element: a list never keeps entries read before.
    p.DI.Clear();
    p.detExport.Clear();
    p.rastro.Clear();
    p.med.Clear();
    p.arma.Clear();
    for (xmlNode* n : Filhos(prod, "DI"))
        LerDI(item, n);
    for (xmlNode* n : Filhos(prod, "detExport"))
        LerDetExport(item, n);
    for (xmlNode* n : Filhos(prod, "rastro"))
        LerRastro(item, n);
    LerVeicProd(item, Filho(prod, "veicProd"));
    for (xmlNode* n : Filhos(prod, "med"))
        LerMed(item, n);
    for (xmlNode* n : Filhos(prod, "arma"))
        LerArma(item, n);
    LerComb(item, Filho(prod, "comb"));
}

// Appends one import declaration with its additions. The null test comes before New(), so a
// missing element leaves no blank entry in the list.
void TNFeXmlReader::LerDI(TDetCollectionItem& item, xmlNode* n)
{
    if (!n)
        return;
    auto& p = item.Prod;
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
    // Fails only when a code was given and not recognised. The message takes the text from the
    // element again, so it shows the code as written and not the number made from it.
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

void TNFeXmlReader::LerDetExport(TDetCollectionItem& item, xmlNode* n)
{
    if (!n)
        return;
    auto& p = item.Prod;
    auto& d = p.detExport.New();
    d.nDraw = Str(n, "nDraw");
    // The indirect export group is optional; without it the entry keeps nDraw and the initial
    // values of the other three fields.
    if (xmlNode* ind = Filho(n, "exportInd")) {
        d.nRE = Str(ind, "nRE");
        d.chNFe = Str(ind, "chNFe");
        d.qExport = Dec(ind, "qExport");
    }
}

// Lots are kept apart from the lot fields of LerMed: each reader fills its own list and neither
// copies to the other.
void TNFeXmlReader::LerRastro(TDetCollectionItem& item, xmlNode* n)
{
    if (!n)
        return;
    auto& p = item.Prod;
    auto& r = p.rastro.New();
    r.nLote = Str(n, "nLote");
    r.qLote = Dec(n, "qLote");
    r.dFab = Data(n, "dFab");
    r.dVal = Data(n, "dVal");
    r.cAgreg = Str(n, "cAgreg");
}

// An item has a single vehicle, so the existing veicProd is filled in place and nothing is
// appended. Weights, power and similar fields stay text and are not turned into numbers; the
// years, tpVeic, espVeic, lota and tpRest are read as integers.
void TNFeXmlReader::LerVeicProd(TDetCollectionItem& item, xmlNode* n)
{
    if (!n)
        return;
    auto& p = item.Prod;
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

void TNFeXmlReader::LerMed(TDetCollectionItem& item, xmlNode* n)
{
    if (!n)
        return;
    auto& p = item.Prod;
    auto& m = p.med.New();
    m.cProdANVISA = Str(n, "cProdANVISA");
    m.xMotivoIsencao = Str(n, "xMotivoIsencao");
    m.nLote = Str(n, "nLote");
    m.qLote = Dec(n, "qLote");
    m.dFab = Data(n, "dFab");
    m.dVal = Data(n, "dVal");
    m.vPMC = Dec(n, "vPMC");
}

void TNFeXmlReader::LerArma(TDetCollectionItem& item, xmlNode* n)
{
    if (!n)
        return;
    auto& p = item.Prod;
    auto& a = p.arma.New();
    a.tpArma = Codigo<TtpArma>(n, "tpArma", StrTotpArma);
    a.nSerie = Str(n, "nSerie");
    a.nCano = Str(n, "nCano");
    a.descr = Str(n, "descr");
}

// Fills the item's single fuel group in place. The nested groups are each optional and keep their
// initial values when absent; origComb is the one list here and gains an entry per element.
void TNFeXmlReader::LerComb(TDetCollectionItem& item, xmlNode* n)
{
    if (!n)
        return;
    auto& p = item.Prod;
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
    // The ICMS groups a fuel carried in the layouts before 2.00.
    if (xmlNode* e = Filho(n, "ICMSComb")) {
        c.ICMSComb.vBCICMS = Dec(e, "vBCICMS");
        c.ICMSComb.vICMS = Dec(e, "vICMS");
        c.ICMSComb.vBCICMSST = Dec(e, "vBCICMSST");
        c.ICMSComb.vICMSST = Dec(e, "vICMSST");
    }
    if (xmlNode* e = Filho(n, "ICMSInter")) {
        c.ICMSInter.vBCICMSSTDest = Dec(e, "vBCICMSSTDest");
        c.ICMSInter.vICMSSTDest = Dec(e, "vICMSSTDest");
    }
    if (xmlNode* e = Filho(n, "ICMSCons")) {
        c.ICMSCons.vBCICMSSTCons = Dec(e, "vBCICMSSTCons");
        c.ICMSCons.vICMSSTCons = Dec(e, "vICMSSTCons");
        c.ICMSCons.UFCons = Str(e, "UFCons");
    }
}

void TNFeXmlReader::LerDetImposto(TDetCollectionItem& item, xmlNode* imposto)
{
    auto& imp = item.Imposto;
    imp.vTotTrib = Dec(imposto, "vTotTrib");
    // ICMS is passed on even when absent, because LerDetImpostoICMS tests for null itself. The
    // other taxes are tested here, and their readers expect a real element.
    LerDetImpostoICMS(imp.ICMS, Filho(imposto, "ICMS"));
    if (xmlNode* ipi = Filho(imposto, "IPI")) {
        // A group without its taxed or untaxed part takes the code of no IPI of the operation.
        imp.IPI.CST = NFe->Ide.tpNF == tnEntrada ? ipi03 : ipi53;
        // Must follow the assignment above, or the default would overwrite the code just read. An
        // entry note whose IPI has neither part ends with ipi03, any other with ipi53.
        GrupoIPI().Ler(ipi, imp.IPI);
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
    if (xmlNode* s = Filho(imposto, "ISSQN"))
        GrupoISSQN().Ler(s, imp.ISSQN);
    if (xmlNode* s = Filho(imposto, "ICMSUFDest"))
        GrupoICMSUFDest().Ler(s, imp.ICMSUFDest);
    if (xmlNode* s = Filho(imposto, "IS"))
        LerDetImpostoIS(imp.IS, s);
    if (xmlNode* s = Filho(imposto, "IBSCBS"))
        LerDetImpostoIBSCBS(imp.IBSCBS, s);
}

void TNFeXmlReader::LerDetImpostoICMS(TICMS& t, xmlNode* icms)
{
    if (!icms)
        return;
    // A subgroup of the layout stands for the whole ICMS of the item: a code it does not carry
    // reads as not given, not as the first code of its table (a Simples Nacional item is no
    // CST 00, an exempt one has no base mode).
    static constexpr const char* subgrupos[] = {
        "ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",   "ICMS40",
        "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",    "ICMS90",   "ICMSSN101",
        "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900", "ICMSPart", "ICMSST"};
    bool conhecido = false;
    // One known subgroup is enough, and the search stops looking once it is found. A subgroup
    // added to the layout must join the list too, or its items would skip the reset below.
    for (const char* s : subgrupos)
        conhecido = conhecido || Filho(icms, s);
    // The reset comes before the group is read, so codes present in the XML replace the empty
    // ones. With ICMSSN102, for example, CSOSN is filled from the element and CST stays cstVazio.
    // When no listed subgroup is found, the codes keep the values the item started with.
    if (conhecido) {
        t.orig = origVazio;
        t.CST = cstVazio;
        t.CSOSN = csosnVazio;
        t.modBC = mbcNenhum;
        t.modBCST = mbstNenhum;
        t.motDesICMS = mdiNenhum;
        t.motDesICMSST = mdiNenhum;
    }
    GrupoICMS().Ler(icms, t);
}

// Takes no null: LerDetImposto calls it, like LerDetImpostoIBSCBS, only after finding the element.
void TNFeXmlReader::LerDetImpostoIS(TgIS& s, xmlNode* n)
{
    GrupoIS().Ler(n, s);
}

void TNFeXmlReader::LerDetImpostoIBSCBS(TIBSCBS& t, xmlNode* n)
{
    GrupoIBSCBS().Ler(n, t);
}

} // namespace nfe
