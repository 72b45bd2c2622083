/*
 * Writes the canonical bytes of an element straight from a libxml2 tree in one recursive pass. The
 * public functions check the node and give a Canonizador an output; it collects the namespaces in
 * scope at the apex, then writes each element as start tag, content and end tag. The namespaces
 * already written by the open ancestors are kept on a stack, which decides whether a declaration
 * further down has to appear again. Text is written as it is met, so a false result can come after
 * part of the output has gone out.
 */
#include "fiscal/dfe/c14n_rapida.h"

#include "fiscal/dfe/saida_em_blocos.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// libxml2 gives a null prefix to the default namespace and may give a null content to an empty
// text; both become "", so the comparisons below need no null tests.
const char* texto(const xmlChar* s)
{
    return s ? reinterpret_cast<const char*>(s) : "";
}

bool ehXml(const xmlNs* ns)
{
    return ns && ns->prefix && std::strcmp(texto(ns->prefix), "xml") == 0;
}

// One namespace as rendered: prefix ("" for the default) and URI.
struct Declaracao
{
    // Both pointers are borrowed from the tree, which must stay unchanged while a Canonizador
    // works on it.
    const char* prefixo;
    const char* uri;
};

class Canonizador
{
public:
    explicit Canonizador(SaidaEmBlocos& saida, bool soAbertura = false) : s_(saida), soAbertura_(soAbertura)
    {}

    bool Executar(xmlNode* apice)
    {
        // The namespaces in scope at the apex: the nearest declaration of each prefix wins.
        std::vector<Declaracao> escopo;
        for (xmlNode* n = apice; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
            // The apex's own xml: attributes are written with its other attributes, so only the
            // ancestors' ones stop the pass.
            if (n != apice)
                for (xmlAttr* a = n->properties; a; a = a->next)
                    if (ehXml(a->ns))
                        return false; // xml:lang and kin are inherited by a subset
            // An empty default is collected like any other here and removed only after the walk.
            // If it were skipped at once, an xmlns="" on the apex would no longer hide a default
            // declared further out, and that outer one would be written by mistake.
            for (xmlNs* d = n->nsDef; d; d = d->next) {
                const char* p = texto(d->prefix);
                if (std::strcmp(p, "xml") == 0)
                    continue;
                // The walk goes from the apex outwards, so a prefix already collected came from a
                // nearer element, or from this one, and hides the declaration found now.
                const bool visto = std::any_of(escopo.begin(), escopo.end(), [&](const Declaracao& e) {
                    return std::strcmp(e.prefixo, p) == 0;
                });
                if (!visto)
                    escopo.push_back({p, texto(d->href)});
            }
        }
        // An empty default at the apex says nothing: there is no rendered default to undo.
        escopo.erase(std::remove_if(escopo.begin(), escopo.end(),
                                    [](const Declaracao& e) { return !*e.prefixo && !*e.uri; }),
                     escopo.end());
        // Starts the stack afresh, since a pass that returned early leaves its entries there.
        renderizados_.clear();
        return elemento(apice, &escopo);
    }

private:
    // Text escapes &, <, > and carriage returns; an attribute value escapes &, <, the double quote
    // and the three white-space characters the parser would otherwise normalise.
    template <bool Atributo> static bool especial(char c)
    {
        return c == '&' || c == '<' || c == '\r' ||
               (Atributo ? c == '"' || c == '\t' || c == '\n' : c == '>');
    }

    template <bool Atributo> void escapar(const char* t)
    {
        for (const char* p = t; *p; ++p) {
            // Runs of plain characters go in one piece.
            const char* fim = p;
            while (*fim && !especial<Atributo>(*fim))
                ++fim;
            // Example: the text "a<b" goes out as "a", then "&lt;", then "b".
            if (fim != p) {
                s_.append(p, static_cast<size_t>(fim - p));
                p = fim;
                // Without this stop the loop's own increment would step past the terminating zero.
                if (!*p)
                    break;
            }
            const char* troca = nullptr;
            switch (*p) {
            case '&':
                troca = "&amp;";
                break;
            case '<':
                troca = "&lt;";
                break;
            case '>':
                troca = Atributo ? nullptr : "&gt;";
                break;
            case '"':
                troca = Atributo ? "&quot;" : nullptr;
                break;
            case '\t':
                troca = Atributo ? "&#x9;" : nullptr;
                break;
            case '\n':
                troca = Atributo ? "&#xA;" : nullptr;
                break;
            case '\r':
                troca = "&#xD;";
                break;
            default:
                break;
            }
            if (troca)
                s_ += troca;
            else
                s_ += *p;
        }
    }
    void escaparTexto(const char* t) { escapar<false>(t); }
    void escaparAtributo(const char* t) { escapar<true>(t); }

    void nome(xmlNode* n)
    {
        if (n->ns && n->ns->prefix) {
            s_ += texto(n->ns->prefix);
            s_ += ':';
        }
        s_ += texto(n->name);
    }

    // The URI a prefix has among the namespaces rendered on the output ancestors; null when none.
    const char* renderizado(const char* prefixo) const
    {
        // Searches from the innermost entry, so a prefix declared again by a nearer ancestor gives
        // the nearer URI. An entry with an empty URI is returned as "", which differs from null:
        // it says that the default was undone.
        for (auto it = renderizados_.rbegin(); it != renderizados_.rend(); ++it)
            if (std::strcmp(it->prefixo, prefixo) == 0)
                return it->uri;
        return nullptr;
    }

    // `apice` holds the apex's whole scope; below it, only the element's own declarations can
    // differ from what its output ancestors rendered.
    bool elemento(xmlNode* n, const std::vector<Declaracao>* apice)
    {
        // Remembers the height of the stack, so that what this element declares can be dropped
        // once its end tag is written.
        const size_t marca = renderizados_.size();
        // Most elements declare nothing and carry no attribute or one: nothing to sort then.
        std::vector<Declaracao> decl;
        if (apice) {
            decl = *apice;
        } else if (n->nsDef) {
            for (xmlNs* d = n->nsDef; d; d = d->next) {
                const char* p = texto(d->prefix);
                const char* u = texto(d->href);
                if (std::strcmp(p, "xml") == 0)
                    continue;
                // A declaration that repeats the URI already in force is left out: a child that
                // restates its parent's xmlns adds nothing, while one with another URI is written.
                const char* antes = renderizado(p);
                // A default undeclared (xmlns="") is rendered only to undo a rendered default.
                if (!*p && !*u ? antes && *antes : !antes || std::strcmp(antes, u) != 0)
                    decl.push_back({p, u});
            }
        }
        // Canonical order of namespaces is by prefix, so the default, with its empty prefix, comes
        // first.
        if (decl.size() > 1)
            std::sort(decl.begin(), decl.end(), [](const Declaracao& a, const Declaracao& b) {
                return std::strcmp(a.prefixo, b.prefixo) < 0;
            });

        xmlAttr* poucos[8];
        std::vector<xmlAttr*> muitos;
        size_t quantos = 0;
        for (xmlAttr* a = n->properties; a; a = a->next) {
            if (quantos < 8) {
                poucos[quantos] = a;
            } else {
                // The ninth attribute moves the first eight from the fixed array to the vector,
                // which then holds them all; up to eight need no allocation.
                if (muitos.empty())
                    muitos.assign(poucos, poucos + 8);
                muitos.push_back(a);
            }
            ++quantos;
        }
        xmlAttr** atributos = muitos.empty() ? poucos : muitos.data();
        // Attributes are ordered by namespace URI and then by local name, not by prefix. One
        // without a namespace compares as "" and so precedes the qualified ones.
        if (quantos > 1)
            std::sort(atributos, atributos + quantos, [](xmlAttr* a, xmlAttr* b) {
                const int c = std::strcmp(a->ns ? texto(a->ns->href) : "", b->ns ? texto(b->ns->href) : "");
                return c != 0 ? c < 0 : std::strcmp(texto(a->name), texto(b->name)) < 0;
            });

        s_ += '<';
        nome(n);
        for (const auto& d : decl) {
            s_ += *d.prefixo ? " xmlns:" : " xmlns";
            s_ += d.prefixo;
            s_ += "=\"";
            escaparAtributo(d.uri);
            s_ += '"';
            // Pushed before the children are visited, since they compare their own declarations
            // with this stack.
            renderizados_.push_back(d);
        }
        for (size_t i = 0; i < quantos; ++i) {
            xmlAttr* a = atributos[i];
            s_ += ' ';
            if (a->ns && a->ns->prefix) {
                s_ += texto(a->ns->prefix);
                s_ += ':';
            }
            s_ += texto(a->name);
            s_ += "=\"";
            // A value may be split over several text nodes, which are joined here; anything else,
            // such as an entity reference, ends the pass.
            for (xmlNode* v = a->children; v; v = v->next) {
                if (v->type != XML_TEXT_NODE)
                    return false;
                escaparAtributo(texto(v->content));
            }
            s_ += '"';
        }
        s_ += '>';
        // Returns before the children, so their kinds cannot make a start-tag request fail.
        if (soAbertura_)
            return true;
        for (xmlNode* f = n->children; f; f = f->next) {
            switch (f->type) {
            case XML_ELEMENT_NODE:
                // The null scope tells the call that this is not the apex. The recursion goes as
                // deep as the elements are nested.
                if (!elemento(f, nullptr))
                    return false;
                break;
            case XML_TEXT_NODE:
            // A CDATA section loses its markers in canonical form and is escaped as ordinary text.
            case XML_CDATA_SECTION_NODE:
                escaparTexto(texto(f->content));
                break;
            case XML_COMMENT_NODE:
                break;
            default:
                return false;
            }
        }
        s_ += "</";
        nome(n);
        s_ += '>';
        // Siblings must not see this element's declarations, or they would leave out namespaces
        // that they need to write themselves.
        renderizados_.resize(marca);
        return true;
    }

    SaidaEmBlocos& s_;
    // Only the apex's start tag, with the namespaces and attributes it renders.
    bool soAbertura_;
    std::vector<Declaracao> renderizados_;
};

} // namespace

bool CanonizarElementoRapido(xmlNode* elemento, const std::function<void(const char*, size_t)>& escoar)
{
    if (!elemento || elemento->type != XML_ELEMENT_NODE)
        return false;
    SaidaEmBlocos saida(escoar);
    Canonizador c(saida);
    return c.Executar(elemento);
}

bool CanonizarElementoRapido(xmlNode* elemento, std::string& saida)
{
    // The text is emptied before the node is checked, so it never keeps an earlier result, even on
    // failure. The reserve spares repeated growth while the pieces arrive.
    saida.clear();
    saida.reserve(32 * 1024);
    return CanonizarElementoRapido(elemento, [&saida](const char* p, size_t n) { saida.append(p, n); });
}

bool CanonizarAberturaRapida(xmlNode* elemento, const std::function<void(const char*, size_t)>& escoar)
{
    if (!elemento || elemento->type != XML_ELEMENT_NODE)
        return false;
    SaidaEmBlocos saida(escoar);
    Canonizador c(saida, true);
    return c.Executar(elemento);
}
