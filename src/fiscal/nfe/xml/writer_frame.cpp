/*
 * Builds the XML tree of a fiscal note (NF-e, or model 65) with libxml2 from the NFe record and
 * the options in Opcoes. GerarXml drives it: it picks the number formats by layout version, makes
 * the access key and stores it back in the record, then hangs infNFe, the QR supplement, the
 * signature and the protocol on the document, and checks the schema last. GerarInfNFe calls the
 * group builders in the order their elements must appear. A builder returns a node for its caller
 * to attach, or null when its group does not apply. Doubtful content raises an alert through
 * wAlerta and is still written. EscritorAnterior switches many details to the older writer's
 * rules.
 */
#include "fiscal/dfe/ibge.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "fiscal/nfe/xml/assinatura_xml.h"
#include "fiscal/nfe/xml/validacoes.h"
#include "fiscal/nfe/xml/xml_campos.h"

#include <cstdio>

namespace nfe {

namespace {

// Declared on NFe and, when there is a protocol, on the nfeProc wrapper too.
constexpr const char* NamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

// Linear search from the numeric state code to its two letters, which GerarEmit needs to check the
// state registration: 35 gives "SP". A code outside the table, such as 0, gives an empty string.
std::string ufDoCodigo(int cUF)
{
    static constexpr struct
    {
        int codigo;
        const char* uf;
    } ufs[] = {{12, "AC"}, {27, "AL"}, {16, "AP"}, {13, "AM"}, {29, "BA"}, {23, "CE"}, {53, "DF"},
               {32, "ES"}, {52, "GO"}, {21, "MA"}, {51, "MT"}, {50, "MS"}, {31, "MG"}, {15, "PA"},
               {25, "PB"}, {41, "PR"}, {26, "PE"}, {22, "PI"}, {33, "RJ"}, {24, "RN"}, {43, "RS"},
               {11, "RO"}, {14, "RR"}, {42, "SC"}, {35, "SP"}, {28, "SE"}, {17, "TO"}};
    for (const auto& u : ufs)
        if (u.codigo == cUF)
            return u.uf;
    return {};
}

// The version attributes need two decimals, so 4.0 becomes "4.00" and 3.1 becomes "3.10". The
// buffer has room for 15 characters and snprintf never writes past it.
std::string versaoTexto(double versao)
{
    char b[16];
    std::snprintf(b, sizeof b, "%.2f", versao);
    return b;
}

} // namespace

TNFeXmlWriter::TNFeXmlWriter(TNFe& nfe) : XmlCampos(Opcoes), NFe(nfe)
{
    RegistrarEventosNFe();
}

// Only reports. Callers have put the nodes in the tree or list, or go on to write them, so nothing
// is cut off at the limit. The limit comes as text because it is appended to the message.
void TNFeXmlWriter::alertaLimite(const char* id, const char* tag, const char* descricao, const char* limite)
{
    wAlerta(id, tag, std::string("Número de ocorrências maior que o máximo permitido - Máximo ") + limite,
            descricao);
}

// An empty date gives empty text, not a zero date. From version 3.0 the text carries the UTC
// offset for the issuer's state, which is why callers ask for 25 characters: 19 for date and time
// plus 6 for an offset like -03:00.
std::string TNFeXmlWriter::dataHora(const DataHora& d) const
{
    if (d.vazia())
        return {};
    return NFe.infNFe.versao >= 3.0 ? DataHoraComOffset(d, NFe.Ide.cUF, Opcoes.TimeZoneConf) : d.dataHora();
}

// Settles the municipality name, code and UF that an address will show, without touching the
// record. A country other than 1058, 0 included, replaces all three with the EX / EXTERIOR /
// 9999999 placeholder.
TNFeXmlWriter::Local TNFeXmlWriter::AjustarMunicipioUF(int cPais, const std::string& uf,
                                                       const std::string& xMun, int cMun) const
{
    Local l{uf, xMun, cMun};
    if (cPais != 1058)
        l = {"EX", "EXTERIOR", 9999999};
    // Optional completion of a half-filled place, in one direction only: code from name, or name
    // from code. When both are present nothing changes. The tests on "EXTERIOR" and 9999999 keep
    // the foreign placeholder away from the lookups.
    if (Opcoes.NormatizarMunicipios) {
        const QString pasta = QString::fromStdString(Opcoes.PathArquivoMunicipios);
        // A name without a code, such as cMun 0 with xMun filled in, is looked up within its UF.
        if (l.cMun == 0 && l.xMun != "EXTERIOR") {
            l.cMun =
                ObterCodigoMunicipio(QString::fromStdString(l.xMun), QString::fromStdString(l.UF), pasta);
        } else if (l.xMun.empty() && l.cMun != 9999999) {
            // A failure of the lookup itself ends the generation with its message.
            QString ufEncontrada;
            // With a code and no name, the lookup also reports the state the code belongs to, and
            // that state replaces the one given so that name, code and UF agree.
            l.xMun = ObterNomeMunicipio(l.cMun, ufEncontrada, pasta, true).toStdString();
            l.UF = ufEncontrada.toStdString();
        }
    }
    return l;
}

// The order of the steps matters: formats and key first, since the builders read them, then the
// tree from the root down, then the schema check on the finished document. It changes the record
// as well: Id, cDV, cNF, cNFZeros and the signature's URI are rewritten here.
void TNFeXmlWriter::GerarXml()
{
    Reiniciar();
    TamanhoMinimoParaAlerta = EscritorAnterior ? 1 : 2;
    GerouIBSCBS = false;
    const double versao = NFe.infNFe.versao;
    // 3.10 has no exact binary form, so the 1e-9 margin keeps a version computed or read with a
    // tiny error on the right side. Whole versions such as 3.0 and 4.0 are exact, which is why
    // other comparisons do without it.
    UsarQuatroDecimais = versao >= 3.10 - 1e-9;
    TipoPercentual = UsarQuatroDecimais ? tcDe4 : tcDe2;
    // Unit values move to the tcDe10 format at 2.0, earlier than percentages leave tcDe2 at 3.10.
    // A 3.00 note therefore has tcDe10 unit values and tcDe2 percentages.
    TipoValorUnitario = versao >= 2.0 - 1e-9 ? tcDe10 : tcDe4;

    // On a note with an avulsa CNPJ, that CNPJ goes into the key instead of the issuer's document.
    // GerarAvulsa uses the same blank test, so the key and the avulsa group go together.
    const std::string emitente = Trim(NFe.Avulsa.CNPJ).empty() ? NFe.Emit.CNPJCPF : NFe.Avulsa.CNPJ;
    const int tpEmis = TpEmisToStr(NFe.Ide.tpEmis).toInt();
    // -2 still asks for eight zeros, as the common layer's key takes any code below -1.
    int cNF = NFe.Ide.cNF == 0 && NFe.Ide.cNFZeros ? -2 : NFe.Ide.cNF;
    // The code is passed in a local variable; the record gets its value from the finished key
    // below.
    ChaveNFe = GerarChaveAcesso(NFe.Ide.cUF, NFe.Ide.dEmi, emitente, NFe.Ide.serie, NFe.Ide.mod, tpEmis,
                                NFe.Ide.nNF, cNF);
    NFe.infNFe.Id = "NFe" + ChaveNFe;
    // Check digit and code are read back out of the key, so the ide group repeats exactly what the
    // key holds. This has to happen before GerarInfNFe, because GerarIde writes cDV and cNF from
    // here.
    NFe.Ide.cDV = ExtrairDigitoChaveAcesso(ChaveNFe);
    NFe.Ide.cNF = ExtrairCodigoChaveAcesso(ChaveNFe);
    // A code of eight zeros stays eight zeros in the next generation instead of drawing a new one.
    NFe.Ide.cNFZeros = NFe.Ide.cNF == 0;

    xmlNode* raiz = xmlNewDocNode(documento(), nullptr, X("NFe"), nullptr);
    xmlSetNs(raiz, xmlNewNs(raiz, X(NamespaceNFe), nullptr));
    xmlNode* nfeProc = nullptr;
    // A protocol number means the note is already authorised: the root becomes nfeProc, with NFe
    // as its first child and the protocol added after it. Without one, NFe itself is the root.
    if (!NFe.procNFe.nProt.empty()) {
        nfeProc = xmlNewDocNode(documento(), nullptr, X("nfeProc"), nullptr);
        xmlSetNs(nfeProc, xmlNewNs(nfeProc, X(NamespaceNFe), nullptr));
        SetAttribute(nfeProc, "versao", versaoTexto(versao));
        // Once it is the root, the tree belongs to the document and is released with it, so nodes
        // attached later need no cleanup of their own, even if a builder ends the generation
        // early.
        xmlDocSetRootElement(documento(), nfeProc);
        xmlAddChild(nfeProc, raiz);
    } else {
        xmlDocSetRootElement(documento(), raiz);
    }
    // The children of NFe go in a fixed order: infNFe, then infNFeSupl when there is a QR text,
    // then the signature.
    Anexar(raiz, GerarInfNFe());
    if (!NFe.infNFeSupl.qrCode.empty())
        Anexar(raiz, GerarInfNFeSupl());

    const auto& s = NFe.Signature;
    // Signed means all three values are present; unsigned means all three are missing. A
    // half-filled signature, say with only DigestValue, is neither, so only taSempre writes it.
    const bool assinada = !s.DigestValue.empty() && !s.SignatureValue.empty() && !s.X509Certificate.empty();
    const bool semAssinatura = s.DigestValue.empty() && s.SignatureValue.empty() && s.X509Certificate.empty();
    const auto modo = Opcoes.GerarTagAssinatura;
    if (modo == taSempre || (modo == taSomenteSeAssinada && assinada) ||
        (modo == taSomenteParaNaoAssinada && semAssinatura)) {
        // The key of the Id, with the letters of an issuer's alphanumeric CNPJ.
        NFe.Signature.URI = "#NFe" + ChaveDoId(QString::fromStdString(NFe.infNFe.Id)).toStdString();
        Anexar(raiz, GerarSignature());
    }
    // Attached after NFe is filled, as its sibling inside nfeProc.
    if (nfeProc)
        Anexar(nfeProc, GerarProtNFe());
    if (!Opcoes.ArquivoSchema.empty())
        ConferirSchema(raiz);
}

namespace {

// The empty signature the schema check puts in a note not yet signed, for an Id that reads back
// from the template's text as it is (printable ASCII, nothing the parser takes for markup or
// normalises): the template is parsed once and each note takes a copy with its own reference.
// Any other Id, or a template that did not parse, gives none: the caller parses the note's own.
xmlNode* assinaturaProvisoriaPronta(xmlDoc* doc, const std::string& id)
{
    // An empty Id has nothing to refer to, so the caller takes the slower path.
    if (id.empty())
        return nullptr;
    // Bytes are read as unsigned so that accented letters in UTF-8 count as 0x80 and above rather
    // than as negative numbers. "NFe" followed by 44 digits passes; an Id with a blank or an
    // ampersand does not.
    for (const unsigned char c : id)
        if (c <= 0x20 || c >= 0x7F || c == '<' || c == '&' || c == '"')
            return nullptr;
    // A local static is initialised once, even with several threads, and lives until the program
    // ends. A failed parse is kept as null too, so later calls go straight to the fallback. The
    // "x" is a dummy reference that each copy replaces.
    static const ::XmlDocPtr modelo = [] {
        QString erro;
        return LerXmlSeguro(SignatureAlgorithmURIs(QStringLiteral("x"), true, {}, {}, dgstSHA1).toUtf8(),
                            erro);
    }();
    xmlNode* raiz = modelo ? xmlDocGetRootElement(modelo.get()) : nullptr;
    if (!raiz)
        return nullptr;
    // The 1 asks for a deep copy with attributes and children. The copy is tied to doc but not yet
    // linked into it, so this function must free it on failure; on success the caller owns it.
    xmlNode* copia = xmlDocCopyNode(raiz, doc, 1);
    xmlNode* referencia = nullptr;
    // Looks two levels down, root to SignedInfo to Reference, skipping text nodes between
    // elements. Both loops stop at the first Reference found.
    for (xmlNode* info = copia ? copia->children : nullptr; info && !referencia; info = info->next)
        if (info->type == XML_ELEMENT_NODE && xmlStrEqual(info->name, X("SignedInfo")))
            for (xmlNode* n = info->children; n && !referencia; n = n->next)
                if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X("Reference")))
                    referencia = n;
    // xmlSetProp overwrites the dummy URI with "#" plus the note's Id. The same branch handles a
    // failed copy, because xmlFreeNode accepts null.
    if (!referencia || !xmlSetProp(referencia, X("URI"), X(("#" + id).c_str()))) {
        xmlFreeNode(copia);
        return nullptr;
    }
    return copia;
}

} // namespace

// Validates the whole document, wrapper included, against the schema file in the options. A
// mismatch becomes an alert and does not stop the generation; the note leaves with the same
// children it came with.
void TNFeXmlWriter::ConferirSchema(xmlNode* nota)
{
    // Schema validation in libxml2 matches elements by namespace as well as name, so the nodes
    // need theirs settled before the check.
    HerdarNamespaces(documento());
    // A note about to be signed has no signature yet, which the schema requires: an empty one
    // stands in for it during the check.
    xmlNode* provisoria = nullptr;
    bool temAssinatura = false;
    for (xmlNode* n = nota->children; n; n = n->next)
        temAssinatura |= n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X("Signature"));
    if (!temAssinatura) {
        provisoria = assinaturaProvisoriaPronta(documento(), NFe.infNFe.Id);
        // Fallback for an Id the shared template cannot take: the text is produced with this Id
        // and parsed just for this note.
        if (!provisoria) {
            const QString modelo =
                SignatureAlgorithmURIs(QString::fromStdString(NFe.infNFe.Id), true, {}, {}, dgstSHA1);
            QString erro;
            const ::XmlDocPtr tpl = LerXmlSeguro(modelo.toUtf8(), erro);
            if (tpl && xmlDocGetRootElement(tpl.get()))
                provisoria = xmlDocCopyNode(xmlDocGetRootElement(tpl.get()), documento(), 1);
        }
        if (provisoria)
            xmlAddChild(nota, provisoria);
    }
    QString msg;
    const bool valido =
        ValidarDocumentoComSchema(documento(), QString::fromStdString(Opcoes.ArquivoSchema), msg);
    // xmlFreeNode does not detach a node, so it must be unlinked first or the note would keep a
    // pointer to freed memory. Leaving it in place would put an empty signature in the output.
    if (provisoria) {
        xmlUnlinkNode(provisoria);
        xmlFreeNode(provisoria);
    }
    if (!valido)
        wAlerta("", "Schema", "Rejeição de Schema:" + msg.toStdString(),
                "Documento não confere com o schema");
}

// Builds the supplement with the QR text and, from version 4.0, the consultation address. GerarXml
// calls it only when the QR text is not empty.
xmlNode* TNFeXmlWriter::GerarInfNFeSupl()
{
    xmlNode* supl = CreateElement("infNFeSupl");
    const std::string& qr = NFe.infNFeSupl.qrCode;
    // The older writer's rule for the QR text is 100 to 600 characters.
    const int minimo = EscritorAnterior ? 100 : 60;
    const int maximo = EscritorAnterior ? 600 : 1000;
    // The QR text goes in a CDATA section; one that could close the section early is written as
    // escaped text instead, which reads back the same.
    if (qr.find("?p=") != std::string::npos || qr.find("]]>") != std::string::npos) {
        // Plain text node: the special characters are escaped when the document is written out, so
        // "]]>" can do no harm here. A text with "?p=" takes this path as well.
        Anexar(supl, AddNode(tcStr, "ZX02", "qrCode", minimo, maximo, 1, qr,
                             "Texto com o QR-Code impresso no DANFE NFC-e.", false));
    } else {
        // The node is first made with the CDATA markers as ordinary text, so that AddNode applies
        // its field rules to it. The markers add 12 characters to the value it receives: a QR text
        // of 200 arrives as 212.
        xmlNode* no = AddNode(tcStr, "ZX02", "qrCode", minimo, maximo, 1, "<![CDATA[" + qr + "]]>",
                              "Texto com o QR-Code impresso no DANFE NFC-e.", false);
        if (no) {
            // Drops the text with the literal markers before the real CDATA section goes in;
            // otherwise the element would hold both. The length given to xmlNewCDataBlock is in
            // bytes, which is what qr.size() counts.
            xmlNodeSetContent(no, nullptr);
            xmlAddChild(no, xmlNewCDataBlock(documento(), X(qr.c_str()), static_cast<int>(qr.size())));
        }
        Anexar(supl, no);
    }
    if (NFe.infNFe.versao >= 4.0)
        Anexar(supl, AddNode(tcStr, "ZX03", "urlChave", 21, 85, 1, NFe.infNFeSupl.urlChave,
                             "URL de consulta por chave de acesso a ser impressa no DANFE NFC-e", false));
    return supl;
}

xmlNode* TNFeXmlWriter::GerarSignature()
{
    return GerarElementoSignature(documento(), NFe.Signature);
}

// Repeats the authoriser's answer from the record inside nfeProc. The fields are made directly,
// without AddNode, so no size limits or alerts are applied here.
xmlNode* TNFeXmlWriter::GerarProtNFe()
{
    const auto& p = NFe.procNFe;
    xmlNode* prot = CreateElement("protNFe");
    SetAttribute(prot, "versao", versaoTexto(NFe.infNFe.versao));
    xmlNode* inf = CreateElement("infProt");
    Anexar(prot, inf);
    // An empty value still leaves its tag, as an element without a text child, so the sequence of
    // fields stays complete.
    auto campo = [&](const char* tag, const std::string& valor) {
        xmlNode* n = CreateElement(tag);
        if (!valor.empty())
            xmlAddChild(n, xmlNewDocText(documento(), X(valor.c_str())));
        Anexar(inf, n);
    };
    campo("tpAmb", TpAmbToStr(p.tpAmb).toStdString());
    campo("verAplic", p.verAplic);
    campo("chNFe", p.chNFe);
    // The offset starts at 3.10 here, not at 3.0 as in dataHora: a 3.00 note shows its issue date
    // with an offset and this receipt time without one. An empty date gives an empty tag.
    campo("dhRecbto", p.dhRecbto.vazia() ? std::string()
                      : NFe.infNFe.versao >= 3.10 - 1e-9
                          ? DataHoraComOffset(p.dhRecbto, NFe.Ide.cUF, Opcoes.TimeZoneConf)
                          : p.dhRecbto.dataHora());
    campo("nProt", p.nProt);
    campo("digVal", p.digVal);
    campo("cStat", std::to_string(p.cStat));
    campo("xMotivo", p.xMotivo);
    // Only the older writer passes the authoriser's message on, and only when there is one.
    if (EscritorAnterior && (p.cMsg > 0 || !p.xMsg.empty())) {
        // The two fields go together: a message without a code is written with cMsg 0.
        // xmlNewTextChild escapes special characters in the text, which xmlNewChild would not do
        // for an ampersand.
        xmlNewTextChild(inf, nullptr, X("cMsg"), X(std::to_string(p.cMsg).c_str()));
        xmlNewTextChild(inf, nullptr, X("xMsg"), X(p.xMsg.c_str()));
    }
    return prot;
}

// The calls follow the element sequence of the layout, so a new group must be placed where the
// schema expects it, not at the end. Anexar takes a single node and anexar a list of them.
xmlNode* TNFeXmlWriter::GerarInfNFe()
{
    xmlNode* inf = CreateElement("infNFe");
    SetAttribute(inf, "Id", NFe.infNFe.Id);
    SetAttribute(inf, "versao", versaoTexto(NFe.infNFe.versao));
    const double versao = NFe.infNFe.versao;
    Anexar(inf, GerarIde());
    Anexar(inf, GerarEmit());
    Anexar(inf, GerarAvulsa());
    // Outside model 65 the recipient is always written. On model 65 it needs a document, a foreign
    // identification or an address with UF "EX"; a consumer who gave none of these leaves no dest
    // group.
    if (!NFe.Dest.CNPJCPF.empty() || !NFe.Dest.idEstrangeiro.empty() || NFe.Dest.EnderDest.UF == "EX" ||
        NFe.Ide.mod != 65)
        Anexar(inf, GerarDest());
    Anexar(inf, GerarRetirada());
    Anexar(inf, GerarEntrega());
    anexar(inf, GerarAutXML());
    anexar(inf, GerarDet());
    Anexar(inf, GerarTotal());
    Anexar(inf, GerarTransp());
    Anexar(inf, GerarCobr());
    // Payment exists for models other than 55 from version 3.0 and for all models from 4.0. At
    // 3.10, model 65 gets the group and model 55 does not; at 4.00 both do.
    if ((versao >= 3.0 && NFe.Ide.mod != 55) || versao >= 4.0)
        anexar(inf, GerarPag());
    Anexar(inf, GerarInfIntermed());
    Anexar(inf, GerarInfAdic());
    Anexar(inf, GerarExporta());
    Anexar(inf, GerarCompra());
    Anexar(inf, GerarCana());
    if (versao >= 4.0)
        Anexar(inf, GerarInfRespTec());
    Anexar(inf, GerarAgropecuario());
    return inf;
}

// ---- identification ----

xmlNode* TNFeXmlWriter::GerarIde()
{
    // cNF and cDV in this record were refreshed from the key by GerarXml just before, so they
    // agree with the Id.
    const auto& ide = NFe.Ide;
    const double versao = NFe.infNFe.versao;
    xmlNode* no = CreateElement("ide");
    Anexar(no, AddNode(tcInt, "B02", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF"));
    if (!ValidarCodigoUF(ide.cUF))
        wAlerta("B02", "cUF", "Conteúdo inválido", "Código IBGE da UF");
    // The older writer takes the code from the key as text and pads it to eight digits: 1234
    // becomes "00001234". The size test comes before the subtraction because sizes are unsigned
    // and 8 minus a larger size would wrap to a huge count.
    if (EscritorAnterior) {
        std::string cNF = std::to_string(ExtrairCodigoChaveAcesso(ChaveNFe));
        cNF.insert(0, cNF.size() < 8 ? 8 - cNF.size() : 0, '0');
        Anexar(no, AddNode(tcStr, "B03", "cNF", 8, 8, 1, cNF, "Código do Documento Fiscal"));
    } else {
        // A negative code is a request to the key generator, not a value to print, so it is
        // written as 0.
        Anexar(no, AddNode(tcInt, "B03", "cNF", 8, 8, 1, ide.cNF < 0 ? 0 : ide.cNF,
                           "Código do Documento Fiscal"));
    }
    Anexar(no, AddNode(tcStr, "B04", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação"));
    if (versao < 4.0)
        Anexar(no, AddNode(tcStr, "B05", "indPag", 1, 1, 1, IndicadorPagamentoToStr(ide.indPag),
                           "Indicador da forma de pagamento"));
    Anexar(no, AddNode(tcInt, "B06", "mod", 2, 2, 1, ide.mod, "Modelo do Documento Fiscal"));
    Anexar(no, AddNode(tcInt, "B07", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal"));
    Anexar(no, AddNode(tcInt, "B08", "nNF", 1, 9, 1, ide.nNF, "Numero do Documento Fiscal"));
    // From 3.0 on, date and time share one field with an offset; before that they are separate
    // fields. The exit date is written only for model 55 in the newer form.
    if (versao >= 3.0) {
        Anexar(no, AddNode(tcStr, "B09", "dhEmi", 25, 25, 1, dataHora(ide.dEmi), "Data de emissão"));
        if (ide.mod == 55 && !ide.dSaiEnt.vazia())
            Anexar(no, AddNode(tcStr, "B10", "dhSaiEnt", 25, 25, 0, dataHora(ide.dSaiEnt),
                               "Data de saída ou entrada da mercadoria/produto"));
    } else {
        Anexar(no, AddNode(tcDat, "B09", "dEmi", 10, 10, 1, ide.dEmi, "Data de emissão"));
        Anexar(no, AddNode(tcDat, "B10", "dSaiEnt", 10, 10, 0, ide.dSaiEnt,
                           "Data de saída ou entrada da mercadoria/produto"));
        // The exit time means nothing without its date, so it is left out when the date is empty.
        if (!ide.dSaiEnt.vazia())
            Anexar(no, AddNode(tcHor, "B10a", "hSaiEnt", 8, 8, 0, ide.hSaiEnt,
                               "Hora de saída ou entrada da mercadoria/produto"));
    }
    Anexar(no, AddNode(tcStr, "B11", "tpNF", 1, 1, 1, tpNFToStr(ide.tpNF), "Tipo do Documento Fiscal"));
    if (versao >= 3.0)
        Anexar(no, AddNode(tcStr, "B11a", "idDest", 1, 1, 1, idDestToStr(ide.idDest), "Destino da Operação"));
    Anexar(no, AddNode(tcInt, "B12", "cMunFG", 7, 7, 1, ide.cMunFG, "Código do Município FG"));
    if (!ValidarMunicipio(ide.cMunFG))
        wAlerta("B12", "cMunFG", "Conteúdo inválido", "Código do Município FG");
    // Written only when the code is filled in, and never by the older writer.
    if (ide.cMunFGIBS > 0 && !EscritorAnterior) {
        Anexar(no, AddNode(tcInt, "B12a", "cMunFGIBS", 7, 7, 0, ide.cMunFGIBS,
                           "Código do Município de consumo, fato gerador do IBS / CBS"));
        if (!ValidarMunicipio(ide.cMunFGIBS))
            wAlerta("B12", "cMunFGIBS", "Conteúdo inválido",
                    "Código do Município de consumo, fato gerador do IBS / CBS");
    }
    // The references change place with the version: here, before tpImp, up to 3.0, and after the
    // contingency fields from 3.0 on. The two tests are opposites, so the list is written once.
    if (versao < 3.0)
        anexar(no, GerarIdeNFref());
    Anexar(no, AddNode(tcStr, "B21", "tpImp", 1, 1, 1, TpImpToStr(ide.tpImp),
                       "Formato de Impressão do Documento Auxiliar"));
    Anexar(no, AddNode(tcStr, "B22", "tpEmis", 1, 1, 1, TpEmisToStr(ide.tpEmis), "Tipo de Emissão"));
    Anexar(no, AddNode(tcInt, "B23", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador"));
    Anexar(no, AddNode(tcStr, "B24", "tpAmb", 1, 1, 1, TpAmbToStr(ide.tpAmb), "Identificação do Ambiente"));
    Anexar(no,
           AddNode(tcStr, "B25", "finNFe", 1, 1, 1, finNFeToStr(ide.finNFe), "Finalidade de emissão da NFe"));
    // Debit and credit subtypes belong to version 4.0 of the newer writer. finNFe has one value,
    // so at most one of the two is written.
    const bool reforma = versao >= 4.0 && !EscritorAnterior;
    if (reforma && ide.finNFe == fnDebito)
        Anexar(no, AddNode(tcStr, "B25a", "tpNFDebito", 2, 2, 0, tpNFDebitoToStr(ide.tpNFDebito),
                           "Tipo de Nota de Débito"));
    if (reforma && ide.finNFe == fnCredito)
        Anexar(no, AddNode(tcStr, "B25b", "tpNFCredito", 2, 2, 0, tpNFCreditoToStr(ide.tpNFCredito),
                           "Tipo de Nota de Crédito"));
    if (versao >= 3.0) {
        Anexar(no, AddNode(tcStr, "B25a", "indFinal", 1, 1, 1, indFinalToStr(ide.indFinal),
                           "Indicador de Operação com Consumidor Final"));
        Anexar(no, AddNode(tcStr, "B25b", "indPres", 1, 1, 1, indPresToStr(ide.indPres),
                           "Indicador de Presença do Consumidor Final"));
    }
    if (versao >= 4.0)
        Anexar(no, AddNode(tcStr, "B25b", "indIntermed", 1, 1, 0, indIntermedToStr(ide.indIntermed),
                           "Indicador de Intermediador/marketplace"));
    Anexar(no, AddNode(tcStr, "B26", "procEmi", 1, 1, 1, ProcEmiToStr(ide.procEmi),
                       "Processo de emissão do DF-e"));
    Anexar(no, AddNode(tcStr, "B27", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão"));
    // Either contingency field brings in both: a justification without a date still passes dhCont
    // on, with empty text, so that the gap goes through AddNode's checks instead of vanishing.
    if (!ide.dhCont.vazia() || !ide.xJust.empty()) {
        if (versao >= 3.0)
            Anexar(no, AddNode(tcStr, "B28", "dhCont", 25, 25, 1, dataHora(ide.dhCont),
                               "Data e Hora da entrada em contingência"));
        else
            Anexar(no,
                   AddNode(tcStr, "B28", "dhCont", 19, 19, 1, ide.dhCont.vazia() ? "" : ide.dhCont.dataHora(),
                           "Data e Hora da entrada em contingência"));
        Anexar(no, AddNode(tcStr, "B29", "xJust", 1, 256, 1, ide.xJust,
                           "Justificativa da entrada em contingência"));
    }
    if (versao >= 3.0)
        anexar(no, GerarIdeNFref());
    // The older writer knows neither of the two groups below.
    if (EscritorAnterior)
        return no;
    Anexar(no, GerarCompraGov());
    Anexar(no, GerarPagAntecipado());
    return no;
}

// Gives one NFref element per entry and returns them loose, because GerarIde attaches them at a
// place that depends on the version.
TNFeXmlWriter::Nos TNFeXmlWriter::GerarIdeNFref()
{
    Nos nos;
    for (const auto& r : NFe.Ide.NFref) {
        xmlNode* no = CreateElement("NFref");
        Anexar(no, GerarRefNFe(r));
        // The document number tells whether this part of the entry is filled in; the ECF reference
        // uses its nCOO text for the same purpose. An entry with several parts filled writes them
        // all in one NFref.
        if (r.RefNF.nNF > 0)
            Anexar(no, GerarRefNF(r.RefNF));
        if (r.RefNFP.nNF > 0)
            Anexar(no, GerarRefNFP(r.RefNFP));
        Anexar(no, GerarRefCTe(r));
        if (!r.RefECF.nCOO.empty())
            Anexar(no, GerarRefECF(r.RefECF));
        nos.push_back(no);
    }
    // All entries are already built at this point: with 1000 of them, 1000 elements are written
    // and one alert is added.
    if (NFe.Ide.NFref.Count() > 999)
        alertaLimite("B12a", "NFref", "Quantidade de Documento Fiscal", "999");
    return nos;
}

// The key of a referenced NF-e or, without one, its refNFeSig key, which is not checked.
xmlNode* TNFeXmlWriter::GerarRefNFe(const TNFrefCollectionItem& r)
{
    // refNFe wins when both keys are filled in.
    if (!r.refNFe.empty()) {
        // The tag shows the key as ChaveComLetras returns it and the field type follows from that
        // text, while the validity check below works on the key as stored.
        const std::string chave = ChaveComLetras(r.refNFe);
        xmlNode* no = AddNode(TipoDaChave(chave), "B13", "refNFe", 44, 44, 1, chave,
                              "Chave de acesso das NF-e referenciadas");
        if (!ValidarChave(r.refNFe))
            wAlerta("B13", "refNFe", "Conteúdo inválido", "Chave de acesso das NF-e referenciadas");
        return no;
    }
    if (r.refNFeSig.empty())
        return nullptr;
    const std::string assinada = ChaveComLetras(r.refNFeSig);
    return AddNode(TipoDaChave(assinada), "B13", "refNFeSig", 44, 44, 1, assinada,
                   "Chave de acesso das NF-e referenciadas");
}

// Returns null when the entry has no CT-e key, which is how GerarIdeNFref can call it without
// testing first. An invalid key is still written, with an alert.
xmlNode* TNFeXmlWriter::GerarRefCTe(const TNFrefCollectionItem& r)
{
    if (r.refCTe.empty())
        return nullptr;
    const std::string chave = ChaveComLetras(r.refCTe);
    xmlNode* no = AddNode(TipoDaChave(chave), "B20i", "refCTe", 44, 44, 1, chave,
                          "Chave de acesso do CT-e referenciado");
    if (!ValidarChave(r.refCTe))
        wAlerta("B20i", "refCTe", "Conteúdo inválido", "Chave de acesso do CT-e referenciado");
    return no;
}

// Reference to a paper note, identified by its parts instead of a key. State, period and model are
// each checked after being added, so a wrong value stays visible in the XML next to its alert.
xmlNode* TNFeXmlWriter::GerarRefNF(const TRefNF& r)
{
    xmlNode* no = CreateElement("refNF");
    Anexar(no, AddNode(tcInt, "B15", "cUF", 2, 2, 1, r.cUF, "Código IBGE da UF"));
    if (!ValidarCodigoUF(r.cUF))
        wAlerta("B15", "cUF", "Conteúdo inválido", "Código IBGE da UF");
    Anexar(no, AddNode(tcEsp, "B16", "AAMM", 4, 4, 1, r.AAMM, "Ano e Mês"));
    if (!ValidarAAMM(r.AAMM))
        wAlerta("B16", "AAMM", "Periodo inválido", "Ano e Mês");
    Anexar(no, AddNodeCNPJ("B17", r.CNPJ, 1058, true));
    Anexar(no, AddNode(tcInt, "B18", "mod", 2, 2, 1, r.mod, "Modelo do Documento Fiscal"));
    if (!ValidarMod(r.mod, NFe.infNFe.versao))
        wAlerta("B18", "mod", "Modelo de documento inválido", "Modelo do Documento Fiscal");
    Anexar(no, AddNode(tcInt, "B19", "serie", 1, 3, 1, r.serie, "Série do Documento Fiscal"));
    Anexar(no, AddNode(tcInt, "B20", "nNF", 1, 9, 1, r.nNF, "Numero do Documento Fiscal"));
    return no;
}

// Same idea for a rural producer's note, which may be identified by CPF as well as CNPJ and
// carries a state registration.
xmlNode* TNFeXmlWriter::GerarRefNFP(const TRefNFP& r)
{
    xmlNode* no = CreateElement("refNFP");
    Anexar(no, AddNode(tcInt, "B20b", "cUF", 2, 2, 1, r.cUF, "Código IBGE da UF"));
    if (!ValidarCodigoUF(r.cUF))
        wAlerta("B20b", "cUF", "Conteúdo inválido", "Código IBGE da UF");
    Anexar(no, AddNode(tcEsp, "B20c", "AAMM", 4, 4, 1, r.AAMM, "Ano e Mês"));
    if (!ValidarAAMM(r.AAMM))
        wAlerta("B20c", "AAMM", "Periodo inválido", "Ano e Mês");
    Anexar(no, AddNodeCNPJCPF("B20d", "B20e", r.CNPJCPF, true, true));
    Anexar(no, AddNode(tcStr, "B20f", "IE", 1, 14, 1, r.IE, "Inscrição Estadual"));
    // The model is stored as text here, unlike in refNF, and atoi makes it a number: "04" becomes
    // 4, and text that does not start with digits becomes 0.
    Anexar(no,
           AddNode(tcInt, "B20f", "mod", 2, 2, 1, std::atoi(r.mod.c_str()), "Modelo do Documento Fiscal"));
    Anexar(no, AddNode(tcInt, "B20g", "serie", 1, 3, 1, r.serie, "Série do Documento Fiscal"));
    Anexar(no, AddNode(tcInt, "B20h", "nNF", 1, 9, 1, r.nNF, "Numero do Documento Fiscal"));
    return no;
}

xmlNode* TNFeXmlWriter::GerarRefECF(const TRefECF& r)
{
    xmlNode* no = CreateElement("refECF");
    Anexar(no, AddNode(tcStr, "B20k", "mod", 2, 2, 1, ECFModRefToStr(r.mod), "Modelo do Documento Fiscal"));
    // nECF and nCOO are stored as text and go through atoi, so "000123" reaches AddNode as 123
    // together with the width the field must have.
    Anexar(no, AddNode(tcInt, "B20l", "nECF", 3, 3, 1, std::atoi(r.nECF.c_str()),
                       "Número de ordem seqüencial do ECF"));
    Anexar(no, AddNode(tcInt, "B20m", "nCOO", 6, 6, 1, std::atoi(r.nCOO.c_str()),
                       "Número do Contador de Ordem de Operação - COO"));
    return no;
}

// Needs all three parts: a positive reduction, an entity type and an operation type. With any of
// them missing the whole group is left out, without an alert.
xmlNode* TNFeXmlWriter::GerarCompraGov()
{
    const auto& g = NFe.Ide.gCompraGov;
    if (!g.pRedutor.positivo() || g.tpEnteGov == tegNenhum || g.tpOperGov == togNenhum)
        return nullptr;
    xmlNode* no = CreateElement("gCompraGov");
    Anexar(no, AddNode(tcStr, "B32", "tpEnteGov", 1, 1, 1, tpEnteGovToStr(g.tpEnteGov),
                       "Tipo de Ente governamental"));
    Anexar(no, AddNode(tcDe4, "B33", "pRedutor", 1, 7, 1, g.pRedutor,
                       "Percentual de redução de aliquota em compra governamental"));
    Anexar(no, AddNode(tcStr, "B32", "tpOperGov", 1, 1, 1, tpOperGovToStr(g.tpOperGov),
                       "Tipo de Operação com o ente governamental"));
    return no;
}

// The limit is 99 keys, so the alert starts at 100, and all keys are still written. The keys go in
// as stored, without a validity check. An empty list gives no group.
xmlNode* TNFeXmlWriter::GerarPagAntecipado()
{
    const auto& lista = NFe.Ide.gPagAntecipado;
    if (lista.Count() >= 100)
        alertaLimite("BB02", "refNFe", "Chave de acesso das NF-e referenciadas", "99");
    if (lista.empty())
        return nullptr;
    xmlNode* no = CreateElement("gPagAntecipado");
    for (const auto& e : lista)
        Anexar(no, AddNode(tcStr, "BB02", "refNFe", 44, 44, 1, e.refNFe,
                           "Chave de acesso das NF-e referenciadas"));
    return no;
}

// ---- parties and places ----

xmlNode* TNFeXmlWriter::GerarEmit()
{
    const auto& e = NFe.Emit;
    xmlNode* no = CreateElement("emit");
    Anexar(no, AddNodeCNPJCPF("C02", "C02a", e.CNPJCPF, true, true));
    Anexar(no, AddNode(tcStr, "C03", "xNome", 2, 60, 1, e.xNome, "Razão social ou Nome"));
    Anexar(no, AddNode(tcStr, "C04", "xFant", 1, 60, 0, e.xFant, "Nome fantasia"));
    Anexar(no, GerarEnderEmit());
    // "ISENTO" is a legal value in words, so it bypasses SomenteNumeros; only this exact spelling
    // does.
    Anexar(no, AddNode(tcStr, "C17", "IE", 0, 14, 1, e.IE == "ISENTO" ? e.IE : SomenteNumeros(e.IE),
                       "Inscrição Estadual"));
    // The registration is checked against the state in ide.cUF, not the one in the address, and in
    // its stored form. The check is skipped when the option is off or the process is procEmi1.
    if (Opcoes.ValidarInscricoes && NFe.Ide.procEmi != procEmi1) {
        if (Trim(e.IE).empty())
            wAlerta("C17", "IE", "Nenhum valor informado", "Inscrição Estadual");
        else if (!ValidarIE(e.IE, ufDoCodigo(NFe.Ide.cUF)))
            wAlerta("C17", "IE", "Conteúdo inválido", "Inscrição Estadual");
    }
    Anexar(no,
           AddNode(tcStr, "C18", "IEST", 2, 14, 0, e.IEST, "Inscrição Estadual do Substituto tributário"));
    Anexar(no, AddNode(tcStr, "C19", "IM", 1, 15, 0, e.IM, "Inscrição Municipal"));
    // CNAE goes along with the municipal registration: without IM it is not written even when
    // filled in.
    if (!e.IM.empty())
        Anexar(no, AddNode(tcStr, "C20", "CNAE", 7, 7, 0, e.CNAE,
                           "Classificação Nacional de Atividades Econômicas"));
    if (NFe.infNFe.versao >= 2.0)
        Anexar(no, AddNode(tcStr, "C21", "CRT", 1, 1, 1, CRTToStr(e.CRT), "Código de Regime Tributário"));
    return no;
}

// The issuer is always treated as being in country 1058, both in the municipality adjustment and
// in the cPais tag, so the EXTERIOR placeholder never appears here.
xmlNode* TNFeXmlWriter::GerarEnderEmit()
{
    const auto& d = NFe.Emit.EnderEmit;
    const Local l = AjustarMunicipioUF(1058, d.UF, d.xMun, d.cMun);
    xmlNode* no = CreateElement("enderEmit");
    Anexar(no, AddNode(tcStr, "C06", "xLgr", 2, 60, 1, d.xLgr, "Logradouro"));
    Anexar(no, AddNode(tcStr, "C07", "nro", 1, 60, 1, ExecutarAjusteTagNro(Opcoes.AjustarTagNro, d.nro),
                       "Número do Logradouro"));
    Anexar(no, AddNode(tcStr, "C08", "xCpl", 1, 60, 0, d.xCpl, "Complemento"));
    Anexar(no, AddNode(tcStr, "C09", "xBairro", 2, 60, 1, d.xBairro, "Bairro"));
    Anexar(no, AddNode(tcInt, "C10", "cMun", 1, 7, 1, l.cMun, "Código IBGE do município"));
    if (!ValidarMunicipio(l.cMun))
        wAlerta("C10", "cMun", "Conteúdo inválido", "Código IBGE do município");
    Anexar(no, AddNode(tcStr, "C11", "xMun", 2, 60, 1, l.xMun, "Nome do município"));
    Anexar(no, AddNode(tcStr, "C12", "UF", 2, 2, 1, l.UF, "Sigla da UF"));
    if (!ValidarUF(l.UF))
        wAlerta("C12", "UF", "Conteúdo inválido", "Sigla da UF");
    Anexar(no, AddNode(tcInt, "C13", "CEP", 8, 8, 1, d.CEP, "CEP"));
    Anexar(no, AddNode(tcInt, "C14", "cPais", 4, 4, 0, 1058, "Código do País"));
    Anexar(no, AddNode(tcStr, "C15", "xPais", 1, 60, 0, d.xPais, "Nome do País"));
    Anexar(no, AddNode(tcStr, "C16", "fone", 6, 14, 0, SomenteNumeros(d.fone), "Telefone"));
    return no;
}

// A blank CNPJ means the note is not avulsa, and the group is left out.
xmlNode* TNFeXmlWriter::GerarAvulsa()
{
    const auto& a = NFe.Avulsa;
    if (Trim(a.CNPJ).empty())
        return nullptr;
    xmlNode* no = CreateElement("avulsa");
    Anexar(no, AddNode(tcStr, "D02", "CNPJ", 14, 14, 1, a.CNPJ, "CNPJ(MF)"));
    Anexar(no, AddNode(tcStr, "D03", "xOrgao", 1, 60, 1, a.xOrgao, "Orgão emitente"));
    Anexar(no, AddNode(tcStr, "D04", "matr", 1, 60, 1, a.matr, "Matrícula do agente"));
    Anexar(no, AddNode(tcStr, "D05", "xAgente", 1, 60, 1, a.xAgente, "Nome do agente"));
    Anexar(no, AddNode(tcStr, "D06", "fone", 6, 14, 0, SomenteNumeros(a.fone), "Telefone"));
    Anexar(no, AddNode(tcStr, "D07", "UF", 2, 2, 1, a.UF, "Sigla da UF"));
    if (!ValidarUF(a.UF))
        wAlerta("D07", "UF", "Conteúdo inválido", "Sigla da UF");
    Anexar(no, AddNode(tcStr, "D08", "nDAR", 1, 60, 0, a.nDAR, "Número do Documento Arrecadação de Receita"));
    Anexar(no, AddNode(tcDat, "D09", "dEmi", 10, 10, 0, a.dEmi, "Data de emissão"));
    Anexar(no, AddNode(tcDe2, "D10", "vDAR", 1, 15, 0, a.vDAR,
                       "Valor total constante no Documento de arrecadação de Receita"));
    Anexar(no, AddNode(tcStr, "D11", "repEmi", 1, 60, 1, a.repEmi, "Repartição Fiscal emitente"));
    Anexar(no,
           AddNode(tcDat, "D12", "dPag", 10, 10, 0, a.dPag, "Data de pagamento do Documento de Arrecadação"));
    return no;
}

xmlNode* TNFeXmlWriter::GerarDest()
{
    // Not const, because indIEDest may be set below.
    auto& d = NFe.Dest;
    const double versao = NFe.infNFe.versao;
    const int mod = NFe.Ide.mod;
    xmlNode* no = CreateElement("dest");
    const int cPais = d.EnderDest.cPais;
    // A foreign recipient is one with a foreign identification or with a country that is filled in
    // and is not 1058. In the second case idEstrangeiro may be empty, as its minimum size is 0. A
    // country of 0 counts as not informed and leads to CNPJ or CPF.
    if (versao >= 3.0 && (!d.idEstrangeiro.empty() || (cPais != 0 && cPais != 1058)))
        Anexar(no, AddNode(tcStr, "E03a", "idEstrangeiro", 0, 20, 1, d.idEstrangeiro,
                           "Documento de Identificação do Estrangeiro"));
    else
        Anexar(no, AddNodeCNPJCPF("E02", "E03", d.CNPJCPF, mod == 55, true));
    // In the test environment the recipient's real name is replaced by the fixed notice; the
    // record keeps the name.
    const std::string nome = NFe.Ide.tpAmb == taHomologacao
                                 ? "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"
                                 : d.xNome;
    Anexar(no, AddNode(tcStr, "E04", "xNome", 2, 60, mod == 55 ? 1 : 0, nome, "Razão social ou Nome"));
    std::string ufEscrita;
    // Fills ufEscrita, which the registration check below reads, so the address has to come first.
    // Model 65 may skip the address, and then ufEscrita stays empty.
    if (mod == 55 || !d.EnderDest.xLgr.empty())
        Anexar(no, GerarEnderDest(ufEscrita));
    // Layouts before 3.10 have no such tag. Setting the record to inContribuinte there keeps an
    // earlier value of inIsento from suppressing the registration in the next test.
    if (versao >= 3.10 - 1e-9)
        Anexar(no, AddNode(tcStr, "E16a", "indIEDest", 1, 1, 1, indIEDestToStr(d.indIEDest),
                           "Indicador da IE do Destinatário"));
    else
        d.indIEDest = inContribuinte;
    // An exempt recipient gets no IE tag. An empty IE is written only before 3.0: at 2.00 it gives
    // an empty tag, at 4.00 none.
    if (d.indIEDest != inIsento && (!d.IE.empty() || versao < 3.0)) {
        // Three ways to write it: empty, the word ISENTO as it is, or the value passed through
        // SomenteNumeros. On model 65 a value made only of blanks writes nothing.
        if (d.IE.empty())
            Anexar(no, AddNode(tcStr, "E17", "IE", 0, 14, 1, std::string(), "Inscrição Estadual"));
        else if (d.IE == "ISENTO")
            Anexar(no, AddNode(tcStr, "E17", "IE", 0, 14, 1, d.IE, "Inscrição Estadual"));
        else if (!(mod == 65 && Trim(d.IE).empty()))
            Anexar(no, AddNode(tcStr, "E17", "IE", 0, 14, 1, SomenteNumeros(d.IE), "Inscrição Estadual"));
        // Checked against the state as written in the address, after adjustment, which may differ
        // from the one stored.
        if (Opcoes.ValidarInscricoes && !d.IE.empty() && d.IE != "ISENTO" && !ValidarIE(d.IE, ufEscrita))
            wAlerta("E17", "IE", "Conteúdo inválido", "Inscrição Estadual");
    }
    Anexar(no, AddNode(tcStr, "E18", "ISUF", 8, 9, 0, d.ISUF, "Inscrição na SUFRAMA"));
    if (Opcoes.ValidarInscricoes && !d.ISUF.empty() && !ValidarISUF(d.ISUF))
        wAlerta("E18", "ISUF", "Conteúdo inválido", "Inscrição na SUFRAMA");
    Anexar(no, AddNode(tcStr, "E18a", "IM", 1, 15, 0, d.IM, "Inscrição Municipal"));
    Anexar(no, AddNode(tcStr, "E19", "email", 1, 60, 0, d.email, "Endereço de E-mail"));
    return no;
}

// Hands back in ufEscrita the UF it wrote, for GerarDest to check the registration with; for a
// foreign address that is "EX".
xmlNode* TNFeXmlWriter::GerarEnderDest(std::string& ufEscrita)
{
    const auto& d = NFe.Dest.EnderDest;
    const Local l = AjustarMunicipioUF(d.cPais, d.UF, d.xMun, d.cMun);
    ufEscrita = l.UF;
    xmlNode* no = CreateElement("enderDest");
    Anexar(no, AddNode(tcStr, "E06", "xLgr", 2, 60, 1, d.xLgr, "Logradouro"));
    Anexar(no, AddNode(tcStr, "E07", "nro", 1, 60, 1, ExecutarAjusteTagNro(Opcoes.AjustarTagNro, d.nro),
                       "Número do Logradouro"));
    Anexar(no, AddNode(tcStr, "E08", "xCpl", 1, 60, 0, d.xCpl, "Complemento"));
    Anexar(no, AddNode(tcStr, "E09", "xBairro", 1, 60, 1, d.xBairro, "Bairro"));
    Anexar(no, AddNode(tcInt, "E10", "cMun", 1, 7, 1, l.cMun, "Código IBGE do município"));
    if (!ValidarMunicipio(l.cMun))
        wAlerta("E10", "cMun", "Conteúdo inválido", "Código IBGE do município");
    Anexar(no, AddNode(tcStr, "E11", "xMun", 2, 60, 1, l.xMun, "Nome do município"));
    Anexar(no, AddNode(tcStr, "E12", "UF", 2, 2, 1, l.UF, "Sigla da UF"));
    if (!ValidarUF(l.UF))
        wAlerta("E12", "UF", "Conteúdo inválido", "Sigla da UF");
    Anexar(no, AddNode(tcInt, "E13", "CEP", 8, 8, 0, d.CEP, "CEP"));
    Anexar(no, AddNode(tcInt, "E14", "cPais", 2, 4, 0, d.cPais, "Código do País"));
    // A country of 0 is not checked. For the others, only a result of exactly 1 counts as valid.
    if (d.cPais > 0 && ValidarCodigoPais(d.cPais) != 1)
        wAlerta("E14", "cPais", "Conteúdo inválido", "Código do País");
    Anexar(no, AddNode(tcStr, "E15", "xPais", 2, 60, 0, d.xPais, "Nome do País"));
    Anexar(no, AddNode(tcStr, "E16", "fone", 6, 14, 0, SomenteNumeros(d.fone), "Telefone"));
    return no;
}

// Serves both the pickup and the delivery place, which have the same fields under different ids.
// The street decides whether the place exists: when it is blank, nothing is written.
xmlNode* TNFeXmlWriter::GerarLocal(const TLocal& l, bool retirada)
{
    if (Trim(l.xLgr).empty())
        return nullptr;
    // Row 0 holds the pickup ids and row 1 the delivery ids. Columns match the fields below by
    // position, with 0 and 1 being the pair for CNPJ and CPF, so a new field must get its column
    // in both rows.
    const char* ids[][16] = {{"F02", "F02a", "F02b", "F03", "F04", "F05", "F06", "F07", "F08", "F09", "F10",
                              "F11", "F12", "F13", "F14", "F15"},
                             {"G02", "G02a", "G02b", "G03", "G04", "G05", "G06", "G07", "G08", "G09", "G10",
                              "G11", "G12", "G13", "G14", "G15"}};
    const auto& id = ids[retirada ? 0 : 1];
    // The older writer writes the delivery place's municipality and UF as stored.
    const Local a = EscritorAnterior && !retirada
                        ? Local{l.UF, l.xMun, l.cMun}
                        : AjustarMunicipioUF(NFe.Emit.EnderEmit.cPais, l.UF, l.xMun, l.cMun);
    xmlNode* no = CreateElement(retirada ? "retirada" : "entrega");
    Anexar(no, AddNodeCNPJCPF(id[0], id[1], l.CNPJCPF, true, false));
    Anexar(no, AddNode(tcStr, id[2], "xNome", 2, 60, 0, l.xNome, "Razão social ou Nome"));
    Anexar(no, AddNode(tcStr, id[3], "xLgr", 2, 60, 1, l.xLgr, "Logradouro"));
    Anexar(no, AddNode(tcStr, id[4], "nro", 1, 60, 1, ExecutarAjusteTagNro(Opcoes.AjustarTagNro, l.nro),
                       "Número do Logradouro"));
    Anexar(no, AddNode(tcStr, id[5], "xCpl", 1, 60, 0, l.xCpl, "Complemento"));
    Anexar(no, AddNode(tcStr, id[6], "xBairro", 1, 60, 1, l.xBairro, "Bairro"));
    Anexar(no, AddNode(tcInt, id[7], "cMun", 1, 7, 1, a.cMun, "Código IBGE do município"));
    // Pickup is checked with the adjusted code, delivery with the stored one. A delivery code of 0
    // that the lookup completed is thus written completed but tested as 0; the UF below follows
    // the same split.
    if (!ValidarMunicipio(retirada ? a.cMun : l.cMun))
        wAlerta(id[7], "cMun", "Conteúdo inválido", "Código IBGE do município");
    Anexar(no, AddNode(tcStr, id[8], "xMun", 2, 60, 1, a.xMun, "Nome do município"));
    Anexar(no, AddNode(tcStr, id[9], "UF", 2, 2, 1, a.UF, "Sigla da UF"));
    if (!ValidarUF(retirada ? a.UF : l.UF))
        wAlerta(id[9], "UF", "Conteúdo inválido", "Sigla da UF");
    Anexar(no, AddNode(tcInt, id[10], "CEP", 8, 8, 0, l.CEP, "CEP"));
    Anexar(no, AddNode(tcInt, id[11], "cPais", 2, 4, 0, l.cPais, "Código do País"));
    if (l.cPais > 0 && ValidarCodigoPais(l.cPais) != 1)
        wAlerta(id[11], "cPais", "Conteúdo inválido", "Código do País");
    Anexar(no, AddNode(tcStr, id[12], "xPais", 2, 60, 0, l.xPais, "Nome do País"));
    Anexar(no, AddNode(tcStr, id[13], "fone", 6, 14, 0, SomenteNumeros(l.fone), "Telefone"));
    Anexar(no, AddNode(tcStr, id[14], "email", 1, 60, 0, l.email, "Endereço de E-mail"));
    // The older writer keeps the word ISENTO, blanks around it ignored; otherwise the value goes
    // through SomenteNumeros.
    if (EscritorAnterior && Trim(l.IE) == "ISENTO")
        Anexar(no, AddNode(tcStr, id[15], "IE", 0, 14, 1, "ISENTO", "Inscrição Estadual"));
    else
        Anexar(no, AddNode(tcStr, id[15], "IE", 2, 14, 0, SomenteNumeros(l.IE), "Inscrição Estadual"));
    return no;
}

// One autXML element per authorised document, all written; from the eleventh on, an alert is
// added.
TNFeXmlWriter::Nos TNFeXmlWriter::GerarAutXML()
{
    Nos nos;
    for (const auto& a : NFe.autXML) {
        xmlNode* no = CreateElement("autXML");
        Anexar(no, AddNodeCNPJCPF("G51", "G52", a.CNPJCPF, true, true));
        nos.push_back(no);
    }
    if (NFe.autXML.Count() > 10)
        alertaLimite("G50", "autXML", "", "10");
    return nos;
}

// The newer writer passes empty descriptions, so only the older one supplies AddNode with a text
// for these fields.
xmlNode* TNFeXmlWriter::GerarDefensivo(const TdefensivoCollectionItem& d)
{
    xmlNode* def = CreateElement("defensivo");
    Anexar(def,
           AddNode(tcStr, "ZF03", "nReceituario", 1, 30, 1, d.nReceituario,
                   EscritorAnterior ? "Número da Receita ou Receituário de Aplicação do defensivo" : ""));
    Anexar(def, AddNode(tcStr, "ZF03a", "CPFRespTec", 1, 11, 1, d.CPFRespTec,
                        EscritorAnterior ? "CPF do Responsável Técnico, emitente do receituário" : ""));
    return def;
}

xmlNode* TNFeXmlWriter::GerarAgropecuario()
{
    const auto& a = NFe.agropecuario;
    // Pesticide data and a transit guide exclude each other, and pesticides win: with at least one
    // defensivo, the guide is ignored even if filled in. With 21 entries all are written and an
    // alert is raised.
    if (!a.defensivo.empty()) {
        xmlNode* no = CreateElement("agropecuario");
        for (const auto& d : a.defensivo)
            Anexar(no, GerarDefensivo(d));
        if (a.defensivo.Count() > 20)
            alertaLimite("ZF02", "defensivo", "", "20");
        return no;
    }
    const auto& g = a.guiaTransito;
    // The guide type marks whether there is a guide at all; without one, the agropecuario group is
    // left out.
    if (g.tpGuia == tgNenhum)
        return nullptr;
    xmlNode* no = CreateElement("agropecuario");
    xmlNode* guia = CreateElement("guiaTransito");
    // Besides the descriptions, this decides how nGuia is written: "000123" stays as it is in the
    // older writer, while the newer one passes the number 123.
    const bool anterior = EscritorAnterior;
    Anexar(guia,
           AddNode(tcStr, "ZF06", "tpGuia", 0, 1, 1, tpGuiaToStr(g.tpGuia), anterior ? "Tipo da Guia" : ""));
    Anexar(guia,
           AddNode(tcStr, "ZF05", "UFGuia", 0, 2, 1, g.UFGuia, anterior ? "UF de emissão da guia" : ""));
    Anexar(guia, AddNode(tcStr, "ZF07", "serieGuia", 1, 9, 0, g.serieGuia, anterior ? "Série da Guia" : ""));
    // The older writer keeps the guide number's leading zeros.
    if (anterior)
        Anexar(guia, AddNode(tcStr, "ZF08", "nGuia", 1, 9, 1, g.nGuia, "Número da Guia"));
    else
        Anexar(guia, AddNode(tcInt, "ZF08", "nGuia", 1, 9, 1, std::atoi(g.nGuia.c_str())));
    Anexar(no, guia);
    return no;
}

} // namespace nfe
