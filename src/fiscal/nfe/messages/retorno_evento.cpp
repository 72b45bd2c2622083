/*
 * Turns the XML text in XmlRetorno into the fields of TRetEventoNFe by walking its libxml2 tree.
 * LerXml chooses the path by the root's name: a request goes through lerPedido into InfEvento, the
 * batch header and its results through lerResultado into retEvento, and a signature through
 * lerAssinatura. The small helpers at the top fetch a child element or attribute and turn it into
 * text, number, date or code. Nothing is cleared first and repeated groups are appended with
 * New(), so a reading should start from a fresh object.
 */
#include "fiscal/nfe/messages/retorno_evento.h"

#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/nfe/xml/leitura_xml.h"

#include <cstring>

namespace nfe {

namespace {

using leitura::FilhoQualquerNs;

std::string textoEvento(xmlNode* pai, const char* tag)
{
    return leitura::Conteudo(FilhoQualquerNs(pai, tag));
}

int inteiroEvento(xmlNode* pai, const char* tag)
{
    // At most nine digits reach std::stoi, so it cannot overflow an int: 1234567890 is read as
    // 123456789. A text without digits gives 0, the same as a written 0.
    const std::string d = SomenteNumeros(textoEvento(pai, tag));
    return d.empty() ? 0 : std::stoi(d.substr(0, 9));
}

DataHora dataEvento(xmlNode* pai, const char* tag)
{
    return DataHora::ler(textoEvento(pai, tag));
}

Decimal decimalEvento(xmlNode* pai, const char* tag)
{
    const auto d = Decimal::ler(textoEvento(pai, tag));
    return d ? *d : Decimal();
}

std::string cnpjOuCpfEvento(xmlNode* pai)
{
    // CNPJ wins when both tags are filled; CPF is looked up only when the CNPJ text is empty.
    const std::string cnpj = textoEvento(pai, "CNPJ");
    return cnpj.empty() ? textoEvento(pai, "CPF") : cnpj;
}

std::string atributoEvento(xmlNode* no, const char* nome)
{
    std::string v;
    leitura::Atributo(no, nome, v);
    return v;
}

// E appears only in the return type, so each call has to name it, while C is deduced from the
// lambda. The ok flag is dropped here: for an unlisted code the field takes whatever member the
// conversion returns.
template <typename E, typename C> E codigoEvento(xmlNode* pai, const char* tag, C conversao)
{
    bool ok = true;
    return conversao(ok, textoEvento(pai, tag));
}

void lerResultado(xmlNode* inf, TRetInfEvento& r, xmlDoc* doc)
{
    r.XML = XmlDoNo(doc, inf).toStdString();
    r.Id = atributoEvento(inf, "Id");
    r.tpAmb = codigoEvento<TpcnTipoAmbiente>(
        inf, "tpAmb", [](bool& ok, const std::string& t) { return StrToTpAmb(ok, t); });
    r.verAplic = textoEvento(inf, "verAplic");
    r.cOrgao = inteiroEvento(inf, "cOrgao");
    r.cStat = inteiroEvento(inf, "cStat");
    r.xMotivo = textoEvento(inf, "xMotivo");
    r.chNFe = textoEvento(inf, "chNFe");
    r.tpEvento = TipoEventoNFeDoCodigo(textoEvento(inf, "tpEvento"));
    r.xEvento = textoEvento(inf, "xEvento");
    r.nSeqEvento = inteiroEvento(inf, "nSeqEvento");
    r.CNPJDest = textoEvento(inf, "CNPJDest");
    if (r.CNPJDest.empty())
        r.CNPJDest = textoEvento(inf, "CPFDest");
    r.emailDest = textoEvento(inf, "emailDest");
    r.cOrgaoAutor = inteiroEvento(inf, "cOrgaoAutor");
    r.dhRegEvento = dataEvento(inf, "dhRegEvento");
    r.nProt = textoEvento(inf, "nProt");
    for (xmlNode* p : leitura::FilhosQualquerNs(inf, "chNFePend"))
        r.chNFePend.New().chNFePend = leitura::Conteudo(p);
}

void lerDetalhe(xmlNode* det, TDetEvento& d)
{
    d.descEvento = textoEvento(det, "descEvento");
    d.xCorrecao = textoEvento(det, "xCorrecao");
    d.setxCondUso(textoEvento(det, "xCondUso"));
    d.nProt = textoEvento(det, "nProt");
    d.xJust = textoEvento(det, "xJust");
    d.cOrgaoAutor = inteiroEvento(det, "cOrgaoAutor");
    d.tpAutor = codigoEvento<TtpAutor>(det, "tpAutor",
                                       [](bool& ok, const std::string& t) { return StrTotpAutor(ok, t); });
    d.verAplic = textoEvento(det, "verAplic");
    d.dhEmi = dataEvento(det, "dhEmi");
    d.tpNF =
        codigoEvento<TpcnTpNF>(det, "tpNF", [](bool& ok, const std::string& t) { return StrTotpNF(ok, t); });
    d.IE = textoEvento(det, "IE");
    d.dhEntrega = dataEvento(det, "dhEntrega");
    d.nDoc = textoEvento(det, "nDoc");
    d.xNome = textoEvento(det, "xNome");
    // std::atof gives 0 for text it cannot convert, so an empty coordinate and a real 0 look the
    // same in latGPS and longGPS.
    d.latGPS = std::atof(textoEvento(det, "latGPS").c_str());
    d.longGPS = std::atof(textoEvento(det, "longGPS").c_str());
    d.hashComprovante = textoEvento(det, "hashComprovante");
    d.dhHashComprovante = dataEvento(det, "dhHashComprovante");
    d.nProtEvento = textoEvento(det, "nProtEvento");
    d.tpAutorizacao = codigoEvento<TtpAutorizacao>(
        det, "tpAutorizacao", [](bool& ok, const std::string& t) { return StrTotpAutorizacao(ok, t); });
    d.dhTentativaEntrega = dataEvento(det, "dhTentativaEntrega");
    d.nTentativa = inteiroEvento(det, "nTentativa");
    d.tpMotivo = codigoEvento<TtpMotivo>(det, "tpMotivo",
                                         [](bool& ok, const std::string& t) { return StrTotpMotivo(ok, t); });
    d.xJustMotivo = textoEvento(det, "xJustMotivo");
    d.hashTentativaEntrega = textoEvento(det, "hashTentativaEntrega");
    d.dhHashTentativaEntrega = dataEvento(det, "dhHashTentativaEntrega");
    // The values vNF, vICMS and vST are children of dest in the XML but belong to the detail
    // itself in the model, so without a dest element they keep their earlier values.
    if (xmlNode* dest = FilhoQualquerNs(det, "dest")) {
        d.dest.UF = textoEvento(dest, "UF");
        d.dest.CNPJCPF = cnpjOuCpfEvento(dest);
        d.dest.idEstrangeiro = textoEvento(dest, "idEstrangeiro");
        d.dest.IE = textoEvento(dest, "IE");
        d.vNF = decimalEvento(dest, "vNF");
        d.vICMS = decimalEvento(dest, "vICMS");
        d.vST = decimalEvento(dest, "vST");
    }
    if (xmlNode* aut = FilhoQualquerNs(det, "autXML"))
        d.autXML.New().CNPJCPF = cnpjOuCpfEvento(aut);
    for (xmlNode* p : leitura::FilhosQualquerNs(det, "detPag")) {
        TdetPagEventoItem& pag = d.detPag.New();
        bool ok = true;
        pag.indPag = StrToIndicadorPagamento(ok, textoEvento(p, "indPag"));
        pag.tPag = StrToFormaPagamento(ok, textoEvento(p, "tPag"));
        pag.xPag = textoEvento(p, "xPag");
        pag.vPag = decimalEvento(p, "vPag");
        pag.dPag = dataEvento(p, "dPag");
        pag.CNPJPag = textoEvento(p, "CNPJPag");
        pag.UFPag = textoEvento(p, "UFPag");
        pag.CNPJIF = textoEvento(p, "CNPJIF");
        const std::string bandeira = textoEvento(p, "tBand");
        pag.tBand = bandeira.empty() ? bcNenhum : StrToBandeiraCartao(ok, bandeira);
        pag.cAut = textoEvento(p, "cAut");
        pag.CNPJReceb = textoEvento(p, "CNPJReceb");
        pag.UFReceb = textoEvento(p, "UFReceb");
    }
}

void lerPedido(xmlNode* inf, TInfEvento& e)
{
    e.Id = atributoEvento(inf, "Id");
    e.cOrgao = inteiroEvento(inf, "cOrgao");
    bool ok = true;
    e.tpAmb = StrToTpAmb(ok, textoEvento(inf, "tpAmb"));
    e.CNPJ = cnpjOuCpfEvento(inf);
    e.chNFe = textoEvento(inf, "chNFe");
    e.dhEvento = dataEvento(inf, "dhEvento");
    e.tpEvento = TipoEventoNFeDoCodigo(textoEvento(inf, "tpEvento"));
    e.nSeqEvento = inteiroEvento(inf, "nSeqEvento");
    e.versaoEvento = textoEvento(inf, "verEvento");
    // The detail is optional: without detEvento the fields above are still kept and e.detEvento is
    // left as it was.
    if (xmlNode* det = FilhoQualquerNs(inf, "detEvento"))
        lerDetalhe(det, e.detEvento);
}

void lerAssinatura(xmlNode* raiz, TSignature& s)
{
    xmlNode* sig = FilhoQualquerNs(raiz, "Signature");
    // A text without a signature is accepted and leaves s untouched. Only Signature is tested for
    // null; the lookups below it hand their result straight to the next helper.
    if (!sig)
        return;
    xmlNode* ref = FilhoQualquerNs(FilhoQualquerNs(sig, "SignedInfo"), "Reference");
    s.URI = atributoEvento(ref, "URI");
    s.DigestValue = textoEvento(ref, "DigestValue");
    s.SignatureValue = textoEvento(sig, "SignatureValue");
    s.X509Certificate =
        textoEvento(FilhoQualquerNs(FilhoQualquerNs(sig, "KeyInfo"), "X509Data"), "X509Certificate");
}

} // namespace

bool TRetEventoNFe::LerXml()
{
    if (XmlRetorno.empty())
        return false;
    // A std::exception thrown while reading becomes a false result in the handler below, and
    // fields filled before the throw keep their new values.
    try {
        QString erro;
        const ::XmlDocPtr doc = LerXmlSeguro(QByteArray::fromStdString(XmlRetorno), erro);
        xmlNode* raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        if (!raiz)
            return false;
        // libxml2 stores the name without its namespace prefix and as unsigned bytes, hence the
        // cast before strcmp. The pointer belongs to doc and is valid only while doc lives.
        const char* nome = reinterpret_cast<const char*>(raiz->name);
        const bool comPedido = std::strcmp(nome, "procEventoNFe") == 0 || std::strcmp(nome, "envEvento") == 0;
        if (comPedido) {
            versao = atributoEvento(raiz, "versao");
            xmlNode* evento = FilhoQualquerNs(raiz, "evento");
            // versao is already set at this point, so it stays filled even when the missing evento
            // makes the reading fail.
            if (!evento)
                return false;
            if (xmlNode* inf = FilhoQualquerNs(evento, "infEvento"))
                lerPedido(inf, InfEvento);
        }
        // A procEventoNFe or envEvento runs through this block as well, so a retEvento beside its
        // evento is picked up.
        if (comPedido || std::strcmp(nome, "retEnvEvento") == 0) {
            versao = atributoEvento(raiz, "versao");
            const std::string lote = SomenteNumeros(textoEvento(raiz, "idLote"));
            // Eighteen digits always fit in a long long, whose largest value has nineteen; longer
            // batch numbers are cut to their first eighteen.
            idLote = lote.empty() ? 0 : std::stoll(lote.substr(0, 18));
            bool ok = true;
            tpAmb = StrToTpAmb(ok, textoEvento(raiz, "tpAmb"));
            verAplic = textoEvento(raiz, "verAplic");
            cOrgao = inteiroEvento(raiz, "cOrgao");
            cStat = inteiroEvento(raiz, "cStat");
            xMotivo = textoEvento(raiz, "xMotivo");
            for (xmlNode* r : leitura::FilhosQualquerNs(raiz, "retEvento"))
                if (xmlNode* inf = FilhoQualquerNs(r, "infEvento"))
                    lerResultado(inf, retEvento.New(), doc.get());
        }
        // Here the root is the event itself, so infEvento sits one level higher than in the
        // wrapped forms.
        if (std::strcmp(nome, "evento") == 0)
            if (xmlNode* inf = FilhoQualquerNs(raiz, "infEvento"))
                lerPedido(inf, InfEvento);
        lerAssinatura(raiz, signature);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace nfe
