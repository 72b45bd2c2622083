#include "fiscal/dfe/escrita_rapida.h"

#include "fiscal/dfe/saida_em_blocos.h"

#include <cstring>
#include <functional>
#include <libxml/globals.h>
#include <libxml/parserInternals.h>

namespace {

class Escritor
{
public:
    Escritor(xmlDoc* doc, SaidaEmBlocos& saida) : doc_(doc), s_(saida) {}

    // Tells in `canonico` whether what is inside `apice` reads as its canonical form.
    void ConferirCanonico(xmlNode* apice, bool* canonico)
    {
        apice_ = apice;
        canonico_ = canonico;
        *canonico_ = true;
    }
    void UsarPronto(xmlNode* no, const QByteArray* texto)
    {
        pronto_ = no;
        textoPronto_ = texto;
    }

    bool Elemento(xmlNode* e)
    {
        if (e == pronto_) {
            s_.append(textoPronto_->constData(), size_t(textoPronto_->size()));
            return true;
        }
        // An element node never carries content of its own in a tree libxml2 built; one that does
        // is left to libxml2.
        if (e->content)
            return false;
        if (canonico_ && e != apice_)
            conferirElemento(e);
        s_ += '<';
        nome(e->ns, e->name);
        for (xmlNs* d = e->nsDef; d; d = d->next)
            if (!declaracao(d))
                return false;
        for (xmlAttr* a = e->properties; a; a = a->next)
            if (!atributo(a))
                return false;
        if (!e->children) {
            s_ += "/>";
            return true;
        }
        s_ += '>';
        for (xmlNode* f = e->children; f; f = f->next) {
            switch (f->type) {
            case XML_ELEMENT_NODE:
                if (!Elemento(f))
                    return false;
                break;
            case XML_TEXT_NODE:
                if (f->content && !texto(f))
                    return false;
                break;
            case XML_CDATA_SECTION_NODE:
                if (!cdata(f))
                    return false;
                break;
            default:
                return false;
            }
        }
        s_ += "</";
        nome(e->ns, e->name);
        s_ += '>';
        return true;
    }

private:
    // The canonical form declares namespaces and sorts attributes by its own rules, writes every
    // element in two tags and escapes '>', tabs and line breaks of attributes its own way.
    void conferirElemento(xmlNode* e)
    {
        if (e->nsDef || !e->children)
            *canonico_ = false;
        const xmlAttr* anterior = nullptr;
        for (const xmlAttr* a = e->properties; a && *canonico_; a = a->next) {
            if (a->ns || (anterior && std::strcmp(reinterpret_cast<const char*>(anterior->name),
                                                  reinterpret_cast<const char*>(a->name)) >= 0))
                *canonico_ = false;
            for (const xmlNode* t = a->children; t; t = t->next)
                if (t->content && std::strpbrk(reinterpret_cast<const char*>(t->content), ">\t\n\r"))
                    *canonico_ = false;
            anterior = a;
        }
    }

    void nome(const xmlNs* ns, const xmlChar* local)
    {
        if (ns && ns->prefix) {
            s_ += reinterpret_cast<const char*>(ns->prefix);
            s_ += ':';
        }
        s_ += reinterpret_cast<const char*>(local);
    }

    bool declaracao(const xmlNs* d)
    {
        if (d->type != XML_NAMESPACE_DECL || !d->href)
            return d->type == XML_NAMESPACE_DECL;
        if (d->prefix && std::strcmp(reinterpret_cast<const char*>(d->prefix), "xml") == 0)
            return true;
        const char* uri = reinterpret_cast<const char*>(d->href);
        if (std::strchr(uri, '"'))
            return false;
        if (d->prefix) {
            s_ += " xmlns:";
            s_ += reinterpret_cast<const char*>(d->prefix);
        } else {
            s_ += " xmlns";
        }
        s_ += "=\"";
        s_ += uri;
        s_ += '"';
        return true;
    }

    bool atributo(xmlAttr* a)
    {
        s_ += ' ';
        nome(a->ns, a->name);
        s_ += "=\"";
        for (xmlNode* t = a->children; t; t = t->next) {
            if (t->type != XML_TEXT_NODE)
                return false;
            if (t->content && !valorDeAtributo(reinterpret_cast<const unsigned char*>(t->content)))
                return false;
        }
        s_ += '"';
        return true;
    }

    bool valorDeAtributo(const unsigned char* p) { return escapar(p, true); }

    bool texto(xmlNode* t)
    {
        if (canonico_ &&
            (t->name == xmlStringTextNoenc || std::strchr(reinterpret_cast<const char*>(t->content), '\r')))
            *canonico_ = false;
        // A text node marked for writing unescaped is written as it stands.
        if (t->name == xmlStringTextNoenc) {
            s_ += reinterpret_cast<const char*>(t->content);
            return true;
        }
        return escapar(t->content, false);
    }

    // libxml2's escapes: in text <, >, & and carriage return; in an attribute also the quote, line
    // feed and tab. Runs without any are copied whole.
    bool escapar(const unsigned char* p, bool atributo)
    {
        const bool semCodificacao = !doc_ || !doc_->encoding;
        const unsigned char* trecho = p;
        for (;; ++p) {
            const char* troca = nullptr;
            switch (*p) {
            case 0:
                s_.append(reinterpret_cast<const char*>(trecho), size_t(p - trecho));
                return true;
            case '<':
                troca = "&lt;";
                break;
            case '>':
                troca = "&gt;";
                break;
            case '&':
                troca = "&amp;";
                break;
            case '\r':
                troca = "&#13;";
                break;
            case '"':
                troca = atributo ? "&quot;" : nullptr;
                break;
            case '\n':
                troca = atributo ? "&#10;" : nullptr;
                break;
            case '\t':
                troca = atributo ? "&#9;" : nullptr;
                break;
            default:
                if (atributo && *p >= 0x80 && semCodificacao)
                    return false;
                break;
            }
            if (!troca)
                continue;
            s_.append(reinterpret_cast<const char*>(trecho), size_t(p - trecho));
            s_ += troca;
            trecho = p + 1;
        }
    }

    bool cdata(xmlNode* c)
    {
        if (canonico_)
            *canonico_ = false;
        const char* conteudo = c->content ? reinterpret_cast<const char*>(c->content) : "";
        if (std::strstr(conteudo, "]]>"))
            return false;
        s_ += "<![CDATA[";
        s_ += conteudo;
        s_ += "]]>";
        return true;
    }

    xmlDoc* doc_;
    SaidaEmBlocos& s_;
    xmlNode* apice_ = nullptr;
    bool* canonico_ = nullptr;
    xmlNode* pronto_ = nullptr;
    const QByteArray* textoPronto_ = nullptr;
};

} // namespace

namespace {

bool escrever(xmlDoc* doc, xmlNode* elemento, QByteArray& saida, bool* canonico, xmlNode* pronto,
              const QByteArray* textoPronto)
{
    if (!elemento || elemento->type != XML_ELEMENT_NODE)
        return false;
    // An HTML document, one with a DOCTYPE, or a process that asked libxml2 to write empty elements
    // in two tags is written by libxml2 in its own way.
    if (doc && (doc->type != XML_DOCUMENT_NODE || doc->intSubset || doc->extSubset))
        return false;
    if (xmlSaveNoEmptyTags)
        return false;
    // Sized for a note of some dozen items, so the text is seldom copied as it grows.
    saida.clear();
    saida.reserve(32 * 1024);
    const std::function<void(const char*, size_t)> escoar = [&saida](const char* p, size_t n) {
        saida.append(p, qsizetype(n));
    };
    SaidaEmBlocos bytes(escoar);
    Escritor escritor(doc, bytes);
    if (canonico)
        escritor.ConferirCanonico(elemento, canonico);
    if (pronto)
        escritor.UsarPronto(pronto, textoPronto);
    if (!escritor.Elemento(elemento))
        return false;
    bytes.esvaziar();
    saida.squeeze();
    return true;
}

} // namespace

bool EscreverElementoRapido(xmlDoc* doc, xmlNode* elemento, QByteArray& saida)
{
    return escrever(doc, elemento, saida, nullptr, nullptr, nullptr);
}

bool EscreverElementoRapido(xmlDoc* doc, xmlNode* elemento, QByteArray& saida, bool* canonico)
{
    return escrever(doc, elemento, saida, canonico, nullptr, nullptr);
}

bool EscreverElementoRapido(xmlDoc* doc, xmlNode* elemento, QByteArray& saida, xmlNode* pronto,
                            const QByteArray& textoPronto)
{
    return escrever(doc, elemento, saida, nullptr, pronto, &textoPronto);
}
