// The compiler of the schema model: reads the XSD files as plain XML (following includes and
// imports) and maps each construct it knows exactly; any attribute or child it does not know
// refuses the whole set.
#include "fiscal/dfe/schema_acceptor.h"

#include <libxml/parser.h>
#include <libxml/uri.h>

#include <cstring>
#include <map>
#include <set>

namespace dfe::esquema {

namespace {

// XSD elements are recognised by this URI and not by a prefix, so a schema written with xs:, xsd:
// or a default namespace reads the same.
constexpr const char* kXsd = "http://www.w3.org/2001/XMLSchema";

// Thrown by recusar and caught in CompilarModelo alone. It carries no reason, because a refusal
// has a single outcome: no model for the whole set.
struct Recusa
{
};

// Being noreturn, it lets callers go on after a failed check as if the check had held, for
// instance dereferencing an iterator just tested against end().
[[noreturn]] void recusar()
{
    throw Recusa{};
}

const char* cz(const xmlChar* s)
{
    return reinterpret_cast<const char*>(s);
}

bool ehXsd(const xmlNode* n, const char* local)
{
    return n->type == XML_ELEMENT_NODE && n->ns && n->ns->href && std::strcmp(cz(n->ns->href), kXsd) == 0 &&
           std::strcmp(cz(n->name), local) == 0;
}

// Returns a copy, so the result does not depend on the document's lifetime. An absent attribute
// and an empty one both give an empty string; a caller for which they differ must pass `tem`.
// Attributes in a namespace are passed over.
std::string atributo(const xmlNode* n, const char* nome, bool* tem = nullptr)
{
    for (xmlAttr* a = n->properties; a; a = a->next)
        if (!a->ns && std::strcmp(cz(a->name), nome) == 0) {
            // libxml2 allocates this string, and may give null for an empty value, hence the test
            // before the copy and the free after it.
            xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
            std::string r = v ? cz(v) : "";
            xmlFree(v);
            if (tem)
                *tem = true;
            return r;
        }
    if (tem)
        *tem = false;
    return {};
}

// Every attribute of the XSD element is one of those named; a namespaced one refuses too.
void soAtributos(const xmlNode* n, std::initializer_list<const char*> nomes)
{
    for (xmlAttr* a = n->properties; a; a = a->next) {
        if (a->ns)
            recusar();
        bool conhecido = false;
        for (const char* nome : nomes)
            conhecido = conhecido || std::strcmp(cz(a->name), nome) == 0;
        if (!conhecido)
            recusar();
    }
}

// The XSD children of an element, annotations left out; any other node but text and comments
// refuses.
std::vector<xmlNode*> filhos(const xmlNode* n)
{
    // The order of the document is kept, and callers rely on it: complexo and declaracao walk the
    // result by index and expect the content or type first, then the attributes or unique
    // constraints.
    std::vector<xmlNode*> r;
    for (xmlNode* f = n->children; f; f = f->next) {
        if (f->type == XML_TEXT_NODE || f->type == XML_COMMENT_NODE)
            continue;
        if (f->type != XML_ELEMENT_NODE || !f->ns || !f->ns->href || std::strcmp(cz(f->ns->href), kXsd) != 0)
            recusar();
        if (ehXsd(f, "annotation"))
            continue;
        r.push_back(f);
    }
    return r;
}

// The key of the global tables. An XML name cannot contain '|', so two different pairs of
// namespace and name do not meet in one key; with no namespace the key starts with '|'.
std::string chave(const std::string& ns, const std::string& nome)
{
    return ns + '|' + nome;
}

// Whether the text is already what the whitespace rule would turn it into, so that it can be
// compared as it stands. Under Collapse "a b" and the empty text pass, while " a", "a  b" and a
// text with a tab do not.
bool normalizadoTexto(const std::string& v, Espacos e)
{
    if (e == Espacos::Preserve)
        return true;
    if (v.find_first_of("\t\n\r") != std::string::npos)
        return false;
    if (e == Espacos::Replace)
        return true;
    return v.empty() || (v.front() != ' ' && v.back() != ' ' && v.find("  ") == std::string::npos);
}

// Plain digits only: an empty text, a sign or a space refuses. The limit of nine digits keeps the
// value at 999999999 or less, which fits a 32-bit int, so the casts in minimo and maximo cannot
// overflow.
long inteiro(const std::string& v)
{
    if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos)
        recusar();
    return std::stol(v);
}

// Works in two passes. Ler parses the files and only files their global declarations by name;
// Montar then starts at the global elements and follows types and references through those tables
// into the model. The split matters because a type may be used before the file or line that
// defines it has been read. Results are kept per XSD node, so a type used in many places is one
// object and can be compared by its pointer.
class Compilador
{
public:
    explicit Compilador(Modelo& m) : m_(m) {}
    // Also runs when a refusal unwinds, so the documents parsed so far are freed in that case too.
    // The tables point into these trees, so no node may be used after this.
    ~Compilador()
    {
        for (xmlDoc* d : docs_)
            xmlFreeDoc(d);
    }

    // Reads one file and, depth first, those it names. `nsEsperado` is null for the first file,
    // the includer's namespace for an include and the declared one for an import; `incluido` tells
    // the last two apart, since only an include may lend its namespace to a file that has none.
    void Ler(const std::string& arquivo, const std::string* nsEsperado, bool incluido = false)
    {
        // The path as libxml2 writes it makes the key for files already read; should the
        // conversion give null, the path is used as received.
        xmlChar* canonico = xmlCanonicPath(reinterpret_cast<const xmlChar*>(arquivo.c_str()));
        const std::string caminho = canonico ? cz(canonico) : arquivo;
        xmlFree(canonico);
        // A file without a namespace of its own is read once for each namespace that includes it.
        if (!lidos_.insert(caminho + '|' + (nsEsperado ? *nsEsperado : std::string())).second)
            return;
        // NONET forbids fetching over the network, so a schemaLocation that leads to a remote
        // address fails to load and refuses the set.
        xmlDoc* doc = xmlReadFile(caminho.c_str(), nullptr, XML_PARSE_NONET);
        if (!doc)
            recusar();
        // Handed over before any further check, so that a refusal below still frees the document.
        docs_.push_back(doc);
        xmlNode* raiz = xmlDocGetRootElement(doc);
        if (!raiz || !ehXsd(raiz, "schema"))
            recusar();
        soAtributos(raiz, {"targetNamespace", "elementFormDefault", "attributeFormDefault", "version"});
        bool temAlvo = false;
        // A file that declares a namespace must declare the expected one: the includer's for an
        // include, the one named by the import otherwise.
        Documento d;
        d.alvo = atributo(raiz, "targetNamespace", &temAlvo);
        // A schema without a target namespace, included, takes the includer's (and so do the
        // names it refers to without a namespace); imported or read first, it is not mapped.
        if (!temAlvo && incluido && nsEsperado) {
            d.alvo = *nsEsperado;
            d.camaleao = true;
        } else if (!temAlvo || (nsEsperado && *nsEsperado != d.alvo)) {
            recusar();
        }
        const std::string forma = atributo(raiz, "elementFormDefault");
        if (forma != "qualified" && forma != "unqualified" && !forma.empty())
            recusar();
        // An absent elementFormDefault counts as unqualified, which is the XSD default; particula
        // then gives local elements no namespace.
        d.qualificado = forma == "qualified";
        const std::string formaAtr = atributo(raiz, "attributeFormDefault");
        if (!formaAtr.empty() && formaAtr != "unqualified")
            recusar();
        for (xmlNode* f : filhos(raiz)) {
            if (ehXsd(f, "include") || ehXsd(f, "import")) {
                soAtributos(f, {"schemaLocation", "namespace"});
                bool temLocal = false;
                const std::string local = atributo(f, "schemaLocation", &temLocal);
                if (!temLocal)
                    recusar();
                // Resolves the location against the URL of the file that holds it, not against the
                // first file or the working directory: "b.xsd" named in "x/a.xsd" leads to
                // "x/b.xsd".
                xmlChar* alvo = xmlBuildURI(reinterpret_cast<const xmlChar*>(local.c_str()), doc->URL);
                if (!alvo)
                    recusar();
                const std::string destino = cz(alvo);
                xmlFree(alvo);
                if (ehXsd(f, "include")) {
                    if (!filhos(f).empty())
                        recusar();
                    Ler(destino, &d.alvo, true);
                } else {
                    bool temNs = false;
                    const std::string ns = atributo(f, "namespace", &temNs);
                    // An import has to name a namespace other than this file's own; one with none,
                    // or with the same, refuses.
                    if (!temNs || ns == d.alvo)
                        recusar();
                    Ler(destino, &ns);
                }
                continue;
            }
            bool temNome = false;
            const std::string nome = atributo(f, "name", &temNome);
            if (!temNome)
                recusar();
            const std::string k = chave(d.alvo, nome);
            // Simple types, complex types and elements have a table each, so an element may share
            // its name with a type. A second entry of the same kind and name refuses instead of
            // replacing the first.
            std::map<std::string, xmlNode*>* tabela = nullptr;
            if (ehXsd(f, "simpleType"))
                tabela = &simplesGlobais_;
            else if (ehXsd(f, "complexType"))
                tabela = &complexosGlobais_;
            else if (ehXsd(f, "element"))
                tabela = &elementosGlobais_;
            else
                recusar();
            if (!tabela->emplace(k, f).second)
                recusar();
            documentoDe_[doc] = d;
        }
        // Needed by Montar, long after this call: nomeQualificado and particula look up the
        // namespace and form of the file a node came from.
        documentoDe_[doc] = d;
    }

    // Only what a global element reaches is mapped. A named type that no element leads to stays an
    // unread node in its table, and its content is not checked.
    void Montar()
    {
        for (auto& [k, n] : elementosGlobais_)
            m_.globais.push_back(elementoGlobal(n));
    }

private:
    struct Documento
    {
        std::string alvo;
        bool qualificado = false;
        bool camaleao = false;
    };

    // A QName of the XSD document, resolved by the namespaces in scope where it is written.
    std::pair<std::string, std::string> nomeQualificado(xmlNode* n, const std::string& valor)
    {
        // "xs:string" splits into prefix "xs" and local name "string"; "TData" has no prefix and
        // is looked up in the default namespace, hence the null passed to xmlSearchNs.
        const auto dois = valor.find(':');
        const std::string prefixo = dois == std::string::npos ? std::string() : valor.substr(0, dois);
        const std::string local = dois == std::string::npos ? valor : valor.substr(dois + 1);
        xmlNs* ns = xmlSearchNs(
            n->doc, n, prefixo.empty() ? nullptr : reinterpret_cast<const xmlChar*>(prefixo.c_str()));
        if (!ns && !prefixo.empty())
            recusar();
        // No default namespace in scope: the name belongs to no namespace, unless the file took
        // its includer's, in which case its unprefixed names follow it there.
        if (!ns || !ns->href) {
            const auto it = documentoDe_.find(n->doc);
            return {it != documentoDe_.end() && it->second.camaleao ? it->second.alvo : std::string(), local};
        }
        return {cz(ns->href), local};
    }

    // Makes each built-in type on first use and keeps it, so all uses share one pointer. It starts
    // with no facet steps, and a built-in not listed here, such as decimal, refuses the set.
    const TipoSimples* embutido(const std::string& local)
    {
        auto it = embutidos_.find(local);
        if (it != embutidos_.end())
            return it->second;
        TipoSimples t;
        if (local == "string") {
            t.base = Base::String;
            t.espacos = Espacos::Preserve;
        } else if (local == "token") {
            t.base = Base::Token;
            t.espacos = Espacos::Collapse;
        } else if (local == "ID") {
            t.base = Base::Id;
            t.espacos = Espacos::Collapse;
        } else if (local == "base64Binary") {
            t.base = Base::Base64;
            t.espacos = Espacos::Collapse;
        } else if (local == "gYearMonth") {
            t.base = Base::AnoMes;
            t.espacos = Espacos::Collapse;
        } else if (local == "anyURI") {
            t.base = Base::AnyUri;
            t.espacos = Espacos::Collapse;
        } else {
            recusar();
        }
        m_.simples.push_back(t);
        return embutidos_[local] = &m_.simples.back();
    }

    // A simple type by its QName: built-in or a named one of the set; a complex type there is not
    // a simple one.
    const TipoSimples* simplesPorNome(xmlNode* n, const std::string& valor)
    {
        const auto [ns, local] = nomeQualificado(n, valor);
        if (ns == kXsd)
            return embutido(local);
        auto it = simplesGlobais_.find(chave(ns, local));
        if (it == simplesGlobais_.end())
            recusar();
        return simples(it->second);
    }

    // Maps a simpleType node, named or inline, once. Only a restriction is known; a list or a
    // union refuses. The base comes from the attribute or from a simpleType written as the first
    // child.
    const TipoSimples* simples(xmlNode* n)
    {
        if (auto it = simplesFeitos_.find(n); it != simplesFeitos_.end()) {
            if (!it->second)
                recusar(); // defined by itself
            return it->second;
        }
        // A null entry marks the type as being built. If its chain of bases leads back here, the
        // null is found and the set is refused, where otherwise the recursion would not end.
        simplesFeitos_[n] = nullptr;
        soAtributos(n, {"name"});
        const auto f = filhos(n);
        if (f.size() != 1 || !ehXsd(f[0], "restriction"))
            recusar();
        xmlNode* r = f[0];
        soAtributos(r, {"base"});
        bool temBase = false;
        const std::string base = atributo(r, "base", &temBase);
        const TipoSimples* pai = nullptr;
        std::vector<xmlNode*> facetas = filhos(r);
        if (temBase) {
            pai = simplesPorNome(r, base);
        } else {
            if (facetas.empty() || !ehXsd(facetas[0], "simpleType"))
                recusar();
            pai = simples(facetas[0]);
            facetas.erase(facetas.begin());
        }
        // Starts as a copy of the base, so the inherited steps come along and this restriction's
        // facets go in one further step. A type two restrictions away from a built-in has two
        // steps, the base's first.
        TipoSimples t = *pai;
        TipoSimples::Passo passo;
        bool temEspacos = false;
        for (xmlNode* fa : facetas) {
            soAtributos(fa, {"value"});
            if (!filhos(fa).empty())
                recusar();
            bool temValor = false;
            const std::string v = atributo(fa, "value", &temValor);
            if (!temValor)
                recusar();
            if (ehXsd(fa, "enumeration")) {
                passo.enumeracao.push_back(v);
            } else if (ehXsd(fa, "pattern")) {
                xmlRegexpPtr re = xmlRegexpCompile(reinterpret_cast<const xmlChar*>(v.c_str()));
                if (!re)
                    recusar();
                // The model keeps the compiled expression, since the pattern stored in the step
                // points to it and is used after the compiler is gone.
                m_.regexps.push_back(re);
                passo.padroes.push_back({v, re, RegexRapida::Compilar(v)});
            } else if (ehXsd(fa, "length")) {
                passo.comprimento = inteiro(v);
            } else if (ehXsd(fa, "minLength")) {
                passo.minimo = inteiro(v);
            } else if (ehXsd(fa, "maxLength")) {
                passo.maximo = inteiro(v);
            } else if (t.base == Base::AnoMes && (ehXsd(fa, "minInclusive") || ehXsd(fa, "maxInclusive") ||
                                                  ehXsd(fa, "minExclusive") || ehXsd(fa, "maxExclusive"))) {
                // The bound is kept as a month count, so bounds compare as integers: "2025-01"
                // becomes 2025 * 12 + 0 = 24300. A bound with a time zone gives -1 and refuses.
                const long m = AnoMesSimples(v.data(), v.size());
                if (m < 0)
                    recusar();
                (ehXsd(fa, "minInclusive")   ? passo.menorIncluso
                 : ehXsd(fa, "maxInclusive") ? passo.maiorIncluso
                 : ehXsd(fa, "minExclusive") ? passo.menorExcluso
                                             : passo.maiorExcluso) = m;
            } else if (ehXsd(fa, "whiteSpace")) {
                if (temEspacos)
                    recusar();
                temEspacos = true;
                // An unknown word refuses; the comma only gives that branch a value of the right
                // type. The comparison below relies on Espacos being declared from the loosest
                // rule to the strictest.
                const Espacos e = v == "preserve"   ? Espacos::Preserve
                                  : v == "replace"  ? Espacos::Replace
                                  : v == "collapse" ? Espacos::Collapse
                                                    : (recusar(), Espacos::Preserve);
                // A facet may only keep or tighten the base's normalisation.
                if (e < t.espacos)
                    recusar();
                t.espacos = e;
            } else {
                recusar();
            }
        }
        // Lengths do not apply to dates.
        if (t.base == Base::AnoMes && (passo.comprimento >= 0 || passo.minimo >= 0 || passo.maximo >= 0))
            recusar();
        t.passos.push_back(std::move(passo));
        // Goes through the inherited steps too, because a whiteSpace facet here may be stricter
        // than the base's, and an enumerated value the base took as it stood may no longer be in
        // normalised form.
        for (const auto& p : t.passos)
            for (const auto& e : p.enumeracao)
                if (!normalizadoTexto(e, t.espacos))
                    recusar();
        t.ResumirTamanhos();
        // The address of the stored entry is handed out and kept, so this container must not move
        // its elements as it grows. The same holds for the model's complex types and declarations.
        m_.simples.push_back(std::move(t));
        return simplesFeitos_[n] = &m_.simples.back();
    }

    // Adds one attribute declaration to the type. The accepted list leaves out "default", "ref"
    // and "form", and "prohibited" is not a known use, so each of these refuses.
    void atributos(xmlNode* atr, TipoComplexo& t)
    {
        soAtributos(atr, {"name", "type", "use", "fixed"});
        Atributo a;
        bool temNome = false, temTipo = false;
        a.nome = atributo(atr, "name", &temNome);
        const std::string tipo = atributo(atr, "type", &temTipo);
        const std::string uso = atributo(atr, "use");
        a.fixo = atributo(atr, "fixed", &a.temFixo);
        if (!temNome || (uso != "required" && uso != "optional" && !uso.empty()))
            recusar();
        a.obrigatorio = uso == "required";
        const auto f = filhos(atr);
        if (temTipo) {
            if (!f.empty())
                recusar();
            a.tipo = simplesPorNome(atr, tipo);
        } else {
            if (f.size() != 1 || !ehXsd(f[0], "simpleType"))
                recusar();
            a.tipo = simples(f[0]);
        }
        // The fixed value has to be in normalised form already, as enumerated values do; one the
        // type would normalise refuses.
        if (a.temFixo && !normalizadoTexto(a.fixo, a.tipo->espacos))
            recusar();
        for (const auto& outro : t.atributos)
            if (outro.nome == a.nome)
                recusar();
        t.atributos.push_back(std::move(a));
    }

    int minimo(xmlNode* n)
    {
        bool tem = false;
        const std::string v = atributo(n, "minOccurs", &tem);
        return tem ? int(inteiro(v)) : 1;
    }
    // -1 stands for unbounded; inteiro takes no sign, so a written number cannot collide with it.
    int maximo(xmlNode* n)
    {
        bool tem = false;
        const std::string v = atributo(n, "maxOccurs", &tem);
        if (!tem)
            return 1;
        return v == "unbounded" ? -1 : int(inteiro(v));
    }

    // Registers a name of the content model; one name stands for one declaration only.
    int nome(TipoComplexo& t, const Declaracao* d)
    {
        for (std::size_t i = 0; i < t.nomes.size(); ++i) {
            const Declaracao* o = t.nomes[i];
            if (o->ns == d->ns && o->nome == d->nome) {
                // Two local declarations of one name agree only when they are alike.
                if (o != d &&
                    (o->simples != d->simples || o->complexo != d->complexo || o->unicos != d->unicos))
                    recusar();
                return int(i);
            }
        }
        t.nomes.push_back(d);
        return int(t.nomes.size() - 1);
    }

    // Builds the content model recursively. Nested sequences and choices put their names in the
    // one table of the enclosing type `t`, so an index means the same at any depth.
    Particula particula(xmlNode* n, TipoComplexo& t)
    {
        Particula p;
        if (ehXsd(n, "element")) {
            soAtributos(n, {"name", "type", "ref", "minOccurs", "maxOccurs"});
            p.tipo = Particula::Elemento;
            p.minimo = minimo(n);
            p.maximo = maximo(n);
            bool temRef = false;
            const std::string ref = atributo(n, "ref", &temRef);
            const Declaracao* d = nullptr;
            if (temRef) {
                if (!filhos(n).empty())
                    recusar();
                const auto [ns, local] = nomeQualificado(n, ref);
                auto it = elementosGlobais_.find(chave(ns, local));
                if (it == elementosGlobais_.end())
                    recusar();
                d = elementoGlobal(it->second);
            } else {
                // A local element takes its file's namespace only when the file is
                // elementFormDefault="qualified"; a reference, handled above, has that of the
                // global element it names.
                const Documento& doc = documentoDe_.at(n->doc);
                d = declaracao(n, doc.qualificado ? doc.alvo : std::string());
            }
            p.elemento = nome(t, d);
        } else if (ehXsd(n, "sequence") || ehXsd(n, "choice")) {
            soAtributos(n, {"minOccurs", "maxOccurs"});
            p.tipo = ehXsd(n, "sequence") ? Particula::Sequencia : Particula::Escolha;
            p.minimo = minimo(n);
            p.maximo = maximo(n);
            for (xmlNode* f : filhos(n))
                p.filhos.push_back(particula(f, t));
        } else {
            recusar();
        }
        // An absent maxOccurs counts as 1, so minOccurs="2" alone gives 2 and 1 and refuses. The
        // first test keeps unbounded, -1, out of the comparison.
        if (p.maximo >= 0 && p.maximo < p.minimo)
            recusar();
        return p;
    }

    const TipoComplexo* complexo(xmlNode* n)
    {
        if (auto it = complexosFeitos_.find(n); it != complexosFeitos_.end())
            return it->second;
        soAtributos(n, {"name"});
        m_.complexos.emplace_back();
        TipoComplexo& t = m_.complexos.back();
        // Stored before the content is read, so that a type containing itself finds this entry and
        // the recursion ends. Until this call returns, the pointer may be kept and compared but
        // its content is not complete.
        complexosFeitos_[n] = &t;
        const auto f = filhos(n);
        // One index runs over the children and fixes their order: at most one content model, then
        // attributes only. A type with no content model goes straight to its attributes and keeps
        // the initial `conteudo`.
        std::size_t i = 0;
        if (i < f.size() && (ehXsd(f[i], "sequence") || ehXsd(f[i], "choice"))) {
            t.conteudo = TipoComplexo::Elementos;
            t.raiz = particula(f[i], t);
            ++i;
        } else if (i < f.size() && ehXsd(f[i], "simpleContent")) {
            soAtributos(f[i], {});
            const auto sc = filhos(f[i]);
            if (sc.size() != 1 || !ehXsd(sc[0], "extension"))
                recusar();
            soAtributos(sc[0], {"base"});
            bool temBase = false;
            const std::string base = atributo(sc[0], "base", &temBase);
            if (!temBase)
                recusar();
            t.conteudo = TipoComplexo::Simples;
            // Looks among simple types only, so an extension whose base is another complex type
            // refuses.
            t.simples = simplesPorNome(sc[0], base);
            for (xmlNode* a : filhos(sc[0])) {
                if (!ehXsd(a, "attribute"))
                    recusar();
                atributos(a, t);
            }
            ++i;
        }
        for (; i < f.size(); ++i) {
            if (!ehXsd(f[i], "attribute"))
                recusar();
            atributos(f[i], t);
        }
        return &t;
    }

    // An element declaration: its type by name or written inside it, and its unique constraints.
    const Declaracao* declaracao(xmlNode* n, const std::string& ns)
    {
        bool temNome = false, temTipo = false;
        const std::string nomeEl = atributo(n, "name", &temNome);
        const std::string tipo = atributo(n, "type", &temTipo);
        if (!temNome)
            recusar();
        m_.declaracoes.emplace_back();
        Declaracao& d = m_.declaracoes.back();
        d.ns = ns;
        // Points to the model's single copy of the namespace, so declarations of one namespace
        // share the address.
        d.nsUnico = &*m_.namespaces.insert(ns).first;
        d.nome = nomeEl;
        auto f = filhos(n);
        std::size_t i = 0;
        if (temTipo) {
            // The XSD namespace is tried first, then the complex types, and only then the simple
            // ones, where a name not found refuses.
            const auto [tns, local] = nomeQualificado(n, tipo);
            if (tns == kXsd) {
                d.simples = embutido(local);
            } else if (auto it = complexosGlobais_.find(chave(tns, local)); it != complexosGlobais_.end()) {
                d.complexo = complexo(it->second);
            } else {
                d.simples = simplesPorNome(n, tipo);
            }
        } else if (i < f.size() && ehXsd(f[i], "complexType")) {
            d.complexo = complexo(f[i++]);
        } else if (i < f.size() && ehXsd(f[i], "simpleType")) {
            d.simples = simples(f[i++]);
        } else {
            recusar(); // the any type
        }
        // Element content of the ID type: not mapped.
        if (d.simples && d.simples->base == Base::Id)
            recusar();
        for (; i < f.size(); ++i) {
            if (!ehXsd(f[i], "unique"))
                recusar();
            soAtributos(f[i], {"name"});
            const auto partes = filhos(f[i]);
            if (partes.size() != 2 || !ehXsd(partes[0], "selector") || !ehXsd(partes[1], "field"))
                recusar();
            soAtributos(partes[0], {"xpath"});
            soAtributos(partes[1], {"xpath"});
            // The one form of unique mapped: an attribute that must differ among the direct
            // children of the element. For the field "@id" the name "id" is kept; "@" alone, a
            // path or a prefixed name refuses.
            if (atributo(partes[0], "xpath") != "./*")
                recusar();
            const std::string campo = atributo(partes[1], "xpath");
            if (campo.size() < 2 || campo[0] != '@' ||
                campo.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_",
                                        1) != std::string::npos)
                recusar();
            d.unicos.push_back(campo.substr(1));
        }
        return &d;
    }

    const Declaracao* elementoGlobal(xmlNode* n)
    {
        if (auto it = globaisFeitos_.find(n); it != globaisFeitos_.end())
            return it->second;
        soAtributos(n, {"name", "type"});
        const Declaracao* d = declaracao(n, documentoDe_.at(n->doc).alvo);
        // Stored only after the declaration is built. An element referring to itself inside its
        // own inline type comes back here first, and the recursion ends at the type, which
        // complexo has already registered.
        globaisFeitos_[n] = d;
        return d;
    }

    Modelo& m_;
    // Owns the trees that all the node pointers below lead into; they must live until Montar is
    // done.
    std::vector<xmlDoc*> docs_;
    std::set<std::string> lidos_;
    std::map<xmlDoc*, Documento> documentoDe_;
    std::map<std::string, xmlNode*> simplesGlobais_, complexosGlobais_, elementosGlobais_;
    // Null while the type is being built, unlike the next table, whose entries are usable from the
    // start: a simple type may not depend on itself, a complex one may.
    std::map<xmlNode*, const TipoSimples*> simplesFeitos_;
    std::map<xmlNode*, const TipoComplexo*> complexosFeitos_;
    std::map<xmlNode*, const Declaracao*> globaisFeitos_;
    std::map<std::string, const TipoSimples*> embutidos_;
};

} // namespace

// The compiler lives only inside the try block, so the XSD trees are freed before the model is
// returned. On a refusal the half-built model is dropped and the caller gets null.
std::shared_ptr<const Modelo> CompilarModelo(const std::string& arquivo)
{
    auto m = std::make_shared<Modelo>();
    try {
        Compilador comp(*m);
        comp.Ler(arquivo, nullptr);
        comp.Montar();
    } catch (const Recusa&) {
        return nullptr;
    }
    return m;
}

} // namespace dfe::esquema
