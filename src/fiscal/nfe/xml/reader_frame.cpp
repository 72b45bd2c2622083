/*
 * Turns the XML text held in Arquivo into the note object that NFe points to. LerXml parses the
 * text, finds the infNFe element and fixes the layout version; LerInfNFe then hands each child
 * group to its own reader. The readers return nothing and communicate only through NFe, so what
 * one stores, above all infNFe.versao, decides how later ones read. An optional group reaches its
 * reader as a null node, which nearly always means that its part of the model is left untouched. A
 * missing mandatory item goes to Falhar, and the code after such a call relies on it not
 * returning.
 */
#include "fiscal/nfe/xml/leitura_xml.h"
#include "fiscal/nfe/xml/nfe_xml_reader.h"

#include "fiscal/dfe/xml_seguro.h"

namespace nfe {

using namespace leitura;

bool TNFeXmlReader::LerXml()
{
    if (!NFe)
        Falhar("Destino não informado, informe a classe [TNFe] de destino.");
    if (Arquivo.empty())
        Falhar("Arquivo xml da Nfe não carregado.");
    // The text comes from outside: the common layer's parser loads no DTD, expands no entity and
    // fetches nothing.
    QString erro;
    // doc owns the parsed tree, and every xmlNode pointer handed to the readers points into it.
    // None of them may be kept after LerXml ends.
    const ::XmlDocPtr doc = LerXmlSeguro(QByteArray::fromStdString(Arquivo), erro);
    if (!doc)
        Falhar(erro.trimmed().toStdString());
    // Clearing waits until the text has parsed, so a missing or malformed document leaves the
    // previous contents of NFe alone. A failure further down happens after this point and leaves
    // the note partly filled.
    NFe->Limpar();
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    xmlNode* nota = raiz;
    // Two shapes are accepted: an nfeProc wrapper holding the protocol and the note, or the note
    // itself as the root. In the second case the root's name is not checked; a wrong document is
    // caught below by its lack of infNFe.
    if (raiz && std::string(reinterpret_cast<const char*>(raiz->name)) == "nfeProc") {
        if (xmlNode* prot = Filho(raiz, "protNFe"))
            LerProtNFe(prot);
        nota = Filho(raiz, "NFe");
    }
    // Nothing read is never a success: a distribution document without its note is refused.
    xmlNode* inf = nota ? Filho(nota, "infNFe") : nullptr;
    if (!inf)
        Falhar("Arquivo xml incorreto.");
    std::string valor;
    if (!Atributo(inf, "Id", valor))
        Falhar("Não encontrei o atributo: Id");
    NFe->infNFe.Id = valor;
    if (!Atributo(inf, "versao", valor))
        Falhar("Não encontrei o atributo: versao");
    // The version must be stored before LerInfNFe runs, because LerIde, LerDest, LerTotal and
    // LerCobr all choose elements or fields by it.
    NFe->infNFe.versao = leitura::Versao(valor);
    LerInfNFe(inf);
    LerInfNFeSupl(Filho(nota, "infNFeSupl"));
    if (xmlNode* sig = Filho(nota, "Signature"))
        LerSignature(sig);
    return true;
}

void TNFeXmlReader::LerProtNFe(xmlNode* prot)
{
    xmlNode* inf = FilhoQualquerNs(prot, "infProt");
    if (!inf)
        return;
    // Without infProt the function has already returned, so procNFe keeps whatever it held after
    // the clearing in LerXml.
    auto& p = NFe->procNFe;
    p.tpAmb = Codigo<TpcnTipoAmbiente>(inf, "tpAmb", StrToTpAmb);
    p.verAplic = Str(inf, "verAplic");
    p.chNFe = Str(inf, "chNFe");
    p.dhRecbto = Data(inf, "dhRecbto");
    p.nProt = Str(inf, "nProt");
    p.digVal = Str(inf, "digVal");
    p.cStat = Int(inf, "cStat");
    p.xMotivo = Str(inf, "xMotivo");
    p.cMsg = Int(inf, "cMsg");
    p.xMsg = Str(inf, "xMsg");
}

void TNFeXmlReader::LerInfNFeSupl(xmlNode* supl)
{
    if (!supl)
        return;
    // A real CDATA section arrives from the parser without its markers, so these are markers
    // written as plain text. The first opening one (9 characters) and the first closing one (3
    // characters) are cut, each independently of the other: "<![CDATA[abc]]>" becomes "abc".
    std::string qr = Str(supl, "qrCode");
    if (const auto p = qr.find("<![CDATA["); p != std::string::npos)
        qr.erase(p, 9);
    if (const auto p = qr.find("]]>"); p != std::string::npos)
        qr.erase(p, 3);
    NFe->infNFeSupl.qrCode = qr;
    NFe->infNFeSupl.urlChave = Str(supl, "urlChave");
}

void TNFeXmlReader::LerSignature(xmlNode* sig)
{
    // The qualifier is needed: inside this member the plain name would find the member itself,
    // which takes one argument.
    leitura::LerSignature(sig, NFe->Signature);
}

void TNFeXmlReader::LerInfNFe(xmlNode* inf)
{
    // Groups are looked up by name, so their order in the document does not matter here. Filho may
    // give null, and each reader called this way checks for it.
    LerIde(Filho(inf, "ide"));
    LerEmit(Filho(inf, "emit"));
    LerAvulsa(Filho(inf, "avulsa"));
    LerDest(Filho(inf, "dest"));
    LerRetirada(Filho(inf, "retirada"));
    LerEntrega(Filho(inf, "entrega"));
    // Nothing here empties autXML first; entries are added to what NFe->Limpar() left in LerXml.
    // The same holds for NFref and gPagAntecipado, while the transport and payment lists are
    // cleared by their own readers.
    for (xmlNode* a : Filhos(inf, "autXML"))
        NFe->autXML.New().CNPJCPF = CNPJCPF(a);
    for (xmlNode* d : Filhos(inf, "det"))
        LerDet(d);
    LerTotal(Filho(inf, "total"));
    LerTransp(Filho(inf, "transp"));
    // LerCobr gets infNFe itself rather than cobr, because it also reads pag, which is a sibling
    // of cobr.
    LerCobr(inf);
    LerInfIntermed(Filho(inf, "infIntermed"));
    LerInfAdic(Filho(inf, "infAdic"));
    LerExporta(Filho(inf, "exporta"));
    LerCompra(Filho(inf, "compra"));
    LerCana(Filho(inf, "cana"));
    LerInfRespTec(Filho(inf, "infRespTec"));
    LerAgropecuario(Filho(inf, "agropecuario"));
}

void TNFeXmlReader::LerIde(xmlNode* ide)
{
    if (!ide)
        return;
    auto& i = NFe->Ide;
    const double versao = NFe->infNFe.versao;
    i.cUF = Int(ide, "cUF");
    i.cNF = Int(ide, "cNF");
    // A code of eight zeros, or none at all, is kept as eight zeros by the next generation instead
    // of drawing a new one.
    i.cNFZeros = i.cNF == 0;
    i.natOp = Str(ide, "natOp");
    i.indPag = StrToIndicadorPagamento(Str(ide, "indPag"));
    i.mod = Int(ide, "mod");
    i.serie = Int(ide, "serie");
    i.nNF = Int(ide, "nNF");
    // Both layouts fill the same dEmi and dSaiEnt, so later code need not know the version. Only
    // the older one has a separate exit time, hSaiEnt, and only the newer one sets idDest,
    // indFinal and indPres.
    if (versao >= 3.0) {
        i.dEmi = Data(ide, "dhEmi");
        i.dSaiEnt = Data(ide, "dhSaiEnt");
        i.idDest = Codigo<TidDest>(ide, "idDest", StrToidDest);
        i.indFinal = Codigo<TindFinal>(ide, "indFinal", StrToindFinal);
        i.indPres = Codigo<TindPres>(ide, "indPres", StrToindPres);
    } else {
        i.dEmi = Data(ide, "dEmi");
        i.dSaiEnt = Data(ide, "dSaiEnt");
        i.hSaiEnt = Data(ide, "hSaiEnt");
    }
    // These are read from 4.0 on; a 3.10 note takes the 3.0 branch above but skips this one.
    if (versao >= 4.0) {
        i.tpNFDebito = StrTotpNFDebito(Str(ide, "tpNFDebito"));
        i.tpNFCredito = StrTotpNFCredito(Str(ide, "tpNFCredito"));
        i.indIntermed = Codigo<TindIntermed>(ide, "indIntermed", StrToindIntermed);
    }
    i.tpNF = Codigo<TpcnTpNF>(ide, "tpNF", StrTotpNF);
    i.cMunFG = Int(ide, "cMunFG");
    i.cMunFGIBS = Int(ide, "cMunFGIBS");
    i.tpImp = Codigo<TpcnTipoImpressao>(ide, "tpImp", StrToTpImp);
    i.tpEmis = Codigo<TpcnTipoEmissao>(ide, "tpEmis", StrToTpEmis);
    i.cDV = Int(ide, "cDV");
    i.tpAmb = Codigo<TpcnTipoAmbiente>(ide, "tpAmb", StrToTpAmb);
    i.finNFe = Codigo<TfinNFe>(ide, "finNFe", StrTofinNFe);
    i.procEmi = Codigo<TpcnProcEmi>(ide, "procEmi", StrToProcEmi);
    i.verProc = Str(ide, "verProc");
    i.dhCont = Data(ide, "dhCont");
    i.xJust = Str(ide, "xJust");
    for (xmlNode* r : Filhos(ide, "NFref"))
        LerIdeNFref(r);
    LerCompraGov(Filho(ide, "gCompraGov"));
    LerPagAntecipado(Filho(ide, "gPagAntecipado"));
}

void TNFeXmlReader::LerCompraGov(xmlNode* g)
{
    if (!g)
        return;
    auto& c = NFe->Ide.gCompraGov;
    c.tpEnteGov = StrTotpEnteGov(Str(g, "tpEnteGov"));
    c.pRedutor = Dec(g, "pRedutor");
    c.tpOperGov = StrTotpOperGov(Str(g, "tpOperGov"));
}

// The keys are kept as written, untrimmed.
void TNFeXmlReader::LerPagAntecipado(xmlNode* g)
{
    if (!g)
        return;
    for (xmlNode* r : Filhos(g, "refNFe"))
        NFe->Ide.gPagAntecipado.New().refNFe = Conteudo(r);
}

// Adds one entry for each NFref, even an empty one. The three keys are read unconditionally, while
// the nested groups are filled only when their element is present.
void TNFeXmlReader::LerIdeNFref(xmlNode* ref)
{
    auto& r = NFe->Ide.NFref.New();
    r.refNFe = Str(ref, "refNFe");
    r.refNFeSig = Str(ref, "refNFeSig");
    r.refCTe = Str(ref, "refCTe");
    if (xmlNode* n = Filho(ref, "refNF")) {
        r.RefNF.cUF = Int(n, "cUF");
        r.RefNF.AAMM = Str(n, "AAMM");
        r.RefNF.CNPJ = Str(n, "CNPJ");
        r.RefNF.mod = Int(n, "mod");
        r.RefNF.serie = Int(n, "serie");
        r.RefNF.nNF = Int(n, "nNF");
    }
    if (xmlNode* n = Filho(ref, "refNFP")) {
        r.RefNFP.cUF = Int(n, "cUF");
        r.RefNFP.AAMM = Str(n, "AAMM");
        r.RefNFP.CNPJCPF = CNPJCPF(n);
        r.RefNFP.IE = Str(n, "IE");
        // This mod is a string in the model but passes through an integer, which drops leading
        // zeros: "04" is stored as "4".
        r.RefNFP.mod = std::to_string(Int(n, "mod"));
        r.RefNFP.serie = Int(n, "serie");
        r.RefNFP.nNF = Int(n, "nNF");
    }
    if (xmlNode* n = Filho(ref, "refECF")) {
        r.RefECF.mod = Codigo<TmodECF>(n, "mod", StrToECFModRef);
        r.RefECF.nECF = Str(n, "nECF");
        r.RefECF.nCOO = Str(n, "nCOO");
    }
}

namespace {

// Shared by issuer and recipient; the callers make sure that e is not null.
void lerEndereco(xmlNode* e, TEndereco& d)
{
    d.xLgr = Str(e, "xLgr");
    d.nro = Str(e, "nro");
    d.xCpl = Str(e, "xCpl");
    d.xBairro = Str(e, "xBairro");
    d.cMun = Int(e, "cMun");
    d.xMun = Str(e, "xMun");
    d.UF = Str(e, "UF");
    d.CEP = Int(e, "CEP");
    d.cPais = Int(e, "cPais");
    // A missing or zero country code becomes 1058 and an empty country name becomes BRASIL. The
    // two defaults are applied separately, so a name that was given is kept even when the code had
    // to be filled in.
    if (d.cPais == 0)
        d.cPais = 1058;
    d.xPais = Str(e, "xPais");
    if (d.xPais.empty())
        d.xPais = "BRASIL";
    d.fone = Str(e, "fone");
}

} // namespace

void TNFeXmlReader::LerEmit(xmlNode* noEmit)
{
    if (!noEmit)
        return;
    auto& e = NFe->Emit;
    e.CNPJCPF = CNPJCPF(noEmit);
    e.xNome = Str(noEmit, "xNome");
    e.xFant = Str(noEmit, "xFant");
    e.IE = Str(noEmit, "IE");
    e.IEST = Str(noEmit, "IEST");
    e.IM = Str(noEmit, "IM");
    e.CNAE = Str(noEmit, "CNAE");
    e.CRT = Codigo<TCRT>(noEmit, "CRT", StrToCRT);
    LerEnderEmit(Filho(noEmit, "enderEmit"));
}

void TNFeXmlReader::LerEnderEmit(xmlNode* ender)
{
    if (ender)
        lerEndereco(ender, NFe->Emit.EnderEmit);
}

void TNFeXmlReader::LerEnderDest(xmlNode* ender)
{
    if (ender)
        lerEndereco(ender, NFe->Dest.EnderDest);
}

void TNFeXmlReader::LerAvulsa(xmlNode* avulsa)
{
    if (!avulsa)
        return;
    auto& a = NFe->Avulsa;
    a.CNPJ = Str(avulsa, "CNPJ");
    a.xOrgao = Str(avulsa, "xOrgao");
    a.matr = Str(avulsa, "matr");
    a.xAgente = Str(avulsa, "xAgente");
    a.fone = Str(avulsa, "fone");
    a.UF = Str(avulsa, "UF");
    a.nDAR = Str(avulsa, "nDAR");
    a.dEmi = Data(avulsa, "dEmi");
    a.vDAR = Dec(avulsa, "vDAR");
    a.repEmi = Str(avulsa, "repEmi");
    a.dPag = Data(avulsa, "dPag");
}

void TNFeXmlReader::LerDest(xmlNode* dest)
{
    auto& d = NFe->Dest;
    // Unlike the other readers, this one acts on a missing group: a note without a recipient is
    // marked inNaoContribuinte instead of keeping the previous value.
    if (!dest) {
        d.indIEDest = inNaoContribuinte;
        return;
    }
    const double versao = NFe->infNFe.versao;
    d.CNPJCPF = CNPJCPF(dest);
    // Below 3.0 these three fields are not touched, so indIEDest keeps the value it had after the
    // clearing.
    if (versao >= 3.0) {
        d.idEstrangeiro = Str(dest, "idEstrangeiro");
        d.IM = Str(dest, "IM");
        d.indIEDest = Codigo<TpcnindIEDest>(dest, "indIEDest", StrToindIEDest);
    }
    d.xNome = Str(dest, "xNome");
    d.IE = Str(dest, "IE");
    d.ISUF = Str(dest, "ISUF");
    d.email = Str(dest, "email");
    LerEnderDest(Filho(dest, "enderDest"));
}

void TNFeXmlReader::LerRetirada(xmlNode* retirada)
{
    if (retirada)
        LerLocal(retirada, NFe->Retirada);
}

void TNFeXmlReader::LerEntrega(xmlNode* entrega)
{
    if (entrega)
        LerLocal(entrega, NFe->Entrega);
}

// Serves both pickup and delivery places. It does not fill in a default country as lerEndereco
// does, so cPais and xPais stay as read.
void TNFeXmlReader::LerLocal(xmlNode* no, TLocal& l)
{
    l.CNPJCPF = CNPJCPF(no);
    l.xNome = Str(no, "xNome");
    l.xLgr = Str(no, "xLgr");
    l.nro = Str(no, "nro");
    l.xCpl = Str(no, "xCpl");
    l.xBairro = Str(no, "xBairro");
    l.cMun = Int(no, "cMun");
    l.xMun = Str(no, "xMun");
    l.UF = Str(no, "UF");
    l.CEP = Int(no, "CEP");
    l.cPais = Int(no, "cPais");
    l.xPais = Str(no, "xPais");
    l.fone = Str(no, "fone");
    l.email = Str(no, "email");
    l.IE = Str(no, "IE");
}

void TNFeXmlReader::LerAgropecuario(xmlNode* agro)
{
    if (!agro)
        return;
    auto& a = NFe->agropecuario;
    for (xmlNode* d : FilhosQualquerNs(agro, "defensivo")) {
        auto& e = a.defensivo.New();
        e.nReceituario = Conteudo(FilhoQualquerNs(d, "nReceituario"));
        e.CPFRespTec = Conteudo(FilhoQualquerNs(d, "CPFRespTec"));
    }
    if (xmlNode* g = FilhoQualquerNs(agro, "guiaTransito")) {
        a.guiaTransito.UFGuia = Conteudo(FilhoQualquerNs(g, "UFGuia"));
        a.guiaTransito.serieGuia = Conteudo(FilhoQualquerNs(g, "serieGuia"));
        a.guiaTransito.tpGuia = StrTotpGuia(Conteudo(FilhoQualquerNs(g, "tpGuia")));
        const std::string n = Conteudo(FilhoQualquerNs(g, "nGuia"));
        // Normalises the number by passing it through an integer: "000123" becomes "123". An empty
        // text is kept empty, since the conversion would turn it into "0".
        a.guiaTransito.nGuia = n.empty() ? "" : std::to_string(std::atoll(n.c_str()));
    }
}

} // namespace nfe
