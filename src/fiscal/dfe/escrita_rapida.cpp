#include "fiscal/dfe/escrita_rapida.h"

#include "fiscal/dfe/saida_em_blocos.h"

#include <cstring>
#include <functional>
#include <libxml/globals.h>
#include <libxml/parserInternals.h>

namespace {

// The bytes that end a run of bytes copied whole: the end, and libxml2's escapes: in text <, >,
// & and carriage return; in an attribute also the quote, line feed and tab. In an attribute of
// a document that names no encoding, libxml2 writes bytes past ASCII as references: those
// attributes are left to it.
struct Paradas
{
    bool texto[256]{}, atributo[256]{}, atributoSemCodificacao[256]{};
};
constexpr Paradas paradas()
{
    Paradas p;
    for (const unsigned char c : {'\0', '<', '>', '&', '\r'})
        p.texto[c] = p.atributo[c] = p.atributoSemCodificacao[c] = true;
    for (const unsigned char c : {'"', '\n', '\t'})
        p.atributo[c] = p.atributoSemCodificacao[c] = true;
    for (int c = 0x80; c < 256; ++c)
        p.atributoSemCodificacao[c] = true;
    return p;
}
constexpr Paradas kParadas = paradas();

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
        // A name with no prefix, the usual one, is measured once for both tags.
        const bool prefixado = e->ns && e->ns->prefix;
        const char* local = reinterpret_cast<const char*>(e->name);
        const size_t tamanho = prefixado ? 0 : std::strlen(local);
        if (prefixado) {
            s_ += '<';
            nome(e->ns, e->name);
        } else {
            etiqueta("<", 1, local, tamanho, nullptr, 0);
        }
        for (xmlNs* d = e->nsDef; d; d = d->next)
            if (!declaracao(d))
                return false;
        for (xmlAttr* a = e->properties; a; a = a->next)
            if (!atributo(a))
                return false;
        if (!e->children) {
            s_.append("/>", 2);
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
        if (prefixado) {
            s_.append("</", 2);
            nome(e->ns, e->name);
            s_ += '>';
        } else {
            etiqueta("</", 2, local, tamanho, ">", 1);
        }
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

    // `antes`, the name and `depois` with one check of the buffer's room.
    void etiqueta(const char* antes, size_t nAntes, const char* local, size_t n, const char* depois,
                  size_t nDepois)
    {
        if (char* d = s_.reservar(nAntes + n + nDepois)) {
            SaidaEmBlocos::copiar(d, antes, nAntes);
            SaidaEmBlocos::copiar(d + nAntes, local, n);
            SaidaEmBlocos::copiar(d + nAntes + n, depois, nDepois);
            s_.avancar(nAntes + n + nDepois);
            return;
        }
        s_.append(antes, nAntes);
        s_.append(local, n);
        s_.append(depois, nDepois);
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
        // A text node marked for writing unescaped is written as it stands.
        if (t->name == xmlStringTextNoenc) {
            if (canonico_)
                *canonico_ = false;
            s_ += reinterpret_cast<const char*>(t->content);
            return true;
        }
        return escapar(t->content, false);
    }

    bool escapar(const unsigned char* p, bool atributo)
    {
        const bool* para = !atributo                  ? kParadas.texto
                           : !doc_ || !doc_->encoding ? kParadas.atributoSemCodificacao
                                                      : kParadas.atributo;
        const unsigned char* trecho = p;
        for (;; ++p) {
            while (!para[*p])
                ++p;
            const char* troca;
            size_t n;
            switch (*p) {
            case 0:
                s_.append(reinterpret_cast<const char*>(trecho), size_t(p - trecho));
                return true;
            case '<':
                troca = "&lt;", n = 4;
                break;
            case '>':
                troca = "&gt;", n = 4;
                break;
            case '&':
                troca = "&amp;", n = 5;
                break;
            case '\r':
                // A carriage return in a text is not as the canonical form writes it.
                if (canonico_ && !atributo)
                    *canonico_ = false;
                troca = "&#13;", n = 5;
                break;
            case '"':
                troca = "&quot;", n = 6;
                break;
            case '\n':
                troca = "&#10;", n = 5;
                break;
            case '\t':
                troca = "&#9;", n = 4;
                break;
            default:
                return false;
            }
            s_.append(reinterpret_cast<const char*>(trecho), size_t(p - trecho));
            s_.append(troca, n);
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
