/*
 * Turns one schema pattern into a table-driven automaton and then matches UTF-8 values against it,
 * reading each character once. Compilation runs in a fixed order: the pattern is decoded to code
 * points, a recursive-descent parser builds a tree, the tree becomes a nondeterministic automaton,
 * and subset construction turns that into flat tables over a reduced alphabet. A construct the
 * parser does not map, or an automaton that grows too large, ends compilation with a null result
 * instead of an approximate one. Matching uses only the finished tables; the tree and the
 * intermediate automaton die with the compilation.
 */
#include "fiscal/dfe/schema_regex.h"

#include <algorithm>
#include <map>

namespace dfe::esquema {

namespace {

// Carries no detail: Compilar catches it and returns null, so the reason for a refusal is not
// reported.
struct Falha
{
};

// Being noreturn, it lets functions such as escape, atomo and montar end on a refusal without
// returning a value.
[[noreturn]] void falhar()
{
    throw Falha{};
}

using Faixas = std::vector<std::pair<std::uint32_t, std::uint32_t>>; // inclusive

// A node of the parsed pattern. Conjunto uses only faixas, Concatenacao and Alternativa only
// filhos, and Repeticao has exactly one child plus its bounds, where maximo -1 means unbounded.
struct No
{
    enum Tipo { Conjunto, Concatenacao, Alternativa, Repeticao } tipo = Concatenacao;
    Faixas faixas;
    std::vector<No> filhos;
    int minimo = 1, maximo = 1;
};

// Decodes UTF-8 so the parser works on whole characters. The lead byte gives the length and the
// first bits, and each further byte adds six: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9. A
// bad lead byte, a sequence cut short or a wrong continuation byte refuses the pattern.
std::vector<std::uint32_t> pontos(const std::string& s)
{
    std::vector<std::uint32_t> r;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size())
            falhar();
        std::uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < n; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                falhar();
            cp = (cp << 6) | (t & 0x3F);
        }
        r.push_back(cp);
        i += n;
    }
    return r;
}

// The parser of the pattern, over its code points.
class Leitor
{
public:
    explicit Leitor(std::vector<std::uint32_t> p) : p_(std::move(p)) {}

    // A branch stops at ')' without consuming it, so a pattern such as "a)" returns here with
    // input left over and is refused.
    No Tudo()
    {
        No r = alternativa();
        if (i_ != p_.size())
            falhar();
        return r;
    }

private:
    bool fim() const { return i_ >= p_.size(); }
    std::uint32_t atual() const { return p_[i_]; }

    // Gives an Alternativa even for a single branch. The grammar recurses alternativa, ramo, peca,
    // atomo, and atomo comes back here for a group.
    No alternativa()
    {
        No r;
        r.tipo = No::Alternativa;
        r.filhos.push_back(ramo());
        while (!fim() && atual() == '|') {
            ++i_;
            r.filhos.push_back(ramo());
        }
        return r;
    }

    // May return no children: in "a|" the second branch is empty and matches the empty string.
    No ramo()
    {
        No r;
        r.tipo = No::Concatenacao;
        while (!fim() && atual() != '|' && atual() != ')')
            r.filhos.push_back(peca());
        return r;
    }

    // Needs at least one digit, so "{,5}" is refused. The limit of 1000 is tested at each digit,
    // which keeps v from overflowing and bounds the copies montar makes of the repeated part.
    int numero()
    {
        if (fim() || atual() < '0' || atual() > '9')
            falhar();
        long v = 0;
        while (!fim() && atual() >= '0' && atual() <= '9') {
            v = v * 10 + (atual() - '0');
            if (v > 1000)
                falhar();
            ++i_;
        }
        return int(v);
    }

    // Reads one atom and at most one quantifier: "{2}" gives 2 and 2, "{2,}" gives 2 and -1,
    // "{2,5}" gives 2 and 5. A second quantifier, as in "a**", is then read as an atom and
    // refused.
    No peca()
    {
        No a = atomo();
        if (fim())
            return a;
        int minimo = 1, maximo = 1;
        const std::uint32_t q = atual();
        if (q == '?') {
            minimo = 0;
            ++i_;
        } else if (q == '*') {
            minimo = 0;
            maximo = -1;
            ++i_;
        } else if (q == '+') {
            maximo = -1;
            ++i_;
        } else if (q == '{') {
            ++i_;
            minimo = maximo = numero();
            if (!fim() && atual() == ',') {
                ++i_;
                maximo = !fim() && atual() == '}' ? -1 : numero();
            }
            if (fim() || atual() != '}' || (maximo >= 0 && maximo < minimo))
                falhar();
            ++i_;
        } else {
            return a;
        }
        No r;
        r.tipo = No::Repeticao;
        r.minimo = minimo;
        r.maximo = maximo;
        r.filhos.push_back(std::move(a));
        return r;
    }

    static No conjunto(Faixas f)
    {
        No r;
        r.tipo = No::Conjunto;
        r.faixas = std::move(f);
        return r;
    }

    // A one-character escape; \s and \d give their sets (\d only where a smaller set is safe).
    Faixas escape(bool negado)
    {
        if (fim())
            falhar();
        const std::uint32_t e = atual();
        ++i_;
        switch (e) {
        case 'n':
            return {{'\n', '\n'}};
        case 'r':
            return {{'\r', '\r'}};
        case 't':
            return {{'\t', '\t'}};
        case 's':
            return {{'\t', '\n'}, {'\r', '\r'}, {' ', ' '}};
        case 'd':
            // XSD's \d also covers decimal digits outside ASCII. Narrowing it to 0-9 can only
            // reject more in a plain class, but under negation it would accept those other digits,
            // so the pattern is refused.
            if (negado)
                falhar();
            return {{'0', '9'}};
        case '\\':
        case '|':
        case '.':
        case '-':
        case '^':
        case '?':
        case '*':
        case '+':
        case '{':
        case '}':
        case '(':
        case ')':
        case '[':
        case ']':
            return {{e, e}};
        default:
            falhar();
        }
    }

    // Requires at least one character left, which the loop in ramo guarantees.
    No atomo()
    {
        const std::uint32_t ch = atual();
        switch (ch) {
        case '(': {
            ++i_;
            // The group comes back as one node, so a quantifier after the ')' applies to all of
            // it.
            No r = alternativa();
            if (fim() || atual() != ')')
                falhar();
            ++i_;
            return r;
        }
        case '[':
            ++i_;
            return classe();
        case '.':
            ++i_;
            // The dot leaves out line feed and carriage return, as XSD defines it.
            return conjunto({{0, '\n' - 1}, {'\n' + 1, '\r' - 1}, {'\r' + 1, 0x10FFFF}});
        case '\\':
            ++i_;
            return conjunto(escape(false));
        case '?':
        case '*':
        case '+':
        case '{':
        case '}':
        case ')':
        case ']':
        case '^':
        case '$':
            // Quantifiers with nothing before them, stray closing brackets and the anchors are
            // refused. No anchor is needed, since Casa matches the whole value.
            falhar();
        default:
            ++i_;
            return conjunto({{ch, ch}});
        }
    }

    // Starts just after the '[' and gathers the ranges as written, possibly overlapping; only a
    // negated class needs them sorted.
    No classe()
    {
        bool negado = false;
        if (!fim() && atual() == '^') {
            negado = true;
            ++i_;
        }
        Faixas f;
        bool primeiro = true;
        for (;;) {
            if (fim())
                falhar();
            std::uint32_t ch = atual();
            if (ch == ']' && primeiro)
                falhar();
            if (ch == ']')
                break;
            if (ch == '[' || (ch == '-' && i_ + 1 < p_.size() && p_[i_ + 1] == '['))
                falhar(); // subtraction or a nested class
            primeiro = false;
            std::uint32_t de;
            if (ch == '\\') {
                ++i_;
                const Faixas e = escape(negado);
                // An escape that stands for several characters, such as \s, cannot begin a range,
                // so its set is added whole and the range test below is skipped.
                if (e.size() != 1 || e[0].first != e[0].second) {
                    f.insert(f.end(), e.begin(), e.end());
                    continue;
                }
                de = e[0].first;
            } else {
                de = ch;
                ++i_;
            }
            // A range: the dash followed by anything but the end of the class.
            if (!fim() && atual() == '-' && i_ + 1 < p_.size() && p_[i_ + 1] != ']') {
                ++i_;
                std::uint32_t ate = atual();
                if (ate == '\\' || ate == '[')
                    falhar();
                ++i_;
                if (ate < de)
                    falhar();
                f.push_back({de, ate});
            } else {
                f.push_back({de, de});
            }
        }
        ++i_;
        if (!negado)
            return conjunto(std::move(f));
        // The complement is the gaps between the sorted ranges. For [^a-c], the range 97-99 leaves
        // 0-96 and 100-0x10FFFF. Taking the maximum for proximo keeps an overlapped range, such as
        // the b in [^a-cb], from moving it back.
        std::sort(f.begin(), f.end());
        Faixas c;
        std::uint32_t proximo = 0;
        for (const auto& [a, b] : f) {
            if (a > proximo)
                c.push_back({proximo, a - 1});
            proximo = std::max(proximo, b + 1);
        }
        if (proximo <= 0x10FFFF)
            c.push_back({proximo, 0x10FFFF});
        return conjunto(std::move(c));
    }

    std::vector<std::uint32_t> p_;
    std::size_t i_ = 0;
};

// Thompson's automaton: each state has empty moves and at most one move on a set of characters.
struct Nfa
{
    // A value of -1 in conjunto means the state has only empty moves. States refer to each other
    // by index because estados reallocates as it grows.
    struct Estado
    {
        std::vector<int> vazios;
        int conjunto = -1, destino = -1;
    };
    std::vector<Estado> estados;
    std::vector<Faixas> conjuntos;

    int novo()
    {
        // Nested repetitions multiply their copies, so the count of states is bounded here and not
        // only in numero.
        if (estados.size() > 40000)
            falhar();
        estados.emplace_back();
        return int(estados.size() - 1);
    }

    // Returns the entry and exit states of the fragment for n. The exit has no moves of its own
    // yet; the caller adds the empty moves that link it onward. An empty concatenation returns the
    // same state as both.
    std::pair<int, int> montar(const No& n)
    {
        switch (n.tipo) {
        case No::Conjunto: {
            const int a = novo(), b = novo();
            conjuntos.push_back(n.faixas);
            estados[a].conjunto = int(conjuntos.size() - 1);
            estados[a].destino = b;
            return {a, b};
        }
        case No::Concatenacao: {
            const int a = novo();
            int fimAtual = a;
            for (const auto& f : n.filhos) {
                const auto [s, e] = montar(f);
                estados[fimAtual].vazios.push_back(s);
                fimAtual = e;
            }
            return {a, fimAtual};
        }
        case No::Alternativa: {
            const int a = novo(), b = novo();
            for (const auto& f : n.filhos) {
                const auto [s, e] = montar(f);
                estados[a].vazios.push_back(s);
                estados[e].vazios.push_back(b);
            }
            return {a, b};
        }
        case No::Repeticao: {
            const int a = novo();
            int fimAtual = a;
            // Each mandatory occurrence is a fresh copy of the child chained to the last one,
            // since the automaton has no counters.
            for (int k = 0; k < n.minimo; ++k) {
                const auto [s, e] = montar(n.filhos[0]);
                estados[fimAtual].vazios.push_back(s);
                fimAtual = e;
            }
            if (n.maximo < 0) {
                // One more copy serves as the loop: it can be skipped from the chain, and its exit
                // leads back to its own entry or out to b.
                const auto [s, e] = montar(n.filhos[0]);
                const int b = novo();
                estados[fimAtual].vazios.push_back(s);
                estados[fimAtual].vazios.push_back(b);
                estados[e].vazios.push_back(s);
                estados[e].vazios.push_back(b);
                return {a, b};
            }
            const int b = novo();
            // Each optional copy can be bypassed straight to b. For {2,3} there are two mandatory
            // copies, then a third that may be skipped.
            for (int k = n.minimo; k < n.maximo; ++k) {
                const auto [s, e] = montar(n.filhos[0]);
                estados[fimAtual].vazios.push_back(s);
                estados[fimAtual].vazios.push_back(b);
                fimAtual = e;
            }
            estados[fimAtual].vazios.push_back(b);
            return {a, b};
        }
        }
        falhar();
    }

    // Extends s with every state reachable by empty moves. The final sort gives each set one form,
    // which the map keys and the binary search in Compilar depend on.
    void fechar(std::vector<int>& s) const
    {
        std::vector<char> visto(estados.size(), 0);
        std::vector<int> pilha = s;
        for (int e : s)
            visto[e] = 1;
        while (!pilha.empty()) {
            const int e = pilha.back();
            pilha.pop_back();
            for (int v : estados[e].vazios)
                if (!visto[v]) {
                    visto[v] = 1;
                    s.push_back(v);
                    pilha.push_back(v);
                }
        }
        std::sort(s.begin(), s.end());
    }
};

} // namespace

// For "[0-9]{2}" the bounds 0, 48, 58 and 0x110000 make three symbols, and three states result.
// The rows of trans_ are (-1, 1, -1), (-1, 2, -1) and (-1, -1, -1), with only state 2 final: "12"
// goes 0, 1, 2 and matches, while "123" dies on its third character.
std::shared_ptr<const RegexRapida> RegexRapida::Compilar(const std::string& padrao)
{
    try {
        Leitor leitor(pontos(padrao));
        const No raiz = leitor.Tudo();
        Nfa nfa;
        const auto [inicio, aceite] = nfa.montar(raiz);
        auto r = std::make_shared<RegexRapida>();
        // The symbols: the intervals between every bound of every set.
        std::vector<std::uint32_t> limites{0, 0x110000};
        for (const auto& c : nfa.conjuntos)
            for (const auto& [a, b] : c) {
                limites.push_back(a);
                // Symbols are half-open, so the inclusive end b becomes the start of the next one.
                limites.push_back(b + 1);
            }
        std::sort(limites.begin(), limites.end());
        limites.erase(std::unique(limites.begin(), limites.end()), limites.end());
        for (std::size_t i = 0; i + 1 < limites.size(); ++i)
            r->simbolos_.push_back({limites[i], limites[i + 1]});
        const std::size_t nSim = r->simbolos_.size();
        // Comes before the ASCII table is filled, so each symbol index fits its 16-bit entries.
        if (nSim > 200)
            return nullptr;
        for (std::uint32_t cp = 0; cp < 128; ++cp)
            r->ascii_[cp] = std::int16_t(r->simbolo(cp));
        // Which sets hold each symbol.
        std::vector<std::vector<char>> contem(nfa.conjuntos.size(), std::vector<char>(nSim, 0));
        for (std::size_t c = 0; c < nfa.conjuntos.size(); ++c)
            for (std::size_t s = 0; s < nSim; ++s)
                for (const auto& [a, b] : nfa.conjuntos[c])
                    if (r->simbolos_[s].inicio >= a && r->simbolos_[s].inicio <= b)
                        contem[c][s] = 1;
        std::map<std::vector<int>, int> numero;
        std::vector<std::vector<int>> fila;
        std::vector<int> primeiro{inicio};
        nfa.fechar(primeiro);
        // The start set must be state 0, where Casa begins.
        numero[primeiro] = 0;
        fila.push_back(primeiro);
        for (std::size_t k = 0; k < fila.size(); ++k) {
            if (fila.size() > 4000)
                return nullptr;
            // A copy, because the push_back below can reallocate fila while this set is still
            // being read.
            const std::vector<int> atual = fila[k];
            // A state's number is its position in fila, and final_ and the rows of trans_ are
            // appended in that same order, so one index serves all three.
            r->final_.push_back(std::binary_search(atual.begin(), atual.end(), aceite));
            for (std::size_t s = 0; s < nSim; ++s) {
                std::vector<int> prox;
                for (int e : atual) {
                    const auto& est = nfa.estados[e];
                    if (est.conjunto >= 0 && contem[est.conjunto][s])
                        prox.push_back(est.destino);
                }
                if (prox.empty()) {
                    r->trans_.push_back(-1);
                    continue;
                }
                // Duplicates go before fechar, which keeps whatever is already in its input; left
                // in, equal sets would differ as keys and yield extra states.
                std::sort(prox.begin(), prox.end());
                prox.erase(std::unique(prox.begin(), prox.end()), prox.end());
                nfa.fechar(prox);
                auto [it, novo] = numero.emplace(prox, int(fila.size()));
                if (novo)
                    fila.push_back(prox);
                r->trans_.push_back(it->second);
            }
        }
        return r;
    } catch (const Falha&) {
        return nullptr;
    }
}

// Finds the last symbol starting at or before cp. The first starts at 0 and they leave no gaps, so
// the result is never negative. With starts 0, 48 and 58, cp 53 gives 1.
int RegexRapida::simbolo(std::uint32_t cp) const
{
    auto it = std::upper_bound(simbolos_.begin(), simbolos_.end(), cp,
                               [](std::uint32_t v, const Intervalo& i) { return v < i.inicio; });
    return int(it - simbolos_.begin()) - 1;
}

// True only if the whole value matches; an empty value is decided by whether state 0 is final.
// ASCII bytes take their symbol straight from ascii_, others are decoded and searched. A bad lead
// byte or a sequence running past n is no match.
bool RegexRapida::Casa(const char* v, std::size_t n) const
{
    const std::size_t nSim = simbolos_.size();
    int estado = 0;
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(v[i]);
        int s;
        if (b < 0x80) {
            s = ascii_[b];
            ++i;
        } else {
            const int k = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
            if (k == 0 || i + k > n)
                return false;
            std::uint32_t cp = k == 2 ? (b & 0x1F) : k == 3 ? (b & 0x0F) : (b & 0x07);
            for (int j = 1; j < k; ++j)
                cp = (cp << 6) | (static_cast<unsigned char>(v[i + j]) & 0x3F);
            s = simbolo(cp);
            i += k;
        }
        // The table is stored by rows, one per state with nSim entries. A -1 means no continuation
        // can match, so the scan stops there.
        estado = trans_[std::size_t(estado) * nSim + s];
        if (estado < 0)
            return false;
    }
    return final_[estado];
}

} // namespace dfe::esquema
