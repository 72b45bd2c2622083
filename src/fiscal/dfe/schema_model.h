#pragma once

// The compiled form of an XSD schema set that the fast acceptor walks: each element declaration
// with its type, each complex type's content model as a tree of particles over the names it
// allows, its attributes, and the simple types as their base with the facets of every
// restriction step. Only the constructs the compiler maps exactly are here; a schema that uses
// any other is refused whole (the compiler returns no model) and only libxml2 checks it.

#include "fiscal/dfe/schema_regex.h"

#include <libxml/xmlregexp.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace dfe::esquema {

// The built-in types the compiled simple types derive from.
enum class Base : std::uint8_t { String, Token, Id, Base64, AnyUri, AnoMes };
enum class Espacos : std::uint8_t { Preserve, Replace, Collapse };

// A pattern: its text, libxml2's compiled form, and the automaton of our own when the pattern
// compiles to one (else libxml2's form checks it).
struct Padrao
{
    std::string texto;
    xmlRegexpPtr libxml2 = nullptr;
    std::shared_ptr<const RegexRapida> rapida;
};

struct TipoSimples
{
    // The facets of one restriction step: the patterns of a step are alternatives, the steps all
    // apply.
    struct Passo
    {
        std::vector<Padrao> padroes;
        std::vector<std::string> enumeracao;
        long comprimento = -1, minimo = -1, maximo = -1;
        // The bounds of a year and month (year * 12 + month - 1; -1: none).
        long menorIncluso = -1, maiorIncluso = -1, menorExcluso = -1, maiorExcluso = -1;
    };
    Base base = Base::String;
    Espacos espacos = Espacos::Preserve;
    std::vector<Passo> passos;
    // The length facets of all the steps at once (a length is both bounds): a value is as long as
    // they ask when its length is within [tamanhoMinimo, tamanhoMaximo]. Set by ResumirTamanhos.
    bool medeTamanho = false;
    std::size_t tamanhoMinimo = 0, tamanhoMaximo = std::size_t(-1);

    void ResumirTamanhos()
    {
        medeTamanho = false;
        tamanhoMinimo = 0;
        tamanhoMaximo = std::size_t(-1);
        for (const Passo& p : passos)
            for (const long menor : {p.comprimento, p.minimo})
                if (menor >= 0) {
                    medeTamanho = true;
                    tamanhoMinimo = std::max(tamanhoMinimo, std::size_t(menor));
                }
        for (const Passo& p : passos)
            for (const long maior : {p.comprimento, p.maximo})
                if (maior >= 0) {
                    medeTamanho = true;
                    tamanhoMaximo = std::min(tamanhoMaximo, std::size_t(maior));
                }
    }
};

struct Atributo
{
    std::string nome;
    const TipoSimples* tipo = nullptr;
    bool obrigatorio = false;
    bool temFixo = false;
    std::string fixo;
};

// A particle: an element (its index in the type's name table) or a sequence or choice of
// particles, each with its occurrence bounds (maximo < 0: unbounded).
struct Particula
{
    enum Tipo : std::uint8_t { Elemento, Sequencia, Escolha };
    Tipo tipo = Sequencia;
    int minimo = 1, maximo = 1;
    int elemento = -1;
    std::vector<Particula> filhos;
};

struct Declaracao;

struct TipoComplexo
{
    enum Conteudo : std::uint8_t { Vazio, Simples, Elementos };
    Conteudo conteudo = Vazio;
    const TipoSimples* simples = nullptr; // simple content
    std::vector<Atributo> atributos;
    Particula raiz;
    // The names the content model allows, each with the one declaration it stands for.
    std::vector<const Declaracao*> nomes;
};

struct Declaracao
{
    std::string ns, nome;
    // The namespace's one copy in the model (the same object for every declaration of it).
    const std::string* nsUnico = nullptr;
    const TipoSimples* simples = nullptr;
    const TipoComplexo* complexo = nullptr;
    // Unique constraints over the child elements: the attribute whose values may not repeat.
    std::vector<std::string> unicos;
};

struct Modelo
{
    Modelo() = default;
    Modelo(const Modelo&) = delete;
    Modelo& operator=(const Modelo&) = delete;
    ~Modelo()
    {
        for (xmlRegexpPtr r : regexps)
            xmlRegFreeRegexp(r);
    }
    std::deque<TipoSimples> simples;
    std::deque<TipoComplexo> complexos;
    std::deque<Declaracao> declaracoes;
    std::vector<const Declaracao*> globais;
    std::set<std::string> namespaces;
    // Every compiled pattern, owned here (the steps copied into derived types share them).
    std::vector<xmlRegexpPtr> regexps;
};

} // namespace dfe::esquema
