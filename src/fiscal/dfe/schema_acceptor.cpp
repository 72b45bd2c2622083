// The walk of a document against the compiled model. It answers valid only on what it checks
// exactly; every doubt answers not valid, and the caller runs libxml2's validator.
#include "fiscal/dfe/schema_acceptor.h"

#include <libxml/valid.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace dfe::esquema {

namespace {

const char* c(const xmlChar* s)
{
    return reinterpret_cast<const char*>(s);
}

bool normalizado(const char* v, std::size_t n, Espacos e)
{
    if (e == Espacos::Preserve)
        return true;
    for (std::size_t i = 0; i < n; ++i)
        if (v[i] == '\t' || v[i] == '\n' || v[i] == '\r')
            return false;
    if (e == Espacos::Replace || n == 0)
        return true;
    if (v[0] == ' ' || v[n - 1] == ' ')
        return false;
    for (std::size_t i = 1; i < n; ++i)
        if (v[i] == ' ' && v[i - 1] == ' ')
            return false;
    return true;
}

bool letra(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
bool digito(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The ID's name, in ASCII only (other names are left to libxml2).
bool nomeSimples(const char* v, std::size_t n)
{
    if (n == 0 || !(letra(v[0]) || v[0] == '_'))
        return false;
    for (std::size_t i = 1; i < n; ++i)
        if (!(letra(v[i]) || digito(v[i]) || v[i] == '_' || v[i] == '.' || v[i] == '-'))
            return false;
    return true;
}

int valorBase64(char ch)
{
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A';
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 26;
    if (digito(ch))
        return ch - '0' + 52;
    if (ch == '+')
        return 62;
    if (ch == '/')
        return 63;
    return -1;
}

// Base64 in its canonical shape only: groups of four, padding at the end, no spare bits; or empty
// (no octets), as the signature that stands in for the real one during the writer's check has.
bool base64Canonico(const char* v, std::size_t n)
{
    if (n == 0)
        return true;
    if (n % 4 != 0)
        return false;
    std::size_t pad = 0;
    if (v[n - 1] == '=')
        pad = v[n - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < n - pad; ++i)
        if (valorBase64(v[i]) < 0)
            return false;
    if (pad == 1 && (valorBase64(v[n - 2]) & 0x3) != 0)
        return false;
    if (pad == 2 && (valorBase64(v[n - 3]) & 0xF) != 0)
        return false;
    return true;
}

// The two shapes of address the documents use: a fragment ("#id") and an http(s) address with an
// optional fragment, in a plain set of characters.
bool uriSimples(const char* v, std::size_t n)
{
    auto simples = [](char ch) { return letra(ch) || digito(ch) || ch == '-' || ch == '.' || ch == '_'; };
    std::size_t i = 0;
    if (n >= 1 && v[0] == '#') {
        i = 1;
    } else {
        std::size_t inicio = 0;
        if (n > 7 && std::strncmp(v, "http://", 7) == 0)
            inicio = 7;
        else if (n > 8 && std::strncmp(v, "https://", 8) == 0)
            inicio = 8;
        else
            return false;
        if (!simples(v[inicio]))
            return false;
        for (i = inicio; i < n && v[i] != '#'; ++i)
            if (!simples(v[i]) && v[i] != '/')
                return false;
        if (i == n)
            return true;
        ++i;
    }
    if (i == n)
        return false;
    for (; i < n; ++i)
        if (!simples(v[i]))
            return false;
    return true;
}

std::size_t caracteres(const char* v, std::size_t n)
{
    std::size_t r = 0;
    for (std::size_t i = 0; i < n; ++i)
        r += (static_cast<unsigned char>(v[i]) & 0xC0) != 0x80;
    return r;
}

// Whether the text's characters (the bytes that do not continue one) are from `menor` to `maior`.
// A text has no more characters than bytes, so one of no more bytes than `maior` is never too
// long, and a short look from the start tells when there are enough; the text is counted whole
// only when neither settles it.
bool tamanhoEntre(const char* v, std::size_t n, std::size_t menor, std::size_t maior)
{
    if (n > maior) {
        const std::size_t total = caracteres(v, n);
        return total >= menor && total <= maior;
    }
    std::size_t vistos = 0;
    for (std::size_t i = 0; i < n && vistos < menor; ++i)
        vistos += (static_cast<unsigned char>(v[i]) & 0xC0) != 0x80;
    return vistos >= menor;
}

// `v` is NUL-terminated at `n`.
bool valorAceito(const TipoSimples& t, const char* v, std::size_t n)
{
    if (!normalizado(v, n, t.espacos))
        return false;
    switch (t.base) {
    case Base::String:
    case Base::Token:
        break;
    case Base::Id:
        if (!nomeSimples(v, n))
            return false;
        break;
    case Base::Base64:
        if (!base64Canonico(v, n))
            return false;
        break;
    case Base::AnyUri:
        if (!uriSimples(v, n))
            return false;
        break;
    case Base::AnoMes: {
        const long m = AnoMesSimples(v, n);
        if (m < 0)
            return false;
        for (const auto& p : t.passos)
            if ((p.menorIncluso >= 0 && m < p.menorIncluso) || (p.maiorIncluso >= 0 && m > p.maiorIncluso) ||
                (p.menorExcluso >= 0 && m <= p.menorExcluso) || (p.maiorExcluso >= 0 && m >= p.maiorExcluso))
                return false;
        break;
    }
    }
    if (t.medeTamanho) {
        if (t.base == Base::Base64) {
            // Binary values are measured in octets (the canonical text has no whitespace).
            const std::size_t octetos = n / 4 * 3 - (n && v[n - 1] == '=') - (n > 1 && v[n - 2] == '=');
            if (octetos < t.tamanhoMinimo || octetos > t.tamanhoMaximo)
                return false;
        } else if (!tamanhoEntre(v, n, t.tamanhoMinimo, t.tamanhoMaximo)) {
            return false;
        }
    }
    for (const auto& p : t.passos) {
        if (!p.enumeracao.empty()) {
            bool achou = false;
            for (const auto& e : p.enumeracao)
                if (e.size() == n && (n == 0 || (e[0] == v[0] && std::memcmp(e.data(), v, n) == 0))) {
                    achou = true;
                    break;
                }
            if (!achou)
                return false;
        }
        if (!p.padroes.empty()) {
            bool casou = false;
            for (const Padrao& re : p.padroes)
                if (re.rapida ? re.rapida->Casa(v, n)
                              : xmlRegexpExec(re.libxml2, reinterpret_cast<const xmlChar*>(v)) == 1) {
                    casou = true;
                    break;
                }
            if (!casou)
                return false;
        }
    }
    return true;
}

using Posicoes = std::vector<int>;

// The same walk as `casar` below on sets of positions held as bits.
std::uint64_t casarBits(const Particula& p, std::uint64_t inicio, const std::uint64_t* mascaras);

std::uint64_t casarUmaBits(const Particula& p, std::uint64_t inicio, const std::uint64_t* mascaras)
{
    switch (p.tipo) {
    case Particula::Elemento:
        return (inicio & mascaras[p.elemento]) << 1;
    case Particula::Sequencia: {
        std::uint64_t r = inicio;
        for (const auto& f : p.filhos) {
            if (!r)
                break;
            r = casarBits(f, r, mascaras);
        }
        return r;
    }
    case Particula::Escolha: {
        std::uint64_t r = 0;
        for (const auto& f : p.filhos)
            r |= casarBits(f, inicio, mascaras);
        return r;
    }
    }
    return 0;
}

std::uint64_t casarBits(const Particula& p, std::uint64_t inicio, const std::uint64_t* mascaras)
{
    if (p.minimo == 1 && p.maximo == 1)
        return casarUmaBits(p, inicio, mascaras);
    std::uint64_t r = p.minimo == 0 ? inicio : 0;
    std::uint64_t atual = inicio;
    for (int k = 1; p.maximo < 0 || k <= p.maximo; ++k) {
        const std::uint64_t prox = casarUmaBits(p, atual, mascaras);
        if (!prox)
            break;
        const bool parado = prox == atual;
        if (k >= p.minimo || parado)
            r |= prox;
        if (parado)
            break;
        atual = prox;
    }
    return r;
}

Posicoes casar(const Particula& p, const std::vector<int>& nomes, const Posicoes& inicio);

// The positions where one occurrence of the particle's body may end, from each start.
Posicoes casarUma(const Particula& p, const std::vector<int>& nomes, const Posicoes& inicio)
{
    Posicoes r;
    switch (p.tipo) {
    case Particula::Elemento:
        for (int s : inicio)
            if (s < int(nomes.size()) && nomes[s] == p.elemento)
                r.push_back(s + 1);
        break;
    case Particula::Sequencia:
        r = inicio;
        for (const auto& f : p.filhos) {
            if (r.empty())
                break;
            r = casar(f, nomes, r);
        }
        break;
    case Particula::Escolha:
        for (const auto& f : p.filhos) {
            const Posicoes u = casar(f, nomes, inicio);
            r.insert(r.end(), u.begin(), u.end());
        }
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
        break;
    }
    return r;
}

// The same with the particle's occurrence bounds.
Posicoes casar(const Particula& p, const std::vector<int>& nomes, const Posicoes& inicio)
{
    Posicoes r;
    if (p.minimo == 0)
        r = inicio;
    Posicoes atual = inicio;
    for (int k = 1; p.maximo < 0 || k <= p.maximo; ++k) {
        Posicoes prox = casarUma(p, nomes, atual);
        if (prox.empty())
            break;
        const bool parado = prox == atual;
        if (k >= p.minimo || parado) {
            r.insert(r.end(), prox.begin(), prox.end());
            std::sort(r.begin(), r.end());
            r.erase(std::unique(r.begin(), r.end()), r.end());
        }
        if (parado)
            break;
        atual = std::move(prox);
    }
    return r;
}

// Whether the children's names (indexes in the type's name table), in their order, match the
// type's content model.
bool conteudoCasa(const TipoComplexo& t, const int* nomes, std::size_t n)
{
    if (n < 64 && t.nomes.size() <= 64) {
        // Up to 63 children: the sets of positions are bits of one word, and each name has the
        // mask of the positions where it stands.
        std::uint64_t mascaras[64];
        std::fill(mascaras, mascaras + t.nomes.size(), std::uint64_t(0));
        for (std::size_t i = 0; i < n; ++i)
            mascaras[nomes[i]] |= std::uint64_t(1) << i;
        return (casarBits(t.raiz, 1, mascaras) >> n) & 1;
    }
    const std::vector<int> lista(nomes, nomes + n);
    const Posicoes fim = casar(t.raiz, lista, Posicoes{0});
    return std::binary_search(fim.begin(), fim.end(), int(n));
}

// Whether no value of a unique constraint repeats (the list is sorted on the way).
bool semRepeticao(std::vector<std::string_view>& valores)
{
    std::sort(valores.begin(), valores.end());
    return std::adjacent_find(valores.begin(), valores.end()) == valores.end();
}

// Whether a value contains only the blanks a content of elements may hold between them.
bool soBrancos(const char* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != ' ' && p[i] != '\t' && p[i] != '\n' && p[i] != '\r')
            return false;
    return true;
}

class Caminhada
{
public:
    explicit Caminhada(xmlDoc* doc) : doc_(doc) {}

    bool Elemento(const Declaracao& d, xmlNode* e)
    {
        if (d.simples) {
            if (e->properties)
                return false;
            return conteudoSimples(*d.simples, e);
        }
        const TipoComplexo& t = *d.complexo;
        if (!atributos(t, e))
            return false;
        switch (t.conteudo) {
        case TipoComplexo::Vazio:
            if (e->children)
                return false;
            break;
        case TipoComplexo::Simples:
            if (!conteudoSimples(*t.simples, e))
                return false;
            break;
        case TipoComplexo::Elementos:
            if (!elementos(t, e))
                return false;
            break;
        }
        return d.unicos.empty() || unicos(d, e);
    }

    bool MesmoNome(const Declaracao& d, const xmlNode* e) { return mesmoNomeDe(d, e); }

    // The ID attributes found, registered once the whole document is accepted.
    std::vector<std::pair<xmlAttr*, const xmlChar*>> ids;

private:
    bool conteudoSimples(const TipoSimples& t, xmlNode* e)
    {
        xmlNode* f = e->children;
        if (!f)
            return valorAceito(t, "", 0);
        if (!f->next && (f->type == XML_TEXT_NODE || f->type == XML_CDATA_SECTION_NODE) && f->content)
            return valorAceito(t, c(f->content), std::strlen(c(f->content)));
        texto_.clear();
        for (; f; f = f->next) {
            if (f->type != XML_TEXT_NODE && f->type != XML_CDATA_SECTION_NODE)
                return false;
            if (f->content)
                texto_ += c(f->content);
        }
        const std::string v = texto_;
        return valorAceito(t, v.c_str(), v.size());
    }

    bool atributos(const TipoComplexo& t, xmlNode* e)
    {
        unsigned vistos = 0;
        if (t.atributos.size() > 32)
            return false;
        for (xmlAttr* a = e->properties; a; a = a->next) {
            if (a->ns)
                return false;
            std::size_t i = 0;
            while (i < t.atributos.size() && std::strcmp(t.atributos[i].nome.c_str(), c(a->name)) != 0)
                ++i;
            if (i == t.atributos.size())
                return false;
            const Atributo& d = t.atributos[i];
            const char* v = "";
            if (a->children) {
                if (a->children->next || a->children->type != XML_TEXT_NODE || !a->children->content)
                    return false;
                v = c(a->children->content);
            }
            const std::size_t n = std::strlen(v);
            if (!valorAceito(*d.tipo, v, n))
                return false;
            if (d.temFixo && d.fixo != v)
                return false;
            if (d.tipo->base == Base::Id && a->atype != XML_ATTRIBUTE_ID)
                ids.emplace_back(a, reinterpret_cast<const xmlChar*>(v));
            vistos |= 1u << i;
        }
        for (std::size_t i = 0; i < t.atributos.size(); ++i)
            if (t.atributos[i].obrigatorio && !(vistos & (1u << i)))
                return false;
        return true;
    }

    // Whether the element's name and namespace are the declaration's. The namespaces of a
    // document are few objects: each one is compared with a declaration's text once per walk.
    bool mesmoNomeDe(const Declaracao& d, const xmlNode* e)
    {
        if (e->name[0] != static_cast<unsigned char>(d.nome[0]) ||
            std::strcmp(c(e->name), d.nome.c_str()) != 0)
            return false;
        const xmlChar* href = e->ns ? e->ns->href : nullptr;
        for (const auto& v : nsVistos_)
            if (v.href == href && v.ns == d.nsUnico)
                return v.igual;
        const bool igual = std::strcmp(href ? c(href) : "", d.ns.c_str()) == 0;
        nsVistos_.push_back({href, d.nsUnico, igual});
        return igual;
    }

    bool elementos(const TipoComplexo& t, xmlNode* e)
    {
        // The children go on one stack shared by the whole walk (read by index: it grows as the
        // walk goes down).
        const std::size_t base = nos_.size();
        struct Topo
        {
            std::vector<xmlNode*>& nos;
            std::vector<int>& nomes;
            std::size_t base;
            ~Topo()
            {
                nos.resize(base);
                nomes.resize(base);
            }
        } topo{nos_, nomes_, base};
        std::size_t proximo = 0;
        for (xmlNode* f = e->children; f; f = f->next) {
            switch (f->type) {
            case XML_ELEMENT_NODE: {
                // Children mostly come in the order of the names: the search starts at the last
                // one found and goes round.
                const std::size_t total = t.nomes.size();
                std::size_t k = 0;
                for (; k < total; ++k) {
                    if (mesmoNomeDe(*t.nomes[proximo], f))
                        break;
                    proximo = proximo + 1 == total ? 0 : proximo + 1;
                }
                if (k == total)
                    return false;
                nos_.push_back(f);
                nomes_.push_back(int(proximo));
                break;
            }
            case XML_TEXT_NODE:
                if (f->content && !soBrancos(c(f->content), std::strlen(c(f->content))))
                    return false;
                break;
            case XML_COMMENT_NODE:
            case XML_PI_NODE:
                break;
            default:
                return false;
            }
        }
        const std::size_t n = nos_.size() - base;
        if (!casamentos_.Casa(t, nomes_.data() + base, n))
            return false;
        for (std::size_t i = 0; i < n; ++i)
            if (!Elemento(*t.nomes[nomes_[base + i]], nos_[base + i]))
                return false;
        return true;
    }

    bool unicos(const Declaracao& d, xmlNode* e)
    {
        for (const auto& nome : d.unicos) {
            std::vector<std::string_view> valores;
            for (xmlNode* f = e->children; f; f = f->next) {
                if (f->type != XML_ELEMENT_NODE)
                    continue;
                for (xmlAttr* a = f->properties; a; a = a->next)
                    if (!a->ns && std::strcmp(c(a->name), nome.c_str()) == 0) {
                        // The values were checked with the child: one text node each.
                        if (!a->children)
                            return false;
                        valores.emplace_back(c(a->children->content));
                    }
            }
            if (!semRepeticao(valores))
                return false;
        }
        return true;
    }

    struct NsVisto
    {
        const xmlChar* href;
        const std::string* ns;
        bool igual;
    };
    xmlDoc* doc_;
    std::string texto_;
    std::vector<xmlNode*> nos_;
    std::vector<int> nomes_;
    std::vector<NsVisto> nsVistos_;
    CasamentosVistos casamentos_;
};

} // namespace

bool CasamentosVistos::Casa(const TipoComplexo& t, const int* nomes, std::size_t n)
{
    std::uint64_t h = (reinterpret_cast<std::uintptr_t>(&t) ^ n) * 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ std::uint32_t(nomes[i])) * 0x100000001B3ull;
    // The places from the hash's on, a few of them: keys that meet at one place (by the types'
    // addresses, which change from run to run) each keep one of their own instead of taking the
    // place from one another at every item. Past them the first place is taken over.
    static_assert(kLugares == 256);
    const std::size_t primeiro = static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> 56);
    Visto* v = &vistos_[primeiro];
    for (std::size_t k = 0; k < kTentativas; ++k) {
        Visto& l = vistos_[(primeiro + k) & (kLugares - 1)];
        if (!l.tipo) {
            v = &l;
            break;
        }
        if (l.tipo == &t && l.n == n && std::equal(nomes, nomes + n, nomes_.begin() + long(l.inicio)))
            return l.casa;
    }
    const bool casa = conteudoCasa(t, nomes, n);
    // A walk of a great many distinct sequences starts the kept ones over.
    if (nomes_.size() + n > kNomesGuardados) {
        vistos_.fill(Visto{});
        nomes_.clear();
        v = &vistos_[primeiro];
    }
    if (n <= kNomesGuardados) {
        *v = Visto{&t, nomes_.size(), n, casa};
        nomes_.insert(nomes_.end(), nomes, nomes + n);
    }
    return casa;
}

long AnoMesSimples(const char* v, std::size_t n)
{
    if (n != 7 || v[4] != '-' || v[0] < '1' || v[0] > '9')
        return -1;
    for (int i : {0, 1, 2, 3, 5, 6})
        if (!digito(v[i]))
            return -1;
    const long ano = (v[0] - '0') * 1000 + (v[1] - '0') * 100 + (v[2] - '0') * 10 + (v[3] - '0');
    const long mes = (v[5] - '0') * 10 + (v[6] - '0');
    if (mes < 1 || mes > 12)
        return -1;
    return ano * 12 + mes - 1;
}

bool AceitarDocumento(const Modelo& modelo, xmlDoc* doc)
{
    xmlNode* raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!raiz)
        return false;
    Caminhada caminhada(doc);
    const Declaracao* d = nullptr;
    for (const Declaracao* g : modelo.globais)
        if (caminhada.MesmoNome(*g, raiz)) {
            d = g;
            break;
        }
    if (!d)
        return false;
    if (!caminhada.Elemento(*d, raiz))
        return false;
    // libxml2's validator registers each ID attribute not yet registered, and refuses one whose
    // value another attribute already holds: checked for all before any is registered.
    auto& ids = caminhada.ids;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (xmlGetID(doc, ids[i].second))
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (xmlStrEqual(ids[i].second, ids[j].second))
                return false;
    }
    for (const auto& [a, v] : ids) {
        if (!xmlAddID(nullptr, doc, v, a))
            return false;
        a->atype = XML_ATTRIBUTE_ID;
    }
    return true;
}

void AceitacaoPorEventos::Abrir(std::string_view nome, std::string_view ns)
{
    if (recusado_)
        return;
    // The namespace is looked up in the model's once per text: the declarations hold the model's
    // one copy of each, compared by address.
    if (!nsLido_ || ns != nsTexto_) {
        nsLido_ = true;
        nsTexto_.assign(ns);
        const auto i = modelo_.namespaces.find(nsTexto_);
        nsDoModelo_ = i == modelo_.namespaces.end() ? nullptr : &*i;
    }
    if (!nsDoModelo_ || nome.empty())
        return recusar();
    const auto mesmoNome = [&](const Declaracao& d) {
        return d.nsUnico == nsDoModelo_ && d.nome.size() == nome.size() && d.nome[0] == nome[0] &&
               std::memcmp(d.nome.data(), nome.data(), nome.size()) == 0;
    };
    const Declaracao* d = nullptr;
    if (pilha_.empty()) {
        if (terminado_)
            return recusar();
        for (const Declaracao* g : modelo_.globais)
            if (mesmoNome(*g)) {
                d = g;
                break;
            }
        if (!d)
            return recusar();
    } else {
        Quadro& pai = pilha_.back();
        pai.temConteudo = true;
        const TipoComplexo* t = pai.d->complexo;
        if (!t || t->conteudo != TipoComplexo::Elementos)
            return recusar();
        // As in the walk of the tree: the search starts at the name found last and goes round.
        const std::size_t total = t->nomes.size();
        std::size_t k = 0;
        for (; k < total; ++k) {
            if (mesmoNome(*t->nomes[pai.proximo]))
                break;
            pai.proximo = pai.proximo + 1 == total ? 0 : pai.proximo + 1;
        }
        if (k == total)
            return recusar();
        filhos_.push_back(int(pai.proximo));
        d = t->nomes[pai.proximo];
    }
    if (d->complexo && d->complexo->atributos.size() > 32)
        return recusar();
    texto_.clear();
    pilha_.push_back({d, filhos_.size(), unicos_.size()});
}

void AceitacaoPorEventos::Atributo(std::string_view nome, std::string_view valor, std::string_view ns)
{
    if (recusado_)
        return;
    if (pilha_.empty())
        return recusar();
    Quadro& q = pilha_.back();
    const TipoComplexo* t = q.d->complexo;
    if (!t || q.temConteudo || !ns.empty())
        return recusar();
    std::size_t i = 0;
    while (i < t->atributos.size() && t->atributos[i].nome != nome)
        ++i;
    if (i == t->atributos.size() || (q.atributosVistos & (1u << i)))
        return recusar();
    const auto& a = t->atributos[i];
    valor_.assign(valor);
    if (!valorAceito(*a.tipo, valor_.c_str(), valor_.size()) || (a.temFixo && a.fixo != valor_))
        return recusar();
    if (a.tipo->base == Base::Id) {
        // libxml2 refuses an ID value another attribute of the document already holds.
        if (std::find(ids_.begin(), ids_.end(), valor_) != ids_.end())
            return recusar();
        ids_.push_back(valor_);
    }
    q.atributosVistos |= 1u << i;
    if (pilha_.size() > 1) {
        const std::size_t dono = pilha_.size() - 2;
        const auto& unicos = pilha_[dono].d->unicos;
        for (std::size_t k = 0; k < unicos.size(); ++k)
            if (unicos[k] == nome)
                unicos_.push_back({dono, k, valor_});
    }
}

void AceitacaoPorEventos::Texto(std::string_view texto, bool secaoCdata)
{
    if (recusado_)
        return;
    // Outside the root only blanks (the parser keeps none of them).
    if (pilha_.empty()) {
        if (secaoCdata || !soBrancos(texto.data(), texto.size()))
            recusar();
        return;
    }
    Quadro& q = pilha_.back();
    q.temConteudo = true;
    const TipoComplexo* t = q.d->complexo;
    if (!t || t->conteudo == TipoComplexo::Simples)
        texto_.append(texto);
    else if (t->conteudo == TipoComplexo::Vazio || secaoCdata || !soBrancos(texto.data(), texto.size()))
        recusar();
}

void AceitacaoPorEventos::Comentario()
{
    if (recusado_ || pilha_.empty())
        return;
    Quadro& q = pilha_.back();
    q.temConteudo = true;
    // Between elements it is nothing; in a value or an empty element the walk of the tree
    // refuses it.
    if (!q.d->complexo || q.d->complexo->conteudo != TipoComplexo::Elementos)
        recusar();
}

void AceitacaoPorEventos::Fechar()
{
    if (recusado_)
        return;
    if (pilha_.empty())
        return recusar();
    const Quadro q = pilha_.back();
    const std::size_t profundidade = pilha_.size() - 1;
    const Declaracao& d = *q.d;
    if (d.simples) {
        if (!valorAceito(*d.simples, texto_.c_str(), texto_.size()))
            return recusar();
    } else {
        const TipoComplexo& t = *d.complexo;
        for (std::size_t i = 0; i < t.atributos.size(); ++i)
            if (t.atributos[i].obrigatorio && !(q.atributosVistos & (1u << i)))
                return recusar();
        if (t.conteudo == TipoComplexo::Simples && !valorAceito(*t.simples, texto_.c_str(), texto_.size()))
            return recusar();
        if (t.conteudo == TipoComplexo::Elementos &&
            !casamentos_.Casa(t, filhos_.data() + q.baseFilhos, filhos_.size() - q.baseFilhos))
            return recusar();
        std::vector<std::string_view> valores;
        for (std::size_t k = 0; k < d.unicos.size(); ++k) {
            valores.clear();
            for (std::size_t i = q.baseUnicos; i < unicos_.size(); ++i)
                if (unicos_[i].dono == profundidade && unicos_[i].restricao == k)
                    valores.emplace_back(unicos_[i].valor);
            if (!semRepeticao(valores))
                return recusar();
        }
    }
    // The values of this element's constraints go; those its own attributes gave its parent stay.
    if (unicos_.size() > q.baseUnicos)
        unicos_.erase(std::remove_if(unicos_.begin() + long(q.baseUnicos), unicos_.end(),
                                     [&](const ValorUnico& v) { return v.dono == profundidade; }),
                      unicos_.end());
    filhos_.resize(q.baseFilhos);
    texto_.clear();
    pilha_.pop_back();
    terminado_ = pilha_.empty();
}

bool AceitacaoPorEventos::Aceito() const
{
    return !recusado_ && terminado_;
}

} // namespace dfe::esquema
