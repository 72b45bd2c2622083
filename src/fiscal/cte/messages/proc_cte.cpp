/*
 * Joins a signed CT-e and its authorisation protocol into one processed document. GerarXML works
 * on the texts XML_CTe and XML_Prot; when both are empty, modoArquivo first fills them from files
 * or from the protocol fields. The two are then parsed and the wanted elements copied under a new
 * root. Problems are gathered in Alertas, which GerarXML empties at its start. File mode writes
 * back into the object (XML_CTe, XML_Prot, chCTe and, for a situation reply, the other protocol
 * fields), so a later call on the same object works from those texts and not from the files.
 */
#include "fiscal/cte/messages/proc_cte.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/dfe/xml_sign_libxml2.h"

#include <QFile>

#include <cstdlib>

#include <libxml/tree.h>

namespace {

// libxml2 takes its strings as unsigned char in UTF-8. The cast changes only the type, so the
// bytes passed must already be UTF-8.
const xmlChar* Xc(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

// libxml2 keeps the prefix apart from the name, so an element matches whatever namespace prefix it
// carries. A null node is simply no match.
bool nomeLocal(const xmlNode* n, const char* nome)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, Xc(nome));
}

// The first element of that local name in the subtree, in document order.
xmlNode* procurar(xmlNode* n, const char* nome)
{
    // The walk covers n and the siblings after it, each with its descendants. Passing
    // node->children therefore searches everything below a node and leaves the node itself out.
    for (; n; n = n->next) {
        if (nomeLocal(n, nome))
            return n;
        if (n->type == XML_ELEMENT_NODE)
            if (xmlNode* achado = procurar(n->children, nome))
                return achado;
    }
    return nullptr;
}

// Looks at direct children only, unlike procurar. A null parent, a missing child and an empty
// child all give an empty string, so callers cannot tell them apart.
QString textoDoFilho(xmlNode* pai, const char* nome)
{
    for (xmlNode* c = pai ? pai->children : nullptr; c; c = c->next)
        if (nomeLocal(c, nome)) {
            // xmlNodeGetContent returns a buffer the caller owns; the QString takes its own copy
            // before the buffer is freed.
            xmlChar* t = xmlNodeGetContent(c);
            const QString r = QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed();
            xmlFree(t);
            return r;
        }
    return {};
}

QString atributo(xmlNode* n, const char* nome)
{
    xmlChar* v = n ? xmlGetProp(n, Xc(nome)) : nullptr;
    const QString r = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    xmlFree(v);
    return r;
}

// The key of the document: the digits of the Id of its infCte, or of its first Id starting with CTe.
QString chaveDoDocumento(xmlNode* raiz)
{
    // Only the Id of infCte is looked at. The three letters "CTe" are cut off and the rest is
    // returned as the key; a missing infCte or an Id with another prefix gives an empty string.
    xmlNode* inf = procurar(raiz, "infCte");
    QString id = atributo(inf, "Id");
    if (id.startsWith(QStringLiteral("CTe")))
        return id.mid(3);
    return {};
}

// "yyyy-mm-ddThh:nn:ss-03:00": the offset it was read with, or the machine's at that moment.
QString DataHoraComFuso(const QDateTime& d)
{
    // The sign is written apart and the two parts use absolute values, or a negative offset would
    // show its minus again. An offset of -12600 seconds is -210 minutes, which gives "-", 210/60 =
    // 03 and 210%60 = 30, hence "-03:30".
    const int minutos = d.offsetFromUtc() / 60;
    return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("%1%2:%3")
               .arg(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(std::abs(minutos) / 60, 2, 10, QLatin1Char('0'))
               .arg(std::abs(minutos) % 60, 2, 10, QLatin1Char('0'));
}

// Covers "<", ">", "&" and the double quote, which is enough for element text and for the
// double-quoted attributes written here.
QString escapar(const QString& t)
{
    return t.toHtmlEscaped();
}

} // namespace

namespace cte::processado {

// Fills the template by plain replacement. With the default format, id XR04, tag and description
// CTe give "TAG:CTe ID:XR04/CTe(CTe) - Arquivo não encontrado."
void TProcCTe::alerta(const QString& id, const QString& tag, const QString& descricao, const QString& msg)
{
    QString a = FormatoAlerta;
    a.replace(QStringLiteral("%TAGNIVEL%"), tag)
        .replace(QStringLiteral("%TAG%"), tag)
        .replace(QStringLiteral("%ID%"), id)
        .replace(QStringLiteral("%MSG%"), msg)
        .replace(QStringLiteral("%DESCRICAO%"), descricao);
    Alertas << a;
}

// Writes the protocol as text, which GerarXML parses again like one supplied by the caller. That
// is why every value passes through escapar: a bare "&" in xMotivo would make the whole protocol
// unreadable.
QString TProcCTe::protocoloDosCampos() const
{
    auto campo = [](const char* tag, const QString& v) {
        // Both values go in one arg() call, so a "%1" inside the value stays as it is. Chained
        // calls would substitute inside text already inserted.
        return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), escapar(v));
    };
    QString p = QStringLiteral("<protCTe versao=\"%1\">").arg(escapar(Versao));
    p += Id.isEmpty() ? QStringLiteral("<infProt>") : QStringLiteral("<infProt Id=\"%1\">").arg(escapar(Id));
    p += campo("tpAmb", mensagem::AmbienteTexto(tpAmb)) + campo("verAplic", verAplic) +
         campo("chCTe", chCTe) +
         campo("dhRecbto", dhRecbto.isValid() ? DataHoraComFuso(dhRecbto) : QString()) +
         campo("nProt", nProt) + campo("digVal", digVal) + campo("cStat", QString::number(cStat)) +
         campo("xMotivo", xMotivo) + QStringLiteral("</infProt>");
    // infFisco is a sibling of infProt, not a child, and is written only when there is a message
    // code or text.
    if (cMsg > 0 || !xMsg.isEmpty())
        p += QStringLiteral("<infFisco>") + campo("cMsg", QString::number(cMsg)) + campo("xMsg", xMsg) +
             QStringLiteral("</infFisco>");
    return p + QStringLiteral("</protCTe>");
}

// Leaves its result in XML_CTe and XML_Prot and returns nothing: an alert here does not end the
// method at once, and GerarXML looks at the list afterwards. The protocol comes from the fields,
// from a receipt reply or from a situation reply, depending on which paths are set.
void TProcCTe::modoArquivo()
{
    QString erro;
    QFile arquivo(PathCTe);
    QString documento;
    XmlDocPtr doc;
    if (!PathCTe.isEmpty() && arquivo.open(QIODevice::ReadOnly)) {
        // A file's bytes are read by the encoding its declaration names; the text kept is the
        // document's characters (its declaration, which named the file's encoding, left out).
        const QByteArray bytes = arquivo.readAll();
        doc = bytes.isEmpty() ? nullptr : LerXmlSeguro(bytes, erro);
        if (doc)
            documento = QString::fromUtf8(XmlDoNo(doc.get(), xmlDocGetRootElement(doc.get())));
        else
            documento = QString::fromUtf8(bytes);
    } else {
        alerta(QStringLiteral("XR04"), QStringLiteral("CTe"), QStringLiteral("CTe"),
               QStringLiteral("Arquivo não encontrado"));
    }
    // A document that could not be opened or parsed has no key either, so a missing file raises
    // XR04 and then XR01.
    const QString chave = doc ? chaveDoDocumento(xmlDocGetRootElement(doc.get())) : QString();
    if (chave.trimmed().isEmpty())
        alerta(QStringLiteral("XR01"), QStringLiteral("ID/CTe"), QStringLiteral("Numero da chave do CTe"),
               QStringLiteral("Nenhum valor informado"));

    // Only a key or a protocol number the caller gave makes the fields a protocol: the document's
    // own key, always there, would pass any signed file off as authorised. The protocol then names
    // the document it is joined to.
    const bool protocoloInformado = !chCTe.isEmpty() || !nProt.isEmpty();
    // Must stay after protocoloInformado is computed, since from here on chCTe may hold the
    // document's key and not the caller's.
    if (!chave.isEmpty())
        chCTe = chave;

    QString protocolo;
    const bool deRecibo = !PathRetConsReciCTe.isEmpty(), deSituacao = !PathRetConsSitCTe.isEmpty();
    if (!deRecibo && !deSituacao) {
        if (protocoloInformado)
            protocolo = protocoloDosCampos();
        else
            alerta(QStringLiteral("XR06"), QStringLiteral("RECIBO/SITUAÇÃO"),
                   QStringLiteral("RECIBO/SITUAÇÃO"), QStringLiteral("Arquivo não encontrado"));
    } else if (deRecibo != deSituacao) {
        QFile f(deRecibo ? PathRetConsReciCTe : PathRetConsSitCTe);
        const QString nome = deRecibo ? QStringLiteral("PROTOCOLO") : QStringLiteral("SITUAÇÃO");
        // A reply that cannot be opened and one that cannot be parsed both end as a null document
        // and share the same alert.
        XmlDocPtr ret = f.open(QIODevice::ReadOnly) ? LerXmlSeguro(f.readAll(), erro) : nullptr;
        if (!ret) {
            alerta(QStringLiteral("XR06"), nome, nome, QStringLiteral("Arquivo não encontrado"));
        } else if (deRecibo) {
            // The first protocol of this key that carries a number; the misses before it are forgiven.
            for (xmlNode* r = xmlDocGetRootElement(ret.get())->children; r; r = r->next) {
                if (!nomeLocal(r, "protCTe"))
                    continue;
                xmlNode* inf = procurar(r->children, "infProt");
                // A receipt can answer for several documents, so the key decides. If ours is the
                // third protCTe, the first two each add an alert and the match then clears the
                // list. The clear empties all of Alertas, including alerts raised earlier in this
                // build. Without a match the alerts stay and stop GerarXML.
                if (textoDoFilho(inf, "chCTe") == chave && !textoDoFilho(inf, "nProt").isEmpty()) {
                    // The protocol is taken over as the reply wrote it, not rebuilt from the
                    // fields, so the members keep their earlier values.
                    protocolo = QString::fromUtf8(XmlDoNo(ret.get(), r));
                    Alertas.clear();
                    break;
                }
                alerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/CTe"),
                       QStringLiteral("Numero do protocolo"), QStringLiteral("Nenhum valor informado"));
            }
        } else {
            xmlNode* raiz = xmlDocGetRootElement(ret.get());
            const QString status = textoDoFilho(raiz, "cStat");
            xmlNode* fonte = procurar(raiz->children, "infProt");
            // With this status an infCanc group, when there is one, is the source of the values
            // even if infProt exists too.
            if (status == QStringLiteral("101"))
                if (xmlNode* canc = procurar(raiz->children, "infCanc"))
                    fonte = canc;
            // A reply without a protocol (the document unknown to the authority, a rejection)
            // gives none: an empty one would pass the document off as authorised.
            if (!fonte) {
                alerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/CTe"),
                       QStringLiteral("Numero do protocolo"), QStringLiteral("Nenhum valor informado"));
                XML_CTe = documento;
                return;
            }
            // From here the reply's values replace whatever the caller had set, because
            // protocoloDosCampos reads the members.
            tpAmb = mensagem::AmbienteDoTexto(textoDoFilho(fonte, "tpAmb"));
            Id = atributo(fonte, "Id");
            verAplic = textoDoFilho(fonte, "verAplic");
            chCTe = textoDoFilho(fonte, "chCTe");
            // ISODate parsing keeps the offset in the text, which DataHoraComFuso writes back. A
            // date that does not parse is written as an empty element.
            dhRecbto = QDateTime::fromString(textoDoFilho(fonte, "dhRecbto").trimmed(), Qt::ISODate);
            nProt = textoDoFilho(fonte, "nProt");
            digVal = textoDoFilho(fonte, "digVal");
            cStat = textoDoFilho(fonte, "cStat").toInt();
            xMotivo = textoDoFilho(fonte, "xMotivo");
            // The authority's message to the taxpayer: inside the protocol group, or in the
            // infFisco beside it where the reply layout puts it.
            xmlNode* fisco = fonte ? procurar(fonte->children, "infFisco") : nullptr;
            if (!fisco && fonte)
                for (xmlNode* irmao = fonte->next; irmao && !fisco; irmao = irmao->next)
                    if (nomeLocal(irmao, "infFisco"))
                        fisco = irmao;
            // Without an infFisco these become 0 and empty, which clears values from an earlier
            // call and keeps the group out of the protocol.
            cMsg = textoDoFilho(fisco, "cMsg").toInt();
            xMsg = textoDoFilho(fisco, "xMsg");
            protocolo = protocoloDosCampos();
        }
    }
    XML_CTe = documento;
    XML_Prot = protocolo;
}

bool TProcCTe::GerarXML()
{
    Alertas.clear();
    Gerado.clear();
    // File mode needs both texts empty. If the caller gave only one, the paths are not consulted.
    if (XML_CTe.isEmpty() && XML_Prot.isEmpty())
        modoArquivo();
    // The return value speaks of alerts only; whether a document was built is told by Gerado,
    // which is still empty here.
    if (!Alertas.isEmpty() || XML_CTe.isEmpty() || XML_Prot.isEmpty())
        return Alertas.isEmpty();

    // Both are texts the program holds: read as the characters they are, whatever encoding a
    // declaration they kept names.
    QString erro;
    XmlDocPtr doc = LerXmlSeguroDoTexto(XML_CTe, erro);
    // The protocol is parsed only after the document succeeds, so erro always belongs to the text
    // that the alert names.
    XmlDocPtr prot = doc ? LerXmlSeguroDoTexto(XML_Prot, erro) : nullptr;
    if (!doc || !prot) {
        alerta(QStringLiteral("XR02"), doc ? QStringLiteral("protCTe") : QStringLiteral("CTe"),
               doc ? QStringLiteral("Protocolo") : QStringLiteral("CTe"),
               QStringLiteral("XML mal formado: ") + erro);
        return false;
    }
    xmlNode* raizDoc = xmlDocGetRootElement(doc.get());
    const QString chave = chaveDoDocumento(raizDoc);
    // The model in the key picks the element to look for and the root to write. The simplified
    // CT-e is told by its element instead: it is chosen only when the model is neither 64 nor 67
    // and no CTe element exists.
    const QString modelo = chave.isEmpty() ? QString() : ExtrairModeloChaveAcesso(chave);
    const char* tagDoc = "CTe";
    const char* tagProc = "cteProc";
    if (modelo == QStringLiteral("64")) {
        tagDoc = "GTVe";
        tagProc = "GTVeProc";
    } else if (modelo == QStringLiteral("67")) {
        tagDoc = "CTeOS";
        tagProc = "cteOSProc";
    } else if (!procurar(raizDoc, "CTe") && procurar(raizDoc, "CTeSimp")) {
        tagDoc = "CTeSimp";
        tagProc = "cteSimpProc";
    }
    // The search goes through the whole tree, so the document is found as the root or inside an
    // outer element. The same holds for protCTe.
    xmlNode* documento = procurar(raizDoc, tagDoc);
    xmlNode* raizProt = xmlDocGetRootElement(prot.get());
    xmlNode* protocolo = procurar(raizProt, "protCTe");
    if (!documento) {
        alerta(QStringLiteral("XR03"), QString::fromLatin1(tagDoc), QString::fromLatin1(tagDoc),
               QStringLiteral("Elemento não encontrado no XML"));
        return false;
    }
    if (!protocolo) {
        alerta(QStringLiteral("XR03"), QStringLiteral("protCTe"), QStringLiteral("Protocolo"),
               QStringLiteral("Elemento não encontrado no XML"));
        return false;
    }

    XmlDocPtr saida(xmlNewDoc(Xc("1.0")));
    xmlNode* raiz = xmlNewDocNode(saida.get(), nullptr, Xc(tagProc), nullptr);
    // A null prefix declares the default namespace, so the root is written without a prefix.
    xmlNs* ns = xmlNewNs(raiz, Xc("http://www.portalfiscal.inf.br/cte"), nullptr);
    xmlSetNs(raiz, ns);
    xmlNewProp(raiz, Xc("versao"), Xc(Versao.toUtf8().constData()));
    // Once set as root, the node belongs to saida and is freed with it.
    xmlDocSetRootElement(saida.get(), raiz);
    // The copies are deep and belong to saida, while the originals stay with doc and prot, so each
    // tree is released on its own. They are added in the order of the layout, document first and
    // protocol after it.
    xmlNode* copiaDoc = xmlDocCopyNode(documento, saida.get(), 1);
    xmlNode* copiaProt = xmlDocCopyNode(protocolo, saida.get(), 1);
    xmlAddChild(raiz, copiaDoc);
    xmlAddChild(raiz, copiaProt);
    HerdarNamespaces(saida.get());
    // Only the root node is serialised, so the declaration is put in front by hand. Gerado holds
    // characters, and whoever stores it must encode it as UTF-8 to agree with that declaration.
    Gerado = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
             QString::fromUtf8(XmlDoNo(saida.get(), raiz));
    return true;
}

} // namespace cte::processado
