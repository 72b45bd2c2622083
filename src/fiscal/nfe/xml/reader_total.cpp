/*
 * Reads the closing groups of the note into NFe: totals, transport, billing and payments,
 * additional information, sugar cane supply, export, purchase and technical contact. Each reader
 * copies its element into the matching part of the model and returns early when the element is
 * missing. Most lists are emptied before being filled, so reading again replaces entries instead
 * of adding to them. LerTotal and LerCobr also depend on infNFe.versao, which has to be set before
 * they run.
 */
#include "fiscal/nfe/xml/grupos_nfe.h"
#include "fiscal/nfe/xml/leitura_xml.h"
#include "fiscal/nfe/xml/nfe_xml_reader.h"
#include "fiscal/nfe/xml/xml_campos.h"

namespace nfe {

using namespace leitura;

void TNFeXmlReader::LerTotal(xmlNode* total)
{
    if (!total)
        return;
    auto& T = NFe->Total;
    if (xmlNode* n = Filho(total, "ICMSTot"))
        GrupoICMSTot().Ler(n, T.ICMSTot);
    if (xmlNode* n = Filho(total, "ISSQNtot")) {
        // Before 3.00 the group held its five values only; the rest of the model stays as it is.
        const TISSQNtot antes = T.ISSQNtot;
        // The copy in antes has to be taken before this call, because the restore below puts seven
        // fields back to their values from before the read.
        GrupoISSQNtot().Ler(n, T.ISSQNtot);
        // The margin of 1e-9 keeps a version stored a hair under 3.0 by floating point from being
        // treated as an older layout.
        if (NFe->infNFe.versao < 3.0 - 1e-9) {
            auto& s = T.ISSQNtot;
            s.dCompet = antes.dCompet;
            s.vDeducao = antes.vDeducao;
            s.vOutro = antes.vOutro;
            s.vDescIncond = antes.vDescIncond;
            s.vDescCond = antes.vDescCond;
            s.vISSRet = antes.vISSRet;
            s.cRegTrib = antes.cRegTrib;
        }
    }
    if (xmlNode* n = Filho(total, "retTrib"))
        GrupoRetTrib().Ler(n, T.retTrib);
    LerISTot(T.ISTot, Filho(total, "ISTot"));
    LerIBSCBSTot(T.IBSCBSTot, Filho(total, "IBSCBSTot"));
    T.vNFTot = Dec(total, "vNFTot");
}

// The target comes by reference, so the caller chooses which object is filled; a null node leaves
// it unchanged.
void TNFeXmlReader::LerISTot(TISTot& t, xmlNode* n)
{
    if (n)
        GrupoISTot().Ler(n, t);
}

void TNFeXmlReader::LerIBSCBSTot(TIBSCBSTot& t, xmlNode* n)
{
    if (n)
        GrupoIBSCBSTot().Ler(n, t);
}

void TNFeXmlReader::LerTransp(xmlNode* transp)
{
    if (!transp)
        return;
    auto& t = NFe->Transp;
    t.modFrete = Codigo<TmodFrete>(transp, "modFrete", StrTomodFrete);
    t.vagao = Str(transp, "vagao");
    t.balsa = Str(transp, "balsa");
    if (xmlNode* n = Filho(transp, "transporta")) {
        t.transporta.CNPJCPF = CNPJCPF(n);
        t.transporta.xNome = Str(n, "xNome");
        t.transporta.IE = Str(n, "IE");
        t.transporta.xEnder = Str(n, "xEnder");
        t.transporta.xMun = Str(n, "xMun");
        t.transporta.UF = Str(n, "UF");
    }
    if (xmlNode* n = Filho(transp, "retTransp")) {
        t.retTransp.vServ = Dec(n, "vServ");
        t.retTransp.vBCRet = Dec(n, "vBCRet");
        t.retTransp.pICMSRet = Dec(n, "pICMSRet");
        t.retTransp.vICMSRet = Dec(n, "vICMSRet");
        t.retTransp.CFOP = Str(n, "CFOP");
        t.retTransp.cMunFG = Int(n, "cMunFG");
    }
    if (xmlNode* n = Filho(transp, "veicTransp")) {
        t.veicTransp.placa = Str(n, "placa");
        t.veicTransp.UF = Str(n, "UF");
        t.veicTransp.RNTC = Str(n, "RNTC");
    }
    // Cleared only once transp is known to exist; without the group, reboque and vol are left as
    // they were.
    t.reboque.Clear();
    for (xmlNode* n : Filhos(transp, "reboque")) {
        auto& r = t.reboque.New();
        r.placa = Str(n, "placa");
        r.UF = Str(n, "UF");
        r.RNTC = Str(n, "RNTC");
    }
    // LerTranspVol appends straight to NFe->Transp.vol, so the list must be emptied here, before
    // the loop, and not inside that method.
    t.vol.Clear();
    for (xmlNode* n : Filhos(transp, "vol"))
        LerTranspVol(n);
}

void TNFeXmlReader::LerTranspVol(xmlNode* n)
{
    auto& v = NFe->Transp.vol.New();
    v.qVol = Int(n, "qVol");
    v.esp = Str(n, "esp");
    v.marca = Str(n, "marca");
    v.nVol = Str(n, "nVol");
    v.pesoL = Dec(n, "pesoL");
    v.pesoB = Dec(n, "pesoB");
    // The seals belong to the volume just created above, so this list needs no clearing of its
    // own.
    for (xmlNode* l : Filhos(n, "lacres"))
        v.lacres.New().nLacre = Str(l, "nLacre");
}

// Reads two sibling groups from infNFe: the invoice with its instalments from cobr, and the
// payments from pag. They are independent, so a note without cobr still has its payments read.
void TNFeXmlReader::LerCobr(xmlNode* inf)
{
    const double versao = NFe->infNFe.versao;
    if (xmlNode* cobr = FilhoQualquerNs(inf, "cobr")) {
        auto& c = NFe->Cobr;
        if (xmlNode* fat = FilhoQualquerNs(cobr, "fat")) {
            c.fat.nFat = Str(fat, "nFat");
            c.fat.vOrig = Dec(fat, "vOrig");
            c.fat.vDesc = Dec(fat, "vDesc");
            c.fat.vLiq = Dec(fat, "vLiq");
        }
        // Instalments are replaced only when cobr is present, but even if fat is missing from it.
        c.dup.Clear();
        for (xmlNode* d : Filhos(cobr, "dup")) {
            auto& e = c.dup.New();
            e.nDup = Str(d, "nDup");
            e.dVenc = Data(d, "dVenc");
            e.vDup = Dec(d, "vDup");
        }
    }
    // Below 3.0 no payments are read, and NFe->pag is not even cleared.
    if (versao < 3.0)
        return;
    NFe->pag.Clear();
    std::vector<xmlNode*> entradas;
    // From 4.0 on a single pag holds the change (vTroco) and one detPag per payment; in 3.x the
    // pag element itself repeats under infNFe. Both are reduced to one list of nodes for the loop
    // below: two detPag in a 4.0 note and two pag in a 3.10 note each give two payments.
    if (versao >= 4.0) {
        if (xmlNode* pag = FilhoQualquerNs(inf, "pag")) {
            NFe->pag.vTroco = Dec(pag, "vTroco");
            entradas = FilhosQualquerNs(pag, "detPag");
        }
    } else {
        entradas = FilhosQualquerNs(inf, "pag");
    }
    for (xmlNode* e : entradas) {
        auto& p = NFe->pag.New();
        p.indPag = StrToIndicadorPagamento(Str(e, "indPag"));
        p.tPag = Codigo<TtPag>(e, "tPag", StrToFormaPagamento);
        p.xPag = Str(e, "xPag");
        p.vPag = Dec(e, "vPag");
        p.dPag = Data(e, "dPag");
        p.CNPJPag = Str(e, "CNPJPag");
        p.UFPag = Str(e, "UFPag");
        // The card fields are set only when the payment has a card group; otherwise they stay as
        // New() created them.
        if (xmlNode* card = Filho(e, "card")) {
            p.tpIntegra = Codigo<TtpIntegra>(card, "tpIntegra", StrTotpIntegra);
            p.CNPJ = Str(card, "CNPJ");
            p.tBand = Codigo<TtBand>(card, "tBand", StrToBandeiraCartao);
            p.cAut = Str(card, "cAut");
            p.CNPJReceb = Str(card, "CNPJReceb");
            p.idTermPag = Str(card, "idTermPag");
        }
    }
}

void TNFeXmlReader::LerInfIntermed(xmlNode* i)
{
    if (!i)
        return;
    NFe->infIntermed.CNPJ = Str(i, "CNPJ");
    NFe->infIntermed.idCadIntTran = Str(i, "idCadIntTran");
}

void TNFeXmlReader::LerInfAdic(xmlNode* infAdic)
{
    if (!infAdic)
        return;
    auto& a = NFe->InfAdic;
    a.infAdFisco = Str(infAdic, "infAdFisco");
    a.infCpl = Str(infAdic, "infCpl");
    a.obsCont.Clear();
    for (xmlNode* n : Filhos(infAdic, "obsCont")) {
        auto& o = a.obsCont.New();
        // The result of Atributo is ignored, so an entry without xCampo is kept and its text still
        // read. LerCana, in contrast, stops when dia is missing.
        Atributo(n, "xCampo", o.xCampo);
        o.xTexto = Str(n, "xTexto");
    }
    a.obsFisco.Clear();
    for (xmlNode* n : Filhos(infAdic, "obsFisco")) {
        auto& o = a.obsFisco.New();
        Atributo(n, "xCampo", o.xCampo);
        o.xTexto = Str(n, "xTexto");
    }
    a.procRef.Clear();
    for (xmlNode* n : Filhos(infAdic, "procRef")) {
        auto& p = a.procRef.New();
        p.nProc = Str(n, "nProc");
        p.indProc = Codigo<TindProc>(n, "indProc", StrToindProc);
        p.tpAto = Codigo<TtpAto>(n, "tpAto", StrTotpAto);
    }
}

namespace {

// The day of a daily supply: a whole number or the reading stops (a day read as 0, or as the
// digits before a stray character, would move the supply to another day).
int diaDoFornecimento(const std::string& texto)
{
    const std::string t = Trim(texto);
    // Skips one leading sign. A sign with nothing after it leaves i at the end of the text, so "-"
    // is refused just like an empty value.
    size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    long long v = 0;
    bool valido = i < t.size();
    // Builds the number digit by digit: "31" gives 3, then 31. The limit is tested after every
    // digit, so v stays far from overflowing long long, and 2147483648 is refused at its last
    // digit. In "3a" the letter clears valido and ends the loop, so the value spoiled by it is
    // never used.
    for (; valido && i < t.size(); ++i) {
        valido = t[i] >= '0' && t[i] <= '9';
        v = v * 10 + (t[i] - '0');
        valido = valido && v <= 2147483647LL;
    }
    if (!valido)
        Falhar("Node <dia> com conteúdo inválido. " + texto);
    // The sign is applied last, so the accepted range is symmetric, from -2147483647 to
    // 2147483647.
    return static_cast<int>(!t.empty() && t[0] == '-' ? -v : v);
}

} // namespace

void TNFeXmlReader::LerCana(xmlNode* cana)
{
    if (!cana)
        return;
    auto& c = NFe->cana;
    c.safra = Str(cana, "safra");
    c.ref = Str(cana, "ref");
    c.qTotMes = Dec(cana, "qTotMes", 10);
    c.qTotAnt = Dec(cana, "qTotAnt", 10);
    c.qTotGer = Dec(cana, "qTotGer", 10);
    c.vFor = Dec(cana, "vFor");
    c.vTotDed = Dec(cana, "vTotDed");
    c.vLiqFor = Dec(cana, "vLiqFor");
    c.forDia.Clear();
    for (xmlNode* n : Filhos(cana, "forDia")) {
        auto& f = c.forDia.New();
        std::string dia;
        // The day is an attribute and mandatory, while the quantity is a child element read
        // without a presence check.
        if (!Atributo(n, "dia", dia))
            Falhar("Não encontrei o atributo: dia");
        f.dia = diaDoFornecimento(dia);
        f.qtde = Dec(n, "qtde");
    }
    c.deduc.Clear();
    for (xmlNode* n : Filhos(cana, "deduc")) {
        auto& d = c.deduc.New();
        d.xDed = Str(n, "xDed");
        d.vDed = Dec(n, "vDed");
    }
}

// Both layouts' elements are read whatever the version.
void TNFeXmlReader::LerExporta(xmlNode* e)
{
    if (!e)
        return;
    auto& x = NFe->exporta;
    x.UFEmbarq = Str(e, "UFEmbarq");
    x.xLocEmbarq = Str(e, "xLocEmbarq");
    x.UFSaidaPais = Str(e, "UFSaidaPais");
    x.xLocExporta = Str(e, "xLocExporta");
    x.xLocDespacho = Str(e, "xLocDespacho");
}

void TNFeXmlReader::LerCompra(xmlNode* c)
{
    if (!c)
        return;
    NFe->compra.xNEmp = Str(c, "xNEmp");
    NFe->compra.xPed = Str(c, "xPed");
    NFe->compra.xCont = Str(c, "xCont");
}

void TNFeXmlReader::LerInfRespTec(xmlNode* resp)
{
    if (!resp)
        return;
    auto& r = NFe->infRespTec;
    r.CNPJ = Str(resp, "CNPJ");
    r.xContato = Str(resp, "xContato");
    r.email = Str(resp, "email");
    r.fone = Str(resp, "fone");
    // idCSRT is kept as a number, so "01" becomes 1 and whoever writes it again must restore the
    // width.
    r.idCSRT = Int(resp, "idCSRT");
    r.hashCSRT = Str(resp, "hashCSRT");
}

} // namespace nfe
