/*
 * Pairs libxml2 nodes with wrapper objects that free them, to build, load and save XML.
 * Constructing a node wrapper wraps its whole subtree at once. Later growth goes through
 * CreateElement, which makes a detached element, and AppendChild or SetRoot, which link it and
 * take over its wrapper. Loading parses into a separate libxml2 document and then swaps it in
 * through Adotar. Since wrappers free their own nodes, they must go before the parent node or
 * libxml2 document that holds them.
 */
#include "fiscal/dfe/xml_document.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"

#include <libxml/xmlsave.h>

namespace {

// Borrows the array's bytes, so a toUtf8() temporary lasts just for the call it is passed to. An
// empty array gives an empty string, not null.
const xmlChar* x(const QByteArray& b)
{
    return reinterpret_cast<const xmlChar*>(b.constData());
}

QString q(const xmlChar* s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

} // namespace

// The local name alone for a parsed attribute: xsi:type reads as "type", since libxml2 keeps the
// prefix in the attribute's namespace.
QString TZEDiXmlAttribute::GetName() const
{
    return q(atributo_->name);
}

QString TZEDiXmlAttribute::GetContent() const
{
    xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNode*>(atributo_));
    const QString r = q(v);
    xmlFree(v);
    return r;
}

QString TZEDiXmlNamespace::Href() const
{
    return q(ns_->href);
}

QString TZEDiXmlNamespace::Prefixo() const
{
    return q(ns_->prefix);
}

// Compares qualified names among direct children and returns the first match: a parsed
// ds:Signature is found as "ds:Signature", not as "Signature".
TZEDiXmlNode* TZEDiXMLNodeList::Find(const QString& nome) const
{
    for (const auto& n : itens_)
        if (n->GetName() == nome)
            return n.get();
    return nullptr;
}

std::vector<TZEDiXmlNode*> TZEDiXMLNodeList::FindAll(const QString& nome) const
{
    std::vector<TZEDiXmlNode*> r;
    for (const auto& n : itens_)
        if (n->GetName() == nome)
            r.push_back(n.get());
    return r;
}

// Matches the local part whatever the prefix; the namespace URI is not compared.
TZEDiXmlNode* TZEDiXMLNodeList::FindAnyNs(const QString& local) const
{
    for (const auto& n : itens_)
        if (n->GetLocalName() == local)
            return n.get();
    return nullptr;
}

std::vector<TZEDiXmlNode*> TZEDiXMLNodeList::FindAllAnyNs(const QString& local) const
{
    std::vector<TZEDiXmlNode*> r;
    for (const auto& n : itens_)
        if (n->GetLocalName() == local)
            r.push_back(n.get());
    return r;
}

TZEDiXmlAttribute* TZEDiXMLAttributeList::GetItemByName(const QString& nome) const
{
    for (const auto& a : itens_)
        if (a->GetName() == nome)
            return a.get();
    return nullptr;
}

TZEDiXmlNode::TZEDiXmlNode(xmlNode* no, TZEDiXmlDocument* documento) : no_(no), documento_(documento)
{
    if (!no)
        throw EZEDiXmlException(QStringLiteral("XmlNode não pode ser nulo."));
    if (!documento)
        throw EZEDiXmlException(QStringLiteral("XmlDocument não pode ser nulo."));
    // Recursion wraps the whole subtree, text and comment nodes included, so Count() may exceed
    // the number of child elements.
    for (xmlNode* f = no->children; f; f = f->next)
        filhos_.itens_.push_back(std::make_unique<TZEDiXmlNode>(f, documento));
    if (no->type == XML_ELEMENT_NODE) {
        for (xmlAttr* a = no->properties; a; a = a->next)
            atributos_.itens_.push_back(std::make_unique<TZEDiXmlAttribute>(a));
        for (xmlNs* n = no->nsDef; n; n = n->next)
            namespaces_.itens_.push_back(std::make_unique<TZEDiXmlNamespace>(n));
    }
}

TZEDiXmlNode::~TZEDiXmlNode()
{
    // Child wrappers go first, each freeing its own node. xmlFreeNode below frees whatever is
    // still linked, so children left in place would be freed twice.
    filhos_.itens_.clear();
    atributos_.itens_.clear();
    namespaces_.itens_.clear();
    // xmlFreeNode does not detach the node; without this the parent and siblings would keep
    // pointers to freed memory.
    xmlUnlinkNode(no_);
    xmlFreeNode(no_);
}

QString TZEDiXmlNode::GetName() const
{
    // The qualified name as written: a parsed element keeps its prefix in its namespace.
    if (no_->type == XML_ELEMENT_NODE && no_->ns && no_->ns->prefix)
        return q(no_->ns->prefix) + QLatin1Char(':') + q(no_->name);
    return q(no_->name);
}

QString TZEDiXmlNode::GetLocalName() const
{
    return NomeLocalXml(GetName());
}

// Joins the text of all descendants: <a>1<b>2</b></a> gives "12".
QString TZEDiXmlNode::GetContent() const
{
    xmlChar* c = xmlNodeGetContent(no_);
    const QString r = q(c);
    xmlFree(c);
    return r;
}

QByteArray TZEDiXmlNode::OuterXml() const
{
    return XmlDoNo(documento_->xml(), no_);
}

TZEDiXmlNode* TZEDiXmlNode::AddChild(const QString& nome, const QString& namespaceURI, const QString& prefixo)
{
    return AppendChild(documento_->CreateElement(nome, namespaceURI, prefixo));
}

// Links the element and keeps its wrapper, both at the end. The returned pointer stays valid as
// the list grows, because the vector moves the unique_ptrs and not the nodes.
TZEDiXmlNode* TZEDiXmlNode::AppendChild(std::unique_ptr<TZEDiXmlNode> no)
{
    if (!no)
        return nullptr;
    xmlAddChild(no_, no->no_);
    filhos_.itens_.push_back(std::move(no));
    return filhos_.itens_.back().get();
}

// Adds to the content already there. With a CDATA marker, just the text inside the first section
// is kept: for "<![CDATA[a&b]]>" de is 9, fim is 12, and "a&b" is stored. A section with no end
// runs to the end of the text. The new text node gets no wrapper; it is freed with this element.
void TZEDiXmlNode::SetContent(const QString& texto)
{
    const qsizetype inicio = texto.indexOf(QStringLiteral("<![CDATA["));
    if (inicio >= 0) {
        const qsizetype de = inicio + 9;
        const qsizetype fim = texto.indexOf(QStringLiteral("]]>"), de);
        const QString dentro = texto.mid(de, fim < 0 ? -1 : fim - de);
        xmlAddChild(no_, documento_->CriarCData(dentro));
        return;
    }
    xmlNodeAddContent(no_, x(texto.toUtf8()));
}

void TZEDiXmlNode::SetAttribute(const QString& nome, const QString& valor)
{
    xmlAttr* a = xmlSetProp(no_, x(nome.toUtf8()), x(valor.toUtf8()));
    if (!a)
        throw EZEDiXmlException(QStringLiteral("Erro ao adicionar atributo"));
    // xmlSetProp changes an existing attribute in place, so its wrapper still holds and a second
    // one would be a duplicate.
    if (!atributos_.GetItemByName(nome))
        atributos_.itens_.push_back(std::make_unique<TZEDiXmlAttribute>(a));
}

// Declares the namespace on the element without putting the element in it: no_->ns is unchanged,
// and so is GetName(). A blank prefix declares the default namespace. xmlNewNs returns null when
// this element already declares the prefix.
void TZEDiXmlNode::SetNamespace(const QString& uri, const QString& prefixo)
{
    if (uri.trimmed().isEmpty())
        throw EZEDiXmlException(QStringLiteral("Erro Namespace não pode ser vazio ou nulo"));
    const QByteArray p = prefixo.trimmed().toUtf8();
    xmlNs* ns = xmlNewNs(no_, x(uri.toUtf8()), p.isEmpty() ? nullptr : x(p));
    if (!ns)
        throw EZEDiXmlException(QStringLiteral("Erro ao adicionar namespace"));
    namespaces_.itens_.push_back(std::make_unique<TZEDiXmlNamespace>(ns));
}

TZEDiXmlDocument::TZEDiXmlDocument(const QString& nomeRaiz, const QString& namespaceURI,
                                   const QString& prefixo)
{
    InicializarLibXml2();
    doc_ = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (!nomeRaiz.isEmpty())
        SetRoot(CreateElement(nomeRaiz, namespaceURI, prefixo));
}

TZEDiXmlDocument::~TZEDiXmlDocument()
{
    // The root wrapper frees its own nodes, so it must go while the document still exists;
    // xmlFreeDoc would otherwise free them first.
    raiz_.reset();
    xmlFreeDoc(doc_);
}

std::unique_ptr<TZEDiXmlNode>
TZEDiXmlDocument::CreateElement(const QString& nome, const QString& namespaceURI, const QString& prefixo)
{
    xmlNode* no = xmlNewDocNode(doc_, nullptr, x(nome.toUtf8()), nullptr);
    // A null node from libxml2 becomes an exception in the wrapper's constructor. Until attached,
    // the element must not outlive the current doc_.
    auto r = std::make_unique<TZEDiXmlNode>(no, this);
    if (!namespaceURI.isEmpty())
        r->SetNamespace(namespaceURI, prefixo);
    return r;
}

void TZEDiXmlDocument::SetRoot(std::unique_ptr<TZEDiXmlNode> no)
{
    // Frees and unlinks the old root first, so xmlDocSetRootElement has no previous root to hand
    // back. Node pointers obtained earlier die here.
    raiz_.reset();
    if (no)
        xmlDocSetRootElement(doc_, no->xml());
    raiz_ = std::move(no);
}

void TZEDiXmlDocument::Clear()
{
    raiz_.reset();
}

void TZEDiXmlDocument::LoadFromXml(const QByteArray& xml)
{
    QString erro;
    XmlDocPtr novo = LerXmlSeguro(xml, erro);
    Adotar(novo.release(), erro);
}

void TZEDiXmlDocument::LoadFromXml(const QString& xml)
{
    QString erro;
    XmlDocPtr novo = LerXmlSeguroDoTexto(xml, erro);
    Adotar(novo.release(), erro);
}

// Takes ownership of novo. A failed parse throws before anything is released, so the current
// document survives it.
void TZEDiXmlDocument::Adotar(xmlDoc* novo, const QString& erro)
{
    if (!novo)
        throw EZEDiXmlException(erro);
    raiz_.reset();
    xmlFreeDoc(doc_);
    doc_ = novo;
    xmlNode* raiz = xmlDocGetRootElement(doc_);
    if (!raiz)
        throw EZEDiXmlException(QStringLiteral("Documento sem elemento raiz"));
    raiz_ = std::make_unique<TZEDiXmlNode>(raiz, this);
}

QByteArray TZEDiXmlDocument::SaveToString() const
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf, "UTF-8", SaveFlags);
    if (!ctx) {
        xmlBufferFree(buf);
        throw EZEDiXmlException(DetalheErroLibXml2());
    }
    const long r = xmlSaveDoc(ctx, doc_);
    // Closing flushes the pending output into buf, so the buffer is read only afterwards.
    xmlSaveClose(ctx);
    QByteArray texto(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    if (r < 0)
        throw EZEDiXmlException(DetalheErroLibXml2());
    // libxml2 ends the document with a line break; unformatted output keeps none.
    if (!(SaveFlags & sfFormat) && texto.endsWith('\n'))
        texto.chop(1);
    return texto;
}

// Returns an unlinked node that the caller must attach, as SetContent does.
xmlNode* TZEDiXmlDocument::CriarCData(const QString& texto)
{
    const QByteArray b = texto.toUtf8();
    return xmlNewCDataBlock(doc_, x(b), int(b.size()));
}
